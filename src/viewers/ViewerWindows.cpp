/*
 * Opens or refreshes the viewer window for a request. target picks or creates the window and pairs
 * it with a deferred Mostrar call; open then runs that call under error reporting and shows the
 * window only if it finished. A window whose Mostrar did not finish is unloaded and deleted, so no
 * half-filled page appears.
 */
#include "ViewerWindows.h"

#include "ViewerForms.h"
#include "core/ErrorLog.h"

namespace
{

// The window a request goes to, with its Mostrar.
struct Target {
    LinkedViewer* window = nullptr;
    std::function<void()> mostrar;
};

Target target(const ViewerRequest& r)
{
    const VoucherKey& k = r.key;
    switch (r.kind) {
    case ViewerKind::Stock: {
        auto* w = new FrmControlDiferenciasTCSTOCK;
        // Capturing by value copies the key behind the reference k, so the call does not depend on
        // the request staying alive.
        return {w, [=] { w->Mostrar(k.type, k.branch, k.number, k.letter, true); }};
    }
    case ViewerKind::SalesVoucher:
    case ViewerKind::PurchaseVoucher: {
        auto* w = new FrmControlDiferenciasCBTEDetalle;
        const bool esVenta = r.esVenta();
        return {w, [=] { w->Mostrar(k.type, k.branch, k.number, k.letter, esVenta, r.account); }};
    }
    case ViewerKind::Receipt: {
        auto* w = new FrmControlDiferenciasRECIBODetalle;
        return {w, [=] { w->Mostrar(k.type, k.branch, k.number, k.letter, true); }};
    }
    case ViewerKind::Entry:
        break;
    }
    // Entry requests leave the switch and arrive here, the one kind that may reuse a window.
    QPointer<FrmControlDiferenciasCBTECTABLE>& shared = FrmControlDiferenciasCBTECTABLE::shared();
    FrmControlDiferenciasCBTECTABLE* w = nullptr;
    if (r.window == ViewerWindow::Shared) {
        // Null both before the first use and after a close, so one test covers creation and
        // replacement.
        if (!shared) shared = new FrmControlDiferenciasCBTECTABLE;
        w = shared;
    } else {
        w = new FrmControlDiferenciasCBTECTABLE;
    }
    return {w, [=] { w->Mostrar(k.type, k.branch, k.number, k.letter, r.account); }};
}

} // namespace

void ViewerWindows::open(const ViewerRequest& request)
{
    const Target t = target(request);
    bool shown = false;
    // Failures are reported under the form's name: "FrmControlDiferenciasTCSTOCK.Mostrar", ...
    reportedAs(QString::fromLatin1(t.window->metaObject()->className()) + QStringLiteral(".Mostrar"))([&] {
        t.mostrar();
        // Reached only when Mostrar returned without throwing; a repeated run can therefore still
        // set it.
        shown = true;
    });
    if (!shown) {
        m_last = nullptr;
        // The window is another than the one whose link asked for it: it goes at once.
        t.window->unload();
        // This also deletes a shared viewer whose refresh failed, and its QPointer then becomes
        // null. t.mostrar still holds the bare window pointer and must not be called after this.
        delete t.window;
        return;
    }
    m_last = t.window;
    t.window->show();
    t.window->raise();
    t.window->activateWindow();
}
