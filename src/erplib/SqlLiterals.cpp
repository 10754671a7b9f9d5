#include "SqlLiterals.h"

namespace
{

constexpr int kMostLiterals = 64;
constexpr qsizetype kLongestText = 16384;

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The end of a quoted run starting at `i` (the opening quote), past the closing quote; doubled quotes
// stay inside. -1 when it does not end.
qsizetype quotedEnd(const QString& s, qsizetype i, QChar close)
{
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (s[j] == close) {
            if (j + 1 < s.size() && s[j + 1] == close && close != u']') {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return -1;
}

bool namesSomething(const QString& word)
{
    static const char* const words[] = {"AS", "FROM", "JOIN", "INTO", "UPDATE", "TABLE"};
    for (const char* w : words)
        if (word == QLatin1String(w)) return true;
    return false;
}

} // namespace

bool takeLiterals(const QString& sql, QString* text, QVariantList* values)
{
    if (sql.size() > kLongestText) return false;
    const qsizetype n = sql.size();

    QString out;
    out.reserve(n);
    QVariantList taken;
    QString verb;     // the statement's first word
    QString lastWord; // the word just before, upper case; empty after anything else
    int depth = 0;    // parentheses
    bool pastFrom = false;
    bool hasQuery = false; // a SELECT inside an INSERT, UPDATE or DELETE
    bool ended = false;    // a ";" was seen
    struct Number {
        qsizetype at; // in `out`
        qsizetype length;
    };
    QList<Number> numbers;

    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            out += c;
            ++i;
            continue;
        }
        if (ended) return false; // a second statement
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = i;
            while (j < n && sql[j] != u'\n')
                ++j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            if (j < 0) return false;
            out += QStringView(sql).mid(i, j + 2 - i);
            i = j + 2;
            continue;
        }
        if (c == u'\'') {
            const qsizetype j = quotedEnd(sql, i, u'\'');
            if (j < 0) return false;
            const bool blob =
                i > 0 && (sql[i - 1] == u'x' || sql[i - 1] == u'X' || sql[i - 1] == u'n' || sql[i - 1] == u'N');
            const bool valuePlace = !blob && !namesSomething(lastWord) &&
                                    ((verb != QLatin1String("SELECT") && verb != QLatin1String("WITH")) || pastFrom);
            if (valuePlace) {
                QString value = sql.mid(i + 1, j - i - 2);
                value.replace(QLatin1String("''"), QLatin1String("'"));
                taken.append(value);
                out += u'?';
            } else {
                out += QStringView(sql).mid(i, j - i);
            }
            lastWord.clear();
            i = j;
            continue;
        }
        if (c == u'"' || c == u'`' || c == u'[') {
            const qsizetype j = quotedEnd(sql, i, c == u'[' ? QChar(u']') : c);
            if (j < 0) return false;
            out += QStringView(sql).mid(i, j - i);
            lastWord.clear();
            i = j;
            continue;
        }
        if (c == u'?' || ((c == u':' || c == u'@' || c == u'$') && i + 1 < n && isWordChar(sql[i + 1])))
            return false; // parameters of its own
        if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < n && (sql[j].isDigit() || sql[j] == u'.'))
                ++j;
            if (j < n && (sql[j] == u'e' || sql[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (sql[k] == u'+' || sql[k] == u'-')) ++k;
                if (k < n && sql[k].isDigit()) {
                    j = k;
                    while (j < n && sql[j].isDigit())
                        ++j;
                }
            }
            if (j < n && isWordChar(sql[j])) return false; // "0x1F", "1abc": not a plain number
            numbers.append({out.size(), j - i});
            out += QStringView(sql).mid(i, j - i);
            lastWord.clear();
            i = j;
            continue;
        }
        if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            const QString word = sql.mid(i, j - i).toUpper();
            if (verb.isEmpty()) {
                verb = word;
                if (verb != QLatin1String("SELECT") && verb != QLatin1String("INSERT") &&
                    verb != QLatin1String("UPDATE") && verb != QLatin1String("DELETE") && verb != QLatin1String("WITH"))
                    return false;
            } else if (word == QLatin1String("SELECT")) {
                hasQuery = true;
            }
            if (word == QLatin1String("FROM") && depth == 0) pastFrom = true;
            lastWord = word;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u';') {
            ended = true;
            ++i;
            continue;
        }
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        lastWord.clear();
        out += c;
        ++i;
    }
    if (verb.isEmpty()) return false;

    // Numbers of a plain INSERT, UPDATE or DELETE are values; in a query they may be column positions.
    const bool changesRows =
        verb == QLatin1String("INSERT") || verb == QLatin1String("UPDATE") || verb == QLatin1String("DELETE");
    if (!changesRows || hasQuery) numbers.clear();
    if (taken.size() + numbers.size() > kMostLiterals) return false;
    if (taken.isEmpty() && numbers.isEmpty()) return false;

    if (!numbers.isEmpty()) {
        // Rebuild with the numbers as parameters too, the values in the order they stand in the text.
        QString withNumbers;
        withNumbers.reserve(out.size());
        QVariantList ordered;
        qsizetype from = 0;
        qsizetype textIndex = 0;
        const auto takeTexts = [&](qsizetype upTo) {
            for (qsizetype k = from; k < upTo; ++k)
                if (out[k] == u'?') ordered.append(taken[textIndex++]);
            withNumbers += QStringView(out).mid(from, upTo - from);
        };
        for (const Number& number : std::as_const(numbers)) {
            takeTexts(number.at);
            const QString literal = out.mid(number.at, number.length);
            bool whole = false;
            const qlonglong integer = literal.toLongLong(&whole);
            bool ok = false;
            const double real = literal.toDouble(&ok);
            if (!whole && !ok) return false;
            ordered.append(whole ? QVariant(integer) : QVariant(real));
            withNumbers += u'?';
            from = number.at + number.length;
        }
        takeTexts(out.size());
        out = withNumbers;
        taken = ordered;
    }

    *text = out;
    *values = taken;
    return true;
}
