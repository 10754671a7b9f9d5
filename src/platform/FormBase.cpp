#include "platform/FormBase.h"

#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/Keys.h"
#include "platform/ModalSeam.h"

namespace
{

std::vector<std::function<void()>>& sharedFormReleases()
{
    static std::vector<std::function<void()>> releases;
    return releases;
}

} // namespace

void registerSharedForm(std::function<void()> release)
{
    static bool atExit = false;
    if (!atExit && QCoreApplication::instance()) {
        // Widgets must go before the application does.
        qAddPostRoutine(releaseSharedForms);
        atExit = true;
    }
    sharedFormReleases().push_back(std::move(release));
}

void releaseSharedForms()
{
    for (const std::function<void()>& release : sharedFormReleases())
        release();
}

FormBase::FormBase(QWidget* parent) : QDialog(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Every key of the form passes the preview first: for the form's key handlers when preview is on, and to know
    // which control a key came to.
    m_keys = new workstation::KeyPreview(
        this,
        {[this](int& KeyCode, int& Shift) { runEvent([&] { Form_KeyDown(KeyCode, Shift); }); },
         [this](int& KeyAscii) { runEvent([&] { Form_KeyPress(KeyAscii); }); },
         [this](int& KeyCode, int& Shift) { runEvent([&] { Form_KeyUp(KeyCode, Shift); }); }},
        false);
}

FormBase::~FormBase() = default;

void FormBase::touchControls()
{
    if (m_state == State::Unloaded) Load();
}

void FormBase::Load()
{
    if (m_state != State::Unloaded) return;
    m_state = State::Loading;
    m_body = new QWidget(this);
    m_layout->addWidget(m_body);
    createControls(m_body);
    noDefaultButtons();
    m_state = State::Loaded;
    Form_Load();
}

void FormBase::Unload()
{
    if (m_state == State::Unloaded) return;
    Form_Unload();
    if (isVisible()) hide();
    delete m_body;
    m_body = nullptr;
    m_state = State::Unloaded;
}

void FormBase::Show(int style)
{
    Load();
    if (style == vbModal)
        workstation::execModal(*this);
    else
        show();
}

void FormBase::Hide()
{
    hide();
}

bool FormBase::KeyPreview() const
{
    return m_keys->isOn();
}

void FormBase::setKeyPreview(bool on)
{
    m_keys->setOn(on);
}

void FormBase::runEvent(const std::function<void()>& handler)
{
    runOperatorAction(handler);
}

QLabel* FormBase::newHeading(QWidget* parent)
{
    auto* heading = new QLabel(parent);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

QHBoxLayout* FormBase::buttonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

void FormBase::closeEvent(QCloseEvent* event)
{
    // The close box is the dialog's own cancel; the window goes only when that hides it.
    event->ignore();
    runEvent([this] { TitleBarClose(); });
}

void FormBase::keyPressEvent(QKeyEvent* event)
{
    // Not QDialog's: Esc rejects nothing and Enter looks for no default button.
    const workstation::KeyDown key = workstation::keyDown(*event);
    if (key.KeyCode == 13) {
        // Only a button that had the focus when the key came: an Enter that moved the focus on from a text box
        // clicks nothing.
        auto* button = qobject_cast<QAbstractButton*>(focusWidget());
        if (button && button->isEnabled() && button == m_keys->keyReceiver()) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void FormBase::showEvent(QShowEvent* event)
{
    noDefaultButtons();
    m_activatePending = true;
    QDialog::showEvent(event);
    if (isActiveWindow()) {
        m_activatePending = false;
        runEvent([this] { Form_Activate(); });
    }
}

void FormBase::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_activatePending) {
        m_activatePending = false;
        runEvent([this] { Form_Activate(); });
    }
}

void FormBase::noDefaultButtons()
{
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}
