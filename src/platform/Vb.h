#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "Currency.h"

// The ERP's string, number and date functions with their classic semantics (1-based positions,
// blanks-only trimming, Val's lenient reading). Written once here; nobody re-implements them.
namespace vb
{

QString Trim(const QString& s); // removes leading and trailing blanks (Chr(32) only)
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString UCase(const QString& s);
QString LCase(const QString& s);
QString Left(const QString& s, int length);
QString Right(const QString& s, int length);
QString Mid(const QString& s, int start, int length = -1); // start is 1-based; -1: to the end
int Len(const QString& s);
// 1-based position of `find` in `s` from `start`, 0 when absent; textCompare ignores letter case.
int InStr(int start, const QString& s, const QString& find, bool textCompare = false);
int InStr(const QString& s, const QString& find, bool textCompare = false);
QString Replace(const QString& s, const QString& find, const QString& with, bool textCompare = false);
QString Space(int n);
// StrConv(s, vbProperCase): the first letter of every word upper case, the other letters lower case.
QString ProperCase(const QString& s);
QString String(int n, QChar c);

// Val: blanks, tabs and line feeds skipped anywhere; optional sign, digits, one ".", an exponent
// (E or D), &H / &O prefixes; stops at the first other character; "" and non-numbers give 0.
double Val(const QString& s);
// IsNumeric for a text or value (locale decimal separator or ".", leading/trailing blanks allowed).
bool IsNumeric(const QVariant& v);
// Rounding as the ERP's conversions do it: half to even.
double Round(double value, int decimals = 0);
int CInt(double value);          // half to even; outside -32768..32767 raises VbError 6
std::int32_t CLng(double value); // half to even; outside 32-bit raises VbError 6
double CDbl(const QVariant& v);  // numbers, numeric text (invariant or locale), Null/"" raise VbError 13/94
// Text of a value as the ERP's default conversion writes it: numbers in the workstation locale's
// decimal separator without grouping, dates as "dd/mm/yyyy" (with " hh:mm:ss" when there is a time),
// Null as "".
QString CStr(const QVariant& v);
// IsNull: the value is Null (a database Null, or no value at all).
bool IsNull(const QVariant& v);
// A value where Null cannot go (a String variable, arithmetic): the value itself; Null raises VbError 94
// "Invalid use of Null".
const QVariant& NotNull(const QVariant& v);
// Str: a number as locale-independent text, with "." as the decimal point and a leading blank in place of
// the sign of a number that is not negative (" 10.5", "-3", " 1E-05").
QString Str(double value);

// Dates. Dates from the database arrive as ISO text or QDateTime; typed dates as "dd/mm/yy",
// "dd/mm/yyyy" with an optional time. Two-digit years 00-49 are 20xx, 50-99 are 19xx.
bool IsDate(const QVariant& v);
QDateTime CDate(const QVariant& v); // invalid input raises VbError 13
QDateTime Now();                    // the workstation's clock (a test may pin it, see setNowForTests)
QDate Date();
void setNowForTests(const QDateTime& now); // an invalid value releases the pin

// Format with the masks the program uses:
//  numbers: "0", "00", "0000", "000000", "00000000", "############0.00", "###,###,###,###0.00",
//           any mix of "#", "0", one "," for grouping and one "." for decimals. The decimal and
//           grouping symbols are the workstation locale's; the value is rounded half away from zero.
//  dates:   "dd/mm/yy", "dd/mm/yyyy", "dd/mm/yy hh:mm", "hh:mm", "hh:mm:ss", "mm-dd-yyyy", "yyyymmdd"
//           ("mm" after "hh" is minutes; "nn" is minutes too).
// A date mask applied to text that reads as a date formats that date; a number mask applied to a
// numeric text formats the number; anything else comes back as CStr of the value.
QString Format(const QVariant& value, const QString& mask);
QString Format(double value, const QString& mask);
QString Format(const QDateTime& value, const QString& mask);

// Type ids of numbers: every whole-number type, and those with floating point too (not Bool, not Currency).
bool isIntegerType(int typeId);
bool isNumberType(int typeId);
// A number of any of those types as a database keeps it: whole numbers as qlonglong, floating point and the
// unsigned 64-bit types as double (which always holds them); an invalid QVariant for anything else.
QVariant storedNumber(const QVariant& v);

} // namespace vb
