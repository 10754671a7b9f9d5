#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

#include <QDialog>
#include <QPointer>
#include <QString>

#include "platform/ControlArray.h"
#include "platform/Keys.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// A form of the program: a dialog window with named controls and event handlers.
//
// Loading. A form builds its controls and runs Form_Load when it is loaded: on the first touch of one of
// its controls (a FormControl or ControlArray member declared with the form as owner) or when it is shown,
// never in the constructor, so a caller can set public fields first. Unload runs Form_Unload and deletes
// the controls; touching a control again loads the form anew. The object itself (its public fields) lives
// until its owner deletes it; see sharedForm().
//
// Showing. Show(vbModal) loads the form and runs it through the modal seam (workstation::execModal): it
// returns when the form hides itself (Hide). The first time the form is the active window after it was shown,
// Form_Activate runs. Closing the window by its title bar runs TitleBarClose, which
// each dialog maps to its own cancel. QDialog's own keys are off: Esc does not reject and no button is a
// default button; Enter on a focused button clicks it. With KeyPreview set, the form sees every key before
// the focused control (Form_KeyDown, Form_KeyPress, Form_KeyUp; a key code or character set to 0 stops the
// key there).
//
// Handlers. Event handlers run through runEvent: a run-time error that a handler does not trap is shown
// to the operator and goes no further (it must not cross the window system's event loop).
class FormBase : public QDialog, public ControlOwner
{
    Q_OBJECT
public:
    enum ShowStyle { vbModeless = 0, vbModal = 1 };

    explicit FormBase(QWidget* parent = nullptr);
    ~FormBase() override;

    bool isLoaded() const { return m_state != State::Unloaded; }
    void Load();
    void Unload();
    void Show(int style = vbModeless);
    void Hide();

    bool KeyPreview() const;
    void setKeyPreview(bool on);

    // Runs a handler; an untrapped run-time error is shown (critical box with its number and text).
    static void runEvent(const std::function<void()>& handler);

    void touchControls() override;

protected:
    // Builds the controls inside `body` (loading step 1); Form_Load follows.
    virtual void createControls(QWidget* body) = 0;
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // The form has become the active window for the first time since it was shown.
    virtual void Form_Activate() {}
    virtual void Form_KeyDown(int& KeyCode, int& Shift)
    {
        Q_UNUSED(KeyCode);
        Q_UNUSED(Shift);
    }
    virtual void Form_KeyPress(int& KeyAscii) { Q_UNUSED(KeyAscii); }
    virtual void Form_KeyUp(int& KeyCode, int& Shift)
    {
        Q_UNUSED(KeyCode);
        Q_UNUSED(Shift);
    }
    // The window's close box: the dialog's cancel. The default hides the form.
    virtual void TitleBarClose() { Hide(); }

    // Layout pieces the dialogs share: a bold heading, and a row of buttons at the right edge.
    static QLabel* newHeading(QWidget* parent);
    static QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class State { Unloaded, Loading, Loaded };
    void noDefaultButtons();

    State m_state = State::Unloaded;
    workstation::KeyPreview* m_keys = nullptr; // the key preview, and the control each key came to
    bool m_activatePending = false;            // shown, not active since
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_body = nullptr;
};

// Event wiring as a form's designer makes it: the event of a control runs a handler of `form` through
// FormBase::runEvent, with the event's arguments (by reference where the event passes them so); a handler that
// takes none of them is run without. For a control array, every member's event runs the handler with the member's
// index first, as TxtFields_KeyDown(Index, KeyCode, Shift).
template <typename Form, typename Control, typename Sender, typename... Args, typename Owner, typename... Params>
void connectEvent(Form* form, Control* control, void (Sender::*event)(Args...), void (Owner::*handler)(Params...))
{
    QObject::connect(control, event, form, [form, handler](Args... args) {
        FormBase::runEvent([&] {
            if constexpr (sizeof...(Params) == 0)
                (form->*handler)();
            else
                (form->*handler)(args...);
        });
    });
}

template <typename Form, typename W, typename Sender, typename... Args, typename Owner, typename... Params>
void connectEvents(Form* form, const ControlArray<W>& array, void (Sender::*event)(Args...),
                   void (Owner::*handler)(int, Params...))
{
    for (auto it = array.begin(); it != array.end(); ++it) {
        const int index = it.index();
        QObject::connect(*it, event, form, [form, handler, index](Args... args) {
            FormBase::runEvent([&] {
                if constexpr (sizeof...(Params) == 0)
                    (form->*handler)(index);
                else
                    (form->*handler)(index, args...);
            });
        });
    }
}

// One shared instance per form class, as the forms' callers use them: created on first use, kept until the
// caller releases it (unloaded, then deleted), so the next use starts from a fresh form. Every shared form
// still alive is released when the application ends, and by releaseSharedForms() (tests). A shared form
// deleted elsewhere (the program's end closes every window still open) is forgotten with it.
void releaseSharedForms();
void registerSharedForm(std::function<void()> release);

template <typename F> QPointer<F>& sharedFormSlot()
{
    static QPointer<F> instance;
    return instance;
}

// Unloads the shared form and drops it ("Unload F: Set F = Nothing").
template <typename F> void releaseSharedForm()
{
    QPointer<F>& slot = sharedFormSlot<F>();
    if (!slot) return;
    slot->Unload();
    delete slot.data(); // the slot empties itself
}

template <typename F> F& sharedForm()
{
    QPointer<F>& slot = sharedFormSlot<F>();
    if (!slot) {
        [[maybe_unused]] static const bool registered = [] {
            registerSharedForm([] { releaseSharedForm<F>(); });
            return true;
        }();
        slot = new F;
    }
    return *slot;
}

template <typename F> bool sharedFormExists()
{
    return !sharedFormSlot<F>().isNull();
}
