#include "FrmConsCpteVtasDetalle.h"

#include <QPointer>

#include "Links.h"
#include "PurchaseRequestPage.h"
#include "VoucherPage.h"
#include "clsConsCptesVtas.h"
#include "platform/VbError.h"

namespace
{

QPointer<FrmConsCpteVtasDetalle> g_instance;

const QString PageFile = QStringLiteral("FrmConsCpteVtasDetalle.htm");

} // namespace

FrmConsCpteVtasDetalle::FrmConsCpteVtasDetalle(QWidget* parent)
    : BrowserWindow({QStringLiteral("Detalle del Comprobante")}, parent)
{
    setObjectName(QStringLiteral("FrmConsCpteVtasDetalle"));
}

FrmConsCpteVtasDetalle::~FrmConsCpteVtasDetalle() = default;

FrmConsCpteVtasDetalle& FrmConsCpteVtasDetalle::instance()
{
    if (!g_instance) {
        g_instance = new FrmConsCpteVtasDetalle;
        g_instance->setOnUnload([] { g_instance = nullptr; });
    }
    return *g_instance;
}

FrmConsCpteVtasDetalle* FrmConsCpteVtasDetalle::existingInstance()
{
    return g_instance;
}

void FrmConsCpteVtasDetalle::formLoaded()
{
    mTabla = QStringLiteral("v_mv_cpte");
}

void FrmConsCpteVtasDetalle::Mostrar(const QString& iTC, const QString& iSucursal, const QString& iNumero,
                                     const QString& iLetra, bool EsVenta)
{
    const OnError skip = OnError::resumeNext();
    skip([&] {
        prepararPagina(PageFile, QStringLiteral("Detalle del Comprobante ") + iTC + QStringLiteral(" ") + iSucursal +
                                     iNumero + iLetra);
    });
    // The sheet is written anew before every page.
    skip([&] {
        if (!mHTM) mHTM = std::make_unique<clsConsCptesVtas>();
        mHTM->writeStyleCSS(mDirectorio);
    });
    skip([&] {
        if (EsSPNL)
            GenerarDetalleSolicitud(mArchivo, iTC, iSucursal, iNumero, iLetra, EsVenta);
        else
            GenerarDetalleCpte(mArchivo, iTC, iSucursal, iNumero, iLetra, EsVenta);
    });
    NavegarHTML(mArchivo);
}

FrmConsCpteVtasDetalle::LinkAction FrmConsCpteVtasDetalle::linkRequest(const QString& URL)
{
    const LinkTarget link = readLink(URL);
    if (link.kind == LinkTarget::Kind::Entry)
        return {true, ViewerRequest{ViewerKind::Entry, link.key, QString(), ViewerWindow::Shared}};
    if (link.kind != LinkTarget::Kind::Voucher) return {false, std::nullopt};

    const auto opens = [&](ViewerKind kind, ViewerWindow window = ViewerWindow::New) {
        return LinkAction{true, ViewerRequest{kind, link.key, QString(), window}};
    };
    switch (voucherGroup(link.key.type)) {
    case VoucherGroup::ReceptionReport:
        return opens(ViewerKind::Stock);
    case VoucherGroup::Sales:
    case VoucherGroup::WorkOrder:
        return opens(ViewerKind::SalesVoucher);
    case VoucherGroup::Purchase:
        return opens(ViewerKind::PurchaseVoucher);
    case VoucherGroup::Receipt:
    case VoucherGroup::Payment:
        return opens(ViewerKind::Receipt);
    case VoucherGroup::EntryVoucher:
        return opens(ViewerKind::Entry, ViewerWindow::Shared);
    case VoucherGroup::None:
        break;
    }
    return {true, std::nullopt};
}

void FrmConsCpteVtasDetalle::wbExplorer_BeforeNavigate2(const QString& URL, bool& Cancel)
{
    const LinkAction action = linkRequest(URL);
    Cancel = action.cancel;
    // The viewer reports its own failures; nothing comes back here.
    if (action.request) openViewer(*action.request);
}
