#include "ViewerWindows.h"

#include "ViewerForms.h"
#include "core/ErrorLog.h"

namespace
{

// The window a request goes to, with its Mostrar and the routine label of its failures.
struct Target {
    LinkedViewer* window = nullptr;
    std::function<void()> mostrar;
    QString routine;
};

Target target(const ViewerRequest& r)
{
    const VoucherKey& k = r.key;
    switch (r.kind) {
    case ViewerKind::Stock: {
        auto* w = new FrmControlDiferenciasTCSTOCK;
        return {w, [=] { w->Mostrar(k.type, k.branch, k.number, k.letter, true); },
                QStringLiteral("FrmControlDiferenciasTCSTOCK.Mostrar")};
    }
    case ViewerKind::SalesVoucher:
    case ViewerKind::PurchaseVoucher: {
        auto* w = new FrmControlDiferenciasCBTEDetalle;
        const bool esVenta = r.esVenta();
        return {w, [=] { w->Mostrar(k.type, k.branch, k.number, k.letter, esVenta, r.account); },
                QStringLiteral("FrmControlDiferenciasCBTEDetalle.Mostrar")};
    }
    case ViewerKind::Receipt: {
        auto* w = new FrmControlDiferenciasRECIBODetalle;
        return {w, [=] { w->Mostrar(k.type, k.branch, k.number, k.letter, true); },
                QStringLiteral("FrmControlDiferenciasRECIBODetalle.Mostrar")};
    }
    case ViewerKind::Entry:
        break;
    }
    QPointer<FrmControlDiferenciasCBTECTABLE>& shared = FrmControlDiferenciasCBTECTABLE::shared();
    FrmControlDiferenciasCBTECTABLE* w = nullptr;
    if (r.window == ViewerWindow::Shared) {
        if (!shared) shared = new FrmControlDiferenciasCBTECTABLE;
        w = shared;
    } else {
        w = new FrmControlDiferenciasCBTECTABLE;
    }
    return {w, [=] { w->Mostrar(k.type, k.branch, k.number, k.letter, r.account); },
            QStringLiteral("FrmControlDiferenciasCBTECTABLE.Mostrar")};
}

} // namespace

void ViewerWindows::open(const ViewerRequest& request)
{
    const Target t = target(request);
    bool shown = false;
    reportedAs(t.routine)([&] {
        t.mostrar();
        shown = true;
    });
    if (!shown) {
        m_last = nullptr;
        // The window is another than the one whose link asked for it: it goes at once.
        t.window->unload();
        delete t.window;
        return;
    }
    m_last = t.window;
    t.window->show();
    t.window->raise();
    t.window->activateWindow();
}
