#include "Links.h"

#include <QByteArray>

#include <algorithm>

#include "platform/Vb.h"

namespace
{

const QString MarkerTC = QStringLiteral("_TC_");
const QString MarkerEntry = QStringLiteral("_VER_ASIENTOTC_");
const QString MarkerBranch = QStringLiteral("_SUCURSAL_");
const QString MarkerNumber = QStringLiteral("_NUMERO_");
const QString MarkerLetter = QStringLiteral("_LETRA_");
const QString MarkerAccount = QStringLiteral("_CUENTA_");
const QString MarkerEntryAccount = QStringLiteral("_CABCUENTA_");
const QString MarkerArticle = QStringLiteral("ARTICULO_");

bool unreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

QString keyTarget(const QString& first, const VoucherKey& key)
{
    return first + encodeLinkValue(key.type) + MarkerBranch + encodeLinkValue(key.branch) + MarkerNumber +
           encodeLinkValue(key.number) + MarkerLetter + encodeLinkValue(key.letter);
}

// A value as written in the address, decoded and trimmed.
QString cleanValue(const QString& raw)
{
    return vb::Trim(QString::fromUtf8(QByteArray::fromPercentEncoding(raw.toUtf8())));
}

// The last path segment of an address, without its query or fragment (the link values encode "?" and "#").
QString lastSegment(const QString& url)
{
    qsizetype end = url.size();
    for (const QChar stop : {QChar(u'?'), QChar(u'#')}) {
        const qsizetype at = url.indexOf(stop);
        if (at >= 0 && at < end) end = at;
    }
    const QString path = url.left(end);
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

class Segment
{
public:
    explicit Segment(QString text) : m_text(std::move(text)) {}

    qsizetype find(const QString& marker) const { return m_text.indexOf(marker, 0, Qt::CaseInsensitive); }
    bool holds(const QString& marker) const { return find(marker) >= 0; }

    // From the end of `marker` to the start of `next`; empty when either is missing or they are out of order.
    QString between(const QString& marker, const QString& next) const
    {
        const qsizetype at = find(marker);
        const qsizetype end = find(next);
        if (at < 0 || end < 0) return QString();
        const qsizetype start = at + marker.size();
        return end < start ? QString() : m_text.mid(start, end - start);
    }
    // Everything after `marker`; empty when it is missing.
    QString after(const QString& marker) const
    {
        const qsizetype at = find(marker);
        return at < 0 ? QString() : m_text.mid(at + marker.size());
    }

private:
    QString m_text;
};

} // namespace

QString encodeLinkValue(const QString& value)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = value.toUtf8();
    QString out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        if (unreserved(c)) {
            out += QLatin1Char(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += QLatin1Char('%');
            out += QLatin1Char(hex[byte >> 4]);
            out += QLatin1Char(hex[byte & 0xF]);
        }
    }
    return out;
}

QString voucherLink(const VoucherKey& key)
{
    return keyTarget(MarkerTC, key);
}

QString voucherLink(const VoucherKey& key, const QString& account)
{
    return keyTarget(MarkerTC, key) + MarkerAccount + encodeLinkValue(account);
}

QString entryLink(const VoucherKey& key)
{
    return keyTarget(MarkerEntry, key);
}

QString entryLink(const VoucherKey& key, const QString& account)
{
    return keyTarget(MarkerEntry, key) + MarkerEntryAccount + encodeLinkValue(account);
}

QString originLink(const QString& type, const QString& id)
{
    return QStringLiteral("_TCorigen_") + encodeLinkValue(type) + QStringLiteral("_CpteOrigen_") + encodeLinkValue(id);
}

LinkTarget readLink(const QString& url, const LinkReading& reading)
{
    const Segment segment(lastSegment(url));
    LinkTarget link;
    if (reading.articleLinks && segment.holds(MarkerArticle)) {
        link.kind = LinkTarget::Kind::Article;
        link.article = cleanValue(segment.after(MarkerArticle));
        return link;
    }
    QString first;
    QString accountMarker;
    if (segment.holds(MarkerTC)) {
        link.kind = LinkTarget::Kind::Voucher;
        first = MarkerTC;
        accountMarker = MarkerAccount;
    } else if (segment.holds(MarkerEntry)) {
        link.kind = LinkTarget::Kind::Entry;
        first = MarkerEntry;
        accountMarker = MarkerEntryAccount;
    } else {
        return link;
    }
    link.key.type = cleanValue(segment.between(first, MarkerBranch));
    link.key.branch = cleanValue(segment.between(MarkerBranch, MarkerNumber));
    link.key.number = cleanValue(segment.between(MarkerNumber, MarkerLetter));
    if (reading.accountPart) {
        const QString letter =
            segment.holds(accountMarker) ? segment.between(MarkerLetter, accountMarker) : segment.after(MarkerLetter);
        link.key.letter = cleanValue(letter).left(1);
        link.account = cleanValue(segment.after(accountMarker));
    } else {
        link.key.letter = cleanValue(segment.after(MarkerLetter));
    }
    return link;
}
