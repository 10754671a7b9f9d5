#include <memory>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "platform/ControlArray.h"
#include "platform/Dialogs.h"
#include "platform/FormBase.h"
#include "platform/FormControls.h"
#include "platform/ModalSeam.h"

// Lists of texts print as texts when a comparison fails.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace
{

// A small form that records its events: two text boxes of a TxtFields array (indexes 0 and 2, no 1), a
// button, and optionally a box that refuses to let the focus go.
class SampleForm : public FormBase
{
public:
    QStringList events;
    bool refuse = false;                   // TxtFields(0) sets Cancel in Validate
    std::function<void()> whileValidating; // runs in TxtFields(0)'s Validate
    int loads = 0;
    QString publicField; // a public field: setting it loads nothing
    int cancelKeyFromForm = 0;
    bool enterMovesOn = false;       // Enter in a text box moves the focus to the button, as Enter handlers do
    bool dropFocusOnKey = false;     // the form's key handler leaves no control focused (a dialog of its own closed)
    std::function<void()> onFormKey; // runs in the form's key handler

    ControlArray<EntryField> TxtFields{this};
    FormControl<CommandButton> CmdOk{this};
    FormControl<QLabel> Caption{this};

    SampleForm() { setWindowTitle(QStringLiteral("Sample")); }
    using FormBase::setKeyPreview;

protected:
    void createControls(QWidget* body) override
    {
        auto* layout = new QVBoxLayout(body);
        Caption = new QLabel(body);
        for (int index : {0, 2}) {
            auto* field = new EntryField(body);
            field->setDataField(QStringLiteral("F%1").arg(index));
            layout->addWidget(field);
            TxtFields.Load(index, field);
            const QString name = QStringLiteral("TxtFields(%1)_").arg(index);
            connect(field, &EntryField::GotFocus, this, [=, this] {
                events << name + "GotFocus";
                field->selectAll();
            });
            connect(field, &EntryField::LostFocus, this, [=, this] { events << name + "LostFocus"; });
            connect(field, &EntryField::Validate, this, [=, this](bool& cancel) {
                events << name + "Validate";
                cancel = refuse && index == 0;
                if (index == 0 && whileValidating) whileValidating();
            });
            connect(field, &EntryField::KeyDown, this, [=, this](int& k, int& s) {
                events << name + QStringLiteral("KeyDown %1 %2").arg(k).arg(s);
                if (enterMovesOn && k == 13) CmdOk->setFocus();
            });
            connect(field, &EntryField::KeyPress, this, [=, this](int& a) {
                events << name + QStringLiteral("KeyPress %1").arg(a);
                if (a == 'x') a = 0;   // cancelled
                if (a == 'a') a = 'A'; // typed as another character
            });
            connect(field, &EntryField::Change, this, [=, this] { events << name + "Change"; });
        }
        CmdOk = new CommandButton(QStringLiteral("&Ok"), body);
        layout->addWidget(CmdOk.get());
        connect(CmdOk.get(), &QPushButton::clicked, this, [this] { events << "CmdOk_Click"; });
    }
    void Form_Load() override
    {
        ++loads;
        events << "Form_Load";
    }
    void Form_Unload() override { events << "Form_Unload"; }
    void Form_KeyDown(int& KeyCode, int& Shift) override
    {
        events << QStringLiteral("Form_KeyDown %1 %2").arg(KeyCode).arg(Shift);
        if (dropFocusOnKey && QApplication::focusWidget()) QApplication::focusWidget()->clearFocus();
        if (onFormKey) onFormKey();
        if (KeyCode == cancelKeyFromForm) KeyCode = 0;
        if (KeyCode == 113) Hide(); // F2
    }
    void TitleBarClose() override
    {
        events << "TitleBarClose";
        Hide();
    }
};

struct FormPlumbing : ::testing::Test {
    ScriptedModals modals;
    ScriptedDialogs boxes;
    void TearDown() override { releaseSharedForms(); }

    // Shows the shared sample form modally and plays `actions` on it.
    static void showWith(ScriptedModals& modals, const std::function<void(SampleForm&)>& actions)
    {
        modals.play([actions](QDialog& dialog) { actions(static_cast<SampleForm&>(dialog)); });
        sharedForm<SampleForm>().Show(FormBase::vbModal);
    }
};

TEST_F(FormPlumbing, AFormLoadsOnTheFirstTouchOfAControlAndAgainAfterUnload)
{
    SampleForm& form = sharedForm<SampleForm>();
    EXPECT_EQ(&form, &sharedForm<SampleForm>()); // one shared instance
    form.publicField = QStringLiteral("set before loading");
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.loads, 0);

    form.TxtFields[2]->setText(QStringLiteral("x")); // the first touch loads
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.loads, 1);
    form.Caption->setText(QStringLiteral("again"));
    EXPECT_EQ(form.loads, 1);

    QPointer<EntryField> old = form.TxtFields[0];
    form.Unload();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(form.publicField, QStringLiteral("set before loading")); // the object lives on
    EXPECT_EQ(form.TxtFields.Count(), 2);                              // the new members only
    EXPECT_EQ(form.TxtFields[0]->text(), QString());                   // a fresh load
    EXPECT_EQ(form.loads, 2);
    EXPECT_EQ(form.events, (QStringList{"Form_Load", "TxtFields(2)_Change", "Form_Unload", "Form_Load"}));

    releaseSharedForm<SampleForm>();
    EXPECT_FALSE(sharedFormExists<SampleForm>());
}

TEST_F(FormPlumbing, ASharedFormDeletedElsewhereIsForgottenNotReleasedAgain)
{
    // The program's end deletes every window still open, shared forms among them.
    delete &sharedForm<SampleForm>();
    EXPECT_FALSE(sharedFormExists<SampleForm>());
    releaseSharedForm<SampleForm>(); // nothing left to unload or delete
    SampleForm& fresh = sharedForm<SampleForm>();
    EXPECT_EQ(fresh.loads, 0);
    EXPECT_TRUE(sharedFormExists<SampleForm>());
}

TEST_F(FormPlumbing, ControlArraysNumberTheirMembersAndRaise340ForAMissingOne)
{
    SampleForm& form = sharedForm<SampleForm>();
    EXPECT_EQ(form.TxtFields.Count(), 2);
    EXPECT_EQ(form.TxtFields.LBound(), 0);
    EXPECT_EQ(form.TxtFields.UBound(), 2);
    EXPECT_EQ(form.TxtFields.indexes(), (QList<int>{0, 2}));
    EXPECT_EQ(form.TxtFields.indexOf(form.TxtFields[2]), 2);
    EXPECT_FALSE(form.TxtFields.exists(1));
    for (int missing : {1, 3, -1}) {
        try {
            form.TxtFields[missing];
            ADD_FAILURE() << missing;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), 340);
            EXPECT_EQ(e.Description(), QStringLiteral("Control array element '%1' doesn't exist").arg(missing));
        }
    }
}

TEST_F(FormPlumbing, FocusMovesRaiseValidateBeforeTheNextControlGetsTheFocus)
{
    showWith(modals, [](SampleForm& form) {
        EXPECT_EQ(QApplication::focusWidget(), form.TxtFields[0]); // the first control of the tab order
        form.events.clear();
        QTest::keyClick(form.TxtFields[0], Qt::Key_Tab);
        EXPECT_EQ(form.events,
                  (QStringList{"TxtFields(0)_Validate", "TxtFields(0)_LostFocus", "TxtFields(2)_GotFocus"}));

        // Refused: the focus stays, and a click that would have taken it does not reach the button.
        form.refuse = true;
        form.TxtFields[0]->setFocus(Qt::MouseFocusReason);
        form.events.clear();
        QTest::keyClick(form.TxtFields[0], Qt::Key_Tab);
        QTest::mouseClick(form.CmdOk, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), form.TxtFields[0]);
        EXPECT_EQ(form.events, (QStringList{"TxtFields(0)_Validate", "TxtFields(0)_Validate"}));

        // Accepted: the click takes the focus and then clicks.
        form.refuse = false;
        form.events.clear();
        QTest::mouseClick(form.CmdOk, Qt::LeftButton);
        EXPECT_EQ(form.events, (QStringList{"TxtFields(0)_Validate", "TxtFields(0)_LostFocus", "CmdOk_Click"}));
        form.Hide();
    });
    EXPECT_EQ(modals.shown(), QStringList{"Sample"});
}

TEST_F(FormPlumbing, AWindowShownWhileTheFocusMovesHandsItOnToTheNextControl)
{
    showWith(modals, [](SampleForm& form) {
        form.TxtFields[2]->setText(QStringLiteral("abc"));
        // A box in Validate takes the activation and, when it closes, leaves no window active (as when no
        // window manager hands it back).
        form.whileValidating = [] {
            QWidget box;
            box.show();
            box.activateWindow();
            QApplication::setActiveWindow(&box);
            QCoreApplication::processEvents();
            box.hide();
            QApplication::setActiveWindow(nullptr);
        };
        form.events.clear();
        QTest::keyClick(form.TxtFields[0], Qt::Key_Tab);
        EXPECT_EQ(form.events,
                  (QStringList{"TxtFields(0)_Validate", "TxtFields(0)_LostFocus", "TxtFields(2)_GotFocus"}));
        EXPECT_EQ(QApplication::activeWindow(), &form);
        EXPECT_EQ(QApplication::focusWidget(), form.TxtFields[2]);
        EXPECT_EQ(form.TxtFields[2]->selectedText(), QStringLiteral("abc")); // what GotFocus selected
        form.whileValidating = nullptr;
        form.Hide();
    });
}

TEST_F(FormPlumbing, KeysPassKeyDownThenKeyPressWhoseCharacterCanBeCancelledOrReplaced)
{
    showWith(modals, [](SampleForm& form) {
        EntryField* field = form.TxtFields[0];
        form.events.clear();
        QTest::keyClicks(field, QStringLiteral("bxa"));
        EXPECT_EQ(field->text(), QStringLiteral("bA"));
        EXPECT_EQ(form.events,
                  (QStringList{"TxtFields(0)_KeyDown 66 0", "TxtFields(0)_KeyPress 98", "TxtFields(0)_Change",
                               "TxtFields(0)_KeyDown 88 0", "TxtFields(0)_KeyPress 120", "TxtFields(0)_KeyDown 65 0",
                               "TxtFields(0)_KeyPress 97", "TxtFields(0)_Change"}));
        EXPECT_TRUE(field->DataChanged);

        // The same text again changes nothing; a locked box takes the focus but no typing.
        form.events.clear();
        field->setText(QStringLiteral("bA"));
        EXPECT_TRUE(form.events.isEmpty());
        field->setLocked(true);
        QTest::keyClicks(field, QStringLiteral("z"));
        EXPECT_EQ(field->text(), QStringLiteral("bA"));
        EXPECT_TRUE(field->hasFocus());

        // The numeric pad's digits have codes of their own.
        form.events.clear();
        QTest::keyClick(field, Qt::Key_4, Qt::KeypadModifier);
        EXPECT_EQ(form.events.value(0), QStringLiteral("TxtFields(0)_KeyDown 100 0"));
        form.Hide();
    });
}

// MaxLength holds what the operator types or pastes, never a text the code sets.
TEST_F(FormPlumbing, MaxLengthLimitsTypingOnly)
{
    showWith(modals, [](SampleForm& form) {
        EntryField* field = form.TxtFields[0];
        field->setFocus();
        field->setProperty("MaxLength", 3);
        EXPECT_EQ(field->MaxLength(), 3);
        field->setText(QStringLiteral("CAJA01"));
        EXPECT_EQ(field->text(), QStringLiteral("CAJA01"));
        QTest::keyClicks(field, QStringLiteral("z"));
        EXPECT_EQ(field->text(), QStringLiteral("CAJA01"));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(field, Qt::Key_Backspace);
        // "b" fits, the "a" the form types as "A" and the last "b" do not.
        QTest::keyClicks(field, QStringLiteral("bab"));
        EXPECT_EQ(field->text(), QStringLiteral("CAb"));
        // A paste over the selection, as far as it fits.
        QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
        field->setSelection(1, 1);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QStringLiteral("C1b"));
        field->selectAll();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QStringLiteral("123"));
        // Without a limit nothing is held.
        field->setProperty("MaxLength", 0);
        QTest::keyClicks(field, QStringLiteral("45"));
        EXPECT_EQ(field->text(), QStringLiteral("12345"));
        form.Hide();
    });
}

// The context menu's Paste, chosen with the mouse, is held to MaxLength as Ctrl+V is.
TEST_F(FormPlumbing, TheContextMenusPasteKeepsToMaxLength)
{
    showWith(modals, [](SampleForm& form) {
        EntryField* field = form.TxtFields[0];
        field->setFocus();
        field->setProperty("MaxLength", 3);
        QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
        const QPoint at = field->rect().center();
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &rightClick);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
        }
        ASSERT_NE(paste, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
        EXPECT_EQ(field->text(), QStringLiteral("123"));
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        form.Hide();
    });
}

TEST_F(FormPlumbing, KeyPreviewShowsTheFormEveryKeyFirst)
{
    showWith(modals, [](SampleForm& form) {
        form.setKeyPreview(true);
        form.cancelKeyFromForm = 'Q';
        EntryField* field = form.TxtFields[0];
        form.events.clear();
        QTest::keyClick(field, Qt::Key_Q, Qt::ShiftModifier); // stopped by the form
        QTest::keyClick(field, Qt::Key_B);
        EXPECT_EQ(field->text(), QStringLiteral("b"));
        EXPECT_EQ(form.events, (QStringList{"Form_KeyDown 16 1", "TxtFields(0)_KeyDown 16 1", "Form_KeyDown 81 1",
                                            "Form_KeyDown 66 0", "TxtFields(0)_KeyDown 66 0",
                                            "TxtFields(0)_KeyPress 98", "TxtFields(0)_Change"}));
        // A key the control does not take goes up to the form, which has seen it already, also when its handler
        // left no control focused.
        form.dropFocusOnKey = true;
        field->setFocus();
        form.events.clear();
        QTest::keyClick(field, Qt::Key_F5);
        EXPECT_EQ(form.events.filter("Form_KeyDown"), QStringList{"Form_KeyDown 116 0"});
        form.dropFocusOnKey = false;
        form.CmdOk->setFocus();
        form.events.clear();
        QTest::keyClick(form.CmdOk, Qt::Key_F2); // keys on any control reach the form
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.events, QStringList{"Form_KeyDown 113 0"});
    });
}

TEST_F(FormPlumbing, AKeyWhoseHandlerMakesAnotherFormReachesTheFormOnce)
{
    // The form made (a dialog the handler opens, say) puts its own key preview in front of this form's while the
    // key is being handed round: the key is not handed to this form a second time. The next key is a key of its own.
    showWith(modals, [](SampleForm& form) {
        form.setKeyPreview(true);
        std::vector<std::unique_ptr<SampleForm>> made;
        form.onFormKey = [&] {
            if (made.size() < 4) made.push_back(std::make_unique<SampleForm>());
        };
        EntryField* field = form.TxtFields[0];
        field->setFocus();
        form.events.clear();
        QTest::keyClick(field, Qt::Key_F5);
        QTest::keyClick(field, Qt::Key_F5);
        EXPECT_EQ(form.events.filter("Form_KeyDown"), (QStringList{"Form_KeyDown 116 0", "Form_KeyDown 116 0"}));
        EXPECT_EQ(made.size(), 2u);
    });
}

TEST_F(FormPlumbing, EscapeDoesNothingEnterClicksOnlyTheFocusedButtonAndTheCloseBoxIsTheDialogsCancel)
{
    showWith(modals, [](SampleForm& form) {
        EXPECT_FALSE(form.CmdOk->isDefault());
        form.events.clear();
        QTest::keyClick(form.TxtFields[0], Qt::Key_Escape);
        QTest::keyClick(form.TxtFields[0], Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.events.contains("CmdOk_Click"));
        // An Enter whose handler moved the focus on to the button clicks nothing, with or without key preview.
        form.enterMovesOn = true;
        for (bool preview : {false, true}) {
            form.setKeyPreview(preview);
            form.events.clear();
            form.TxtFields[0]->setFocus();
            QTest::keyClick(form.TxtFields[0], Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), form.CmdOk.get()) << preview;
            EXPECT_FALSE(form.events.contains("CmdOk_Click")) << preview;
        }
        form.setKeyPreview(false);
        form.CmdOk->setFocus();
        QTest::keyClick(form.CmdOk, Qt::Key_Return);
        EXPECT_TRUE(form.events.contains("CmdOk_Click"));
        EXPECT_TRUE(form.isVisible());
        form.close(); // the title bar's close box
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.events.last(), QStringLiteral("TitleBarClose"));
    });
    EXPECT_EQ(modals.pending(), 0);
}

// A second form opened from the first one's handler: the operator plays both, in the order shown.
class OuterForm : public SampleForm
{
public:
    OuterForm() { setWindowTitle(QStringLiteral("Outer")); }
};

TEST_F(FormPlumbing, NestedModalDialogsArePlayedInTurnAndALeftOpenOneIsClosed)
{
    QStringList order;
    modals.play([&](QDialog& outer) {
        order << "outer shown";
        sharedForm<SampleForm>().Show(FormBase::vbModal); // nested
        order << "inner returned";
        EXPECT_TRUE(outer.isVisible());
        EXPECT_EQ(QApplication::activeWindow(), &outer);
        static_cast<FormBase&>(outer).Hide();
    });
    modals.play([&](QDialog&) { order << "inner shown (left open)"; });
    sharedForm<OuterForm>().Show(FormBase::vbModal);
    EXPECT_EQ(order, (QStringList{"outer shown", "inner shown (left open)", "inner returned"}));
    EXPECT_EQ(modals.shown(), (QStringList{"Outer", "Sample"}));
    EXPECT_EQ(sharedForm<SampleForm>().events.last(), QStringLiteral("TitleBarClose"));
    EXPECT_FALSE(sharedForm<OuterForm>().isVisible());
}

} // namespace
