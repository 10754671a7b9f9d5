#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

// The controls of the program's forms, with the events their handlers are written for. Event arguments
// passed by reference (KeyCode, Shift, KeyAscii, Cancel) go back to the control: connect directly.

// Whether a focus change comes with the window's activation (a box or a lookup shown over it, or the window
// getting the activation back) rather than with a move between the window's own controls: GotFocus and
// LostFocus are not raised for it.
bool windowSwitch(Qt::FocusReason reason);

// A text box. DataField, Numerico and Tag are the dynamic properties "DataField", "Numerico" and "Tag" that
// UtilControles reads (IndiceControl, FiltrarTecla) and the console's boxes carry too. Locked: read-only, still
// focusable. DataChanged is set by every change of the text and cleared by the form's handlers. MaxLength, the
// dynamic property "MaxLength", limits what the operator types or pastes, never a text set by code: such a text
// may be longer and stays whole (the line edit's own limit, which would cut it, is not used).
//
// Events, in the order the window system raises them:
//  - GotFocus when the box receives the focus; LostFocus when the focus has gone to another control of the
//    form. Switching to another window (a message box) raises neither.
//  - Validate(Cancel) when the focus is about to leave for another control, before the next control
//    gets it; Cancel set keeps the focus here (no LostFocus), and a mouse click that moved the focus does
//    not reach its target. Controls whose dynamic property "CausesValidation" is false do not make the box
//    validate.
//  - KeyDown(KeyCode, Shift) for every key; KeyCode set to 0 stops the key there.
//  - KeyPress(KeyAscii) for a key that types a character (workstation::keyAscii); 0 cancels it, another
//    code types that character instead.
//  - KeyUp(KeyCode, Shift); Change after every change of the text, by the operator or by code (setting
//    the same text again raises nothing).
class EntryField : public QLineEdit
{
    Q_OBJECT
public:
    explicit EntryField(QWidget* parent = nullptr);

    QString DataField() const;
    void setDataField(const QString& name);
    bool Numerico() const;
    void setNumerico(bool numeric);
    QString Tag() const;
    void setTag(const QString& tag);
    int MaxLength() const; // 0: no limit
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    bool DataChanged = false;

    // Colours as forms give them (&H00BBGGRR or a system colour).
    quint32 BackColor() const { return m_backColor; }
    quint32 ForeColor() const { return m_foreColor; }
    void setBackColor(quint32 colour);
    void setForeColor(quint32 colour);

Q_SIGNALS:
    void GotFocus();
    void LostFocus();
    void Validate(bool& Cancel);
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void Change();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The other ways the operator puts text in, held to MaxLength.
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Puts in over the selection what of `text` fits in MaxLength; false when none of it fits.
    bool insertTyped(const QString& text);

    bool m_hasFocus = false;  // the focus as the form's handlers know it
    bool m_restoring = false; // taking the focus back after a refused Validate
    quint32 m_backColor = 0x80000005;
    quint32 m_foreColor = 0x80000008;
};

// A command button: never a default button; Enter or Space on the focused button clicks it. It shows its
// BackColor (a style sheet, so that every style paints it). Click is QPushButton::clicked.
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption = QString(), QWidget* parent = nullptr);

    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 colour);

Q_SIGNALS:
    // Button: 1 left, 2 right, 4 middle; Shift as in KeyDown; X and Y in pixels of the button.
    void MouseDown(int Button, int Shift, int X, int Y);
    void MouseUp(int Button, int Shift, int X, int Y);
    void KeyDown(int& KeyCode, int& Shift);
    void KeyUp(int& KeyCode, int& Shift);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    quint32 m_backColor = 0x8000000F;
};

// A drop-down list (a combo box of the list style). ListIndex is the selected position, -1 for none. Click
// follows every change of the selection, by the operator or by code; KeyDown with KeyCode set to 0 stops the
// key (the selection then stays).
class ComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    int ListIndex() const { return currentIndex(); }
    // -1 selects nothing; a position outside the list raises error 380 (invalid property value).
    void setListIndex(int index);

Q_SIGNALS:
    void Click();
    void KeyDown(int& KeyCode, int& Shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
