/*
 * Turns text and database values into page text that survives both HTML parsing and the
 * Windows-1252 page file. The value functions convert to text first and then go through
 * htmlEscape.
 */
#include "Html.h"

#include "platform/AnsiFile.h"
#include "platform/Vb.h"

namespace
{

bool needsEscape(QChar c)
{
    return c == u'&' || c == u'<' || c == u'>' || !ansi::encodable(c.unicode());
}

} // namespace

QString htmlEscape(const QString& text)
{
    // Finds the first character to replace; plain text is returned as it is, without building a
    // copy character by character.
    qsizetype first = 0;
    while (first < text.size() && !needsEscape(text[first]))
        ++first;
    if (first == text.size()) return text;

    QString out = text.left(first);
    out.reserve(text.size() + 16);
    for (qsizetype i = first; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&') {
            out += QLatin1String("&amp;");
        } else if (c == u'<') {
            out += QLatin1String("&lt;");
        } else if (c == u'>') {
            out += QLatin1String("&gt;");
        } else if (ansi::encodable(c.unicode())) {
            out += c;
        } else {
            char32_t code = c.unicode();
            // A surrogate pair is one character and gives one reference: D83D DE00 becomes
            // "&#128512;", and ++i steps over the second half. An unpaired half is written with
            // its own code.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(c, text[++i]);
            out += QStringLiteral("&#%1;").arg(quint32(code));
        }
    }
    return out;
}

QString htmlValue(const QVariant& value)
{
    return htmlEscape(vb::CStr(value));
}

QString htmlTrimmedValue(const QVariant& value)
{
    return htmlEscape(vb::Trim(vb::CStr(value)));
}
