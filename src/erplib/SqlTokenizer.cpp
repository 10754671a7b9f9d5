/*
 * Cuts SQL text into tokens and groups the tokens into statements. tokenizeSql makes one pass and
 * records positions only, so the tokens mean something only together with the text they were read
 * from. isSqlWord and isSqlPunct compare a token with a keyword or an operator in place, and
 * sqlStatementRanges builds on them to find where one statement ends and the next begins. The End
 * token closes the list and lets the later steps look one token ahead without a bounds check.
 */
#include "SqlTokenizer.h"

#include <QSet>

namespace
{

// ASCII first: the program's SQL is ASCII but for the values in it.
bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSpace(QChar c)
{
    // The range from \t to \r also takes in line feed, vertical tab and form feed.
    const char16_t u = c.unicode();
    if (u < 0x80) return u == u' ' || (u >= u'\t' && u <= u'\r');
    return c.isSpace();
}

bool isDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) return u >= u'0' && u <= u'9';
    return c.isDigit();
}

bool isWordStart(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) return isAsciiLetter(u) || u == u'_' || u == u'@' || u == u'#';
    return c.isLetter();
}

bool isWordChar(QChar c)
{
    // A "$" may continue a word but not start one: a$b is one word, while $a is a punctuation
    // character and then a word.
    const char16_t u = c.unicode();
    if (u < 0x80)
        return isAsciiLetter(u) || (u >= u'0' && u <= u'9') || u == u'_' || u == u'@' || u == u'#' || u == u'$';
    return c.isLetterOrNumber();
}

// Index just past a quoted run that starts at `i` and ends with `close` (a doubled `close` stands for
// itself); -1 when the run does not end.
int skipQuoted(QStringView s, int i, QChar close)
{
    // For 'a''b' the scan starts after the opening quote, meets the pair at 2 and 3, jumps to 4
    // and returns 6, just past the closing quote at 5. For an N'...' string the caller passes the
    // position of the quote, not of the N.
    const int n = int(s.size());
    ++i;
    while (i < n) {
        if (s[i] == close) {
            if (i + 1 < n && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return -1;
}

bool holdsLineBreak(QStringView s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

} // namespace

bool tokenizeSql(QStringView s, std::vector<SqlToken>& tokens)
{
    tokens.clear();
    bool complete = true;
    const int n = int(s.size());
    int i = 0;
    // Where the last token ended. It moves only when a token is stored, so blanks and comments
    // gather in front of the next one, and the stretches from spaceStart to end() cover the text
    // without a gap. In "a -- x", a line feed and "b", the second token has spaceStart 1, start 7
    // and lineStart true.
    int spaceStart = 0;
    bool lineStart = false;
    while (i < n) {
        const QChar c = s[i];
        if (isSpace(c)) {
            if (c == u'\r' || c == u'\n') lineStart = true;
            ++i;
            continue;
        }
        // Comments are looked for before punctuation, which would otherwise take the "-" or the
        // "/" as a token. The line break itself is left for the blank branch above, which sets
        // lineStart.
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\r' && s[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            int j = int(s.indexOf(u"*/", i + 2));
            if (j < 0) {
                complete = false;
                j = n;
            } else {
                j += 2;
            }
            if (holdsLineBreak(s.mid(i, j - i))) lineStart = true;
            i = j;
            continue;
        }
        SqlToken t;
        t.start = i;
        t.spaceStart = spaceStart;
        t.lineStart = lineStart;
        int j = i + 1;
        // An unended quote takes the rest of the text as its token, which ends the loop, and the
        // caller learns of it from the false result.
        const auto quoted = [&](int from, QChar close) {
            const int end = skipQuoted(s, from, close);
            if (end < 0) complete = false;
            return end < 0 ? n : end;
        };
        if (c == u'\'') {
            t.kind = SqlTokenKind::String;
            j = quoted(i, u'\'');
        } else if ((c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'') {
            // This branch must stand before the word branch, since N is a letter too; an N with no
            // quote right after it falls through and becomes a word.
            t.kind = SqlTokenKind::String;
            j = quoted(i + 1, u'\'');
        } else if (c == u'"') {
            t.kind = SqlTokenKind::Quoted;
            j = quoted(i, u'"');
        } else if (c == u'[') {
            t.kind = SqlTokenKind::Quoted;
            j = quoted(i, u']');
        } else if (c == kTextMarker || c == kNumberMarker) {
            t.kind = c == kTextMarker ? SqlTokenKind::String : SqlTokenKind::Number;
            t.marker = true;
            while (j < n && s[j] >= u'0' && s[j] <= u'9')
                ++j;
        } else if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(s[i + 1]))) {
            t.kind = SqlTokenKind::Number;
            // Starts again at i because the number may open with its point, as .5 does. A sign in
            // front is not part of the number; it is a punctuation token of its own.
            j = i;
            while (j < n && isDigit(s[j]))
                ++j;
            if (j < n && s[j] == u'.') {
                ++j;
                while (j < n && isDigit(s[j]))
                    ++j;
            }
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                // The exponent is taken only when a digit follows the e and its optional sign.
                // 1.5E-3 is one token of length 6, while 12e gives the number 12 and then the word
                // e.
                int k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
                if (k < n && isDigit(s[k])) {
                    j = k;
                    while (j < n && isDigit(s[j]))
                        ++j;
                }
            }
        } else if (isWordStart(c)) {
            t.kind = SqlTokenKind::Word;
            while (j < n && isWordChar(s[j]))
                ++j;
        } else {
            t.kind = SqlTokenKind::Punct;
            // Without this list <= would come out as two tokens. Punctuation that is not in the
            // list is taken one character at a time.
            static const char* const twoChars[] = {"<=", ">=", "<>", "!=", "||", "!<", "!>", "=="};
            for (const char* op : twoChars) {
                if (i + 1 < n && s[i] == QLatin1Char(op[0]) && s[i + 1] == QLatin1Char(op[1])) {
                    j = i + 2;
                    break;
                }
            }
        }
        t.length = j - i;
        tokens.push_back(t);
        i = j;
        spaceStart = j;
        lineStart = false;
    }
    // Even an empty text gets this token. Its spaceStart and lineStart describe whatever blanks
    // and comments follow the last real token.
    SqlToken end;
    end.kind = SqlTokenKind::End;
    end.start = n;
    end.spaceStart = spaceStart;
    end.lineStart = lineStart;
    tokens.push_back(end);
    return complete;
}

namespace
{

const QSet<QString>& reservedWords()
{
    // Built once, on the first call, and only read after that.
    static const QSet<QString> words = {
        QStringLiteral("SELECT"),     QStringLiteral("FROM"),       QStringLiteral("WHERE"),
        QStringLiteral("AND"),        QStringLiteral("OR"),         QStringLiteral("NOT"),
        QStringLiteral("AS"),         QStringLiteral("ON"),         QStringLiteral("JOIN"),
        QStringLiteral("INNER"),      QStringLiteral("LEFT"),       QStringLiteral("RIGHT"),
        QStringLiteral("OUTER"),      QStringLiteral("CROSS"),      QStringLiteral("FULL"),
        QStringLiteral("GROUP"),      QStringLiteral("ORDER"),      QStringLiteral("BY"),
        QStringLiteral("HAVING"),     QStringLiteral("UNION"),      QStringLiteral("ALL"),
        QStringLiteral("DISTINCT"),   QStringLiteral("TOP"),        QStringLiteral("INTO"),
        QStringLiteral("VALUES"),     QStringLiteral("SET"),        QStringLiteral("UPDATE"),
        QStringLiteral("INSERT"),     QStringLiteral("DELETE"),     QStringLiteral("IS"),
        QStringLiteral("LIKE"),       QStringLiteral("IN"),         QStringLiteral("BETWEEN"),
        QStringLiteral("EXISTS"),     QStringLiteral("THEN"),       QStringLiteral("ELSE"),
        QStringLiteral("WHEN"),       QStringLiteral("END"),        QStringLiteral("CASE"),
        QStringLiteral("ASC"),        QStringLiteral("DESC"),       QStringLiteral("LIMIT"),
        QStringLiteral("WITH"),       QStringLiteral("ESCAPE"),     QStringLiteral("COLLATE"),
        QStringLiteral("BEGIN"),      QStringLiteral("COMMIT"),     QStringLiteral("ROLLBACK"),
        QStringLiteral("CREATE"),     QStringLiteral("DROP"),       QStringLiteral("ALTER"),
        QStringLiteral("TABLE"),      QStringLiteral("INDEX"),      QStringLiteral("VIEW"),
        QStringLiteral("PRIMARY"),    QStringLiteral("KEY"),        QStringLiteral("DEFAULT"),
        QStringLiteral("CHECK"),      QStringLiteral("UNIQUE"),     QStringLiteral("EXCEPT"),
        QStringLiteral("INTERSECT"),  QStringLiteral("OFFSET"),     QStringLiteral("EXEC"),
        QStringLiteral("EXECUTE"),    QStringLiteral("IF"),         QStringLiteral("RETURN"),
        QStringLiteral("DECLARE"),    QStringLiteral("TRAN"),       QStringLiteral("TRANSACTION"),
        QStringLiteral("REFERENCES"), QStringLiteral("CONSTRAINT"), QStringLiteral("TRUNCATE"),
        QStringLiteral("USING"),      QStringLiteral("NATURAL"),    QStringLiteral("OVER"),
    };
    return words;
}

} // namespace

bool isReservedSqlWord(QStringView word)
{
    // The set holds upper-case words, so the word is raised before the lookup.
    return reservedWords().contains(word.toString().toUpper());
}

bool isSqlWord(QStringView text, const SqlToken& t, const char* upper)
{
    // The kind is checked first, so the quoted name [SELECT] does not pass for the keyword. The
    // word to compare with must be given in upper-case ASCII, because only the text's letters are
    // folded. Both lengths count: IN fails against INTO inside the loop, and INTO fails against IN
    // at the final test.
    if (t.kind != SqlTokenKind::Word) return false;
    const QChar* c = text.data() + t.start;
    int k = 0;
    for (; upper[k]; ++k) {
        if (k == t.length) return false;
        const char16_t u = c[k].unicode();
        if ((u >= u'a' && u <= u'z' ? char16_t(u - 32) : u) != char16_t(upper[k])) return false;
    }
    return k == t.length;
}

bool isSqlPunct(QStringView text, const SqlToken& t, const char* punct)
{
    if (t.kind != SqlTokenKind::Punct) return false;
    const QChar* c = text.data() + t.start;
    int k = 0;
    for (; punct[k]; ++k) {
        if (k == t.length || c[k].unicode() != char16_t(punct[k])) return false;
    }
    return k == t.length;
}

namespace
{

bool anyWord(QStringView text, const SqlToken& t, std::initializer_list<const char*> words)
{
    if (t.kind != SqlTokenKind::Word) return false;
    for (const char* w : words)
        if (isSqlWord(text, t, w)) return true;
    return false;
}

bool isStatementKeyword(QStringView text, const SqlToken& t)
{
    return anyWord(text, t,
                   {"INSERT", "UPDATE", "DELETE", "BEGIN", "COMMIT", "ROLLBACK", "CREATE", "DROP", "ALTER", "EXEC",
                    "EXECUTE", "TRUNCATE", "SELECT"});
}

// A token after which a statement keyword on the next line still belongs to the same statement.
bool continuesStatement(QStringView text, const SqlToken& t)
{
    // These tokens leave a statement open. In CREATE VIEW v AS with SELECT on the next line, the
    // AS keeps the SELECT in the same statement.
    if (t.kind == SqlTokenKind::Punct)
        return isSqlPunct(text, t, "(") || isSqlPunct(text, t, ",") || isSqlPunct(text, t, "=");
    return anyWord(text, t,
                   {"UNION", "ALL", "EXCEPT", "INTERSECT", "AS", "IN",      "EXISTS", "THEN",   "ELSE",  "WHEN",
                    "AND",   "OR",  "NOT",    "DO",        "ON", "INSTEAD", "OF",     "BEFORE", "AFTER", "FOR"});
}

// The word GO with nothing after it on its line (whether it starts one is for the caller to check).
bool isGoLine(QStringView text, const std::vector<SqlToken>& toks, int i)
{
    // The token after i must exist, so i may not be the End token. GO followed by another token on
    // its line is not a separator.
    return isSqlWord(text, toks[i], "GO") && (toks[i + 1].kind == SqlTokenKind::End || toks[i + 1].lineStart);
}

} // namespace

std::vector<std::pair<int, int>> sqlStatementRanges(QStringView text, const std::vector<SqlToken>& toks)
{
    std::vector<std::pair<int, int>> ranges;
    // All the state below belongs to the statement that began at token `start`. Each token is
    // first tested as a boundary and only then counted into that state, so a keyword that opens a
    // statement is counted in the new one.
    const int n = int(toks.size()) - 1; // without End
    int start = 0;
    int depth = 0;
    bool sawQuery = false; // a top-level SELECT or VALUES in the current statement
    int triggerState = 0;  // 1 inside CREATE TRIGGER before its body, 2 inside the body
    int caseDepth = 0;

    // An empty range is dropped, so ";;" adds nothing. The state is cleared here, but `start` is
    // not moved: the caller sets it, past a separator or onto the keyword that opens the next
    // statement.
    const auto flush = [&](int to) {
        if (to > start) ranges.emplace_back(start, to);
        depth = 0;
        sawQuery = false;
        triggerState = 0;
        caseDepth = 0;
    };
    const auto word = [&](const SqlToken& t, const char* w) { return isSqlWord(text, t, w); };

    for (int i = 0; i < n; ++i) {
        const SqlToken& t = toks[i];
        const bool punct = t.kind == SqlTokenKind::Punct && t.length == 1;
        // Stays zero for anything but a one-character punctuation token, so the comparisons with c
        // below cannot match a string or a name.
        const char16_t c = punct ? text[t.start].unicode() : u'\0';
        // Inside parentheses, or while a trigger body is open, no token is a boundary, because a
        // body has its own ";" and statement keywords.
        if (depth == 0 && triggerState != 2) {
            if (c == u';') {
                flush(i);
                start = i + 1;
                continue;
            }
            if (i > start && t.lineStart) {
                if (isGoLine(text, toks, i)) {
                    flush(i);
                    start = i + 1;
                    continue;
                }
                if (isStatementKeyword(text, t) && !continuesStatement(text, toks[i - 1])) {
                    const SqlToken& first = toks[start];
                    // After INSERT INTO t, a SELECT on the next line is the source of the rows and
                    // stays. A further SELECT, or one after a top-level VALUES, finds sawQuery set
                    // and starts a new statement. A query inside the parentheses of a WITH does
                    // not set sawQuery, so the main SELECT still joins it.
                    const bool continuesQuery =
                        word(t, "SELECT") && !sawQuery && (word(first, "INSERT") || word(first, "WITH"));
                    if (!continuesQuery) {
                        flush(i);
                        start = i;
                    }
                }
            } else if (i == start && isGoLine(text, toks, i)) {
                // A GO that would be the first token of a statement, as at the start of the text
                // or right after another separator, is stepped over. There is nothing before it to
                // flush.
                start = i + 1;
                continue;
            }
        }
        // Looking at the token after TEMP cannot run past the list, as End follows the last token.
        if (i == start + 1 && word(toks[start], "CREATE") &&
            (word(t, "TRIGGER") || ((word(t, "TEMP") || word(t, "TEMPORARY")) && word(toks[i + 1], "TRIGGER"))))
            triggerState = 1;
        // A ")" without its "(" is ignored. A negative depth would never equal zero again at the
        // right place, and later separators would be missed.
        if (c == u'(')
            ++depth;
        else if (c == u')' && depth > 0)
            --depth;
        else if (depth == 0 && t.kind == SqlTokenKind::Word && (word(t, "SELECT") || word(t, "VALUES")))
            sawQuery = true;
        if (triggerState == 1 && word(t, "BEGIN")) {
            triggerState = 2;
        } else if (triggerState == 2) {
            // CASE and the body share the word END, so open CASEs are counted. In BEGIN ... CASE
            // ... END ... END the first END takes caseDepth from 1 to 0 and the second one closes
            // the body.
            if (word(t, "CASE"))
                ++caseDepth;
            else if (word(t, "END")) {
                if (caseDepth > 0)
                    --caseDepth;
                else
                    triggerState = 3; // body closed: the statement ends at the next separator
            }
        }
    }
    // The last statement needs no separator after it.
    flush(n);
    return ranges;
}
