#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "UCTecladoNum.h"
#include "erplib/Recordset.h"
#include "platform/Currency.h"
#include "platform/FormBase.h"
#include "platform/FormControls.h"

class QGroupBox;
class QLabel;

// "Ingrese Moneda y Cotización": the rate and the quantity of a foreign currency, with the amount in local
// currency kept at rate x quantity, typed on the keyboard or on the keypad beside the fields. The keypad
// types into the field that last had the focus. Esc cancels. PideCotizacion drives it.
class FrmCotiz : public FormBase
{
    Q_OBJECT
public:
    explicit FrmCotiz(QWidget* parent = nullptr);

    // Public fields.
    QString Moneda;      // currency number chosen (list position + 1), set by OK
    Currency Cotizacion; // accepted rate, set by OK
    QVariant ID;
    bool Cancelar = false;
    QDateTime FechaAsiento;

    // Controls.
    FormControl<QGroupBox> Frame1{this};
    ControlArray<QLabel> Label1{this};
    FormControl<ComboBox> CmbMoneda{this};
    FormControl<EntryField> TxtCotiz{this};
    FormControl<EntryField> TxtCantidad{this};
    FormControl<EntryField> TxtImporte{this};
    FormControl<UCTecladoNum> UCTecladoNum1{this};
    FormControl<CommandButton> CmdOK{this};
    FormControl<CommandButton> CmdCancelar{this};

    // Event handlers.
    void CmdOK_Click();
    void CmdCancelar_Click();
    void CmbMoneda_Click();
    void CmbMoneda_KeyDown(int& KeyCode, int& Shift);
    void TxtCotiz_GotFocus();
    void TxtCotiz_Change();
    void TxtCotiz_KeyDown(int& KeyCode, int& Shift);
    void TxtCotiz_LostFocus();
    void TxtCantidad_GotFocus();
    void TxtCantidad_Change();
    void TxtCantidad_KeyDown(int& KeyCode, int& Shift);
    void TxtCantidad_LostFocus();
    void TxtImporte_GotFocus();
    void UCTecladoNum1_ImporteModificado(QString& Importe);
    void UCTecladoNum1_ConfirmaImporte();

protected:
    void createControls(QWidget* body) override;
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int& Shift) override;
    void TitleBarClose() override { CmdCancelar_Click(); }

private:
    void CargarMonedas();
    // The quantity gives no amount: the operator is told, and the focus goes back to it.
    void rechazaCantidad();
    void CargarCotizacionMoneda(int Indice);
    void ObtieneTxtImporte();

    short CampoActivo = 0; // 1 rate, 2 quantity, 3 amount: where the keypad types
    Recordset mMonedas;
};

// Opens FrmCotiz on the currency number, proposes the day's rate and, after OK, hands the four field texts back
// and sets *Acepto; after a cancel the arguments stay as they came. The date is that of the operation.
void PideCotizacion(QString& Moneda, QString& Cotizacion, QString& Cantidad, QString& Importe, QString& Fecha,
                    bool* Acepto = nullptr);
