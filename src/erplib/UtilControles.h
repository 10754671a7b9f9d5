#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include "platform/ControlArray.h"

class QLineEdit;
class QWidget;

// Controls carry their DataField as the dynamic property "DataField"; an entry field for amounts or
// quantities sets the property "Numerico" to true (platform/FormControls: EntryField). A form's text-box
// array such as TxtFields is a ControlArray (platform/ControlArray).

// The form-control utility object.
class clsUtilControles
{
public:
    // True for the Enter key of a KeyDown event (Qt::Key_Return, Qt::Key_Enter, or the classic code 13).
    bool EsTeclaEnter(int KeyCode) const;

    // Index of the member whose DataField equals the name without regard to letter case; -1 when none.
    template <typename W>
    int IndiceControl(const QString& DataField, const QList<W*>& Controles, const QVariant& unused = QVariant()) const
    {
        Q_UNUSED(unused);
        for (int i = 0; i < Controles.size(); ++i) {
            if (Controles[i] && dataFieldMatches(Controles[i], DataField)) return i;
        }
        return -1;
    }
    // The same over a control array: the member's own index.
    template <typename W>
    int IndiceControl(const QString& DataField, const ControlArray<W>& Controles,
                      const QVariant& unused = QVariant()) const
    {
        Q_UNUSED(unused);
        for (auto it = Controles.begin(); it != Controles.end(); ++it) {
            if (*it && dataFieldMatches(*it, DataField)) return it.index();
        }
        return -1;
    }

    // The member of a control array whose DataField equals the name (IndiceControl), as the forms reach their
    // TxtFields; error 340 when there is none.
    template <typename W> W* ControlPorDataField(const QString& DataField, const ControlArray<W>& Controles) const
    {
        return Controles[IndiceControl(DataField, Controles)];
    }

    // Moves the focus on to the next control of the form, as the Tab key does: from `Desde`, or from
    // the control that has the focus when none is given.
    void AvanzarControl(int KeyCode, QWidget* Desde = nullptr) const;

    // Key filter of an entry field, on the character code of a key press: a numeric field ("Numerico")
    // takes digits, a sign and the decimal symbol ("." and "," become the workstation's decimal
    // symbol) and control keys; any other character is cancelled (set to 0). Other fields take all.
    void FiltrarTecla(QWidget* Control, int& KeyAscii) const;

    // Selects the whole text of an entry field (Todo), or clears the selection.
    void SeleccionarTexto(QWidget* Control, bool Todo = true) const;

    // The DataField property of a control ("" when it has none).
    static QString dataField(const QObject* control);

private:
    static bool dataFieldMatches(const QObject* control, const QString& name);
};

clsUtilControles& UtilControles();
