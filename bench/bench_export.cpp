// "Enviar Articulos/Precios" and "Enviar Clientes" on a generated ERP database of 500,000 articles (with
// stock rows and prices) and 20,000 customers, run as the console runs them: the real handlers of an
// offscreen console window, writing PRODUCTOS.txt, PRECIOS.txt and NEGOCIOS.txt, the daily log, the
// status line and the progress bar. The upload batch files are stand-ins that only exit, so each run
// still starts and waits for them (a few milliseconds) but no client is timed.
// The floor is the sqlite3 command-line tool writing the rows of the same three queries as tab-separated
// text into three files. The export's peak memory is the process's resident peak, taken afresh before each
// export run. --articles=N sets the catalogue's size. The last line prints export time / floor time
// (medians). Both run on the one
// processor the bench starts on (sqlite3 inherits it) and take turns, so that they meet the same machine.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "erplib/ConexionDatos.h"
#include "erplib/SharedObjects.h"
#include "sync/BatchRunner.h"
#include "sync/ConsoleState.h"
#include "sync/FrmTornavel.h"
#include "sync/SendCatalog.h"

#include "BenchSupport.h"

namespace
{

using bench::fail;
using bench::RatioReporter;
using bench::run;
using bench::series;

int g_articles = 500000;
constexpr int kCustomers = 20000;
constexpr int kOtherAccounts = 2000;
constexpr int kRepetitions = 7;

// Articles with barcodes, families (some missing) and brands; list 0001 and 0002 prices; stock in depot 1
// for nine articles in ten, in depot 2 for three in ten, none for the rest. Customers under 11201 with
// addresses, zones, documents and (nine in ten) balances, and other accounts with customer data too.
QString build(const QString& folder)
{
    const QString path = folder + QStringLiteral("/export.db");
    sqlite3* db = bench::beginDatabase(path);
    run(db, QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('DEPOSITODEFAULT', '1')"));
    run(db, QStringLiteral("INSERT INTO TA_DEPOSITO (IDDEPOSITO, DESCRIPCION) VALUES ('   1', 'CENTRAL'), "
                           "('   2', 'NORTE')"));
    run(db, series(20) + QStringLiteral("INSERT INTO TA_FAMILIAS (IDFAMILIA, DESCRIPCION) SELECT printf('%4d', i), "
                                        "'FAMILIA ' || i FROM s"));
    run(db, series(50) + QStringLiteral("INSERT INTO TA_MARCAS (IDMARCA, DESCRIPCION) SELECT printf('%4d', i), "
                                        "'MARCA ' || i FROM s"));
    run(db, QStringLiteral("INSERT INTO TA_LISTAS (IDLISTA, TIPOLISTA, DESCRIPCION) VALUES ('0001', 'V', 'BASE'), "
                           "('0002', 'V', 'MAYORISTA')"));
    run(db, series(g_articles) +
                QStringLiteral(
                    "INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, UD_TTE, CODIGOBARRA, CODIGOBARRADUN, "
                    "CODIGOARTPROVEEDOR, CUENTAPROVEEDOR, IDFAMILIA, IDMARCA, IDTIPO, TASAIVA, COSTO) SELECT "
                    "printf('%25d', i), 'ARTICULO DE PRUEBA NUMERO ' || i, '  UN', '  CJ', printf('779%010d', i), "
                    "printf('179%010d', i), 'PR-' || i, '211010001', CASE WHEN i % 50 = 0 THEN NULL ELSE "
                    "printf('%4d', i % 20 + 1) END, printf('%4d', i % 50 + 1), '   1', CASE WHEN i % 3 = 0 THEN 10.5 "
                    "ELSE 21 END, 50 + i % 100 FROM s"));
    run(db, QStringLiteral("INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1, PRECIO2, PRECIO3, "
                           "PRECIO4, PRECIO5) SELECT '0001', 'V', IDARTICULO, COSTO * 2, COSTO * 1.9, COSTO * 1.8, "
                           "COSTO * 1.75, COSTO * 1.5 FROM MA_ARTICULOS"));
    run(db, QStringLiteral("INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1, PRECIO4) SELECT '0002', "
                           "'V', IDARTICULO, COSTO * 1.9, COSTO * 1.6 FROM MA_ARTICULOS"));
    run(db, QStringLiteral("INSERT INTO STK_EXISTENCIAS (IDARTICULO, IDDEPOSITO, STOCK, PUNTOPEDIDO) SELECT "
                           "IDARTICULO, '   1', CASE WHEN rowid % 4 = 0 THEN rowid % 300 + 0.5 ELSE rowid % 300 END, "
                           "10 FROM MA_ARTICULOS WHERE rowid % 10 <> 0"));
    run(db, QStringLiteral("INSERT INTO STK_EXISTENCIAS (IDARTICULO, IDDEPOSITO, STOCK, PUNTOPEDIDO) SELECT "
                           "IDARTICULO, '   2', rowid % 40, 5 FROM MA_ARTICULOS WHERE rowid % 10 < 3"));
    run(db, series(kCustomers) + QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) SELECT '11201' || "
                                                "printf('%05d', i), 'CLIENTE DE PRUEBA ' || i FROM s"));
    run(db, series(kOtherAccounts) + QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) SELECT '21101' || "
                                                    "printf('%05d', i), 'PROVEEDOR ' || i FROM s"));
    run(db, QStringLiteral(
                "INSERT INTO MA_CUENTASADIC (CODIGO, CALLE, NUMERO, LOCALIDAD, PROVINCIA, CPOSTAL, TELEFONO, "
                "NUMERO_DOCUMENTO, ZONA, IdVendedor) SELECT CODIGO, 'CALLE ' || (rowid % 700), ' ' || (rowid % 5000), "
                "'LOCALIDAD', '   3', '5000', '351-42' || printf('%05d', rowid), '30-' || printf('%08d', rowid) || "
                "'-' || (rowid % 10), CASE rowid % 8 WHEN 0 THEN 'CENTRO' WHEN 1 THEN 'norte ' WHEN 2 THEN 'SUR' WHEN "
                "3 THEN 'ESTE' WHEN 4 THEN 'OESTE' WHEN 5 THEN NULL WHEN 6 THEN 'SIERRAS' ELSE 'COSTA' END, '   1' "
                "FROM MA_CUENTAS"));
    run(db, QStringLiteral("INSERT INTO MA_CUENTAS_SALDOS (CUENTA, SALDO) SELECT CODIGO, CASE WHEN rowid % 3 = 0 THEN "
                           "rowid * 10.25 ELSE rowid * 7 END FROM MA_CUENTAS WHERE rowid % 10 <> 0"));
    bench::endDatabase(db);
    return path;
}

QString g_database;
QString g_output; // the floor's files
ConsoleState g_state;
long g_peakKb = 0; // the highest resident peak of an export run

// A field of /proc/self/status in kB (VmRSS, VmHWM); 0 where there is none.
long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Starts a new resident peak (VmHWM) from the resident size now.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// The two handlers of the console, one after the other.
void exportRun(benchmark::State& state)
{
    FrmTornavel console;
    console.state() = g_state;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        state.ResumeTiming();
        console.CmdEnviaArt_Click();
        console.CmdEnviaClientes_Click();
        state.PauseTiming();
        g_peakKb = std::max(g_peakKb, statusKb("VmHWM"));
        state.ResumeTiming();
    }
    const QString folder = exchangeFilePath(g_state, QString());
    bench::labelSizes(state, {folder + QStringLiteral("PRODUCTOS.txt"), folder + QStringLiteral("PRECIOS.txt"),
                              folder + QStringLiteral("NEGOCIOS.txt")});
}

// sqlite3 writing the rows of the same queries (the customer query as the connection runs it on SQLite).
void floorRun(benchmark::State& state)
{
    const QStringList files = {g_output + QStringLiteral("/productos.tsv"), g_output + QStringLiteral("/precios.tsv"),
                               g_output + QStringLiteral("/negocios.tsv")};
    const QString queries[] = {articleQuery(QStringLiteral("   1")), priceQuery(),
                               ConexionDatos().AdaptarSQL(customerQuery())};
    QString script = QStringLiteral(".mode tabs\n");
    for (int i = 0; i < 3; ++i)
        script += QStringLiteral(".output %1\n%2;\n").arg(files[i], queries[i]);
    bench::sqliteFloor(state, g_database, script, files);
}

} // namespace

int main(int argc, char** argv)
{
    bench::Application app(argc, argv);
    // --articles=N sets the catalogue's size; the other arguments go to the benchmark library.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && qstrncmp(argv[i], "--articles=", 11) == 0) {
            g_articles = std::max(1, QByteArray(argv[i] + 11).toInt());
            continue;
        }
        args.push_back(argv[i]);
    }
    bench::initializeTakingTurns(int(args.size()), args.data());

    g_database = build(app.folder());
    g_output = app.filePath(QStringLiteral("floor"));
    QDir().mkpath(g_output);

    // Drive C: with the exchange folder, and upload batch files that only exit.
    qputenv("TORNAVEL_DRIVE_C", app.filePath(QStringLiteral("C")).toLocal8Bit());
    QDir().mkpath(app.filePath(QStringLiteral("C/CARAVEX")));
    g_state.mCarpeta = console::exchangeFolder();
    for (const char* batch : {"enviaProductos.cmd", "enviaNegocios.cmd"}) {
        QFile file(exchangeFilePath(g_state, QString::fromLatin1(batch)));
        if (!file.open(QIODevice::WriteOnly) || file.write("@echo off\r\nexit\r\n") < 0)
            fail(QStringLiteral("cannot write ") + file.fileName());
    }
    setPollIntervalForTests(1);

    bench::connectTo(g_database);

    bench::registerRuns({{"export", &exportRun}, {"floor", &floorRun}}, kRepetitions);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    resetSharedObjects();

    const double exported = reporter.median("export");
    const double floor = reporter.median("floor");
    std::printf("export of %d articles with prices and %d customers: %.0f ms (median of %d)\n", g_articles, kCustomers,
                exported, kRepetitions);
    std::printf("export peak memory (resident, whole process): %.0f MB\n", g_peakKb / 1024.0);
    std::printf("floor, sqlite3 writing the same rows: %.0f ms (median of %d)\n", floor, kRepetitions);
    return app.finish(exported, floor);
}
