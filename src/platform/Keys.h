#pragma once

#include <QObject>
#include <QPointer>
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
// Enter and Esc type nothing), within the box's typing limit.
void typeCharacter(QLineEdit& edit, int KeyAscii);

// What of `text`, typed over the box's selection, fits in the box's typing limit: its dynamic property "MaxLength"
// (0 or none, no limit). A text set by code is never held to it, and may be longer: nothing more is typed then.
QString fitTyping(const QLineEdit& edit, const QString& text);

// Raises a key press's KeyDown and then, for a key that types a character, its KeyPress, as a control does (and a
// window with key preview before it). A handler that sets KeyCode or KeyAscii to 0 stops the key; one that
// replaces KeyAscii types that character into `edit` instead (when the key came to a text box) and stops the key.
// `guard` is the object whose handlers run: when one of them deletes it, the key stops too. True when the key
// goes no further.
bool raiseKeyDownAndPress(const QKeyEvent& event, QObject* guard, QLineEdit* edit,
                          const std::function<void(int& KeyCode, int& Shift)>& keyDown,
                          const std::function<void(int& KeyAscii)>& keyPress);

// Key preview for a window: its handlers see every key pressed in the window, in whichever control has the focus
// (an embedded browser too), before that control does (KeyDown, then KeyPress for a key that types a character;
// KeyUp on release). A handler that sets the code or the character to 0 keeps the key from the control. Whether
// preview is on or off, the window knows which control the last key press came to. Lives as long as the window.
class KeyPreview : public QObject
{
public:
    using Handler = std::function<void(int& KeyCode, int Shift)>;
    struct Handlers {
        std::function<void(int& KeyCode, int& Shift)> keyDown;
        std::function<void(int& KeyAscii)> keyPress;
        std::function<void(int& KeyCode, int& Shift)> keyUp;
    };

    // Preview on, with the window's KeyDown handler.
    KeyPreview(QWidget* window, Handler handler);
    // A form's handlers, preview on or off.
    KeyPreview(QWidget* window, Handlers handlers, bool on);

    bool isOn() const { return m_on; }
    void setOn(bool on) { m_on = on; }
    // The control of the window that the last key press went to first.
    QWidget* keyReceiver() const { return m_keyReceiver; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The last key event the window saw first, to know it again when it comes round once more.
    struct KeySeen {
        const QEvent* event = nullptr;
        int type = 0;
        quint64 timestamp = 0;
        int key = 0;
        int modifiers = 0;
        bool operator==(const KeySeen&) const = default;
    };

    QWidget* m_window;
    Handlers m_handlers;
    bool m_on;
    QPointer<QWidget> m_keyReceiver;
    KeySeen m_keySeen;
};

} // namespace workstation
