#include "Dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

#include <cstdio>

#include "ModalSeam.h"
#include "VbError.h"

namespace
{

Dialogs* s_installed = nullptr;

// Buttons of a classic style, in their order on screen.
QList<int> styleButtons(int buttons)
{
    switch (buttons & 0x0F) {
    case vb::vbOKCancel:
        return {vb::vbOK, vb::vbCancel};
    case vb::vbAbortRetryIgnore:
        return {vb::vbAbort, vb::vbRetry, vb::vbIgnore};
    case vb::vbYesNoCancel:
        return {vb::vbYes, vb::vbNo, vb::vbCancel};
    case vb::vbYesNo:
        return {vb::vbYes, vb::vbNo};
    case vb::vbRetryCancel:
        return {vb::vbRetry, vb::vbCancel};
    default:
        return {vb::vbOK};
    }
}

QMessageBox::StandardButton standardButton(int answer)
{
    switch (answer) {
    case vb::vbCancel:
        return QMessageBox::Cancel;
    case vb::vbAbort:
        return QMessageBox::Abort;
    case vb::vbRetry:
        return QMessageBox::Retry;
    case vb::vbIgnore:
        return QMessageBox::Ignore;
    case vb::vbYes:
        return QMessageBox::Yes;
    case vb::vbNo:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon styleIcon(int buttons)
{
    switch (buttons & 0x70) {
    case vb::vbCritical:
        return QMessageBox::Critical;
    case vb::vbQuestion:
        return QMessageBox::Question;
    case vb::vbExclamation:
        return QMessageBox::Warning;
    case vb::vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The prompts carry CR LF line breaks; a Qt label wants LF.
QString displayText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

bool widgetsAvailable()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The narrowest a box can be for its title bar to show the title whole: the title in the title bar's font, bold
// as window managers draw it, clear of the bar's icon and buttons on either side (a centred title keeps away
// from the buttons at both ends).
int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int buttons = 3 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(font).horizontalAdvance(title) + 2 * buttons;
}

} // namespace

Dialogs& Dialogs::instance()
{
    static QtDialogs qtDialogs;
    return s_installed ? *s_installed : static_cast<Dialogs&>(qtDialogs);
}

void Dialogs::install(Dialogs* service)
{
    s_installed = service;
}

Dialogs* Dialogs::installed()
{
    return s_installed;
}

QString applicationTitle()
{
    return QStringLiteral("Tornavel");
}

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    return Dialogs::instance().msgBox(prompt, buttons, title.isNull() ? applicationTitle() : title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return Dialogs::instance().inputBox(prompt, title.isEmpty() ? applicationTitle() : title, defaultText);
}

void runOperatorAction(const std::function<void()>& action)
{
    try {
        action();
    } catch (...) {
        const VbError error = currentExceptionAsVbError();
        MsgBox(QStringLiteral("Error %1: %2").arg(error.Number()).arg(error.Description()), vb::vbCritical);
    }
}

int QtDialogs::msgBox(const QString& prompt, int buttons, const QString& title)
{
    const QList<int> answers = styleButtons(buttons);
    const int defaultIndex = (buttons & vb::vbDefaultButton3) ? 2 : (buttons & vb::vbDefaultButton2) ? 1 : 0;
    const int defaultAnswer = answers.value(defaultIndex, answers.first());
    if (!widgetsAvailable()) {
        // No window system (a console run): the text goes to the error stream, the default button answers.
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(displayText(prompt)));
        return defaultAnswer;
    }

    QMessageBox box(styleIcon(buttons), title.isNull() ? applicationTitle() : title, displayText(prompt),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // The buttons' captions are Qt's (in the language of its installed catalogues); each answers by its role.
    for (int answer : answers) {
        QPushButton* button = box.addButton(standardButton(answer));
        if (answer == defaultAnswer) box.setDefaultButton(button);
    }
    // Escape (or closing the box) answers Cancel where there is one, OK on a single OK button; otherwise
    // Qt's choice stands (No on Yes/No, Abort on Abort/Retry/Ignore).
    if (answers.contains(vb::vbCancel))
        box.setEscapeButton(standardButton(vb::vbCancel));
    else if (answers.size() == 1)
        box.setEscapeButton(standardButton(answers.first()));
    // The box sizes itself to its text when shown: a row across it as wide as its title bar needs keeps the title
    // from being cut.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    workstation::execModal(box);
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) return answers.contains(vb::vbCancel) ? int(vb::vbCancel) : defaultAnswer;
    const QMessageBox::StandardButton pressed = box.standardButton(clicked);
    for (int answer : answers) {
        if (standardButton(answer) == pressed) return answer;
    }
    return defaultAnswer;
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    if (!widgetsAvailable()) return QString();
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    box.setLabelText(displayText(prompt));
    box.setTextValue(defaultText);
    box.setWindowModality(Qt::ApplicationModal);
    // The box lays itself out when shown, around its prompt: a prompt as wide as the title bar needs keeps the
    // title from being cut.
    if (auto* label = box.findChild<QLabel*>()) label->setMinimumWidth(titleBarWidth(box.windowTitle()));
    workstation::execModal(box);
    return box.result() == QDialog::Accepted ? box.textValue() : QString();
}

ScriptedDialogs::ScriptedDialogs() : m_previous(Dialogs::installed())
{
    Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    if (Dialogs::installed() == this) Dialogs::install(m_previous);
}

QStringList ScriptedDialogs::prompts() const
{
    QStringList list;
    for (const Box& box : m_boxes)
        list.append(box.prompt);
    return list;
}

int ScriptedDialogs::msgBox(const QString& prompt, int buttons, const QString& title)
{
    m_boxes.append(Box{Box::Message, prompt, buttons, title, QString()});
    if (!m_answers.isEmpty()) return m_answers.takeFirst();
    return styleButtons(buttons).first();
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    m_boxes.append(Box{Box::Input, prompt, 0, title, defaultText});
    if (!m_inputs.isEmpty()) return m_inputs.takeFirst();
    return QString();
}
