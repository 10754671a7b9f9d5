/*
 * Converts, tests and formats numbers, dates and text held in QVariants, and offers string
 * functions that count positions from 1. Numbers of whatever type pass through numericValue into a
 * DecimalNumber, so that rounding and printing work on decimal digits; dates pass through CDate,
 * which reads text with parseDateText and numbers as days from day zero. Format looks at the mask
 * first and hands the value to formatNumber or formatDate, or to CStr when mask and value do not
 * suit each other. Values that cannot be converted end in a VbError. The pinned clock is the one
 * variable kept between calls.
 */
#include "Vb.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "DecimalNumber.h"
#include "VbError.h"

namespace
{

// Now returns this while it is valid; setting an invalid QDateTime brings the real clock back.
QDateTime s_pinnedNow;

// The raise functions are marked noreturn, so that CDbl and CDate can end in one of them without a
// return value.
[[noreturn]] void raiseInvalidCall(const char* function, const QString& detail)
{
    throw VbError(VbError::InvalidProcedureCall,
                  QStringLiteral("Invalid procedure call or argument: %1(%2)").arg(QLatin1String(function), detail));
}

[[noreturn]] void raiseOverflow(double value)
{
    throw VbError(VbError::Overflow, QStringLiteral("Overflow: %1").arg(value, 0, 'g', 17));
}

[[noreturn]] void raiseTypeMismatch(const QVariant& value)
{
    throw VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch: \"%1\"").arg(value.toString()));
}

[[noreturn]] void raiseInvalidNull()
{
    throw VbError(VbError::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
}

// A variant of no type and one that has a type but no value both count as Null.
bool isNullVariant(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// The date the ERP's date arithmetic counts from (day 0).
QDate dayZero()
{
    return QDate(1899, 12, 30);
}

bool isCurrency(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Currency>();
}

bool isDateType(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime;
}

// &H / &O text (after the "&"): 16-bit when it fits in four hex (six octal) digits, 32-bit otherwise,
// as signed values the way the ERP's conversions read them.
bool radixValue(QStringView text, double& out)
{
    if (text.size() < 2 || text[0] != u'&') return false;
    const QChar kind = text[1].toUpper();
    int radix;
    if (kind == u'H')
        radix = 16;
    else if (kind == u'O')
        radix = 8;
    else
        return false;
    std::uint64_t value = 0;
    int digits = 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
        const char16_t c = text[i].toUpper().unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            break;
        // Reading stops at the first character that is no digit of the radix and the rest is
        // ignored: "&O18" gives 1.
        if (d >= radix) break;
        value = value * std::uint64_t(radix) + std::uint64_t(d);
        ++digits;
        // Tested after each digit: the value is below 2^32 before the next one is added, so the
        // 64-bit sum cannot wrap.
        if (value > 0xFFFFFFFFull)
            throw VbError(VbError::Overflow, QStringLiteral("Overflow: %1").arg(text.toString()));
    }
    // For hexadecimal the digits written count, not just the value: "&HFFFF" is read as 16 bits
    // and gives -1, while "&H0FFFF" has five digits and gives 65535.
    if (value <= 0xFFFF && ((radix == 16 && digits <= 4) || (radix == 8 && value <= 0177777)))
        out = double(std::int16_t(std::uint16_t(value)));
    else
        out = double(std::int32_t(std::uint32_t(value)));
    return true;
}

// A number inside a value, exactly: integers, Currency and numeric text exactly, doubles with 15
// significant digits (7 for Single). False for values that are not numbers.
bool numericValue(const QVariant& v, DecimalNumber& out)
{
    if (!v.isValid()) return false;
    const int id = v.metaType().id();
    // The raw value is passed on as an integer with four decimals: 12345 stands for 1.2345.
    if (isCurrency(v)) {
        out = DecimalNumber::fromScaled(v.value<Currency>().raw(), 4);
        return true;
    }
    // isIntegerType leaves Bool out, so it is handled here; True counts as -1, not 1.
    if (id == QMetaType::Bool) {
        out = DecimalNumber::fromInteger(v.toBool() ? -1 : 0);
        return true;
    }
    // This must come before the general integer case, whose signed 64-bit conversion cannot hold
    // values above 9223372036854775807.
    if (id == QMetaType::ULongLong || id == QMetaType::ULong) {
        out = DecimalNumber::fromUnsigned(v.toULongLong());
        return true;
    }
    if (vb::isIntegerType(id)) {
        out = DecimalNumber::fromInteger(v.toLongLong());
        return true;
    }
    if (id == QMetaType::Double || id == QMetaType::Float) {
        const double d = v.toDouble();
        // NaN and the infinities have no decimal digits, so they count as no number here.
        if (!std::isfinite(d)) return false;
        out = DecimalNumber::fromDouble(d, id == QMetaType::Float ? 7 : 15);
        return true;
    }
    if (id == QMetaType::QString || id == QMetaType::QByteArray) {
        const QString text = v.toString();
        if (parseNumberText(text, out)) return true;
        double radix = 0;
        if (radixValue(QStringView(text.trimmed()), radix)) {
            out = DecimalNumber::fromDouble(radix);
            return true;
        }
    }
    return false;
}

// The century turns at 50: 49 gives 2049, 50 gives 1950.
int twoDigitYear(int year)
{
    return year < 50 ? 2000 + year : 1900 + year;
}

// Tries year-first, then day-first, then time-only text; the whole trimmed text must match. Parts
// that are left out capture nothing and read as 0, so a date alone means midnight. `out` is
// written only on success.
bool parseDateText(const QString& input, QDateTime& out)
{
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3})\d*)?)?)?$)"));
    static const QRegularExpression dmy(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    static const QRegularExpression timeOnly(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)"));

    const QString text = input.trimmed();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    QRegularExpressionMatch m = iso.match(text);
    if (m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
        hour = m.captured(4).toInt();
        minute = m.captured(5).toInt();
        second = m.captured(6).toInt();
        const QString fraction = m.captured(7);
        // The digits are a decimal fraction, so they are padded on the right before being read as
        // milliseconds: ".5" becomes "500" and ".05" becomes "050".
        if (!fraction.isEmpty()) msec = (fraction + QStringLiteral("00")).left(3).toInt();
    } else if ((m = dmy.match(text)).hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(2).toInt();
        const QString y = m.captured(3);
        year = y.size() == 2 ? twoDigitYear(y.toInt()) : y.toInt();
        hour = m.captured(4).toInt();
        minute = m.captured(5).toInt();
        second = m.captured(6).toInt();
    } else if ((m = timeOnly.match(text)).hasMatch()) {
        // A time alone is placed on day zero, so that its serial is the fraction of the day only:
        // "18:00" becomes 0.75.
        const QDate zero = dayZero();
        year = zero.year();
        month = zero.month();
        day = zero.day();
        hour = m.captured(1).toInt();
        minute = m.captured(2).toInt();
        second = m.captured(3).toInt();
    } else {
        return false;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    // The patterns check only the number of digits; real ranges are checked here, so 31/02/2024 or
    // 25:00 is refused.
    if (!date.isValid() || !time.isValid()) return false;
    out = QDateTime(date, time);
    return true;
}

// The whole part counts days and the size of the fraction is the time of day, which runs forward
// even for negative serials: -1.25 is 29/12/1899 at 06:00. The time is rounded to whole seconds,
// and a fraction that rounds up to 86400 seconds moves on to the next day.
QDateTime serialToDate(double serial)
{
    const double days = std::trunc(serial);
    const double fraction = std::fabs(serial - days);
    const qint64 seconds = qint64(std::llround(fraction * 86400.0));
    return QDateTime(dayZero().addDays(qint64(days)), QTime(0, 0)).addSecs(seconds);
}

// The counterpart of serialToDate: before day zero the time is subtracted, so 29/12/1899 at 06:00
// gives -1 - 0.25 = -1.25. Milliseconds are kept here, though serialToDate rounds them away.
double dateToSerial(const QDateTime& value)
{
    const double days = double(dayZero().daysTo(value.date()));
    const double fraction = double(value.time().msecsSinceStartOfDay()) / 86400000.0;
    return days >= 0 ? days + fraction : days - fraction;
}

QString decimalSymbol()
{
    return QLocale().decimalPoint();
}

// ---- Format -------------------------------------------------------------------------------------

bool isNumberMask(const QString& mask)
{
    // A single other character, such as the percent sign in "0%", makes the mask no number mask,
    // and so does an empty mask.
    for (QChar c : mask) {
        if (c != u'#' && c != u'0' && c != u'.' && c != u',') return false;
    }
    return !mask.isEmpty();
}

// A letter of a date or time token (d, m, y, h, n, s in either case).
bool isDateLetter(QChar c)
{
    switch (c.toLower().unicode()) {
    case 'd':
    case 'm':
    case 'y':
    case 'h':
    case 'n':
    case 's':
        return true;
    default:
        return false;
    }
}

bool isDateMask(const QString& mask)
{
    return std::any_of(mask.begin(), mask.end(), isDateLetter);
}

// With "#,##0.00" the integer part asks for grouping and at least one digit, and the fraction for
// two decimals, both forced. In a locale that groups with commas, -1234.5 is split into "1234" and
// "50", grouped to "1,234", joined to "1,234.50" and given its sign last.
QString formatNumber(const DecimalNumber& value, const QString& mask)
{
    const qsizetype point = mask.indexOf(u'.');
    const QString integerMask = point < 0 ? mask : mask.left(point);
    const QString fractionMask = point < 0 ? QString() : mask.mid(point + 1).remove(u'.').remove(u',');
    const bool grouping = integerMask.contains(u',');
    const int minimumIntegerDigits = int(integerMask.count(u'0'));
    const int decimals = int(fractionMask.size());
    const int forcedDecimals = int(fractionMask.count(u'0'));

    // Halves go away from zero here, while Round takes them to the even digit: 0.125 gives 0.13
    // under "0.00" but 0.12 from Round.
    const DecimalNumber rounded = value.rounded(decimals, DecimalNumber::Rounding::HalfAwayFromZero);
    std::string whole;
    std::string fraction;
    rounded.split(decimals, whole, fraction);
    // Decimals asked for with # lose their trailing zeros, down to the number of 0s in the mask:
    // under "0.0#", 2.50 becomes 2.5 and 2.00 becomes 2.0.
    while (int(fraction.size()) > forcedDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (int(whole.size()) < minimumIntegerDigits)
        whole.insert(0, std::size_t(minimumIntegerDigits) - whole.size(), '0');

    const QLocale locale;
    QString text = QString::fromLatin1(whole.c_str());
    if (grouping) {
        const QString group = locale.groupSeparator();
        // Going from right to left keeps the positions still to come unmoved by the insertions:
        // "1234567" is split at 4, then at 1. Three digits or fewer get no separator.
        for (qsizetype i = text.size() - 3; i > 0; i -= 3)
            text.insert(i, group);
    }
    // The decimal sign follows the mask and not the digits left, so 2 under "0.##" comes out with
    // a sign and nothing after it.
    if (point >= 0) text += locale.decimalPoint() + QString::fromLatin1(fraction.c_str());
    // The test is on the rounded value, so -0.004 under "0.00" prints as zero without a minus.
    if (rounded.negative && !rounded.isZero()) text.prepend(u'-');
    return text;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Walks the mask once; each turn takes an escaped character, a quoted part, a plain character or a
// run of one repeated letter, and moves `i` past it. Under "dd/mm/yyyy hh:mm" the first "mm"
// follows a day and gives the month, the second follows the hour and gives the minutes.
QString formatDate(const QDateTime& value, const QString& mask)
{
    const QDate date = value.date();
    const QTime time = value.time();
    const QLocale locale;
    QString out;
    char previousToken = 0; // the last date or time token, to tell minutes from months
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i];
        // The next character is copied even if it is a date letter; a back slash at the very end
        // is copied as plain text.
        if (c == u'\\' && i + 1 < mask.size()) {
            out += mask[i + 1];
            i += 2;
            continue;
        }
        if (c == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            // A quote that is never closed takes the rest of the mask as literal text and ends the
            // loop.
            const qsizetype stop = end < 0 ? mask.size() : end;
            out += mask.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (!isDateLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        const char lower = char(c.toLower().unicode());
        qsizetype run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == c.toLower())
            ++run;
        char token = lower;
        if (lower == 'm' && run <= 2) {
            // "m"/"mm" right after an hour, or right before seconds, are minutes.
            qsizetype next = i + run;
            // Separators are skipped to find the next date letter, so "mm:ss" starts with minutes
            // although no hour comes before it. Runs of three or more m are month names wherever
            // they stand.
            while (next < mask.size() && !isDateLetter(mask[next]))
                ++next;
            const bool beforeSeconds = next < mask.size() && mask[next].toLower() == u's';
            if (previousToken == 'h' || beforeSeconds) token = 'n';
        }
        switch (token) {
        case 'd':
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += twoDigits(date.day());
            else if (run == 3)
                out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            break;
        case 'm':
            if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += twoDigits(date.month());
            else if (run == 3)
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += locale.monthName(date.month(), QLocale::LongFormat);
            break;
        case 'y':
            // A single y is the day of the year, 32 for 1 February; two give the last two digits
            // of the year, three or more the full year.
            if (run == 1)
                out += QString::number(date.dayOfYear());
            else if (run == 2)
                out += twoDigits(date.year() % 100);
            else
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            break;
        case 'h':
            out += run == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
            break;
        case 'n':
            out += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            break;
        case 's':
            out += run == 1 ? QString::number(time.second()) : twoDigits(time.second());
            break;
        default:
            break;
        }
        // The resolved token is stored, not the letter: in "hh:mm mm" the first "mm" is remembered
        // as minutes, so the second is the month.
        previousToken = token;
        i += run;
    }
    return out;
}

} // namespace

namespace vb
{

// Only the blank character is removed; tabs and line feeds stay, unlike with QString::trimmed.
QString Trim(const QString& s)
{
    return LTrim(RTrim(s));
}

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

QString UCase(const QString& s)
{
    return s.toUpper();
}

QString LCase(const QString& s)
{
    return s.toLower();
}

QString Left(const QString& s, int length)
{
    // Only a negative length is an error; one longer than the text gives the whole text.
    if (length < 0) raiseInvalidCall("Left", QString::number(length));
    return s.left(length);
}

QString Right(const QString& s, int length)
{
    if (length < 0) raiseInvalidCall("Right", QString::number(length));
    return length >= s.size() ? s : s.right(length);
}

QString Mid(const QString& s, int start, int length)
{
    // `start` counts from 1 and a length of -1 means up to the end: Mid("abcdef", 3, 2) gives
    // "cd". A start past the end gives an empty string, not an error.
    if (start < 1 || length < -1) raiseInvalidCall("Mid", QStringLiteral("%1, %2").arg(start).arg(length));
    if (start > s.size()) return QString();
    return length < 0 ? s.mid(start - 1) : s.mid(start - 1, length);
}

int Len(const QString& s)
{
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    return int(s.size());
}

int InStr(int start, const QString& s, const QString& find, bool textCompare)
{
    if (start < 1) raiseInvalidCall("InStr", QString::number(start));
    // This comes before the test for an empty `find`, so searching in an empty text or from past
    // its end gives 0 whatever is sought.
    if (s.isEmpty() || start > s.size()) return 0;
    if (find.isEmpty()) return start;
    // The result counts from the start of `s`, not from `start`: InStr(4, "abcabc", "b") searches
    // from index 3, finds index 4 and gives 5.
    const qsizetype at = s.indexOf(find, start - 1, textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return at < 0 ? 0 : int(at + 1);
}

int InStr(const QString& s, const QString& find, bool textCompare)
{
    return InStr(1, s, find, textCompare);
}

QString Replace(const QString& s, const QString& find, const QString& with, bool textCompare)
{
    // Settled first, because QString::replace takes an empty search text as a match between
    // characters.
    if (find.isEmpty()) return s;
    QString result = s;
    return result.replace(find, with, textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

QString Space(int n)
{
    if (n < 0) raiseInvalidCall("Space", QString::number(n));
    return QString(n, u' ');
}

QString String(int n, QChar c)
{
    if (n < 0) raiseInvalidCall("String", QString::number(n));
    return QString(n, c);
}

// Reads the number at the front of the text and ignores what follows; text without one gives 0.
// "12 3.5D2kg" loses its blank, is read up to the k as 123.5e2 and gives 12350. The decimal sign
// is a point in every locale, so "1,5" gives 1.
double Val(const QString& s)
{
    // Blanks, tabs and line feeds are skipped wherever they are.
    QString text;
    text.reserve(s.size());
    for (QChar c : s) {
        if (c != u' ' && c != u'\t' && c != u'\n') text += c;
    }
    double radix = 0;
    if (radixValue(text, radix)) return radix;

    std::string number;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto digit = [&](qsizetype at) { return at < n && text[at] >= u'0' && text[at] <= u'9'; };
    if (i < n && (text[i] == u'+' || text[i] == u'-')) number += char(text[i++].unicode());
    bool anyDigit = false;
    while (digit(i)) {
        number += char(text[i++].unicode());
        anyDigit = true;
    }
    if (i < n && text[i] == u'.') {
        number += '.';
        ++i;
        while (digit(i)) {
            number += char(text[i++].unicode());
            anyDigit = true;
        }
    }
    if (!anyDigit) return 0;
    // The exponent is gathered apart and joined only when a digit follows, so "5 days", which is
    // "5days" by now, gives 5 instead of failing on its d. D and E both become e.
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-')) exponent += char(text[j++].unicode());
        if (digit(j)) {
            while (digit(j))
                exponent += char(text[j++].unicode());
            number += exponent;
        }
    }
    DecimalNumber decimal;
    if (!DecimalNumber::parse(QString::fromLatin1(number.c_str()), decimal)) return 0;
    const double value = decimal.toDouble();
    if (!std::isfinite(value)) throw VbError(VbError::Overflow, QStringLiteral("Overflow: %1").arg(s));
    return value;
}

bool IsNumeric(const QVariant& v)
{
    // Dates answer false even though CDbl turns them into serials.
    if (isNullVariant(v) || isDateType(v)) return false;
    DecimalNumber number;
    return numericValue(v, number);
}

// Halves go to the even digit: 2.665 gives 2.66 at two decimals. NaN and infinities are returned
// as they are, since they have no decimal form.
double Round(double value, int decimals)
{
    if (decimals < 0) raiseInvalidCall("Round", QString::number(decimals));
    if (!std::isfinite(value)) return value;
    // On the value as written with 15 digits, so that 2.675 rounds as the number it was typed as.
    return DecimalNumber::fromDouble(value).rounded(decimals, DecimalNumber::Rounding::HalfEven).toDouble();
}

int CInt(double value)
{
    const double r = roundHalfEven(value);
    // The range is checked after rounding, so 32767.4 still fits and 32767.5 overflows. The
    // comparison is written negated so that NaN, which fails both tests, raises too instead of
    // reaching the cast.
    if (!(r >= -32768.0 && r <= 32767.0)) raiseOverflow(value);
    return int(r);
}

std::int32_t CLng(double value)
{
    const double r = roundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) raiseOverflow(value);
    return std::int32_t(r);
}

// Null is refused first, then dates become serials, since numericValue does not know them;
// anything else that is no number is a type mismatch.
double CDbl(const QVariant& v)
{
    if (isNullVariant(v)) raiseInvalidNull();
    if (isDateType(v)) return dateToSerial(CDate(v));
    const int id = v.metaType().id();
    if (id == QMetaType::Double) return v.toDouble(); // no detour through text; infinities and NaN pass through
    DecimalNumber number;
    // A Float is tested through its decimal form but returned by plain widening, so its exact
    // binary value is kept rather than its seven digits.
    if (numericValue(v, number)) return id == QMetaType::Float ? v.toDouble() : number.toDouble();
    raiseTypeMismatch(v);
}

QString ProperCase(const QString& s)
{
    QString result = s.toLower();
    bool wordStart = true;
    for (QChar& c : result) {
        // Digits and apostrophes belong to the word, so a letter after them stays small: "o'neil
        // 2nd-hand" becomes "O'neil 2nd-Hand".
        if (c.isLetter() || c.isDigit() || c == QLatin1Char('\'')) {
            if (wordStart) c = c.toUpper();
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return result;
}

// Writes a point in every locale, where CStr uses the locale's sign. A leading blank keeps the
// place of the minus: 3.5 gives " 3.5", -2 gives "-2".
QString Str(double value)
{
    const QString text = DecimalNumber::fromDouble(value, 15).toGeneralString(QStringLiteral("."), 15);
    return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text;
}

bool IsNull(const QVariant& v)
{
    return isNullVariant(v);
}

// Hands back the caller's own object, not a copy, so the result lives no longer than the argument;
// a temporary is gone at the end of the full expression.
const QVariant& NotNull(const QVariant& v)
{
    if (isNullVariant(v)) raiseInvalidNull();
    return v;
}

// Null gives an empty string here, where CDbl and CDate raise an error.
QString CStr(const QVariant& v)
{
    if (!v.isValid()) return QString();
    const int id = v.metaType().id();
    if (id == QMetaType::QString) return v.toString();
    if (v.isNull() && !isCurrency(v)) return QString();
    if (isCurrency(v)) return DecimalNumber::fromScaled(v.value<Currency>().raw(), 4).toPlainString(decimalSymbol());
    switch (id) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isnan(d)) return QStringLiteral("NaN");
        if (std::isinf(d)) return d > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
        // Fifteen digits leave out binary noise: 0.1 + 0.2 is rounded to 0.3 instead of showing
        // 0.30000000000000004. A Float carries about seven.
        const int significant = id == QMetaType::Float ? 7 : 15;
        return DecimalNumber::fromDouble(d, significant).toGeneralString(decimalSymbol(), significant);
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A moment on day zero is taken for a bare time and printed without its date, which
        // matches how CDate stores times; midnight of that day is printed as a date.
        if (dt.date() == dayZero() && dt.time() != QTime(0, 0)) return dt.time().toString(QStringLiteral("HH:mm:ss"));
        if (dt.time().hour() == 0 && dt.time().minute() == 0 && dt.time().second() == 0)
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        break;
    }
    if (vb::isIntegerType(id))
        return id == QMetaType::ULongLong || id == QMetaType::ULong ? QString::number(v.toULongLong())
                                                                    : QString::number(v.toLongLong());
    return v.toString();
}

// Text is judged by the parser CDate uses, so text accepted here also converts there. Numbers
// answer false, although CDate takes them as serials.
bool IsDate(const QVariant& v)
{
    if (!v.isValid()) return false;
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime().isValid();
    case QMetaType::QDate:
        return v.toDate().isValid();
    case QMetaType::QTime:
        return v.toTime().isValid();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        QDateTime parsed;
        return parseDateText(v.toString(), parsed);
    }
    default:
        return false;
    }
}

// Each case returns on a valid value and otherwise breaks out to the type mismatch at the end.
// Text must look like a date: the number 45000.5 gives 15/03/2023 at 12:00, but the text "45000"
// is refused.
QDateTime CDate(const QVariant& v)
{
    if (isNullVariant(v)) raiseInvalidNull();
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        if (v.toDateTime().isValid()) return v.toDateTime();
        break;
    case QMetaType::QDate:
        if (v.toDate().isValid()) return QDateTime(v.toDate(), QTime(0, 0));
        break;
    case QMetaType::QTime:
        if (v.toTime().isValid()) return QDateTime(dayZero(), v.toTime());
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        QDateTime parsed;
        if (parseDateText(v.toString(), parsed)) return parsed;
        break;
    }
    default: {
        DecimalNumber number;
        if (numericValue(v, number)) {
            const double serial = number.toDouble();
            // The bound, some 8,200 years either side of day zero, keeps the conversion to whole
            // days and the date arithmetic within range.
            if (std::fabs(serial) < 3000000.0) return serialToDate(serial);
        }
        break;
    }
    }
    raiseTypeMismatch(v);
}

QDateTime Now()
{
    if (s_pinnedNow.isValid()) return s_pinnedNow;
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    // Milliseconds are dropped, so the real clock gives whole seconds; a pinned time is returned
    // just as it was set.
    return QDateTime(now.date(), QTime(t.hour(), t.minute(), t.second()));
}

QDate Date()
{
    // Goes through Now, so a pinned time fixes the date as well.
    return Now().date();
}

void setNowForTests(const QDateTime& now)
{
    s_pinnedNow = now;
}

QString Format(const QVariant& value, const QString& mask)
{
    if (isNullVariant(value)) return QString();
    if (mask.isEmpty()) return CStr(value);
    if (isNumberMask(mask)) {
        // Dates keep their usual form under a number mask instead of showing their serial; numeric
        // text is formatted like a number.
        if (isDateType(value)) return CStr(value);
        DecimalNumber number;
        if (numericValue(value, number)) return formatNumber(number, mask);
        return CStr(value);
    }
    if (isDateMask(mask)) {
        // Only dates and text that reads as one are formatted: the number 45000 under "dd/mm/yyyy"
        // stays "45000".
        if (isDateType(value) || ((value.metaType().id() == QMetaType::QString) && IsDate(value)))
            return formatDate(CDate(value), mask);
        return CStr(value);
    }
    return CStr(value);
}

QString Format(double value, const QString& mask)
{
    return Format(QVariant(value), mask);
}

QString Format(const QDateTime& value, const QString& mask)
{
    return Format(QVariant(value), mask);
}

// Bool is absent, so numericValue and CStr treat it on their own and storedNumber refuses it.
bool isIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isNumberType(int typeId)
{
    return isIntegerType(typeId) || typeId == QMetaType::Double || typeId == QMetaType::Float;
}

// Reduces the number types to two, double and signed 64-bit integer; anything else, Bool and
// Currency included, gives an invalid variant. Unsigned long types go to double because their
// upper half does not fit the signed integer, at the price of exactness above 2^53.
QVariant storedNumber(const QVariant& v)
{
    const int id = v.userType();
    if (!isNumberType(id)) return QVariant();
    if (id == QMetaType::ULong || id == QMetaType::ULongLong || id == QMetaType::Double || id == QMetaType::Float)
        return v.toDouble();
    return v.toLongLong();
}

} // namespace vb
