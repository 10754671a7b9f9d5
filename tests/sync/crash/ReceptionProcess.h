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

// Drive C: with the exchange folder and the client, the simulated platform beside it, a database per trial
// copied from the demo's, and the temporary folder of the runs.
class ReceptionWorld
{
public:
    ReceptionWorld()
    {
        {
            TestDatabase demo(true);
            resetSharedObjects(); // the template is copied closed
            QFile::copy(demo.path(), pristine());
        }
        QDir().mkpath(exchange());
        QDir().mkpath(platform());
        QDir().mkpath(m_dir.filePath("temp"));
        QFile::copy(binPath("CaravexWS3.jar"), exchange() + "/CaravexWS3.jar");
    }

    QString database() const { return m_dir.filePath("erp.db"); }
    QString exchange() const { return m_dir.filePath("C/CARAVEX"); }
    QString dailyLog() const { return exchange() + u'/' + dailyLogName(QDate::currentDate()); }

    // A fresh database for the next trial, and no log.
    void freshDatabase() const
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(database() + suffix);
        QFile::copy(pristine(), database());
        QFile::remove(dailyLog());
    }

    // One reception; stopped at `point` the `after`-th time it passes there, or killed `killAfterMs` after it
    // started (`whileStoring`: after it began to store orders).
    Reception receive(const QString& point = QString(), int after = 0, qint64 killAfterMs = -1,
                      bool whileStoring = false) const
    {
        QProcess runner;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TORNAVEL_DRIVE_C", m_dir.filePath("C"));
        env.remove("TORNAVEL_PLATFORM_DIR");
        env.insert("TEMP", m_dir.filePath("temp"));
        env.insert("TMP", m_dir.filePath("temp"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("TORNAVEL_STOP_AT");
        if (!point.isEmpty()) {
            env.insert("TORNAVEL_STOP_AT", point);
            env.insert("TORNAVEL_STOP_AFTER", QString::number(after));
        }
        runner.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        const qint64 started = QDateTime::currentMSecsSinceEpoch();
        runner.start(binPath("reception_runner"), {"@Server=sqlite;@DbName=" + database() +
                                                   ";@Usuario=demo;@Password=;@UsuarioLogeado=demo;@Caja=1;"});
        Reception run;
        if (!runner.waitForStarted()) {
            ADD_FAILURE() << "reception_runner did not start";
            return run;
        }
        QByteArray early;
        if (whileStoring) {
            while (!early.contains("storing\n") && runner.waitForReadyRead(60000))
                early += runner.readAllStandardOutput();
        }
        if (killAfterMs >= 0 && !runner.waitForFinished(int(killAfterMs))) {
            // The runner and what it started (the batch and the client), as kill -9 would.
            ::kill(-pid_t(runner.processId()), SIGKILL);
            ::kill(pid_t(runner.processId()), SIGKILL);
        }
        if (runner.state() != QProcess::NotRunning) {
            EXPECT_TRUE(runner.waitForFinished(120000)) << "the reception did not end";
        }
        run.ms = clock.elapsed();
        run.killed = runner.exitStatus() == QProcess::CrashExit;
        run.output = QString::fromUtf8(early + runner.readAllStandardOutput());
        const QRegularExpressionMatch times =
            QRegularExpression(QStringLiteral("import: (\\d+) (\\d+)")).match(run.output);
        if (times.hasMatch()) {
            run.importBegan = times.captured(1).toLongLong() - started;
            run.lastCommit = times.captured(2).toLongLong() - started;
        }
        if (!run.killed) {
            EXPECT_EQ(runner.exitCode(), 0) << run.output.toStdString() << runner.readAllStandardError().toStdString();
        }
        // What the killed reception started has gone with it before the operator starts again.
        QThread::msleep(20);
        return run;
    }

    // The folder the platform client keeps its tables in.
    QString platform() const { return exchange() + "/plataforma"; }

private:
    QString pristine() const { return m_dir.filePath("pristine.db"); }

    QTemporaryDir m_dir;
};
