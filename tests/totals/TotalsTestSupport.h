#pragma once

#include <ostream>

#include <QString>

#include "platform/Currency.h"
#include "pricing/PricingFixture.h" // money(), and the engine's recording stand-in of the dialog

// Amounts and texts print as themselves when a comparison fails.
inline void PrintTo(const Currency& amount, std::ostream* os)
{
    *os << amount.toString().toStdString();
}

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
