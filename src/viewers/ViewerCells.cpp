/*
 * Builds the HTML of the article table as strings and leaves the writing to its callers. The
 * heading and the row each have four fixed columns followed by one column per entry of `amounts`,
 * so a page must pass captions and field names in the same number and order. With three amounts,
 * as on a sales page, both come to seven cells.
 */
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
    // Captions are inserted as they stand, without the escaping that field values get, so they
    // must already be valid markup.
    for (const QString& amount : amounts)
        columns += QStringLiteral("<TD CLASS=TableCABDetalle ALIGN=RIGHT >") + amount + QStringLiteral("</TD>");
    // The closing tag of the heading row is added here, after the last amount, because the number
    // of columns is known only now.
    return linesSectionHeading(QStringLiteral("INSUMOS"), columns + QStringLiteral("</TR>"));
}

QString articleRow(Recordset& rs, CodeCell code, const QStringList& amounts)
{
    QString row = QStringLiteral("<TR VALIGN=TOP>");
    // The two forms differ only in the blanks around the code: three before and none after for
    // sales, two before and one after for purchases.
    row += code == CodeCell::Sales ? QStringLiteral("<TD CLASS=TableROWDetalle>   <font color=BLACK>") +
                                         htmlTrimmedValue(rs("IdArticulo")) + QStringLiteral("</TD>")
                                   : QStringLiteral("<TD CLASS=TableROWDetalle>  <font color=BLACK>") +
                                         htmlTrimmedValue(rs("IdArticulo")) + QStringLiteral(" </TD>");
    row += QStringLiteral("<TD CLASS=TableROWDetalle> <font color=BLACK>") + htmlTrimmedValue(rs("Descripcion")) +
           QStringLiteral(" </TD>");
    row += QStringLiteral("<TD CLASS=TableROWDetalle>") + htmlValue(rs("IdUnidad")) + QStringLiteral("</TD>");
    row += rightCell(rs("Cantidad"));
    // Each entry is a field name of rs, read from the current record and shown in the right-hand
    // cell form, like the quantity.
    for (const QString& amount : amounts)
        row += rightCell(rs(amount));
    return row + QStringLiteral("</TR>");
}

} // namespace viewercells
