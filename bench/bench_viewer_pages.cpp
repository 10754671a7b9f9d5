// The linked viewers' other pages on a generated ERP database (10,000 further orders with their lines and
// entries): the entry page of an entry of 5,000 lines, the receipt page of a receipt settling 500 vouchers, the
// stock page of a stock voucher of 5,000 lines, and the difference-control list over 10,000 pending credit notes.
// Each writer's floor is the sqlite3 command-line tool with our module writing the rows of the same statements
// (as the connection runs them on SQLite) with ".mode html" into a file. All run on the one processor the bench
// starts on and take turns. The last line prints the sum of the writers' medians over the sum of the floors'.

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <optional>
#include <string>

#include "report/PageBands.h"
#include "viewers/DifferenceList.h"
#include "viewers/EntryPage.h"
#include "viewers/PageQueries.h"
#include "viewers/ReceiptPage.h"
#include "viewers/StockPage.h"
#include "viewers/clsCtrlDiff_HTM.h"

#include "BenchSupport.h"
#include "PageBenchSupport.h"

namespace
{

using bench::RatioReporter;
using bench::run;
using bench::series;

constexpr int kEntryLines = 5000;
constexpr int kSettled = 500;
constexpr int kStockLines = 5000;
constexpr int kPendingNotes = 10000;
constexpr int kHistory = 200;
constexpr int kOtherOrders = 10000;
// An odd count makes each median a time that was really measured, the fifth of nine in order.
constexpr int kRepetitions = 9;

// The rows in build repeat these keys as literals, with the type padded to four characters and the
// id made of branch, number and letter: 0001, 00000200 and B give 000100000200B. A key changed
// here has to change there too, or the pages and floors look for a voucher the database does not
// hold.
const VoucherKey Invoice{QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000200"), QStringLiteral("B")};
const VoucherKey Receipt{QStringLiteral("CB"), QStringLiteral("0001"), QStringLiteral("00000300"), QStringLiteral("X")};
const VoucherKey Reception{QStringLiteral("IR"), QStringLiteral("0001"), QStringLiteral("00000400"),
                           QStringLiteral("X")};
// Must equal the CUENTA of the receipt's header row in build, because the receipt floor passes it
// on as the account.
const QString Customer = QStringLiteral("112010007");

// Creates pages.db in the given folder and returns its path. All inserts run between beginDatabase
// and endDatabase, and main calls this before the benchmarks start, so filling the tables is not
// part of any measured time.
QString build(const QString& folder)
{
    const QString path = folder + QStringLiteral("/pages.db");
    sqlite3* db = pagebench::beginDatabase(path);
    run(db, QStringLiteral(
                "INSERT INTO TA_DEPOSITO (IDDEPOSITO, DESCRIPCION) VALUES ('   1', 'DEPOSITO CENTRAL');"
                "INSERT INTO TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('   7', 'BANCO PROVINCIAL');"
                "INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('  FC', 'FACTURA'), ('  CB', 'RECIBO'), "
                "('  IR', 'INFORME DE RECEPCION'), ('NCPE', 'NOTA DE CREDITO PENDIENTE');"
                "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('111010001', 'CAJA CENTRAL'), "
                "('111040001', 'CHEQUES EN CARTERA'), ('411010001', 'VENTAS');"
                "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, NOMBRE, FECHA, COMENTARIOS, "
                "UNEGOCIO, IMPORTE) VALUES ('000100000300X', 0, '  CB', '112010007', 'PANADERIA EL TRIGAL', "
                "'2024-11-07 00:00:00', 'PAGO DE FACTURAS', '   1', 425750)"));
    // The entry of 5,000 lines: customer debits against sales, a cheque now and then.
    run(db, series(kEntryLines) +
                QStringLiteral("INSERT INTO MV_ASIENTOS (Tipo_Reg, Mes_Operativo, [Numero Asiento], RENGLON, FECHA, "
                               "DETALLE, TC, SUCURSAL, NUMERO, LETRA, UNEGOCIO, CUENTA, NROCOMPROBANTEBANCARIO, IDBANCO, "
                               "VENCIMIENTO, [DEBE-HABER], IMPORTE) SELECT 'V', 11, 200, i, '2024-11-06 00:00:00', "
                               "'FACTURA B 0001-00000200', '  FC', '0001', '00000200', 'B', '   1', CASE i % 3 WHEN 0 "
                               "THEN '111040001' WHEN 1 THEN '112010007' ELSE '411010001' END, CASE WHEN i % 3 = 0 THEN "
                               "printf('%08d', i) END, CASE WHEN i % 3 = 0 THEN '   7' END, CASE WHEN i % 3 = 0 THEN "
                               "'2024-12-07 00:00:00' END, CASE WHEN i % 2 = 0 THEN 'D' ELSE 'H' END, "
                               "round(10 + i * 0.37, 2) FROM s"));
    run(db, pagebench::historyRows("  FC", "000100000200B", kHistory));
    // The receipt: 500 invoices it settles, its means of payment and the customer's line.
    run(db, series(kSettled) +
                QStringLiteral("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, NOMBRE, FECHA, SUCURSAL, "
                               "NUMERO, LETRA, IMPORTE) SELECT '0002' || printf('%08d', i) || 'B', 0, '  FC', '112010007', "
                               "'PANADERIA EL TRIGAL', '2024-10-01 00:00:00', '0002', printf('%08d', i), 'B', 851.5 FROM s"));
    // The receipt is the applying side and the invoice the origin. Row 7 points to 000200000007B,
    // the id the insert above gave its seventh invoice. 500 applications of 851.5 add up to the
    // 425750 of the receipt's header.
    run(db, series(kSettled) +
                QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, "
                               "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) SELECT '  CB', "
                               "'0001', '00000300', 'X', '000100000300X', '  FC', '0002', printf('%08d', i), 'B', '0002' "
                               "|| printf('%08d', i) || 'B', 851.5 FROM s"));
    // Row 1 is the customer's line, on side H. The others are means of payment on side D: even
    // rows are cheques, odd ones cash, so row 4 puts 4000 on account 111040001.
    run(db, series(20) +
                QStringLiteral("INSERT INTO MV_ASIENTOS (Tipo_Reg, Mes_Operativo, [Numero Asiento], RENGLON, FECHA, TC, "
                               "SUCURSAL, NUMERO, LETRA, CUENTA, NROCOMPROBANTEBANCARIO, IDBANCO, VENCIMIENTO, "
                               "[DEBE-HABER], IMPORTE) SELECT 'C', 11, 300, i, '2024-11-07 00:00:00', '  CB', '0001', "
                               "'00000300', 'X', CASE WHEN i = 1 THEN '112010007' WHEN i % 2 = 0 THEN '111040001' ELSE "
                               "'111010001' END, printf('%08d', i), '   7', '2024-12-07 00:00:00', CASE WHEN i = 1 THEN "
                               "'H' ELSE 'D' END, 1000 * i FROM s"));
    run(db, pagebench::historyRows("  CB", "000100000300X", kHistory));
    // The stock voucher of 5,000 lines.
    run(db, series(kStockLines) +
                QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDCOMPLEMENTO, FECHA, UNEGOCIO, "
                               "IDDEPOSITO, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, COSTO, PRECIOVENTA, ANULADO, "
                               "TC_ORIGEN, IDCOMPROBANTE_ORIGEN) SELECT '  IR', '000100000400X', i, 0, "
                               "'2024-11-05 00:00:00', '   1', '   1', printf('%25d', 1000 + i % 4000), 'ARTICULO ' || i, "
                               "'  UN', 1 + i % 12, 100, round(100 + i * 0.37, 2), 0, '  OC', '000100000012   X' FROM s"));
    run(db, pagebench::historyRows("  IR", "000100000400X", kHistory));
    // The pending credit notes: a first and a second line each, states 0 to 3 and some without one.
    run(db, series(kPendingNotes * 2) +
                QStringLiteral("INSERT INTO MV_ASIENTOS (Tipo_Reg, Mes_Operativo, [Numero Asiento], RENGLON, SECUENCIA, "
                               "FECHA, TC, SUCURSAL, NUMERO, LETRA, CUENTA, [DEBE-HABER], IMPORTE, CABCUENTA, CABNOMBRE, "
                               "TC_ORIGEN, CPTE_ORIGEN, ESTADO, CONCILIADO) SELECT 'N', 1 + (i / 2) % 12, 1000 + i / 2, "
                               "1 + i % 2, 1 + i % 2, date('2024-01-01', '+' || ((i / 2) % 300) || ' days') || "
                               "' 00:00:00', 'NCPE', '0001', printf('%08d', i / 2), 'X', CASE i % 2 WHEN 0 THEN "
                               "'1120' || printf('%05d', (i / 2) % 2000) ELSE '411010001' END, CASE i % 2 WHEN 0 THEN "
                               "'H' ELSE 'D' END, round(10 + (i / 2) * 0.5, 2), '1120' || printf('%05d', (i / 2) % "
                               "2000), 'CLIENTE ' || ((i / 2) % 2000), 'FC', '0001' || printf('%08d', i / 2) || 'B', "
                               "CASE WHEN (i / 2) % 7 = 0 THEN NULL ELSE (i / 2) % 4 END, 0 FROM s"));
    // The rest of the database: orders with their lines and entries.
    run(db, pagebench::otherOrders(kOtherOrders));
    run(db, series(kOtherOrders * 3) +
                QStringLiteral("INSERT INTO MV_ASIENTOS (Tipo_Reg, Mes_Operativo, [Numero Asiento], RENGLON, FECHA, TC, "
                               "SUCURSAL, NUMERO, LETRA, CUENTA, [DEBE-HABER], IMPORTE) SELECT 'V', 10, 5000 + i / 3, "
                               "1 + i % 3, '2024-10-01 00:00:00', '  FC', '0003', printf('%08d', i / 3), 'B', "
                               "'112010007', 'D', 10 FROM s"));
    bench::endDatabase(db);
    return path;
}

using pagebench::files;
using pagebench::htmlFloor;
using pagebench::pageRuns;

// At namespace scope, so the lambdas below can use it without capturing it.
const clsCtrlDiff_HTM g_mHTM{};

void entryPage(benchmark::State& state)
{
    // files.page is set by useFiles in main, which therefore has to run before any benchmark does.
    pageRuns(state, [] { GenerarDetalleAsiento(files.page, Invoice, QString(), g_mHTM); });
}
void entryFloor(benchmark::State& state)
{
    using namespace pagequeries;
    // The floor is fair only while this list matches what the page writer reads. A query added to
    // or dropped from the writer has to be followed here, and the same holds for the other floors.
    htmlFloor(state, {voucherTypeQuery(Invoice.type), entryHeaderQuery(Invoice), entryLinesQuery(Invoice),
                      entryHistoryQuery(Invoice)});
}
void receiptPage(benchmark::State& state)
{
    pageRuns(state, [] { GenerarDetalleRecibo(files.page, Receipt, true, g_mHTM); });
}
void receiptFloor(benchmark::State& state)
{
    using namespace pagequeries;
    // The page call receives no account, so the floor supplies Customer itself. The true given to
    // the header query repeats the one in the page call.
    htmlFloor(state, {voucherTypeQuery(Receipt.type), receiptHeaderQuery(Receipt, true),
                      receiptPaymentsQuery(Receipt, Customer), receiptSettledQuery(Receipt, false),
                      voucherHistoryQuery(Receipt, true, 0)});
}
void stockPage(benchmark::State& state)
{
    pageRuns(state, [] { GenerarDetalleStock(files.page, Reception, true, g_mHTM); });
}
void stockFloor(benchmark::State& state)
{
    using namespace pagequeries;
    // The two application queries get no value at all here, which differs from passing an empty
    // string.
    htmlFloor(state, {voucherTypeQuery(Reception.type), stockHeaderQuery(Reception), stockLinesQuery(Reception),
                      appliedByQuery(Reception, std::nullopt), appliesToQuery(Reception, std::nullopt),
                      voucherHistoryQuery(Reception, true, 0)});
}
void listPage(benchmark::State& state)
{
    // Only the title is filled in and every filter stays empty, which is the counterpart of the
    // empty condition in listFloor. A filter set on one side needs its equal on the other.
    pageRuns(state, [] {
        g_mHTM.writeHTML(files.page, QStringLiteral("Notas de credito pendientes"), QString(), QString(), QString(),
                         QString(), QString(), QString(), QString(), QString(), QString(), QString(), StringArray{});
    });
}
void listFloor(benchmark::State& state)
{
    htmlFloor(state, {differenceListStatement(differenceListCondition({}))});
}

} // namespace

int main(int argc, char** argv)
{
    bench::Application app(argc, argv);
    bench::initializeTakingTurns(argc, argv);
    // The writers and the floors share this database and folder.
    pagebench::useFiles(build(app.folder()), app.folder(), QStringLiteral("page.htm"));

    // A floor must be named after its writer with _floor added, since the loop at the end builds
    // the name that way to find its median.
    bench::registerRuns({{"entry", &entryPage},
                         {"entry_floor", &entryFloor},
                         {"receipt", &receiptPage},
                         {"receipt_floor", &receiptFloor},
                         {"stock", &stockPage},
                         {"stock_floor", &stockFloor},
                         {"list", &listPage},
                         {"list_floor", &listFloor}},
                        kRepetitions);

    RatioReporter reporter;
    // The medians can be read from the reporter only once this has returned.
    benchmark::RunSpecifiedBenchmarks(&reporter);

    double pages = 0;
    double floors = 0;
    const struct {
        const char* name;
        // The sizes in these texts are typed by hand, so they do not follow a change of the
        // constants above.
        const char* what;
    } writers[] = {
        {"entry", "entry page of 5000 lines"},
        {"receipt", "receipt page settling 500 vouchers"},
        {"stock", "stock page of 5000 lines"},
        {"list", "list of 10000 pending credit notes"},
    };
    for (const auto& w : writers) {
        const double page = reporter.median(w.name);
        const double floor = reporter.median(std::string(w.name) + "_floor");
        std::printf("%s: %.1f ms, floor %.1f ms (medians of %d)\n", w.what, page, floor, kRepetitions);
        // Summing first gives slow pages more weight than averaging the ratios would. Pages of 40
        // and 10 ms over floors of 20 and 10 ms give 50 / 30, about 1.67, where the mean of the
        // two ratios is 1.5.
        pages += page;
        floors += floor;
    }
    return app.finish(pages, floors);
}
