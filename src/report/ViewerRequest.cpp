/*
 * Passes viewer requests to one installed opener and sorts voucher type codes into groups. The
 * opener is a plain global pointer that is not owned here, so it must be replaced or set to null
 * before its object is destroyed.
 */
#include "ViewerRequest.h"

#include <QHash>

namespace
{

ViewerOpener* g_opener = nullptr;

} // namespace

void installViewerOpener(ViewerOpener* opener)
{
    g_opener = opener;
}

ViewerOpener* installedViewerOpener()
{
    return g_opener;
}

void openViewer(const ViewerRequest& request)
{
    // Without an opener the request is dropped silently.
    if (g_opener) g_opener->open(request);
}

VoucherGroup voucherGroup(const QString& type)
{
    static const QHash<QString, VoucherGroup> groups = [] {
        QHash<QString, VoucherGroup> table;
        const auto add = [&](VoucherGroup group, std::initializer_list<const char*> codes) {
            for (const char* code : codes)
                table.insert(QString::fromLatin1(code), group);
        };
        add(VoucherGroup::ReceptionReport, {"IR"});
        add(VoucherGroup::Sales, {"FC", "NC", "DBC", "ND", "NCFP", "FP", "TK", "TKFC", "RM", "NP"});
        add(VoucherGroup::Purchase, {"FCC", "FPC", "NCC", "NDC", "NCCP", "OC", "RMC"});
        add(VoucherGroup::Receipt, {"CBFP", "CB", "CBCT"});
        add(VoucherGroup::Payment, {"PG", "OPG", "PGFP"});
        add(VoucherGroup::EntryVoucher, {"NCPE"});
        add(VoucherGroup::WorkOrder, {"OT"});
        return table;
    }();
    // Letter case does not matter, so fcc gives Purchase, but blanks do: a type padded to 4, such
    // as two blanks and FC, gives None.
    return groups.value(type.toUpper(), VoucherGroup::None);
}
