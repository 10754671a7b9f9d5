#pragma once

#include <functional>
#include <ostream>

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "core/RunValues.h"
#include "platform/BoxExpectations.h"
#include "platform/Dialogs.h"
#include "platform/FormBase.h"
#include "platform/FormControls.h"
#include "platform/LocaleGuard.h"
#include "platform/ModalSeam.h"

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The payment dialogs on the demo database: two decimals configured, message boxes scripted, and an
// operator that plays each modal dialog shown. Shared forms are dropped after each test.
class PaymentDialogs : public ::testing::Test
{
protected:
    TestDatabase db;
    ScriptedDialogs boxes;
    ScriptedModals modals;

    PaymentDialogs()
    {
        runValues().CantidadDecimales = QStringLiteral("2");
        runValues().ColorFondo = 0xC0FFFF;
        runValues().ColorLetra = 0x800000;
    }
    ~PaymentDialogs() override
    {
        releaseSharedForms();
        resetRunValues();
    }

    // Plays `actions` on the next dialog shown, as the dialog's own type.
    template <typename F> void operate(std::function<void(F&)> actions)
    {
        modals.play([actions](QDialog& dialog) {
            auto* form = dynamic_cast<F*>(&dialog);
            ASSERT_NE(form, nullptr) << dialog.windowTitle().toStdString();
            actions(*form);
        });
    }

    // The operator's hands.
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    static void type(QWidget* widget, const QString& text) { QTest::keyClicks(widget, text); }
    static void key(QWidget* widget, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(widget, k, modifiers);
    }
    // Clicks into a box, selects its text with the keyboard and types over it.
    static void retype(QLineEdit* field, const QString& text)
    {
        click(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }

    // The one box shown since the last call, by text, icon and buttons, and title; clears the record.
    void expectBox(const QString& text, int style, const QString& title) { expectOneBox(boxes, text, style, title); }
    void expectNoBox() { ::expectNoBox(boxes); }
};
