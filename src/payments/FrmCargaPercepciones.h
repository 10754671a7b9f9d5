#pragma once

#include <QString>

#include "platform/Currency.h"
#include "platform/FormBase.h"
#include "platform/FormControls.h"

class QToolButton;
class QTreeWidget;

// "Carga de Percepciones": a perception amount per province, one row per province code, added up on
// accept (also F2); Esc cancels, Delete on the list removes a row. The form stays loaded when it hides, so its rows
// count again at the next show; the caller shows the shared instance and reads pAcepto and pTotalPercepciones.
class FrmCargaPercepciones : public FormBase
{
    Q_OBJECT
public:
    explicit FrmCargaPercepciones(QWidget* parent = nullptr);

    // Public fields.
    bool pAcepto = false;
    Currency pTotalPercepciones; // the sum at the last acceptance

    // Controls. LstPercepciones: columns "Provincia" (the code, the row's key), "Descripcion", "Percepcion"
    // (the amount as typed).
    FormControl<ComboBox> CmbProvincias{this};
    FormControl<EntryField> txtImporte{this};
    FormControl<QToolButton> imgAgregar{this};
    FormControl<QToolButton> imgEliminar{this};
    FormControl<QTreeWidget> LstPercepciones{this};
    FormControl<CommandButton> CmdAceptar{this};
    FormControl<CommandButton> CmdCancelar{this};

    void LlenarComboProvincias();

    // Event handlers.
    void imgAgregar_Click();
    void imgEliminar_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmbProvincias_KeyDown(int& KeyCode, int& Shift);
    void txtImporte_KeyDown(int& KeyCode, int& Shift);

    // An amount as the operator types it, read as the other money dialogs read it (readTypedNumber). False for any
    // other text, or one the amount type cannot hold.
    static bool leeImporte(const QString& texto, Currency& importe);

protected:
    void createControls(QWidget* body) override;
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int& Shift) override;
    void TitleBarClose() override { CmdCancelar_Click(); }

private:
    // Adds the amount left typed as Enter would; false when that was refused or changed the list.
    bool addTypedAmount();
};
