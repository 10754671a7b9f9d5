/*
 * Puts events with changeable arguments in front of Qt's own handling of keys and mouse buttons,
 * for a line edit, a push button and a combo box. The line edit's focus handling is the delicate
 * part: leaving the box raises Validate, then either LostFocus or a forced return, and m_hasFocus
 * and m_restoring keep GotFocus and LostFocus in pairs. While a MaxLength is set, typing, pasting
 * and input methods put in only what workstation::fitTyping lets through, but a drop that is too
 * long is refused whole. As a handler may delete the very control that raised its event, a
 * QPointer is checked before that control is used again.
 */
#include "platform/FormControls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include "platform/Keys.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"

namespace
{

// Swallows the rest of the mouse click whose press moved the focus away from a box that refused to let it
// go: its target never sees the press or the release.
class ClickEater : public QObject
{
public:
    // Installed on the application, so it sees events before the widgets do. Qt moves the focus
    // before it delivers the press, so a filter started while the focus is leaving still catches
    // that press.
    static void start() { qApp->installEventFilter(new ClickEater); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonRelease:
            qApp->removeEventFilter(this);
            // Deleted later, not at once, because the object is still running its own filter
            // function.
            deleteLater();
            return true;
        default:
            return false;
        }
    }
};

int mouseButton(Qt::MouseButton button)
{
    // The values are separate bits, 1, 2 and 4; other buttons give 0.
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

QString colourName(quint32 colour)
{
    return workstation::vbColor(colour).name();
}

// The Paste entry of a line edit's standard context menu: named "edit-paste" by later Qt versions, known by its
// text ("&Paste", then the shortcut after a tab when the menu shows shortcuts) before.
QAction* pasteAction(const QMenu& menu)
{
    const QString texto = QLineEdit::tr("&Paste");
    for (QAction* action : menu.actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().section(QLatin1Char('\t'), 0, 0) == texto)
            return action;
    }
    return nullptr;
}

} // namespace

bool windowSwitch(Qt::FocusReason reason)
{
    // A menu opened over a control counts as well, so opening one raises neither Validate nor
    // LostFocus.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

EntryField::EntryField(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Set before Change, so the handler already sees it as true. textChanged also comes for a
        // text set by code, so filling the box by code marks it changed too.
        DataChanged = true;
        Q_EMIT Change();
    });
}

QString EntryField::DataField() const
{
    return property("DataField").toString();
}

void EntryField::setDataField(const QString& name)
{
    setProperty("DataField", name);
}

QString EntryField::Tag() const
{
    return property("Tag").toString();
}

void EntryField::setTag(const QString& tag)
{
    setProperty("Tag", tag);
}

int EntryField::MaxLength() const
{
    // A property that was never set reads as 0, which the input handlers below take as no limit.
    return property("MaxLength").toInt();
}

bool EntryField::Numerico() const
{
    return property("Numerico").toBool();
}

void EntryField::setNumerico(bool numeric)
{
    setProperty("Numerico", numeric);
}

void EntryField::setBackColor(quint32 colour)
{
    m_backColor = colour;
    QPalette p = palette();
    p.setColor(QPalette::Base, workstation::vbColor(colour));
    setPalette(p);
}

void EntryField::setForeColor(quint32 colour)
{
    m_foreColor = colour;
    QPalette p = palette();
    p.setColor(QPalette::Text, workstation::vbColor(colour));
    setPalette(p);
}

void EntryField::focusInEvent(QFocusEvent* event)
{
    // The caret stays where it was: a box does not select its text when tabbed into. A box that has the focus
    // already, as the handlers know it (it came back with its window after a message box), keeps the selection
    // its GotFocus made.
    const int cursor = cursorPosition();
    // Position and selection are read before the base class runs, since QLineEdit selects the
    // whole text when it is tabbed into. A start of -1 means that nothing was selected.
    const int selectionStart = this->selectionStart();
    const int selectionLength = int(selectedText().size());
    QLineEdit::focusInEvent(event);
    if (m_hasFocus && !m_restoring) {
        if (selectionStart >= 0) {
            setSelection(selectionStart, selectionLength);
        } else {
            deselect();
            setCursorPosition(cursor);
        }
        return;
    }
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        deselect();
        setCursorPosition(cursor);
    }
    if (m_restoring) return;
    // Set before GotFocus is raised: if the handler shows a message box, the focus coming back
    // afterwards is then known as a return and raises no second GotFocus.
    m_hasFocus = true;
    Q_EMIT GotFocus();
}

void EntryField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // m_hasFocus stays true when only the window loses the focus. It is still false in a box the
    // focus was on its way to when the box before it refused to let go, so that box raises neither
    // Validate nor LostFocus.
    if (windowSwitch(event->reason()) || !m_hasFocus || m_restoring) return;
    // Qt has already recorded the new focus widget when the old one is told of its loss.
    QWidget* next = QApplication::focusWidget();
    // Only a control whose CausesValidation is present and false skips Validate, as a Cancel
    // button might. A control without the property, or no control at all, lets it run.
    const bool validates = !next || next == this || !next->property("CausesValidation").isValid() ||
                           next->property("CausesValidation").toBool();
    if (validates) {
        QPointer<EntryField> self = this;
        bool cancel = false;
        Q_EMIT Validate(cancel);
        if (!self) return;
        if (cancel) {
            // The focus comes back without a second GotFocus, and the click that took it goes nowhere.
            if (event->reason() == Qt::MouseFocusReason) ClickEater::start();
            // Keeps the focus events caused by setFocus from raising anything. m_hasFocus was
            // never cleared on this path, so for the handlers the box did not lose the focus.
            m_restoring = true;
            setFocus(Qt::OtherFocusReason);
            m_restoring = false;
            return;
        }
    }
    // Cleared before LostFocus, so that a handler which sends the focus straight back to this box
    // gets a proper GotFocus. After the signal only the guarded window pointer is used, because
    // the handler may have deleted the box.
    m_hasFocus = false;
    QPointer<QWidget> window = this->window();
    Q_EMIT LostFocus();
    // A box shown meanwhile (by Validate or LostFocus) took the activation, and no window has it back now
    // that the box is gone: the window gets it again, and with it the control the focus was going to.
    if (window && window->isVisible() && !QApplication::activeWindow() &&
        (!QApplication::activeModalWidget() || QApplication::activeModalWidget() == window)) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
}

void EntryField::keyPressEvent(QKeyEvent* event)
{
    const bool stopped = workstation::raiseKeyDownAndPress(
        *event, this, this, [this](int& KeyCode, int& Shift) { Q_EMIT KeyDown(KeyCode, Shift); },
        [this](int& KeyAscii) { Q_EMIT KeyPress(KeyAscii); });
    if (stopped) return;
    if (MaxLength() > 0 && !isReadOnly()) {
        // A character that does not fit, or a paste, is put in here, as far as it fits.
        const QString typed = event->text();
        const bool character = !typed.isEmpty() && typed.at(0).isPrint() &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        // Text that fits whole goes on to QLineEdit as usual. If nothing fits, nothing is
        // inserted, but the key is still accepted and does not travel on to the form.
        if (character && workstation::fitTyping(*this, typed).size() < typed.size()) {
            insertTyped(typed);
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            insertTyped(QGuiApplication::clipboard()->text());
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

bool EntryField::insertTyped(const QString& text)
{
    const QString fits = workstation::fitTyping(*this, text);
    // QLineEdit's insert replaces the selection, so calling it with nothing that fits would delete
    // the selected text and put nothing in its place.
    if (fits.isEmpty() && !text.isEmpty()) return false;
    insert(fits);
    return true;
}

void EntryField::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    const QString fits = workstation::fitTyping(*this, committed);
    if (MaxLength() <= 0 || fits.size() == committed.size()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The event is rebuilt with the shortened text; the text still being composed, its attributes
    // and the range to replace are carried over unchanged.
    QInputMethodEvent held(event->preeditString(), event->attributes());
    held.setCommitString(fits, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&held);
}

void EntryField::contextMenuEvent(QContextMenuEvent* event)
{
    if (MaxLength() <= 0) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* menu = createStandardContextMenu();
    // popup returns at once, so the menu cannot be deleted here and has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = pasteAction(*menu)) {
        // The entry's built-in connection has to go first; otherwise QLineEdit's own paste would
        // run as well and put in the text uncut.
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { insertTyped(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

void EntryField::mouseReleaseEvent(QMouseEvent* event)
{
    // The selection pasted with the middle button.
    if (event->button() == Qt::MiddleButton && MaxLength() > 0 && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        // Without this the insertion would replace the selected text instead of going in at the
        // caret.
        deselect();
        insertTyped(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void EntryField::dropEvent(QDropEvent* event)
{
    const QString dropped = event->mimeData()->hasText() ? event->mimeData()->text() : QString();
    // With a MaxLength of 10, 7 characters present and 4 dropped, 11 is too many and the drop is
    // refused. A drag from the box itself is let through, as it can move text already counted.
    if (MaxLength() > 0 && event->source() != this && text().size() + dropped.size() > MaxLength()) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void EntryField::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats its KeyDown only.
    workstation::KeyDown key = workstation::keyDown(*event);
    if (!event->isAutoRepeat()) Q_EMIT KeyUp(key.KeyCode, key.Shift);
    QLineEdit::keyReleaseEvent(event);
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // Qt makes the push buttons of a dialog auto-default, and Enter pressed in another control
    // could then click one of them.
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::setBackColor(quint32 colour)
{
    m_backColor = colour;
    // A style sheet background replaces the native drawing of the button, so the border and the
    // focus mark have to be given here too.
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }"
                                 "QPushButton:focus { border: 1px dotted #000000; }")
                      .arg(colourName(colour)));
}

void CommandButton::mousePressEvent(QMouseEvent* event)
{
    QPointer<CommandButton> self = this;
    const QPoint at = event->position().toPoint();
    // Raised before Qt handles the press; the position is in pixels within the button.
    Q_EMIT MouseDown(mouseButton(event->button()), workstation::shiftState(event->modifiers()), at.x(), at.y());
    if (self) QPushButton::mousePressEvent(event);
}

void CommandButton::mouseReleaseEvent(QMouseEvent* event)
{
    QPointer<CommandButton> self = this;
    const QPoint at = event->position().toPoint();
    Q_EMIT MouseUp(mouseButton(event->button()), workstation::shiftState(event->modifiers()), at.x(), at.y());
    // QPushButton emits clicked from its release handling, so MouseUp comes before the click.
    if (self) QPushButton::mouseReleaseEvent(event);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    QPointer<CommandButton> self = this;
    workstation::KeyDown key = workstation::keyDown(*event);
    Q_EMIT KeyDown(key.KeyCode, key.Shift);
    if (!self || key.KeyCode == 0) return;
    if (key.KeyCode == 13 && !event->isAutoRepeat()) {
        // Qt clicks a button on Enter only if it is a default one, so it is done here. Returning
        // at once keeps the key from a FormBase parent, which clicks the focused button on Enter
        // too, and touches nothing of a button its click handler deleted.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton::keyReleaseEvent(QKeyEvent* event)
{
    QPointer<CommandButton> self = this;
    workstation::KeyDown key = workstation::keyDown(*event);
    if (!event->isAutoRepeat()) Q_EMIT KeyUp(key.KeyCode, key.Shift);
    if (self) QPushButton::keyReleaseEvent(event);
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    // Follows changes made by code as well, setListIndex included. Choosing the entry that is
    // already current raises nothing.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT Click(); });
}

void ComboBox::setListIndex(int index)
{
    // -1 means no entry selected, so a list of 3 takes -1 to 2. Qt would quietly clear the
    // selection for an index out of range; here the caller gets an error and the selection stays.
    if (index < -1 || index >= count())
        throw VbError(VbError::InvalidPropertyValue, QStringLiteral("Invalid property value"),
                      QStringLiteral("ListIndex"));
    setCurrentIndex(index);
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    QPointer<ComboBox> self = this;
    workstation::KeyDown key = workstation::keyDown(*event);
    Q_EMIT KeyDown(key.KeyCode, key.Shift);
    // A KeyCode set to 0 stops the key before the list can move or open. Any other change to it
    // has no effect on Qt, which gets the event as it came.
    if (!self || key.KeyCode == 0) return;
    QComboBox::keyPressEvent(event);
}
