#pragma once

// Receptions in processes of their own: reception_runner, the console started on a database of its own with
// drive C: of its own, receiving once through its real batch file and platform client.

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <unistd.h>

#include "common/TestSupport.h"
#include "erplib/SharedObjects.h"
#include "sync/DailyLog.h"

extern "C" int tornavel_sqlite_register(sqlite3* db);

// An order header as the platform keeps it (the last field, "3.2", is the client's and is never read).
inline QStringList platformOrder(const QString& pedido, const QString& vendedor, const QString& cliente,
                                 const QString& comentario)
{
    return {pedido,  "PDA01", vendedor, cliente,    "0001", "1", "1", "1", "100.00", "2024-11-08 09:05:00",
            "-31.4", "-64.1", "1",      comentario, "3.2"};
}

// An order item as the platform keeps it.
inline QStringList platformItem(const QString& pedido, const QString& linea, const QString& articulo,
                                const QString& cantidad)
{
    return {pedido, linea, articulo, cantidad, "0", "0", "0", ""};
}

// A day on the platform: `count` orders numbered from `first`, of known customers, with `lines` lines each of
// articles priced in both lists. The first order's header and lines come again after order `repeatFirstAfter`
// (-1: never), as from a device that sent it twice.
struct PlatformDay {
    QStringList orders;
    QStringList items;
};
inline PlatformDay platformDay(const QString& prefix, int first, int count, int lines, int repeatFirstAfter = -1)
{
    PlatformDay day;
    for (int o = 0; o < count; ++o) {
        const QString pedido = prefix + QString::number(first + o);
        day.orders << platformOrder(pedido, QString::number(1 + o % 4), QString::number(1 + o % 25), "PEDIDO " + pedido)
                          .join(u'\t');
        if (o == repeatFirstAfter) day.orders << day.orders.first();
        for (int l = 0; l < lines; ++l)
            day.items << platformItem(pedido, QString::number(l + 1), QString::number(1001 + (o * 7 + l * 3) % 20),
                                      QString::number(1 + (o + l) % 5))
                             .join(u'\t');
        if (o == repeatFirstAfter) day.items << day.items.mid(0, lines);
    }
    return day;
}

// The database file, read with our collation and functions.
class Sqlite
{
public:
    explicit Sqlite(const QString& path)
    {
        if (sqlite3_open(QFile::encodeName(path).constData(), &m_db) != SQLITE_OK) ADD_FAILURE() << "cannot open";
        tornavel_sqlite_register(m_db);
    }
    ~Sqlite() { sqlite3_close(m_db); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    // Every row, its columns as text (Null as "<null>").
    QList<QStringList> table(const QString& sql) const
    {
        QList<QStringList> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(m_db) << " in " << sql.toStdString();
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char* text = sqlite3_column_text(st, c);
                cells << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_column_bytes(st, c))
                               : QStringLiteral("<null>"));
            }
            out << cells;
        }
        sqlite3_finalize(st);
        return out;
    }
    // The same, its columns joined by "|", the rows by "\n".
    QString rows(const QString& sql) const
    {
        QStringList out;
        for (const QStringList& cells : table(sql))
            out << cells.join(u'|');
        return out.join(u'\n');
    }
    int number(const QString& sql) const { return rows(sql).toInt(); }

private:
    sqlite3* m_db = nullptr;
};

struct Reception {
    bool killed = false;
    qint64 ms = 0;
    QString output;
    // When the import began and when its last order was committed, in ms after the process was started.
    qint64 importBegan = 0;
    qint64 lastCommit = 0;
};

// How a reception runner is started: on which console (its own drive C:), stopped (killed, or held while
// `holdFile` exists) at `point` the `after`-th time it passes there, the answer to every box that asks, and the
// largest file it may write.
struct RunnerOptions {
    int console = 0;
    QString point;
    int after = 0;
    QString holdFile;
    int answer = 0;
    qint64 fileSizeLimit = 0;
    // A box whose text holds `boxHold` stays up while `boxHoldFile` exists.
    QString boxHold;
    QString boxHoldFile;
    int commandTimeout = 0; // seconds; 0 for the configured one
    // Another command of the console than "Recibir Pedidos", the answers to its Yes/No questions ("Y,N") and what
    // is typed into its input box.
    QString command;
    QString yesNo;
    QString input;
};

// A reception runner started and not yet waited for.
struct RunningReception {
    std::unique_ptr<QProcess> process;
    QElapsedTimer clock;
    qint64 started = 0;
    QByteArray early; // what it printed before the test waited for it
};

// Drive C: with the exchange folder and the client for each console, the simulated platform beside each client,
// a database per trial copied from the demo's, and the temporary folder of the runs.
class ReceptionWorld
{
public:
    explicit ReceptionWorld(int consoles = 1) : m_consoles(consoles)
    {
        {
            TestDatabase demo(true);
            resetSharedObjects(); // the template is copied closed
            QFile::copy(demo.path(), pristine());
        }
        for (int c = 0; c < consoles; ++c) {
            QDir().mkpath(exchange(c));
            QDir().mkpath(platform(c));
            QFile::copy(binPath("CaravexWS3.jar"), exchange(c) + "/CaravexWS3.jar");
        }
        QDir().mkpath(m_dir.filePath("temp"));
    }

    QString database() const { return m_dir.filePath("erp.db"); }
    QString driveC(int console = 0) const
    {
        return m_dir.filePath(console == 0 ? QStringLiteral("C") : QStringLiteral("C%1").arg(console + 1));
    }
    QString exchange(int console = 0) const { return driveC(console) + "/CARAVEX"; }
    QString dailyLog(int console = 0) const { return exchange(console) + u'/' + dailyLogName(QDate::currentDate()); }
    // The folder the platform client keeps its tables in.
    QString platform(int console = 0) const { return exchange(console) + "/plataforma"; }
    // A file of the world's own folder.
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // A fresh database for the next trial, and no log.
    void freshDatabase() const
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(database() + suffix);
        QFile::copy(pristine(), database());
        for (int c = 0; c < m_consoles; ++c)
            QFile::remove(dailyLog(c));
    }

    // Starts one reception; it runs while the test goes on.
    RunningReception start(const RunnerOptions& options = {}) const
    {
        RunningReception run;
        run.process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TORNAVEL_DRIVE_C", driveC(options.console));
        env.remove("TORNAVEL_PLATFORM_DIR");
        env.insert("TEMP", m_dir.filePath("temp"));
        env.insert("TMP", m_dir.filePath("temp"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        for (const char* name : {"TORNAVEL_STOP_AT", "TORNAVEL_STOP_AFTER", "TORNAVEL_HOLD_FILE", "TORNAVEL_ANSWER",
                                 "TORNAVEL_FILE_SIZE_LIMIT", "TORNAVEL_BOX_HOLD", "TORNAVEL_BOX_HOLD_FILE",
                                 "TORNAVEL_COMMAND_TIMEOUT", "TORNAVEL_COMMAND", "TORNAVEL_YES_NO", "TORNAVEL_INPUT"})
            env.remove(name);
        if (!options.boxHold.isEmpty()) {
            env.insert("TORNAVEL_BOX_HOLD", options.boxHold);
            env.insert("TORNAVEL_BOX_HOLD_FILE", options.boxHoldFile);
        }
        if (options.commandTimeout > 0) env.insert("TORNAVEL_COMMAND_TIMEOUT", QString::number(options.commandTimeout));
        if (!options.point.isEmpty()) {
            env.insert("TORNAVEL_STOP_AT", options.point);
            env.insert("TORNAVEL_STOP_AFTER", QString::number(options.after));
        }
        if (!options.holdFile.isEmpty()) env.insert("TORNAVEL_HOLD_FILE", options.holdFile);
        if (options.answer != 0) env.insert("TORNAVEL_ANSWER", QString::number(options.answer));
        if (options.fileSizeLimit > 0) env.insert("TORNAVEL_FILE_SIZE_LIMIT", QString::number(options.fileSizeLimit));
        if (!options.command.isEmpty()) env.insert("TORNAVEL_COMMAND", options.command);
        if (!options.yesNo.isEmpty()) env.insert("TORNAVEL_YES_NO", options.yesNo);
        if (!options.input.isEmpty()) env.insert("TORNAVEL_INPUT", options.input);
        run.process->setProcessEnvironment(env);
        run.clock.start();
        run.started = QDateTime::currentMSecsSinceEpoch();
        run.process->start(binPath("reception_runner"), {"@Server=sqlite;@DbName=" + database() +
                                                         ";@Usuario=demo;@Password=;@UsuarioLogeado=demo;@Caja=1;"});
        if (!run.process->waitForStarted()) ADD_FAILURE() << "reception_runner did not start";
        return run;
    }

    // Waits until the running reception prints `line` (true), or ends first (false).
    static bool waitFor(RunningReception& run, const QByteArray& line)
    {
        while (!run.early.contains(line + '\n')) {
            if (!run.process->waitForReadyRead(60000)) return false;
            run.early += run.process->readAllStandardOutput();
        }
        return true;
    }

    // Kills the running reception and the programs it started, as kill -9 would.
    static void kill(RunningReception& run)
    {
        ::kill(-pid_t(run.process->processId()), SIGKILL);
        ::kill(pid_t(run.process->processId()), SIGKILL);
    }

    // Waits for the running reception's end: what it printed, and whether it was killed.
    static Reception finish(RunningReception& run)
    {
        QProcess& runner = *run.process;
        if (runner.state() != QProcess::NotRunning) {
            EXPECT_TRUE(runner.waitForFinished(120000)) << "the reception did not end";
        }
        Reception result;
        result.ms = run.clock.elapsed();
        result.killed = runner.exitStatus() == QProcess::CrashExit;
        result.output = QString::fromUtf8(run.early + runner.readAllStandardOutput());
        const QRegularExpressionMatch times =
            QRegularExpression(QStringLiteral("import: (\\d+) (\\d+)")).match(result.output);
        if (times.hasMatch()) {
            result.importBegan = times.captured(1).toLongLong() - run.started;
            result.lastCommit = times.captured(2).toLongLong() - run.started;
        }
        if (!result.killed) {
            EXPECT_EQ(runner.exitCode(), 0)
                << result.output.toStdString() << runner.readAllStandardError().toStdString();
        }
        // What the killed reception started has gone with it before the operator starts again.
        QThread::msleep(20);
        return result;
    }

    // One reception run to its end (or to the point `options` kill it at).
    Reception receiveWith(const RunnerOptions& options) const
    {
        RunningReception run = start(options);
        return finish(run);
    }

    // One reception; stopped at `point` the `after`-th time it passes there, or killed `killAfterMs` after it
    // started (`whileStoring`: after it began to store orders).
    Reception receive(const QString& point = QString(), int after = 0, qint64 killAfterMs = -1,
                      bool whileStoring = false) const
    {
        RunnerOptions options;
        options.point = point;
        options.after = after;
        RunningReception run = start(options);
        if (whileStoring) waitFor(run, "storing");
        if (killAfterMs >= 0 && !run.process->waitForFinished(int(killAfterMs))) kill(run);
        return finish(run);
    }

private:
    QString pristine() const { return m_dir.filePath("pristine.db"); }

    QTemporaryDir m_dir;
    int m_consoles;
};
