#pragma once

#include <QPointer>
#include <QString>

#include "LinkedViewer.h"

// The four viewer windows. Each is opened by a link with a new window per click (the entry viewer also as the
// one shared entry viewer), filled by Mostrar and then shown. Mostrar's texts are the link's values.

// A stock voucher.
class FrmControlDiferenciasTCSTOCK : public LinkedViewer
{
    Q_OBJECT

public:
    explicit FrmControlDiferenciasTCSTOCK(QWidget* parent = nullptr);
    void Mostrar(const QString& iTC, const QString& iSucursal, const QString& iNumero, const QString& iLetra,
                 bool EsVenta);
};

// A sales or purchase voucher; `Cuenta` is the supplier account of a purchase voucher.
class FrmControlDiferenciasCBTEDetalle : public LinkedViewer
{
    Q_OBJECT

public:
    explicit FrmControlDiferenciasCBTEDetalle(QWidget* parent = nullptr);
    void Mostrar(const QString& iTC, const QString& iSucursal, const QString& iNumero, const QString& iLetra,
                 bool EsVenta, const QString& Cuenta = QString());
};

// A receipt or payment.
class FrmControlDiferenciasRECIBODetalle : public LinkedViewer
{
    Q_OBJECT

public:
    explicit FrmControlDiferenciasRECIBODetalle(QWidget* parent = nullptr);
    void Mostrar(const QString& iTC, const QString& iSucursal, const QString& iNumero, const QString& iLetra,
                 bool EsVenta);
};

// An accounting entry: the voucher's, or the one holding the line of `iCuenta`.
class FrmControlDiferenciasCBTECTABLE : public LinkedViewer
{
    Q_OBJECT

public:
    explicit FrmControlDiferenciasCBTECTABLE(QWidget* parent = nullptr);
    void Mostrar(const QString& iTC, const QString& iSucursal, const QString& iNumero, const QString& iLetra,
                 const QString& iCuenta = QString());

    // The shared entry viewer: the window that entry links reuse until an entry viewer closes (the close of
    // any entry viewer empties it).
    static QPointer<FrmControlDiferenciasCBTECTABLE>& shared();
};
