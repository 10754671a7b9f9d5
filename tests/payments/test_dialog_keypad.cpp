#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "PaymentDialogsFixture.h"
#include "payments/UCTecladoNum.h"

namespace
{

// The keypad in a host window that records its events.
class KeypadHost : public ::testing::Test
{
protected:
    QWidget window;
    UCTecladoNum* keypad = new UCTecladoNum(&window);
    QStringList events;

    KeypadHost()
    {
        runValues().CantidadDecimales = QStringLiteral("2");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(keypad);
        QObject::connect(keypad, &UCTecladoNum::ImporteModificado, [this](QString& texto) { events << texto; });
        QObject::connect(keypad, &UCTecladoNum::ConfirmaImporte, [this] { events << QStringLiteral("OK"); });
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ~KeypadHost() override { resetRunValues(); }

    void press(int index) { QTest::mouseClick(keypad->CmbBoton[index], Qt::LeftButton); }
    QString text() const { return keypad->TxtImporte->text(); }
};

TEST_F(KeypadHost, KeysAddTheirCharacterOnReleaseAndTellEveryChange)
{
    QTest::mousePress(keypad->CmbBoton[5], Qt::LeftButton);
    EXPECT_EQ(keypad->CmbBoton[5]->BackColor(), 0xFF00u); // green while pressed
    EXPECT_EQ(text(), QString());                         // nothing yet: the new number starts empty
    QTest::mouseRelease(keypad->CmbBoton[5], Qt::LeftButton);
    EXPECT_EQ(keypad->CmbBoton[5]->BackColor(), 0x8000000Fu);
    press(10);
    press(5);
    EXPECT_EQ(text(), QStringLiteral("5.5"));
    EXPECT_EQ(events, (QStringList{"5", "5.", "5.5"}));
    EXPECT_EQ(QApplication::focusWidget(), keypad->TxtImporte);
    EXPECT_EQ(keypad->TxtImporte->cursorPosition(), 3);

    // A second separator, or a point on a value the host wrote with ",", changes nothing.
    events.clear();
    press(10);
    EXPECT_EQ(text(), QStringLiteral("5.5"));
    keypad->setImporte(QStringLiteral("3,5"));
    press(10);
    EXPECT_EQ(text(), QStringLiteral("3,5"));
    EXPECT_EQ(events, QStringList{"3,5"});
}

TEST_F(KeypadHost, OkNormalisesTheNumberAndTheNextKeyStartsANewOne)
{
    for (int index : {1, 2, 10, 5, 0})
        press(index);
    events.clear();
    QTest::mouseClick(keypad->CmdAceptar, Qt::LeftButton);
    EXPECT_EQ(text(), QStringLiteral("12.5"));
    EXPECT_EQ(events, (QStringList{"12.5", "OK"}));

    events.clear();
    press(7);
    EXPECT_EQ(events, (QStringList{"", "7"}));

    // Until the next OK, keys append to whatever the host pushed in for another field.
    events.clear();
    keypad->setImporte(QStringLiteral("100"));
    keypad->setImporte(QStringLiteral("100")); // the same text: no event
    press(2);
    EXPECT_EQ(text(), QStringLiteral("1002"));
    EXPECT_EQ(events, (QStringList{"100", "1002"}));
}

TEST_F(KeypadHost, SuprDeletesTheLastCharacter)
{
    QTest::mouseClick(keypad->CmdBorrar, Qt::LeftButton);
    EXPECT_EQ(text(), QString());
    EXPECT_TRUE(events.isEmpty());
    keypad->setImporte(QStringLiteral("123"));
    events.clear();
    QTest::mouseClick(keypad->CmdBorrar, Qt::LeftButton);
    EXPECT_EQ(text(), QStringLiteral("12"));
    EXPECT_EQ(events, QStringList{"12"});
    EXPECT_EQ(QApplication::focusWidget(), keypad->TxtImporte);
}

TEST_F(KeypadHost, HeldPhysicalKeysLightTheirKeyUntilReleased)
{
    EntryField* box = keypad->TxtImporte;
    box->setFocus();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CommandButton* lit;
    } cases[] = {
        {Qt::Key_4, Qt::KeypadModifier, keypad->CmbBoton[4]},
        {Qt::Key_7, Qt::NoModifier, keypad->CmbBoton[7]},
        {Qt::Key_Backspace, Qt::NoModifier, keypad->CmdBorrar},
    };
    for (const auto& c : cases) {
        QTest::keyPress(box, c.key, c.modifiers);
        EXPECT_EQ(c.lit->BackColor(), 0xFF00u) << c.key;
        QTest::keyRelease(box, c.key, c.modifiers);
        EXPECT_EQ(c.lit->BackColor(), 0x8000000Fu) << c.key;
    }
    // Typed on the keyboard, the digits went into the box, and each change was told.
    EXPECT_EQ(text(), QStringLiteral("4"));
    EXPECT_EQ(events, (QStringList{"4", "47", "4"}));
    // The point and OK have no physical key.
    QTest::keyPress(box, Qt::Key_Period);
    EXPECT_EQ(keypad->CmbBoton[10]->BackColor(), 0x8000000Fu);
    QTest::keyRelease(box, Qt::Key_Period);
}

} // namespace
