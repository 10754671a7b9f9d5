#include "StatementShape.h"

#include <QVarLengthArray>

#include "SqlAdapter.h"

namespace
{

constexpr int kMostLiterals = 64;              // takeLiterals
constexpr qsizetype kLongestText = 16384;      // takeLiterals
constexpr qsizetype kLongestShape = 64 * 1024; // a longer text is adapted as it comes and not kept

struct Taken {
    int token;
    bool number;
};

bool namesSomething(QStringView text, const SqlToken* word)
{
    if (!word) return false;
    for (const char* w : {"AS", "FROM", "JOIN", "INTO", "UPDATE", "TABLE"})
        if (isSqlWord(text, *word, w)) return true;
    return false;
}

// The values of the statement in tokens [first, last), appended to `taken` in order. False, with nothing
// appended, when the statement holds parameters of its own.
bool statementValues(QStringView text, const std::vector<SqlToken>& toks, int first, int last,
                     std::vector<Taken>& taken)
{
    const SqlToken& head = toks[size_t(first)];
    const bool select = isSqlWord(text, head, "SELECT") || isSqlWord(text, head, "WITH");
    const bool changesRows =
        isSqlWord(text, head, "INSERT") || isSqlWord(text, head, "UPDATE") || isSqlWord(text, head, "DELETE");
    const size_t mark = taken.size();
    if (!select && !changesRows) return true;

    int depth = 0;
    bool pastFrom = false;
    bool hasQuery = false;              // a SELECT inside an INSERT, UPDATE or DELETE
    const SqlToken* lastWord = nullptr; // the word just before, when the token before is one
    QVarLengthArray<bool, 16> calls;    // each open parenthesis: a call's or a type's
    int callDepth = 0;
    const auto fail = [&] {
        taken.resize(mark);
        return false;
    };
    for (int i = first; i < last; ++i) {
        const SqlToken& t = toks[size_t(i)];
        const SqlToken* previous = i > first ? &toks[size_t(i - 1)] : nullptr;
        const SqlToken& next = toks[size_t(i + 1)];
        switch (t.kind) {
        case SqlTokenKind::Word:
            if (text[t.start] == u'@' && !isSqlWord(text, t, "@@IDENTITY")) return fail();
            if (i > first && isSqlWord(text, t, "SELECT")) hasQuery = true;
            if (depth == 0 && isSqlWord(text, t, "FROM")) pastFrom = true;
            lastWord = &t;
            continue;
        case SqlTokenKind::String: {
            const bool blob = previous && previous->kind == SqlTokenKind::Word && previous->end() == t.start &&
                              (isSqlWord(text, *previous, "X"));
            if (!blob && !namesSomething(text, lastWord) && (!select || pastFrom)) taken.push_back({i, false});
            break;
        }
        case SqlTokenKind::Number: {
            const bool plain = next.start != t.end() || next.kind == SqlTokenKind::Punct ||
                               next.kind == SqlTokenKind::End; // not "1abc"
            const bool afterTop = previous && isSqlWord(text, *previous, "TOP");
            if (changesRows && callDepth == 0 && plain && !afterTop) taken.push_back({i, true});
            break;
        }
        case SqlTokenKind::Punct: {
            const QChar c = text[t.start];
            if (c == u'?') return fail();
            if ((c == u':' || c == u'$') && next.start == t.end() &&
                (next.kind == SqlTokenKind::Word || next.kind == SqlTokenKind::Number))
                return fail();
            if (c == u'(') {
                const bool call =
                    previous && previous->kind == SqlTokenKind::Word && !isReservedSqlWord(tokenText(text, *previous));
                calls.append(call);
                ++depth;
                if (call) ++callDepth;
            } else if (c == u')' && depth > 0) {
                if (calls.last()) --callDepth;
                calls.removeLast();
                --depth;
            }
            break;
        }
        default:
            break;
        }
        lastWord = nullptr;
    }
    // Numbers of a plain INSERT, UPDATE or DELETE are values; in a query they may be column positions.
    if (!changesRows || hasQuery) {
        std::vector<Taken> texts;
        for (size_t k = mark; k < taken.size(); ++k)
            if (!taken[k].number) texts.push_back(taken[k]);
        taken.resize(mark);
        taken.insert(taken.end(), texts.begin(), texts.end());
    }
    return true;
}

// The values of every statement of a text whose tokens are read.
std::vector<Taken> textValues(QStringView text, const std::vector<SqlToken>& toks,
                              const std::vector<std::pair<int, int>>& ranges)
{
    std::vector<Taken> taken;
    for (const auto& [first, last] : ranges)
        statementValues(text, toks, first, last, taken);
    return taken;
}

// A text literal's value: its N and quotes undone, doubled quotes single.
QString unquoted(QStringView literal)
{
    if (literal.startsWith(u'N') || literal.startsWith(u'n')) literal = literal.mid(1);
    QString value = literal.mid(1, literal.size() - 2).toString();
    if (value.contains(u'\'')) value.replace(QLatin1String("''"), QLatin1String("'"));
    return value;
}

bool holdsMarker(QStringView text)
{
    return text.contains(QChar(kTextMarker)) || text.contains(QChar(kNumberMarker));
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QVariant numberValue(QStringView digits)
{
    bool whole = false;
    const qlonglong integer = digits.toLongLong(&whole);
    if (whole) return integer;
    return digits.toDouble();
}

} // namespace

bool takeLiterals(const QString& sql, QString* text, QVariantList* values)
{
    if (sql.size() > kLongestText) return false;
    std::vector<SqlToken> toks;
    if (!tokenizeSql(sql, toks)) return false;
    const auto ranges = sqlStatementRanges(sql, toks);
    if (ranges.size() != 1) return false;
    std::vector<Taken> taken;
    if (!statementValues(sql, toks, ranges[0].first, ranges[0].second, taken)) return false;
    if (taken.empty() || taken.size() > size_t(kMostLiterals)) return false;

    QString out;
    QVariantList found;
    int from = 0;
    for (const Taken& k : taken) {
        const SqlToken& t = toks[size_t(k.token)];
        if (t.marker) return false; // a marker's character in the text itself
        out += QStringView(sql).mid(from, t.start - from);
        out += u'?';
        const QStringView literal = tokenText(sql, t);
        found.append(k.number ? numberValue(literal) : QVariant(unquoted(literal)));
        from = t.end();
    }
    out += QStringView(sql).mid(from);
    *text = out;
    *values = found;
    return true;
}

bool StatementShape::read(const QString& tsql)
{
    m_text = tsql;
    m_values.clear();
    m_key = tsql;
    if (tsql.size() > kLongestShape) return false;
    // The marker characters may stand in the text only inside the values taken out of it: anywhere else they
    // would be read as the markers of values that the text does not have. Such a text runs as it is written,
    // and is not kept under its own text (another text's shape may be that text).
    const bool holdsMarkers = holdsMarker(tsql);
    const auto asWritten = [&] {
        m_key = tsql;
        m_values.clear();
        return !holdsMarkers;
    };
    if (!tokenizeSql(tsql, m_tokens)) return asWritten();
    const std::vector<Taken> taken = textValues(tsql, m_tokens, sqlStatementRanges(tsql, m_tokens));
    if (taken.empty()) return asWritten();

    m_key.clear();
    m_key.reserve(tsql.size());
    int from = 0;
    for (const Taken& k : taken) {
        const SqlToken& t = m_tokens[size_t(k.token)];
        const QStringView before = QStringView(tsql).mid(from, t.start - from);
        if (holdsMarkers && (t.marker || holdsMarker(before))) return asWritten();
        // A digit right after a value would be read as part of the number its marker is given.
        if (t.end() < tsql.size() && isAsciiDigit(tsql[t.end()])) return asWritten();
        m_key += before;
        m_key += QChar(k.number ? kNumberMarker : kTextMarker);
        m_values.push_back({t.start, t.length, k.number});
        from = t.end();
    }
    const QStringView rest = QStringView(tsql).mid(from);
    if (holdsMarkers && holdsMarker(rest)) return asWritten();
    m_key += rest;
    return true;
}

QString StatementShape::text(int index) const
{
    const Value& v = m_values[size_t(index)];
    const QString value = unquoted(QStringView(m_text).mid(v.start, v.length));
    const QString iso = isoFromDateLiteral(value);
    return iso.isEmpty() ? value : iso;
}

bool StatementShape::plainText(int index, QStringView* value) const
{
    const Value& v = m_values[size_t(index)];
    QStringView literal = QStringView(m_text).mid(v.start, v.length);
    if (literal.startsWith(u'N') || literal.startsWith(u'n')) literal = literal.mid(1);
    literal = literal.mid(1, literal.size() - 2);
    if (literal.contains(u'\'') || literal.contains(u'/')) return false;
    *value = literal;
    return true;
}

QStringView StatementShape::number(int index) const
{
    const Value& v = m_values[size_t(index)];
    return QStringView(m_text).mid(v.start, v.length);
}

QString StatementShape::literal(int index) const
{
    if (isNumber(index)) return number(index).toString();
    QString value = text(index);
    return QLatin1Char('\'') + value.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

namespace
{

// The markers of a text with their values' indexes after them, in order: "\x01" -> "\x01" "0", ...
QString numberedMarkers(const QString& key)
{
    QString out;
    out.reserve(key.size() + 16);
    int index = 0;
    for (const QChar c : key) {
        out += c;
        if (c == kTextMarker || c == kNumberMarker) out += QString::number(index++);
    }
    return out;
}

// Calls `marker(index, from, to)` for each numbered marker of `text` (at [from, to)).
template <typename F> void forEachMarker(const QString& text, F marker)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != kTextMarker && text[i] != kNumberMarker) continue;
        int j = i + 1;
        int index = 0;
        while (j < text.size() && text[j] >= u'0' && text[j] <= u'9')
            index = index * 10 + (text[j++].unicode() - u'0');
        marker(index, i, j);
        i = j - 1;
    }
}

} // namespace

QList<AdaptedStatement> adaptShape(const StatementShape& shape)
{
    QList<AdaptedStatement> adapted;
    if (shape.valueCount() == 0) {
        // No value was taken out: whatever the text holds is its own, markers' characters included.
        for (const QString& sql : adaptSqlBatch(shape.key()))
            adapted.append(AdaptedStatement{sql, {}, sql});
        return adapted;
    }
    for (const QString& marked : adaptSqlBatch(numberedMarkers(shape.key()))) {
        AdaptedStatement statement;
        statement.marked = marked;
        int from = 0;
        forEachMarker(marked, [&](int index, int at, int to) {
            statement.sql += QStringView(marked).mid(from, at - from);
            statement.values.append(index);
            statement.sql += u'?' + QString::number(statement.values.size());
            from = to;
        });
        statement.sql += QStringView(marked).mid(from);
        adapted.append(statement);
    }
    return adapted;
}

QString spliceValues(const AdaptedStatement& statement, const StatementShape& shape)
{
    if (statement.values.isEmpty()) return statement.sql;
    QString out;
    int from = 0;
    forEachMarker(statement.marked, [&](int index, int at, int to) {
        out += QStringView(statement.marked).mid(from, at - from);
        out += shape.literal(index);
        from = to;
    });
    out += QStringView(statement.marked).mid(from);
    return out;
}
