#pragma once

#include <QString>

#include "platform/Currency.h"

// Exchange rate of a currency on a day. The currency is given by its number (its position in
// TA_MONEDAS by ascending CODIGO, from 1): 1, the local currency, gives 1; 2 to 5 read MONEDA2 to
// MONEDA5 of TA_COTIZACION in the row of that day, else in the latest earlier one that holds a rate of
// the currency. An empty number gives 1; `moneda` is trimmed in place and an empty `fecha` becomes
// today's date. No rate known gives 0.
// Nothing is raised to the caller: a database error is shown by ManejaError ("ObtieneCotizacion").
Currency ObtieneCotizacion(QString& moneda, QString& fecha);
