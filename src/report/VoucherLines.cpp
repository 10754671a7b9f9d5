// The line sections of the voucher page: articles (INSUMOS), labour (TAREAS) and remarks (OBSERVACIONES).
#include "Html.h"
#include "PageBands.h"
#include "PageSql.h"
#include "PageWriter.h"
#include "VoucherSections.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/Currency.h"
#include "platform/Vb.h"

namespace
{

// The opening includes the whole tag and anything to stand before the value, such as blanks or a
// font tag. The value is inserted unescaped, so callers pass it through one of the html functions
// first.
QString cell(const QString& opening, const QString& value, const QString& closing = QStringLiteral("</TD>"))
{
    return opening + value + closing;
}

// The opening of a left-aligned detail cell, meant as the first argument of cell.
const QString Plain = QStringLiteral("<TD CLASS=TableROWDetalle>");

QString row(const QString& cells)
{
    return QStringLiteral("<TR VALIGN=TOP>") + cells + QStringLiteral("</TR>");
}

// The rows of the voucher in its family's table, and for sales of the complement (a number; Null as 0).
QString detailQuery(const VoucherKey& key, bool EsVenta, const QVariant& IdComplemento, const QString& columns,
                    const QString& salesTable, const QString& purchaseTable)
{
    // The complement condition is appended at the end, so voucherRowsQuery must return a statement
    // that ends inside its WHERE clause; an ORDER BY there would break the sales queries.
    // Purchases drop the complement whatever its value.
    const QString sql = voucherRowsQuery(columns, EsVenta ? salesTable : purchaseTable, key);
    return EsVenta ? sql + QStringLiteral(" and idcomplemento=") + sqlNumberOrZero(IdComplemento) : sql;
}

// A number of the detail rows as a currency amount: its text read the way the amount fields are.
Currency amountOf(const QVariant& value)
{
    // insumosRow tests for Null before it calls this, so that a missing number gives an empty cell
    // and not a calculated amount.
    return UtilCadenas().TextoACurrency(vb::CStr(value));
}

} // namespace

QString detailRightCell(const QString& value)
{
    // Takes finished HTML and does not escape it. detailRightValue is the variant for a raw field
    // value.
    return QStringLiteral("<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>") + value + QStringLiteral("</TD>");
}

QString detailRightValue(const QVariant& value)
{
    return detailRightCell(htmlValue(value));
}

// The attributes are joined directly to the class name, so they must begin with a blank: "
// ALIGN=RIGHT " works, while "ALIGN=RIGHT" would become part of the class.
QString detailHeading(const QString& text, const QString& attributes)
{
    return QStringLiteral("<TD CLASS=TableCABDetalle") + attributes + QStringLiteral(">") + text +
           QStringLiteral("</TD>");
}

// Four fixed columns, then one for each amount. The amounts must come in the same number and order
// as the field names given to articleRow, since nothing else ties a heading to its column.
QString articlesHeading(const QStringList& amounts)
{
    QString columns = detailHeading(QStringLiteral("CODIGO")) + detailHeading(QStringLiteral("DESCRIPCION")) +
                      detailHeading(QStringLiteral("UNIDAD"), QStringLiteral(" ")) +
                      detailHeading(QStringLiteral("CANTIDAD"), QStringLiteral(" ALIGN=right "));
    for (const QString& amount : amounts)
        columns += detailHeading(amount, QStringLiteral(" ALIGN=RIGHT "));
    return sectionHeading(QStringLiteral("INSUMOS"), columns + QStringLiteral("</TR>"));
}

// `amounts` and `unit` are field names, not values, so one function can serve queries whose
// columns differ. With "Importe" and "Total" the row has 4 + 2 = 6 cells, as many as
// articlesHeading makes for two amounts.
QString articleRow(Recordset& rs, CodeCell code, const QStringList& amounts, const QString& unit)
{
    // The two kinds of code cell differ just in the blanks around the code, before it and before
    // the closing tag.
    QString line = code == CodeCell::Sales
                       ? cell(QStringLiteral("<TD CLASS=TableROWDetalle>   <font color=BLACK>"),
                              htmlTrimmedValue(rs(QStringLiteral("IdArticulo"))))
                       : cell(QStringLiteral("<TD CLASS=TableROWDetalle>  <font color=BLACK>"),
                              htmlTrimmedValue(rs(QStringLiteral("IdArticulo"))), QStringLiteral(" </TD>"));
    line += cell(QStringLiteral("<TD CLASS=TableROWDetalle> <font color=BLACK>"),
                 htmlTrimmedValue(rs(QStringLiteral("Descripcion"))), QStringLiteral(" </TD>"));
    line += cell(Plain, htmlValue(rs(unit))) + detailRightValue(rs(QStringLiteral("Cantidad")));
    for (const QString& amount : amounts)
        line += detailRightValue(rs(amount));
    return row(line);
}

// Five columns, in the order in which tareasRow writes its cells.
QString tareasHeading()
{
    return sectionHeading(QStringLiteral("TAREAS"),
                          detailHeading(QStringLiteral("CODIGO")) + detailHeading(QStringLiteral("DESCRIPCION")) +
                              detailHeading(QStringLiteral("HORAS"), QStringLiteral(" ALIGN=RIGHT ")) +
                              detailHeading(QStringLiteral("VALOR"), QStringLiteral(" ALIGN=RIGHT ")) +
                              detailHeading(QStringLiteral("TOTAL"), QStringLiteral(" ALIGN=RIGHT ")) +
                              QStringLiteral("</TR>"));
}

// Three columns for the three cells of observacionesRow.
QString observacionesHeading()
{
    return sectionHeading(QStringLiteral("OBSERVACIONES"),
                          detailHeading(QStringLiteral("TIPO")) + detailHeading(QStringLiteral("OBSERVACIONES")) +
                              detailHeading(QStringLiteral("IMPORTE"), QStringLiteral(" ALIGN =RIGHT ")) +
                              QStringLiteral("</TR>"));
}

// Sales ask for three columns more: ALICIVA, IMPORTE_S_IVA and IMPORTEDTO, which the sales branch
// of insumosRow shows or calculates with. A field read in either branch must be in the matching
// list here.
QString insumosQuery(const VoucherKey& key, bool EsVenta, const QVariant& IdComplemento)
{
    return detailQuery(key, EsVenta, IdComplemento,
                       EsVenta ? QStringLiteral("IDARTICULO,DESCRIPCION,ALICIVA,IMPORTE_S_IVA,IDUNIDAD,CANTIDAD,"
                                                "IMPORTE,TOTAL,IMPORTEDTO")
                               : QStringLiteral("IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,IMPORTE,TOTAL"),
                       QStringLiteral("V_MV_CPTEInsumos"), QStringLiteral("C_mv_CPTEInsumos"));
}

// The columns are the same for both families, so tareasRow needs no distinction between sales and
// purchases; only the table differs.
QString tareasQuery(const VoucherKey& key, bool EsVenta, const QVariant& IdComplemento)
{
    return detailQuery(key, EsVenta, IdComplemento, QStringLiteral("IDTAREA,DESCRIPCION,HORAS,VALORHORA,TOTAL"),
                       QStringLiteral("V_MV_CPTETareas"), QStringLiteral("C_mv_CPTETareas"));
}

QString observacionesQuery(const VoucherKey& key, bool EsVenta, const QVariant& IdComplemento)
{
    return detailQuery(key, EsVenta, IdComplemento, QStringLiteral("TIPO_OBS,OBSERVACION,IMPORTE"),
                       QStringLiteral("V_MV_CPTE_Observ"), QStringLiteral("C_mv_CPTE_Observ"));
}

// A purchase goes through the shared articleRow. A sale builds its own row, because it has the tax
// rate, the net amount and the discount as well.
QString insumosRow(Recordset& rs, bool EsVenta)
{
    if (!EsVenta) return articleRow(rs, CodeCell::Purchase, {QStringLiteral("Importe"), QStringLiteral("Total")});
    const auto value = [&](const char* field) { return htmlValue(rs(QLatin1String(field))); };
    // The net amount: quantity times the price without VAT, as currency amounts; nothing when either is Null.
    const QVariant cantidad = rs(QStringLiteral("Cantidad"));
    // Both factors must be present. A price of 100 and a quantity of 3 give 300, while a Null in
    // either leaves the cell empty, so an unknown amount is not mistaken for zero.
    const QVariant sinIva = rs(QStringLiteral("Importe_S_IVA"));
    const QString neto = vb::IsNull(cantidad) || vb::IsNull(sinIva)
                             ? QString()
                             : htmlValue(QVariant::fromValue(amountOf(sinIva) * amountOf(cantidad)));
    // Nine cells, in the order of the sales heading in writeLineSections: code, description, rate,
    // net, unit, quantity, amount, discount, total. A change to one has to be made in the other.
    return row(cell(QStringLiteral("<TD CLASS=TableROWDetalle>   <font color=BLACK>"),
                    htmlTrimmedValue(rs(QStringLiteral("IdArticulo")))) +
               cell(QStringLiteral("<TD CLASS=TableROWDetalle> <font color=BLACK>"),
                    htmlTrimmedValue(rs(QStringLiteral("Descripcion"))), QStringLiteral(" </TD>")) +
               cell(Plain, value("AlicIVA")) + cell(Plain, neto) + cell(Plain, value("IdUnidad")) +
               detailRightCell(htmlValue(cantidad)) + detailRightCell(value("Importe")) +
               detailRightCell(value("ImporteDTO")) + detailRightCell(value("Total")));
}

// The stored figure is in minutes although the field and the heading speak of hours. 90 minutes
// become 1.5 and 50 become 0.83, printed with two decimals.
QString taskHours(const QVariant& minutes)
{
    // Null gives an empty text, so a task without a time differs from one of zero minutes, which
    // is printed as a zero with two decimals.
    if (vb::IsNull(minutes)) return QString();
    return vb::Format(vb::Val(vb::CStr(minutes)) / 60, QStringLiteral("0.00"));
}

// Horas goes through taskHours and the other numbers are printed as stored. Total is read from the
// row; it is not recalculated from the hours and ValorHora.
QString tareasRow(Recordset& rs)
{
    return row(cell(QStringLiteral("<TD CLASS=TableROWDetalle>   "), htmlTrimmedValue(rs(QStringLiteral("IDTAREA"))),
                    QStringLiteral(" </TD>")) +
               cell(QStringLiteral("<TD CLASS=TableROWDetalle> "), htmlTrimmedValue(rs(QStringLiteral("Descripcion"))),
                    QStringLiteral(" </TD>")) +
               detailRightCell(htmlEscape(taskHours(rs(QStringLiteral("Horas"))))) +
               detailRightValue(rs(QStringLiteral("ValorHora"))) + detailRightValue(rs(QStringLiteral("Total"))));
}

// The type is trimmed, while the remark itself keeps its blanks.
QString observacionesRow(Recordset& rs)
{
    return row(cell(QStringLiteral("<TD CLASS=TableROWDetalle>  "), htmlTrimmedValue(rs(QStringLiteral("tipo_obs"))),
                    QStringLiteral(" </TD>")) +
               cell(Plain, htmlValue(rs(QStringLiteral("Observacion")))) +
               detailRightValue(rs(QStringLiteral("Importe"))));
}

// Writes articles, tasks and remarks in that order, each from its own query on the same key and
// complement.
void writeLineSections(const VoucherPageParts& parts)
{
    PageWriter& page = parts.page;
    // The sales detail rows belong to the header's complement.
    QVariant complement;
    // Purchases skip the read and leave the complement unset, which detailQuery ignores. For a
    // sale a failed read ends the method before any section is written, because all three queries
    // filter by the complement.
    if (parts.EsVenta && !page.step([&] { complement = parts.header(QStringLiteral("IdComplemento")); })) return;
    // The three sections reuse this recordset one after the other, and the row callbacks read its
    // current row through the reference.
    Recordset rs;
    page.listSection(
        rs, insumosQuery(parts.key, parts.EsVenta, complement),
        [&] {
            // The purchase heading names IMPORTE and TOTAL in the order in which insumosRow asks
            // for the fields. The sales heading is written out here because its columns do not fit
            // articlesHeading.
            if (!parts.EsVenta) return articlesHeading({QStringLiteral("IMPORTE"), QStringLiteral("TOTAL")});
            return sectionHeading(
                QStringLiteral("INSUMOS"),
                detailHeading(QStringLiteral("CODIGO")) + detailHeading(QStringLiteral("DESCRIPCION")) +
                    detailHeading(QStringLiteral("ALICUOTA")) + detailHeading(QStringLiteral("NETO")) +
                    detailHeading(QStringLiteral("UNIDAD"), QStringLiteral(" ")) +
                    detailHeading(QStringLiteral("CANTIDAD"), QStringLiteral(" ALIGN=right ")) +
                    detailHeading(QStringLiteral("IMPORTE"), QStringLiteral(" ALIGN=RIGHT ")) +
                    detailHeading(QStringLiteral("DTO"), QStringLiteral(" ALIGN=RIGHT ")) +
                    detailHeading(QStringLiteral("TOTAL"), QStringLiteral(" ALIGN=RIGHT ")) + QStringLiteral("</TR>"));
        },
        [&] { return insumosRow(rs, parts.EsVenta); });
    // The heading function is passed directly because it needs nothing from the voucher; the row
    // callback needs the recordset and is therefore a lambda.
    page.listSection(rs, tareasQuery(parts.key, parts.EsVenta, complement), tareasHeading,
                     [&] { return tareasRow(rs); });
    page.listSection(rs, observacionesQuery(parts.key, parts.EsVenta, complement), observacionesHeading,
                     [&] { return observacionesRow(rs); });
}
