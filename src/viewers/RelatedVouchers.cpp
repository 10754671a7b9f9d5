/*
 * Writes the tables of vouchers linked to a given one by applications, plus the reception reports
 * of a purchase order. Both application sections hand listSection three callbacks, for the
 * statement, the heading and one row, and differ in the query and in the columns that name the
 * other voucher. Each row callback builds that voucher's key from the current record and passes it
 * to applicationRow, which makes one link and uses it for two cells.
 */
#include "RelatedVouchers.h"

#include "PageQueries.h"
#include "erplib/Recordset.h"
#include "platform/Vb.h"
#include "report/Html.h"
#include "report/PageBands.h"
#include "report/PageWriter.h"
#include "report/VoucherSections.h"

namespace
{

// An application row: two cells linking to `linked`, with the texts of the fields `type` and `id`, and the
// amount.
QString applicationRow(Recordset& rs, const VoucherKey& linked, const std::optional<QString>& account,
                       const char* type, const char* id)
{
    // An absent account and an empty one differ here: only std::nullopt gives the link without an
    // account.
    const QString target = account ? voucherLink(linked, *account) : voucherLink(linked);
    return QStringLiteral("<TR VALIGN=TOP>") + voucherLinkCell(target, htmlValue(rs(QLatin1String(type)))) +
           voucherLinkCell(target, htmlValue(rs(QLatin1String(id)))) + detailRightValue(rs("Importe")) +
           QStringLiteral("</TR>");
}

} // namespace

void writeAppliedBy(PageWriter& page, const VoucherKey& key, const std::optional<QString>& account)
{
    // The callbacks hold rs by reference, so it is declared before the call and outlives it.
    Recordset rs;
    page.listSection(
        rs, [&] { return pagequeries::appliedByQuery(key, account); },
        [&] { return applicationsHeading(QStringLiteral("COMPROBANTES APLICADOS POR "), key, false); },
        [&] {
            // The braces fill type, branch, number and letter by position. The _Origen columns
            // name the voucher at the other end of the application, not the one in key.
            const VoucherKey origin{vb::CStr(rs("Tco_Origen")), vb::CStr(rs("SUCURSAL_ORIGEN")),
                                    vb::CStr(rs("Numero_Origen")), vb::CStr(rs("Letra_Origen"))};
            return applicationRow(rs, origin, account, "Tco_Origen", "IDCOMPROBANTE_ORIGEN");
        });
}

void writeAppliesTo(PageWriter& page, const VoucherKey& key, const std::optional<QString>& account)
{
    Recordset rs;
    page.listSection(
        rs, [&] { return pagequeries::appliesToQuery(key, account); },
        [&] { return applicationsHeading(QStringLiteral("COMPROBANTES QUE APLICAN A "), key, false); },
        [&] {
            // In this direction the applying voucher is in the record's plain columns, so the link
            // and the visible texts come from TC and IdComprobante.
            const VoucherKey applying{vb::CStr(rs("TC")), vb::CStr(rs("Sucursal")), vb::CStr(rs("Numero")),
                                      vb::CStr(rs("letra"))};
            return applicationRow(rs, applying, account, "TC", "IdComprobante");
        });
}

void writeReceptionReports(PageWriter& page, const VoucherKey& key)
{
    // Pages call this for whatever voucher they show; the type test lives here so that they need
    // none of their own.
    if (key.type.compare(QStringLiteral("OC"), Qt::CaseInsensitive) == 0) writeReceptionReportsSection(page, key);
}
