/*
 * Checks the HTML pages for a single voucher and for a purchase request, from whole files down to
 * single cells. Whole pages are compared byte for byte with stored ones, while the row and footer
 * builders are fed one-row recordsets made of literals, so that Null, zero and rounding can be set
 * per case. The remaining tests change the fixture's database first, to see how special characters
 * and a failing query come through. Message boxes are scripted, so an unexpected error shows up as
 * a recorded box.
 */
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "VoucherFixture.h"
#include "erplib/Recordset.h"
#include "erplib/ConexionDatos.h"
#include "platform/AnsiFile.h"
#include "platform/Vb.h"
#include "report/PurchaseRequestPage.h"
#include "report/VoucherPage.h"
#include "report/VoucherSections.h"

namespace
{

// A one-row recordset of literal values (SQLite), for the row and footer builders.
struct Row {
    Recordset rs;
    // Without a FROM clause the query yields exactly one row, and the AS names become the fields
    // the builders look up. The tests that use it construct their VoucherPageFixture first.
    explicit Row(const QString& select) { ConexionDatos().AbrirRecordset(QStringLiteral("SELECT ") + select, rs); }
};

} // namespace

TEST(VoucherPage, GoldenPages)
{
    VoucherPageFixture f(true);
    struct Case {
        const char* expected;
        const char *type, *branch, *number, *letter;
        bool EsVenta;
        bool request; // the purchase request page
    } cases[] = {
        {"voucher_np_sales.htm", "NP", "0001", "00000002", "X", true, false},
        {"voucher_fcc_purchase.htm", "FCC", "0001", "00000007", "A", false, false},
        {"voucher_untitled_type.htm", "ZZ", "0002", "00000001", "B", true, false},
        {"voucher_missing.htm", "NP", "0001", "99999999", "X", true, false}, // six lines
        {"voucher_np_applications.htm", "NP", "0001", "00000001", "X", true, false},
        {"voucher_pr_work_order.htm", "PR", "0001", "00000020", "X", true, false},
        {"voucher_oc_reception.htm", "OC", "0001", "00000012", "X", false, false},
        {"request_with_items.htm", "SPNL", "0001", "00000003", "X", false, true},
        {"request_without_items.htm", "SPNL", "0001", "00000004", "X", true, true},
        {"request_missing.htm", "SPNL", "0001", "99999999", "X", false, true}, // four lines
    };
    // Both generators share one signature, so the request flag only picks the function. The cases
    // write to the same path, each replacing the page before it.
    for (const Case& c : cases) {
        (c.request ? GenerarDetalleSolicitud : GenerarDetalleCpte)(f.page, QLatin1String(c.type),
                                                                   QLatin1String(c.branch), QLatin1String(c.number),
                                                                   QLatin1String(c.letter), c.EsVenta);
        // Comparing bytes instead of text makes line ends and character encoding part of the
        // check.
        EXPECT_EQ(fileBytes(f.page), expectedBytes(QLatin1String(c.expected))) << c.expected;
    }
    // Also covers the two cases whose number is not found: they give a short page, not a message.
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

TEST(VoucherPage, LineCellsComputeNetAndHoursAndLeaveNullsEmpty)
{
    VoucherPageFixture f;
    // Opening tag shared by the quantity cell and the hours cell, so both checks also pin the
    // right alignment.
    const QString right = QStringLiteral("<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>");
    struct Case {
        const char* cantidad;
        const char* importeSinIva;
        const char* neto;
    } netos[] = {
        {"2", "10.5", "21"}, {"3", "0.3333", "0.9999"}, {"NULL", "10.5", ""},
        {"2", "NULL", ""},   {"-1.5", "4", "-6"},       {"0", "10.5", "0"},
    };
    // The net is quantity times price without tax, for example 3 x 0.3333 = 0.9999 and -1.5 x 4 =
    // -6. A Null on either side empties the cell, whereas a quantity of 0 gives a visible 0.
    for (const Case& c : netos) {
        Row row(QStringLiteral("'A' AS IDARTICULO, 'D' AS DESCRIPCION, 21 AS ALICIVA, 'UN' AS IDUNIDAD, 1 AS IMPORTE, "
                               "1 AS TOTAL, 0 AS IMPORTEDTO, %1 AS CANTIDAD, %2 AS IMPORTE_S_IVA")
                    .arg(QLatin1String(c.cantidad), QLatin1String(c.importeSinIva)));
        // NETO, then UNIDAD and CANTIDAD (empty for a Null quantity).
        const QString cantidad =
            QLatin1String(c.cantidad) == QLatin1String("NULL") ? QString() : QLatin1String(c.cantidad);
        // The 21 in front of the net is the ALICIVA value; matching the neighbouring cells as well
        // ties the net to its column, since a bare number could be found elsewhere in the row.
        EXPECT_TRUE(insumosRow(row.rs, true)
                        .contains(QStringLiteral("<TD CLASS=TableROWDetalle>21</TD><TD CLASS=TableROWDetalle>%1</TD>"
                                                 "<TD CLASS=TableROWDetalle>UN</TD>%2%3</TD>")
                                      .arg(QLatin1String(c.neto), right, cantidad)))
            << c.cantidad << " x " << c.importeSinIva << ": " << insumosRow(row.rs, true).toStdString();
    }
    // HORAS is divided by 60 and shown with two decimals: 90 gives 1.50 and 1 gives 0.02. The case
    // 61.5 guards the rounding of halves: it yields 1.025, whose nearest double lies slightly
    // below, so plain printf formatting would print 1.02 instead of 1.03.
    struct Hours {
        const char* horas;
        const char* shown;
    } hours[] = {{"90", "1.50"}, {"NULL", ""}, {"0", "0.00"}, {"1", "0.02"}, {"61.5", "1.03"}, {"600", "10.00"}};
    for (const Hours& h : hours) {
        Row row(QStringLiteral("'T' AS IDTAREA, 'D' AS DESCRIPCION, %1 AS HORAS, 1 AS VALORHORA, 1 AS TOTAL")
                    .arg(QLatin1String(h.horas)));
        EXPECT_TRUE(tareasRow(row.rs).contains(right + QLatin1String(h.shown) + QStringLiteral("</TD>"))) << h.horas;
    }
}

TEST(VoucherPage, FooterCaptionTaxesAndDiscounts)
{
    VoucherPageFixture f;
    // Columns common to the cases; the text ends in a comma because each case appends its own.
    // Discount 3 is Null while 2 and 4 are zero, so that the two can be told apart in the footer.
    const QString amounts = QStringLiteral(
        "21 AS IMPORTE_S_IVA, 10 AS PORCDESCUENTO1, 2.1 AS IMPDESCUENTO1, 0 AS PORCDESCUENTO2, 0 AS IMPDESCUENTO2, "
        "NULL AS PORCDESCUENTO3, NULL AS IMPDESCUENTO3, 0 AS PORCDESCUENTO4, 0 AS IMPDESCUENTO4, 10.5 AS ALICIVA, "
        "2 AS IMPORTEIVA, 21 AS ALICIVA2, 0 AS IMPORTEIVA2, 27 AS ALICIVA3, 3 AS IMPIVA3, 5 AS ALICIVA4, 4 AS IMPIVA4, "
        "0 AS ALICIVAREC, 0 AS IMPORTEIVAREC, 50 AS IMPORTE, ");
    // On sales the tax cell adds internal taxes and three retentions: 10 + 1 + 2 + 3 = 16. The sum
    // 0.1 + 0.2 must show as 0.3 without binary residue, and one Null retention empties the cell
    // instead of giving 13. The purchase row has neither retention nor currency columns, so that
    // path has to do without them.
    struct Case {
        const char* name;
        QString values; // the taxes and the currency
        bool EsVenta;
        const char* caption;
        const char* taxes;
    } cases[] = {
        {"sales, known currency",
         "10 AS IMPORTEIMPUESTOSINTERNOS, 1 AS RETIVA_IMPORTE, 2 AS RETIBR_IMPORTE, "
         "3 AS RETGAN_IMPORTE, '   2' AS MONEDA",
         true, "DOLARES", "16"},
        {"sales, Null currency",
         "0.1 AS IMPORTEIMPUESTOSINTERNOS, 0.2 AS RETIVA_IMPORTE, 0 AS RETIBR_IMPORTE, "
         "0 AS RETGAN_IMPORTE, NULL AS MONEDA",
         true, "$", "0.3"},
        {"sales, unknown currency and a Null retention",
         "10 AS IMPORTEIMPUESTOSINTERNOS, 1 AS RETIVA_IMPORTE, "
         "2 AS RETIBR_IMPORTE, NULL AS RETGAN_IMPORTE, '  99' AS MONEDA",
         true, "", ""},
        {"purchase", "12.5 AS IMPORTEIMPUESTOSINTERNOS", false, "$", "12.5"},
    };
    for (const Case& c : cases) {
        Row row(amounts + c.values);
        // The row holds only a code, so DOLARES has to be looked up. A Null code falls back to $,
        // but a code that is not found gives an empty caption.
        const QString caption = currencyCaption(row.rs, c.EsVenta);
        EXPECT_EQ(caption, QLatin1String(c.caption)) << c.name;
        const QStringList lines = totalsFooterLines(row.rs, c.EsVenta, caption);
        // Stops the test here on a wrong count, because the checks below index the three lines.
        ASSERT_EQ(lines.size(), 3) << c.name;
        EXPECT_TRUE(lines[0].contains(
            QStringLiteral("<td class=TableCABpIE ALIGN=right> <B> TOTAL %1 </B></td>").arg(QLatin1String(c.caption))))
            << c.name;
        EXPECT_TRUE(lines[0].contains(QStringLiteral("<td class=TableCABpIE >1 (10) % 2.1 $</td>"
                                                     "<td class=TableCABpIE ALIGN=CENTER >%1</td>")
                                          .arg(QLatin1String(c.taxes))))
            << c.name;
        // A Null discount leaves its parentheses empty; rates 3 and 4 only on sales.
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("<td class=TableCABpIE ></td><td class=TableCABpIE >3 () %  $"
                                                       "</td><td class=TableCABpIE ></td><td class=TableCABpIE "
                                                       "ALIGN=CENTER>%1</td>")
                                            .arg(c.EsVenta ? QStringLiteral("27% 3") : QString())))
            << c.name;
        EXPECT_TRUE(lines[2].endsWith(QStringLiteral("</tr></table> <hr HEIGHT=3 NOSHADE>"))) << c.name;
    }
}

TEST(VoucherPage, EscapesValuesAndQuotesKeysInTheQueries)
{
    VoucherPageFixture f;
    // The doubled quotes are SQL escapes: the stored key is 0001000' 02X, which is the branch,
    // number and letter passed below joined together.
    f.db.exec(QStringLiteral(
        "UPDATE TA_CONFIGURACION SET VALOR = 'Pan & <Cía> 中' WHERE CLAVE = 'NOMBRE';"
        "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, NOMBRE, CUENTA) VALUES "
        "('0001000'' 02X', 0, 'NP', 'O''Brien <b>& Hijos</b>', 'C€ 😀');"
        "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, IMPORTE) VALUES "
        "('NP', '0001000'' 02X', 0, 'A&B', '<script>x</script>', 1)"));
    GenerarDetalleCpte(f.page, QStringLiteral("NP"), QStringLiteral("0001"), QStringLiteral("000' 02"),
                       QStringLiteral("X"), true);
    // A key placed in a query without doubling its quote would break the statement and bring up an
    // error box.
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
    const QString page = readAnsiLines(f.page).join(QLatin1Char('\n'));
    // Characters the ANSI page can hold, such as í and €, stay as they are; others become numeric
    // references, with the emoji as one code point and not two surrogates. The quote stays plain
    // in text but is %27 in the link, where the blank is %20.
    for (const char* expected : {
             "<I>Pan &amp; &lt;Cía&gt; &#20013;</I>",
             "<U>NOTA DE PEDIDO - 0001000' 02 X</U>",
             "NOWRAP>O'Brien &lt;b&gt;&amp; Hijos&lt;/b&gt;</TD>",
             "NOWRAP>C€ &#128512;</TD>",
             "<B>NP 0001000' 02X</B>",
             "<TD CLASS=TableROWDetalle>  A&amp;B </TD><TD CLASS=TableROWDetalle>&lt;script&gt;x&lt;/script&gt;</TD>",
             "<A HREF=_VER_ASIENTOTC_NP_SUCURSAL_0001_NUMERO_000%27%2002_LETRA_X>",
         })
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected;
}

TEST(VoucherPage, AFailingSectionIsOneReportAndIgnoreWritesTheRest)
{
    VoucherPageFixture f;
    // Makes the query of just one section fail, leaving the sections before and after it intact.
    f.db.exec(QStringLiteral("DROP TABLE V_MV_CPTETAREAS"));
    // Queued beforehand because the box is answered while the page is being generated.
    f.dialogs.queueAnswer(vb::vbIgnore);
    GenerarDetalleCpte(f.page, QStringLiteral("NP"), QStringLiteral("0001"), QStringLiteral("00000002"),
                       QStringLiteral("X"), true);
    ASSERT_EQ(f.dialogs.boxes().size(), 1);
    EXPECT_TRUE(f.dialogs.boxes().first().prompt.contains(QStringLiteral("Rutina: Generar")));
    // The page is the golden one without the TAREAS section.
    QStringList expected =
        QString::fromLatin1(expectedBytes(QStringLiteral("voucher_np_sales.htm"))).split(QStringLiteral("\r\n"));
    // A list search by regular expression must match the entire line, hence the wildcards on both
    // sides.
    const qsizetype tareas = expected.indexOf(QRegularExpression(QStringLiteral(".*<B>TAREAS</B>.*")));
    ASSERT_GT(tareas, 0);
    // The section takes up four lines, counted from its title.
    expected.remove(tareas, 4);
    EXPECT_EQ(QString::fromLatin1(fileBytes(f.page)).split(QStringLiteral("\r\n")), expected);

    // Leaving at the first failure keeps what was written before it.
    f.dialogs.queueAnswer(vb::vbAbort);
    GenerarDetalleCpte(f.page, QStringLiteral("NP"), QStringLiteral("0001"), QStringLiteral("00000002"),
                       QStringLiteral("X"), true);
    // The title's index equals the number of lines before it, so the aborted page must end right
    // there, without even the title.
    EXPECT_EQ(readAnsiLines(f.page).size(), tareas);
}
