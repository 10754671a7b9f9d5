// The customer block of the voucher page.
#include "Html.h"
#include "PageWriter.h"
#include "VoucherSections.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/Vb.h"

namespace
{

// The text a lookup by the code of `field` gives (empty when nothing matches).
QString lookedUp(Recordset& header, const QString& field, const QString& table, const QString& result,
                 const QString& key)
{
    // `field` is the column of the voucher header that holds the code, `key` the column of `table`
    // it is matched with, and `result` the column whose text is returned. For the seller, the
    // header's IdVendedor is looked up in v_ta_vendedores by IdVendedor and gives Nombre. The
    // result is escaped, so callers can put it straight into the page.
    const QVariant code = UtilCadenas().ValorCampo(header.Fields(field));
    return htmlValue(ConexionDatos().BuscarValor(table, vb::CStr(code), result, key, 8, QString(), true, false));
}

} // namespace

// An unset or Null value counts as false and is ruled out before the conversion. A numeric 0 is
// false and any other number, such as 1 or -1, is true.
bool isTrue(const QVariant& value)
{
    return value.isValid() && !value.isNull() && value.toBool();
}

// Opens the table and its first row and leaves both open: customerComplementLine must follow to
// end the row. The name and account are inserted as they come and must already be HTML, while the
// parts of the key are escaped here.
QString customerNameLine(const QString& name, const QString& account, const VoucherKey& key)
{
    return QStringLiteral("<TABLE><TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=5>") +
           QStringLiteral("<B>Sr/s.:</B></TD>") +
           QStringLiteral("<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=27 NOWRAP>") + name +
           QStringLiteral("</TD>") + QStringLiteral("<TD> </TD><TD class=TableCabeceraValor COLSPAN=10 NOWRAP>") +
           account + QStringLiteral("</TD>") + QStringLiteral("<TD> </TD><TD class=TableCabeceraValor COLSPAN=14>") +
           QStringLiteral("<B>") + htmlEscape(key.type) + QStringLiteral(" ") +
           htmlEscape(key.id()) + QStringLiteral("</B></TD>");
}

// Writes two complete rows: the address alone, then locality, postal code and date. All four texts
// must be escaped by the caller.
QString customerAddressLine(const QString& address, const QString& locality, const QString& postalCode,
                            const QString& date)
{
    return QStringLiteral("<TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=8>") +
           QStringLiteral("<B>Domicilio:</B></TD>") + QStringLiteral("<TD  class=TableCabeceravalor COLSPAN=27 NOWRAP>") +
           address + QStringLiteral("</TD>") +
           QStringLiteral("</TR><TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=8>") +
           QStringLiteral("<B>Localidad:</B></TD>") + QStringLiteral("<TD class=TableCabeceravalor COLSPAN=27 NOWRAP>") +
           locality + QStringLiteral("</TD>") +
           QStringLiteral("<TD  COLSPAN=4> </TD><TD class=TableCabeceraCaption COLSPAN=5>") +
           QStringLiteral("<B>Cp.</B></TD>") + QStringLiteral("<TD class=TableCabeceraValor COLSPAN=4 NOWRAP>") +
           postalCode + QStringLiteral("</TD>") +
           QStringLiteral("<TD COLSPAN=3> </TD><TD class=TableCabeceraCaption COLSPAN=11>") +
           QStringLiteral("<B>Fecha:</B></TD>") +
           QStringLiteral("<TD COLSPAN=3> </TD><TD class=TableCabeceraValor COLSPAN=5 NOWRAP>") + date +
           QStringLiteral("</TD></TR>");
}

// Ends the row that customerNameLine began. An empty complement still gives a cell and, above all,
// the closing tag of the row.
QString customerComplementLine(const QString& complement)
{
    return QStringLiteral("<TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 NOWRAP>") + complement +
           QStringLiteral("</TD></TR>");
}

// Writes the remarks row in full, then starts the contact row and leaves it open after the
// telephone. The caller must end it, with customerDateRowEnd for sales or a bare closing tag for
// purchases. The caption of the person is a parameter, so the line can serve a page that names
// somebody other than a contact.
QString customerRemarksLine(const QStringList& remarks, const QString& personCaption, const QString& person,
                            const QString& telephone)
{
    QString line = QStringLiteral("<TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=15>") +
                   QStringLiteral("<B>Observaciones:</B></TD>");
    // Each remark gets its own cell, also when its text is empty. An empty list leaves just the
    // caption in the row.
    for (const QString& remark : remarks)
        line += QStringLiteral("<TD class=TableCabeceraValor COLSPAN=1><B>") + remark + QStringLiteral("</B></TD>");
    return line + QStringLiteral("</TR><TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=4>") +
           QStringLiteral("<B>") + personCaption + QStringLiteral("</B></TD><TD COLSPAN=3> </TD>") +
           QStringLiteral("<TD class=TableCabeceraValor COLSPAN=19>") + person + QStringLiteral("</TD>") +
           QStringLiteral("<TD COLSPAN=8> </TD><TD class=TableCabeceraCaption COLSPAN=4>") +
           QStringLiteral("<B>Tel:</B></TD><TD COLSPAN=3> </TD><TD class=TableCabeceraValor COLSPAN=6>") + telephone +
           QStringLiteral("</TD><TD COLSPAN=3> </TD>");
}

// Ends the contact row that customerRemarksLine left open, so it makes sense only straight after
// that line. The caption and date are inserted unescaped.
QString customerDateRowEnd(const QString& caption, const QString& date)
{
    return QStringLiteral("<TD class=TableCabeceraCaption COLSPAN=7><B><I>") + caption +
           QStringLiteral("</I></B></TD>") +
           QStringLiteral("<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=10 NOWRAP>") + date +
           QStringLiteral("</FONT></TD></TR>");
}

// A complete row by itself: it needs the table open but no row open. It takes the header directly
// because its four values are read under fixed field names. The date after "Vence:" is
// FechaEstFin, the end that goes with the FechaEstInicio shown in the row above.
QString customerVehicleLine(Recordset& header)
{
    const auto value = [&](const char* field) { return htmlValue(header(QLatin1String(field))); };
    return QStringLiteral("<TR VALIGN=TOP>") +
           QStringLiteral("<TD class=TableCabeceraCaption COLSPAN=7><B>Matrícula:</B></TD>") +
           QStringLiteral("<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=17>") + value("Matricula") +
           QStringLiteral(" </TD>") + QStringLiteral("<TD class=TableCabeceraCaption COLSPAN=6><B>Modelo:</B></TD>") +
           QStringLiteral("<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=6>") + value("Modelo") +
           QStringLiteral("</TD>") + QStringLiteral("<TD class=TableCabeceraCaption COLSPAN=4><B>Serie:</B></TD>") +
           QStringLiteral("<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=10>") + value("Serie") +
           QStringLiteral("</TD>") + QStringLiteral("<TD class=TableCabeceraCaption COLSPAN=7><B>Vence:</B></TD>") +
           QStringLiteral("<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=9 NOWRAP>") + value("FechaEstFin") +
           QStringLiteral("</TD></TR> ");
}

// The lines are fragments of one table, and several of them open or close a row for a neighbour,
// so their order cannot be changed freely. Sales and purchases share the lines down to the contact
// row and then part.
void writeCustomerBlock(const VoucherPageParts& parts)
{
    PageWriter& page = parts.page;
    Recordset& rs = parts.header;
    // Reads a header field as escaped text. It is called inside the callbacks handed to page.line,
    // so the field is read as part of writing that line and not beforehand.
    const auto value = [&](const char* field) { return htmlValue(rs(QLatin1String(field))); };

    page.line([&] { return customerNameLine(value("Nombre"), value("Cuenta"), parts.key); });
    // Purchases have no complement to show, but the line is still written with an empty text
    // because it closes the row of the name.
    if (parts.EsVenta)
        page.line([&] { return customerComplementLine(value("IdComplemento")); });
    else
        page.line(customerComplementLine(QString()));
    // The flag is read in a step of its own, before any output. If the step ends without setting
    // it, the voucher is shown as not voided and the block goes on.
    bool voided = false;
    page.step([&] { voided = isTrue(rs("Anulada")); });
    if (voided) page.line(QStringLiteral("<TD CLASS=TableRow2 ALIGN=CENTER COLSPAN=6 NOWRAP>Comprobante ANULADO</TD></TR>"));

    page.line([&] {
        return customerAddressLine(value("Domicilio"), value("Localidad"), value("CODIGOPOSTAL"), value("Fecha"));
    });
    // COMENTARIOS and Observaciones go in as two remarks, so the row always has two remark cells
    // here, in this order.
    page.line([&] {
        return customerRemarksLine({value("COMENTARIOS"), value("Observaciones")}, QStringLiteral("Contacto:"),
                                   value("Contacto"), value("TELEFONO"));
    });
    // A purchase ends here. The bare closing tag ends the contact row left open by
    // customerRemarksLine, and the start date, vehicle, seller and sale condition are left out.
    if (!parts.EsVenta) {
        page.line(QStringLiteral("</TR>"));
        page.line(QStringLiteral("</TABLE>"));
        return;
    }
    // For sales the open contact row is completed with the start date, and the vehicle row follows
    // in the same table before it is closed.
    page.line([&] { return customerDateRowEnd(QStringLiteral("Inicio"), value("FechaEstInicio")); });
    page.line([&] { return customerVehicleLine(rs); });
    page.line(QStringLiteral("</TABLE>"));
    // The seller and the sale condition stand in a second table, opened and closed within this one
    // line. Each shows its code followed by the text looked up for it. A code without a match
    // still prints, with nothing after it.
    page.line([&] {
        return QStringLiteral("<TABLE><TR VALIGN=TOP>") +
               QStringLiteral("<TD class=TableCabeceraCaption COLSPAN=7><B>Vendedor:</B></TD>") +
               QStringLiteral("<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=17>") + value("IdVendedor") +
               QStringLiteral(" ") +
               lookedUp(rs, QStringLiteral("IdVendedor"), QStringLiteral("v_ta_vendedores"), QStringLiteral("Nombre"),
                        QStringLiteral("IdVendedor")) +
               QStringLiteral(" </TD>") +
               QStringLiteral("<TD class=TableCabeceraCaption COLSPAN=6><B>Cond. Venta:</B></TD>") +
               QStringLiteral("<TD COLSPAN=2> </TD><TD class=TableCabeceraValor COLSPAN=6>") +
               value("IDCOND_CPRA_VTA") + QStringLiteral(" ") +
               lookedUp(rs, QStringLiteral("IDCOND_CPRA_VTA"), QStringLiteral("v_ta_cpra_vta"),
                        QStringLiteral("Descripcion"), QStringLiteral("IdCond_Cpra_Vta")) +
               QStringLiteral("</TD>") + QStringLiteral("</TR> </TABLE>");
    });
}
