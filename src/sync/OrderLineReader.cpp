#include "OrderLineReader.h"

#include <cmath>
#include <cstdint>

#include "platform/AnsiFile.h"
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

OrderFile readOrderFile(const QString& path)
{
    AnsiFile file(path, AnsiFile::Input);
    QByteArray bytes = file.InputBytes();
    file.Close();
    const QByteArray byteOrderMark("\xEF\xBB\xBF");
    const bool utf8 = bytes.startsWith(byteOrderMark);
    if (utf8) bytes.remove(0, byteOrderMark.size());
    // Ctrl-Z after the last line end ends the file for DOS; one inside a line stays that line's.
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == '\x1A')
        --end;
    if (end < bytes.size() && (end == 0 || bytes[end - 1] == '\n')) bytes.truncate(end);
    OrderFile order;
    order.lastLineEnded = bytes.isEmpty() || bytes.endsWith('\n');
    order.lines = ansi::splitLines(utf8 ? QString::fromUtf8(bytes) : ansi::decode(bytes));
    return order;
}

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

std::optional<QString> numberCutShort(const QString& Registro)
{
    if (Registro.contains(kTab)) return std::nullopt;
    return cleanField(Registro);
}

bool isClientErrorLine(const QString& Registro)
{
    return Registro.startsWith(QLatin1String("Error"), Qt::CaseInsensitive);
}

void requireFields(const QStringList& fields, int needed, const QString& what)
{
    if (fields.size() < needed)
        throw VbError(VbError::SubscriptOutOfRange,
                      QStringLiteral("Subscript out of range: %1 tiene %2 campos; se necesitan %3")
                          .arg(what)
                          .arg(fields.size())
                          .arg(needed));
}

double readNumber(const QString& field, const QString& what)
{
    const QString text = vb::Trim(field);
    const auto refused = [&](const QString& why) {
        return VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch: %1 \"%2\" %3").arg(what, field, why));
    };
    DecimalNumber number;
    std::int64_t scaled = 0;
    if (!DecimalNumber::parse(text, number)) {
        // The number's digits and points, then a comma and a digit: "1,5", "12,50", "1.000,5".
        qsizetype i = !text.isEmpty() && (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
        while (i < text.size() && (text[i].isDigit() || text[i] == u'.'))
            ++i;
        if (i > 0 && i + 1 < text.size() && text[i] == u',' && text[i + 1].isDigit())
            throw refused(QStringLiteral("tiene coma decimal"));
        throw refused(QStringLiteral("no es un numero"));
    }
    // A number beyond what an amount holds (Currency) is as bad as no number: it would be stored as 0.
    if (!number.toScaled(4, scaled)) throw refused(QStringLiteral("no es un numero"));
    const double value = number.toDouble();
    if (!(std::fabs(value) <= kLargestAmount)) throw refused(QStringLiteral("no es un numero"));
    // A number too small to be kept ("1e-400") would be stored as 0.
    if (value == 0 && !number.isZero()) throw refused(QStringLiteral("se leeria como 0"));
    return value;
}
