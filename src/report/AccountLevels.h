#pragma once

#include <QString>

// Where an account code stands in the chart of accounts, by its length (untrimmed) against the level ends
// of the configuration, reloaded at every call: the level's colour, the code length of the next deeper level
// and of the next shallower one. A failing configuration read or an overflow of the level sums raises
// VbError to the caller.
struct AccountLevel {
    QString color;
    short next = 0;
    short previous = 0;
};
AccountLevel accountLevel(const QString& Cuenta);
