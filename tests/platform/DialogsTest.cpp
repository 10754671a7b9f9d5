/*
 * Checks the program's message and input boxes, and the error handling that asks the operator
 * through them. The first tests use ScriptedDialogs, which takes over Dialogs::instance() while it
 * lives, answers from queues and records each box, so MsgBox, InputBox and OnError run without a
 * window. The QtDialogs tests open real Qt boxes, and a NextBox built before the call hands the
 * open box to a callback that reads it and presses a button. Both the installed Dialogs and the
 * modal operator are shared by the whole process and are reset by destructors, so the scopes in
 * these tests matter.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStyle>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "common/BoxOnScreen.h"
#include "platform/DesktopLanguage.h"
#include "platform/Dialogs.h"
#include "platform/ModalSeam.h"
#include "platform/VbError.h"

TEST(ScriptedDialogs, RecordsBoxesAndAnswersFromQueues)
{
    ScriptedDialogs dialogs;
    // Messages and inputs have separate queues: the vbNo queued here goes to the first MsgBox and
    // the text to the first InputBox, whatever the order of the calls.
    dialogs.queueAnswer(vb::vbNo);
    dialogs.queueInput(QStringLiteral("typed"));

    EXPECT_EQ(MsgBox(QStringLiteral("Seguro?"), vb::vbYesNo + vb::vbQuestion, QStringLiteral("Aviso al Operador")),
              vb::vbNo);
    EXPECT_EQ(InputBox(QStringLiteral("Código"), QString(), QStringLiteral("0001")), QStringLiteral("typed"));
    // The only queued text is used up, so this box answers as if cancelled, with an empty string.
    EXPECT_EQ(InputBox(QStringLiteral("Otro")), QString());
    EXPECT_EQ(MsgBox(QStringLiteral("Listo.")), vb::vbOK);

    // ASSERT stops the test here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(dialogs.boxes().size(), 4);
    const ScriptedDialogs::Box& first = dialogs.boxes()[0];
    EXPECT_EQ(first.kind, ScriptedDialogs::Box::Message);
    // The style is recorded whole, button set and icon added together, not split into its parts.
    EXPECT_EQ(first.buttons, vb::vbYesNo + vb::vbQuestion);
    EXPECT_EQ(first.title, QStringLiteral("Aviso al Operador"));
    const ScriptedDialogs::Box& input = dialogs.boxes()[1];
    EXPECT_EQ(input.kind, ScriptedDialogs::Box::Input);
    EXPECT_EQ(input.title, applicationTitle()); // an empty title shows the program's
    EXPECT_EQ(input.defaultText, QStringLiteral("0001"));
    EXPECT_EQ(dialogs.boxes()[3].title, QStringLiteral("Tornavel"));
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Seguro?", "Código", "Otro", "Listo."}));
}

// With nothing queued the answer is the first button of the set, not the default one: vbOKCancel +
// vbDefaultButton2 still gives vbOK.
TEST(ScriptedDialogs, EmptyQueueAnswersTheFirstButton)
{
    ScriptedDialogs dialogs;
    struct Case {
        int style;
        int answer;
    } cases[] = {
        {vb::vbOKOnly, vb::vbOK},
        {vb::vbOKCancel + vb::vbDefaultButton2, vb::vbOK},
        {vb::vbAbortRetryIgnore + vb::vbCritical, vb::vbAbort},
        {vb::vbYesNoCancel, vb::vbYes},
        {vb::vbYesNo + vb::vbExclamation, vb::vbYes},
        {vb::vbRetryCancel, vb::vbRetry},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MsgBox(QStringLiteral("x"), c.style), c.answer) << c.style;
}

TEST(ScriptedDialogs, InstallsItselfAndRestoresTheQtService)
{
    // Kept as an address so that the end of the test can show the very same object is back, not
    // just one of the same type.
    Dialogs* before = &Dialogs::instance();
    {
        ScriptedDialogs outer;
        EXPECT_EQ(&Dialogs::instance(), &outer);
        {
            // A nested script takes over until its scope ends, then the outer one answers again.
            // The outer list therefore holds only "outer", and "inner" went to the object that was
            // installed at the time.
            ScriptedDialogs inner;
            MsgBox(QStringLiteral("inner"));
        }
        MsgBox(QStringLiteral("outer"));
        EXPECT_EQ(outer.prompts(), QStringList{QStringLiteral("outer")});
    }
    EXPECT_EQ(&Dialogs::instance(), before);
    EXPECT_NE(dynamic_cast<QtDialogs*>(&Dialogs::instance()), nullptr);
}

namespace
{

// A statement that fails its first `failures` runs.
struct Flaky {
    int failures;
    int runs = 0;
    void operator()()
    {
        // Counted before the throw, so failing runs are included: with failures = 2, runs 1 and 2
        // throw and run 3 succeeds, leaving runs at 3.
        ++runs;
        if (runs <= failures) throw VbError(VbError::PathFileAccess, QStringLiteral("Path/File access error"));
    }
};

// A reporter as the program has them: a box with Abort / Retry / Ignore.
int reportInBox(const VbError& e)
{
    // The button code goes back to OnError unchanged as its decision, so vbRetry runs the
    // statement again and vbIgnore skips it.
    return MsgBox(e.Description(), vb::vbAbortRetryIgnore + vb::vbCritical, QStringLiteral("Aviso al Operador"));
}

} // namespace

// Retry repeats the statement, Ignore gives it up but lets the program go on, and any other answer
// stops. With 5 failures and the answers Retry, Ignore, run 1 fails and is retried, run 2 fails
// and is skipped: two runs, two boxes, result true.
TEST(OnError, OperatorAnswersDecide)
{
    struct Case {
        QList<int> answers;
        int failures;
        // What OnError returns: true when the caller may carry on with its next statement, even if
        // this one was skipped.
        bool goesOn;
        int runs;
        int boxes;
    } cases[] = {
        {{vb::vbRetry, vb::vbRetry}, 2, true, 3, 2},  // retried until it worked
        {{vb::vbRetry, vb::vbIgnore}, 5, true, 2, 2}, // retried once, then skipped
        {{vb::vbAbort}, 5, false, 1, 1},              // the operator leaves
        {{vb::vbCancel}, 5, false, 1, 1},             // anything else leaves too
        {{}, 0, true, 1, 0},                          // no failure, no box
    };
    for (const Case& c : cases) {
        // A new script for each case, so box counts start at zero and unused answers do not leak
        // into the next case.
        ScriptedDialogs dialogs;
        for (int answer : c.answers)
            dialogs.queueAnswer(answer);
        Flaky statement{c.failures};
        OnError onError(reportInBox);
        // The lambda captures by reference so that the runs are counted in this statement; a copy
        // would leave its counter at 0.
        EXPECT_EQ(onError([&] { statement(); }), c.goesOn);
        EXPECT_EQ(statement.runs, c.runs);
        EXPECT_EQ(dialogs.boxes().size(), c.boxes);
    }
}

TEST(OnError, OtherExceptionsBecomeVbErrors)
{
    QList<VbError> reported;
    OnError onError([&](const VbError& e) {
        reported.append(e);
        // Ignoring makes each call return true after one report, so three throws leave exactly
        // three entries.
        return ErrorAnswer::Ignore;
    });
    EXPECT_TRUE(onError([] { throw std::runtime_error("disk on fire"); }));
    // std::out_of_range gets a number of its own, while other standard exceptions become
    // InternalError.
    EXPECT_TRUE(onError([] { throw std::out_of_range("index 7"); }));
    // A thrown int is no std::exception and carries no text, so only its number is checked below.
    EXPECT_TRUE(onError([] { throw 42; }));
    ASSERT_EQ(reported.size(), 3);
    EXPECT_EQ(reported[0].Number(), VbError::InternalError);
    EXPECT_EQ(reported[0].Description(), QStringLiteral("disk on fire"));
    EXPECT_STREQ(reported[0].what(), "disk on fire");
    EXPECT_EQ(reported[1].Number(), VbError::SubscriptOutOfRange);
    EXPECT_EQ(reported[2].Number(), VbError::InternalError);
}

TEST(OnError, ResumeNextSkipsSilently)
{
    ScriptedDialogs dialogs;
    const OnError resumeNext = OnError::resumeNext();
    int after = 0;
    EXPECT_TRUE(resumeNext([] { throw VbError(VbError::FileNotFound, QStringLiteral("File not found")); }));
    // The same object runs a later statement normally, which shows that the skipped error left
    // nothing behind.
    EXPECT_TRUE(resumeNext([&] { ++after; }));
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(dialogs.boxes().isEmpty());

    // Without a reporter the error reaches the caller.
    const OnError none(nullptr);
    EXPECT_THROW(none([] { throw VbError(VbError::Overflow, QStringLiteral("Overflow")); }), VbError);
}

namespace
{

// Plays the next box through the modal seam, the way an operator would; the box never waits for a person.
class NextBox
{
public:
    explicit NextBox(std::function<void(QDialog&)> act)
    {
        // The callback is copied into the operator, so it outlives the constructor's argument.
        // Whatever it captures by reference must still live while the box is open.
        workstation::setModalOperator([act](QDialog& box) { act(box); });
    }
    // Clears the operator instead of putting back an earlier one, so a NextBox nested inside
    // another would leave the outer one without effect.
    ~NextBox() { workstation::setModalOperator({}); }
    NextBox(const NextBox&) = delete;
    NextBox& operator=(const NextBox&) = delete;
};

// Qt's Spanish catalogues, for one test.
class SpanishTexts
{
public:
    // EXPECT is used because ASSERT returns from the function, which a constructor does not allow;
    // a test goes on after a failure here.
    SpanishTexts() { EXPECT_TRUE(workstation::installSpanishTexts()) << "Qt's Spanish catalogues are missing"; }
    ~SpanishTexts() { workstation::removeSpanishTexts(); }
    SpanishTexts(const SpanishTexts&) = delete;
    SpanishTexts& operator=(const SpanishTexts&) = delete;
};

// The captions of a box's buttons, in alphabetical order.
QStringList captions(const QMessageBox& box)
{
    QStringList texts;
    for (QAbstractButton* button : box.buttons())
        texts << button->text();
    // Button order depends on the platform's style, so sorting makes the lists comparable. The
    // mnemonic mark counts too: "&" sorts before letters, which puts "&No" ahead of "Cancelar".
    texts.sort();
    return texts;
}

} // namespace

TEST(QtDialogs, ShowsClassicStylesAndReturnsClassicCodes)
{
    struct Case {
        int style;
        QMessageBox::Icon icon;
        int buttons;
        int defaultAnswer; // what Enter on the box answers
        int escapeAnswer;  // what closing the box answers
    } cases[] = {
        {vb::vbOKOnly, QMessageBox::NoIcon, 1, vb::vbOK, vb::vbOK},
        {vb::vbOKCancel + vb::vbQuestion + vb::vbDefaultButton2, QMessageBox::Question, 2, vb::vbCancel, vb::vbCancel},
        {vb::vbAbortRetryIgnore + vb::vbCritical, QMessageBox::Critical, 3, vb::vbAbort, vb::vbAbort},
        {vb::vbAbortRetryIgnore + vb::vbDefaultButton3, QMessageBox::NoIcon, 3, vb::vbIgnore, vb::vbAbort},
        {vb::vbYesNoCancel + vb::vbExclamation + vb::vbDefaultButton2, QMessageBox::Warning, 3, vb::vbNo, vb::vbCancel},
        {vb::vbYesNo + vb::vbInformation, QMessageBox::Information, 2, vb::vbYes, vb::vbNo},
        {vb::vbRetryCancel, QMessageBox::NoIcon, 2, vb::vbRetry, vb::vbCancel},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        // Filled in by the callback while the box is open and compared once msgBox has returned.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
        QString text;
        QString title;
        {
            NextBox next([&](QDialog& modal) {
                auto* box = qobject_cast<QMessageBox*>(&modal);
                // A failed ASSERT inside the lambda leaves only the lambda, not the test, but it
                // does keep the null pointer from being used.
                ASSERT_NE(box, nullptr);
                icon = box->icon();
                buttons = box->buttons().size();
                text = box->text();
                title = box->windowTitle();
                // Clicking the default button stands for Enter: vbAbortRetryIgnore +
                // vbDefaultButton3 answers vbIgnore.
                box->defaultButton()->click();
            });
            // Also covers two conversions: "\r\n" in the prompt reaches the box as "\n", and the
            // empty title becomes applicationTitle().
            EXPECT_EQ(dialogs.msgBox(QStringLiteral("Linea 1\r\nLinea 2"), c.style, QString()), c.defaultAnswer)
                << c.style;
        }
        EXPECT_EQ(icon, c.icon) << c.style;
        EXPECT_EQ(buttons, c.buttons) << c.style;
        EXPECT_EQ(text, QStringLiteral("Linea 1\nLinea 2"));
        EXPECT_EQ(title, applicationTitle());

        // Closing the box answers Cancel where there is such a button, otherwise vbOK for a lone
        // OK, vbNo for Yes/No and vbAbort for Abort/Retry/Ignore.
        NextBox next([](QDialog& modal) { modal.close(); });
        EXPECT_EQ(dialogs.msgBox(QStringLiteral("x"), c.style, QStringLiteral("t")), c.escapeAnswer) << c.style;
    }
}

TEST(QtDialogs, StandardButtonsReadInSpanishAndKeepTheirAnswers)
{
    // Must outlive every box in the test, since its destructor removes the translations.
    SpanishTexts spanish;
    struct Case {
        int style;
        QStringList captions; // in alphabetical order
        // Compared with the button's exact text, so it includes the "&" of the mnemonic.
        QString pressed;
        int answer;
    } cases[] = {
        {vb::vbOKOnly, {"Aceptar"}, "Aceptar", vb::vbOK},
        {vb::vbOKCancel, {"Aceptar", "Cancelar"}, "Cancelar", vb::vbCancel},
        {vb::vbAbortRetryIgnore + vb::vbCritical, {"Ignorar", "Interrumpir", "Reintentar"}, "Interrumpir", vb::vbAbort},
        {vb::vbAbortRetryIgnore + vb::vbCritical, {"Ignorar", "Interrumpir", "Reintentar"}, "Reintentar", vb::vbRetry},
        {vb::vbAbortRetryIgnore + vb::vbCritical, {"Ignorar", "Interrumpir", "Reintentar"}, "Ignorar", vb::vbIgnore},
        {vb::vbYesNoCancel, {"&No", "&Sí", "Cancelar"}, "&No", vb::vbNo},
        {vb::vbYesNo, {"&No", "&Sí"}, "&Sí", vb::vbYes},
        {vb::vbRetryCancel, {"Cancelar", "Reintentar"}, "Reintentar", vb::vbRetry},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        QStringList shown;
        NextBox next([&](QDialog& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            // Read before the click, which ends the box.
            shown = captions(*box);
            for (QAbstractButton* button : box->buttons())
                if (button->text() == c.pressed) button->click();
        });
        EXPECT_EQ(dialogs.msgBox(QStringLiteral("x"), c.style, QStringLiteral("Aviso al Operador")), c.answer)
            << c.pressed.toStdString();
        EXPECT_EQ(shown, c.captions) << shown.join(u'|').toStdString();
    }
    // The input box's buttons too.
    QStringList inputButtons;
    // Only reads the captions and presses nothing; the text that inputBox returns does not matter
    // here.
    NextBox next([&](QDialog& modal) {
        for (QPushButton* button : modal.findChildren<QPushButton*>())
            inputButtons << button->text();
    });
    dialogs.inputBox(QStringLiteral("Código"), QStringLiteral("t"), QString());
    inputButtons.sort();
    EXPECT_EQ(inputButtons, (QStringList{"Aceptar", "Cancelar"}));
}

TEST(QtDialogs, ABoxIsWideEnoughForItsTitle)
{
    // A title bar draws the title in bold between its icon and buttons; a centred title keeps clear of the
    // buttons at both ends. What is left of the box's width must hold the title whole ("Aviso...rador" is a
    // title cut in its middle).
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    // The room kept at one end, taken as three title bar heights. It is subtracted twice because
    // the title is centred: with a height of 20, a box 300 wide leaves 300 - 2 * 60 = 180 pixels
    // for the title.
    const int buttons = 3 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const auto shownTitle = [&](const QDialog& box) {
        // elidedText gives the title back unchanged when it fits, so comparing the result with the
        // title is the whole test.
        return QFontMetrics(titleFont).elidedText(box.windowTitle(), Qt::ElideMiddle, box.width() - 2 * buttons);
    };
    QtDialogs dialogs;
    for (const QString& title : {QStringLiteral("Aviso al Operador"), QStringLiteral("Tornavel"),
                                 QStringLiteral("Actualizacion de Precios de Articulos y Listas")}) {
        // With the prompt "x" the text needs almost no width, so the title alone has to widen the
        // box.
        for (const QString& prompt : {QStringLiteral("x"), QStringLiteral("Proceso Finalizado!")}) {
            QString shown;
            {
                NextBox next([&](QDialog& box) { shown = shownTitle(box); });
                dialogs.msgBox(prompt, vb::vbOKOnly + vb::vbInformation, title);
            }
            EXPECT_EQ(shown, title) << shown.toStdString() << " for " << prompt.toStdString();
            NextBox next([&](QDialog& box) { shown = shownTitle(box); });
            dialogs.inputBox(prompt, title, QString());
            EXPECT_EQ(shown, title) << shown.toStdString() << " in the input box for " << prompt.toStdString();
        }
    }
}

TEST(QtDialogs, InputBoxGivesTheTextOrNothingWhenCancelled)
{
    QtDialogs dialogs;
    {
        NextBox next([](QDialog& modal) {
            auto* input = qobject_cast<QInputDialog*>(&modal);
            ASSERT_NE(input, nullptr);
            // The default text is already in the field when the box opens.
            EXPECT_EQ(input->textValue(), QStringLiteral("0001"));
            input->setTextValue(QStringLiteral("0042"));
            input->accept();
        });
        EXPECT_EQ(dialogs.inputBox(QStringLiteral("Código"), QStringLiteral("t"), QStringLiteral("0001")),
                  QStringLiteral("0042"));
    }
    // Cancelling gives an empty string, not the default "0001" that was in the field.
    NextBox next([](QDialog& modal) { modal.reject(); });
    EXPECT_EQ(dialogs.inputBox(QStringLiteral("Código"), QStringLiteral("t"), QStringLiteral("0001")), QString());
}

TEST(QtDialogs, ALongListScrollsInABoxThatFitsTheScreen)
{
    // Questions and ends that list vouchers, as long as a large reception makes them: the list is taller than
    // the screen (or, on one line, wider than a box).
    QString deleted;
    QString described;
    QString keys;
    // Gives 80 vouchers, one per line. The number is padded to eight digits, so i = 7 becomes
    // "000100000007X".
    for (int i = 7; i < 87; ++i) {
        const QString voucher = QStringLiteral("0001%1X").arg(i, 8, 10, QLatin1Char('0'));
        deleted += QStringLiteral("\r\nNP - ") + voucher;
        described += QStringLiteral("\r\nNP ") + voucher + QStringLiteral(" de 112010001  CLIENTE UNO S.A.");
    }
    // The other extreme, 3000 keys of 14 characters each with no line break or space, so the box
    // has to cope with one line of 42000 characters. The leading comma is dropped below by mid(1).
    for (int i = 0; i < 3000; ++i)
        keys += QStringLiteral(",0001%1X").arg(i, 8, 10, QLatin1Char('0'));
    const struct {
        QString text;
        int style;
        QString question; // what must stay in sight with the buttons
        int answer;       // the button pressed
    } cases[] = {
        {QStringLiteral("Va a eliminar la sincronización nº 3 , que contiene los siguientes comprobantes : \r\n") +
             deleted + QStringLiteral("\r\n¿Esta de acuerdo?"),
         vb::vbYesNo + vb::vbCritical, QStringLiteral("¿Esta de acuerdo?"), vb::vbNo},
        {QStringLiteral("Desea eliminar la ultima sincronización con fecha 08/11/2024 que contiene los siguientes "
                        "comprobantes?") +
             described,
         vb::vbYesNo + vb::vbInformation, QStringLiteral("que contiene los siguientes comprobantes?"), vb::vbNo},
        {QStringLiteral("Los Siguientes Pedidos Cotenian un Cliente Inexistente. Han sido Transferidos al Cliente "
                        "Consumidor Fianl (112019999)\r\nPorfavor Asigneles el Cliente Correcto.\r\nComprobantes : ") +
             keys.mid(1),
         vb::vbOKOnly, QStringLiteral("Los Siguientes Pedidos"), vb::vbOK},
        {QStringLiteral("Proceso Finalizado!") + deleted, vb::vbOKOnly + vb::vbCritical,
         QStringLiteral("Proceso Finalizado!"), vb::vbOK},
    };
    QtDialogs dialogs;
    for (const auto& c : cases) {
        // Starts as a non-empty text so that the check below fails if the callback never runs;
        // offScreenParts must replace it with an empty one.
        QString off = QStringLiteral("no box");
        QStringList lines;
        {
            NextBox next([&](QDialog& box) {
                // Both readings are taken before the click, while the box is still laid out on the
                // screen.
                off = offScreenParts(box, c.question);
                lines = shownLines(box);
                // Buttons are picked by role, not caption. The cases answer only vbNo or vbOK, so
                // NoRole and AcceptRole are enough; a case answering vbYes would need YesRole.
                for (QAbstractButton* button : box.findChildren<QAbstractButton*>())
                    if (qobject_cast<QMessageBox*>(&box)->buttonRole(button) ==
                        (c.answer == vb::vbNo ? QMessageBox::NoRole : QMessageBox::AcceptRole))
                        button->click();
            });
            EXPECT_EQ(dialogs.msgBox(c.text, c.style, QStringLiteral("Aviso al Operador")), c.answer);
        }
        EXPECT_EQ(off.toStdString(), "") << c.question.toStdString();
        // Every line of the text is shown.
        QStringList expected = QString(c.text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
        // Blank lines are left out of the comparison. The first case has one, where the "\r\n"
        // ending its heading meets the "\r\n" that starts the list.
        expected.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        EXPECT_EQ(lines.join(u'|').toStdString(), expected.join(u'|').toStdString()) << c.question.toStdString();
    }
}
