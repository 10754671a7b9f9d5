#include "OrderLineReader.h"

#include <algorithm>
#include <cmath>

#include "platform/DecimalNumber.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

namespace
{

const QChar kTab(u'\t');

// The largest amount Currency holds, a 64-bit count of ten-thousandths.
constexpr double kLargestAmount = 922337203685477.5807;

QString cleanField(const QString& text)
{
    QString field = text;
    field.remove(QLatin1Char('\''));
    field.remove(QLatin1Char('"'));
    return vb::Trim(field);
}

} // namespace

QStringList splitOrderLine(const QString& Registro, int maxFields)
{
    QStringList fields;
    QString rest = Registro;
    for (int pass = 0; pass < maxFields && !rest.isEmpty(); ++pass) {
        const qsizetype tab = rest.indexOf(kTab);
        if (tab < 0) {
            // Text after the last TAB: one character goes per pass, and each pass adds an empty field.
            fields.append(QString());
            rest = vb::Trim(rest.mid(1));
        } else {
            fields.append(cleanField(rest.left(tab)));
            rest = vb::Trim(rest.mid(tab + 1));
        }
    }
    if (!fields.isEmpty() && fields.last().isEmpty()) fields.removeLast();
    // A single empty field is no field at all.
    if (fields.size() == 1 && fields.first().isEmpty()) fields.clear();
    return fields;
}

bool isClientErrorLine(const QString& Registro)
{
    return Registro.startsWith(QLatin1String("Error"), Qt::CaseInsensitive);
}

void requireFields(const QStringList& fields, int needed)
{
    if (fields.size() < needed)
        throw VbError(VbError::SubscriptOutOfRange,
                      QStringLiteral("Subscript out of range: the line has %1 fields, %2 are needed")
                          .arg(fields.size())
                          .arg(needed));
}

double readNumber(const QString& field, const QString& what)
{
    const QString text = vb::Trim(field);
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    const bool digit = i < text.size() && text[i].isDigit();
    const bool point = i + 1 < text.size() && text[i] == u'.' && text[i + 1].isDigit();
    const auto notANumber = [&] {
        return VbError(VbError::TypeMismatch,
                       QStringLiteral("Type mismatch: %1 \"%2\" is not a number").arg(what, field));
    };
    if (!digit && !point) throw notANumber();
    // A number beyond what an amount holds (Currency) is as bad as no number: it would be stored as 0.
    qsizetype end = i;
    bool pointSeen = false;
    while (end < text.size() && (text[end].isDigit() || (text[end] == u'.' && !pointSeen))) {
        pointSeen = pointSeen || text[end] == u'.';
        ++end;
    }
    DecimalNumber leading;
    std::int64_t scaled = 0;
    if (!DecimalNumber::parse(QStringView(text).left(end), leading) || !leading.toScaled(4, scaled)) throw notANumber();
    double value = 0;
    try {
        value = vb::Val(text);
    } catch (const VbError&) {
        throw notANumber();
    }
    if (!(std::fabs(value) <= kLargestAmount)) throw notANumber();
    // A text that reads as 0 but writes another digit ("0x10", "1e-400", "0,5") would be stored as 0.
    if (value == 0 && std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        throw VbError(VbError::TypeMismatch,
                      QStringLiteral("Type mismatch: %1 \"%2\" se leeria como 0").arg(what, field));
    return value;
}

double readQuantity(const QString& field, const QString& what)
{
    // The number's digits and points, then a comma and a digit: "1,5", "0,5", "1.000,5".
    const QString text = vb::Trim(field);
    qsizetype i = !text.isEmpty() && (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
    while (i < text.size() && (text[i].isDigit() || text[i] == u'.'))
        ++i;
    if (i + 1 < text.size() && text[i] == u',' && text[i + 1].isDigit())
        throw VbError(VbError::TypeMismatch,
                      QStringLiteral("Type mismatch: %1 \"%2\" tiene coma decimal").arg(what, field));
    return readNumber(field, what);
}
