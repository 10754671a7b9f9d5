/*
 * Checks the sales voucher list at two levels: the text of the WHERE clause built from a filter,
 * and the whole HTML page written from a small database. The page test seeds four vouchers, has
 * the report write into a temporary folder, reads the file back as lines and compares them with
 * lists put together from shared constants. Those constants mirror the seeded rows and the pinned
 * date, so seed data and expected text have to change together.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "common/PinnedClock.h"
#include "platform/AnsiFile.h"
#include "platform/Dialogs.h"
#include "report/VoucherListReport.h"
#include "report/clsConsCptesVtas.h"

namespace
{

// Three sales vouchers and a payment: an order with one article line, a credit note without lines in an
// unknown currency, and a voided invoice with two lines.
const QStringList ListSql = {
    QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   1', 'PESOS')"),
    QStringLiteral(
        "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, IDVENDEDOR, MONEDA, USUARIO, ANULADA, "
        "IMPORTE) VALUES "
        "('000100000001X', 'NP', '112010007', 'PANADERIA EL TRIGAL', '2024-11-04 00:00:00', '   1', '   1', 'demo', 0, "
        "121), "
        "('000100000030A', 'NC', '112010001', 'ALMACEN <DON> PEPE', '2024-11-05 00:00:00', '   2', '   9', 'ana', 0, "
        "50), "
        "('000100000105B', '  FC', '112010007', 'PANADERIA EL TRIGAL', '2024-11-06 00:00:00', '   1', '   1', 'demo', "
        "1, "
        "85145.28), "
        "('000100000009X', 'PG', '112010007', 'PANADERIA EL TRIGAL', '2024-11-07 00:00:00', NULL, NULL, 'demo', 0, "
        "10)"),
    QStringLiteral(
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, COSTO, "
        "IMPORTE, TOTAL, ALICIVA) VALUES "
        "('NP', '000100000001X', '1001', 'YERBA MATE', 'UN', 2, 5, 10.5, 21, 21), "
        "('  FC', '000100000105B', '1008', 'ACEITE', 'UN', 6, 10, 20, 120, 21), "
        "('  FC', '000100000105B', '1012', 'GALLETITAS', 'UN', 10, 1, 2, 20, 21)"),
};

// One string per line of the page, so stray blanks count in the comparison. The date 05-03-2024
// follows from the clock pinned in ListFixture, and the title is the one passed to writeHTML with
// its markup escaped. The end of the caption row is not included, because ItemHeadings may still
// have to come before it.
const QStringList Head = {
    QStringLiteral(
        R"(<HTML><HEAD><META NAME=""; GENERATOR; ""; CONTENT = ""Tornavel"" > <META HTTP-EQUIV=""Content-Type""; )"
        R"(CONTENT = ""; Text / html; Charset = iso - 8859 - 1; "" > <!-- Generado por Control de Diferencias - )"
        R"(05-03-2024--><TITLE> CtrlDiff</TITLE><LINK REL =stylesheet TYPE=text/css HREF=Style_CtrlDIFF.css )"
        R"(TITLE=Style></HEAD><BODY>)"),
    QStringLiteral("<TABLE Border=0 CellPadding=3 CellSpacing=0 WIDTH=100%><TR CLASS=TableTitulo><td ALIGN=center "
                   ">Comprobantes &lt;b&gt;de venta &amp; más&lt;/b&gt;</td><TD ALIGN=right ></td></TR></TABLE>&nbsp"),
    QStringLiteral("<TABLE CLASS=TableDetalles WIDTH=100%>"),
    QStringLiteral("<TR> "),
    QStringLiteral("<TD CLASS=TableCaption> Fecha </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Tc</TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Numero</TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Cuenta </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Nombre </TD>"),
    QStringLiteral("<TD CLASS=TableCaption align=right> Importe </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Vendedor</TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Usuario </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Anul </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Moneda </TD>"),
};
// Captions added only when the article lines are asked for; their order is that of the seven
// values given to the items lambda below.
const QStringList ItemHeadings = {
    QStringLiteral("<TD CLASS=TableCaption> Articulo </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Descripcion </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Unidad </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Cantidad </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Importe </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Total </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Alic.Iva </TD>"),
};
// Closes the page in each expected result, even when no voucher was found.
const QString Foot = QStringLiteral("<BR>Se resaltan los comprobantes anulado<BR></body></html>");

// The row is left without its end tag so that a test can append either the tag alone or the
// article cells. Currency code '   1' is shown by its description, PESOS, and the seller keeps its
// padding after the cell's own blank.
const QString Order = QStringLiteral(
    "<TD CLASS=TableRow3>04/11/2024</TD><TD CLASS=TableRow3><B><A HREF=_TCorigen_NP_CpteOrigen_000100000001X>NP</TD>"
    "</B><TD CLASS=TableRow3><B><A HREF=_TCorigen_NP_CpteOrigen_000100000001X>000100000001X</TD></B>"
    "<TD CLASS=TableRow3>112010007</TD><TD CLASS=TableRow3>PANADERIA EL TRIGAL</TD><TD CLASS=TableRow3 align=right> "
    "121</TD><TD CLASS=TableRow3>    1</TD><TD CLASS=TableRow3> demo</TD><TD CLASS=TableRow3> 0</TD>"
    "<TD CLASS=TableRow3> PESOS</TD>");
// The amount is stored as 50 and shown as -50, while the order's 121 keeps its sign. Currency '
// 9' has no row in TA_MONEDAS, which leaves a blank cell instead of dropping the voucher.
const QString CreditNote = QStringLiteral(
    "<TD CLASS=TableRow3>05/11/2024</TD><TD CLASS=TableRow3><B><A HREF=_TCorigen_NC_CpteOrigen_000100000030A>NC</TD>"
    "</B><TD CLASS=TableRow3><B><A HREF=_TCorigen_NC_CpteOrigen_000100000030A>000100000030A</TD></B>"
    "<TD CLASS=TableRow3>112010001</TD><TD CLASS=TableRow3>ALMACEN &lt;DON&gt; PEPE</TD><TD CLASS=TableRow3 "
    "align=right> -50</TD><TD CLASS=TableRow3>    2</TD><TD CLASS=TableRow3> ana</TD><TD CLASS=TableRow3> 0</TD>"
    "<TD CLASS=TableRow3> </TD>");
// A voided voucher switches from TableRow3 to TableRow2 and ends after the Anul cell, with no
// currency. It therefore carries its own row end, and the same text serves with and without
// article lines. The type '  FC' keeps its two leading blanks: plain in the text, as %20%20 in the
// links.
const QString VoidedInvoice = QStringLiteral(
    "<TD CLASS=TableRow2>06/11/2024</TD><TD CLASS=TableRow2><B><A HREF=_TCorigen_%20%20FC_CpteOrigen_000100000105B>"
    "  FC</TD></B><TD CLASS=TableRow2><B><A HREF=_TCorigen_%20%20FC_CpteOrigen_000100000105B>000100000105B</TD></B>"
    "<TD CLASS=TableRow2>112010007</TD><TD CLASS=TableRow2>PANADERIA EL TRIGAL</TD><TD CLASS=TableRow2 align=right> "
    "85145.28</TD><TD CLASS=TableRow2>    1</TD><TD CLASS=TableRow2> demo</TD><TD CLASS=TableRow2> 1</TD></TR>");

struct ListFixture {
    // Has to agree with the date inside Head.
    PinnedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    TestDatabase db{false, ListSql};
    QTemporaryDir dir;
    // Initialised from dir, so it must stay declared after it.
    QString page = dir.filePath(QStringLiteral("lista.htm"));
    ScriptedDialogs dialogs;

    // Writes the list and returns its lines. Every call uses a new report object but the same
    // path, so a result must be read before the next call replaces it.
    QStringList written(bool ConDetalle, const QString& Tc_Origen = QString())
    {
        // Apart from the type, the filters are empty, so the rows depend on Tc_Origen alone. The
        // texts "sub" and "estados" appear nowhere in the expected page.
        clsConsCptesVtas().writeHTML(page, QStringLiteral("Comprobantes <b>de venta & más</b>"), QStringLiteral("sub"),
                                     QString(), QString(), QString(), QString(), QString(), Tc_Origen, QString(),
                                     QString(), QString(), QStringLiteral("estados"), QString(), ConDetalle, QString());
        return readAnsiLines(page);
    }
};

} // namespace

TEST(VoucherList, FiltersMakeTheWhereClause)
{
    using Set = void (*)(VoucherListFilter&);
    // The setters are lambdas without captures, which is what lets them convert to the plain
    // function pointer Set.
    struct Case {
        Set set;
        const char* where;
    } cases[] = {
        {[](VoucherListFilter&) {}, " WHERE   V_MV_CPTE.tc<>'PG' AND V_MV_CPTE.tc<>'OPG' AND V_MV_CPTE.tc<>'PGFP'"},
        {[](VoucherListFilter& f) { f.Tc_Origen = "PG"; },
         " WHERE   V_MV_CPTE.tc<>'PG' AND V_MV_CPTE.tc<>'OPG' AND V_MV_CPTE.tc<>'PGFP'"},
        {[](VoucherListFilter& f) { f.Tc_Origen = "pg"; }, " WHERE   V_MV_CPTE.tc='pg'"},
        {[](VoucherListFilter& f) {
             // Each bound is a condition of its own, and the exclusion of the payment types is
             // still added at the end because no type was given.
             f.Fecha_Desde = "2024-11-01";
             f.Fecha_Hasta = "2024-11-30";
             f.Cuenta_Desde = "1";
             f.Cuenta_Hasta = "2";
         },
         " WHERE  FECHA>='2024-11-01' AND   FECHA<='2024-11-30' AND   CUENTA>='1' AND   CUENTA<='2' AND   "
         "V_MV_CPTE.tc<>'PG' AND V_MV_CPTE.tc<>'OPG' AND V_MV_CPTE.tc<>'PGFP'"},
        {[](VoucherListFilter& f) {
             // The asterisk becomes a percent sign and turns the comparison into LIKE; a name
             // without a wildcard, as in the next case, is compared with equality.
             f.NombreLike = "ALMACEN*";
             f.Tc_Origen = "FC";
         },
         " WHERE   nombre like 'ALMACEN%' AND   V_MV_CPTE.tc='FC'"},
        {[](VoucherListFilter& f) {
             // The quote is doubled so that it stays inside the SQL literal.
             f.NombreLike = "O'Brien";
             f.Tc_Origen = "FC";
         },
         " WHERE   nombre = 'O''Brien' AND   V_MV_CPTE.tc='FC'"},
        {[](VoucherListFilter& f) {
             f.Tc_Origen = "FC";
             // The voucher number is matched by position: branch in 1 to 4, number in 5 to 12,
             // letter in 13. Short input is filled with zeros first, so "1" becomes 0001 and "105"
             // becomes 00000105.
             f.Suc_Origen = "1";
             f.Numero_Origen = "105";
             f.Letra_Origen = "B";
         },
         " WHERE   V_MV_CPTE.tc='FC' AND   substring(V_MV_CPTE.IDCOMPROBANTE,1,4)='0001' AND  "
         "substring(V_MV_CPTE.IDCOMPROBANTE,5,8)='00000105' AND   substring(V_MV_CPTE.IDCOMPROBANTE,13,1)='B'"},
        {[](VoucherListFilter& f) {
             f.Tc_Origen = "FC";
             f.Usuario = "de%";
         },
         " WHERE   V_MV_CPTE.tc='FC' AND   USUARIO like 'de%'"},
        {[](VoucherListFilter& f) {
             f.Tc_Origen = "FC";
             f.Usuario = "demo";
             // Outer blanks are dropped and the code is right-aligned to four characters, the form
             // in which the seeded vouchers hold it.
             f.Vendedor = " 1 ";
         },
         " WHERE   V_MV_CPTE.tc='FC' AND   USUARIO = 'demo' AND   idvendedor = '   1'"},
    };
    for (const Case& c : cases) {
        // A new filter for each case keeps fields set by one case out of the next.
        VoucherListFilter filter;
        c.set(filter);
        // The full text is compared, so the uneven runs of blanks after WHERE and AND are part of
        // the expectation.
        EXPECT_EQ(voucherListWhere(filter), QLatin1String(c.where)) << c.where;
    }
}

TEST(VoucherList, RowsVoidedInGreyPaymentsLeftOut)
{
    ListFixture f;
    // The payment is missing because an empty type excludes PG, as the first filter case shows.
    EXPECT_EQ(f.written(false),
              (Head + QStringList{QStringLiteral("</TR>"), QStringLiteral("<TR>"), Order + QStringLiteral("</TR>"),
                                  QStringLiteral("<TR>"), CreditNote + QStringLiteral("</TR>"), QStringLiteral("<TR>"),
                                  VoidedInvoice, QStringLiteral("</TABLE>"), Foot}));

    // With the article lines: one row per line, the voided invoice's without them, the credit note's empty.
    const QString cell = QStringLiteral("<TD CLASS=TableRow2>");
    // Builds the tail of a row: one blank, the article cells, then the row end. The cells use
    // TableRow2 even behind a voucher whose own cells are TableRow3.
    const auto items = [&](const QStringList& values) {
        QString text = QStringLiteral(" ");
        for (const QString& value : values)
            text += cell + value + QStringLiteral("</TD>");
        return text + QStringLiteral("</TR>");
    };
    // The voided invoice appears twice because it has two article lines, although neither line's
    // values are shown. The credit note has none and still gets one row, with seven empty cells.
    EXPECT_EQ(f.written(true),
              (Head + ItemHeadings +
               QStringList{QStringLiteral("</TR>"), QStringLiteral("<TR>"),
                           Order + items({"1001", "YERBA MATE", "UN", "2", "10.5", "21", "21"}), QStringLiteral("<TR>"),
                           CreditNote + items({"", "", "", "", "", "", ""}), QStringLiteral("<TR>"), VoidedInvoice,
                           QStringLiteral("<TR>"), VoidedInvoice, QStringLiteral("</TABLE>"), Foot}));

    // Nothing found: the table is left open.
    EXPECT_EQ(f.written(false, QStringLiteral("XX")), (Head + QStringList{QStringLiteral("</TR>"), Foot}));
    // Checked last so that it covers the three pages written above.
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}
