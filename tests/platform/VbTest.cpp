/*
 * Pins the results of the vb string, number, date and format functions with tables of inputs and
 * expected values, and checks failures by the error number a call raises. Where the result depends
 * on the locale, the checks for the default one run first; a LocaleGuard then switches to
 * Argentine Spanish until its scope ends. The format and CStr tests run one table twice this way,
 * with an expected column for each locale. The clock test changes state that Now() and Date()
 * share, so it has to put it back.
 */
#include <QDateTime>
#include <QVariant>

#include <gtest/gtest.h>

#include "LocaleGuard.h"
#include "common/ErrorNumber.h"
#include "platform/Currency.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

namespace
{

// Decodes UTF-8, so "ñandú" becomes five characters although it takes seven bytes; the Len test
// depends on this.
QString q(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(VbStrings, TrimOnlyBlanks)
{
    EXPECT_EQ(vb::Trim(q("  a b  ")), q("a b"));
    // Tabs stay, so QString::trimmed(), which drops all white space, could not stand in for Trim.
    EXPECT_EQ(vb::Trim(q("\ta\t")), q("\ta\t"));
    EXPECT_EQ(vb::LTrim(q("  a ")), q("a "));
    EXPECT_EQ(vb::RTrim(q("  a ")), q("  a"));
    // QString compares null and empty as equal, so this accepts either from Trim.
    EXPECT_EQ(vb::Trim(q("   ")), QString());
}

TEST(VbStrings, LeftRightMidBounds)
{
    const QString s = q("abcdef");
    // Positions count from 1 and length -1 means up to the end, so {3, -1} on "abcdef" gives
    // "cdef". A start past the end gives empty text, and a length past the end is cut to what is
    // there; neither is an error.
    struct MidCase {
        int start;
        int length;
        const char* expected;
    } mids[] = {
        {1, 3, "abc"}, {3, -1, "cdef"}, {6, 5, "f"}, {7, 1, ""}, {100, -1, ""}, {2, 0, ""}, {1, 100, "abcdef"},
    };
    for (const MidCase& c : mids)
        EXPECT_EQ(vb::Mid(s, c.start, c.length), q(c.expected)) << c.start << "," << c.length;
    EXPECT_EQ(vb::Left(s, 0), QString());
    EXPECT_EQ(vb::Left(s, 10), s);
    EXPECT_EQ(vb::Right(s, 2), q("ef"));
    EXPECT_EQ(vb::Right(s, 10), s);
    EXPECT_EQ(vb::Len(q("ñandú")), 5);

    // Start 0 lies before the first character and is an error, unlike a start past the end. Length
    // -2 is one too, although -1 is accepted; Left and Right reject even -1.
    EXPECT_EQ(errorNumber([&] { vb::Mid(s, 0, 1); }), VbError::InvalidProcedureCall);
    EXPECT_EQ(errorNumber([&] { vb::Mid(s, 1, -2); }), VbError::InvalidProcedureCall);
    EXPECT_EQ(errorNumber([&] { vb::Left(s, -1); }), VbError::InvalidProcedureCall);
    EXPECT_EQ(errorNumber([&] { vb::Right(s, -1); }), VbError::InvalidProcedureCall);
    EXPECT_EQ(errorNumber([&] { vb::Space(-1); }), VbError::InvalidProcedureCall);
}

TEST(VbStrings, InStr)
{
    // The result counts from the beginning of the text, not from start: looking for "c" in
    // "abcabc" from 4 gives 6. The character at start is part of the search. An empty search text
    // is found at start itself while that lies inside the text, so on "abc" start 3 gives 3 and
    // start 4 gives 0.
    struct Case {
        int start;
        const char* s;
        const char* find;
        bool textCompare;
        int expected;
    } cases[] = {
        {1, "abcabc", "c", false, 3}, {4, "abcabc", "c", false, 6}, {7, "abcabc", "c", false, 0},
        {1, "abc", "x", false, 0},    {1, "abc", "", false, 1},     {3, "abc", "", false, 3},
        {4, "abc", "", false, 0},     {1, "", "", false, 0},        {1, "", "a", false, 0},
        {1, "ABC", "b", false, 0},    {1, "ABC", "b", true, 2},     {2, "aXbx", "X", true, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::InStr(c.start, q(c.s), q(c.find), c.textCompare), c.expected)
            << c.start << " '" << c.s << "' '" << c.find << "'";
    EXPECT_EQ(vb::InStr(q("x;y"), q(";")), 2);
    EXPECT_EQ(errorNumber([] { vb::InStr(0, q("abc"), q("a")); }), VbError::InvalidProcedureCall);
}

TEST(VbStrings, ReplaceSpaceString)
{
    // Each quote is doubled once: the inserted quotes are not searched again.
    EXPECT_EQ(vb::Replace(q("a'b'c"), q("'"), q("''")), q("a''b''c"));
    EXPECT_EQ(vb::Replace(q("aXbx"), q("x"), q("-"), true), q("a-b-"));
    // An empty search text matches nothing and leaves the input unchanged.
    EXPECT_EQ(vb::Replace(q("abc"), QString(), q("-")), q("abc"));
    EXPECT_EQ(vb::Space(3), q("   "));
    EXPECT_EQ(vb::String(4, u'0'), q("0000"));
}

TEST(VbNumbers, Val)
{
    // Val reads the longest number at the front and ignores the rest. Blanks, tabs and line feeds
    // are skipped even between digits, so " 1 2 3abc" gives 123. The comma ends the number, and an
    // exponent without digits is dropped, as in "2e". Hex that fits 16 bits is signed: &HFFFF is
    // -1, while &H10000 is 65536.
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {" 1 2 3abc", 123}, {"1,5", 1},         {"-.5", -0.5}, {"&H1F", 31},   {"&hff", 255},
        {"&HFFFF", -1},     {"&H10000", 65536}, {"&O17", 15},  {"1e3", 1000},  {"1.5D2", 150},
        {"2e", 2},          {"1e+", 1},         {"", 0},       {"abc", 0},     {"  -  7", -7},
        {"+3.25x", 3.25},   {"12.5.6", 12.5},   {".", 0},      {"\t4\n2", 42}, {"0012", 12},
        {"3-4", 3},         {"1,234.5", 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(q(c.text)), c.expected) << c.text;
    // The largest double is about 1.8e308, so this raises an error instead of giving infinity.
    EXPECT_EQ(errorNumber([] { vb::Val(q("1e400")); }), VbError::Overflow);
}

TEST(VbNumbers, IsNumericAndCDbl)
{
    // Here the whole text has to be a number, apart from blanks around it: "12abc" fails although
    // Val reads 12 from it. Group separators are accepted too.
    for (const char* text : {"12", " -1.5 ", "1e3", "&H1F", "1,234.5", "+.5"})
        EXPECT_TRUE(vb::IsNumeric(q(text))) << text;
    for (const char* text : {"", "  ", "abc", "1.2.3", "12abc", "--1"})
        EXPECT_FALSE(vb::IsNumeric(q(text))) << text;
    EXPECT_TRUE(vb::IsNumeric(QVariant(3.5)));
    EXPECT_TRUE(vb::IsNumeric(QVariant::fromValue(Currency(3))));
    EXPECT_FALSE(vb::IsNumeric(QVariant()));
    EXPECT_FALSE(vb::IsNumeric(QVariant(QDate(2024, 1, 2))));

    EXPECT_DOUBLE_EQ(vb::CDbl(q(" 1.25 ")), 1.25);
    // The raw value counts ten-thousandths, so 12345 is 1.2345.
    EXPECT_DOUBLE_EQ(vb::CDbl(QVariant::fromValue(Currency::fromRaw(12345))), 1.2345);
    // True converts to -1, as in Visual Basic, and not to 1 as in C++.
    EXPECT_DOUBLE_EQ(vb::CDbl(QVariant(true)), -1);
    // A date converts to its days since 1899-12-30, which puts 1900-01-01 at 2.
    EXPECT_DOUBLE_EQ(vb::CDbl(QVariant(QDate(1900, 1, 1))), 2);
    // An invalid QVariant plays the part of Null and has its own error; empty text is a type
    // mismatch instead.
    EXPECT_EQ(errorNumber([] { vb::CDbl(QVariant()); }), VbError::InvalidUseOfNull);
    EXPECT_EQ(errorNumber([] { vb::CDbl(q("")); }), VbError::TypeMismatch);
    EXPECT_EQ(errorNumber([] { vb::CDbl(q("x1")); }), VbError::TypeMismatch);

    // From here the comma is the decimal sign and the dot groups digits, yet "1.5" still reads as
    // 1.5 and not as 15.
    LocaleGuard spanish(LocaleGuard::spanishArgentina());
    EXPECT_TRUE(vb::IsNumeric(q("1,5")));
    EXPECT_DOUBLE_EQ(vb::CDbl(q("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(vb::CDbl(q("1.234,5")), 1234.5);
    EXPECT_DOUBLE_EQ(vb::CDbl(q("1.5")), 1.5);
}

TEST(VbNumbers, RoundCIntCLngHalfToEven)
{
    // A tie goes to the even digit: 2.5 gives 2 and 3.5 gives 4. Ties are judged on the decimal
    // digits, not on the binary value: the double nearest to 2.675 lies just below it, yet the
    // result is 2.68, while 1.005 goes to the even 1.00.
    struct RoundCase {
        double value;
        int decimals;
        double expected;
    } rounds[] = {
        {2.5, 0, 2},      {3.5, 0, 4},     {-2.5, 0, -2},       {10.125, 2, 10.12},       {10.135, 2, 10.14},
        {2.675, 2, 2.68}, {1.005, 2, 1.0}, {0.1 + 0.2, 2, 0.3}, {1234.5678, 3, 1234.568}, {-0.5, 0, 0},
    };
    for (const RoundCase& c : rounds)
        EXPECT_DOUBLE_EQ(vb::Round(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
    EXPECT_EQ(errorNumber([] { vb::Round(1.5, -1); }), VbError::InvalidProcedureCall);

    // The range applies to the rounded value: -32768.5 is below the 16-bit minimum but rounds to
    // the even -32768 and fits.
    struct IntCase {
        double value;
        int expected;
    } ints[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},         {-1.5, -2},
                {-2.5, -2}, {2.4999, 2}, {32767.4, 32767}, {-32768.5, -32768}};
    for (const IntCase& c : ints)
        EXPECT_EQ(vb::CInt(c.value), c.expected) << c.value;
    EXPECT_EQ(vb::CLng(2147483647.4), 2147483647);
    EXPECT_EQ(vb::CLng(-2.5), -2);
    // 32767.5 is a tie that rounds to the even 32768, one more than fits. The same happens to
    // 2147483647.5 in CLng.
    for (double bad : {32767.5, -32769.0, 1e10})
        EXPECT_EQ(errorNumber([&] { vb::CInt(bad); }), VbError::Overflow) << bad;
    for (double bad : {2147483647.5, -2147483649.0})
        EXPECT_EQ(errorNumber([&] { vb::CLng(bad); }), VbError::Overflow) << bad;
}

TEST(VbNumbers, CStrFollowsTheLocaleWithoutGrouping)
{
    // Doubles come out without grouping and with few enough digits to hide binary noise, so 0.1 +
    // 0.2 gives "0.3". The exponent form, with at least two exponent digits, shows at 1e15 and at
    // 0.00001. Dates are day first in both locales and omit the time at midnight. Null gives empty
    // text here, whereas CDbl raises an error for it.
    struct Case {
        QVariant value;
        const char* enUS;
        const char* esAR;
    } cases[] = {
        {QVariant(1.5), "1.5", "1,5"},
        {QVariant(1234567.25), "1234567.25", "1234567,25"},
        {QVariant(12.0), "12", "12"},
        {QVariant(-0.001), "-0.001", "-0,001"},
        {QVariant(0.1 + 0.2), "0.3", "0,3"},
        {QVariant(1e15), "1E+15", "1E+15"},
        {QVariant(0.00001), "1E-05", "1E-05"},
        {QVariant(1.5e-7), "1.5E-07", "1,5E-07"},
        {QVariant(42), "42", "42"},
        {QVariant::fromValue(Currency::fromRaw(1464100)), "146.41", "146,41"},
        {QVariant(true), "True", "True"},
        {QVariant(), "", ""},
        {QVariant(q("texto")), "texto", "texto"},
        {QVariant(QDate(2024, 3, 5)), "05/03/2024", "05/03/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), "05/03/2024", "05/03/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), "05/03/2024 14:07:09", "05/03/2024 14:07:09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::CStr(c.value), q(c.enUS)) << qPrintable(c.value.toString());
    LocaleGuard spanish(LocaleGuard::spanishArgentina());
    for (const Case& c : cases)
        EXPECT_EQ(vb::CStr(c.value), q(c.esAR)) << qPrintable(c.value.toString());
}

TEST(VbDates, IsDateAndCDate)
{
    // Slashed dates are read day first. Two-digit years divide at 50: 49 is 2049 and 50 is 1950. A
    // time alone falls on 1899-12-30, day zero of the count that CDbl uses.
    struct Case {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"05/03/24", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"5/3/1999", QDateTime(QDate(1999, 3, 5), QTime(0, 0))},
        {"31/12/49", QDateTime(QDate(2049, 12, 31), QTime(0, 0))},
        {"01/01/50", QDateTime(QDate(1950, 1, 1), QTime(0, 0))},
        {"29/02/2024 13:45", QDateTime(QDate(2024, 2, 29), QTime(13, 45))},
        {" 05/03/2024 08:09:10 ", QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10))},
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"2024-03-05 08:09:10.250", QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10, 250))},
        {"2024-03-05T08:09:10", QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10))},
        {"10:30", QDateTime(QDate(1899, 12, 30), QTime(10, 30))},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(vb::IsDate(q(c.text))) << c.text;
        EXPECT_EQ(vb::CDate(q(c.text)), c.expected) << c.text;
    }
    // An impossible day such as 31/02 is refused, not carried over into March.
    for (const char* bad : {"", "31/02/2024", "32/01/24", "05/03/2024 25:00", "2024-13-01", "hoy", "5/3", "123"})
        EXPECT_FALSE(vb::IsDate(q(bad))) << bad;
    EXPECT_EQ(errorNumber([] { vb::CDate(q("31/02/2024")); }), VbError::TypeMismatch);
    EXPECT_EQ(errorNumber([] { vb::CDate(QVariant()); }), VbError::InvalidUseOfNull);

    EXPECT_TRUE(vb::IsDate(QVariant(QDate(2024, 1, 2))));
    // A plain number is not taken for a date, even one that could be a day count.
    EXPECT_FALSE(vb::IsDate(QVariant(45000)));
    EXPECT_EQ(vb::CDate(QVariant(QDate(2024, 1, 2))), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
}

TEST(VbDates, NowCanBePinned)
{
    const QDateTime pinned(QDate(2023, 7, 14), QTime(9, 30, 5));
    vb::setNowForTests(pinned);
    EXPECT_EQ(vb::Now(), pinned);
    EXPECT_EQ(vb::Date(), QDate(2023, 7, 14));
    // A null QDateTime releases the clock; without this, later tests in the same process would
    // still see 2023.
    vb::setNowForTests(QDateTime());
    EXPECT_NE(vb::Now(), pinned);
    // The real clock is cut to whole seconds, as well.
    EXPECT_EQ(vb::Now().time().msec(), 0);
}

TEST(VbFormat, NumberMasks)
{
    // Ties round away from zero here, unlike in vb::Round: 2.5 gives 3 and 1.005 gives 1.01. A 0
    // in the mask forces a digit and a # does not, so 0.25 is "0.25" or ".25" by mask. Digits
    // beyond the mask are kept: 123 with "00" stays 123. A value that rounds to zero loses its
    // minus sign. Numeric text is formatted like a number, other text comes back unchanged, and
    // Null gives empty text.
    struct Case {
        QVariant value;
        const char* mask;
        const char* enUS;
        const char* esAR;
    } cases[] = {
        {QVariant(7), "00", "07", "07"},
        {QVariant(123), "00", "123", "123"},
        {QVariant(42), "0000", "0042", "0042"},
        {QVariant(q("42")), "000000", "000042", "000042"},
        {QVariant(1234), "00000000", "00001234", "00001234"},
        {QVariant(2.675), "0.00", "2.68", "2,68"},
        {QVariant(1.005), "0.00", "1.01", "1,01"},
        {QVariant(2.5), "0", "3", "3"},
        {QVariant(-2.5), "0", "-3", "-3"},
        {QVariant(-0.004), "0.00", "0.00", "0,00"},
        {QVariant(1234567.891), "############0.00", "1234567.89", "1234567,89"},
        {QVariant(0.5), "############0.00", "0.50", "0,50"},
        {QVariant(1234567.891), "###,###,###,###0.00", "1,234,567.89", "1.234.567,89"},
        {QVariant(-1234.5), "###,###,###,###0.00", "-1,234.50", "-1.234,50"},
        {QVariant(999.999), "###,###,###,###0.00", "1,000.00", "1.000,00"},
        {QVariant(12.3456), "############0.000", "12.346", "12,346"},
        {QVariant(12.3), "############0.", "12.", "12,"},
        {QVariant(12.5), "###,###,###,###0.", "13.", "13,"},
        {QVariant(0.25), "#.##", ".25", ",25"},
        {QVariant(0), "#", "", ""},
        {QVariant(1.5), "0.0#", "1.5", "1,5"},
        {QVariant::fromValue(Currency::fromString(q("1234.565"))), "###,###,###,###0.00", "1,234.57", "1.234,57"},
        {QVariant::fromValue(Currency::fromString(q("-0.125"))), "0.00", "-0.13", "-0,13"},
        {QVariant(q("2.675")), "0.00", "2.68", "2,68"},
        {QVariant(q("abc")), "0.00", "abc", "abc"},
        {QVariant(), "0.00", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::Format(c.value, q(c.mask)), q(c.enUS)) << qPrintable(c.value.toString()) << " " << c.mask;
    LocaleGuard spanish(LocaleGuard::spanishArgentina());
    for (const Case& c : cases)
        EXPECT_EQ(vb::Format(c.value, q(c.mask)), q(c.esAR)) << qPrintable(c.value.toString()) << " " << c.mask;
    // Locale text reads too.
    EXPECT_EQ(vb::Format(q("1.234,5"), q("0.00")), q("1234,50"));
}

TEST(VbFormat, DateMasks)
{
    const QDateTime t(QDate(2024, 3, 5), QTime(8, 7, 9));
    // "mm" is the month unless it follows hours or precedes seconds, where it is the minutes:
    // "dd/mm/yy hh:mm" gives 03 first and 07 later. "nn" stands for minutes. Month, minute and the
    // other parts differ in the sample time, so a mix-up would show.
    struct Case {
        const char* mask;
        const char* expected;
    } cases[] = {
        {"dd/mm/yy", "05/03/24"},
        {"dd/mm/yyyy", "05/03/2024"},
        {"dd/mm/yy hh:mm", "05/03/24 08:07"},
        {"hh:mm", "08:07"},
        {"hh:mm:ss", "08:07:09"},
        {"mm-dd-yyyy", "03-05-2024"},
        {"yyyymmdd", "20240305"},
        {"yyyy-mm-dd hh:nn:ss", "2024-03-05 08:07:09"},
        {"d/m/yyyy", "5/3/2024"},
        {"mm:ss", "07:09"},
        {"DD/MM/YYYY", "05/03/2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::Format(t, q(c.mask)), q(c.expected)) << c.mask;
    // Text that reads as a date is converted before the mask applies; other text, as in the last
    // check, passes through unchanged.
    EXPECT_EQ(vb::Format(QVariant(q("2024-03-05 08:07:09")), q("dd/mm/yy hh:mm")), q("05/03/24 08:07"));
    EXPECT_EQ(vb::Format(QVariant(QDate(2024, 12, 31)), q("yyyymmdd")), q("20241231"));
    EXPECT_EQ(vb::Format(QVariant(q("no date")), q("dd/mm/yyyy")), q("no date"));
}
