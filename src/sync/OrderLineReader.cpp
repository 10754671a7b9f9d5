#include "OrderLineReader.h"

#include "platform/Vb.h"
#include "platform/VbError.h"

namespace
{

const QChar kTab(u'\t');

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
    if (!digit && !point)
        throw VbError(VbError::TypeMismatch,
                      QStringLiteral("Type mismatch: %1 \"%2\" is not a number").arg(what, field));
    return vb::Val(text);
}
