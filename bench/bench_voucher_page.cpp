// The complete voucher detail page of an order with 1,000 article lines (and labour and remark lines), 200
// vouchers it applies, 200 that apply to it and 200 history rows, on an ERP database of 10,000 further orders
// with 5 lines, one application and one history row each: the page writer the detail window runs, writing the
// page file.
// The floor is the sqlite3 command-line tool with our module writing the rows of the same queries (as the
// connection runs them on SQLite) in its HTML mode into a file. Both run on the one processor the bench starts
// on (sqlite3 inherits it) and take turns. The last line prints page time / floor time (medians).
//
// It also shows pages as the operator sees them: Mostrar on a detail window already showing a page (warm),
// until the browser finished loading the new one, before the runs above are pinned to one processor: the page
// of an order with 1,000 article lines and nothing linked (its limit is 0.3 s), and the complete page; beside
// them, the browser showing a plain table of as many rows. Those times are printed, not part of the ratio.

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "erplib/SharedObjects.h"
#include "platform/browser/WebBrowser.h"
#include "report/FrmConsCpteVtasDetalle.h"
#include "report/PageBands.h"
#include "report/VoucherPage.h"
#include "report/VoucherSections.h"

#include "BenchSupport.h"
#include "PageBenchSupport.h"

namespace
{

using bench::fail;
using bench::RatioReporter;
using bench::run;
using bench::series;

constexpr int kLines = 1000;
constexpr int kApplications = 200; // each way
constexpr int kHistory = 200;
constexpr int kOtherOrders = 10000;
constexpr int kRepetitions = 9;

const QString Type = QStringLiteral("NP");
const QString Branch = QStringLiteral("0001");
const QString Number = QStringLiteral("00000002");
const QString LinesOnly = QStringLiteral("00000003"); // the order with its lines and nothing linked
const QString Letter = QStringLiteral("X");

QString build(const QString& folder)
{
    const QString path = folder + QStringLiteral("/erp.db");
    sqlite3* db = bench::beginDatabase(path);
    run(db, QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('NOMBRE', 'DISTRIBUIDORA LOS ALAMOS')"));
    run(db, QStringLiteral("INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('  NP', 'NOTA DE PEDIDO')"));
    run(db, QStringLiteral("INSERT INTO TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('   1', 'CASA CENTRAL')"));
    run(db, QStringLiteral("INSERT INTO TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('   1', 'JUAN PEREZ')"));
    run(db, QStringLiteral("INSERT INTO TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION) VALUES ('   1', 'CONTADO')"));
    run(db, QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   1', 'PESOS')"));
    run(db, series(2000) + QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) SELECT '11201' || "
                                          "printf('%04d', i), 'CLIENTE ' || i FROM s"));
    run(db, QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO) SELECT CODIGO, 'CONTACTO ' || rowid FROM "
                           "MA_CUENTAS"));
    // The orders, ours the second.
    run(db, series(kOtherOrders + 1) +
                QStringLiteral("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, NOMBRE, DOMICILIO, "
                               "LOCALIDAD, CODIGOPOSTAL, TELEFONO, IDVENDEDOR, FECHA, IDCOND_CPRA_VTA, COMENTARIOS, "
                               "SUCURSAL, NUMERO, LETRA, MONEDA, UNEGOCIO, IMPORTE_S_IVA, ALICIVA, IMPORTEIVA, "
                               "IMPORTE) SELECT '0001' || printf('%08d', i) || 'X', 0, 'NP', '11201' || "
                               "printf('%04d', i % 2000), 'CLIENTE ' || i, 'CALLE ' || i, 'CORDOBA', '5000', "
                               "'351-4211001', '   1', '2024-11-04 00:00:00', '   1', 'PEDIDO ' || i, '0001', "
                               "printf('%08d', i), 'X', '   1', '   1', 1000 + i, 21, 210 + i, 1210 + i FROM s"));
    run(db, QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, DESCRIPCION, "
                           "CANTIDAD, ALICIVA, IMPORTE, IMPORTE_S_IVA, IMPORTEDTO, TOTAL, IDUNIDAD) SELECT 'NP', "
                           "IDCOMPROBANTE, 0, printf('%25d', V_MV_CPTE.rowid * 10 + n), 'ARTICULO ' || n, n, 21, 12.1, 10, 0, "
                           "12.1 * n, '  UN' FROM V_MV_CPTE, (SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3 "
                           "UNION ALL SELECT 4 UNION ALL SELECT 5) WHERE IDCOMPROBANTE NOT IN ('000100000002X', "
                           "'000100000003X')"));
    run(db, series(kLines) +
                QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, "
                               "DESCRIPCION, CANTIDAD, ALICIVA, IMPORTE, IMPORTE_S_IVA, IMPORTEDTO, TOTAL, IDUNIDAD) "
                               "SELECT 'NP', o.id, 0, printf('%25d', i), 'ARTICULO DE PRUEBA ' || i, "
                               "1 + i % 12, CASE WHEN i % 3 = 0 THEN 10.5 ELSE 21 END, 12.1 + i % 100, "
                               "10 + i % 100 + 0.25, CASE WHEN i % 10 = 0 THEN 1.5 ELSE 0 END, "
                               "(1 + i % 12) * (12.1 + i % 100), '  UN' FROM s, (SELECT '000100000002X' AS id "
                               "UNION ALL SELECT '000100000003X') o"));
    run(db, series(20) + QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, "
                                        "DESCRIPCION, HORAS, VALORHORA, TOTAL) SELECT 'NP', '000100000002X', 0, "
                                        "'T' || i, 'TAREA ' || i, 15 * i, 1500, 25 * 15 * i FROM s"));
    run(db, series(20) + QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, "
                                        "OBSERVACION, IMPORTE) SELECT 'NP', '000100000002X', 0, 'OBS', "
                                        "'Observacion numero ' || i, i FROM s"));
    // Applications: every other order applies an invoice, and ours applies and is applied by 200 vouchers.
    run(db, QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, "
                           "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) SELECT '  NP', "
                           "SUCURSAL, NUMERO, '   X', IDCOMPROBANTE, '  FC', '0001', NUMERO, 'A', '0001' || NUMERO || "
                           "'A', IMPORTE FROM V_MV_CPTE WHERE IDCOMPROBANTE NOT IN ('000100000002X', '000100000003X')"));
    run(db, series(kApplications) +
                QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, "
                               "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, TC_PRINT, "
                               "IDCOMPROBANTE_PRINT) SELECT '  NP', '0001', '00000002', '   X', '000100000002X', "
                               "CASE WHEN i % 10 = 0 THEN 'RM' ELSE '  FC' END, '0001', printf('%08d', 500 + i), "
                               "'B', '0001' || printf('%08d', 500 + i) || 'B', 100 + i, 'CB', '0001' || "
                               "printf('%08d', i) || 'X' FROM s"));
    run(db, series(kApplications) +
                QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, "
                               "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) SELECT "
                               "'  CB', '0001', printf('%08d', i), 'X', '0001' || printf('%08d', i) || 'X', '  NP', "
                               "'0001', '00000002', 'X', '000100000002X', 10 + i FROM s"));
    run(db, QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, "
                           "USUARIO, PC, SYSTEMUSER) SELECT 'NP', IDCOMPROBANTE, 0, 'A', '2024-11-04 10:20:00', 'demo', "
                           "'CAJA-01', 'Recepcion' FROM V_MV_CPTE WHERE IDCOMPROBANTE NOT IN ('000100000002X', "
                           "'000100000003X')"));
    run(db, series(kHistory) +
                QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, "
                               "FECHAHORA, USUARIO, PC, SYSTEMUSER) SELECT 'NP', '000100000002X', 0, CASE i % 3 WHEN "
                               "0 THEN 'A' WHEN 1 THEN 'M' ELSE 'b' END, datetime('2024-11-04 10:20:00', '+' || i || "
                               "' minutes'), 'demo', 'CAJA-01', 'Accion numero ' || i FROM s"));
    bench::endDatabase(db);
    return path;
}

void pageRun(benchmark::State& state)
{
    pagebench::pageRuns(state, [] { GenerarDetalleCpte(pagebench::files.page, Type, Branch, Number, Letter, true); });
}

void floorRun(benchmark::State& state)
{
    const VoucherKey key{Type, Branch, Number, Letter};
    const QStringList statements = {
        voucherTypeQuery(Type),
        voucherHeaderQuery(key, true),
        insumosQuery(key, true, 0),
        tareasQuery(key, true, 0),
        observacionesQuery(key, true, 0),
        appliedByQuery(key),
        applyingQuery(key),
        voucherHistoryQuery(key, true, 0),
    };
    pagebench::htmlFloor(state, statements);
}

// `start` run on a window that already shows a page, until the browser finished loading the new page (ms).
double loaded(FrmConsCpteVtasDetalle& window, const std::function<void()>& start)
{
    std::optional<bool> finished;
    const auto connection = QObject::connect(window.wbExplorer, &QWebEngineView::loadFinished, [&](bool ok) {
        if (!finished) finished = ok;
    });
    QElapsedTimer timer;
    timer.start();
    start();
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    QObject::disconnect(connection);
    if (!*finished) fail(QStringLiteral("the page did not load"));
    return elapsed;
}

// Mostrar of the order `number`.
double showOnce(FrmConsCpteVtasDetalle& window, const QString& number)
{
    return loaded(window, [&] { window.Mostrar(Type, Branch, number, Letter, true); });
}

// The browser's own floor: a plain table of as many rows and cells as the article lines, without the page's
// markup around it.
QString plainTable(const QString& folder)
{
    const QString path = folder + QStringLiteral("/plain.htm");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) fail(QStringLiteral("cannot write ") + path);
    QByteArray html = "<HTML><BODY><TABLE>\r\n";
    for (int i = 1; i <= kLines; ++i)
        html += QStringLiteral("<TR><TD>%1</TD><TD>ARTICULO DE PRUEBA %1</TD><TD>21</TD><TD>10.25</TD><TD>UN</TD>"
                               "<TD>1</TD><TD>12.1</TD><TD>0</TD><TD>12.1</TD></TR>\r\n")
                    .arg(i)
                    .toLatin1();
    html += "</TABLE></BODY></HTML>\r\n";
    file.write(html);
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Application app(argc, argv);
    pagebench::useFiles(build(app.folder()), app.folder(), QStringLiteral("FrmConsCpteVtasDetalle.htm"));

    // Shown in a warm window, as the program runs (the browser's processes on any processor): the first page
    // warms the browser, the others are timed.
    std::vector<double> shownLines, shownComplete, shownPlain;
    {
        FrmConsCpteVtasDetalle window;
        window.show();
        const QString plain = plainTable(app.folder());
        loaded(window, [&] { window.NavegarHTML(plain); });
        for (int i = 0; i < kRepetitions; ++i)
            shownPlain.push_back(loaded(window, [&] { window.NavegarHTML(plain); }));
        showOnce(window, LinesOnly);
        for (int i = 0; i < kRepetitions; ++i)
            shownLines.push_back(showOnce(window, LinesOnly));
        showOnce(window, Number);
        for (int i = 0; i < kRepetitions; ++i)
            shownComplete.push_back(showOnce(window, Number));
    }

    // The page writer and its floor take turns on one processor.
    bench::initializeTakingTurns(argc, argv);
    bench::registerRuns({{"page", &pageRun}, {"floor", &floorRun}}, kRepetitions);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double written = reporter.median("page");
    const double floor = reporter.median("floor");
    std::printf("page of an order with %d article lines, %d applications each way and %d history rows: %.1f ms "
                "(median of %d)\n",
                kLines, kApplications, kHistory, written, kRepetitions);
    std::printf("floor, sqlite3 writing the same rows as HTML: %.1f ms (median of %d)\n", floor, kRepetitions);
    std::printf("written and shown in a warm window, %d article lines and nothing linked: %.1f ms (median of %d; "
                "limit 300 ms)\n",
                kLines, bench::middle(shownLines), kRepetitions);
    std::printf("written and shown in a warm window, the complete page: %.1f ms (median of %d)\n",
                bench::middle(shownComplete), kRepetitions);
    std::printf("the browser showing a plain table of %d rows of 9 cells: %.1f ms (median of %d)\n", kLines,
                bench::middle(shownPlain), kRepetitions);
    resetSharedObjects();
    return app.finish(written, floor);
}
