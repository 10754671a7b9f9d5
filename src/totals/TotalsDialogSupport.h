#pragma once

// What the parts of the sales totals dialog share: the colours it paints with, how it compares names, and how it
// writes an amount into a cell or a field without formatting it.

#include <QString>
#include <QVariant>

#include "platform/Currency.h"
#include "platform/Vb.h"

namespace totals
{

// Colours as the dialog gives them (&H00BBGGRR).
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kBlack = 0;
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kYellow = 0x00FFFF;
constexpr quint32 kLightYellow = 0xC0FFFF;
constexpr quint32 kCyan = 0xFFFF00;
constexpr quint32 kBlue = 0xFF0000;

// Whether `name` is `expected`, letter case ignored.
inline bool is(const QString& name, const char* expected)
{
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// An amount in the workstation's number format, not rounded to the configured decimals.
inline QString plainText(Currency amount)
{
    return vb::CStr(QVariant::fromValue(amount));
}

// The background of a totals field that does not have the focus: light yellow for the item groups' subtotals and
// the total, white for the others.
inline quint32 fieldBackColor(const QString& dataField)
{
    for (const char* name : {"SubServicios", "SubArticulos", "SubOtrosConceptos", "TOTAL"}) {
        if (is(dataField, name)) return kLightYellow;
    }
    return kWhite;
}

} // namespace totals
