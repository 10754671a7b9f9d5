#pragma once

#include <QColor>

// Colours as forms give them: &H00BBGGRR, or a system colour &H800000nn (&H8000000F the button face, &H80000005
// the window background, &H80000008 the window text, ...), taken from the application's palette.
namespace workstation
{

QColor vbColor(quint32 value);

constexpr quint32 kVbButtonFace = 0x8000000F;
constexpr quint32 kVbWindowBackground = 0x80000005;
constexpr quint32 kVbWindowText = 0x80000008;

} // namespace workstation
