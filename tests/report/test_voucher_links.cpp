/*
 * Checks how vouchers related to the one on a page are queried, written as linked rows, and opened
 * by a click. The first tests feed single made-up rows to the row builders and compare the query
 * texts, because the keys are padded differently from one query to the next. Another writes full
 * pages and counts section headings for types in mixed letter case. The last two drive the real
 * window: a click has to become a viewer request instead of a page load, and a flag set beforehand
 * switches the window to the purchase request page.
 */
#include <QUrl>

#include <gtest/gtest.h>

#include "VoucherFixture.h"
#include "common/BrowserTestSupport.h"
#include "common/RecordingViewerOpener.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "platform/AnsiFile.h"
#include "report/FrmConsCpteVtasDetalle.h"
#include "report/PageWriter.h"
#include "report/PurchaseRequestPage.h"
#include "report/VoucherPage.h"
#include "report/VoucherSections.h"

namespace
{

// Gives a row builder a recordset of one row made of literals, so that a case needs no stored
// data. The query still runs on a connection, so the fixture has to be created first.
struct Row {
    Recordset rs;
    explicit Row(const QString& select) { ConexionDatos().AbrirRecordset(QStringLiteral("SELECT ") + select, rs); }
};

QString pageText(const QString& path)
{
    return readAnsiLines(path).join(QLatin1Char('\n'));
}

} // namespace

TEST(VoucherLinks, RowsOfTheApplicationsAndReceptionReports)
{
    // Not used by name in this test, but the Row objects below open their recordsets over
    // ConexionDatos(), so it has to come before them.
    VoucherPageFixture f;
    // The ending of a row whose amount is replaced by dashes. The tested builder does this for
    // origin RM in any letter case, but only on an exact match: " RM " with blanks and "RMC" keep
    // their amount.
    const QString dashes = QStringLiteral("<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP> -- </TD></TR>");
    struct Case {
        const char* origin;
        bool dashed;
    } origins[] = {{"RM", true}, {"rm", true}, {"Rm", true}, {" RM ", false}, {"RMC", false}, {"FC", false}};
    for (const Case& c : origins) {
        Row row(QStringLiteral("'%1' AS TCO_ORIGEN, '0001' AS SUCURSAL_ORIGEN, '00000210' AS NUMERO_ORIGEN, 'R' AS "
                               "LETRA_ORIGEN, '000100000210R' AS IDCOMPROBANTE_ORIGEN, 500 AS IMPORTE, NULL AS "
                               "TC_PRINT, NULL AS IDCOMPROBANTE_PRINT")
                    .arg(QLatin1String(c.origin)));
        const QString line = appliedByRow(row.rs);
        EXPECT_EQ(line.endsWith(dashes), c.dashed) << c.origin;
        // The opposite of the check above, so a row that shows neither the dashes nor the amount
        // fails as well.
        EXPECT_EQ(line.endsWith(QStringLiteral("NOWRAP>500</TD></TR>")), !c.dashed) << c.origin;
        // Null printed voucher: the RECIBO cell is a single blank, still linked.
        EXPECT_TRUE(line.contains(QStringLiteral("LETRA_R> </TD>"))) << c.origin;
    }
    // An applying "RM" shows its amount.
    Row applying(QStringLiteral("'RM' AS TC, '0001' AS SUCURSAL, '00000003' AS NUMERO, 'X' AS LETRA, "
                                "'000100000003X' AS IDCOMPROBANTE, 75 AS IMPORTE, 'CB' AS TC_PRINT, NULL AS "
                                "IDCOMPROBANTE_PRINT"));
    // The three cells share one link target and differ in their text: type, voucher identifier,
    // printed voucher. The last joins type and identifier with a blank, so a Null identifier
    // leaves "CB " with the blank at its end.
    EXPECT_EQ(applyingRow(applying.rs),
              QStringLiteral("<TR VALIGN=TOP><TD CLASS=TableRowdETALLE><A HREF=_TC_RM_SUCURSAL_0001_NUMERO_00000003_"
                             "LETRA_X>RM</TD><TD CLASS=TableRowdETALLE><A HREF=_TC_RM_SUCURSAL_0001_NUMERO_00000003_"
                             "LETRA_X>000100000003X</TD><TD CLASS=TableRowdETALLE><A HREF=_TC_RM_SUCURSAL_0001_"
                             "NUMERO_00000003_LETRA_X>CB </TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>75</TD>"
                             "</TR>"));

    // Work-order numbers and stock identifiers shorter than 13 characters, or Null, give short or empty parts.
    struct Number {
        // The value is an SQL literal with its own quotes, which lets NULL stand beside the
        // strings. The identifier is cut by position into 4, 8 and 1 characters: 00010007 gives
        // branch 0001, number 0007 and no letter, and Null gives three empty parts.
        const char* value;
        const char* link;
        const char* shown;
    } numbers[] = {
        {"'000100000007T'", "_TC_OT_SUCURSAL_0001_NUMERO_00000007_LETRA_T", "000100000007T"},
        {"'00010007'", "_TC_OT_SUCURSAL_0001_NUMERO_0007_LETRA_", "00010007"},
        {"NULL", "_TC_OT_SUCURSAL__NUMERO__LETRA_", ""},
    };
    for (const Number& n : numbers) {
        Row order(QStringLiteral("%1 AS NROORDENDETRABAJO, 350 AS IMPORTE").arg(QLatin1String(n.value)));
        // Up to the closing bracket the three cells are the same, so the start is built once and
        // only the shown text differs between them.
        const QString link = QStringLiteral("<TD CLASS=TableRowdETALLE><A HREF=") + QLatin1String(n.link);
        EXPECT_EQ(workOrderRow(order.rs), QStringLiteral("<TR VALIGN=TOP>") + link + QStringLiteral(">OT</TD>") + link +
                                               QStringLiteral(">") + QLatin1String(n.shown) + QStringLiteral("</TD>") +
                                               link + QStringLiteral(">OT ") + QLatin1String(n.shown) +
                                               QStringLiteral("</TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>350"
                                                              "</TD></TR>"))
            << n.value;
    }
    // Covers two gaps at once: a Null date gives an empty cell, and a ten-character identifier is
    // cut into 0001 and 000008 with no letter left for the link.
    Row report(QStringLiteral("NULL AS FECHA, 'IR' AS TC, '0001000008' AS IDCOMPROBANTE"));
    EXPECT_EQ(receptionReportRow(report.rs),
              QStringLiteral("<TR VALIGN=TOP><TD CLASS=TableRowdETALLE></TD><TD CLASS=TableRowdETALLE><A "
                             "HREF=_TC_IR_SUCURSAL_0001_NUMERO_000008_LETRA_>IR 0001000008</TD></TR>"));
}

TEST(VoucherLinks, TheTypeChoosesTheSectionsWhateverItsLetterCase)
{
    // The rows changed below mix padded and plain types on purpose: '  PR' becomes an unpadded
    // 'pr'. The stock row keeps the letter of its origin padded to four characters, as the query
    // for reception reports expects it.
    VoucherPageFixture f(true);
    // The same vouchers stored again under lower-case types.
    f.db.exec(QStringLiteral(
        "UPDATE V_MV_CPTE SET TC = 'pr' WHERE TC = 'PR';"
        "UPDATE MV_APLICACION SET TCO_ORIGEN = 'pr' WHERE TCO_ORIGEN = '  PR';"
        "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, NOMBRE) VALUES ('000100000012X', 'RM', 'REMITO');"
        "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, FECHA, TC_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES "
        "('IR', '000100000011X', 1, '2024-11-08 00:00:00', 'RM', '000100000012   X')"));
    // The counts are headings on the finished page, one for each section that was written. "pr"
    // and "Pr" expect the same 2, so the choice of sections may not depend on the letter case.
    struct Case {
        const char* type;
        bool EsVenta;
        int applying; // "COMPROBANTES QUE APLICAN A" headings
        int receptions;
    } cases[] = {
        {"pr", true, 2, 0}, {"Pr", true, 2, 0}, {"oc", false, 1, 1}, {"rm", true, 0, 1}, {"NP", true, 0, 0},
    };
    // Only the number of this key is used below; its type is left empty because the type comes
    // from each case.
    const VoucherKey pr{QString(), QStringLiteral("0001"), QStringLiteral("00000020"), QStringLiteral("X")};
    for (const Case& c : cases) {
        const bool isPr = QLatin1String(c.type).compare(QLatin1String("pr"), Qt::CaseInsensitive) == 0;
        // The same file is written on each round and has to be replaced, not extended. Otherwise
        // the second case would count 4 headings instead of 2.
        GenerarDetalleCpte(f.page, QLatin1String(c.type), QStringLiteral("0001"),
                           isPr ? pr.number : QStringLiteral("00000012"), QStringLiteral("X"), c.EsVenta);
        const QString page = pageText(f.page);
        EXPECT_EQ(page.count(QStringLiteral("COMPROBANTES QUE APLICAN A")), c.applying) << c.type;
        EXPECT_EQ(page.count(QStringLiteral("<B>INFORMES DE RECEPCION</B>")), c.receptions) << c.type;
    }
    // The pages must come out without a single error box, since a section skipped after an error
    // could otherwise pass for one that does not apply.
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

TEST(VoucherLinks, QueriesPadTheKeysAsTheStoredRowsHaveThem)
{
    // Branch and number are deliberately shorter than their stored width, so the padding shows in
    // the text of the queries.
    const VoucherKey key{QStringLiteral("FC"), QStringLiteral("1"), QStringLiteral("105"), QStringLiteral("B")};
    // Here each part is compared in its own column and padded on the left: type, branch and letter
    // to 4 characters, the number to 8.
    EXPECT_EQ(appliedByQuery(key),
              QStringLiteral("SELECT TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,IDCOMPROBANTE_ORIGEN, IMPORTE, "
                             "TC_PRINT, IDCOMPROBANTE_PRINT  from MV_APLICACION  with(nolock) WHERE TC='  FC' and "
                             "SUCURSAL='   1' and NUMERO='     105' and LETRA='   B'"));
    // Here only the type is padded. Branch, number and letter are joined as given, so 1, 105 and B
    // become 1105B; short parts would not match a full-width identifier.
    EXPECT_EQ(applyingQuery(key),
              QStringLiteral("SELECT TC,sucursal,numero,letra,IDCOMPROBANTE, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT from "
                             "MV_Aplicacion  with(nolock) WHERE TCo_origen='  FC' and idcomprobante_origen='1105B'"));
    // In this joined identifier the letter is padded to four characters, which puts three blanks
    // before the X.
    EXPECT_EQ(receptionReportsQuery({QStringLiteral("OC"), QStringLiteral("0001"), QStringLiteral("00000012"),
                                     QStringLiteral("X")}),
              QStringLiteral("SELECT V_MV_STOCK.FECHA, V_MV_STOCK.TC,V_MV_STOCK.IDCOMPROBANTE from V_MV_STOCK  "
                             "with(nolock) WHERE V_MV_STOCK.TC_ORIGEN='  OC' and "
                             "V_MV_STOCK.IDCOMPROBANTE_ORIGEN='000100000012   X' AND SECUENCIA = 1"));
    // Neither the type nor the letter is padded here. The apostrophe in the number is doubled, so
    // 0001, 0' and X become '00010''X' in the query.
    EXPECT_EQ(workOrderQuery({QStringLiteral("PR"), QStringLiteral("0001"), QStringLiteral("0'"), QStringLiteral("X")}),
              QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC = 'PR' AND IDCOMPROBANTE = '00010''X'"));
}

TEST(VoucherLinks, AClickOnAnApplyingVoucherOpensItsViewer)
{
    VoucherPageFixture f(true);
    // The opener is never passed to the window, so it has to exist before the clicks whose
    // requests it collects.
    RecordingViewerOpener opener;
    FrmConsCpteVtasDetalle window;
    window.show();
    // Mostrar is called inside the wait, so the load it starts is already being watched and cannot
    // finish unnoticed.
    ASSERT_TRUE(browsertest::waitForLoad(*window.wbExplorer, [&] {
        window.Mostrar(QStringLiteral("NP"), QStringLiteral("0001"), QStringLiteral("00000001"), QStringLiteral("X"),
                       true);
    }));
    ASSERT_TRUE(browsertest::clickLink(*window.wbExplorer, QStringLiteral("000100000105B")));
    ASSERT_TRUE(browsertest::clickLink(*window.wbExplorer, QStringLiteral("000100000045X")));
    // The clicks take effect through the browser's event loop, so the test waits until both
    // requests are in before comparing them.
    ASSERT_TRUE(browsertest::waitUntil([&] { return opener.requests.size() == 2; }));
    // Builds the request expected for a receipt in a new window. The invoice starts from the same
    // values and then only changes its kind, because type FC opens the sales voucher viewer and CB
    // the receipt viewer.
    const auto sales = [](const char* type, const char* number, const char* letter) {
        return ViewerRequest{ViewerKind::Receipt, {QLatin1String(type), QStringLiteral("0001"), QLatin1String(number),
                                                   QLatin1String(letter)}, {}, ViewerWindow::New};
    };
    ViewerRequest invoice = sales("FC", "00000105", "B");
    invoice.kind = ViewerKind::SalesVoucher;
    // The padded receipt type arrives trimmed.
    EXPECT_EQ(opener.requests, (QList<ViewerRequest>{invoice, sales("CB", "00000045", "X")}));
    // The address is still that of the page file: the links name vouchers, not pages, so the
    // window has to take the click over and not navigate.
    EXPECT_EQ(window.wbExplorer->url(), QUrl::fromLocalFile(window.mArchivo));
}

TEST(VoucherLinks, TheWindowWritesThePurchaseRequestWhenAsked)
{
    VoucherPageFixture f(true);
    FrmConsCpteVtasDetalle window;
    // Has to be set before Mostrar, which writes the page during the call and picks its content by
    // this flag.
    window.EsSPNL = true;
    window.Mostrar(QStringLiteral("SPNL"), QStringLiteral("0001"), QStringLiteral("00000003"), QStringLiteral("X"),
                   false);
    // The file name depends on the window and not on the voucher, so showing another voucher uses
    // the same file in the report folder.
    EXPECT_EQ(window.mArchivo, reportFolder() + QStringLiteral("FrmConsCpteVtasDetalle.htm"));
    EXPECT_EQ(fileBytes(window.mArchivo), expectedBytes(QStringLiteral("request_with_items.htm")));
    // The title joins branch, number and letter without separators after the type, in the same
    // form as the identifiers shown in the rows.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Detalle del Comprobante SPNL 000100000003X"));
}
