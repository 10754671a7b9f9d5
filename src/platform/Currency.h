#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>

// Money: a 64-bit integer scaled by 10,000 (four decimals), as the ERP stores it.
// Conversions from floating point round to the nearest ten-thousandth, an exact half to even;
// a result outside the 64-bit range raises VbError 6 (overflow).
class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole units: Currency(121) is 121.0000.
    constexpr Currency(int units) : m_raw(std::int64_t(units) * Scale) {}

    static constexpr Currency fromRaw(std::int64_t raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    static Currency fromDouble(double value); // CCur
    // Invariant number text ("-1234.5678", "1e3"); throws VbError 13 when it is not a number.
    static Currency fromString(const QString& text);
    // A database or computed value: numbers, numeric text, Null/empty as 0; anything else VbError 13.
    static Currency fromVariant(const QVariant& value);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Invariant text with "." and only the decimals needed: "146.41", "-0.5", "12".
    QString toString() const;

    // VB Round(value, decimals): half to even, decimals 0..4.
    Currency round(int decimals) const;

    Currency operator-() const;
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    // Product of two amounts, rounded to four decimals half to even.
    Currency operator*(Currency other) const;
    Currency operator*(std::int64_t factor) const;
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }
    // Amount times a rate or quotient is a Double in the ERP's arithmetic; convert back with fromDouble.
    double operator*(double factor) const { return toDouble() * factor; }
    double operator/(double divisor) const; // divisor 0 raises VbError 11

    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)
