#include "Keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace
{

// The key code of a KeyDown event: function keys, Enter, Escape and the editing keys by their classic codes
// (F5 is 116, Enter 13), letters and digits by their character code. Ctrl+Break (Ctrl+Pause here) is the
// Cancel key, 3.
int keyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Cancel:
        return 3;
    case Qt::Key_Pause:
        return modifiers.testFlag(Qt::ControlModifier) ? 3 : 19;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    default:
        return qtKey;
    }
}

} // namespace

namespace workstation
{

int shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

KeyDown keyDown(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        // The numeric pad's keys have codes of their own: digits 96 to 105, then * + - . /.
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return {96 + (key - Qt::Key_0), shiftState(event.modifiers())};
        switch (key) {
        case Qt::Key_Asterisk:
            return {106, shiftState(event.modifiers())};
        case Qt::Key_Plus:
            return {107, shiftState(event.modifiers())};
        case Qt::Key_Minus:
            return {109, shiftState(event.modifiers())};
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return {110, shiftState(event.modifiers())};
        case Qt::Key_Slash:
            return {111, shiftState(event.modifiers())};
        default:
            break;
        }
    }
    // Under X11 Ctrl+Pause arrives as the keysym Break, a key Qt has no name for: it is Ctrl+Break, the Cancel key.
    constexpr quint32 XkBreak = 0xFF6B;
    if ((key == 0 || key == Qt::Key_unknown) && event.nativeVirtualKey() == XkBreak)
        return {3, shiftState(event.modifiers())};
    return {keyCode(key, event.modifiers()), shiftState(event.modifiers())};
}

} // namespace workstation

namespace workstation
{

int keyAscii(const QKeyEvent& event)
{
    // Ctrl+letter types its control character (Ctrl+A is 1), whatever text the event carries.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier) && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z)
        return 1 + (event.key() - Qt::Key_A);
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    const int code = text.at(0).unicode();
    if (code == '\t' || code == 127) return 0;
    return code;
}

void typeCharacter(QLineEdit& edit, int KeyAscii)
{
    if (KeyAscii == 8) {
        if (!edit.isReadOnly()) edit.backspace();
        return;
    }
    if (KeyAscii < 32 || edit.isReadOnly()) return;
    const QString typed = fitTyping(edit, QString(QChar(KeyAscii)));
    if (!typed.isEmpty()) edit.insert(typed);
}

QString fitTyping(const QLineEdit& edit, const QString& text)
{
    const int limit = edit.property("MaxLength").toInt();
    if (limit <= 0) return text;
    const qsizetype room = limit - (edit.text().size() - edit.selectedText().size());
    return room > 0 ? text.left(room) : QString();
}

bool raiseKeyDownAndPress(const QKeyEvent& event, QObject* guard, QLineEdit* edit,
                          const std::function<void(int& KeyCode, int& Shift)>& keyDown,
                          const std::function<void(int& KeyAscii)>& keyPress)
{
    const QPointer<QObject> alive = guard;
    KeyDown key = workstation::keyDown(event);
    if (keyDown) keyDown(key.KeyCode, key.Shift);
    if (!alive || key.KeyCode == 0) return true;
    int ascii = keyAscii(event);
    if (ascii == 0) return false;
    const int typed = ascii;
    if (keyPress) keyPress(ascii);
    if (!alive || ascii == 0) return true;
    if (ascii != typed && edit) {
        typeCharacter(*edit, ascii);
        return true;
    }
    return false;
}

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : KeyPreview(window, Handlers{[handler](int& KeyCode, int& Shift) { handler(KeyCode, Shift); }, {}, {}}, true)
{
}

KeyPreview::KeyPreview(QWidget* window, Handlers handlers, bool on)
    : QObject(window), m_window(window), m_handlers(std::move(handlers)), m_on(on)
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    // Only keys from the keyboard: a key that a control hands back to its parent (the browser does so with the
    // keys its page leaves) was seen already.
    if (!event->spontaneous() || !watched->isWidgetType()) return false;
    // A key goes to the control with the focus first, then, while no one takes it, to its parents: it is seen at
    // the first of them.
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != m_window) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // A key seen already is not seen again: with no control focused any more (a handler's dialog took the focus
    // away), a key on its way up from the control it came to reaches the window as if it came to the window; and a
    // form that a handler makes puts its own preview in front of this one while the application hands the key round
    // the previews, which hands it to this one once more. Any other key that comes to the window is a key of its own,
    // even one made where the last one was.
    const KeySeen seen{event, type, keyEvent->timestamp(), keyEvent->key(), int(keyEvent->modifiers())};
    if (!(m_keySeen == seen))
        m_keySeen = {};
    else if (m_keyReceiver && (widget == m_window || widget == m_keyReceiver))
        return false;
    if (!m_window->isVisible()) return false;
    QWidget* focus = m_window->focusWidget();
    if (widget != (focus ? focus : m_window)) return false;
    m_keySeen = seen;
    if (type == QEvent::KeyPress) m_keyReceiver = widget;
    if (!m_on) return false;
    if (type == QEvent::KeyRelease) {
        KeyDown key = keyDown(*keyEvent);
        if (m_handlers.keyUp) m_handlers.keyUp(key.KeyCode, key.Shift);
        return key.KeyCode == 0;
    }
    return raiseKeyDownAndPress(*keyEvent, this, qobject_cast<QLineEdit*>(widget), m_handlers.keyDown,
                                m_handlers.keyPress);
}

} // namespace workstation
