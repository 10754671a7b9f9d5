/*
 * Defines the four viewer windows as thin shells over LinkedViewer. Each constructor hands the
 * base its captions, page file name, measures and the link handler that fits its page. Each
 * Mostrar packs the link's texts into a VoucherKey and gives the base's mostrar a callback that
 * writes the page into the path it receives. The entry viewer adds a pointer to one shared window,
 * which is emptied when an entry viewer unloads.
 */
#include "ViewerForms.h"

#include "EntryPage.h"
#include "ReceiptPage.h"
#include "StockPage.h"
#include "VoucherPage.h"

FrmControlDiferenciasTCSTOCK::FrmControlDiferenciasTCSTOCK(QWidget* parent)
    : LinkedViewer({QStringLiteral("Detalle del Comprobante"), QStringLiteral("Detalle del Comprobante "),
                    QStringLiteral("FrmControlDiferenciasTCSTOCK.htm"), 8895, 6750, 0, ViewerHandler::Stock},
                   parent)
{
}

void FrmControlDiferenciasTCSTOCK::Mostrar(const QString& iTC, const QString& iSucursal, const QString& iNumero,
                                           const QString& iLetra, bool EsVenta)
{
    const VoucherKey key{iTC, iSucursal, iNumero, iLetra};
    // The callback borrows key and EsVenta by reference, so it is valid only while Mostrar runs
    // and must not be kept. mHTM is dereferenced when the callback runs, so it has to be set by
    // then.
    mostrar(key, [&](const QString& strArchivo) { GenerarDetalleStock(strArchivo, key, EsVenta, *mHTM); });
}

FrmControlDiferenciasCBTEDetalle::FrmControlDiferenciasCBTEDetalle(QWidget* parent)
    : LinkedViewer({QStringLiteral("Detalle del Comprobante"), QStringLiteral("Detalle del Comprobante "),
                    QStringLiteral("FrmControlDiferenciasCBTEDetalle.htm"), 8895, 6750, 0, ViewerHandler::Voucher},
                   parent)
{
}

void FrmControlDiferenciasCBTEDetalle::Mostrar(const QString& iTC, const QString& iSucursal, const QString& iNumero,
                                               const QString& iLetra, bool EsVenta, const QString& Cuenta)
{
    const VoucherKey key{iTC, iSucursal, iNumero, iLetra};
    // Cuenta may be empty; for a purchase voucher the page then takes the account from the header
    // row it finds.
    mostrar(key, [&](const QString& strArchivo) { GenerarDetalleCpte(strArchivo, key, EsVenta, Cuenta, *mHTM); });
}

FrmControlDiferenciasRECIBODetalle::FrmControlDiferenciasRECIBODetalle(QWidget* parent)
    : LinkedViewer({QStringLiteral("Detalle del Recibo"), QStringLiteral("Detalle de "),
                    QStringLiteral("FrmControlDiferenciasRECIBODetalle.htm"), 8790, 6660, 120, ViewerHandler::Receipt},
                   parent)
{
}

void FrmControlDiferenciasRECIBODetalle::Mostrar(const QString& iTC, const QString& iSucursal, const QString& iNumero,
                                                 const QString& iLetra, bool EsVenta)
{
    const VoucherKey key{iTC, iSucursal, iNumero, iLetra};
    // The receipt page is keyed by the voucher alone, so no account is passed.
    mostrar(key, [&](const QString& strArchivo) { GenerarDetalleRecibo(strArchivo, key, EsVenta, *mHTM); });
}

FrmControlDiferenciasCBTECTABLE::FrmControlDiferenciasCBTECTABLE(QWidget* parent)
    : LinkedViewer({QStringLiteral("Detalle del Comprobante Contable"),
                    QStringLiteral("Detalle del Comprobante Contable "),
                    QStringLiteral("FrmControlDiferenciasCBTECTABLE.htm"), 8895, 6750, 0, ViewerHandler::Entry},
                   parent)
{
    // This only empties the pointer and deletes no window. The next request for the shared viewer
    // finds it null and creates a new one.
    setOnUnload([] { shared() = nullptr; });
}

void FrmControlDiferenciasCBTECTABLE::Mostrar(const QString& iTC, const QString& iSucursal, const QString& iNumero,
                                              const QString& iLetra, const QString& iCuenta)
{
    const VoucherKey key{iTC, iSucursal, iNumero, iLetra};
    // iCuenta takes the place that EsVenta has in the other viewers: an entry page is not told
    // whether it is a sale.
    mostrar(key, [&](const QString& strArchivo) { GenerarDetalleAsiento(strArchivo, key, iCuenta, *mHTM); });
}

// Returns a reference so that callers can store a new window in it. Being a QPointer, it also
// turns null by itself when the window is destroyed, so it must be tested before each use.
QPointer<FrmControlDiferenciasCBTECTABLE>& FrmControlDiferenciasCBTECTABLE::shared()
{
    static QPointer<FrmControlDiferenciasCBTECTABLE> instance;
    return instance;
}
