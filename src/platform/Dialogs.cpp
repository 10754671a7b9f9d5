#include "Dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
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

// A text as a box lays it out when it is taller than the screen: its first line on top, a closing question
// (a last line that ends in "?") at the bottom beside the buttons, and the lines between them in a list of their
// own (without the blank lines that set it apart).
struct ListedText {
    QString head;
    QString list;
    QString tail;
};

ListedText listedText(const QString& shown)
{
    QStringList lines = shown.split(QLatin1Char('\n'));
    ListedText text;
    if (lines.size() > 1) text.head = lines.takeFirst();
    if (lines.size() > 1 && lines.constLast().trimmed().endsWith(QLatin1Char('?'))) text.tail = lines.takeLast();
    while (!lines.isEmpty() && lines.constFirst().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    text.list = lines.join(QLatin1Char('\n'));
    return text;
}

// A message box that fits the screen's available height. A box sizes itself to its text when shown; when that
// makes it taller than the screen (a question about a long list of vouchers), the list scrolls inside the box,
// so that the text above it, the question below it and the buttons stay on the screen.
class ScreenFitBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (!m_list && height() + frameAllowance() > availableArea().height()) listLines();
    }

private:
    QRect availableArea() const
    {
        const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
        return shownOn->availableGeometry();
    }

    // The height the window manager adds around the box: its frame once drawn, else a title bar and borders.
    int frameAllowance() const
    {
        return std::max(frameGeometry().height() - height(), 2 * style()->pixelMetric(QStyle::PM_TitleBarHeight));
    }

    void listLines()
    {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!label || !grid) return;
        const ListedText text = listedText(label->text());
        const int boxWidth = width();

        m_list = new QTextEdit(this);
        m_list->setReadOnly(true);
        m_list->setPlainText(text.list);
        m_list->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The keys stay with the buttons; a click lets the arrows scroll the list.
        m_list->setFocusPolicy(Qt::ClickFocus);
        auto* below = new QVBoxLayout;
        below->setContentsMargins(0, 0, 0, 0);
        below->addWidget(m_list);
        m_list->show();
        if (!text.tail.isEmpty()) {
            auto* question = new QLabel(text.tail, this);
            question->setTextFormat(label->textFormat());
            question->setWordWrap(true);
            below->addWidget(question);
            question->show();
        }
        // Under the text, in its column.
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
        grid->addLayout(below, row + 1, column);
        m_list->setFixedHeight(0);
        setText(text.head);

        // The box without the list, then the list as tall as its lines or as the screen leaves room for.
        const auto boxHeight = [&] {
            grid->activate();
            return grid->hasHeightForWidth() ? grid->totalHeightForWidth(boxWidth) : grid->totalMinimumSize().height();
        };
        const int rest = boxHeight();
        setFixedSize(boxWidth, rest);
        grid->activate();
        m_list->document()->setTextWidth(m_list->viewport()->width());
        const int lines = int(std::ceil(m_list->document()->size().height())) + 2 * m_list->frameWidth();
        const QRect area = availableArea();
        const int room = area.height() - frameAllowance() - rest;
        const int fewLines = 3 * m_list->fontMetrics().lineSpacing() + 2 * m_list->frameWidth();
        m_list->setFixedHeight(std::max(std::min(lines, room), fewLines));
        setFixedSize(boxWidth, boxHeight());

        // Placed where it was, moved into the screen when it was placed for its first, taller size.
        const int frameTop = frameAllowance();
        const int x = std::clamp(pos().x(), area.left(), std::max(area.left(), area.right() + 1 - width()));
        const int y = std::clamp(pos().y(), area.top(), std::max(area.top(), area.bottom() + 1 - height() - frameTop));
        move(x, y);
    }

    QTextEdit* m_list = nullptr;
};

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

    ScreenFitBox box(styleIcon(buttons), title.isNull() ? applicationTitle() : title, displayText(prompt),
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
