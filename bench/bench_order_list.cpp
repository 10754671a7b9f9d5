// "&Cargar" with empty filter boxes on an ERP database of 10,000 received orders (and 2,000 other vouchers): the
// real handler of a console window shown on the offscreen platform fills its order list, and the window paints
// it. The floor is the sqlite3 command-line tool with our module writing the rows of the same query (as the
// connection runs it on SQLite) into a file. Both run on the one processor the bench starts on (sqlite3 inherits
// it) and take turns. The last line prints list time / floor time (medians).

#include <QApplication>
#include <QString>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

#include "erplib/ConexionDatos.h"
#include "sync/FrmTornavel.h"
#include "sync/OrderList.h"

#include "BenchSupport.h"

namespace
{

using bench::fail;
using bench::RatioReporter;
using bench::run;
using bench::series;

constexpr int kOrders = 10000;
constexpr int kOtherVouchers = 2000;
constexpr int kRepetitions = 9;

QString build(const QString& folder)
{
    const QString path = folder + QStringLiteral("/orders.db");
    sqlite3* db = bench::beginDatabase(path);
    run(db,
        series(kOrders) +
            QStringLiteral("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, IDPALM, IDVENDEDOR, FECHA, "
                           "NROCOMPROBANTEASOCIADO, SUCURSAL, NUMERO, LETRA, TRANSMISION, IMPORTE) SELECT '0001' || "
                           "printf('%08d', i) || 'X', 'NP', '11201' || printf('%04d', i % 2000), 'CLIENTE ' || i, "
                           "CASE WHEN i % 7 = 0 THEN NULL ELSE 'ZONA ' || (i % 20) END, printf('%4d', 1 + i % 9), "
                           "date('2024-01-01', '+' || (i / 40) || ' days') || ' 00:00:00', 'H' || i, '0001', "
                           "printf('%08d', i), 'X', 1 + i / 500, 1000 + i FROM s"));
    run(db,
        series(kOtherVouchers) +
            QStringLiteral("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, FECHA, SUCURSAL, NUMERO, LETRA) SELECT "
                           "'0001' || printf('%08d', i) || 'B', '  FC', '11201' || printf('%04d', i), "
                           "'2024-06-01 00:00:00', '0001', printf('%08d', i), 'B' FROM s"));
    bench::endDatabase(db);
    return path;
}

QString g_database;
QString g_output;
FrmTornavel* g_console = nullptr;

void listRun(benchmark::State& state)
{
    for (auto _ : state) {
        g_console->CmdActualizar_Click();
        QApplication::processEvents(); // the list is painted
    }
    if (g_console->LstPedidos->topLevelItemCount() != kOrders)
        fail(QStringLiteral("the list holds %1 orders").arg(g_console->LstPedidos->topLevelItemCount()));
    state.SetLabel(qPrintable(QStringLiteral("%1 orders").arg(kOrders)));
}

void floorRun(benchmark::State& state)
{
    bench::sqliteFloor(state, g_database,
                       QStringLiteral(".mode tabs\n.output %1\n%2;\n")
                           .arg(g_output, ConexionDatos().AdaptarSQL(orderListStatement(QString()))),
                       {g_output});
}

} // namespace

int main(int argc, char** argv)
{
    bench::Application app(argc, argv);
    bench::initializeTakingTurns(argc, argv);
    g_database = build(app.folder());
    g_output = app.filePath(QStringLiteral("orders.tsv"));
    bench::connectTo(g_database);

    FrmTornavel console;
    console.show();
    QApplication::processEvents();
    g_console = &console;

    bench::registerRuns({{"list", &listRun}, {"floor", &floorRun}}, kRepetitions);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_console = nullptr;
    console.hide();

    const double listed = reporter.median("list");
    const double floor = reporter.median("floor");
    std::printf("order list of %d orders: %.1f ms (median of %d)\n", kOrders, listed, kRepetitions);
    std::printf("floor, sqlite3 writing the same rows: %.1f ms (median of %d)\n", floor, kRepetitions);
    return app.finish(listed, floor);
}
