// The voucher viewer's page of a sales voucher with 5,000 article lines, 1,000 applications each way and 200
// history rows, in a database of 10,000 further orders with their lines and applications: GenerarDetalleCpte
// writes the page file. The floor is the sqlite3 command-line tool with our module writing the rows of the same
// statements (as the connection runs them on SQLite) with ".mode html" into a file. Both run on the one
// processor the bench starts on and take turns. Before them, on every processor, the time until a voucher viewer
// opened by a link has loaded a page of 1,000 lines (goal: under 0.3 s), beside the same window sent to a plain
// table of those lines. The last line prints page time / floor time (medians).

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "erplib/Recordset.h"
#include "platform/AnsiFile.h"
#include "platform/browser/WebBrowser.h"
#include "report/PageBands.h"
#include "viewers/LinkedViewer.h"
#include "viewers/ViewerWindows.h"
#include "viewers/VoucherPage.h"
#include "viewers/PageQueries.h"
#include "viewers/clsCtrlDiff_HTM.h"

#include "BenchSupport.h"
#include "PageBenchSupport.h"

namespace
{

using bench::fail;
using bench::RatioReporter;
using bench::run;
using bench::series;

constexpr int kLines = 5000;
constexpr int kApplications = 1000;
constexpr int kHistory = 200;
constexpr int kViewerLines = 1000;
constexpr int kOtherOrders = 10000;
constexpr int kRepetitions = 9;

const VoucherKey Invoice{QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000105"), QStringLiteral("B")};
const VoucherKey ShownInvoice{QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000106"),
                              QStringLiteral("B")};

// Article lines of the voucher `id`, `n` of them.
QString lines(const char* type, const char* id, int n)
{
    return series(n) + QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, "
                                      "DESCRIPCION, CANTIDAD, IMPORTE, IMPORTEDTO, TOTAL, IDUNIDAD) SELECT '%1', '%2', 0, "
                                      "printf('%25d', 1000 + i % 4000), 'ARTICULO NUMERO ' || i, 1 + i % 12, "
                                      "round(100 + i * 0.37, 2), 0, round((1 + i % 12) * (100 + i * 0.37), 2), "
                                      "'  UN' FROM s")
                           .arg(QLatin1String(type), QLatin1String(id));
}

QString build(const QString& folder)
{
    const QString path = folder + QStringLiteral("/viewer.db");
    sqlite3* db = pagebench::beginDatabase(path);
    run(db, QStringLiteral(
                "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION) VALUES ('  FC', 1, 'FACTURAS'), "
                "('  NP', 1, 'NOTAS DE PEDIDO');"
                "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, NOMBRE, DOMICILIO, LOCALIDAD, "
                "FECHA, UNEGOCIO, IMPORTE_S_IVA, ALICIVA, IMPORTEIVA, IMPORTE) VALUES "
                "('000100000105B', 0, '  FC', '112010007', 'PANADERIA EL TRIGAL', 'AV. SABATTINI 2250', 'CORDOBA', "
                "'2024-11-06 00:00:00', '   1', 70368, 21, 14777.28, 85145.28),"
                "('000100000106B', 0, '  FC', '112010007', 'PANADERIA EL TRIGAL', 'AV. SABATTINI 2250', 'CORDOBA', "
                "'2024-11-06 00:00:00', '   1', 70368, 21, 14777.28, 85145.28)"));
    run(db, lines("  FC", "000100000105B", kLines));
    run(db, lines("  FC", "000100000106B", kViewerLines));
    run(db, series(50) + QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, "
                                        "DESCRIPCION, HORAS, VALORHORA, TOTAL) SELECT '  FC', '000100000105B', 0, "
                                        "'T' || i, 'TAREA ' || i, 15 * i, 1500, 25 * i FROM s"));
    run(db, series(20) + QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, "
                                        "OBSERVACION, IMPORTE) SELECT '  FC', '000100000105B', 0, 'NOTA', "
                                        "'Observacion numero ' || i, i FROM s"));
    // The orders the invoice applies, and the receipts that apply to it.
    run(db, series(kApplications) +
                QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, "
                               "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, CUENTA) "
                               "SELECT '  FC', '0001', '00000105', 'B', '000100000105B', '  NP', '0001', "
                               "printf('%08d', 20000 + i), 'X', '0001' || printf('%08d', 20000 + i) || 'X', "
                               "85.15 * i, '' FROM s"));
    run(db, series(kApplications) +
                QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, "
                               "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, CUENTA) "
                               "SELECT '  CB', '0001', printf('%08d', i), 'X', '0001' || printf('%08d', i) || 'X', "
                               "'  FC', '0001', '00000105', 'B', '000100000105B', 85.15, '' FROM s"));
    run(db, pagebench::historyRows("  FC", "000100000105B", kHistory));
    // The rest of the database: orders with their lines and applications.
    run(db, pagebench::otherOrders(kOtherOrders));
    run(db, series(kOtherOrders * 5) +
                QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, "
                               "DESCRIPCION, CANTIDAD, IMPORTE, TOTAL) SELECT 'NP', '0001' || printf('%08d', 1 + i / 5) "
                               "|| 'X', 0, printf('%25d', 1000 + i % 4000), 'ARTICULO', 1, 10, 10 FROM s"));
    run(db, series(kOtherOrders) +
                QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, "
                               "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, CUENTA) "
                               "SELECT '  FC', '0002', printf('%08d', i), 'B', '0002' || printf('%08d', i) || 'B', "
                               "'  NP', '0001', printf('%08d', i), 'X', '0001' || printf('%08d', i) || 'X', 1000 + i, "
                               "'' FROM s"));
    bench::endDatabase(db);
    return path;
}

void pageRun(benchmark::State& state)
{
    const clsCtrlDiff_HTM mHTM;
    pagebench::pageRuns(state, [&] { GenerarDetalleCpte(pagebench::files.page, Invoice, true, QString(), mHTM); });
}

void floorRun(benchmark::State& state)
{
    using namespace pagequeries;
    const QStringList statements = {
        titleQuery(Invoice),
        headerQuery(Invoice, true, QString()),
        detailQuery(Detail::Articles, Invoice, true, QString(), 0),
        detailQuery(Detail::Tasks, Invoice, true, QString(), 0),
        detailQuery(Detail::Observations, Invoice, true, QString(), 0),
        appliedByQuery(Invoice, QString()),
        appliesToQuery(Invoice, QString()),
        voucherHistoryQuery(Invoice, true, 0),
    };
    pagebench::htmlFloor(state, statements);
}

// Opens a voucher viewer by a link and waits until its browser has loaded the page, then closes it; the time
// in milliseconds. With `plainPage` the new window's browser is sent to that page instead (the engine's own time
// for a plain table of the same lines).
double showOnce(ViewerWindows& opener, const QString& plainPage)
{
    QElapsedTimer timer;
    timer.start();
    opener.open({ViewerKind::SalesVoucher, ShownInvoice, QString(), ViewerWindow::New});
    QPointer<LinkedViewer> window = opener.lastOpened();
    if (!window) fail(QStringLiteral("the viewer did not open"));
    if (!plainPage.isEmpty()) window->NavegarHTML(plainPage);
    bool loaded = false;
    QObject::connect(window->wbExplorer, &QWebEngineView::loadFinished, [&](bool ok) {
        if (!ok) fail(QStringLiteral("the page did not load"));
        loaded = true;
    });
    while (!loaded) {
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        if (timer.elapsed() > 60000) fail(QStringLiteral("the page did not load within a minute"));
    }
    const double elapsed = timer.nsecsElapsed() / 1e6;
    delete window.data();
    return elapsed;
}

// The medians of showing the voucher page and the plain table, taking turns.
std::pair<double, double> showMedians(const QString& plainPage)
{
    ViewerWindows opener;
    showOnce(opener, QString()); // the browser engine starts
    std::vector<double> page, plain;
    for (int i = 0; i < kRepetitions; ++i) {
        page.push_back(showOnce(opener, QString()));
        plain.push_back(showOnce(opener, plainPage));
    }
    return {bench::middle(page), bench::middle(plain)};
}

// A plain table of the shown voucher's 1,000 lines, without the page's classes, fonts and nesting.
QString writePlainTable(const QString& folder)
{
    QStringList lines{QStringLiteral("<html><body><table>")};
    Recordset rs;
    ConexionDatos().AbrirRecordset(pagequeries::detailQuery(pagequeries::Detail::Articles, ShownInvoice, true,
                                                            QString(), 0),
                                   rs);
    for (; !rs.EOF(); rs.MoveNext()) {
        QString row = QStringLiteral("<tr>");
        for (int c = 0; c < rs.FieldCount(); ++c)
            row += QStringLiteral("<td>") + rs.Fields(c).toString() + QStringLiteral("</td>");
        lines << row + QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table></body></html>");
    const QString path = folder + QStringLiteral("/plain.htm");
    writeAnsiLines(path, lines);
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Application app(argc, argv);
    pagebench::useFiles(build(app.folder()), app.folder(), QStringLiteral("FrmControlDiferenciasCBTEDetalle.htm"));

    // The viewer as the operator meets it: the browser engine's processes on every processor.
    const auto [viewer, plain] = showMedians(writePlainTable(app.folder()));

    bench::initializeTakingTurns(argc, argv);
    bench::registerRuns({{"page", &pageRun}, {"floor", &floorRun}}, kRepetitions);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double page = reporter.median("page");
    const double floor = reporter.median("floor");
    std::printf("voucher page of %d lines, %d applications each way, %d history rows: %.1f ms (median of %d)\n",
                kLines, kApplications, kHistory, page, kRepetitions);
    std::printf("floor, sqlite3 writing the same statements' rows as html: %.1f ms (median of %d)\n", floor,
                kRepetitions);
    std::printf("a voucher viewer opened by a link until it has loaded its page of %d lines: %.1f ms (median of %d; "
                "goal under 300 ms)\n",
                kViewerLines, viewer, kRepetitions);
    std::printf("the same, the new window's browser sent to a plain table of those lines: %.1f ms (median of %d)\n",
                plain, kRepetitions);
    return app.finish(page, floor);
}
