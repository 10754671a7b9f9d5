/*
 * Writes the HTML page of a voucher's accounting entry: bands, entry head, lines with their debit
 * and credit sums, history and business unit. Without an account the statements take the whole
 * voucher; with one, the account's line is looked up first and the key of its entry narrows the
 * header, the lines and the history. The statements come from pagequeries, and the texts pass
 * through one PageWriter in page order. The header recordset is opened before the lines and read
 * again near the end for the business unit, so it has to stay on its row until then.
 */
#include "EntryPage.h"

#include "PageQueries.h"
#include "clsCtrlDiff_HTM.h"
#include "erplib/Recordset.h"
#include "platform/Vb.h"
#include "report/Html.h"
#include "report/PageBands.h"
#include "report/PageSql.h"
#include "report/PageWriter.h"
#include "report/VoucherSections.h"

namespace
{

// The entry that holds an account's line: Tipo_Reg, Mes_Operativo and [Numero Asiento], as text.
struct EntryKey {
    QString tipoReg;
    QString mes;
    QString numero;

    // The number alone tells whether an entry was found. It stays empty when no account was asked
    // for or the account has no line, and the lines and history are then not narrowed.
    bool known() const { return !numero.isEmpty(); }
    // " and Tipo_Reg = 'V' and Mes_Operativo = 11 and " + the entry number's column + " = 105".
    QString condition(const QString& numberColumn) const
    {
        // The number's column is a parameter because the entry lines call it [Numero Asiento] and
        // the history NumeroAsiento. The text starts with " and ", so it can only follow a
        // statement that already has a WHERE condition.
        return QStringLiteral(" and Tipo_Reg = ") + sqlText(tipoReg) + QStringLiteral(" and Mes_Operativo = ") +
               sqlNumberOrNothing(mes) + QStringLiteral(" and ") + numberColumn + QStringLiteral(" = ") +
               sqlNumberOrNothing(numero);
    }
};

// The debit and credit sums of the lines. The debit sum has no value before the lines and takes the amounts'
// type (a Null amount makes it Null); the credit sum is a double, which a Null amount cannot become.
class EntryTotals
{
public:
    // Called only once a first line exists. Without it the debit is still a QVariant with no value
    // while the credit is already 0, and an add on the debit side would keep it Null.
    void start()
    {
        m_debit = qlonglong(0);
        m_credit = 0;
    }
    void add(bool debit, const QVariant& importe)
    {
        if (!debit) {
            m_credit += vb::CDbl(importe);
            return;
        }
        // A Null debit stays Null to the end, because the sum itself is tested too: 100, Null, 50
        // gives Null and not 150. Without Nulls the integer 0 set by start turns into a double at
        // the first debit, as in 0 + 40 + 2.5 = 42.5.
        if (m_debit.isNull() || !importe.isValid() || importe.isNull())
            m_debit = QVariant(QMetaType::fromType<double>());
        else
            m_debit = m_debit.toDouble() + vb::CDbl(importe);
    }
    QString debit() const { return vb::CStr(m_debit); }
    QString credit() const { return vb::CStr(m_credit); }

private:
    QVariant m_debit;
    double m_credit = 0;
};

// "D" in either case is a debit; add puts a line with another marker into the credit sum.
bool isDebit(Recordset& rs)
{
    return vb::CStr(rs("Debe-Haber")).compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0;
}

// The head of the entry: its number (month and entry, zero-filled), date, voucher and concept.
QString entryHeader(Recordset& header, const VoucherKey& key)
{
    // Zeros are put in front and the last characters kept: month 3 becomes "003" and then "03",
    // entry 105 becomes "00000000105" and then "00000105". An entry number of more than eight
    // digits would keep only its last eight.
    const QString mes = vb::Right(QStringLiteral("00") + vb::CStr(header("Mes_Operativo")), 2);
    const QString numero = vb::Right(QStringLiteral("00000000") + vb::CStr(header("numero asiento")), 8);
    return QStringLiteral("<TABLE><TR VALIGN=TOP><TD class=TableCabeceraCaption >") +
           QStringLiteral("<B>Asiento N°:</B></TD>") + QStringLiteral("<TD class=TableCabeceraValor>") +
           htmlEscape(mes) + QStringLiteral("-") + htmlEscape(numero) + QStringLiteral("</TD></tr><tr>") +
           QStringLiteral("<TD class=TableCabeceracaption><B>Fecha:</B></TD>") +
           QStringLiteral("<TD class=TableCabeceraValor>") + QStringLiteral("&nbsp;") + htmlValue(header("Fecha")) +
           QStringLiteral("</TD></tr><tr>") +
           QStringLiteral("<TD class=TableCabeceraCaption ><B> Comprobante: </TD><TD class=TableCabeceraValor>") +
           QStringLiteral("&nbsp;") + htmlEscape(key.type) + QStringLiteral(" ") + htmlEscape(key.branch) +
           htmlEscape(key.number) + htmlEscape(key.letter) + QStringLiteral("</TD></tr><tr>") +
           QStringLiteral("<TD class=TableCabeceraCaption ><B> Concepto: </TD><TD class=TableCabeceraValor>") +
           QStringLiteral("&nbsp;") + htmlValue(header("Detalle")) + QStringLiteral("</TD></tr>");
}

// The six headings stand in the order in which lineRow writes its six cells; a column added or
// moved here has to change there too.
QString linesHeading()
{
    return sectionHeading(QStringLiteral("ASIENTOS "),
                          detailHeading(QStringLiteral("CUENTA")) + detailHeading(QStringLiteral("DESCRIPCION")) +
                              detailHeading(QStringLiteral("CHEQUE")) +
                              detailHeading(QStringLiteral("VENCIMIENTO"), QStringLiteral(" ")) +
                              detailHeading(QStringLiteral("DEBE"), QStringLiteral(" ALIGN =RIGHT ")) +
                              detailHeading(QStringLiteral("HABER"), QStringLiteral(" ALIGN =RIGHT ")) +
                              QStringLiteral("</TR>"));
}

// The bank document's number and the bank's name share the CHEQUE cell. The amount is formatted
// once and placed under DEBE for "D" or under HABER for "H"; the cell on the other side is still
// written, empty, so that the columns stay aligned.
QString lineRow(Recordset& rs)
{
    const auto cell = detailRowCell;
    const QString marker = vb::CStr(rs("Debe-Haber"));
    const QString amount = htmlValue(rs("Importe"));
    const bool debit = marker.compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0;
    const bool credit = marker.compare(QStringLiteral("H"), Qt::CaseInsensitive) == 0;
    return QStringLiteral("<TR VALIGN=TOP>") + cell(htmlValue(rs("Cuenta"))) + cell(htmlValue(rs("Descripcion"))) +
           cell(htmlValue(rs("NroComprobanteBancario")) + htmlValue(rs("DescripcionBanco"))) +
           cell(htmlValue(rs("Vencimiento"))) + QStringLiteral("<TD CLASS=TableRowdETALLE ALIGN=RIGHT>") +
           (debit ? amount : QString()) + QStringLiteral("</TD>") +
           QStringLiteral("<TD CLASS=TableROWDetalle ALIGN=RIGHT  >") + (credit ? amount : QString()) +
           QStringLiteral("</TD>") + QStringLiteral("</TR>");
}

QString totalsRow(const EntryTotals& totals)
{
    // Browsers collapse ordinary spaces, so non-breaking ones hold the distance between the
    // caption and the sums.
    const QString spaces = QStringLiteral("&nbsp;").repeated(72);
    return QStringLiteral("</table></table><br><hr HEIGHT=3 NOSHADE><table width=100% NOSHADE BORDER=0  "
                          "CELLSPACING=0 CELLPADDING=0><tr BGCOLOR=FFFFFF>") +
           QStringLiteral("<td class=TableCABpIE ><B> Suma de Debitos y Creditos: ") + spaces +
           QStringLiteral(" </B></td>") +
           QStringLiteral("<td></td> <td></td> <td></td> <td></td> <td class=TableCABpIE align=right>") +
           htmlEscape(totals.debit()) + QStringLiteral("</td>") + QStringLiteral("<td class=TableCABpIE align=right>") +
           htmlEscape(totals.credit()) + QStringLiteral("</td></TR></TABLE> <hr HEIGHT=3 NOSHADE>");
}

} // namespace

void GenerarDetalleAsiento(const QString& strArchivo, const VoucherKey& key, const QString& iCuenta,
                           const clsCtrlDiff_HTM& mHTM)
{
    PageWriter page(strArchivo);
    page.line(mHTM.getCabeceraHTML(QStringLiteral("ControlDiferenciasCBTEctable"), false));
    writeCompanyBand(page);
    writeTitleBand(page, key, voucherTypeQuery(key.type));

    // The entry: every line of the voucher, or the entry holding the line of iCuenta.
    EntryKey entry;
    // This statement covers all the voucher's entry lines and stays in use when no account is
    // given.
    QString headerSql = pagequeries::entryHeaderQuery(key);
    if (!iCuenta.isEmpty()) {
        Recordset line;
        page.open(line, pagequeries::entryAccountLineQuery(key, iCuenta));
        if (page.hasRows(line)) {
            // The three values are read before the assignment takes place, so a Null that raises
            // in one of them leaves the whole key empty instead of half filled.
            page.step([&] {
                // The entry's key is read into texts: Null cannot be.
                entry = {vb::CStr(vb::NotNull(line("Tipo_Reg"))), vb::CStr(vb::NotNull(line("Mes_Operativo"))),
                         vb::CStr(vb::NotNull(line("numero asiento")))};
            });
            page.step([&] {
                headerSql = pagequeries::entryHeaderQuery(key, entry.condition(QStringLiteral("[Numero Asiento]")));
            });
        } else {
            // The account has no line in this voucher. The header is asked for with the same
            // account filter, so it finds nothing either and the page ends after its title band.
            headerSql = pagequeries::entryHeaderQuery(key, QStringLiteral(" and Cuenta=") + sqlText(iCuenta) +
                                                                QStringLiteral(" "));
        }
    }
    Recordset header;
    page.open(header, headerSql);
    if (!page.hasRows(header)) {
        // Without a header row the page is still closed as HTML, so the viewer gets a complete
        // document holding just the bands.
        page.line(QStringLiteral("</body></html>"));
        page.close();
        return;
    }
    page.line([&] { return entryHeader(header, key); });
    page.line(QStringLiteral("</TABLE>"));

    // The lines and their sums.
    EntryTotals totals;
    Recordset lines;
    QString linesSql;
    // The statement is built inside a step, and its result decides whether the lines are opened;
    // otherwise an empty statement could be sent.
    const bool linesAsked = page.step([&] {
        linesSql = pagequeries::entryLinesQuery(key) +
                   (entry.known() ? entry.condition(QStringLiteral("[Numero Asiento]")) : QString());
    });
    if (linesAsked) page.open(lines, linesSql);
    // The sums are started and the heading written only when there is a first row, so an entry
    // without lines shows no empty table.
    if (linesAsked && page.firstRow(lines)) {
        totals.start();
        page.line(linesHeading());
        page.eachRow(lines, [&] {
            page.line([&] { return lineRow(lines); });
            page.step([&] { totals.add(isDebit(lines), lines("Importe")); });
        });
        page.line(QStringLiteral("</TABLE>"));
    }
    // Written with or without lines; when there were none, the totals are those of a freshly
    // constructed EntryTotals.
    page.line([&] { return totalsRow(totals); });

    // The history: the voucher's, or only that entry's.
    Recordset history;
    QString historySql;
    const bool historyAsked = page.step([&] {
        historySql = pagequeries::entryHistoryQuery(
            key, entry.known() ? entry.condition(QStringLiteral("NumeroAsiento")) : QString());
    });
    if (historyAsked) writeHistory(page, history, historySql);

    page.line([&] { return businessUnitLine(header); });
    page.line(QStringLiteral("</body></html>"));
    page.close();
}
