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

// What stands for "_" in a value: its percent form would not do, as the browser hands "%5F" on decoded. The
// writer encodes a "!" of the value, so this one is never anything else.
constexpr char UnderscoreMark = '!';

bool unreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '~';
}

QString keyTarget(const QString& first, const VoucherKey& key)
{
    return first + encodeLinkValue(key.type) + MarkerBranch + encodeLinkValue(key.branch) + MarkerNumber +
           encodeLinkValue(key.number) + MarkerLetter + encodeLinkValue(key.letter);
}

// A value as written in the address, decoded and trimmed.
QString cleanValue(const QString& raw)
{
    QByteArray bytes = raw.toUtf8();
    bytes.replace(UnderscoreMark, QByteArrayLiteral("%5F"));
    return vb::Trim(QString::fromUtf8(QByteArray::fromPercentEncoding(bytes)));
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
        } else if (c == '_') {
            out += QLatin1Char(UnderscoreMark);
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
    const QString segment = lastSegment(url);
    const auto find = [&](const QString& marker, qsizetype from) {
        return segment.indexOf(marker, from, Qt::CaseInsensitive);
    };
    LinkTarget link;
    // The kind is that of the leading marker standing first: a value never holds "_", but one between two
    // markers can spell a marker with their underscores (a number "TC" in "_NUMERO_TC_LETRA_").
    QString first;
    qsizetype at = -1;
    const auto lead = [&](const QString& marker, LinkTarget::Kind kind) {
        const qsizetype found = find(marker, 0);
        if (found < 0 || (at >= 0 && found >= at)) return;
        at = found;
        first = marker;
        link.kind = kind;
    };
    if (reading.articleLinks) lead(MarkerArticle, LinkTarget::Kind::Article);
    lead(MarkerTC, LinkTarget::Kind::Voucher);
    lead(MarkerEntry, LinkTarget::Kind::Entry);
    if (at < 0) return link;
    qsizetype cursor = at + first.size();
    if (link.kind == LinkTarget::Kind::Article) {
        link.article = cleanValue(segment.mid(cursor));
        return link;
    }
    // The markers are sought in their order, each from the end of the one before that was found; a value runs
    // from the end of its marker to the next marker (empty when that one is missing).
    const auto seek = [&](const QString& marker) -> qsizetype {
        const qsizetype found = find(marker, cursor);
        if (found < 0) return -1;
        cursor = found + marker.size();
        return cursor;
    };
    const auto upTo = [&](qsizetype start, const QString& next) {
        const qsizetype end = start < 0 ? -1 : find(next, start);
        return end < 0 ? QString() : cleanValue(segment.mid(start, end - start));
    };
    link.key.type = upTo(cursor, MarkerBranch);
    link.key.branch = upTo(seek(MarkerBranch), MarkerNumber);
    link.key.number = upTo(seek(MarkerNumber), MarkerLetter);
    const qsizetype letter = seek(MarkerLetter);
    if (!reading.accountPart) {
        link.key.letter = letter < 0 ? QString() : cleanValue(segment.mid(letter));
        return link;
    }
    const QString accountMarker = link.kind == LinkTarget::Kind::Voucher ? MarkerAccount : MarkerEntryAccount;
    const qsizetype account = seek(accountMarker);
    if (letter >= 0)
        link.key.letter = (account < 0 ? cleanValue(segment.mid(letter)) : upTo(letter, accountMarker)).left(1);
    if (account >= 0) link.account = cleanValue(segment.mid(account));
    return link;
}
