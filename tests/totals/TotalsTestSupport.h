#pragma once

#include <ostream>

#include <QString>

#include "platform/Currency.h"
#include "pricing/PricingFixture.h" // money(), and the engine's recording stand-in of the dialog

// Texts print as themselves when a comparison fails (amounts do so through the pricing fixture).
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
