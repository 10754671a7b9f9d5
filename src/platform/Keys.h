#pragma once

#include <QObject>
#include <QWidget>
#include <QtCore/qnamespace.h>

#include <functional>

class QEvent;
class QKeyEvent;
class QLineEdit;

namespace workstation
{

// A key press as a KeyDown event reports it: the key code (function keys, Enter, Escape, the editing keys and
// Shift, Ctrl, Alt by their classic codes, F5 is 116 and Enter 13; letters and digits by their character
// code, the numeric pad's digits 96 to 105; the Cancel key and Ctrl+Break, which is Ctrl+Pause here, 3) and
// the shift state (1 Shift, 2 Ctrl, 4 Alt).
struct KeyDown {
    int KeyCode;
    int Shift;
};
KeyDown keyDown(const QKeyEvent& event);
// The shift state of keyboard modifiers: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);

// The character code of a KeyPress event: printable characters, Enter 13, Esc 27, Backspace 8 and the
// control characters of Ctrl+letter; 0 for keys that type nothing (function keys, arrows, Tab, Delete).
int keyAscii(const QKeyEvent& event);

// Types the character `KeyAscii` into a text box as if its key had been pressed (8 deletes backwards;
// Enter and Esc type nothing).
void typeCharacter(QLineEdit& edit, int KeyAscii);

// KeyPreview on for a window: its KeyDown handler sees every key pressed in the window, in whichever control
// has the focus (an embedded browser too), before that control does. A handler that sets KeyCode to 0 keeps
// the key from the control. Lives as long as the window.
class KeyPreview : public QObject
{
public:
    using Handler = std::function<void(int& KeyCode, int Shift)>;

    KeyPreview(QWidget* window, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    Handler m_handler;
};

} // namespace workstation
