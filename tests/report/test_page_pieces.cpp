/*
 * Pins down the building blocks of a report page by comparing text literally: the style sheet on
 * disk, the HEAD line, escaped values, the company and title bands, link cells, and the colour and
 * neighbouring lengths of an account code. The sheet and the head are reached both through free
 * functions and through clsConsCptesVtas, so the two ways in have to stay in step. Pages that
 * print a date run under a pinned clock, while the account levels come from configuration rows
 * that the test rewrites before each case. Errors are expected to reach the caller as a VbError
 * with a known number.
 */
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "common/PinnedClock.h"
#include "erplib/Recordset.h"
#include "erplib/ConexionDatos.h"
#include "platform/AnsiFile.h"
#include "platform/VbError.h"
#include "report/AccountLevels.h"
#include "report/Html.h"
#include "report/PageBands.h"
#include "report/PageHead.h"
#include "report/StyleSheet.h"
#include "report/clsConsCptesVtas.h"

namespace
{

// Day and month are different single digits, so the expected texts prove both the day-first order
// and the zero padding: 05-03-2024 in the head, 05/03/2024 in the company band.
const QDateTime PinnedDay(QDate(2024, 3, 5), QTime(10, 30));

} // namespace

TEST(StyleSheet, ReplacesTheSheetWithItsThirtyLinesOrTheViewersTwentyNine)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("Style_CtrlDIFF.css"));
    // The old sheet has 40 lines, more than the 30 that replace it. A writer that overwrote in
    // place without truncating would leave a tail behind and fail the byte comparison.
    writeAnsiLines(sheet, QStringList(40, QStringLiteral("an older, longer sheet")));
    const QByteArray expected = expectedBytes(QStringLiteral("Style_CtrlDIFF.css"));

    // Twice, with and without the trailing separator: one sheet of 30 lines.
    clsConsCptesVtas().writeStyleCSS(dir.path());
    clsConsCptesVtas().writeStyleCSS(dir.path() + QDir::separator());
    EXPECT_EQ(fileBytes(sheet), expected);

    // The viewers' sheet: the same without line 19 (".TableRow2").
    writeStyleCSS(dir.path(), StyleSheetFor::Viewers);
    QList<QByteArray> lines = expected.split('\n');
    ASSERT_TRUE(lines.at(18).startsWith(".TableRow2{"));
    lines.removeAt(18);
    EXPECT_EQ(fileBytes(sheet), lines.join('\n'));
    EXPECT_EQ(styleSheetLines(StyleSheetFor::Viewers).size(), 29);

    // A missing folder goes to the caller.
    try {
        // The call must throw. If it returned, ADD_FAILURE on the next line would fail the test,
        // which an empty catch path alone would not do.
        writeStyleCSS(dir.filePath(QStringLiteral("missing")), StyleSheetFor::Report);
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), VbError::PathNotFound);
    }
}

TEST(PageHead, IsOneLineWithTodaysDateAndOpensTheBodyUnlessFramed)
{
    // The head carries today's date inside an HTML comment, so the clock has to be pinned before
    // the first call that builds it.
    const PinnedClock clock(PinnedDay);
    const QString head = QStringLiteral(
        R"(<HTML><HEAD><META NAME=""; GENERATOR; ""; CONTENT = ""Tornavel"" > <META HTTP-EQUIV=""Content-Type""; )"
        R"(CONTENT = ""; Text / html; Charset = iso - 8859 - 1; "" > <!-- Generado por Control de Diferencias - )"
        R"(05-03-2024--><TITLE> BSC001CBTEdetalle</TITLE><LINK REL =stylesheet TYPE=text/css )"
        R"(HREF=Style_CtrlDIFF.css TITLE=Style></HEAD>)");
    // Left at its default, the second argument gives a head that ends in the opening BODY tag.
    // Passing true, as for a framed page, stops the same text at the closing HEAD tag.
    EXPECT_EQ(getCabeceraHTML(QStringLiteral("BSC001CBTEdetalle")), head + QStringLiteral("<BODY>"));
    EXPECT_EQ(clsConsCptesVtas().getCabeceraHTML(QStringLiteral("BSC001CBTEdetalle"), true), head);
    // The two META elements hold 42 and 93 characters.
    const qsizetype meta1 = head.indexOf(QStringLiteral("<META NAME="));
    const qsizetype meta2 = head.indexOf(QStringLiteral("<META HTTP-EQUIV="));
    // Both distances are measured in the expected literal, not in the function's result, so they
    // guard the literal against a slip in retyping. The first ends where the CONTENT value begins;
    // the second includes the blank before the HTML comment.
    EXPECT_EQ(head.indexOf(QStringLiteral("Tornavel")) - meta1, 42);
    EXPECT_EQ(head.indexOf(QStringLiteral("<!--")) - meta2, 93);
    // The title goes in as given.
    EXPECT_TRUE(getCabeceraHTML(QString()).contains(QStringLiteral("<TITLE> </TITLE>")));
    // No escaping happens here, unlike in htmlValue, so a caller with markup characters in a title
    // has to deal with them before the call.
    EXPECT_TRUE(getCabeceraHTML(QStringLiteral("a<b>")).contains(QStringLiteral("<TITLE> a<b></TITLE>")));
}

TEST(Html, EscapesMarkupAndWhatTheCodePageLacksAndLeavesPlainValues)
{
    // Outer blanks and both kinds of quote stay, and so do the euro sign, the dash and the curly
    // quotes, which the code page has. An ampersand is escaped even where it already starts an
    // entity. A character outside the code page becomes one decimal reference, even when it takes
    // two UTF-16 units: U+1F600 gives 128512. Null gives empty text, and a time of midnight is
    // dropped from a date.
    struct Case {
        QVariant value;
        QString html;
    } cases[] = {
        {QStringLiteral("  FC 0001-00000105 B "), QStringLiteral("  FC 0001-00000105 B ")},
        {QStringLiteral("O'Brien \"El Trigal\""), QStringLiteral("O'Brien \"El Trigal\"")},
        {QStringLiteral("Panadería Ñandú €5 – “x”"), QStringLiteral("Panadería Ñandú €5 – “x”")},
        {QStringLiteral("<b>Pan & Cía</b>"), QStringLiteral("&lt;b&gt;Pan &amp; Cía&lt;/b&gt;")},
        {QStringLiteral("&amp;"), QStringLiteral("&amp;amp;")},
        {QStringLiteral("Café 中 😀"), QStringLiteral("Café &#20013; &#128512;")},
        {QVariant(), QString()},
        {QVariant(QMetaType::fromType<QString>()), QString()},
        {1234.5, QStringLiteral("1234.5")},
        {qlonglong(-7), QStringLiteral("-7")},
        {QDateTime(QDate(2024, 11, 6), QTime(9, 12, 44)), QStringLiteral("06/11/2024 09:12:44")},
        {QDateTime(QDate(2024, 11, 6), QTime(0, 0)), QStringLiteral("06/11/2024")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(htmlValue(c.value), c.html) << qPrintable(c.value.toString());
    // The trimmed variant removes the outer blanks that htmlValue keeps, and still escapes what is
    // left.
    EXPECT_EQ(htmlTrimmedValue(QStringLiteral("  <A1>  ")), QStringLiteral("&lt;A1&gt;"));
    // Whatever is escaped survives the page's code page.
    const QString escaped = htmlEscape(QStringLiteral("Café 中 😀 <&>"));
    // The round trip works because numeric references are plain ASCII, so nothing is left that the
    // code page would have to replace.
    EXPECT_EQ(ansi::decode(ansi::encode(escaped)), escaped);
}

TEST(PageBands, CompanyAndTitleBandsAsThePagesWriteThem)
{
    const PinnedClock clock(PinnedDay);
    EXPECT_EQ(companyBand(QStringLiteral("Panadería <El Trigal> & Cía")),
              QStringLiteral("<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 BORDER=0><TR VALIGN=TOP>"
                             "<TD COLSPAN=40 ROWSPAN=2 NOWRAP><FONT SIZE=4 COLOR=0000FF FACE=' Times New Roman '><B><I>"
                             "Panadería &lt;El Trigal&gt; &amp; Cía</I></B></FONT></TD> <TD COLSPAN=15> </TD>"
                             "<TD COLSPAN=10><FONT SIZE=1 FACE=' Times New Roman'><I>Fecha</I></FONT></TD><TD> </TD> "
                             "<TD COLSPAN=7 NOWRAP><FONT SIZE=2 FACE=' Times New Roman'><I>05/03/2024</I></FONT></TD> "
                             "</TR> <TR VALIGN=TOP> </TR> </TABLE>"));

    const VoucherKey key{QStringLiteral("NP"), QStringLiteral("0001"), QStringLiteral("00000002"), QStringLiteral("X")};
    // The expected bands are put together from shared pieces: this start, the title text, the
    // "(Detallado)" row, and one of two endings. A change in the layout then needs one edit here
    // rather than four.
    const QString start = QStringLiteral(
        "<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 BORDER=0>"
        "<TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD></TR>"
        "<TR VALIGN=TOP><TD ALIGN=CENTER COLSPAN=76 ROWSPAN=2><FONT SIZE=4 FACE=' Times New Roman '><B><I><U>");
    const QString detallado =
        QStringLiteral("</U></I></B></FONT></TD></TR><TR VALIGN=TOP></TR><TR VALIGN=TOP BGCOLOR=E8E8E8>"
                       "<TD ALIGN=CENTER COLSPAN=76><FONT SIZE=2 FACE=' Garamond '>(Detallado)</FONT></TD>");
    const QString openEnd = QStringLiteral(
        "<TD><FONT SIZE=1>&nbsp;</FONT></TD></TR><TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD>"
        "</TR><TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD></TR>");
    // With a description the title reads description, dash, branch and number run together, blank,
    // letter. The description is escaped, and the band is left open for the page to go on in the
    // same table.
    EXPECT_EQ(titleBand(key, QVariant(QStringLiteral("Nota de Pedido <web>"))),
              start + QStringLiteral("Nota de Pedido &lt;web&gt; - 000100000002 X") + detallado + openEnd);
    // With no description at all, the voucher type takes its place without a dash, and the band
    // closes its table unless TitleEnd::Open asks otherwise.
    EXPECT_EQ(titleBand(key, std::nullopt),
              start + QStringLiteral("NP 000100000002 X") + detallado + QStringLiteral("</TR></TABLE>"));
    EXPECT_EQ(titleBand(key, std::nullopt, TitleEnd::Open),
              start + QStringLiteral("NP 000100000002 X") + detallado + openEnd);
    // A Null description is not the same as none: it counts as given, so the dash stays with
    // nothing before it and the band ends open.
    EXPECT_EQ(titleBand(key, QVariant()), start + QStringLiteral(" - 000100000002 X") + detallado + openEnd);
}

TEST(PageBands, EntryLinkLineAndLinkCell)
{
    const VoucherKey key{QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000105"), QStringLiteral("B")};
    EXPECT_EQ(entryLinkLine(key), QStringLiteral("<br> <HR NOSHADE> <A HREF=_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_"
                                                 "00000105_LETRA_B> [VER ASIENTO] <HR NOSHADE>"));
    // An empty account is still an argument that was given: the link gains its "_CABCUENTA_" part
    // with nothing after it, whereas leaving the argument out drops the part.
    EXPECT_EQ(entryLinkLine(key, QString()),
              QStringLiteral("<br> <HR NOSHADE> <A HREF=_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00000105_LETRA_B"
                             "_CABCUENTA_> [VER ASIENTO] <HR NOSHADE>"));
    EXPECT_EQ(voucherLinkCell(QStringLiteral("_TC_X"), QStringLiteral("FC")),
              QStringLiteral("<TD CLASS=TableRowdETALLE><A HREF=_TC_X>FC</TD>"));
    EXPECT_EQ(sectionTitle(QStringLiteral("INSUMOS")),
              QStringLiteral("<FONT SIZE=1 FACE=' Times New Roman '><B>INSUMOS</B>"));
}

TEST(AccountLevels, ColourAndNeighbourLevelsByTheCodeLength)
{
    TestDatabase db(false);
    // Stores one width per level, in the order of the keys. The old rows go first, because
    // otherwise the case with no widths would still see those of the case before it.
    const auto widths = [&](const QList<int>& digits) {
        db.exec(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'Digitos_%'"));
        const char* keys[] = {"Capitulo", "SubCapitulo", "Rubro", "SubRubro", "Cuenta", "SubCuenta"};
        for (int i = 0; i < digits.size(); ++i)
            db.exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('Digitos_%1', '%2')")
                        .arg(QLatin1String(keys[i]))
                        .arg(digits[i]));
    };
    // A level ends at the sum of the widths so far. Length 5 with six widths of 2 lies past 4 and
    // within 6, so it is third level: the next end is 8 and the previous one 4. Length 1 falls
    // short of the first end, yet gets the second level's row. At 12 there is no further level, so
    // next stays 12; beyond it both neighbours are 12.
    struct Case {
        QList<int> digits;
        int length;
        const char* color;
        short next, previous;
    } cases[] = {
        // Level ends 2, 4, 6, 8, 10, 12.
        {{2, 2, 2, 2, 2, 2}, 0, "#f9aba9", 2, 0},
        {{2, 2, 2, 2, 2, 2}, 1, "#f0aaa8", 6, 2},
        {{2, 2, 2, 2, 2, 2}, 2, "#f9aba9", 4, 0},
        {{2, 2, 2, 2, 2, 2}, 4, "#f0aaa8", 6, 2},
        {{2, 2, 2, 2, 2, 2}, 5, "#f0bab7", 8, 4},
        {{2, 2, 2, 2, 2, 2}, 8, "#f0cac6", 10, 6},
        {{2, 2, 2, 2, 2, 2}, 10, "#ffcac4", 12, 8},
        {{2, 2, 2, 2, 2, 2}, 12, "#ffcac3", 12, 10},
        {{2, 2, 2, 2, 2, 2}, 13, "#f0cac0", 12, 12},
        // One digit, then two: a code of 2 is of the second level.
        {{1, 2, 2, 2, 2, 2}, 2, "#f0aaa8", 5, 1},
        // A level of no digits: two equal ends, the first row that holds wins.
        {{2, 0, 2, 2, 2, 2}, 2, "#f9aba9", 2, 0},
        {{2, 0, 2, 2, 2, 2}, 3, "#f0bab7", 6, 2},
        // No configuration: every width 0.
        {{}, 0, "#f9aba9", 0, 0},
        {{}, 3, "#f0cac0", 0, 0},
    };
    // One object serves all the cases although the widths change between them, so the levels must
    // be read again on each call and not kept from the first.
    const clsConsCptesVtas report;
    for (const Case& c : cases) {
        widths(c.digits);
        const QString code(c.length, u'1');
        EXPECT_EQ(report.ObtenerColorNivel(code), QLatin1String(c.color)) << "length " << c.length;
        EXPECT_EQ(report.ObtenerProximaCuenta(code), c.next) << "length " << c.length;
        EXPECT_EQ(report.ObtenerAnteriorCuenta(code), c.previous) << "length " << c.length;
    }
    // Blanks count: the code is measured untrimmed.
    widths({2, 2, 2, 2, 2, 2});
    // Measured with its blank the code has length 2 and matches the first level exactly. Trimmed
    // to length 1 it would get "#f0aaa8", as in the table above.
    EXPECT_EQ(report.ObtenerColorNivel(QStringLiteral("1 ")), QStringLiteral("#f9aba9"));
    // Widths whose sum overflows go to the caller.
    widths({30000, 30000, 0, 0, 0, 0});
    // The first two widths add up to 60000, past the 32767 that a 16-bit short can hold. The error
    // has to come out of the colour lookup itself, not a wrapped-around level.
    try {
        report.ObtenerColorNivel(QStringLiteral("1"));
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), VbError::Overflow);
    }
}
