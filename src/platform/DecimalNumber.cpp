/*
 * Holds a decimal number as a sign, a digit string and a power of ten, and converts it to and from
 * integers, doubles and text. The value is the digits read as an integer times ten to the
 * exponent. Every construction path ends in normalize(), and the rounding and formatting code
 * relies on the form it leaves. Output goes through rounded(): split() and toScaled() call it
 * first, and toPlainString() builds on split(). Parsing leaves its output argument untouched when
 * it fails.
 */
#include "DecimalNumber.h"

#include <QLocale>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>

namespace
{

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

// Strips zeros at both ends and moves the trailing ones into the exponent: "00120" with exponent 0
// becomes "12" with exponent 1. Zero has a single form, with no digits, exponent 0 and no minus
// sign.
void DecimalNumber::normalize()
{
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        digits.clear();
        exponent = 0;
        negative = false;
        return;
    }
    digits.erase(0, first);
    const auto last = digits.find_last_not_of('0');
    exponent += int(digits.size() - 1 - last);
    digits.erase(last + 1);
}

DecimalNumber DecimalNumber::fromUnsigned(std::uint64_t value, bool negative)
{
    DecimalNumber d;
    d.digits = std::to_string(value);
    d.negative = negative;
    d.normalize();
    return d;
}

DecimalNumber DecimalNumber::fromInteger(std::int64_t value)
{
    // The magnitude of INT64_MIN does not fit in int64: negate in unsigned arithmetic.
    const std::uint64_t magnitude = value < 0 ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    return fromUnsigned(magnitude, value < 0);
}

DecimalNumber DecimalNumber::fromScaled(std::int64_t value, int scaleDigits)
{
    DecimalNumber d = fromInteger(value);
    // Zero keeps exponent 0, its normal form. Otherwise 1464100 with 4 scale digits is "14641"
    // with exponent 2, then -2: 146.41.
    if (!d.isZero()) d.exponent -= scaleDigits;
    return d;
}

DecimalNumber DecimalNumber::fromDouble(double value, int significant)
{
    DecimalNumber d;
    // Infinities and NaN come out as zero, with no error.
    if (value == 0 || !std::isfinite(value)) return d;
    if (significant < 1) significant = 1;
    char buffer[64];
    // Scientific form has one digit before the point, so a precision of significant - 1 yields
    // exactly the requested number of digits.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1);
    const std::string text(buffer, result.ptr);
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    int fraction = 0;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        d.digits += text[i];
        if (afterPoint) ++fraction;
    }
    const int exp10 = i < text.size() ? std::atoi(text.c_str() + i + 1) : 0;
    // The digits are now read as an integer, so each one after the point lowers the exponent.
    // -1234.5 at 5 digits prints as -1.2345e+03, giving "12345" and 3 - 4 = -1.
    d.exponent = exp10 - fraction;
    d.normalize();
    return d;
}

bool DecimalNumber::parse(QStringView text, DecimalNumber& out)
{
    DecimalNumber d;
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        d.negative = text[i] == u'-';
        ++i;
    }
    int mantissaDigits = 0;
    int fraction = 0;
    while (i < n && isAsciiDigit(text[i])) {
        d.digits += char(text[i].unicode());
        ++mantissaDigits;
        ++i;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isAsciiDigit(text[i])) {
            d.digits += char(text[i].unicode());
            ++mantissaDigits;
            ++fraction;
            ++i;
        }
    }
    // Either side of the point may be empty, so ".5" and "5." pass, but a lone sign or point does
    // not.
    if (mantissaDigits == 0) return false;
    long exp10 = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        if (i >= n || !isAsciiDigit(text[i])) return false;
        while (i < n && isAsciiDigit(text[i])) {
            if (exp10 < 1000000) // far beyond any range; keeps the arithmetic small
                exp10 = exp10 * 10 + (text[i].unicode() - '0');
            // Digits past the cap are still consumed, so a long exponent does not fail the
            // end-of-text test below.
            ++i;
        }
        if (negativeExponent) exp10 = -exp10;
    }
    // Anything left over, even a blank, rejects the whole text; callers trim first.
    if (i != n) return false;
    d.exponent = int(exp10) - fraction;
    d.normalize();
    out = d;
    return true;
}

DecimalNumber DecimalNumber::rounded(int decimals, Rounding mode) const
{
    // Nothing lies beyond the last kept place. Negative decimals round left of the point: -3 keeps
    // thousands.
    if (isZero() || exponent >= -decimals) return *this;
    // For 1.235 to 2 decimals, "1235" with exponent -3 drops one digit, leaving "123" and "5".
    // That is a tie on an odd digit, so half to even gives 1.24.
    const std::size_t dropCount = std::size_t(-decimals - exponent);
    const std::size_t length = digits.size();
    DecimalNumber r;
    r.negative = negative;
    if (dropCount > length) return DecimalNumber(); // below half a unit of the last kept place
    std::string kept = digits.substr(0, length - dropCount);
    const std::string dropped = digits.substr(length - dropCount);
    bool up;
    if (mode == Rounding::HalfAwayFromZero) {
        // The first dropped digit settles this mode, because a tie also goes up in magnitude.
        up = dropped[0] >= '5';
    } else if (dropped[0] != '5') {
        up = dropped[0] > '5';
    } else if (dropped.find_first_not_of('0', 1) != std::string::npos) {
        // A nonzero digit after the 5 puts the value above the half, so it is no tie.
        up = true;
    } else {
        // With no kept digits the kept part is zero, which is even: 0.5 to 0 decimals gives 0
        // here, but 1 under HalfAwayFromZero.
        up = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    }
    if (up) {
        // The carry runs through trailing nines. 9.99 to 1 decimal keeps "99", which turns to "00"
        // and needs a new leading 1: "100" with exponent -1, or 10.
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[std::size_t(i)] == '9') {
            kept[std::size_t(i)] = '0';
            --i;
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[std::size_t(i)];
    }
    r.digits = kept;
    r.exponent = -decimals;
    r.normalize();
    return r;
}

// Returns the digits without the sign. The integer part is left empty below one, so the caller
// supplies the "0". 0.05 at 2 decimals gives "" and "05"; 12.5 at 3 gives "12" and "500".
void DecimalNumber::split(int decimals, std::string& integerDigits, std::string& fractionDigits) const
{
    const DecimalNumber r = rounded(decimals, Rounding::HalfEven);
    integerDigits.clear();
    fractionDigits.clear();
    if (!r.isZero()) {
        if (r.exponent >= 0) {
            integerDigits = r.digits + std::string(std::size_t(r.exponent), '0');
        } else {
            const std::size_t f = std::size_t(-r.exponent);
            if (r.digits.size() > f) {
                integerDigits = r.digits.substr(0, r.digits.size() - f);
                fractionDigits = r.digits.substr(r.digits.size() - f);
            } else {
                fractionDigits = std::string(f - r.digits.size(), '0') + r.digits;
            }
        }
    }
    if (decimals > 0 && fractionDigits.size() < std::size_t(decimals))
        fractionDigits.append(std::size_t(decimals) - fractionDigits.size(), '0');
}

double DecimalNumber::toDouble() const
{
    if (isZero()) return 0.0;
    const std::string text = digits + "e" + std::to_string(exponent);
    double value = 0;
    // from_chars ignores the locale and leaves the value unset when out of range, so the
    // exponent's sign then picks infinity or zero.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

bool DecimalNumber::toScaled(int scaleDigits, std::int64_t& out) const
{
    const DecimalNumber r = rounded(scaleDigits, Rounding::HalfEven);
    if (r.isZero()) {
        out = 0;
        return true;
    }
    // Not negative, since rounding left no digit below the scale. 12.5 at scale 4 is "125" with
    // exponent -1, so three zeros make 125000.
    const long zeros = long(r.exponent) + scaleDigits;
    // The 64-bit maximum has 19 digits. Stopping here also bounds the loops and keeps the 128-bit
    // magnitude from overflowing.
    if (long(r.digits.size()) + zeros > 19) return false;
    unsigned __int128 magnitude = 0;
    for (char c : r.digits)
        magnitude = magnitude * 10 + unsigned(c - '0');
    for (long i = 0; i < zeros; ++i)
        magnitude *= 10;
    using u128 = unsigned __int128;
    // The negative range reaches one further, and negating in 128 bits lets that last value
    // through.
    const u128 limit = u128(std::numeric_limits<std::int64_t>::max()) + (r.negative ? 1 : 0);
    if (magnitude > limit) return false;
    out = r.negative ? std::int64_t(-(__int128)magnitude) : std::int64_t(magnitude);
    return true;
}

QString DecimalNumber::toPlainString(const QString& decimalSymbol) const
{
    std::string whole;
    std::string fraction;
    // Asking for exactly the decimals present means split() rounds nothing away.
    split(exponent < 0 ? -exponent : 0, whole, fraction);
    QString text = negative && !isZero() ? QStringLiteral("-") : QString();
    text += whole.empty() ? QStringLiteral("0") : QString::fromLatin1(whole.c_str());
    if (!fraction.empty()) text += decimalSymbol + QString::fromLatin1(fraction.c_str());
    return text;
}

QString DecimalNumber::toGeneralString(const QString& decimalSymbol, int significant) const
{
    DecimalNumber r = *this;
    // Turns a count of significant digits into a decimal place: "123456" at 3 digits rounds at -3
    // decimals to 123000, printed as 1.23E+05.
    if (int(r.digits.size()) > significant)
        r = r.rounded(-(r.exponent + int(r.digits.size()) - significant), Rounding::HalfEven);
    if (r.isZero()) return QStringLiteral("0");
    // Taken after rounding, since a carry can raise it: 999.9 at 3 digits becomes 1000 and prints
    // as 1E+03.
    const int leading = int(r.digits.size()) - 1 + r.exponent; // power of ten of the first digit
    if (leading >= -4 && leading < significant) return r.toPlainString(decimalSymbol);
    QString text = r.negative ? QStringLiteral("-") : QString();
    text += QChar(r.digits[0]);
    if (r.digits.size() > 1) text += decimalSymbol + QString::fromLatin1(r.digits.c_str() + 1);
    text += leading < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    text += QStringLiteral("%1").arg(std::abs(leading), 2, 10, QLatin1Char('0'));
    return text;
}

double roundHalfEven(double value)
{
    // nearbyint follows the thread's current rounding mode, so nearest-even is set for the call
    // and the earlier mode restored: 2.5 gives 2, 3.5 gives 4.
    const int previousMode = std::fegetround();
    if (previousMode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    if (previousMode != FE_TONEAREST) std::fesetround(previousMode);
    return r;
}

bool parseNumberText(const QString& text, DecimalNumber& out)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return false;
    const QLocale locale;
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    const bool localePoint = point != QLatin1String(".") && trimmed.contains(point);
    // Invariant text is tried first, so "1.234" reads as 1.234 even where the point is the
    // locale's group separator.
    if (!localePoint && DecimalNumber::parse(trimmed, out)) return true;
    QString local = trimmed;
    // Groups must go before the decimal symbol becomes a point. With comma decimals, "1.234,5"
    // becomes "1234,5" and then "1234.5"; the reverse order would strip both points and give
    // 12345.
    if (!group.isEmpty() && group != point) local.remove(group);
    if (point != QLatin1String(".")) local.replace(point, QLatin1String("."));
    return DecimalNumber::parse(local, out);
}
