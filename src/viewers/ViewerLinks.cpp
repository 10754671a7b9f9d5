#include "ViewerLinks.h"

#include <QFileInfo>

#include "core/Launcher.h"
#include "core/RunValues.h"
#include "erplib/UtilCadenas.h"
#include "report/Links.h"
#include "report/ViewerRequest.h"

namespace
{

// The article program's file in the program folder, where MenuExes starts it from.
bool articleProgramPresent()
{
#ifdef Q_OS_WIN
    const QString file = ArticleProgram + QStringLiteral(".exe");
#else
    const QString file = ArticleProgram;
#endif
    return QFileInfo::exists(runValues().CarpetaPrograma + file);
}

void openArticle(const QString& id)
{
    if (!articleProgramPresent()) return;
    qint64 proceso = 0;
    MenuExes(QStringLiteral("shell:") + ArticleProgram + QStringLiteral(" @idarticulo=") + UtilCadenas().Rellenar(id, 25),
             QString(), proceso);
}

// What a voucher link of `group` opens from `handler`'s page; false when it opens nothing.
bool voucherTarget(ViewerHandler handler, VoucherGroup group, ViewerRequest& request)
{
    switch (group) {
    case VoucherGroup::ReceptionReport:
        if (handler != ViewerHandler::Voucher) return false;
        request.kind = ViewerKind::Stock;
        return true;
    case VoucherGroup::Sales:
        request.kind = ViewerKind::SalesVoucher;
        return true;
    case VoucherGroup::Purchase:
        request.kind = ViewerKind::PurchaseVoucher;
        return true;
    case VoucherGroup::Receipt:
    case VoucherGroup::Payment:
        // An entry's page opens receipts and payments as their entries.
        request.kind = handler == ViewerHandler::Entry ? ViewerKind::Entry : ViewerKind::Receipt;
        return true;
    case VoucherGroup::EntryVoucher:
        if (handler != ViewerHandler::Stock && handler != ViewerHandler::Voucher) return false;
        request.kind = ViewerKind::Entry;
        request.window = ViewerWindow::Shared;
        return true;
    default:
        return false;
    }
}

} // namespace

void dispatchViewerLink(ViewerHandler handler, const QString& URL, bool& Cancel)
{
    LinkReading reading;
    reading.accountPart = handler == ViewerHandler::Voucher;
    reading.articleLinks = handler == ViewerHandler::Receipt || handler == ViewerHandler::Entry;
    const LinkTarget link = readLink(URL, reading);
    switch (link.kind) {
    case LinkTarget::Kind::Article:
        Cancel = true;
        openArticle(link.article);
        return;
    case LinkTarget::Kind::Voucher: {
        Cancel = true;
        ViewerRequest request;
        request.key = link.key;
        if (!voucherTarget(handler, voucherGroup(link.key.type), request)) return;
        // Only the voucher viewer's page carries the purchase voucher's account; NCPE opens its entry without.
        if (request.kind == ViewerKind::SalesVoucher || request.kind == ViewerKind::PurchaseVoucher)
            request.account = link.account;
        openViewer(request);
        return;
    }
    case LinkTarget::Kind::Entry:
        if (handler == ViewerHandler::Entry) break;
        Cancel = true;
        openViewer({ViewerKind::Entry, link.key, link.account, ViewerWindow::Shared});
        return;
    case LinkTarget::Kind::Other:
        break;
    }
    Cancel = false;
}
