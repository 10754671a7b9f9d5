// Receiving orders through the whole road: "Recibir Pedidos" runs LeePedidos.cmd, the platform client stand-in
// writes 2,000 orders of 10 lines into the exchange folder, and the console imports them into an ERP database of
// 100,000 articles and 10,000 earlier orders. The baseline inserts the same rows, one transaction per row, straight
// into a copy of the same database through the SQLite library (same schema, WAL, synchronous=NORMAL). The last
// line prints the ratio reception time / baseline time (medians with --benchmark_repetitions=N).

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "core/Startup.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SharedObjects.h"
#include "platform/AnsiFile.h"
#include "platform/Dialogs.h"
#include "sync/FrmTornavel.h"

#include "BenchSupport.h"

namespace
{

using bench::fail;
using bench::RatioReporter;
using bench::run;
using bench::series;

// The SQL in build repeats 2000 (customers) and 100000 (articles) as literals, so a change of
// kCustomers or kArticles must be made there too.
constexpr int kOrders = 2000;
constexpr int kLinesPerOrder = 10;
constexpr int kArticles = 100000;
constexpr int kEarlierOrders = 10000;
constexpr int kCustomers = 2000;

// The demo database grown to a large one: articles with prices in both lists, customers, earlier orders.
void build(const QString& path)
{
    // The order matters: the schema first, then the demo rows, then the bulk rows, since the price
    // and order line inserts select from tables filled before them. One transaction holds all the
    // bulk inserts, which spares a commit per statement.
    sqlite3* db = bench::openDatabase(path);
    run(db, bench::readSource("db/schema.sql"));
    run(db, bench::readSource("db/demo.sql"));
    run(db, QStringLiteral("BEGIN"));
    // Codes are right aligned to 25 characters and start above 100000, which is how the price
    // insert finds them again. For i = 150 the article is 100150, with VAT 10.5 (150 % 3 = 0),
    // EXENTO 1 (150 % 50 = 0) and cost 50 + 50 = 100.
    run(db, series(kArticles) +
                QStringLiteral("INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, TASAIVA, EXENTO, COSTO) "
                               "SELECT printf('%25d', 100000 + i), 'ARTICULO ' || i, '  UN', CASE WHEN i % 3 = 0 THEN "
                               "10.5 ELSE 21 END, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END, 50 + i % 100 FROM s"));
    // The join with the two-row list L gives each article one row in list 0001 and one in 0002,
    // with equal prices: a cost of 100 becomes 200, 190, 180 and 170. Articles numbered 100000 or
    // lower are left out.
    run(db,
        QStringLiteral("INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1, PRECIO2, PRECIO3, PRECIO4) "
                       "SELECT L.IDLISTA, 'V', A.IDARTICULO, A.COSTO * 2, A.COSTO * 1.9, A.COSTO * 1.8, A.COSTO * "
                       "1.7 FROM MA_ARTICULOS A, (SELECT '0001' AS IDLISTA UNION ALL SELECT '0002') L WHERE "
                       "CAST(A.IDARTICULO AS INTEGER) > 100000"));
    run(db, series(kCustomers) +
                QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) SELECT '11201' || (1000 + i), 'CLIENTE ' "
                               "|| i FROM s"));
    // Worked for i = 6: account 112011006, IVA '   1' (even), zone 'ZONA 6', seller '   7', price
    // class 3 and list 0002 (6 % 3 = 0).
    run(db,
        series(kCustomers) +
            QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CALLE, NUMERO, LOCALIDAD, PROVINCIA, CPOSTAL, "
                           "TELEFONO, DOCUMENTO_TIPO, NUMERO_DOCUMENTO, IVA, ZONA, IdVendedor, CLASE, IDLISTA) "
                           "SELECT '11201' || (1000 + i), 'CALLE ' || i, i, 'CORDOBA', '   3', '5000', '351-' || i, "
                           "'  80', '20-' || i, CASE WHEN i % 2 = 0 THEN '   1' ELSE '   5' END, 'ZONA ' || (i % "
                           "20), printf('%4d', 1 + i % 9), 1 + i % 4, CASE WHEN i % 3 = 0 THEN '0002' ELSE '0001' "
                           "END FROM s"));
    // Branch 0009 marks these orders for the insert of their lines below. The associated number
    // starts with 'H', which SQLite casts to the integer 0, so the search for received orders in
    // main (>= 500000) passes over them.
    run(db,
        series(kEarlierOrders) +
            QStringLiteral("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, IDVENDEDOR, FECHA, "
                           "NROCOMPROBANTEASOCIADO, SUCURSAL, NUMERO, LETRA, TRANSMISION, CLASEPRECIO, IDLISTA, "
                           "IMPORTE) SELECT '0009' || printf('%08d', i) || 'X', 'NP', '11201' || (1000 + i % 2000), "
                           "'CLIENTE', '   1', '2024-10-01 00:00:00', 'H' || i, '0009', printf('%08d', i), 'X', 1 + "
                           "i / 500, 1, '0001', 0 FROM s"));
    // Ten lines per order with ten different articles: order 1234 gives 100001 + (8638 + n) %
    // 100000, that is 108640 to 108649. The modulo keeps the codes between 100001 and 200000.
    run(db, QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, CANTIDAD, TOTAL) "
                           "SELECT C.TC, C.IDCOMPROBANTE, printf('%25d', 100001 + (CAST(C.NUMERO AS INTEGER) * 7 + "
                           "L.n) % 100000), 'ARTICULO', 1, 100 FROM V_MV_CPTE C, (SELECT 1 AS n UNION ALL SELECT 2 "
                           "UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL "
                           "SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10) L WHERE C.SUCURSAL = "
                           "'0009'"));
    run(db, QStringLiteral("COMMIT"));
    // The statistics for the query planner are gathered after all rows are in, and they are stored
    // in the database file itself.
    run(db, QStringLiteral("ANALYZE"));
    sqlite3_close(db);
}

// The day the platform holds: kOrders orders of kLinesPerOrder lines, articles spread over the catalogue.
void seedPlatform(const QString& platform)
{
    QDir().mkpath(platform);
    QStringList orders;
    QStringList items;
    // A fixed seed and 32-bit unsigned arithmetic, which wraps by definition, give the same
    // articles and quantities at each call, so repetitions receive the same download.
    quint32 seed = 2024;
    for (int o = 0; o < kOrders; ++o) {
        // Numbers start at 500000, and main picks out the received orders by this same bound;
        // change both together.
        const QString pedido = QString::number(500000 + o);
        // Fields are joined by tabs, so their order here is the file's column order. The customer
        // runs from 1001 to 3000, and with as many orders as customers each order gets its own.
        orders << QStringList{pedido,
                              QStringLiteral("PDA01"),
                              QString::number(1 + o % 9),
                              QString::number(1001 + o % kCustomers),
                              QStringLiteral("0001"),
                              QStringLiteral("1"),
                              QStringLiteral("1"),
                              QStringLiteral("1"),
                              QStringLiteral("1000.00"),
                              QStringLiteral("2024-11-08 09:05:00"),
                              QStringLiteral("-31.41"),
                              QStringLiteral("-64.18"),
                              QStringLiteral("3"),
                              QStringLiteral("SIN COMENTARIOS"),
                              QStringLiteral("3.2")}
                      .join(u'\t');
        for (int l = 1; l <= kLinesPerOrder; ++l) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of such a generator repeat with short periods, so they are shifted out.
            // The first step from 2024 gives the seed 131874305: shifted by 8 it is 515134, hence
            // article 100001 + 15134 = 115135; shifted by 4 it leaves 16 modulo 24, hence quantity
            // 17.
            const int article = 100001 + int((seed >> 8) % quint32(kArticles));
            items << QStringList{pedido,
                                 QString::number(l),
                                 QString::number(article),
                                 QString::number(1 + (seed >> 4) % 24),
                                 QStringLiteral("0"),
                                 QStringLiteral("0"),
                                 QStringLiteral("0"),
                                 QString()}
                         .join(u'\t');
        }
    }
    writeAnsiLines(platform + QStringLiteral("/PEDIDOS.txt"), orders);
    writeAnsiLines(platform + QStringLiteral("/PEDIDOSITEMS.txt"), items);
    // Removed so that the folder starts each reception in the same state, whatever an earlier one
    // left in it.
    QFile::remove(platform + QStringLiteral("/transmitidos.lst"));
}

// Main fills these paths before any benchmark runs. Receptions and baselines work on copies of
// pristine; the copy in database outlives the last reception, because main reads the stored rows
// from it.
struct Setup {
    QString folder;
    QString pristine; // the large database before any reception
    QString database; // the one a run works on
    QString exchange;
};
Setup g_setup;
// Orders stored by the latest reception, held against the rows main reads back from the database.
long g_stored = 0;
// Processor time of each reception in this process (the client runs apart): user and system, in ms.
struct CpuMs {
    double user = 0;
    double system = 0;
    double total() const { return user + system; }
};
std::vector<CpuMs> g_cpuMs;
// Receiving the same download again, in ms.
std::vector<double> g_againMs;

// The counters run from the start of the process, so a caller subtracts two readings. RUSAGE_SELF
// covers all threads of this process but no child process. For 2 s and 345678 us the result is
// 2345.678 ms.
CpuMs processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {usage.ru_utime.tv_sec * 1000.0 + usage.ru_utime.tv_usec / 1000.0,
            usage.ru_stime.tv_sec * 1000.0 + usage.ru_stime.tv_usec / 1000.0};
}

void reception(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The previous repetition worked on the file that the next line replaces, so the shared
        // objects are reset first.
        resetSharedObjects();
        bench::copyDatabase(g_setup.pristine, g_setup.database);
        seedPlatform(g_setup.exchange + QStringLiteral("/plataforma"));
        bench::connectTo(g_setup.database);
        FrmTornavel console;
        console.Form_Load();
        state.ResumeTiming();

        // The two readings enclose the click alone, so the preparation and the second reception
        // stay out of the processor time.
        const CpuMs cpuBefore = processCpuMs();
        console.CmdRecibePedido_Click();
        const CpuMs cpuAfter = processCpuMs();
        g_cpuMs.push_back({cpuAfter.user - cpuBefore.user, cpuAfter.system - cpuBefore.system});

        state.PauseTiming();
        const ConsoleState& s = console.state();
        // A reception that drops orders would look fast, so anything but the full count without
        // errors is a failure.
        if (s.mNuevos != kOrders || s.mErrores != 0)
            fail(QStringLiteral("the reception stored %1 orders with %2 errors").arg(s.mNuevos).arg(s.mErrores));
        // Kept before the second reception, after which the count of new orders has to be 0.
        g_stored = s.mNuevos;
        // The same download received again: every order is found stored, every line skipped.
        QElapsedTimer again;
        again.start();
        console.CmdRecibePedido_Click();
        g_againMs.push_back(double(again.elapsed()));
        if (console.state().mNuevos != 0 || console.state().mErrores != 0)
            fail(QStringLiteral("receiving again stored %1 orders with %2 errors")
                     .arg(console.state().mNuevos)
                     .arg(console.state().mErrores));
        state.ResumeTiming();
    }
    // The counter is multiplied by the iterations and divided by the measured time: one iteration
    // of 4 s gives 500 orders/s.
    state.counters["orders/s"] = benchmark::Counter(double(kOrders), benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(qPrintable(QStringLiteral("%1 orders, %2 lines").arg(kOrders).arg(kOrders * kLinesPerOrder)));
}

// The rows the reception stored, as column lists and values, read once from a received database.
struct Rows {
    QString table;
    QStringList columns;
    QList<QVariantList> values;
};
QList<Rows> g_rows;

Rows readRows(sqlite3* db, const QString& table, const QString& where)
{
    Rows rows;
    rows.table = table;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
    const int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        // ID is left out, so the baseline's inserts carry no received ids. The row loop below must
        // skip it by the same test, or the values would shift against the column names.
        if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0) rows.columns << name;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < n; ++c) {
            if (QString::fromUtf8(sqlite3_column_name(stmt, c)).compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
                continue;
            // SQLite types each value and not just the column, so the type is asked cell by cell.
            // The variant made here (empty, qlonglong, double or string) decides which bind call
            // the baseline uses.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL:
                row << QVariant();
                break;
            case SQLITE_INTEGER:
                row << qlonglong(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                row << sqlite3_column_double(stmt, c);
                break;
            default:
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            }
        }
        rows.values << row;
    }
    sqlite3_finalize(stmt);
    return rows;
}

// Each iteration starts from a fresh copy, so it never meets rows of an earlier one. Copying,
// opening and closing are outside the measured time; preparing the statements is inside.
void baseline(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = g_setup.folder + QStringLiteral("/baseline.db");
        bench::copyDatabase(g_setup.pristine, path);
        sqlite3* db = bench::openDatabase(path);
        run(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        // Unlike the WAL mode, which stays with the file, this setting belongs to the connection
        // and has to be made after every opening.
        run(db, QStringLiteral("PRAGMA synchronous=NORMAL"));
        state.ResumeTiming();

        // The orders come before their lines, as main lists them. The const view keeps the Qt list
        // from detaching into a copy during the loop.
        for (const Rows& rows : std::as_const(g_rows)) {
            // One mark per column: for columns A, B and C the statement ends in (A,B,C) VALUES
            // (?,?,?). It is prepared once per table and used again for each row.
            QStringList marks;
            for (int i = 0; i < rows.columns.size(); ++i)
                marks << QStringLiteral("?");
            const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(rows.table, rows.columns.join(u','), marks.join(u','))
                                       .toUtf8();
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                fail(QString::fromUtf8(sqlite3_errmsg(db)));
            for (const QVariantList& row : rows.values) {
                run(db, QStringLiteral("BEGIN"));
                for (int c = 0; c < row.size(); ++c) {
                    const QVariant& v = row[c];
                    // SQLite numbers parameters from 1, hence c + 1. Every column is bound for
                    // every row, nulls included, because a reset keeps the old bindings.
                    if (v.isNull())
                        sqlite3_bind_null(stmt, c + 1);
                    else if (v.typeId() == QMetaType::LongLong)
                        sqlite3_bind_int64(stmt, c + 1, v.toLongLong());
                    else if (v.typeId() == QMetaType::Double)
                        sqlite3_bind_double(stmt, c + 1, v.toDouble());
                    else {
                        const QByteArray text = v.toString().toUtf8();
                        // SQLITE_TRANSIENT makes SQLite take its own copy; text is gone before the
                        // statement is stepped.
                        sqlite3_bind_text(stmt, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                    }
                }
                if (sqlite3_step(stmt) != SQLITE_DONE) fail(QString::fromUtf8(sqlite3_errmsg(db)));
                // Without the reset, the binds for the next row would be refused.
                sqlite3_reset(stmt);
                run(db, QStringLiteral("COMMIT"));
            }
            // Open statements would keep sqlite3_close from closing the connection.
            sqlite3_finalize(stmt);
        }

        // Closing the last connection of a WAL database runs a checkpoint, which is kept out of
        // the time.
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.counters["orders/s"] = benchmark::Counter(double(kOrders), benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(qPrintable(QStringLiteral("%1 rows, one transaction each").arg(kOrders * (kLinesPerOrder + 1))));
}

} // namespace

// The baseline needs the rows of a finished reception, so the benchmarks run in two passes: build
// the database, receive, read back what was stored, then insert it again. One reporter collects
// both passes for the ratio.
int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedDialogs dialogs; // any box but the closing one would be a fault here
    benchmark::Initialize(&argc, argv);

    QTemporaryDir folder;
    if (!folder.isValid()) fail(QStringLiteral("no temporary folder"));
    g_setup.folder = folder.path();
    g_setup.pristine = folder.filePath(QStringLiteral("erp.db"));
    g_setup.database = folder.filePath(QStringLiteral("received.db"));
    const QString driveC = folder.filePath(QStringLiteral("C"));
    g_setup.exchange = driveC + QStringLiteral("/CARAVEX");
    QDir().mkpath(g_setup.exchange);
    // The environment is set before any console exists. The second variable is removed so that a
    // value inherited from the caller's shell has no effect.
    qputenv("TORNAVEL_DRIVE_C", QFile::encodeName(driveC));
    qunsetenv("TORNAVEL_PLATFORM_DIR");
    if (!QFile::copy(QStringLiteral(TORNAVEL_BINARY_DIR "/bin/CaravexWS3.jar"),
                     g_setup.exchange + QStringLiteral("/CaravexWS3.jar")))
        fail(QStringLiteral("CaravexWS3.jar is not built"));
    QTemporaryDir programFolder;
    setApplicationPath(programFolder.path());

    QElapsedTimer building;
    building.start();
    build(g_setup.pristine);
    std::printf("database: %d articles, %d customers, %d earlier orders (built in %.1f s)\n", kArticles, kCustomers,
                kEarlierOrders, building.elapsed() / 1000.0);

    // One iteration per repetition, since each needs its own copy of the database. Wall time is
    // used because the client's work happens in another process, which this process's CPU time
    // would miss.
    benchmark::RegisterBenchmark("reception", reception)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const QString& prompt : dialogs.prompts())
        if (prompt != QLatin1String("Proceso Finalizado!")) fail(QStringLiteral("a box was shown: ") + prompt);

    // The baseline stores exactly the rows the last reception stored.
    resetSharedObjects();
    sqlite3* received = bench::openDatabase(g_setup.database);
    // The lines carry no platform number of their own, so they are found through their voucher, by
    // TC and IDCOMPROBANTE.
    g_rows = {readRows(received, QStringLiteral("V_MV_CPTE"),
                       QStringLiteral("CAST(NROCOMPROBANTEASOCIADO AS INTEGER) >= 500000")),
              readRows(received, QStringLiteral("V_MV_CPTEINSUMOS"),
                       QStringLiteral("EXISTS (SELECT 1 FROM V_MV_CPTE C WHERE C.TC = V_MV_CPTEINSUMOS.TC AND "
                                      "C.IDCOMPROBANTE = V_MV_CPTEINSUMOS.IDCOMPROBANTE AND "
                                      "CAST(C.NROCOMPROBANTEASOCIADO AS INTEGER) >= 500000)"))};
    sqlite3_close(received);
    // Expected are 2,000 orders and 20,000 lines; with fewer rows the baseline would do less work
    // than the reception.
    if (g_rows[0].values.size() != g_stored || g_rows[1].values.size() != kOrders * kLinesPerOrder)
        fail(QStringLiteral("the received rows are not all there: %1 orders, %2 lines")
                 .arg(g_rows[0].values.size())
                 .arg(g_rows[1].values.size()));
    // Otherwise the second pass would run the reception again.
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("baseline", baseline)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double r = reporter.median("reception");
    const double b = reporter.median("baseline");
    std::printf("reception: %.0f ms (%.0f orders/s), baseline: %.0f ms (%.0f orders/s)\n", r, kOrders * 1000.0 / r, b,
                kOrders * 1000.0 / b);
    // Sorting whole readings by their total keeps user and system of the chosen one together, so
    // the printed parts add up. With an even count the upper of the two middle ones is taken:
    // index 2 of 4.
    std::sort(g_cpuMs.begin(), g_cpuMs.end(), [](const CpuMs& a, const CpuMs& b) { return a.total() < b.total(); });
    const CpuMs cpu = g_cpuMs.empty() ? CpuMs() : g_cpuMs[g_cpuMs.size() / 2];
    // Milliseconds times 1000 over 20,000 lines: 3000 ms make 150 us per line.
    std::printf("reception CPU (this process, median): %.0f ms (user %.0f, system %.0f), %.1f us per order line "
                "(%d lines)\n",
                cpu.total(), cpu.user, cpu.system, cpu.total() * 1000.0 / (kOrders * kLinesPerOrder),
                kOrders * kLinesPerOrder);
    std::sort(g_againMs.begin(), g_againMs.end());
    if (!g_againMs.empty())
        std::printf("receiving the same download again (median): %.0f ms\n", g_againMs[g_againMs.size() / 2]);
    std::printf("ratio: %.2f\n", r / b);
    return 0;
}
