/*
 * Helpers for entry forms that recognise the Enter key, move the focus on, filter typed
 * characters, select text and match controls by DataField. They keep no state between calls: a
 * control's field name and whether it is numeric are read from its dynamic properties each time.
 * FiltrarTecla answers through its KeyAscii argument, so the caller has to go on with the changed
 * value.
 */
#include "UtilControles.h"

#include <memory>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "SharedObjects.h"

bool clsUtilControles::EsTeclaEnter(int KeyCode) const
{
    return KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter || KeyCode == 13;
}

QString clsUtilControles::dataField(const QObject* control)
{
    return control ? control->property("DataField").toString() : QString();
}

bool clsUtilControles::dataFieldMatches(const QObject* control, const QString& name)
{
    // A null control or one without the property reads as "", so it matches an empty name.
    return QString::compare(dataField(control), name, Qt::CaseInsensitive) == 0;
}

void clsUtilControles::AvanzarControl(int KeyCode, QWidget* Desde) const
{
    Q_UNUSED(KeyCode);
    QWidget* from = Desde ? Desde : QApplication::focusWidget();
    if (!from) return;
    QWidget* form = from->window();
    // The focus chain is a ring, so coming back to the start means no other control qualifies and
    // the focus stays put.
    for (QWidget* next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        // A control with a focus proxy is passed over because it would hand the focus to another
        // widget.
        if (next->window() == form && (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy() &&
            next->isEnabled() && next->isVisibleTo(form)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void clsUtilControles::FiltrarTecla(QWidget* Control, int& KeyAscii) const
{
    if (!Control || !Control->property("Numerico").toBool()) return;
    // Codes below 32 are control keys such as Backspace (8) and must pass for editing to work.
    if (KeyAscii < 32 || (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '-' || KeyAscii == '+') return;
    const QString decimal = QLocale().decimalPoint();
    if (KeyAscii == '.' || KeyAscii == ',' || (decimal.size() == 1 && KeyAscii == decimal.at(0).unicode())) {
        // Where the decimal symbol is ",", a typed "." (46) leaves here as 44.
        if (decimal.size() == 1) KeyAscii = decimal.at(0).unicode();
        return;
    }
    KeyAscii = 0;
}

namespace
{

// A text box with a document (QTextEdit, QPlainTextEdit): its whole text selected, or no selection.
template <typename Edit> void selectDocument(Edit* edit, bool all)
{
    if (all) {
        edit->selectAll();
        return;
    }
    // textCursor returns a copy, so the cleared selection only shows once the cursor is set back.
    QTextCursor cursor = edit->textCursor();
    cursor.clearSelection();
    edit->setTextCursor(cursor);
}

} // namespace

void clsUtilControles::SeleccionarTexto(QWidget* Control, bool Todo) const
{
    // A combo box that is not editable has no line edit; Control then becomes null and no branch
    // below applies.
    if (auto* combo = qobject_cast<QComboBox*>(Control)) Control = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(Control)) {
        if (Todo)
            edit->selectAll();
        else
            edit->deselect();
    } else if (auto* text = qobject_cast<QTextEdit*>(Control)) {
        selectDocument(text, Todo);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(Control)) {
        selectDocument(plain, Todo);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(Control)) {
        if (Todo) spin->selectAll();
    }
}

clsUtilControles& UtilControles()
{
    return sharedObject<clsUtilControles>();
}
