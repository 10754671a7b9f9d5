/*
 * Shows one voucher as a page in a modeless window that the program shares through a single global
 * pointer. Mostrar sets the page path, writes the style sheet beside it and passes the page writer
 * to showWrittenPage, which displays the result. Navigations come back through
 * wbExplorer_BeforeNavigate2, where the link table decides whether a viewer opens instead.
 */
#include "FrmConsCpteVtasDetalle.h"

#include <QPointer>

#include "PurchaseRequestPage.h"
#include "VoucherPage.h"
#include "clsConsCptesVtas.h"
#include "platform/VbError.h"

namespace
{

// A QPointer turns null when its window is destroyed, so instance() never returns a deleted one.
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
        // Emptied at unload, before the window is destroyed, so a call in between creates a new
        // window instead of reviving the closing one.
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
    // Goes first: it sets mArchivo and mDirectorio, which both later steps write to.
    skip([&] {
        prepararPagina(PageFile, QStringLiteral("Detalle del Comprobante "), {iTC, iSucursal, iNumero, iLetra});
    });
    // The sheet is written anew before every page.
    skip([&] {
        if (!mHTM) mHTM = std::make_unique<clsConsCptesVtas>();
        mHTM->writeStyleCSS(mDirectorio);
    });
    showWrittenPage([&] {
        // The failure is swallowed inside the callback, because one that reached showWrittenPage
        // would leave nothing shown.
        skip([&] {
            if (EsSPNL)
                GenerarDetalleSolicitud(mArchivo, iTC, iSucursal, iNumero, iLetra, EsVenta);
            else
                GenerarDetalleCpte(mArchivo, iTC, iSucursal, iNumero, iLetra, EsVenta);
        });
    });
}

LinkAction FrmConsCpteVtasDetalle::linkRequest(const QString& URL)
{
    return linkAction(LinkHandler::Detail, URL);
}

void FrmConsCpteVtasDetalle::wbExplorer_BeforeNavigate2(const QString& URL, bool& Cancel)
{
    const LinkAction action = linkRequest(URL);
    Cancel = action.cancel;
    // The viewer reports its own failures; nothing comes back here.
    if (action.request) openViewer(*action.request);
}
