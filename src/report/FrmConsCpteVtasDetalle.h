#pragma once

#include <QString>

#include <memory>

#include "BrowserWindow.h"
#include "LinkHandlers.h"

class clsConsCptesVtas;

// The voucher detail window "Detalle del Comprobante": one voucher of the ERP as a page in its browser. The
// console loads the shared instance, calls Mostrar with the voucher's key and shows it without blocking; a
// second Mostrar rewrites the same page file and shows it in the same window. A link in the page opens a
// linked viewer instead of being followed.
class FrmConsCpteVtasDetalle : public BrowserWindow
{
    Q_OBJECT

public:
    explicit FrmConsCpteVtasDetalle(QWidget* parent = nullptr);
    ~FrmConsCpteVtasDetalle() override;

    // The shared instance, created on first use; a window that unloads (its close box, the Cancel key)
    // leaves no instance behind, so the next use creates a new one.
    static FrmConsCpteVtasDetalle& instance();
    static FrmConsCpteVtasDetalle* existingInstance();

    // True: Mostrar writes the purchase request page instead of the voucher page (nothing in the program sets
    // it).
    bool EsSPNL = false;

    // The style sheet and the voucher's page (sales when EsVenta, else purchases; a purchase request with
    // EsSPNL) written into the report folder, the caption set to the type and the identifier, and the page
    // shown. Each step that fails is skipped; the page writer reports its own failures. A page file that could not
    // be written is not shown: the window shows an empty page, never an earlier page left in the file.
    void Mostrar(const QString& iTC, const QString& iSucursal, const QString& iNumero, const QString& iLetra,
                 bool EsVenta);

    // Every navigation of the browser: the page's own load goes ahead; a voucher or entry link is cancelled
    // and opens its viewer (linkRequest).
    void wbExplorer_BeforeNavigate2(const QString& URL, bool& Cancel) override;

    // What a link of this window's pages asks for (LinkHandlers.h): a new stock, sales, purchase or receipt
    // viewer, or the shared entry viewer; nothing for a voucher type of no group (the link is still cancelled).
    static LinkAction linkRequest(const QString& URL);

    QString mTabla;

protected:
    void formLoaded() override;

private:
    std::unique_ptr<clsConsCptesVtas> mHTM;
};
