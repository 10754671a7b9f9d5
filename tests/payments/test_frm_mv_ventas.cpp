/*
 * Checks that AgregoRegargo takes zero, negative, fractional and very large amounts without
 * throwing, changing the amount, showing the form or opening a box, and that instance() hands out
 * one form until it is deleted.
 */
#include <QPointer>

#include <gtest/gtest.h>

#include "payments/FrmMvVentas.h"
#include "platform/Dialogs.h"

TEST(FrmMvVentas, AgregoRegargoTakesAnyAmountAndDoesNothing)
{
    ScriptedDialogs dialogs;
    FrmMvVentas& form = FrmMvVentas::instance();
    for (Currency importe :
         {Currency(), Currency(-150), Currency::fromString("15.5"), Currency::fromString("922337203685477")}) {
        const Currency antes = importe;
        EXPECT_NO_THROW(FrmMvVentas::instance().AgregoRegargo(importe));
        EXPECT_EQ(importe, antes);
    }
    EXPECT_EQ(&FrmMvVentas::instance(), &form);
    EXPECT_EQ(form.windowTitle(), "Form1");
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST(FrmMvVentas, TheInstanceDeletedAtTheProgramsEndIsMadeAgainIfAskedFor)
{
    // The program's end deletes every window still open, this hidden one too.
    QPointer<FrmMvVentas> first = &FrmMvVentas::instance();
    delete first.data();
    // instance() has to notice that its form is gone; a plain stored pointer would dangle here.
    QPointer<FrmMvVentas> again = &FrmMvVentas::instance();
    ASSERT_FALSE(again.isNull());
    EXPECT_EQ(again->windowTitle(), "Form1");
}
