#pragma once

#include <QString>
#include <QWidget>

#include "platform/ControlArray.h"
#include "platform/FormControls.h"

// The on-screen numeric keypad: a user control that keeps the number being typed in its own small text box
// and tells its host after every change of that text (ImporteModificado) and when the operator presses OK
// (ConfirmaImporte; a number the amount type cannot hold is then left as typed, for the host to refuse). Its keys
// light green while pressed, also while the matching physical key is held in its text box. The host pushes a
// field's text in through setImporte and decides where the number goes.
class UCTecladoNum : public QWidget
{
    Q_OBJECT
public:
    explicit UCTecladoNum(QWidget* parent = nullptr);

    // Keys: CmbBoton 0 to 9 the digits (the index is the digit), 10 the point; "Supr" and "OK".
    ControlArray<CommandButton> CmbBoton;
    CommandButton* CmdBorrar = nullptr;
    CommandButton* CmdAceptar = nullptr;
    // The keypad's value; its colours are the button face's, so the value shows in the host's field.
    EntryField* TxtImporte = nullptr;

    // Importe (write only): the keypad's text.
    void setImporte(const QString& Valor);
    void TeclaPulsada();
    void TeclaOK();
    // Paints the on-screen key of a physical key: backspace "Supr", the digits of the main keyboard (48 to 57)
    // and of the numeric pad (96 to 105) their digit.
    void ColorTeclaPresionada(int KeyCode, bool presionada);

Q_SIGNALS:
    void ImporteModificado(QString& Importe);
    void ConfirmaImporte();

private:
    void CmbBoton_MouseDown(int Index);
    void CmbBoton_MouseUp(int Index);
    void CmdBorrar_Click();
    void CmdAceptar_Click();
    void TxtImporte_Change();

    quint32 ColorPresionada = 0xFF00;
    quint32 ColorNormal = 0x8000000F;
    bool ImporteIniciado = false;
};
