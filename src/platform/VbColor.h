#pragma once

#include <QColor>

class QWidget;

// Colours as forms give them: &H00BBGGRR, or a system colour &H800000nn (&H8000000F the button face, &H80000005
// the window background, &H80000008 the window text, ...), taken from the application's palette.
namespace workstation
{

QColor vbColor(quint32 value);

// A control's BackColor and ForeColor: the background and the text of an entry field or a list (and of any
// other control's window), in the colours as forms give them.
void setBackColor(QWidget& control, quint32 value);
void setForeColor(QWidget& control, quint32 value);

constexpr quint32 kVbButtonFace = 0x8000000F;
constexpr quint32 kVbWindowBackground = 0x80000005;
constexpr quint32 kVbWindowText = 0x80000008;

} // namespace workstation
