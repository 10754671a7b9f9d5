#pragma once

#include <QString>

#include "platform/FormBase.h"
#include "platform/FormControls.h"

class QLabel;

// "Datos Tarjeta de Crédito": the card voucher's data of a payment row (member number, coupon, instalments,
// authorisation, remarks). A card reader types its track into the member-number field; Enter there splits a
// "%b<number>&<holder>&..." reading into the number and the holder's name. Esc cancels.
class FrmDatosTarjeta : public FormBase
{
    Q_OBJECT
public:
    explicit FrmDatosTarjeta(QWidget* parent = nullptr);

    // Public fields, written by the caller before the show and read after it.
    QString pCodigoCta;
    QString pDescripcionCta;
    QString SocioNro;
    QString CuponNro;
    QString Cuotas;
    QString Autorizacion;
    QString Observaciones;

    // Controls. TxtFields by DataField: SOCIO, CUPONNRO, CUOTAS, AUTORIZACION, OBSERVACIONES.
    FormControl<QLabel> lblTarjeta{this};
    ControlArray<EntryField> TxtFields{this};
    ControlArray<QLabel> Label5{this};
    FormControl<CommandButton> CmdAceptar{this};
    FormControl<CommandButton> CmdCancelar{this};

    // Closed by the cancel button, Esc or the close box since it was last loaded.
    bool cancelado() const { return m_cancelado; }

    // Event handlers.
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void TxtFields_GotFocus(int Index);
    void TxtFields_LostFocus(int Index);
    void TxtFields_KeyPress(int Index, int& KeyAscii);
    void TxtFields_KeyDown(int Index, int& KeyCode, int& Shift);
    void TxtFields_Validate(int Index, bool& Cancel);

protected:
    void createControls(QWidget* body) override;
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int& Shift) override;
    void TitleBarClose() override { CmdCancelar_Click(); }

private:
    void CampoValida(EntryField* Texto);
    void AsignarDatos();
    void TomarDatos();
    void InicializaDatos();
    void leeTarjeta(int Index, int& KeyCode);

    bool mHayError = false;
    bool m_cancelado = false;
};

// Shows FrmDatosTarjeta prefilled with the seven texts and hands them back when the operator accepts; a cancel
// hands back nothing, the texts stay as they came. `Acepto`, when given, tells whether the dialog was accepted.
void PideDatosTarjetaCredito(QString& CodigoCta, QString& DescripcionCta, QString& SocioNro, QString& CuponNro,
                             QString& Cuotas, QString& Autorizacion, QString& Observaciones, bool* Acepto = nullptr);
