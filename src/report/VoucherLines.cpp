// The line sections of the voucher page: articles (INSUMOS), labour (TAREAS) and remarks (OBSERVACIONES).
#include "Html.h"
#include "PageBands.h"
#include "PageWriter.h"
#include "VoucherSections.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/Currency.h"
#include "platform/Vb.h"

namespace
{

// "<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>" value "</TD>", the right-aligned cells.
QString rightCell(const QString& value)
{
    return QStringLiteral("<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>") + value + QStringLiteral("</TD>");
}

QString cell(const QString& opening, const QString& value, const QString& closing = QStringLiteral("</TD>"))
{
    return opening + value + closing;
}

const QString Plain = QStringLiteral("<TD CLASS=TableROWDetalle>");

QString row(const QString& cells)
{
    return QStringLiteral("<TR VALIGN=TOP>") + cells + QStringLiteral("</TR>");
}

// "SELECT " columns fragment type "' and idcomprobante='" id, and for sales the complement.
QString detailQuery(const VoucherPageParts& parts, const QString& columns, const QString& salesTable,
                    const QString& purchaseTable)
{
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" from ") +
                  (parts.EsVenta ? salesTable : purchaseTable) + QStringLiteral("  with(nolock) WHERE TC=") +
                  sqlText(UtilCadenas().Rellenar(parts.key.type, 4)) + QStringLiteral(" and idcomprobante=") +
                  sqlText(parts.idComprobante());
    if (parts.EsVenta) sql += QStringLiteral(" and idcomplemento=") + sqlNumber(parts.header("IdComplemento"));
    return sql;
}

// A section's heading line: its title and its column headings.
QString sectionHeading(const QString& title, const QString& headings)
{
    return SectionOpener + sectionTitle(title) + TableOpener + QStringLiteral("<TR VALIGN=TOP BGCOLOR=aeaaea>") +
           headings;
}

QString heading(const QString& text, const QString& attributes = QString())
{
    return QStringLiteral("<TD CLASS=TableCABDetalle") + attributes + QStringLiteral(">") + text +
           QStringLiteral("</TD>");
}

// A number of the detail rows as a currency amount: its text read the way the amount fields are (a Null as 0).
Currency amountOf(Recordset& rs, const char* field)
{
    return UtilCadenas().TextoACurrency(vb::CStr(rs(QLatin1String(field))));
}

} // namespace

QString insumosQuery(const VoucherPageParts& parts)
{
    return detailQuery(parts,
                       parts.EsVenta ? QStringLiteral("IDARTICULO,DESCRIPCION,ALICIVA,IMPORTE_S_IVA,IDUNIDAD,CANTIDAD,"
                                                      "IMPORTE,TOTAL,IMPORTEDTO")
                                     : QStringLiteral("IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,IMPORTE,TOTAL"),
                       QStringLiteral("V_MV_CPTEInsumos"), QStringLiteral("C_mv_CPTEInsumos"));
}

QString tareasQuery(const VoucherPageParts& parts)
{
    return detailQuery(parts, QStringLiteral("IDTAREA,DESCRIPCION,HORAS,VALORHORA,TOTAL"),
                       QStringLiteral("V_MV_CPTETareas"), QStringLiteral("C_mv_CPTETareas"));
}

QString observacionesQuery(const VoucherPageParts& parts)
{
    return detailQuery(parts, QStringLiteral("TIPO_OBS,OBSERVACION,IMPORTE"), QStringLiteral("V_MV_CPTE_Observ"),
                       QStringLiteral("C_mv_CPTE_Observ"));
}

QString insumosRow(Recordset& rs, bool EsVenta)
{
    const auto value = [&](const char* field) { return htmlValue(rs(QLatin1String(field))); };
    if (!EsVenta) {
        return row(cell(QStringLiteral("<TD CLASS=TableROWDetalle>  <font color=BLACK>"),
                        htmlTrimmedValue(rs(QStringLiteral("IdArticulo"))), QStringLiteral(" </TD>")) +
                   cell(QStringLiteral("<TD CLASS=TableROWDetalle> <font color=BLACK>"),
                        htmlTrimmedValue(rs(QStringLiteral("Descripcion"))), QStringLiteral(" </TD>")) +
                   cell(Plain, value("IdUnidad")) + rightCell(value("Cantidad")) + rightCell(value("Importe")) +
                   rightCell(value("Total")));
    }
    // The net amount: quantity times the price without VAT, as currency amounts.
    const Currency neto = amountOf(rs, "Importe_S_IVA") * amountOf(rs, "Cantidad");
    return row(cell(QStringLiteral("<TD CLASS=TableROWDetalle>   <font color=BLACK>"),
                    htmlTrimmedValue(rs(QStringLiteral("IdArticulo")))) +
               cell(QStringLiteral("<TD CLASS=TableROWDetalle> <font color=BLACK>"),
                    htmlTrimmedValue(rs(QStringLiteral("Descripcion"))), QStringLiteral(" </TD>")) +
               cell(Plain, value("AlicIVA")) + cell(Plain, htmlValue(QVariant::fromValue(neto))) +
               cell(Plain, value("IdUnidad")) + rightCell(value("Cantidad")) + rightCell(value("Importe")) +
               rightCell(value("ImporteDTO")) + rightCell(value("Total")));
}

QString tareasRow(Recordset& rs)
{
    // Hours are stored in minutes.
    const double horas = vb::Val(vb::CStr(rs(QStringLiteral("Horas")))) / 60;
    return row(cell(QStringLiteral("<TD CLASS=TableROWDetalle>   "), htmlTrimmedValue(rs(QStringLiteral("IDTAREA"))),
                    QStringLiteral(" </TD>")) +
               cell(QStringLiteral("<TD CLASS=TableROWDetalle> "), htmlTrimmedValue(rs(QStringLiteral("Descripcion"))),
                    QStringLiteral(" </TD>")) +
               rightCell(htmlEscape(vb::Format(horas, QStringLiteral("0.00")))) +
               rightCell(htmlValue(rs(QStringLiteral("ValorHora")))) + rightCell(htmlValue(rs(QStringLiteral("Total")))));
}

QString observacionesRow(Recordset& rs)
{
    return row(cell(QStringLiteral("<TD CLASS=TableROWDetalle>  "), htmlTrimmedValue(rs(QStringLiteral("tipo_obs"))),
                    QStringLiteral(" </TD>")) +
               cell(Plain, htmlValue(rs(QStringLiteral("Observacion")))) +
               rightCell(htmlValue(rs(QStringLiteral("Importe")))));
}

void writeLineSections(const VoucherPageParts& parts)
{
    PageWriter& page = parts.page;
    Recordset rs;
    const auto section = [&](const QString& sql, const QString& title, const QString& headings,
                             const std::function<QString()>& line) {
        page.listSection(rs, sql, [&] { return sectionHeading(title, headings); }, line);
    };
    const QString codigo = heading(QStringLiteral("CODIGO"));
    const QString descripcion = heading(QStringLiteral("DESCRIPCION"));
    const QString unidad = heading(QStringLiteral("UNIDAD"), QStringLiteral(" "));
    const QString cantidad = heading(QStringLiteral("CANTIDAD"), QStringLiteral(" ALIGN=right "));
    const QString importe = heading(QStringLiteral("IMPORTE"), QStringLiteral(" ALIGN=RIGHT "));
    const QString total = heading(QStringLiteral("TOTAL"), QStringLiteral(" ALIGN=RIGHT ")) + QStringLiteral("</TR>");
    const QString insumos =
        parts.EsVenta ? codigo + descripcion + heading(QStringLiteral("ALICUOTA")) + heading(QStringLiteral("NETO")) +
                            unidad + cantidad + importe + heading(QStringLiteral("DTO"), QStringLiteral(" ALIGN=RIGHT ")) +
                            total
                      : codigo + descripcion + unidad + cantidad + importe + total;
    section(insumosQuery(parts), QStringLiteral("INSUMOS"), insumos, [&] { return insumosRow(rs, parts.EsVenta); });
    section(tareasQuery(parts), QStringLiteral("TAREAS"),
            codigo + descripcion + heading(QStringLiteral("HORAS"), QStringLiteral(" ALIGN=RIGHT ")) +
                heading(QStringLiteral("VALOR"), QStringLiteral(" ALIGN=RIGHT ")) + total,
            [&] { return tareasRow(rs); });
    section(observacionesQuery(parts), QStringLiteral("OBSERVACIONES"),
            heading(QStringLiteral("TIPO")) + heading(QStringLiteral("OBSERVACIONES")) +
                heading(QStringLiteral("IMPORTE"), QStringLiteral(" ALIGN =RIGHT ")) + QStringLiteral("</TR>"),
            [&] { return observacionesRow(rs); });
}
