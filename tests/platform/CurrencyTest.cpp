/*
 * Checks the fixed-point amount type: how it is made from doubles, text and variants, how it is
 * written, rounded and calculated with, and where it must refuse. Results are mostly compared
 * through raw(), the amount in ten-thousandths as a 64-bit integer, so that no floating-point
 * comparison blurs them. Failing calls run inside errorNumber(), whose result is compared with the
 * VbError number expected. Two rules recur throughout: halves go to the even neighbour, and a
 * result out of range is an error, never a wrapped value.
 */
#include <QVariant>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "LocaleGuard.h"
#include "common/ErrorNumber.h"
#include "platform/Currency.h"
#include "platform/VbError.h"

namespace
{

// As an amount this is 922337203685477.5807. The lower limit lies one ten-thousandth further from
// zero, so the two are not mirror images.
constexpr std::int64_t MaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinRaw = std::numeric_limits<std::int64_t>::min();

} // namespace

TEST(Currency, FromDoubleRoundsTheBinaryValueHalfToEven)
{
    // The value is scaled by 10000 and then rounded: -1234.56789 becomes -12345678.9 and so
    // -12345679. The last row, 1e14, gives 1e18, which still fits in 64 bits.
    struct Case {
        double value;
        std::int64_t raw;
    } cases[] = {
        {0.1 + 0.2, 3000}, // 0.30000000000000004
        {10.125, 101250},  // exact
        {1.00005, 10001},  // the binary value lies above the half
        {0.03125, 312},    // exact half: to even
        {0.03135, 314},    // 313.5 after scaling: to even, upwards
        {-0.03125, -312},  {2.675, 26750}, {-1234.56789, -12345679}, {1e14, 1000000000000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;
}

TEST(Currency, FromDoubleOutsideTheRangeOverflows)
{
    // Doubles of this size are 0.125 apart, so the first two are really ...477.625 and ...477.75,
    // just past the limits. NaN compares false with both limits, which makes it a case of its own.
    for (double value : {922337203685477.6, -922337203685477.7, 1e300, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()})
        EXPECT_EQ(errorNumber([&] { Currency::fromDouble(value); }), VbError::Overflow) << value;
}

TEST(Currency, FromStringReadsInvariantTextExactly)
{
    // The digits are read as decimal text, not by way of a double, which could not hold all the
    // digits of the two limits. 0.00005 is half a unit and goes to 0, 0.00015 is one and a half
    // and goes to 2, and 0.000051 lies above the half and goes to 1.
    struct Case {
        const char* text;
        std::int64_t raw;
    } cases[] = {
        {"146.41", 1464100},
        {"-0.5", -5000},
        {" 12 ", 120000},
        {"1e3", 10000000},
        {"1.5E-2", 150},
        {"0.00005", 0}, // half to even
        {"0.00015", 2},
        {"0.000051", 1},
        {"+.25", 2500},
        {"922337203685477.5807", MaxRaw},
        {"-922337203685477.5808", MinRaw},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::fromString(QString::fromLatin1(c.text)).raw(), c.raw) << c.text;

    for (const char* bad : {"", "abc", "1,5", "1.2.3", "12abc", "e5", "1e"})
        EXPECT_EQ(errorNumber([&] { Currency::fromString(QString::fromLatin1(bad)); }), VbError::TypeMismatch) << bad;
    // The digits accepted above with a minus sign are one unit too many without it.
    EXPECT_EQ(errorNumber([] { Currency::fromString(QStringLiteral("922337203685477.5808")); }), VbError::Overflow);
}

TEST(Currency, FromVariant)
{
    // Null and empty values count as zero here, although fromString() refuses an empty text with
    // TypeMismatch.
    EXPECT_EQ(Currency::fromVariant(QVariant()).raw(), 0);
    EXPECT_EQ(Currency::fromVariant(QVariant(QString())).raw(), 0);
    EXPECT_EQ(Currency::fromVariant(QStringLiteral("")).raw(), 0);
    EXPECT_EQ(Currency::fromVariant(QVariant(12)).raw(), 120000);
    EXPECT_EQ(Currency::fromVariant(QVariant(qlonglong(-3))).raw(), -30000);
    EXPECT_EQ(Currency::fromVariant(QVariant(1.23456)).raw(), 12346);
    EXPECT_EQ(Currency::fromVariant(QStringLiteral("10.125")).raw(), 101250);
    EXPECT_EQ(Currency::fromVariant(QVariant::fromValue(Currency::fromRaw(77))).raw(), 77);
    EXPECT_EQ(errorNumber([] { Currency::fromVariant(QStringLiteral("doce")); }), VbError::TypeMismatch);
    // 2^60 fits in 64 bits by itself, but no longer once multiplied by 10000.
    EXPECT_EQ(errorNumber([] { Currency::fromVariant(QVariant(qlonglong(1) << 60)); }), VbError::Overflow);
    {
        LocaleGuard spanish(LocaleGuard::spanishArgentina());
        // In this locale the point groups thousands and the comma marks decimals, so the text
        // means 1234.5.
        EXPECT_EQ(Currency::fromVariant(QStringLiteral("1.234,5")).raw(), 12345000);
        EXPECT_EQ(Currency::fromVariant(QStringLiteral("1.5")).raw(), 15000); // invariant text still reads
    }
}

TEST(Currency, QVariantHoldsAndConvertsIt)
{
    const QVariant v = QVariant::fromValue(Currency::fromRaw(1464100));
    EXPECT_EQ(v.value<Currency>(), Currency::fromRaw(1464100));
    // QVariant needs registered conversions for a type of its own; without them this would be 0
    // and the text below empty.
    EXPECT_DOUBLE_EQ(v.toDouble(), 146.41);
    EXPECT_EQ(v.toString(), QStringLiteral("146.41"));
}

TEST(Currency, ToStringIsMinimalInvariantText)
{
    // Trailing zeros are dropped: 1464100 is 146.4100 and is written 146.41. MinRaw is a case of
    // its own because its positive counterpart does not fit in 64 bits.
    struct Case {
        std::int64_t raw;
        const char* text;
    } cases[] = {
        {1464100, "146.41"},
        {120000, "12"},
        {-5000, "-0.5"},
        {0, "0"},
        {1, "0.0001"},
        {-1, "-0.0001"},
        {MaxRaw, "922337203685477.5807"},
        {MinRaw, "-922337203685477.5808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::fromRaw(c.raw).toString(), QString::fromLatin1(c.text)) << c.raw;
    LocaleGuard spanish(LocaleGuard::spanishArgentina());
    // The point stays even where the locale writes a comma, so the text remains readable for
    // fromString().
    EXPECT_EQ(Currency::fromRaw(-5000).toString(), QStringLiteral("-0.5"));
}

TEST(Currency, RoundIsHalfToEvenOnTheExactValue)
{
    // 10.125 is exactly half and goes to the even 10.12, while 10.1251 is above it and goes to
    // 10.13. 9.9999 carries over into the whole part. With four decimals or more there is nothing
    // to round off.
    struct Case {
        const char* value;
        int decimals;
        const char* expected;
    } cases[] = {
        {"2.5", 0, "2"},         {"3.5", 0, "4"},        {"-2.5", 0, "-2"},       {"-3.5", 0, "-4"},
        {"10.125", 2, "10.12"},  {"10.135", 2, "10.14"}, {"10.1251", 2, "10.13"}, {"-10.125", 2, "-10.12"},
        {"0.0005", 3, "0"},      {"0.0015", 3, "0.002"}, {"9.9999", 3, "10"},     {"1.2345", 4, "1.2345"},
        {"1.2345", 9, "1.2345"}, {"0.5", 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::fromString(QString::fromLatin1(c.value)).round(c.decimals).toString(),
                  QString::fromLatin1(c.expected))
            << c.value << " to " << c.decimals;
    EXPECT_EQ(errorNumber([] { Currency(1).round(-1); }), VbError::InvalidProcedureCall);
    // The fraction .5807 rounds up to 922337203685478, which is past the upper limit.
    EXPECT_EQ(errorNumber([] { Currency::fromRaw(MaxRaw).round(0); }), VbError::Overflow);
}

TEST(Currency, ArithmeticIsExactAndChecked)
{
    const Currency a = Currency::fromString(QStringLiteral("12.1"));
    const Currency b = Currency::fromString(QStringLiteral("12.1"));
    // Each factor is 121000 units; their product 14641000000 is divided by 10000 once, giving
    // 1464100.
    EXPECT_EQ((a * b).toString(), QStringLiteral("146.41"));
    // 0.0005 * 0.5 = 0.00025: the product is rounded half to even to 0.0002.
    EXPECT_EQ((Currency::fromRaw(5) * Currency::fromRaw(5000)).raw(), 2);
    // 15 * 5000 / 10000 is 7.5, which goes to the even 8; the negative product below mirrors it.
    EXPECT_EQ((Currency::fromRaw(15) * Currency::fromRaw(5000)).raw(), 8); // 0.00075 -> 0.0008
    EXPECT_EQ((Currency::fromRaw(-15) * Currency::fromRaw(5000)).raw(), -8);
    // The product of two large amounts needs more than 64 bits before scaling back.
    EXPECT_EQ((Currency(3000000) * Currency(3000000)).toString(), QStringLiteral("9000000000000"));
    EXPECT_EQ((a + b - Currency(1)).toString(), QStringLiteral("23.2"));
    // A plain integer factor is a count, not an amount, so this product needs no scaling back.
    EXPECT_EQ((a * std::int64_t(3)).toString(), QStringLiteral("36.3"));
    // Dividing by a double gives a double, not an amount, hence the floating-point comparison.
    EXPECT_DOUBLE_EQ(Currency(10) / 4.0, 2.5);

    const Currency max = Currency::fromRaw(MaxRaw);
    const Currency min = Currency::fromRaw(MinRaw);
    EXPECT_EQ(errorNumber([&] { (void)(max + Currency::fromRaw(1)); }), VbError::Overflow);
    EXPECT_EQ(errorNumber([&] { (void)(min - Currency::fromRaw(1)); }), VbError::Overflow);
    // Negating the minimum would give one unit more than MaxRaw.
    EXPECT_EQ(errorNumber([&] { (void)(-min); }), VbError::Overflow);
    EXPECT_EQ(errorNumber([&] { (void)(max * Currency(2)); }), VbError::Overflow);
    EXPECT_EQ(errorNumber([&] { (void)(max * std::int64_t(2)); }), VbError::Overflow);
    // A zero divisor is refused even though it is a double, where plain division would give
    // infinity.
    EXPECT_EQ(errorNumber([&] { (void)(Currency(1) / 0.0); }), VbError::DivisionByZero);
}
