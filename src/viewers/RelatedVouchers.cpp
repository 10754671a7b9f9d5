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

// The opening of an application list: its title with the voucher's key as received, and the column titles.
QString applicationHeading(const QString& title, const VoucherKey& key)
{
    return SectionOpener +
           sectionTitle(title + htmlEscape(key.type) + QStringLiteral(" ") + htmlEscape(key.branch) +
                        htmlEscape(key.number) + QStringLiteral(" ") + htmlEscape(key.letter)) +
           TableOpener + QStringLiteral("<TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>TC</TD>") +
           QStringLiteral("<TD CLASS=TableCABDetalle>COMPROBANTE</TD>") +
           QStringLiteral("<TD CLASS=TableCABDetalle ALIGN =RIGHT >IMPORTE</TD></TR>");
}

// An application row: two cells linking to `linked`, with the texts of the fields `type` and `id`, and the
// amount.
QString applicationRow(Recordset& rs, const VoucherKey& linked, const std::optional<QString>& account,
                       const char* type, const char* id)
{
    const QString target = account ? voucherLink(linked, *account) : voucherLink(linked);
    return QStringLiteral("<TR VALIGN=TOP>") + voucherLinkCell(target, htmlValue(rs(QLatin1String(type)))) +
           voucherLinkCell(target, htmlValue(rs(QLatin1String(id)))) + detailRightValue(rs("Importe")) +
           QStringLiteral("</TR>");
}

} // namespace

void writeAppliedBy(PageWriter& page, const VoucherKey& key, const std::optional<QString>& account)
{
    Recordset rs;
    page.listSection(
        rs, [&] { return pagequeries::appliedByQuery(key, account); },
        [&] { return applicationHeading(QStringLiteral("COMPROBANTES APLICADOS POR "), key); },
        [&] {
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
        [&] { return applicationHeading(QStringLiteral("COMPROBANTES QUE APLICAN A "), key); },
        [&] {
            const VoucherKey applying{vb::CStr(rs("TC")), vb::CStr(rs("Sucursal")), vb::CStr(rs("Numero")),
                                      vb::CStr(rs("letra"))};
            return applicationRow(rs, applying, account, "TC", "IdComprobante");
        });
}

void writeReceptionReports(PageWriter& page, const VoucherKey& key)
{
    if (key.type.compare(QStringLiteral("OC"), Qt::CaseInsensitive) != 0) return;
    Recordset rs;
    page.listSection(
        rs, [&] { return pagequeries::receptionQuery(key); },
        [] {
            return SectionOpener + sectionTitle(QStringLiteral("INFORMES DE RECEPCION")) + TableOpener +
                   QStringLiteral("<TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>FECHA</TD>") +
                   QStringLiteral("<TD CLASS=TableCABDetalle>COMPROBANTE</TD>") +
                   QStringLiteral("<TD CLASS=TableCABDetalle ALIGN =RIGHT>IMPORTE</TD>");
        },
        [&] {
            const QString type = vb::CStr(rs("TC"));
            const QString id = vb::CStr(rs("IdComprobante"));
            const VoucherKey stock{type, vb::Mid(id, 1, 4), vb::Mid(id, 5, 8), vb::Mid(id, 13, 1)};
            return QStringLiteral("<TR VALIGN=TOP>") + QStringLiteral("<TD CLASS=TableRowdETALLE>") +
                   htmlValue(rs("Fecha")) + QStringLiteral("</TD>") +
                   voucherLinkCell(voucherLink(stock), htmlEscape(type + QStringLiteral(" ") + id)) +
                   QStringLiteral("</TR>");
        });
}
