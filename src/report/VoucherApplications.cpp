// The linked sections of the voucher page: the vouchers this one applies, those that apply to it, the work
// order of a "PR" voucher and the reception reports of an "OC" or "RM" voucher.
#include "Html.h"
#include "PageBands.h"
#include "PageSql.h"
#include "PageWriter.h"
#include "VoucherSections.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/Vb.h"

namespace
{

// Pads one key part to the width given. Only receptionReportsQuery uses it here, because that
// query builds the origin identifier from its parts instead of calling key.id().
QString padded(const QString& value, int width)
{
    return UtilCadenas().Rellenar(value, width);
}

// Compares the whole code without regard to letter case and trims nothing, so "rm" matches "RM"
// but "RM " with a trailing blank does not.
bool isType(const QString& type, const char* code)
{
    return type.compare(QLatin1String(code), Qt::CaseInsensitive) == 0;
}

// An application row: three cells linking to the voucher named by the four fields, and the amount cell.
QString applicationRow(Recordset& rs, const char* type, const char* branch, const char* number, const char* letter,
                       const char* idComprobante, const QString& amountCell)
{
    // The four key fields are read as plain text. They go unescaped into voucherLink and are
    // escaped apart from that when they are printed in a cell.
    const auto text = [&](const char* field) { return vb::CStr(rs(QLatin1String(field))); };
    // One target serves all three link cells, so a click on the type, the identifier or the
    // printed number opens the same voucher.
    const QString target = voucherLink({text(type), text(branch), text(number), text(letter)});
    const QString printed = htmlValue(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("TC_PRINT")))) +
                            QStringLiteral(" ") +
                            htmlValue(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("IDCOMPROBANTE_PRINT"))));
    // Four cells in the order of applicationsHeading with its receipt column: TC, COMPROBANTE,
    // RECIBO, IMPORTE. The amount arrives as a finished cell because appliedByRow sometimes shows
    // dashes in its place.
    return QStringLiteral("<TR VALIGN=TOP>") + voucherLinkCell(target, htmlEscape(text(type))) +
           voucherLinkCell(target, htmlEscape(text(idComprobante))) + voucherLinkCell(target, printed) + amountCell +
           QStringLiteral("</TR>");
}

// The link to the voucher whose 13-character identifier `id` (branch 4, number 8, letter 1) is of type `type`.
QString linkById(const QString& type, const QString& id)
{
    // Mid counts from 1, so the pieces start at 1, 5 and 13. For "000100001234A" they are "0001",
    // "00001234" and "A". The length is not checked here; the identifier must already have its
    // 13-character form.
    return voucherLink({type, vb::Mid(id, 1, 4), vb::Mid(id, 5, 8), vb::Mid(id, 13, 1)});
}

} // namespace

// The title is joined directly to the type, so it must end in a blank and already be HTML; only
// the key's parts are escaped here. A key FC, 0001, 00001234, A after "COMPROBANTES APLICADOS POR
// " reads "COMPROBANTES APLICADOS POR FC 000100001234 A". Rows built by applicationRow have four
// cells and need receiptColumn true.
QString applicationsHeading(const QString& title, const VoucherKey& key, bool receiptColumn)
{
    return sectionHeading(title + htmlEscape(key.type) + QStringLiteral(" ") + htmlEscape(key.branch + key.number) +
                              QStringLiteral(" ") + htmlEscape(key.letter),
                          detailHeading(QStringLiteral("TC")) + detailHeading(QStringLiteral("COMPROBANTE")) +
                              (receiptColumn ? detailHeading(QStringLiteral("RECIBO")) : QString()) +
                              detailHeading(QStringLiteral("IMPORTE"), QStringLiteral(" ALIGN =RIGHT ")) +
                              QStringLiteral("</TR>"),
                          QStringLiteral("E0EFE0"));
}

// Here the voucher is on the applying side of MV_APLICACION: the key selects the row's own voucher
// and the ORIGEN columns name the other one. appliedByRow reads these columns by name, so a column
// dropped here breaks the row.
QString appliedByQuery(const VoucherKey& key)
{
    return QStringLiteral("SELECT TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,IDCOMPROBANTE_ORIGEN, IMPORTE, "
                          "TC_PRINT, IDCOMPROBANTE_PRINT ") +
           QStringLiteral(" from MV_APLICACION  with(nolock) WHERE ") + paddedKeyCondition(key);
}

// The mirror image of appliedByQuery: the key is matched against the ORIGEN columns and the row's
// own TC, sucursal, numero and letra name the voucher to link to. The type is padded before the
// comparison, and the identifier comes whole from key.id().
QString applyingQuery(const VoucherKey& key)
{
    return QStringLiteral("SELECT TC,sucursal,numero,letra,IDCOMPROBANTE, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT") +
           QStringLiteral(" from MV_Aplicacion  with(nolock) WHERE TCo_origen=") + sqlText(paddedType(key.type)) +
           QStringLiteral(" and idcomprobante_origen=") + sqlText(key.id());
}

// Reads the row of the "PR" voucher itself, not of the work order. The work order's identifier
// comes from its nroordendetrabajo column.
QString workOrderQuery(const VoucherKey& key)
{
    return QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC = ") + sqlText(key.type) +
           QStringLiteral(" AND IDCOMPROBANTE = ") + sqlText(key.id());
}

QString receptionReportsQuery(const VoucherKey& key)
{
    // TC and IDCOMPROBANTE are those of the stock voucher, which receptionReportRow links to. The
    // condition on SECUENCIA keeps one sequence number, so the other sequences of the same report
    // add no rows.
    return QStringLiteral("SELECT V_MV_STOCK.FECHA, V_MV_STOCK.TC,V_MV_STOCK.IDCOMPROBANTE") +
           QStringLiteral(" from V_MV_STOCK  with(nolock) WHERE V_MV_STOCK.TC_ORIGEN=") + sqlText(paddedType(key.type)) +
           QStringLiteral(" and V_MV_STOCK.IDCOMPROBANTE_ORIGEN=") +
           sqlText(padded(key.branch, 4) + padded(key.number, 8) + padded(key.letter, 4)) +
           QStringLiteral(" AND SECUENCIA = 1");
}

QString appliedByRow(Recordset& rs)
{
    // An origin of type "RM" shows no amount; the type is compared whole, blanks included.
    const bool remito = isType(vb::CStr(rs(QStringLiteral("TCO_ORIGEN"))), "RM");
    // The four ORIGEN fields become the link, and IDCOMPROBANTE_ORIGEN is the text of the second
    // cell. The type is decided per row, so dashes and amounts can stand in the same table.
    return applicationRow(rs, "TCO_ORIGEN", "SUCURSAL_ORIGEN", "NUMERO_ORIGEN", "LETRA_ORIGEN", "IDCOMPROBANTE_ORIGEN",
                          remito ? QStringLiteral("<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP> -- </TD>")
                                 : detailRightCell(htmlValue(rs(QStringLiteral("IMPORTE")))));
}

// Field names are written in another letter case than in applyingQuery; the lookup by name has to
// accept that for both to work together.
QString applyingRow(Recordset& rs)
{
    return applicationRow(rs, "TC", "Sucursal", "Numero", "letra", "IdComprobante",
                          detailRightCell(htmlValue(rs(QStringLiteral("Importe")))));
}

// The number must not be Null here; writeApplications tests it before it calls this. The amount is
// the Importe of the row workOrderQuery read, so it belongs to the "PR" voucher and not to the
// work order.
QString workOrderRow(Recordset& rs)
{
    const QString number = vb::CStr(rs(QStringLiteral("nroordendetrabajo")));
    // The recorded number is a full voucher identifier, so linkById can cut it into branch, number
    // and letter. The type is fixed to "OT" because the row stores no type for it.
    const QString target = linkById(QStringLiteral("OT"), number);
    return QStringLiteral("<TR VALIGN=TOP>") + voucherLinkCell(target, QStringLiteral("OT")) +
           voucherLinkCell(target, htmlEscape(number)) + voucherLinkCell(target, QStringLiteral("OT ") + htmlEscape(number)) +
           detailRightCell(htmlValue(rs(QStringLiteral("Importe")))) + QStringLiteral("</TR>");
}

QString receptionReportRow(Recordset& rs)
{
    // The type and identifier are read once and used twice, raw for the link target and escaped
    // for the visible text.
    const QString type = vb::CStr(rs(QStringLiteral("TC")));
    const QString id = vb::CStr(rs(QStringLiteral("IdComprobante")));
    return QStringLiteral("<TR VALIGN=TOP>") + detailRowCell(htmlValue(rs(QStringLiteral("Fecha")))) +
           voucherLinkCell(linkById(type, id), htmlEscape(type) + QStringLiteral(" ") + htmlEscape(id)) +
           QStringLiteral("</TR>");
}

// Writes the sections in page order: the origins first, then the vouchers that apply to this one,
// then what depends on the voucher's type. The two type tests are separate, and a voucher of
// another type gets just the first two sections.
void writeApplications(const VoucherPageParts& parts)
{
    PageWriter& page = parts.page;
    const VoucherKey& key = parts.key;
    // One recordset serves both lists in turn. The row callbacks hold it by reference and read
    // whatever row it stands on, so the second list must not start before the first has finished.
    Recordset rs;
    page.listSection(
        rs, appliedByQuery(key),
        [&] { return applicationsHeading(QStringLiteral("COMPROBANTES APLICADOS POR "), key, true); },
        [&] { return appliedByRow(rs); });
    page.listSection(
        rs, applyingQuery(key), [&] { return applicationsHeading(QStringLiteral("COMPROBANTES QUE APLICAN A "), key, true); },
        [&] { return applyingRow(rs); });

    // The work order is stored in a column of the voucher and not in MV_Aplicacion, so the list
    // above cannot show it and it needs a query of its own.
    if (isType(key.type, "PR")) {
        // The work order recorded in the voucher: a second table under the same heading, left open.
        Recordset order;
        page.open(order, workOrderQuery(key));
        // Stays false when there is no row, when the number is Null, or when the step ends before
        // the assignment. In those cases neither the heading nor the row is written.
        bool recorded = false;
        if (page.hasRows(order))
            page.step([&] {
                const QVariant number = order(QStringLiteral("nroordendetrabajo"));
                recorded = number.isValid() && !number.isNull();
            });
        // The heading is written after the number has been checked, so a voucher without a work
        // order leaves no empty table. Only the row the recordset stands on is used; there is no
        // loop.
        if (recorded) {
            page.line([&] { return applicationsHeading(QStringLiteral("COMPROBANTES QUE APLICAN A "), key, true); });
            page.line([&] { return workOrderRow(order); });
        }
    }

    if (isType(key.type, "OC") || isType(key.type, "RM")) writeReceptionReportsSection(page, key);
}

void writeReceptionReportsSection(PageWriter& page, const VoucherKey& key)
{
    // Has its own recordset, so it can be called apart from writeApplications, with just a page
    // and a key.
    Recordset rs;
    page.listSection(
        rs, receptionReportsQuery(key),
        [] {
            return sectionHeading(QStringLiteral("INFORMES DE RECEPCION"),
                                  detailHeading(QStringLiteral("FECHA")) + detailHeading(QStringLiteral("COMPROBANTE")) +
                                      detailHeading(QStringLiteral("IMPORTE"), QStringLiteral(" ALIGN =RIGHT")),
                                  QStringLiteral("E0EFE0"));
        },
        [&] { return receptionReportRow(rs); });
}
