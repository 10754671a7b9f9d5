#pragma once

#include <QString>

class QFont;

// Twips, the unit forms and grids are laid out in: 1,440 to the inch at the screen's logical DPI (15 twips a
// pixel at 96 DPI, the offscreen platform's).
namespace workstation
{

double twipsPerPixelX();
double twipsPerPixelY();

int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);

// TextWidth of a form: the advance of `text` in `font`, in twips.
int textWidthTwips(const QFont& font, const QString& text);

} // namespace workstation
