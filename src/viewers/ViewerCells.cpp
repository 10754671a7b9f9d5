#include "ViewerCells.h"

#include "erplib/Recordset.h"
#include "report/Html.h"
#include "report/PageBands.h"
#include "report/VoucherSections.h"

namespace viewercells
{

QString rightCell(const QVariant& value)
{
    return detailRightCell(htmlValue(value));
}

QString articlesHeading(const QStringList& amounts)
{
    QString columns = QStringLiteral("<TD CLASS=TableCABDetalle>CODIGO</TD>") +
                      QStringLiteral("<TD CLASS=TableCABDetalle>DESCRIPCION</TD>") +
                      QStringLiteral("<TD CLASS=TableCABDetalle >UNIDAD</TD>") +
                      QStringLiteral("<TD CLASS=TableCABDetalle ALIGN=right >CANTIDAD</TD>");
    for (const QString& amount : amounts)
        columns += QStringLiteral("<TD CLASS=TableCABDetalle ALIGN=RIGHT >") + amount + QStringLiteral("</TD>");
    return linesSectionHeading(QStringLiteral("INSUMOS"), columns + QStringLiteral("</TR>"));
}

QString articleRow(Recordset& rs, CodeCell code, const QStringList& amounts)
{
    QString row = QStringLiteral("<TR VALIGN=TOP>");
    row += code == CodeCell::Sales ? QStringLiteral("<TD CLASS=TableROWDetalle>   <font color=BLACK>") +
                                         htmlTrimmedValue(rs("IdArticulo")) + QStringLiteral("</TD>")
                                   : QStringLiteral("<TD CLASS=TableROWDetalle>  <font color=BLACK>") +
                                         htmlTrimmedValue(rs("IdArticulo")) + QStringLiteral(" </TD>");
    row += QStringLiteral("<TD CLASS=TableROWDetalle> <font color=BLACK>") + htmlTrimmedValue(rs("Descripcion")) +
           QStringLiteral(" </TD>");
    row += QStringLiteral("<TD CLASS=TableROWDetalle>") + htmlValue(rs("IdUnidad")) + QStringLiteral("</TD>");
    row += rightCell(rs("Cantidad"));
    for (const QString& amount : amounts)
        row += rightCell(rs(amount));
    return row + QStringLiteral("</TR>");
}

QString complementCell(Recordset& header, bool esVenta)
{
    return QStringLiteral("<TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 NOWRAP>") +
           (esVenta ? htmlValue(header("IdComplemento")) : QString()) + QStringLiteral("</TD></TR>");
}

QString commentsAndContact(Recordset& header)
{
    return QStringLiteral("<TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=15>") +
           QStringLiteral("<B>Observaciones:</B></TD>") + QStringLiteral("<TD class=TableCabeceraValor COLSPAN=1><B>") +
           htmlValue(header("COMENTARIOS")) + QStringLiteral("</B></TD>") +
           QStringLiteral("</TR><TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=4>") +
           QStringLiteral("<B>Contacto:</B></TD><TD COLSPAN=3> </TD>") +
           QStringLiteral("<TD class=TableCabeceraValor COLSPAN=19>") + htmlValue(header("Contacto")) +
           QStringLiteral("</TD>") + QStringLiteral("<TD COLSPAN=8> </TD><TD class=TableCabeceraCaption COLSPAN=4>") +
           QStringLiteral("<B>Tel:</B></TD><TD COLSPAN=3> </TD><TD class=TableCabeceraValor COLSPAN=6>") +
           htmlValue(header("TELEFONO")) + QStringLiteral("</TD><TD COLSPAN=3> </TD>");
}

} // namespace viewercells
