// "Eliminar Ultima Sincronización" (the menu entry, the operator answering Yes) on an ERP database of 10,000
// earlier orders of 10 lines, whose last reception holds 2,000 unfinished orders of 10 lines: the real handler
// of a console window finds the reception, asks, and deletes items, observations and headers in one
// transaction. The floor is the sqlite3 command-line tool with our module running the same delete statements
// in one transaction on a copy of the same database (foreign keys on, WAL, synchronous=NORMAL, as the
// program's connection). Each run starts from a fresh copy. The last line prints deletion time / floor time
// (medians).

#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

#include "erplib/ConexionDatos.h"
#include "erplib/SharedObjects.h"
#include "platform/Dialogs.h"
#include "sync/FrmTornavel.h"
#include "sync/OrderDeletion.h"

#include "BenchSupport.h"

namespace
{

using bench::fail;
using bench::RatioReporter;
using bench::run;
using bench::series;

constexpr int kEarlierOrders = 10000;
constexpr int kOrders = 2000;
constexpr int kLinesPerOrder = 10;
constexpr int kRepetitions = 7;
constexpr int kLastTransmission = 21;

// Earlier orders in transmissions 1 to 20 (finished), the last reception's orders in transmission 21; every
// order has its lines, one in ten an observation.
void build(const QString& path)
{
    sqlite3* db = bench::beginDatabase(path);
    run(db, series(kEarlierOrders + kOrders) +
                QStringLiteral("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, IDVENDEDOR, FECHA, "
                               "NROCOMPROBANTEASOCIADO, SUCURSAL, NUMERO, LETRA, TRANSMISION, FINALIZADO, IMPORTE) "
                               "SELECT '0001' || printf('%08d', i) || 'X', 'NP', '11201' || printf('%04d', i % 2000), "
                               "'CLIENTE ' || i, printf('%4d', 1 + i % 9), '2024-11-08 00:00:00', 'H' || i, '0001', "
                               "printf('%08d', i), 'X', CASE WHEN i > ") +
                QString::number(kEarlierOrders) +
                QStringLiteral(" THEN 21 ELSE 1 + (i - 1) / 500 END, CASE WHEN i > ") +
                QString::number(kEarlierOrders) + QStringLiteral(" THEN 0 ELSE 1 END, 1000 FROM s"));
    run(db, QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, CANTIDAD, TOTAL) "
                           "SELECT C.TC, C.IDCOMPROBANTE, printf('%25d', 100001 + (CAST(C.NUMERO AS INTEGER) * 7 + "
                           "L.n) % 100000), 'ARTICULO', 1, 100 FROM V_MV_CPTE C, (SELECT 1 AS n UNION ALL SELECT 2 "
                           "UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL "
                           "SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10) L"));
    run(db, QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, TIPO_OBS, OBSERVACION) SELECT TC, "
                           "IDCOMPROBANTE, 'NOTA', 'ENTREGAR POR LA MAÑANA' FROM V_MV_CPTE WHERE CAST(NUMERO AS "
                           "INTEGER) % 10 = 0"));
    bench::endDatabase(db, true);
}

QString g_pristine;
QString g_database;
QString g_script; // the floor's statements

// What is left of the last reception, read with the library.
int remaining(const QString& path)
{
    sqlite3* db = bench::openDatabase(path);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = QStringLiteral("SELECT (SELECT count(*) FROM V_MV_CPTE WHERE TRANSMISION = 21) + (SELECT "
                                          "count(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE > '000100010000X')")
                               .toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW)
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
    const int rows = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

void deletionRun(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        resetSharedObjects();
        bench::copyDatabase(g_pristine, g_database);
        bench::connectTo(g_database);
        ScriptedDialogs dialogs; // the question is answered Yes
        FrmTornavel console;
        state.ResumeTiming();

        console.MnElimina_Click();

        state.PauseTiming();
        if (dialogs.boxes().size() != 1 || !dialogs.boxes()[0].prompt.startsWith(QLatin1String("Desea eliminar")))
            fail(QStringLiteral("unexpected boxes: ") + dialogs.prompts().join(QStringLiteral(" / ")));
        if (console.state().mTransmision != kLastTransmission)
            fail(QStringLiteral("transmission %1 was chosen").arg(console.state().mTransmision));
        resetSharedObjects();
        if (remaining(g_database) != 0) fail(QStringLiteral("the reception was not deleted"));
        state.ResumeTiming();
    }
    state.SetLabel(qPrintable(QStringLiteral("%1 orders, %2 lines").arg(kOrders).arg(kOrders * kLinesPerOrder)));
}

void floorRun(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench::copyDatabase(g_pristine, g_database);
        state.ResumeTiming();

        bench::runSqlite3(g_database, g_script, {QStringLiteral("-bail")});

        state.PauseTiming();
        if (remaining(g_database) != 0) fail(QStringLiteral("the floor did not delete the reception"));
        state.ResumeTiming();
    }
    state.SetLabel(qPrintable(QStringLiteral("%1 statements, one transaction").arg(kOrders * 3)));
}

} // namespace

int main(int argc, char** argv)
{
    bench::Application app(argc, argv);
    bench::initializeTakingTurns(argc, argv);
    g_pristine = app.filePath(QStringLiteral("erp.db"));
    g_database = app.filePath(QStringLiteral("work.db"));
    build(g_pristine);

    // The floor runs the statements the menu entry runs.
    bench::connectTo(g_pristine);
    const OpenOrders orders = openOrdersOf(kLastTransmission);
    if (orders.count != kOrders) fail(QStringLiteral("the last reception holds %1 orders").arg(orders.count));
    g_script = QStringLiteral("PRAGMA foreign_keys=ON;\nPRAGMA synchronous=NORMAL;\nBEGIN;\n") +
               orders.statements.join(QStringLiteral(";\n")) + QStringLiteral(";\nCOMMIT;\n");
    resetSharedObjects();

    bench::registerRuns({{"deletion", &deletionRun}, {"floor", &floorRun}}, kRepetitions);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    resetSharedObjects();

    const double deleted = reporter.median("deletion");
    const double floor = reporter.median("floor");
    std::printf("last reception of %d orders of %d lines deleted: %.0f ms (median of %d)\n", kOrders, kLinesPerOrder,
                deleted, kRepetitions);
    std::printf("floor, sqlite3 running the same deletes in one transaction: %.0f ms (median of %d)\n", floor,
                kRepetitions);
    return app.finish(deleted, floor);
}
