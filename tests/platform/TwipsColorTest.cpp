/*
 * Checks the conversions between twips and pixels at 15 twips a pixel, and the decoding of 32-bit
 * colour values, where system colours come from the application palette.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "platform/Twips.h"
#include "platform/VbColor.h"

using namespace workstation;

TEST(Twips, OffscreenScreenHasFifteenTwipsAPixel)
{
    EXPECT_DOUBLE_EQ(twipsPerPixelX(), 15.0);
    // 8000 / 15 is 533.33, so the fraction is lost on the way to whole pixels.
    EXPECT_EQ(twipsToPixelsX(8000), 533);
    EXPECT_EQ(twipsToPixelsY(450 * 15), 450);
    EXPECT_EQ(pixelsToTwipsX(593), 8895);
    EXPECT_EQ(twipsToPixelsX(0), 0);
}

TEST(VbColor, BgrValuesAndSystemColours)
{
    const struct {
        // Red is the low byte: 0x0080FFFF gives red 255, green 255, blue 128.
        quint32 value;
        QColor expected;
    } cases[] = {
        {0x0000FF00, QColor(0, 255, 0)},
        {0x000000FF, QColor(255, 0, 0)},
        {0x00FF0000, QColor(0, 0, 255)},
        {0x0080FFFF, QColor(255, 255, 128)},
        {kVbButtonFace, QApplication::palette().color(QPalette::Active, QPalette::Button)},
        {kVbWindowBackground, QApplication::palette().color(QPalette::Active, QPalette::Base)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vbColor(c.value), c.expected) << std::hex << c.value;
}
