/*
 * Turns 32-bit colour values into QColor and applies them to widgets through their palettes.
 * vbColor separates literal colours from system ones, which systemRole maps to a palette role;
 * setBackColor and setForeColor differ only in the roles they pass to setColour.
 */
#include "platform/VbColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace workstation
{

namespace
{
QPalette::ColorRole systemRole(quint32 index)
{
    switch (index) {
    case 0x02: // active caption
    case 0x0D: // highlight
        return QPalette::Highlight;
    case 0x05: // window background
        return QPalette::Base;
    case 0x06: // window frame
    case 0x10: // button shadow
        return QPalette::Dark;
    case 0x08: // window text
        return QPalette::Text;
    case 0x09: // caption text
    case 0x0E: // highlight text
        return QPalette::HighlightedText;
    case 0x11: // grey text
        return QPalette::PlaceholderText;
    case 0x12: // button text
        return QPalette::ButtonText;
    case 0x14: // button highlight
        return QPalette::Light;
    case 0x17: // tooltip text
        return QPalette::ToolTipText;
    case 0x18: // tooltip background
        return QPalette::ToolTipBase;
    case 0x0F: // button face
    default:
        return QPalette::Button;
    }
}
} // namespace

QColor vbColor(quint32 value)
{
    // The top bit marks a system colour and the low byte selects it: 0x80000005 gives index 5,
    // QPalette::Base. An index systemRole does not list gets the button face.
    if (value & 0x80000000u) {
        const QPalette palette = qGuiApp != nullptr ? QGuiApplication::palette() : QPalette();
        return palette.color(QPalette::Active, systemRole(value & 0xFFu));
    }
    // Red sits in the lowest byte, so 0x000000FF is red and 0x00FF0000 is blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

namespace
{
void setColour(QWidget& control, std::initializer_list<QPalette::ColorRole> roles, quint32 value)
{
    // Editing a copy of the control's own palette keeps its other roles. The colour is resolved
    // now, so later application palette changes do not alter it.
    QPalette palette = control.palette();
    const QColor colour = vbColor(value);
    for (QPalette::ColorRole role : roles)
        palette.setColor(role, colour);
    control.setPalette(palette);
}
} // namespace

void setBackColor(QWidget& control, quint32 value)
{
    setColour(control, {QPalette::Base, QPalette::Window}, value);
}

void setForeColor(QWidget& control, quint32 value)
{
    setColour(control, {QPalette::Text, QPalette::WindowText}, value);
}

} // namespace workstation
