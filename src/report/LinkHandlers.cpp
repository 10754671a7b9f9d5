#include "LinkHandlers.h"

namespace
{

// The viewer a voucher link of `group` opens from `handler`'s page; none when it opens nothing.
std::optional<ViewerKind> voucherViewer(LinkHandler handler, VoucherGroup group)
{
    switch (group) {
    case VoucherGroup::ReceptionReport:
        if (handler != LinkHandler::Detail && handler != LinkHandler::Voucher) return std::nullopt;
        return ViewerKind::Stock;
    case VoucherGroup::Sales:
        return ViewerKind::SalesVoucher;
    case VoucherGroup::WorkOrder:
        if (handler != LinkHandler::Detail) return std::nullopt;
        return ViewerKind::SalesVoucher;
    case VoucherGroup::Purchase:
        return ViewerKind::PurchaseVoucher;
    case VoucherGroup::Receipt:
    case VoucherGroup::Payment:
        // An entry's page opens receipts and payments as their entries.
        return handler == LinkHandler::Entry ? ViewerKind::Entry : ViewerKind::Receipt;
    case VoucherGroup::EntryVoucher:
        if (handler == LinkHandler::Receipt || handler == LinkHandler::Entry) return std::nullopt;
        return ViewerKind::Entry;
    case VoucherGroup::None:
        break;
    }
    return std::nullopt;
}

} // namespace

LinkAction linkAction(LinkHandler handler, const QString& URL)
{
    LinkReading reading;
    reading.accountPart = handler == LinkHandler::Voucher;
    reading.articleLinks = handler == LinkHandler::Receipt || handler == LinkHandler::Entry;
    const LinkTarget link = readLink(URL, reading);
    // A link whose leading marker has no value names nothing: refused like a link of an unknown type.
    const bool named = link.kind == LinkTarget::Kind::Article ? !link.article.isEmpty() : !link.key.type.isEmpty();
    if (link.kind != LinkTarget::Kind::Other && !named) return {true, std::nullopt, std::nullopt};
    switch (link.kind) {
    case LinkTarget::Kind::Article:
        return {true, std::nullopt, link.article};
    case LinkTarget::Kind::Voucher: {
        const VoucherGroup group = voucherGroup(link.key.type);
        const std::optional<ViewerKind> kind = voucherViewer(handler, group);
        if (!kind) return {true, std::nullopt, std::nullopt};
        ViewerRequest request{*kind, link.key, QString(), ViewerWindow::New};
        // "NCPE" opens as its entry, in the shared entry viewer and without an account.
        if (group == VoucherGroup::EntryVoucher)
            request.window = ViewerWindow::Shared;
        else if (*kind == ViewerKind::SalesVoucher || *kind == ViewerKind::PurchaseVoucher)
            request.account = link.account;
        return {true, request, std::nullopt};
    }
    case LinkTarget::Kind::Entry:
        if (handler == LinkHandler::Entry) break;
        return {true, ViewerRequest{ViewerKind::Entry, link.key, link.account, ViewerWindow::Shared}, std::nullopt};
    case LinkTarget::Kind::Other:
        break;
    }
    return {};
}
