#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QVariant>

#include "platform/ControlArray.h"
#include "platform/Currency.h"
#include "platform/FormControls.h"

class QLineEdit;
class TotalsDialog;

// A public field of the totals dialog: reads like the value it holds; every assignment is reported to
// the dialog (TotalsDialog::fieldWritten), so a dialog can follow what its caller hands in.
template <typename T> class DialogField
{
public:
    DialogField(TotalsDialog* owner, const char* name) : m_owner(owner), m_name(name) {}
    DialogField(const DialogField&) = delete;

    DialogField& operator=(const T& value);
    DialogField& operator=(const DialogField& other) { return *this = other.value(); }

    const T& value() const { return m_value; }
    operator const T&() const { return m_value; }
    const char* name() const { return m_name; }

private:
    TotalsDialog* m_owner;
    const char* m_name;
    T m_value{};
};

// What the pricing engine drives of the sales totals and payment dialog: its public fields and
// operations. The engine sets the fields, runs the dialog's set-up (Load) and calculation, shows it
// modally, reads the results back and hides it; it keeps one instance for all its totals calls.
class TotalsDialog
{
public:
    TotalsDialog() = default;
    TotalsDialog(const TotalsDialog&) = delete;
    TotalsDialog& operator=(const TotalsDialog&) = delete;
    virtual ~TotalsDialog() = default;

    // Set by the engine.
    DialogField<QString> pCondicionIVA{this, "pCondicionIVA"};
    DialogField<bool> pTotalManual{this, "pTotalManual"};
    DialogField<Currency> pParcial{this, "pParcial"};
    DialogField<Currency> pImpuestoInterno{this, "pImpuestoInterno"};
    DialogField<Currency> pimpuestoITC{this, "pimpuestoITC"};
    DialogField<Currency> pNetoGravado{this, "pNetoGravado"};
    DialogField<Currency> pNetoGravado1{this, "pNetoGravado1"};
    DialogField<Currency> pNetoGravado2{this, "pNetoGravado2"};
    DialogField<Currency> pNetoGravado3{this, "pNetoGravado3"};
    DialogField<Currency> pNetoNoGravado{this, "pNetoNoGravado"};
    DialogField<QString> pAlicIVA{this, "pAlicIVA"};
    DialogField<QString> pAlicIVARec{this, "pAlicIVARec"};
    DialogField<QString> pAlicIVA2{this, "pAlicIVA2"};
    DialogField<QString> pAlicIVA3{this, "pAlicIVA3"};
    DialogField<Currency> pImporteIVA{this, "pImporteIVA"};
    DialogField<Currency> pImporteIVARec{this, "pImporteIVARec"};
    DialogField<Currency> pImporteIVA2{this, "pImporteIVA2"};
    DialogField<Currency> pImporteIVA3{this, "pImporteIVA3"};
    DialogField<Currency> pImporteFCAnticipo{this, "pImporteFCAnticipo"};
    DialogField<double> pDescuento{this, "pDescuento"};
    DialogField<double> pDescuento1{this, "pDescuento1"};
    DialogField<double> pDescuento2{this, "pDescuento2"};
    DialogField<double> pDescuento3{this, "pDescuento3"};
    DialogField<Currency> pServiciosSinIVA{this, "pServiciosSinIVA"};
    DialogField<Currency> pRepuestosSinIVA{this, "pRepuestosSinIVA"};
    DialogField<Currency> pOtrosSinIVA{this, "pOtrosSinIVA"};
    DialogField<bool> pNoHabilitarMediosDePago{this, "pNoHabilitarMediosDePago"};
    DialogField<bool> pEsProveedores{this, "pEsProveedores"};
    DialogField<bool> pEsFacturaContado{this, "pEsFacturaContado"};
    DialogField<bool> pTieneTasaIVADiferencial{this, "pTieneTasaIVADiferencial"};
    DialogField<Currency> pImporteIvaServicios{this, "pImporteIvaServicios"};
    DialogField<Currency> pNetoGravadoServicios{this, "pNetoGravadoServicios"};
    DialogField<Currency> pNetoNOGravadoServicios{this, "pNetoNOGravadoServicios"};
    DialogField<Currency> pImporteIvaInsumos{this, "pImporteIvaInsumos"};
    DialogField<Currency> pNetoGravadoInsumos{this, "pNetoGravadoInsumos"};
    DialogField<Currency> pNetoNOGravadoInsumos{this, "pNetoNOGravadoInsumos"};
    DialogField<Currency> pImporteIvaOtrosC{this, "pImporteIvaOtrosC"};
    DialogField<Currency> pNetoGravadoOtrosC{this, "pNetoGravadoOtrosC"};
    DialogField<Currency> pNetoNOGravadoOtrosC{this, "pNetoNOGravadoOtrosC"};
    DialogField<Currency> pTotalCobrarComanda{this, "pTotalCobrarComanda"};
    DialogField<Currency> pCotizacion{this, "pCotizacion"};
    DialogField<Currency> pPercepcionIVA{this, "pPercepcionIVA"};
    DialogField<Currency> pPercepcionIBrutos{this, "pPercepcionIBrutos"};
    DialogField<double> PorcMDescuento1{this, "PorcMDescuento1"};
    DialogField<double> PorcMDescuento2{this, "PorcMDescuento2"};
    DialogField<double> PorcMDescuento3{this, "PorcMDescuento3"};
    DialogField<double> PorcMDescuento4{this, "PorcMDescuento4"};
    DialogField<double> PorcMDescuento5{this, "PorcMDescuento5"};
    DialogField<Currency> pTotal{this, "pTotal"};
    DialogField<bool> YaPaso{this, "YaPaso"};
    DialogField<QString> TcCtrol{this, "TcCtrol"};

    // Read back by the engine.
    DialogField<Currency> pImporteDescuento{this, "pImporteDescuento"};
    DialogField<Currency> pImporteDescuento1{this, "pImporteDescuento1"};
    DialogField<Currency> pImporteDescuento2{this, "pImporteDescuento2"};
    DialogField<Currency> pImporteDescuento3{this, "pImporteDescuento3"};
    DialogField<Currency> pSubtotal{this, "pSubtotal"};
    DialogField<Currency> ImpMDescuento1{this, "ImpMDescuento1"};
    DialogField<Currency> ImpMDescuento2{this, "ImpMDescuento2"};
    DialogField<Currency> ImpMDescuento3{this, "ImpMDescuento3"};
    DialogField<Currency> ImpMDescuento4{this, "ImpMDescuento4"};
    DialogField<Currency> ImpMDescuento5{this, "ImpMDescuento5"};
    DialogField<bool> pAcepto{this, "pAcepto"};
    DialogField<bool> pCargoMediosDePago{this, "pCargoMediosDePago"};
    DialogField<bool> pImprimirRecibo{this, "pImprimirRecibo"};
    DialogField<Currency> mTotalRetGan{this, "mTotalRetGan"};
    DialogField<Currency> mTotalRetIB{this, "mTotalRetIB"};
    DialogField<Currency> mTotalRetIVA{this, "mTotalRetIVA"};
    DialogField<QString> MpNombreEfectivo{this, "MpNombreEfectivo"};
    DialogField<QString> MpNombreTarjeta{this, "MpNombreTarjeta"};

    // Controls the engine reaches: the totals fields by DataField ("PorcentDescuento", "ImpDescuento",
    // "AlicIva", "AlicIvaRec", "AlicIva2", ...) and the payment totals of the payment tab. The dialog
    // fills them when it builds its controls (a dialog that is a form owns them: touching one loads it); a
    // missing box is skipped.
    ControlArray<EntryField> TxtFields;
    FormControl<QLineEdit> TxtTot_Debitos;
    FormControl<QLineEdit> TxtTot_Cobrado;
    FormControl<QLineEdit> TxtTot_Creditos;
    FormControl<QLineEdit> TxtTot_Descuentos;
    FormControl<QLineEdit> TxtAnticipo;

    // The dialog's set-up from the public fields just set. The engine calls it on every totals call
    // before it touches the controls: the first call loads the form; every call takes the voucher's
    // base amounts (partial, nets, section subtotals) and rates afresh, so that nothing of an earlier
    // voucher is carried into this one.
    virtual void Load() = 0;
    // Recomputes discounts, subtotal, nets, VAT, perceptions and total from the public fields.
    virtual void CalcularTotales(bool CalcularIVA = false, bool ReCalcularNeto = false) = 0;
    // Lays out the payment-means grid.
    virtual void InicializaGrids() = 0;
    // Puts the outstanding amount on the default cash payment means.
    virtual void MediosPagoDefault() = 0;
    // Sums the payment grid into the payment totals and the retention totals.
    virtual void ObtieneTotales() = 0;
    // Shows the dialog modally; returns when the dialog hides itself (accept or cancel).
    virtual void ShowModal() = 0;
    virtual void Hide() = 0;

    // Called after every assignment to a public field; the default does nothing.
    virtual void fieldWritten(const char* name, const QVariant& value)
    {
        Q_UNUSED(name);
        Q_UNUSED(value);
    }

    // How the engine creates its dialog: the sales totals dialog installs its own; tests install a
    // stand-in. Installing an empty factory removes it; the engine then reports that no dialog is
    // available (VbError 91).
    using Factory = std::function<std::shared_ptr<TotalsDialog>()>;
    static void setFactory(Factory factory);
    static Factory factory();
    static std::shared_ptr<TotalsDialog> create();
};

template <typename T> DialogField<T>& DialogField<T>::operator=(const T& value)
{
    m_value = value;
    m_owner->fieldWritten(m_name, QVariant::fromValue(m_value));
    return *this;
}
