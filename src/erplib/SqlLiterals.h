#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "DatabaseEngine.h"

// The one writer of SQL literals. Texts and numbers need no connection; a date is written as the engine it
// goes to reads it. Numbers are written with "." and no grouping, whatever the workstation's locale.

// A text between apostrophes, its apostrophes doubled: O'Brien -> 'O''Brien'.
QString sqlText(const QString& text);

// A number: whole numbers as they are, others in their shortest exact form (1234.5, -0.25, 1234567).
// VbError 13 for infinity or NaN.
QString sqlNumber(double value);
// A value as a number: a number of any type, an amount, a truth value (1 or 0), or a text that reads as
// a number ("1234.5", " 12 ", "1.234,5" in a comma locale). VbError 13 for anything else.
QString sqlNumber(const QVariant& value);

// A moment: 'yyyyMMdd HH:mm:ss' on SQL Server, TO_DATE('yyyy-MM-dd HH:mm:ss', ...) on Oracle, and
// 'yyyy-MM-dd HH:mm:ss' on SQLite (and with no engine).
QString sqlDate(const QDateTime& moment, Engine engine);

// ValorSQL: Null as NULL; delimiter "@" a number (sqlNumber); "#", or a date value with any delimiter, a
// date (sqlDate; a text is read as a date, VbError 13 when it is none); any other value between the
// delimiter, which is doubled inside it (amounts and floating-point numbers with "." as above, truth
// values as 1 and 0); an empty delimiter writes the value bare.
QString sqlLiteral(const QVariant& value, const QString& delimiter, Engine engine);
