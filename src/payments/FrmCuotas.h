#pragma once

#include <optional>

#include <QSet>
#include <QString>

#include "platform/Currency.h"
#include "platform/FormBase.h"
#include "platform/FormControls.h"

class QGroupBox;
class QLabel;
class Recordset;

// "Cobranzas con Tarjetas de Crédito. ": the instalment plans of one card account (at most 24, the smallest
// counts first), the plan that covers the typed instalments marked yellow, and the surcharge and the amount
// to pay by card, which holds it, both at the configured decimals. F2 accepts and Esc cancels anywhere in the dialog.
//
// Caller's protocol: set pTotalTjt and pCuenta, show it modally, read pAceptar and, when accepted,
// pRecargoTjt (then the surcharge amount) and the IMPORTE and CUOTAS fields; then unload it, which resets
// pAceptar and pRecargoTjt.
class FrmCuotas : public FormBase
{
    Q_OBJECT
public:
    explicit FrmCuotas(QWidget* parent = nullptr);

    static constexpr int kPlanes = 24;

    // Public fields.
    QString pCuenta;
    bool pAceptar = false;
    Currency pRecargoTjt; // the chosen plan's percentage while open; the surcharge amount after accept
    Currency pTotalTjt;

    // Controls. TxtFields: 3 TOTAL, 0 CUOTAS, 1 IMPORTE, 2 RECARGO (by DataField).
    ControlArray<EntryField> TxtFields{this};
    ControlArray<QLabel> Label1{this};
    FormControl<QGroupBox> FrmBillete{this};
    ControlArray<EntryField> TxtBilletes{this}; // plan i: its instalments
    ControlArray<EntryField> TxtCantidad{this}; // plan i: its surcharge percentage
    FormControl<QLabel> lblTarjeta{this};
    FormControl<CommandButton> CmdAceptar{this};
    FormControl<CommandButton> CmdCancelar{this};

    // Event handlers.
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void TxtFields_KeyDown(int Index, int& KeyCode, int& Shift);
    void TxtFields_KeyPress(int Index, int& KeyAscii);
    void TxtFields_LostFocus(int Index);
    void TxtFields_Validate(int Index, bool& Cancel);

protected:
    void createControls(QWidget* body) override;
    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyDown(int& KeyCode, int& Shift) override;
    void TitleBarClose() override { CmdCancelar_Click(); }

private:
    void CargarCuotas();
    bool CuotaValida();
    void CalculaRecargo();
    void CampoValida(EntryField* Texto);
    // Checks the instalments and the amount again where one was refused or typed since its check; false, with
    // the focus on the field, when one is refused.
    bool camposAceptados();

    bool mHayError = false;
    QSet<EntryField*> m_rechazados; // the fields whose last check refused them
};

// The surcharge of a card plan at `porcentaje` on `importe`, as the dialog works it out (not rounded).
double instalmentSurcharge(Currency importe, Currency porcentaje);
// The part of `cobrado`, an amount charged to a card that holds its plan's surcharge, that is the surcharge at
// `porcentaje`: cobrado x porcentaje / (100 + porcentaje), not rounded.
double surchargeWithin(Currency cobrado, Currency porcentaje);
// The surcharge percentage of the plan of card account `cuenta` that covers `cuotas` instalments, among the plans the
// dialog shows: the one with the fewest instalments that are at least `cuotas`. None when no plan covers them.
std::optional<Currency> instalmentPlanRate(const QString& cuenta, int cuotas);

// Opens `planes` on the instalment plans of the card account `cuenta` (TA_MONEDAS_BILLETE), the smallest count
// first, forward-only and read-only. A failing statement goes up to the caller.
void openInstalmentPlans(const QString& cuenta, Recordset& planes);
