// The totals footer of the voucher pages: subtotal, four discounts, taxes, VAT by rate, VAT surcharge and the
// total, as three lines.
#include <algorithm>

#include "Html.h"
#include "PageWriter.h"
#include "VoucherSections.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "platform/Currency.h"
#include "platform/Vb.h"

namespace
{

// The three empty cells differ in their exact text: this one stands under subtotal and taxes,
// TightEmpty under the last two columns, and EmptyVat in the VAT column of a purchase voucher.
const QString BlankSpacedEmpty = QStringLiteral("<td class=TableCABpIE ></td>");
const QString TightEmpty = QStringLiteral("<td class=TableCABpIE></td>");
const QString EmptyVat = QStringLiteral("<td class=TableCABpIE ALIGN=CENTER></td>");

QString centred(const QString& value)
{
    return QStringLiteral("<td class=TableCABpIE ALIGN=CENTER >") + value + QStringLiteral("</td>");
}

// A rate of 21 and an amount of 210 read "21% 210" in one cell.
QString vatLine(const QString& rate, const QString& amount)
{
    return QStringLiteral("<td class=TableCABpIE ALIGN=CENTER>") + rate + QStringLiteral("% ") + amount +
           QStringLiteral("</td>");
}

} // namespace

// A purchase voucher is answered before the field is touched, because its header query selects no
// MONEDA. A sales voucher with a Null currency also gets "$"; otherwise the code is looked up in
// ta_monedas and its description becomes the caption.
QString currencyCaption(Recordset& header, bool EsVenta)
{
    if (!EsVenta) return QStringLiteral("$");
    const QVariant moneda = header(QStringLiteral("Moneda"));
    if (vb::IsNull(moneda)) return QStringLiteral("$");
    return htmlValue(ConexionDatos().BuscarValor(QStringLiteral("ta_monedas"), vb::CStr(moneda),
                                                 QStringLiteral("Descripcion"), QStringLiteral("Codigo"), 8, QString(),
                                                 true, false));
}

// With internal taxes of 10 and retentions of 1, 2 and 3, a sales voucher shows 16 and a purchase
// voucher 10.
QString taxesValue(Recordset& header, bool EsVenta)
{
    // Internal taxes, and for sales the three retentions added to them: a Null among them leaves the cell empty.
    QList<QVariant> terms{header(QStringLiteral("ImporteImpuestosInternos"))};
    if (EsVenta) {
        for (const char* field : {"RETIVA_Importe", "RETIBR_Importe", "RETGAN_Importe"})
            terms.append(header(QLatin1String(field)));
    }
    // Tested before the sum, so that a Null gives an empty cell and is not counted as zero.
    if (std::any_of(terms.cbegin(), terms.cend(), vb::IsNull)) return QString();
    Currency sum;
    for (const QVariant& term : std::as_const(terms))
        sum += Currency::fromVariant(term);
    return htmlValue(QVariant::fromValue(sum));
}

namespace
{

// Builds the footer as six columns: subtotal, discounts, taxes, VAT, VAT surcharge and total. Each
// value row must supply six cells, which is why rows 2 to 4 carry empty ones. The three lines form
// one table and make sense only in order, since a line ends inside a row that the next one fills.
// The recordset is held by reference and must outlive the object.
class Footer
{
public:
    Footer(Recordset& header, bool EsVenta) : m_header(header), m_EsVenta(EsVenta) {}

    // The table's opening, the heading row and value rows 1 and 2.
    QString line1(const QString& caption, const QString& taxes) const
    {
        // Two tables are closed before the footer opens its own, so this line depends on what was
        // written before it. `caption` and `taxes` go in as they are and must already be markup.
        return QStringLiteral("</table></table><br><hr HEIGHT=3 NOSHADE><table WIDTH=100% NOSHADE BORDER=0  "
                              "CELLSPACING=0 CELLPADDING=0><tr BGCOLOR=C0C0C0>") +
               QStringLiteral("<td class=TableCABpIE > <B> SUBTOTAL:   </B></td>") +
               QStringLiteral("<td class=TableCABpIE> <B> DESCUENTOS:   </B></td>") +
               QStringLiteral("<td class=TableCABpIE> <B> IMPUESTOS:   </B></td>") +
               QStringLiteral("<td class=TableCABpIE> <B> IVA:   </B></td>") +
               QStringLiteral("<td class=TableCABpIE> <B> IVA RECARGO:   </B></td>") +
               QStringLiteral("<td class=TableCABpIE ALIGN=right> <B> TOTAL ") + caption +
               QStringLiteral(" </B></td>") + RowEnd +
               // Value row 1.
               centred(value("Importe_S_IVA")) + discount(1, "PORCDESCUENTO1", "ImpDescuento1") + centred(taxes) +
               vatLine(value("AlicIVA"), value("ImporteIVA")) + QStringLiteral("<td class=TableCABpIE ALIGN=CENTER>(") +
               value("AlicIvaRec") + QStringLiteral(") % ") + value("ImporteIVAREC") + QStringLiteral(" $</td>") +
               QStringLiteral("<td class=TableCABpIE ALIGN=right><B>") + value("Importe") +
               QStringLiteral("</B></td>") + RowEnd +
               // Value row 2.
               BlankSpacedEmpty + discount(2, "PORCDESCUENTO2", "IMPDESCUENTO2") + BlankSpacedEmpty +
               vatLine(value("alicIVA2"), value("ImporteIva2")) + TightEmpty + TightEmpty + RowEnd;
    }
    // Value row 3.
    QString line2() const
    {
        // Begins with cells and no row tag: the row was opened by the RowEnd that finished line1.
        return BlankSpacedEmpty + discount(3, "PORCDESCUENTO3", "IMPDESCUENTO3") + BlankSpacedEmpty +
               salesVat("alicIVA3", "ImpIva3") + TightEmpty + TightEmpty + RowEnd;
    }
    // Value row 4 and the table's end.
    QString line3() const
    {
        // Ends with a plain "</tr>" where the other rows use RowEnd, which would open a fifth row
        // with no cells.
        return BlankSpacedEmpty + discount(4, "PORCDESCUENTO4", "impdescuento4") + BlankSpacedEmpty +
               salesVat("alicIVA4", "ImpIva4") + TightEmpty + TightEmpty + QStringLiteral("</tr>") +
               QStringLiteral("</table> <hr HEIGHT=3 NOSHADE>");
    }

private:
    // Closes a row and opens the next in one piece, which is what lets the lines chain.
    inline static const QString RowEnd = QStringLiteral("</tr><TR>");

    // Some names passed here differ in case from the header query's columns (alicIVA2 against
    // AlicIva2), so the reads count on a lookup that ignores case.
    QString value(const char* field) const { return htmlValue(m_header(QLatin1String(field))); }
    QString discount(int n, const char* percent, const char* amount) const
    {
        // Discount 1 of 10 percent worth 50 reads "1 (10) % 50 $". The number is put in while the
        // text is still only the literal, so a "%1" inside a field's value is never taken for a
        // placeholder.
        return QStringLiteral("<td class=TableCABpIE >%1 (").arg(n) + value(percent) + QStringLiteral(") % ") +
               value(amount) + QStringLiteral(" $</td>");
    }
    // VAT rates 3 and 4 exist only on sales vouchers.
    QString salesVat(const char* rate, const char* amount) const
    {
        // For a purchase voucher the fields are not read at all, as its query does not select
        // them; the empty cell keeps the columns aligned.
        return m_EsVenta ? vatLine(value(rate), value(amount)) : EmptyVat;
    }

    Recordset& m_header;
    bool m_EsVenta;
};

} // namespace

// Here the caption arrives ready made and the taxes are always those of taxesValue, while the
// writing version takes both as functions.
QStringList totalsFooterLines(Recordset& header, bool EsVenta, const QString& caption)
{
    const Footer footer(header, EsVenta);
    return {footer.line1(caption, taxesValue(header, EsVenta)), footer.line2(), footer.line3()};
}

void writeTotalsFooter(PageWriter& page, Recordset& header, bool EsVenta, const std::function<QString()>& caption,
                       const std::function<QString()>& taxes)
{
    const Footer footer(header, EsVenta);
    // `caption` and `taxes` are called while the first line is being built, so the currency lookup
    // and the tax sum belong to that write and not to the two after it.
    page.line([&] { return footer.line1(caption(), taxes()); });
    page.line([&] { return footer.line2(); });
    page.line([&] { return footer.line3(); });
}

void writeTotalsFooter(const VoucherPageParts& parts)
{
    writeTotalsFooter(
        parts.page, parts.header, parts.EsVenta, [&] { return currencyCaption(parts.header, parts.EsVenta); },
        [&] { return taxesValue(parts.header, parts.EsVenta); });
}
