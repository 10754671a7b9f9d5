/*
 * Writes the page of a stock voucher from top to bottom: bands, date and depot, article lines,
 * related vouchers, history and closing lines. Two recordsets drive it: the header row decides
 * whether there is a body at all, and the first article line decides whether the voided mark
 * appears. The header stays open beside the lines because the history and the business unit line
 * still read it at the end. Output goes through one PageWriter in the order of the calls, so
 * moving a call moves its part of the page.
 */
#include "StockPage.h"

#include "RelatedVouchers.h"
#include "PageQueries.h"
#include "clsCtrlDiff_HTM.h"
#include "erplib/Recordset.h"
#include "platform/Vb.h"
#include "report/Html.h"
#include "report/PageBands.h"
#include "report/PageWriter.h"
#include "report/VoucherSections.h"

namespace
{

// ANULADO as a truth value: Null is false, a number is true unless 0, and so are the texts of numbers and
// "True"/"False"; anything else cannot be read as one.
bool isVoided(const QVariant& anulado)
{
    // Null has to be settled first, before the value is turned into text or a number.
    if (!anulado.isValid() || anulado.isNull()) return false;
    const QString text = vb::Trim(vb::CStr(anulado));
    // The words are compared after trimming and in any letter case, and before the numeric test,
    // which would otherwise decide about them. So " true " gives true, while "0" passes both
    // comparisons and ends as false below.
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
    if (!vb::IsNumeric(anulado)) throw VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch: \"%1\"").arg(text));
    // Any number other than zero counts, so both 1 and -1 mean voided.
    return vb::CDbl(anulado) != 0;
}

} // namespace

void GenerarDetalleStock(const QString& strArchivo, const VoucherKey& key, bool EsVenta, const clsCtrlDiff_HTM& mHTM)
{
    PageWriter page(strArchivo);
    page.line(mHTM.getCabeceraHTML(QStringLiteral("BSC001CBTEdetalle"), false));
    writeCompanyBand(page);
    writeTitleBand(page, key, voucherTypeQuery(key.type));

    Recordset header;
    // The remaining body depends on this row; without one, only the bands above and the closing
    // lines below are written.
    page.open(header, pagequeries::stockHeaderQuery(key));
    if (page.firstRow(header)) {
        // Date and depot.
        page.line([&] {
            return QStringLiteral("<TABLE><TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=5>") +
                   QStringLiteral("<B>FECHA: </B></TD>") +
                   QStringLiteral("<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=27 NOWRAP>") +
                   htmlValue(header("Fecha")) + QStringLiteral("</TD>") +
                   QStringLiteral("<TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=5>") +
                   QStringLiteral("<B>DEPOSITO: </B></TD>") +
                   QStringLiteral("<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=27 NOWRAP>") +
                   htmlValue(header("IdDeposito")) + QStringLiteral(" - ") + htmlValue(header("DESCDEP")) +
                   QStringLiteral("</TD>");
        });
        // The complement line gets an empty text, as it does for a purchase voucher. It belongs
        // inside the table opened with FECHA, which the next line closes.
        page.line(customerComplementLine(QString()));
        page.line(QStringLiteral("</TABLE>"));

        // The voided mark, by the first line, and the article lines.
        Recordset lines;
        page.open(lines, pagequeries::stockLinesQuery(key));
        if (page.firstRow(lines)) {
            bool voided = false;
            // If isVoided throws, the assignment does not happen and voided keeps its initial
            // false, so the mark is not written.
            page.step([&] { voided = isVoided(lines("Anulado")); });
            if (voided) page.line(QStringLiteral("<BR> **** ESTE COMPROBANTE SE ENCUENTRA ANULADO **** <BR>"));
            // One caption here pairs with one field in articleRow below: IMPORTE stands over
            // PRECIOVENTA. Adding an amount means extending both lists in the same order.
            page.line(articlesHeading({QStringLiteral("IMPORTE")}));
            page.eachRow(lines, [&] {
                page.line([&] {
                    return articleRow(lines, CodeCell::Sales, {QStringLiteral("PRECIOVENTA")});
                });
            });
            page.line(QStringLiteral("</TABLE>"));
        }

        // Passing std::nullopt, not an empty text, makes the queries take every account and the
        // links carry none.
        writeAppliedBy(page, key, std::nullopt);
        writeAppliesTo(page, key, std::nullopt);
        writeReceptionReports(page, key);
        writeVoucherHistory(page, key, EsVenta, header);
        page.line([&] { return businessUnitLine(header); });
    }
    // Outside the header test, so a voucher that was not found still gets its closing lines.
    writeClosingLines(page, key);
}
