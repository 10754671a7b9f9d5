/*
 * Builds the HTML fragments that the report pages have in common and writes them in order through
 * a PageWriter. Functions returning QString only compose markup or SQL, while the write functions
 * run the queries and send the lines. Many fragments leave a table open on purpose, so that the
 * rows written next fall inside it and a later fragment closes it. Database and key values are
 * escaped here, but titles, headings and cell texts passed in as markup mostly are not.
 */
#include "PageBands.h"

#include "Html.h"
#include "PageSql.h"
#include "PageHead.h"
#include "PageWriter.h"
#include "core/Configuration.h"
#include "erplib/Recordset.h"
#include "platform/Vb.h"

const QString TableOpener = QStringLiteral("<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 BORDER=0>");
// Leaves its last cell open, so whatever follows is nested in it.
const QString SectionOpener = QStringLiteral("<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61><br>");

namespace
{

const QString SpacerRow = QStringLiteral("<TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD></TR>");

} // namespace

QString sectionTitle(const QString& title)
{
    return QStringLiteral("<FONT SIZE=1 FACE=' Times New Roman '><B>") + title + QStringLiteral("</B>");
}

// Title, headings and colour go in unescaped, so they must be markup or text already escaped. The
// table stays open for the section's rows.
QString sectionHeading(const QString& title, const QString& headings, const QString& colour)
{
    return SectionOpener + sectionTitle(title) + TableOpener + QStringLiteral("<TR VALIGN=TOP BGCOLOR=") + colour +
           QStringLiteral(">") + headings;
}

QString companyBand(const QString& company)
{
    return TableOpener + QStringLiteral("<TR VALIGN=TOP>") +
           QStringLiteral("<TD COLSPAN=40 ROWSPAN=2 NOWRAP><FONT SIZE=4 COLOR=0000FF FACE=' Times New Roman '><B><I>") +
           htmlEscape(company) + QStringLiteral("</I></B></FONT></TD> ") + QStringLiteral("<TD COLSPAN=15> </TD>") +
           QStringLiteral("<TD COLSPAN=10><FONT SIZE=1 FACE=' Times New Roman'><I>Fecha</I></FONT></TD>") +
           QStringLiteral("<TD> </TD> ") +
           QStringLiteral("<TD COLSPAN=7 NOWRAP><FONT SIZE=2 FACE=' Times New Roman'><I>") + htmlValue(vb::Date()) +
           QStringLiteral("</I></FONT></TD> ") + QStringLiteral("</TR> ") + QStringLiteral("<TR VALIGN=TOP> ") +
           QStringLiteral("</TR> </TABLE>");
}

// For type FC, branch 0001, number 00001234 and letter A, the title is "Factura - 000100001234 A"
// when the description is "Factura", and "FC 000100001234 A" when there is none. A description
// that is present but Null still takes the first form, with nothing before the dash.
QString titleBand(const VoucherKey& key, const std::optional<QVariant>& description, TitleEnd withoutDescription)
{
    const QString idParts =
        htmlEscape(key.branch) + htmlEscape(key.number) + QStringLiteral(" ") + htmlEscape(key.letter);
    const QString title = description ? htmlValue(*description) + QStringLiteral(" - ") + idParts
                                      : htmlEscape(key.type) + QStringLiteral(" ") + idParts;
    QString band = TableOpener + SpacerRow +
                   QStringLiteral("<TR VALIGN=TOP><TD ALIGN=CENTER COLSPAN=76 ROWSPAN=2><FONT SIZE=4 FACE=' Times New "
                                  "Roman '><B><I><U>") +
                   title + QStringLiteral("</U></I></B></FONT></TD>") +
                   QStringLiteral("</TR><TR VALIGN=TOP></TR><TR VALIGN=TOP BGCOLOR=E8E8E8>") +
                   QStringLiteral("<TD ALIGN=CENTER COLSPAN=76><FONT SIZE=2 FACE=' Garamond '>(Detallado)</FONT></TD>");
    // TitleEnd matters only without a description; with one, the table always stays open for the
    // caller's rows.
    if (!description && withoutDescription == TitleEnd::Closed) return band + QStringLiteral("</TR></TABLE>");
    // One more cell completes the row: 76 columns of the centred cell plus 1 make the 77 that
    // SpacerRow spans.
    return band +
           QStringLiteral("<TD><FONT SIZE=1>&nbsp;</FONT></TD></TR><TR VALIGN=TOP><TD COLSPAN=77><FONT "
                          "SIZE=1>&nbsp;</FONT></TD>") +
           QStringLiteral("</TR>") + SpacerRow;
}

QString voucherTypeQuery(const QString& TC)
{
    return QStringLiteral("SELECT DESCRIPCION FROM TA_COMPROBANTES  with(nolock) WHERE CODIGO=") + sqlText(TC);
}

void writeCompanyBand(PageWriter& page)
{
    page.line([] { return companyBand(Cfg(QStringLiteral("NOMBRE"))); });
}

void writeTitleBand(PageWriter& page, const VoucherKey& key, const QString& descriptionSql, TitleEnd withoutDescription)
{
    Recordset rs;
    page.open(rs, descriptionSql);
    // Stays unset when the query gives no row or reading the field fails; titleBand then falls
    // back to the type code.
    std::optional<QVariant> description;
    if (page.hasRows(rs)) page.step([&] { description = rs("Descripcion"); });
    page.line([&] { return titleBand(key, description, withoutDescription); });
}

// The text is placed unescaped so that it can carry markup such as an anchor; plain values must be
// escaped by the caller.
QString detailRowCell(const QString& text)
{
    return QStringLiteral("<TD CLASS=TableRowdETALLE>") + text + QStringLiteral("</TD>");
}

// The HREF is unquoted, so a blank or ">" in the target would cut it short. Targets built by the
// functions of Links.h have such characters percent-encoded.
QString voucherLinkCell(const QString& target, const QString& text)
{
    return detailRowCell(QStringLiteral("<A HREF=") + target + QStringLiteral(">") + text);
}

// Starts by closing a table and then opens its own, which stays open for the rows of historyRow.
QString historyHeading()
{
    return QStringLiteral("<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61></TABLE><br><FONT SIZE=1 "
                          "FACE=' Times New Roman '>") +
           QStringLiteral("<B>HISTORIAL DE ACCIONES</B>") + TableOpener +
           QStringLiteral("<TR VALIGN=TOP BGCOLOR=E0EFE0>") +
           QStringLiteral("<TD CLASS=TableCABDetalle>TIPO ACCION</TD>") +
           QStringLiteral("<TD CLASS=TableCABDetalle>COMENTARIO</TD>") +
           QStringLiteral("<TD CLASS=TableCABDetalle>FECHA HORA</TD>") +
           QStringLiteral("<TD CLASS=TableCABDetalle>USUARIO</TD>") +
           QStringLiteral("<TD CLASS=TableCABDetalle>PC</TD></TR>");
}

// Letter case is ignored, so "m" gives MODIFICACION; an unknown code is returned unchanged and
// Null gives an empty text. The result is not escaped, which historyRow does.
QString actionWord(const QVariant& tipoAccion)
{
    const QString code = vb::CStr(tipoAccion);
    if (code.compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0) return QStringLiteral("ALTA");
    if (code.compare(QStringLiteral("B"), Qt::CaseInsensitive) == 0) return QStringLiteral("BAJA");
    if (code.compare(QStringLiteral("M"), Qt::CaseInsensitive) == 0) return QStringLiteral("MODIFICACION");
    return code;
}

// Cells pair with the five columns of historyHeading by position alone, so a change to one needs
// the same change in the other.
QString historyRow(Recordset& rs)
{
    const auto cell = [](const QString& value) {
        return QStringLiteral("<TD CLASS=TableRowDetalle>") + value + QStringLiteral("</TD>");
    };
    return QStringLiteral("<TR VALIGN=TOP>") + cell(htmlEscape(actionWord(rs("TIPO_ACCION")))) +
           cell(htmlValue(rs("SYSTEMUSER"))) + cell(htmlValue(rs("FechaHora"))) + cell(htmlValue(rs("Usuario"))) +
           cell(htmlValue(rs("PC"))) + QStringLiteral("</TR>");
}

QString voucherHistoryQuery(const VoucherKey& key, bool EsVenta, const QVariant& IdComplemento)
{
    QString sql = QStringLiteral("SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER") +
                  QStringLiteral(" from V_MV_CPTEACCIONES  with(nolock) WHERE TC=") + sqlText(paddedType(key.type)) +
                  QStringLiteral(" and IDCOMPROBANTE=") + sqlText(key.id());
    // Only sales narrow the history by complement; for purchases IdComplemento is ignored.
    if (EsVenta) sql += QStringLiteral(" AND IDCOMPLEMENTO=") + sqlText(vb::CStr(IdComplemento));
    return sql;
}

void writeHistory(PageWriter& page, Recordset& rs, const QString& sql)
{
    page.listSection(rs, sql, historyHeading, [&] { return historyRow(rs); });
}

void writeVoucherHistory(PageWriter& page, const VoucherKey& key, bool EsVenta, Recordset& header)
{
    QString sql;
    // The header field is read inside a step, and only for sales. If that read fails, the whole
    // history section is left out rather than queried without its complement filter.
    if (!page.step([&] { sql = voucherHistoryQuery(key, EsVenta, EsVenta ? header("IdComplemento") : QVariant()); }))
        return;
    Recordset rs;
    writeHistory(page, rs, sql);
}

// The header's query must return both UNegocio and unegociodescripcion.
QString businessUnitLine(Recordset& header)
{
    return QStringLiteral("<br> <HR NOSHADE> <font size=2 FACE=' Tahoma ' color=ff000e><b>  Unidad de negocio:  ") +
           htmlValue(header("UNegocio")) + QStringLiteral(" - ") + htmlValue(header("unegociodescripcion")) +
           QStringLiteral("</b></font>");
}

// Without an account the target ends at the letter, as in
// "_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A". An account that is given but empty
// still adds "_CABCUENTA_".
QString entryLinkLine(const VoucherKey& key, const std::optional<QString>& account)
{
    return QStringLiteral("<br> <HR NOSHADE> <A HREF=") + (account ? entryLink(key, *account) : entryLink(key)) +
           QStringLiteral("> [VER ASIENTO] <HR NOSHADE>");
}

// Must be the last call on a page, since it closes the writer. The caller passes in tableEnd the
// markup that ends the tables it still has open.
void writeClosingLines(PageWriter& page, const VoucherKey& key, const std::optional<QString>& account,
                       const QString& tableEnd)
{
    page.line(tableEnd);
    page.line(entryLinkLine(key, account));
    page.line(QStringLiteral("</body></html>"));
    page.close();
}

// The title is escaped, but each heading is written as it stands and must bring its own cell tags.
// The details table remains open for writeListRows.
void writeListTop(PageWriter& page, const QString& title, const QStringList& headings)
{
    page.line(getCabeceraHTML(QStringLiteral("CtrlDiff"), false));
    page.line(QStringLiteral("<TABLE Border=0 CellPadding=3 CellSpacing=0 WIDTH=100%><TR CLASS=TableTitulo><td "
                             "ALIGN=center >") +
              htmlEscape(title) + QStringLiteral("</td><TD ALIGN=right ></td></TR></TABLE>&nbsp"));
    page.line(QStringLiteral("<TABLE CLASS=TableDetalles WIDTH=100%>"));
    page.line(QStringLiteral("<TR> "));
    for (const QString& heading : headings)
        page.line(heading);
    page.line(QStringLiteral("</TR>"));
}

void writeListRows(PageWriter& page, Recordset& rs, const QString& sql, const std::function<QString()>& row,
                   const std::function<void()>& beforeRow)
{
    page.open(rs, sql);
    if (!page.firstRow(rs)) return;
    page.eachRow(rs, [&] {
        // Runs ahead of the row's opening tag with rs already on that row, so it can write lines
        // of its own or prepare values that row then uses. It may be empty.
        if (beforeRow) beforeRow();
        page.line(QStringLiteral("<TR>"));
        // The callback supplies everything after the opening TR, cells included.
        page.line(row);
    });
    page.line(QStringLiteral("</TABLE>"));
}
