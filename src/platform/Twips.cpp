/*
 * Converts between twips and pixels with one ratio per axis, 1440 divided by the primary screen's
 * logical DPI, asked for afresh at each call: at 120 DPI a pixel is 12 twips.
 */
#include "platform/Twips.h"

#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

namespace workstation
{

namespace
{
constexpr double kTwipsPerInch = 1440.0;
constexpr double kDefaultDpi = 96.0;

double logicalDpi(bool horizontal)
{
    // Without an application object or a screen there is no DPI to ask for, so 96 stands in.
    if (qGuiApp == nullptr)
        return kDefaultDpi;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return kDefaultDpi;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : kDefaultDpi;
}
} // namespace

double twipsPerPixelX()
{
    return kTwipsPerInch / logicalDpi(true);
}

double twipsPerPixelY()
{
    return kTwipsPerInch / logicalDpi(false);
}

int twipsToPixelsX(int twips)
{
    // lround takes halves away from zero: at 15 twips a pixel, 22 twips give 1 pixel and 23 give
    // 2.
    return int(std::lround(twips / twipsPerPixelX()));
}

int twipsToPixelsY(int twips)
{
    return int(std::lround(twips / twipsPerPixelY()));
}

int pixelsToTwipsX(int pixels)
{
    return int(std::lround(pixels * twipsPerPixelX()));
}

int pixelsToTwipsY(int pixels)
{
    return int(std::lround(pixels * twipsPerPixelY()));
}

int textWidthTwips(const QFont& font, const QString& text)
{
    return int(std::lround(QFontMetricsF(font).horizontalAdvance(text) * twipsPerPixelX()));
}

} // namespace workstation
