#pragma once

// What the benches share: the application with its temporary folder, failing loudly, building a generated
// SQLite database with the program's own module, connecting the program to it, the sqlite3 tool as a floor,
// counting the message boxes of a run, a reporter that keeps the median of every case, and the closing ratio.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sched.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "erplib/ConexionDatos.h"
#include "erplib/SharedObjects.h"
#include "platform/Dialogs.h"

extern "C" int tornavel_sqlite_register(sqlite3* db);

namespace bench
{

[[noreturn]] inline void fail(const QString& what)
{
#ifdef __GLIBC__
    const char* name = program_invocation_short_name;
#else
    const char* name = "bench";
#endif
    std::fprintf(stderr, "%s: %s\n", name, qPrintable(what));
    std::exit(1);
}

// Runs SQL on a database being built; any error ends the bench.
inline void run(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
        fail(QString::fromUtf8(message ? message : sqlite3_errmsg(db)) + QStringLiteral("\n") + sql.left(300));
}

// Rows 1..n of a recursive CTE, to be followed by an INSERT ... SELECT over i.
inline QString series(int n)
{
    return QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) ").arg(n);
}

// A file of the source tree (db/schema.sql, ...).
inline QString readSource(const char* relative)
{
    QFile file(QStringLiteral(TORNAVEL_SOURCE_DIR "/") + QLatin1String(relative));
    if (!file.open(QIODevice::ReadOnly)) fail(QLatin1String(relative) + QStringLiteral(" cannot be read"));
    return QString::fromUtf8(file.readAll());
}

// A database file with the ERP collation and the T-SQL functions registered.
inline sqlite3* openDatabase(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        fail(QStringLiteral("cannot open ") + path);
    tornavel_sqlite_register(db);
    return db;
}

// A generated database at `path`: the schema, and a transaction begun for its rows.
inline sqlite3* beginDatabase(const QString& path)
{
    sqlite3* db = openDatabase(path);
    run(db, readSource("db/schema.sql"));
    run(db, QStringLiteral("BEGIN"));
    return db;
}

// Commits the rows of a generated database, with `wal` turns it to write-ahead logging (as the program's
// connection keeps it), analyses and closes it.
inline void endDatabase(sqlite3* db, bool wal = false)
{
    run(db, QStringLiteral("COMMIT"));
    if (wal) run(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    run(db, QStringLiteral("ANALYZE"));
    sqlite3_close(db);
}

// The demo database (db/schema.sql and db/demo.sql) as the file erp.db in `folder`; its path.
inline QString demoDatabase(const QString& folder)
{
    const QString path = folder + QStringLiteral("/erp.db");
    sqlite3* db = openDatabase(path);
    run(db, readSource("db/schema.sql"));
    run(db, readSource("db/demo.sql"));
    sqlite3_close(db);
    return path;
}

// Drops the shared objects and connects ConexionDatos to the database file `path`.
inline void connectTo(const QString& path)
{
    resetSharedObjects();
    clsConexionDatos& cn = ConexionDatos();
    cn.Servidor = QStringLiteral("sqlite");
    cn.BaseDeDatos = path;
    cn.Usuario = QStringLiteral("bench");
    cn.Conectar(false, 3, QString(), true, true);
    if (!cn.Conectado()) fail(QStringLiteral("no connection to ") + path);
}

// A copy of the database file `from` at `to`, without the journal files an earlier copy left there.
inline void copyDatabase(const QString& from, const QString& to)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(to + suffix);
    if (!QFile::copy(from, to)) fail(QStringLiteral("cannot copy ") + from);
}

// The sqlite3 command-line tool on `database` with our module loaded, reading `script`; any error ends the bench.
inline void runSqlite3(const QString& database, const QString& script, const QStringList& options = {})
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), QStringList{QStringLiteral("-batch")} + options + QStringList{database});
    if (!sqlite.waitForStarted()) fail(QStringLiteral("sqlite3 cannot be started"));
    sqlite.write(QByteArrayLiteral(".load " TORNAVEL_BINARY_DIR "/bin/tornavel_sqlite\n") + script.toUtf8());
    sqlite.closeWriteChannel();
    sqlite.waitForFinished(-1);
    if (sqlite.exitStatus() != QProcess::NormalExit || sqlite.exitCode() != 0)
        fail(QString::fromUtf8(sqlite.readAllStandardError()));
}

// Labels a case with the sizes of the files it wrote: "N bytes", "N + M bytes", ...
inline void labelSizes(benchmark::State& state, const QStringList& files)
{
    QStringList sizes;
    for (const QString& file : files)
        sizes << QString::number(QFileInfo(file).size());
    state.SetLabel(qPrintable(sizes.join(QStringLiteral(" + ")) + QStringLiteral(" bytes")));
}

// A floor that is the sqlite3 tool running `script` on `database` for every run, labelled with the sizes of the
// files it writes (`outputs`).
inline void sqliteFloor(benchmark::State& state, const QString& database, const QString& script,
                        const QStringList& outputs)
{
    for (auto _ : state)
        runSqlite3(database, script);
    labelSizes(state, outputs);
}

// The harness set up for a bench and its floor that take turns, so that a busy machine weighs on both alike,
// on the one processor the bench starts on (the processes it starts inherit it).
inline void initializeTakingTurns(int argc, char** argv)
{
#ifdef __linux__
    cpu_set_t processor;
    CPU_ZERO(&processor);
    CPU_SET(sched_getcpu(), &processor);
    sched_setaffinity(0, sizeof processor, &processor);
#endif
    static std::vector<char*> args;
    args.assign(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
}

// Registers each run, once per repetition, timed by the clock in milliseconds, reported by its aggregates.
inline void registerRuns(std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>> runs,
                         int repetitions)
{
    for (const auto& [name, function] : runs)
        benchmark::RegisterBenchmark(name, function)
            ->Iterations(1)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(true)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
}

// Registers each run, repeated, each repetition timed by the clock for at least `minSeconds` and reported in
// microseconds by its aggregates: for runs too short to time one at a time.
inline void registerTimedRuns(std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>> runs,
                              int repetitions, double minSeconds)
{
    for (const auto& [name, function] : runs)
        benchmark::RegisterBenchmark(name, function)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(true)
            ->UseRealTime()
            ->MinTime(minSeconds)
            ->Unit(benchmark::kMicrosecond);
}

// The generated databases of a bench by name (one per size), with the shared connection on one of them.
class Databases
{
public:
    void add(const QString& name, const QString& path) { m_paths.insert(name, path); }
    // Connects to the database `name` unless it is the connected one already; true when it connected.
    bool connect(const QString& name)
    {
        if (name == m_connected) return false;
        connectTo(m_paths.value(name));
        m_connected = name;
        return true;
    }

private:
    QHash<QString, QString> m_paths;
    QString m_connected;
};

// A box during a run is a fault: prints how many came up and the first one's text. True when none did.
inline bool noBoxes(const ScriptedDialogs& dialogs)
{
    if (dialogs.boxes().isEmpty()) return true;
    std::printf("message boxes during the run: %d (first: %s)\n", int(dialogs.boxes().size()),
                qPrintable(dialogs.boxes().first().prompt));
    return false;
}

// The middle one of times taken by hand (the upper of the two middle ones of an even number).
inline double middle(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The application of a bench on the offscreen platform unless another one is chosen (with the browser engine's
// sandbox off unless chosen otherwise, as the tests run it), with message boxes counted, never waited for (a box
// during a bench is a fault), and a temporary folder removed at the end.
class Application : public QApplication
{
public:
    Application(int& argc, char** argv) : QApplication(offscreen(argc), argv)
    {
        if (!m_folder.isValid()) fail(QStringLiteral("no temporary folder"));
    }

    QString folder() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

    // Prints how many boxes came up and the first one's text, if any did, and the closing line: `time` over
    // `floor` (0 without a floor). The exit status: 1 when a box came up.
    int finish(double time, double floor) const
    {
        const bool clean = noBoxes(m_dialogs);
        std::printf("ratio: %.2f\n", floor > 0 ? time / floor : 0.0);
        return clean ? 0 : 1;
    }

private:
    static int& offscreen(int& argc)
    {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        return argc;
    }

    ScriptedDialogs m_dialogs;
    QTemporaryDir m_folder;
};

// Prints as the console reporter does (colours only on a terminal, so that a saved run reads as plain
// text) and keeps the time of every case: the harness's median when it reports one
// (--benchmark_repetitions=N), else the median of the runs seen.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                m_medians[r.run_name.function_name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                m_runs[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
        }
    }
    std::map<std::string, double> medians() const
    {
        std::map<std::string, double> result = m_medians;
        for (auto [name, times] : m_runs) {
            if (result.count(name)) continue;
            std::sort(times.begin(), times.end());
            const size_t n = times.size();
            result[name] = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
        }
        return result;
    }
    double median(const std::string& name) const { return medians().at(name); }

private:
    std::map<std::string, double> m_medians;
    std::map<std::string, std::vector<double>> m_runs;
};

} // namespace bench
