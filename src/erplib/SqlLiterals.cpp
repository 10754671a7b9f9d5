/*
 * Turns program values into the text of SQL literals. sqlLiteral picks the form from the delimiter
 * and the value's type, then hands over to sqlText, sqlNumber or sqlDate, or wraps the plain text
 * with quoted. Fractions and amounts pass through plainLiteral or sqlNumber, so the workstation's
 * locale does not touch them. A value that cannot be read as a number where one is asked for ends
 * in typeMismatch, which throws.
 */
#include "SqlLiterals.h"

#include <algorithm>
#include <cmath>

#include "platform/Currency.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

namespace
{

// Being noreturn lets sqlNumber end on this call without a return value.
[[noreturn]] void typeMismatch()
{
    throw VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch"), QStringLiteral("ValorSQL"));
}

// An amount, a floating-point number or a truth value as SQL text writes it; a null QString for any other
// value.
QString plainLiteral(const QVariant& value)
{
    const int type = value.userType();
    if (type == qMetaTypeId<Currency>()) return value.value<Currency>().toString();
    if (type == QMetaType::Double || type == QMetaType::Float) return sqlNumber(value.toDouble());
    if (type == QMetaType::Bool) return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits with an optional "-" and one "." (12, -12.5, 12., .5): the number as SQL writes it.
bool isPlainNumber(QStringView text)
{
    // One sign is taken off. A second point stays in the fraction and fails the digit test there:
    // 1.2.3 gives 1 and 2.3. A lone "-" or "." leaves both parts empty and is refused.
    if (text.startsWith(u'-')) text = text.mid(1);
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    if (whole.isEmpty() && fraction.isEmpty()) return false;
    return std::all_of(whole.begin(), whole.end(), isAsciiDigit) &&
           std::all_of(fraction.begin(), fraction.end(), isAsciiDigit);
}

QString quoted(const QString& text, const QString& delimiter)
{
    QString out;
    out.reserve(text.size() + 2 * delimiter.size() + 2);
    out += delimiter;
    if (text.contains(delimiter)) {
        QString inner = text;
        out += inner.replace(delimiter, delimiter + delimiter);
    } else {
        out += text;
    }
    out += delimiter;
    return out;
}

} // namespace

QString sqlText(const QString& text)
{
    if (text.contains(u'\'')) return quoted(text, QStringLiteral("'"));
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    out += text;
    out += u'\'';
    return out;
}

QString sqlNumber(double value)
{
    if (!std::isfinite(value)) typeMismatch();
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString sqlNumber(const QVariant& value)
{
    const int type = value.userType();
    if (vb::isIntegerType(type)) return vb::CStr(value);
    if (const QString literal = plainLiteral(value); !literal.isNull()) return literal;
    if (type == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // A plain number is kept digit for digit, without a trip through double that could round a
        // long one. This test comes before the locale's reading, so 1.234 stays 1.234 even where
        // the point groups thousands.
        if (isPlainNumber(text)) return text;
        if (!text.isEmpty() && vb::IsNumeric(text)) return sqlNumber(vb::CDbl(text));
    }
    typeMismatch();
}

QString sqlDate(const QDateTime& moment, Engine engine)
{
    // SQL Server reads the date without separators the same way under every DATEFORMAT setting.
    if (engine == Engine::SqlServer)
        return QLatin1Char('\'') + moment.toString(QStringLiteral("yyyyMMdd HH:mm:ss")) + QLatin1Char('\'');
    if (engine == Engine::Oracle)
        return QStringLiteral("TO_DATE('%1', 'YYYY-MM-DD HH24:MI:SS')")
            .arg(moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return QLatin1Char('\'') + moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
}

QString sqlLiteral(const QVariant& value, const QString& delimiter, Engine engine)
{
    if (!value.isValid() || value.isNull()) return QStringLiteral("NULL");
    if (value.userType() == QMetaType::QString && delimiter == QLatin1String("'")) return sqlText(value.toString());
    // Null has already left as NULL. "@" is tested before the date types, so a date value with "@"
    // goes to sqlNumber.
    if (delimiter == QLatin1String("@")) return sqlNumber(value);
    const int type = value.userType();
    if (type == QMetaType::QDateTime) return sqlDate(value.toDateTime(), engine);
    if (type == QMetaType::QDate) return sqlDate(QDateTime(value.toDate(), QTime(0, 0)), engine);
    if (delimiter == QLatin1String("#")) return sqlDate(vb::CDate(value), engine); // VbError 13 for no date
    // Tried before QVariant's own text, which would write a truth value as true or false.
    QString text = plainLiteral(value);
    if (text.isNull()) text = value.toString();
    if (delimiter.isEmpty()) return text;
    // The delimiter inside the value is doubled, so the literal ends where it should.
    return quoted(text, delimiter);
}
