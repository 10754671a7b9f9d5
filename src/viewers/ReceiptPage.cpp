/*
 * Writes the HTML page of a receipt or payment: bands, holder's data, means of payment, vouchers
 * settled, amounts, history and business unit. The header recordset is opened right after the
 * bands, and the later sections depend on it, since the payment lines need its account and the
 * amounts its total. Without a header row these sections are skipped and the closing lines follow
 * the bands directly. Some tables are opened by one step and closed by a later one, so the order
 * of the steps is part of the markup.
 */
#include "ReceiptPage.h"

#include "PageQueries.h"
#include "clsCtrlDiff_HTM.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/Vb.h"
#include "report/Html.h"
#include "report/PageBands.h"
#include "report/PageWriter.h"
#include "report/ViewerRequest.h"
#include "report/VoucherSections.h"

namespace
{

// One object writes one page. The sections take no parameters; they share the writer, the key, the
// sales flag and the current row of the header.
class ReceiptPage
{
public:
    ReceiptPage(const QString& path, const VoucherKey& key, bool esVenta) : m_page(path), m_key(key), m_esVenta(esVenta)
    {
    }

    void write(const clsCtrlDiff_HTM& mHTM)
    {
        m_page.line(mHTM.getCabeceraHTML(QStringLiteral("BSC001RECIBOdetalle"), false));
        writeCompanyBand(m_page);
        // The title's table is left open because headerBlock goes on with rows of the same table
        // and closes it at its end.
        writeTitleBand(m_page, m_key, voucherTypeQuery(m_key.type), TitleEnd::Open);
        m_page.open(m_header, pagequeries::receiptHeaderQuery(m_key, m_esVenta));
        // The sections below read m_header without checking again, so they have to stay inside
        // this condition.
        if (m_page.firstRow(m_header)) {
            headerBlock();
            paymentLines();
            settledVouchers();
            amounts();
            writeVoucherHistory(m_page, m_key, m_esVenta, m_header);
            m_page.line([&] { return businessUnitLine(m_header); });
        }
        // Stands outside the condition so that the page is also finished when the voucher has no
        // header row.
        writeClosingLines(m_page, m_key, std::nullopt, QStringLiteral("</font></TABLE>"));
    }

private:
    // Reads the header's current row. The blocks call it inside the functions they hand to the
    // writer, so a field is read while its line is being produced and not beforehand.
    QString value(const char* field) { return htmlValue(m_header(QLatin1String(field))); }

    void headerBlock()
    {
        m_page.line([&] {
            return QStringLiteral("<TR VALIGN=TOP><TD> </TD><TD class=TableCabeceraCaption COLSPAN=5>") +
                   QStringLiteral("<B>Sr/s.:</B></TD>") +
                   QStringLiteral("<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=27 NOWRAP>") +
                   value("Nombre") + QStringLiteral("</TD>") +
                   QStringLiteral("<TD> </TD><TD class=TableCabeceraValor COLSPAN=10 NOWRAP>") + value("Cuenta") +
                   QStringLiteral("</TD>") + QStringLiteral("<TD> </TD><TD class=TableCabeceraValor COLSPAN=14>") +
                   QStringLiteral("<B>") + htmlEscape(m_key.type) + QStringLiteral(" ") +
                   htmlEscape(m_key.branch + m_key.number + m_key.letter) + QStringLiteral("</B></TD>");
        });
        // Only the sales header statement selects IdComplemento; asking a purchase header for it
        // would name a column it does not have, so an empty text goes in instead.
        m_page.line([&] { return customerComplementLine(m_esVenta ? value("IdComplemento") : QString()); });
        m_page.line([&] {
            return QStringLiteral("<TR VALIGN=TOP><TD> </TD><TD class=TableCabeceraCaption COLSPAN=8>") +
                   QStringLiteral("<B>Domicilio:</B></TD>") +
                   QStringLiteral("<TD class=TableCabeceravalor COLSPAN=15 NOWRAP>") + value("Domicilio") +
                   QStringLiteral("</TD>") +
                   QStringLiteral("</TR><TR VALIGN=TOP><TD> </TD><TD class=TableCabeceraCaption COLSPAN=8>") +
                   QStringLiteral("<B>Localidad:</B></TD>") +
                   QStringLiteral("<TD class=TableCabeceravalor COLSPAN=27 NOWRAP>") + value("Localidad") +
                   QStringLiteral("</TD>") + QStringLiteral("<TD cOLSPAN=4> </TD><TD class=TableCabeceraCaption COLSPAN=5>") +
                   QStringLiteral("<B>Cp.</B></TD>") + QStringLiteral("<TD class=TableCabeceraValor COLSPAN=4 NOWRAP>") +
                   value("CODIGOPOSTAL") + QStringLiteral("</TD>") +
                   QStringLiteral("<TD COLSPAN=3> </TD><TD class=TableCabeceraCaption COLSPAN=11>") +
                   QStringLiteral("<B>Fecha:</B></TD>") +
                   QStringLiteral("<TD COLSPAN=3> </TD><TD class=TableCabeceraValor COLSPAN=5 NOWRAP>") + value("Fecha") +
                   QStringLiteral("</TD></TR>");
        });
        m_page.line([&] {
            return customerRemarksLine({value("COMENTARIOS")}, QStringLiteral("Contacto:"), value("Contacto"),
                                       value("TELEFONO")) +
                   QStringLiteral("</TR>");
        });
        m_page.line(QStringLiteral("</TABLE>"));
    }

    // The means of payment: the lines of the voucher's entry other than the holder's own.
    void paymentLines()
    {
        // Declared outside listSection because the row function below reads the current row
        // through this same recordset.
        Recordset rs;
        const auto cell = detailRowCell;
        m_page.listSection(
            rs,
            [&] { return pagequeries::receiptPaymentsQuery(m_key, vb::CStr(m_header("Cuenta"))); },
            [] {
                return sectionHeading(QStringLiteral("DETALLES DEL PAGO "),
                                      detailHeading(QStringLiteral("MEDIO DE PAGO")) +
                                          detailHeading(QStringLiteral("NUMERO")) +
                                          detailHeading(QStringLiteral("BANCO"), QStringLiteral(" ")) +
                                          detailHeading(QStringLiteral("VENCIMIENTO"), QStringLiteral(" ")) +
                                          detailHeading(QString(), QStringLiteral(" ALIGN=RIGHT ")) +
                                          detailHeading(QStringLiteral("IMPORTE"), QStringLiteral(" ALIGN =RIGHT ")) +
                                          QStringLiteral("</TR>"));
            },
            [&] {
                // The six cells follow the order of the headings above. The column without a title
                // shows the line's Debe-Haber marker, so one amount column serves both sides; the
                // account's code and name are joined by " - " in the first cell.
                return QStringLiteral("<TR VALIGN=TOP>") +
                       cell(htmlValue(rs("Cuenta")) + QStringLiteral(" - ") + htmlValue(rs("Descripcion"))) +
                       cell(htmlValue(rs("NroComprobanteBancario"))) +
                       cell(htmlValue(rs("IdBanco")) + QStringLiteral(" ") + htmlValue(rs("DescripcionBanco"))) +
                       cell(htmlValue(rs("Vencimiento"))) + cell(htmlValue(rs("Debe-Haber"))) +
                       detailRightValue(rs("Importe")) + QStringLiteral("</TR>");
            });
    }

    void settledVouchers()
    {
        Recordset rs;
        // The settled vouchers are looked up among purchases when the page is not a sales one, and
        // also when a sales page shows a type of the Payment group. So a sales voucher of another
        // group is the one case that reads V_MV_CPTE.
        m_page.listSection(
            rs, [&] { return pagequeries::receiptSettledQuery(m_key, !m_esVenta || voucherGroup(m_key.type) == VoucherGroup::Payment); },
            [] {
                return sectionHeading(
                    QStringLiteral("COMPROBANTES AFECTADOS"),
                    detailHeading(QStringLiteral("FECHA")) + detailHeading(QStringLiteral("COMPROBANTE")) +
                        detailHeading(QStringLiteral("IMPORTE ORIGINAL"), QStringLiteral(" ALIGN =RIGHT")) +
                        detailHeading(QStringLiteral("APLICADO"), QStringLiteral(" ALIGN =RIGHT ")) + QStringLiteral("</TR>"));
            },
            [&] {
                // The link's key is put together from the separate origin columns, while the
                // visible text shows the type and the joined id. Both come from the application's
                // row, so they name the same voucher.
                const VoucherKey settled{vb::CStr(rs("Tco_Origen")), vb::CStr(rs("SUCURSAL_ORIGEN")),
                                         vb::CStr(rs("Numero_Origen")), vb::CStr(rs("Letra_Origen"))};
                // Importe is the settled voucher's own total and Aplicado the part this receipt
                // covers: a voucher of 1000 paid with 400 here shows 1000 and 400.
                return QStringLiteral("<TR VALIGN=TOP>") + detailRowCell(htmlValue(rs("Fecha"))) +
                       voucherLinkCell(voucherLink(settled), htmlValue(rs("Tco_Origen")) + QStringLiteral(" ") +
                                                                 htmlValue(rs("IDCOMPROBANTE_ORIGEN"))) +
                       detailRightValue(rs("Importe")) + detailRightValue(rs("Aplicado")) +
                       QStringLiteral("</TR>");
            });
    }

    // The total in words and figures, the concept, the discounts and the retentions.
    void amounts()
    {
        m_page.line([&] {
            // Read once so that the words and the figure in brackets come from the same value.
            // Both header statements replace a Null total with 0, so the conversion to text always
            // gets a number.
            const QVariant importe = m_header("Importe");
            return QStringLiteral("</table></table><br><hr HEIGHT=3 NOSHADE><table  NOSHADE BORDER=0  CELLSPACING=0 "
                                  "CELLPADDING=0><tr BGCOLOR=FFFFFF>") +
                   QStringLiteral("<td class=TableCABpIE ><B> TOTAL:   </B></td>") + QStringLiteral("<td class=TableCABpIE>") +
                   QStringLiteral("&nbsp;&nbsp;") + htmlEscape(UtilCadenas().ImporteEnLetras(vb::CStr(importe))) +
                   QStringLiteral(" (") + htmlValue(importe) + QStringLiteral(")") + QStringLiteral("</td> </TR></TABLE>");
        });
        m_page.line([&] {
            return QStringLiteral("<table NOSHADE BORDER=0  CELLSPACING=0 CELLPADDING=0><tr BGCOLOR=FFFFFF>") +
                   QStringLiteral("<td class=TableCABpIE ><B> EN CONCEPTO DE:   </B></td>") +
                   QStringLiteral("<td class=TableCABpIE>") + QStringLiteral("&nbsp;&nbsp;") + value("COMENTARIOS") +
                   QStringLiteral("</td> </TR></TABLE>");
        });
        m_page.line([&] {
            // A purchase voucher's header has none of these amounts: its box shows them empty.
            const auto amount = [&](const char* field) {
                return m_header.HasField(QLatin1String(field)) ? value(field) : QString();
            };
            // Each value cell starts with a non-breaking space, so a cell of the bordered table
            // still has content when its amount is empty, as for a purchase voucher.
            return QStringLiteral("<BR><table  NOSHADE BORDER=1 CELLSPACING=0 CELLPADDING=0><tr BGCOLOR=FFFFFF>") +
                   QStringLiteral("<td class=TableCABpIE > <B> DESCUENTOS OTORGADOS &nbsp;</B></td>") +
                   QStringLiteral("<td class=TableCABpIE>&nbsp") + amount("DESCUENTOS") + QStringLiteral("</td></TR><TR>") +
                   QStringLiteral("<td class=TableCABpIE> <B> RETENCION GANACIAS   </B></td>") +
                   QStringLiteral("<td class=TableCABpIE>&nbsp") + amount("RETGAN_Importe") +
                   QStringLiteral("</td></TR><TR>") + QStringLiteral("<td class=TableCABpIE> <B> RETENCION I. BRUTOS  </B></td>") +
                   QStringLiteral("<td class=TableCABpIE>&nbsp") + amount("RETIBR_Importe") +
                   QStringLiteral("</td></TR><TR>") + QStringLiteral("<td class=TableCABpIE> <B> RETENCION IVA   </B></td>") +
                   QStringLiteral("<td class=TableCABpIE>&nbsp") + amount("RETIVA_Importe") + QStringLiteral("</td></TR>") +
                   QStringLiteral("</table> <hr HEIGHT=3 NOSHADE>");
        });
    }

    PageWriter m_page;
    VoucherKey m_key;
    // Decides which header statement is used, whether the complement is read and, together with
    // the type's group, where the settled vouchers are looked up.
    bool m_esVenta;
    // Opened by write and kept on its row until the business unit line; a section that moved it
    // would change what the following ones show.
    Recordset m_header;
};

} // namespace

void GenerarDetalleRecibo(const QString& strArchivo, const VoucherKey& key, bool EsVenta, const clsCtrlDiff_HTM& mHTM)
{
    // The object lives just for this statement: its writer and header recordset are released when
    // the page has been written.
    ReceiptPage(strArchivo, key, EsVenta).write(mHTM);
}
