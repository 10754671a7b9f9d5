#pragma once

#include <QString>

#include <cstdint>
#include <string>

// An exact decimal value (digits times a power of ten), used inside the platform layer to round and
// print numbers the way the ERP's conversions do without going through binary floating point.
struct DecimalNumber {
    bool negative = false;
    std::string digits; // without leading or trailing zeros; empty for zero
    int exponent = 0;   // value = digits * 10^exponent

    enum class Rounding { HalfEven, HalfAwayFromZero };

    bool isZero() const { return digits.empty(); }

    static DecimalNumber fromInteger(std::int64_t value);
    static DecimalNumber fromUnsigned(std::uint64_t value, bool negative = false);
    // Scaled integer: value * 10^-scaleDigits (a Currency raw value has scaleDigits 4).
    static DecimalNumber fromScaled(std::int64_t value, int scaleDigits);
    // The double's value written with `significant` digits (15 for Double, 7 for Single).
    static DecimalNumber fromDouble(double value, int significant = 15);
    // Invariant number text: [+|-] digits [. digits] [(e|E) [+|-] digits]; no blanks. False when it
    // is not such a text.
    static bool parse(QStringView text, DecimalNumber& out);

    DecimalNumber rounded(int decimals, Rounding mode) const;

    // Digits before the point ("" when the integer part is zero) and exactly `decimals` digits after
    // it (the value is rounded half to even first when it has more).
    void split(int decimals, std::string& integerDigits, std::string& fractionDigits) const;

    double toDouble() const; // +-inf when out of range
    // Rounds half to even to `scaleDigits` decimals; false when the result does not fit in 64 bits.
    bool toScaled(int scaleDigits, std::int64_t& out) const;

    // "123.45", "-0.5", "12": plain text with the given decimal symbol and only the needed decimals.
    QString toPlainString(const QString& decimalSymbol = QStringLiteral(".")) const;
    // General text as the ERP's default conversion writes a Double: plain up to 15 integer digits,
    // otherwise "1.5E+20" / "1E-05".
    QString toGeneralString(const QString& decimalSymbol, int significant = 15) const;

private:
    void normalize();
};

// The nearest whole number, an exact half to even, whatever rounding mode the processor is in.
double roundHalfEven(double value);

// Numeric text as the ERP reads it from fields and the database: surrounding blanks skipped; the
// invariant form ("1234.5"), or the workstation locale's form ("1.234,5" under a comma locale) when
// the text holds the locale's decimal symbol or does not read as invariant. False otherwise.
bool parseNumberText(const QString& text, DecimalNumber& out);
