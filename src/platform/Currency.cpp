/*
 * Converts between amounts and doubles, text and variants, and does their arithmetic on the raw
 * integer. Text goes through DecimalNumber, so decimal digits reach the scaled integer without a
 * detour through binary floating point. Products of two amounts and round() share divideHalfEven,
 * which works in 128 bits and reports failure through its result. The other integer operations use
 * checked 64-bit built-ins, and a result that does not fit raises error 6 instead of wrapping.
 */
#include "Currency.h"

#include <QMetaType>

#include <cmath>
#include <limits>

#include "DecimalNumber.h"
#include "Vb.h"
#include "VbError.h"

namespace
{

[[noreturn]] void raiseOverflow()
{
    throw VbError(VbError::Overflow, QStringLiteral("Overflow"));
}

[[noreturn]] void raiseTypeMismatch(const QString& text)
{
    throw VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch: \"%1\" is not an amount").arg(text));
}

// Quotient of a 128-bit value by a positive divisor, the remainder rounded half to even.
bool divideHalfEven(__int128 value, std::int64_t divisor, std::int64_t& out)
{
    // Division truncates toward zero, so the remainder decides whether to step one further from
    // zero. With divisor 10, 25 gives 2 remainder 5, a tie on an even quotient, and stays 2; 35
    // becomes 4 and -35 becomes -4. The step takes its sign from the value because the quotient
    // may be 0.
    __int128 quotient = value / divisor;
    const __int128 remainder = value % divisor; // same sign as value
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > divisor || (twice == divisor && (quotient % 2) != 0)) quotient += value < 0 ? -1 : 1;
    if (quotient > std::numeric_limits<std::int64_t>::max() || quotient < std::numeric_limits<std::int64_t>::min())
        return false;
    out = std::int64_t(quotient);
    return true;
}

// QVariant conversions: an amount reads as a number or as its invariant text.
const bool s_registered = [] {
    qRegisterMetaType<Currency>();
    QMetaType::registerConverter<Currency, double>(&Currency::toDouble);
    QMetaType::registerConverter<Currency, QString>(&Currency::toString);
    return true;
}();

} // namespace

Currency Currency::fromDouble(double value)
{
    // The binary value times 10,000, rounded to the nearest integer with ties to even.
    const double scaled = roundHalfEven(value * double(Scale));
    // 2^63 is exactly representable; anything at or beyond it (or NaN) does not fit.
    if (!(scaled < 9223372036854775808.0 && scaled >= -9223372036854775808.0)) raiseOverflow();
    return fromRaw(std::int64_t(scaled));
}

Currency Currency::fromString(const QString& text)
{
    DecimalNumber number;
    // Only the point is accepted as decimal separator here, whatever the locale, and blank text
    // raises error 13.
    if (!DecimalNumber::parse(text.trimmed(), number)) raiseTypeMismatch(text);
    std::int64_t raw = 0;
    if (!number.toScaled(4, raw)) raiseOverflow();
    return fromRaw(raw);
}

Currency Currency::fromVariant(const QVariant& value)
{
    (void)s_registered;
    if (!value.isValid() || value.isNull()) return Currency();
    if (value.metaType() == QMetaType::fromType<Currency>()) return value.value<Currency>();
    const int id = value.metaType().id();
    if (id == QMetaType::ULong || id == QMetaType::ULongLong) {
        // Tested before the signed branch, where a value above the signed maximum would not
        // survive toLongLong. The limit is 922337203685477 units, so the multiplication below
        // cannot overflow.
        const qulonglong units = value.toULongLong();
        if (units > qulonglong(std::numeric_limits<std::int64_t>::max() / Scale)) raiseOverflow();
        return fromRaw(std::int64_t(units) * Scale);
    }
    if (vb::isIntegerType(id)) {
        std::int64_t raw = 0;
        if (__builtin_mul_overflow(value.toLongLong(), Scale, &raw)) raiseOverflow();
        return fromRaw(raw);
    }
    switch (id) {
    case QMetaType::Bool:
        // True counts as -1, as in VB.
        return value.toBool() ? Currency(-1) : Currency();
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString();
        // Unlike fromString, blank text is zero, and other text may use the locale's separators.
        if (text.trimmed().isEmpty()) return Currency();
        DecimalNumber number;
        if (!parseNumberText(text, number)) raiseTypeMismatch(text);
        std::int64_t raw = 0;
        if (!number.toScaled(4, raw)) raiseOverflow();
        return fromRaw(raw);
    }
    default:
        break;
    }
    bool ok = false;
    // Remaining types count as numbers only if QVariant can convert them to double.
    const double number = value.toDouble(&ok);
    if (!ok) raiseTypeMismatch(value.toString());
    return fromDouble(number);
}

QString Currency::toString() const
{
    return DecimalNumber::fromScaled(m_raw, 4).toPlainString();
}

Currency Currency::round(int decimals) const
{
    // The unit is the raw size of the last kept place. For 1.235 to 2 decimals, raw 12350 over
    // unit 100 is 123.5, which goes to 124 and back to raw 12400, or 1.24; 1.225 gives 1.22.
    if (decimals < 0)
        throw VbError(VbError::InvalidProcedureCall,
                      QStringLiteral("Invalid procedure call: Round to %1 decimals").arg(decimals));
    if (decimals >= 4) return *this;
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    std::int64_t units = 0;
    if (!divideHalfEven(m_raw, unit, units)) raiseOverflow();
    std::int64_t raw = 0;
    // Rounding up near the top of the range can pass the 64-bit limit even though the original
    // amount fitted.
    if (__builtin_mul_overflow(units, unit, &raw)) raiseOverflow();
    return fromRaw(raw);
}

Currency Currency::operator-() const
{
    // The lowest raw value has no positive counterpart in 64 bits.
    if (m_raw == std::numeric_limits<std::int64_t>::min()) raiseOverflow();
    return fromRaw(-m_raw);
}

Currency Currency::operator+(Currency other) const
{
    std::int64_t raw = 0;
    if (__builtin_add_overflow(m_raw, other.m_raw, &raw)) raiseOverflow();
    return fromRaw(raw);
}

Currency Currency::operator-(Currency other) const
{
    std::int64_t raw = 0;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &raw)) raiseOverflow();
    return fromRaw(raw);
}

Currency Currency::operator*(Currency other) const
{
    // Both factors carry the scale, so the product carries it twice and one division removes the
    // excess: 1.5 * 2.25 is 15000 * 22500 = 337500000, then 33750, or 3.375.
    const __int128 product = __int128(m_raw) * __int128(other.m_raw);
    std::int64_t raw = 0;
    if (!divideHalfEven(product, Scale, raw)) raiseOverflow();
    return fromRaw(raw);
}

Currency Currency::operator*(std::int64_t factor) const
{
    std::int64_t raw = 0;
    // The factor is unscaled, so nothing needs dividing or rounding.
    if (__builtin_mul_overflow(m_raw, factor, &raw)) raiseOverflow();
    return fromRaw(raw);
}

double Currency::operator/(double divisor) const
{
    if (divisor == 0) throw VbError(VbError::DivisionByZero, QStringLiteral("Division by zero"));
    return toDouble() / divisor;
}
