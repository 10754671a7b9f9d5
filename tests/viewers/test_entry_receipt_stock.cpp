/*
 * Generates the entry, receipt and stock pages from a test database and compares them byte for
 * byte with stored pages. A PagesFixture holds what a test needs: the database with its extra
 * rows, a pinned day, a temporary folder, the page path and scripted dialogs. A table of cases
 * then writes one page after another to that same path. Steps that damage or alter the data come
 * after the table, because the cases before them read the same database. The recorded message
 * boxes are checked as well, so a page that is right but raised a box still fails.
 */
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "common/PinnedClock.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "viewers/EntryPage.h"
#include "viewers/ReceiptPage.h"
#include "viewers/StockPage.h"
#include "viewers/clsCtrlDiff_HTM.h"

namespace
{

// The parts go in the order type, branch, number, letter, which the braces depend on. Branch and
// number stay text, so the leading zeros of 0001 and 00000105 are kept.
VoucherKey key(const char* type, const char* branch, const char* number, const char* letter)
{
    return {QString::fromUtf8(type), QString::fromUtf8(branch), QString::fromUtf8(number), QString::fromUtf8(letter)};
}

// An entry of a type without description: month 3, entry 1234, lower-case markers, a cheque line, an account
// without a name, markup in its concept, no business unit; two actions.
const QStringList EntryFixture = {QStringLiteral(
    "INSERT INTO MV_ASIENTOS (Tipo_Reg, Mes_Operativo, [Numero Asiento], RENGLON, FECHA, DETALLE, TC, SUCURSAL, NUMERO, "
    "LETRA, UNEGOCIO, CUENTA, NROCOMPROBANTEBANCARIO, IDBANCO, VENCIMIENTO, [DEBE-HABER], IMPORTE) VALUES "
    "('D', 3, 1234, 1, '2024-03-02 00:00:00', '<b>Ajuste</b> & \"x\"', '  ZZ', '0001', '00000001', 'X', NULL, "
    "'111040001', '00452189', '   7', '2024-12-07 00:00:00', 'd', 150.25),"
    "('D', 3, 1234, 2, '2024-03-02 00:00:00', '<b>Ajuste</b> & \"x\"', '  ZZ', '0001', '00000001', 'X', NULL, "
    "'112010001', NULL, NULL, NULL, 'h', 100),"
    "('D', 3, 1234, 3, '2024-03-02 00:00:00', '<b>Ajuste</b> & \"x\"', '  ZZ', '0001', '00000001', 'X', NULL, '999', "
    "NULL, NULL, NULL, 'h', 50.25);"
    "INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER) "
    "VALUES ('  ZZ', '000100000001X', 0, 'a', '2024-03-02 10:00:00', 'ana', 'PC-1', 'Alta <manual>'),"
    "('  ZZ', '000100000001X', 0, 'X', NULL, NULL, NULL, NULL);")};

// A payment of type OPG (no description) for 0, with a Null discount and a Null retention, settling the purchase
// invoice; and an action of the reception report on another complement.
const QStringList ReceiptAndStockFixture = {QStringLiteral(
    "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, NOMBRE, FECHA, IMPDESCUENTO2, RETGAN_IMPORTE, "
    "RETIBR_IMPORTE, IMPORTE) VALUES ('000300000001X', 0, 'OPG', '211010002', 'QUIMICA BRILLO SUR S.A.', "
    "'2024-11-09 00:00:00', NULL, NULL, 12.5, 0);"
    "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
    "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, CUENTA) VALUES ('OPG', '0003', '00000001', 'X', '000300000001X', "
    "' FCC', '0001', '00000031', 'A', '000100000031A', 0, '211010002');"
    "INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER) "
    "VALUES ('  IR', '000100000008X', 5, 'm', '2024-11-06 00:00:00', 'ana', 'PC-9', 'Otro complemento');")};

// Members are built in the order they are declared: dir has to stand before path, whose
// initialiser asks dir for the file name. The pinned clock lives as long as the fixture, so the
// pages of one test see the same day.
struct PagesFixture {
    explicit PagesFixture(const QStringList& fixture) : db(true, fixture) {}
    TestDatabase db;
    PinnedClock clock{PinnedViewerDay};
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("page.htm"));
    ScriptedDialogs dialogs;
    const clsCtrlDiff_HTM mHTM{};

    // Runs the writer, which must write to path, and reads the file back as raw bytes. The file is
    // not removed between calls, so cases that follow each other need different expected pages to
    // show that a page was really written.
    QByteArray page(const std::function<void()>& write)
    {
        write();
        return fileBytes(path);
    }
};

} // namespace

TEST(EntryPage, PagesAsTheDescriptionWritesThem)
{
    PagesFixture f(EntryFixture);
    const VoucherKey invoice = key("FC", "0001", "00000105", "B");
    // An empty account asks for the whole voucher. Account 999 does have a line, but in the
    // fixture entry ZZ and not in the invoice, so asking the invoice for it must give the
    // not-found page: the search has to match voucher and account together.
    const struct {
        const char* name;
        VoucherKey key;
        QString account;
        const char* expected;
    } cases[] = {
        {"every line of the voucher", invoice, QString(), "entry_invoice.htm"},
        {"the entry of the VAT line", invoice, QStringLiteral("212010001"), "entry_invoice_account.htm"},
        {"an account without a line", invoice, QStringLiteral("999"), "entry_account_not_found.htm"},
        {"a fixture entry", key("ZZ", "0001", "00000001", "X"), QString(), "entry_fixture.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.page([&] { GenerarDetalleAsiento(f.path, c.key, c.account, f.mHTM); }),
                  expectedPage(QLatin1String(c.expected)))
            << c.name;
    // This has to come before the view is dropped below, since that step raises a box on purpose.
    // On failure the prompts are printed, which tells what went wrong in the page.
    EXPECT_TRUE(f.dialogs.boxes().isEmpty()) << qPrintable(f.dialogs.prompts().join(QLatin1Char('\n')));

    // Lines that cannot be read, the failure ignored: no lines, an empty debit sum and a credit sum of 0.
    f.db.exec(QStringLiteral("DROP VIEW V_TA_BANCOS"));
    // The answer is queued before the page is generated, because the box comes up in the middle of
    // that call.
    f.dialogs.queueAnswer(vb::vbIgnore);
    EXPECT_EQ(f.page([&] { GenerarDetalleAsiento(f.path, invoice, QString(), f.mHTM); }),
              expectedPage(QStringLiteral("entry_without_lines.htm")));
    // Stops the test here when no box was recorded, as first() on an empty list is not allowed.
    ASSERT_EQ(f.dialogs.boxes().size(), 1);
    EXPECT_TRUE(f.dialogs.boxes().first().prompt.contains(QStringLiteral("Rutina: Generar")));
}

TEST(EntryPage, AnAccountWithAQuoteIsAValue)
{
    PagesFixture f(EntryFixture);
    // The quote has to reach the query as part of the value. Put into the SQL text as it is, it
    // would end the literal early and the statement would fail with a box. As a value it matches
    // no line, which gives the same page as account 999.
    EXPECT_EQ(f.page([&] { GenerarDetalleAsiento(f.path, key("FC", "0001", "00000105", "B"), QStringLiteral("99'9"), f.mHTM); }),
              expectedPage(QStringLiteral("entry_account_not_found.htm")));
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

TEST(ReceiptPage, PagesAsTheDescriptionWritesThem)
{
    PagesFixture f(ReceiptAndStockFixture);
    // The letter case of the types varies on purpose: Opg has to find the row the fixture stores
    // as OPG, just as pg has to find its payment.
    const struct {
        const char* name;
        VoucherKey key;
        const char* expected;
    } cases[] = {
        {"a receipt", key("CB", "0001", "00000045", "X"), "receipt_cb.htm"},
        {"a payment, in lower case", key("pg", "0001", "00000052", "X"), "receipt_pg.htm"},
        {"a payment of a type without description", key("Opg", "0003", "00000001", "X"), "receipt_fixture.htm"},
        {"not found", key("CB", "0001", "00009999", "X"), "receipt_not_found.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.page([&] { GenerarDetalleRecibo(f.path, c.key, true, f.mHTM); }), expectedPage(QLatin1String(c.expected)))
            << c.name;
    EXPECT_TRUE(f.dialogs.boxes().isEmpty()) << qPrintable(f.dialogs.prompts().join(QLatin1Char('\n')));
}

TEST(StockPage, PagesAsTheDescriptionWritesThem)
{
    PagesFixture f(ReceiptAndStockFixture);
    const VoucherKey reception = key("IR", "0001", "00000008", "X");
    // The first two cases differ in esVenta alone. The fixture adds an action on complement 5 to
    // this reception report: with true that row stays out of the history, with false it is listed.
    const struct {
        const char* name;
        VoucherKey key;
        bool esVenta;
        const char* expected;
    } cases[] = {
        {"a reception report, its complement's history", reception, true, "stock_ir.htm"},
        {"a reception report, every history row", reception, false, "stock_ir_every_complement.htm"},
        {"a voided adjustment", key("AJN", "0001", "00000001", "X"), false, "stock_voided.htm"},
        {"not found", key("ZZ", "0001", "00000001", "X"), true, "stock_not_found.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.page([&] { GenerarDetalleStock(f.path, c.key, c.esVenta, f.mHTM); }),
                  expectedPage(QLatin1String(c.expected)))
            << c.name;
    EXPECT_TRUE(f.dialogs.boxes().isEmpty()) << qPrintable(f.dialogs.prompts().join(QLatin1Char('\n')));

    // Only the first line tells a voided voucher.
    f.db.exec(QStringLiteral("UPDATE V_MV_STOCK SET ANULADO = CASE SECUENCIA WHEN 1 THEN 0 ELSE 1 END WHERE TC = 'AJN'"));
    // The update clears the mark on the line with SECUENCIA 1 and sets it on the others, so a page
    // that looked at any later line would print ANULADO.
    EXPECT_FALSE(QString::fromLatin1(f.page([&] { GenerarDetalleStock(f.path, key("AJN", "0001", "00000001", "X"), false, f.mHTM); }))
                     .contains(QStringLiteral("ANULADO")));
    // A mark that is no truth value is reported; ignored, the lines follow without it.
    f.db.exec(QStringLiteral("UPDATE V_MV_STOCK SET ANULADO = 'quizas' WHERE TC = 'AJN' AND SECUENCIA = 1"));
    f.dialogs.queueAnswer(vb::vbIgnore);
    const QString page =
        QString::fromLatin1(f.page([&] { GenerarDetalleStock(f.path, key("AJN", "0001", "00000001", "X"), false, f.mHTM); }));
    // No box had been recorded up to here, so the count of 1 belongs to the unreadable mark alone.
    EXPECT_EQ(f.dialogs.boxes().size(), 1);
    EXPECT_FALSE(page.contains(QStringLiteral("ANULADO")));
    // An article line has to be there too, since an empty page would also pass the check that
    // ANULADO is missing.
    EXPECT_TRUE(page.contains(QStringLiteral("CERVEZA RUBIA")));
}
