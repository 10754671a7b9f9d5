#pragma once

#include <ostream>

#include <QString>

#include "platform/Currency.h"

// Amounts and texts print as themselves when a comparison fails.
inline void PrintTo(const Currency& amount, std::ostream* os)
{
    *os << amount.toString().toStdString();
}

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline Currency money(const char* text)
{
    return Currency::fromString(QString::fromLatin1(text));
}
