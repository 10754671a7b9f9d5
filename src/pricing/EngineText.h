#pragma once

#include <QString>

#include "platform/Currency.h"

// Readings and writings of texts that the engine's files share.
namespace pricing
{

// A mark as the ERP keeps it in a grid cell or a column: a number other than 0, or a yes ("SI", "S",
// "TRUE", ...); blanks around it do not count.
bool truthText(const QString& text);

// Whether the voucher letter is `letter`, blanks and letter case aside.
bool isLetter(const QString& letra, const char* letter);

// An amount as the grids show it, with `decimales` (-1: the configured decimals).
QString money(Currency amount, int decimales = -1);
// An amount rounded to the configured decimals, as the grids show it.
Currency rounded(Currency amount);

// What the operator is told when currency `moneda` has no rate for the day `fecha`.
QString missingRateMessage(const QString& moneda, const QString& fecha);

} // namespace pricing
