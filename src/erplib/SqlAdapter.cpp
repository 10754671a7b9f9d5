/*
 * Turns T-SQL text into SQLite's dialect by editing a list of tokens and joining it back into
 * text. adaptSqlStatement() tokenizes one statement and sends the same list through eight passes
 * in a fixed order, because later passes look for words that earlier ones have written, such as
 * tsql_left, LIMIT or COLLATE. Each pass finds its place by index, splices tokens in or out and
 * then corrects its index for the new length. Text that no pass touches keeps its spacing, since
 * each token carries the blanks before it. The batch functions split the text first and put each
 * statement through those passes, while singleTableOfSelect() borrows the first two just to read a
 * table name.
 */
#include "SqlAdapter.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <vector>

#include "SqlTokenizer.h"

namespace
{

// ---------------------------------------------------------------------------------------------------------
// Tokens, as SqlTokenizer reads them, each with its own text and the blanks and comments that stand before
// it, so that a statement that is not rewritten comes back character for character.

using Kind = SqlTokenKind;

struct Token {
    // A default-made token counts as End, which is what peek() hands out for a position outside
    // the list.
    Kind kind = Kind::End;
    QString text;
    QString ws;
    bool marker = false; // a value marker of a statement's shape

    // Case is ignored, but the kind must be Word, so a quoted name such as [from] does not match
    // the keyword FROM.
    bool isWord(const char* upper) const
    {
        return kind == Kind::Word && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
    }
    // The whole token has to match: a "||" token is not a "|".
    bool isPunct(const char* p) const { return kind == Kind::Punct && text == QLatin1String(p); }
    bool startsLine() const { return ws.contains(u'\r') || ws.contains(u'\n'); }
};

using Tokens = std::vector<Token>;

// The token at `i`, or an End token past the end.
const Token& peek(const Tokens& toks, int i)
{
    // Static, so that the reference handed back outlives the call.
    static const Token end;
    return i >= 0 && i < int(toks.size()) ? toks[i] : end;
}

// Copies text and blanks out of `s`, so the tokens can be edited freely and do not depend on `s`
// afterwards. The End token stays in the list; the passes count on it when they look one token
// ahead.
Tokens tokenize(const QString& s)
{
    std::vector<SqlToken> read;
    tokenizeSql(s, read);
    Tokens toks;
    toks.reserve(read.size());
    for (const SqlToken& r : read) {
        Token t;
        t.kind = r.kind;
        t.text = s.mid(r.start, r.length);
        t.ws = s.mid(r.spaceStart, r.start - r.spaceStart);
        t.marker = r.marker;
        toks.push_back(std::move(t));
    }
    return toks;
}

// The text of [from, to) with its inner spacing. The blanks before the first token are left out
// unless `keepFirstWs` is set, because callers put the piece behind text of their own.
QString join(const Tokens& toks, int from, int to, bool keepFirstWs = false)
{
    QString out;
    for (int i = from; i < to; ++i) {
        if (i > from || keepFirstWs) out += toks[i].ws;
        out += toks[i].text;
    }
    return out;
}

// Takes in the End token too, so that blanks held before it are written back.
QString joinAll(const Tokens& toks)
{
    QString out;
    for (const Token& t : toks)
        out += t.ws + t.text;
    return out;
}

// Tokens of a rewritten piece (without its End token); the first one takes `ws`.
Tokens piece(const QString& text, const QString& ws)
{
    // Tokenized afresh, so that later passes see the new text as ordinary words and parentheses
    // and can rewrite it further.
    Tokens toks = tokenize(text);
    // The piece goes into the middle of a list that has its own End token; a second one would stop
    // the scans there.
    toks.pop_back();
    if (!toks.empty()) toks.front().ws = ws;
    return toks;
}

// `with` may be longer or shorter than the range it replaces, so indexes at or past `to` and
// references into the list are out of date after the call. Callers either work from the back or
// set their index anew.
void replaceRange(Tokens& toks, int from, int to, const Tokens& with)
{
    toks.erase(toks.begin() + from, toks.begin() + to);
    toks.insert(toks.begin() + from, with.begin(), with.end());
}

// Removes [from, to); the token after keeps the blanks of the removed run when it had none.
void eraseRange(Tokens& toks, int from, int to)
{
    if (from >= to) return;
    const QString ws = toks[from].ws;
    toks.erase(toks.begin() + from, toks.begin() + to);
    // Relies on a token being left at `from`, so the removed range must stop before the End token.
    Token& next = toks[from];
    // In "FROM t (NOLOCK)WHERE" the word after the hint has no blank of its own; without this it
    // would join up as "tWHERE".
    if (next.ws.isEmpty() && !ws.isEmpty() && next.kind != Kind::Punct && next.kind != Kind::End)
        next.ws = QStringLiteral(" ");
}

// Puts an unquoted word at `at` and moves everything from there one place up; indexes from `at` on
// have to be raised by one.
void insertWord(Tokens& toks, int at, const QString& word, const QString& ws = QStringLiteral(" "))
{
    // `ws` may refer to a token of this same list, so it is copied into `t` before the insert
    // moves the elements.
    Token t;
    t.kind = Kind::Word;
    t.text = word;
    t.ws = ws;
    toks.insert(toks.begin() + at, t);
}

// Index of the ")" that closes the "(" at `open`, or -1.
int matchParen(const Tokens& toks, int open)
{
    int depth = 0;
    for (int i = open; i < int(toks.size()); ++i) {
        if (toks[i].isPunct("("))
            ++depth;
        else if (toks[i].isPunct(")") && --depth == 0)
            return i;
    }
    return -1;
}

// The mirror of matchParen(): counts leftwards from the ")" at `close` to the "(" that opens it,
// or gives -1.
int matchParenBack(const Tokens& toks, int close)
{
    int depth = 0;
    for (int i = close; i >= 0; --i) {
        if (toks[i].isPunct(")"))
            ++depth;
        else if (toks[i].isPunct("(") && --depth == 0)
            return i;
    }
    return -1;
}

// Index of the END that closes the CASE at `caseAt`, or -1. Nested CASEs are counted, so in CASE
// .. CASE .. END .. END the second END is found.
int matchCase(const Tokens& toks, int caseAt)
{
    int depth = 0;
    for (int i = caseAt; i < int(toks.size()); ++i) {
        if (toks[i].isWord("CASE"))
            ++depth;
        else if (toks[i].isWord("END") && --depth == 0)
            return i;
    }
    return -1;
}

// Counts leftwards from the END at `endAt` to its own CASE, or gives -1; used where an operand is
// read from right to left.
int matchCaseBack(const Tokens& toks, int endAt)
{
    int depth = 0;
    for (int i = endAt; i >= 0; --i) {
        if (toks[i].isWord("END"))
            ++depth;
        else if (toks[i].isWord("CASE") && --depth == 0)
            return i;
    }
    return -1;
}

// Only unquoted words can be reserved, so a quoted [order] still passes as a name.
bool isReserved(const Token& t)
{
    return t.kind == Kind::Word && isReservedSqlWord(t.text);
}

// A value or a name that can stand as an operand.
bool isAtomToken(const Token& t)
{
    return t.kind == Kind::String || t.kind == Kind::Number || t.kind == Kind::Quoted ||
           (t.kind == Kind::Word && !isReserved(t));
}

// ---------------------------------------------------------------------------------------------------------
// Literals

QString unquote(const QString& literal)
{
    // Expects plain '..' with an N prefix already cut off: 'it''s' gives it's.
    QString inner = literal.mid(1, literal.size() - 2);
    return inner.replace(QLatin1String("''"), QLatin1String("'"));
}

// The name inside "..." or [...], or the word itself.
QString bareName(const Token& t)
{
    if (t.kind != Kind::Quoted) return t.text;
    // Cuts one delimiter at each end; the doubled closing one inside stands for itself, so [a]]b]
    // gives a]b.
    QString inner = t.text.mid(1, t.text.size() - 2);
    if (t.text.startsWith(u'[')) return inner.replace(QLatin1String("]]"), QLatin1String("]"));
    return inner.replace(QLatin1String("\"\""), QLatin1String("\""));
}

// ---------------------------------------------------------------------------------------------------------
// Rewrites, in the order adaptSqlStatement applies them.

void rewriteTokens(Tokens& toks)
{
    // Stops one short of the end, so toks[i + 1] exists and the End token is not rewritten.
    for (int i = 0; i < int(toks.size()) - 1; ++i) {
        Token& t = toks[i];
        const bool call = toks[i + 1].isPunct("(");
        if (t.kind == Kind::Quoted && t.text.startsWith(u'[')) {
            t.text = sqliteQuotedName(bareName(t));
        } else if (t.kind == Kind::String && !t.marker) {
            if (!t.text.startsWith(u'\'')) t.text = t.text.mid(1); // N'..'
            // Applies to each literal that reads as a date, wherever it stands in the statement:
            // '5/3/24' turns into '2024-03-05 00:00:00'. Value markers were excluded above, so
            // their text stays as it is.
            const QString iso = isoFromDateLiteral(unquote(t.text));
            if (!iso.isEmpty()) t.text = QLatin1Char('\'') + iso + QLatin1Char('\'');
        } else if (t.isWord("@@IDENTITY")) {
            // @@IDENTITY is written without parentheses, so they are part of the new text;
            // SCOPE_IDENTITY below keeps its own and only the name changes.
            t.text = QStringLiteral("last_insert_rowid()");
        } else if (t.isWord("SCOPE_IDENTITY") && call) {
            t.text = QStringLiteral("last_insert_rowid");
        } else if (t.isWord("ISNULL") && call) {
            t.text = QStringLiteral("ifnull");
        } else if (t.isWord("LEFT") && call) {
            // Only before "(", so that LEFT JOIN stays a join; the same holds for RIGHT. Later
            // passes know these calls under their new names.
            t.text = QStringLiteral("tsql_left");
        } else if (t.isWord("RIGHT") && call) {
            t.text = QStringLiteral("tsql_right");
        }
    }
    // dbo.name -> name
    for (int i = 0; i + 2 < int(toks.size()); ++i) {
        const Token& t = toks[i];
        const bool dbo = t.isWord("DBO") || (t.kind == Kind::Quoted &&
                                             bareName(t).compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0);
        // The dot and the name must touch, with no blanks or comments between them, for the prefix
        // to go.
        if (dbo && toks[i + 1].isPunct(".") && toks[i + 1].ws.isEmpty() &&
            (toks[i + 2].kind == Kind::Word || toks[i + 2].kind == Kind::Quoted) && toks[i + 2].ws.isEmpty()) {
            // Copied first, because `t` refers to a slot that the erase below overwrites. The name
            // then takes the blanks of the prefix, which keeps "FROM dbo.t" as "FROM t".
            const QString ws = t.ws;
            toks.erase(toks.begin() + i, toks.begin() + i + 2);
            toks[i].ws = ws;
        }
    }
}

// Decides what dropTableHints() removes. A word that is not listed here keeps the whole WITH (...)
// around it in the statement.
bool isHintWord(const Token& t)
{
    static const QSet<QString> hints = {
        QStringLiteral("NOLOCK"),         QStringLiteral("READUNCOMMITTED"), QStringLiteral("UPDLOCK"),
        QStringLiteral("ROWLOCK"),        QStringLiteral("HOLDLOCK"),        QStringLiteral("NOWAIT"),
        QStringLiteral("READPAST"),       QStringLiteral("TABLOCK"),         QStringLiteral("TABLOCKX"),
        QStringLiteral("PAGLOCK"),        QStringLiteral("XLOCK"),           QStringLiteral("SERIALIZABLE"),
        QStringLiteral("REPEATABLEREAD"), QStringLiteral("READCOMMITTED"),   QStringLiteral("READCOMMITTEDLOCK"),
        QStringLiteral("NOEXPAND"),       QStringLiteral("FORCESEEK"),
    };
    return t.kind == Kind::Word && hints.contains(t.text.toUpper());
}

// WITH (NOLOCK, ...) and a bare (NOLOCK) after a table name are dropped.
void dropTableHints(Tokens& toks)
{
    for (int i = 0; i < int(toks.size()) - 1; ++i) {
        if (toks[i].isWord("WITH") && toks[i + 1].isPunct("(")) {
            const int close = matchParen(toks, i + 1);
            // An unclosed or empty list is left as written.
            if (close < 0 || close == i + 2) continue;
            // One token that is neither a hint nor a comma keeps the whole clause, which also
            // leaves the WITH of a column definition or an option list alone.
            bool allHints = true;
            for (int k = i + 2; k < close && allHints; ++k)
                allHints = isHintWord(toks[k]) || toks[k].isPunct(",");
            if (allHints) {
                eraseRange(toks, i, close + 1);
                // The token behind the clause has moved to `i`; stepping back lets the loop look
                // at it next.
                --i;
            }
        } else if (i > 0 && toks[i].isPunct("(") && i + 2 < int(toks.size()) && isHintWord(toks[i + 1]) &&
                   toks[i + 2].isPunct(")") && (toks[i - 1].kind == Kind::Word || toks[i - 1].kind == Kind::Quoted)) {
            // This form takes exactly one hint word in parentheses directly after a word or a
            // name; a list needs WITH.
            eraseRange(toks, i, i + 3);
            --i;
        }
    }
}

// BEGIN/COMMIT/ROLLBACK TRAN[SACTION] [name], DELETE t, INSERT t.
void rewriteStatementStart(Tokens& toks)
{
    // A list with nothing but End has no second token to look at.
    if (toks.size() < 2) return;
    const Token& first = toks[0];
    if (first.isWord("BEGIN") || first.isWord("COMMIT") || first.isWord("ROLLBACK")) {
        if (toks[1].isWord("TRAN") || toks[1].isWord("TRANSACTION") ||
            (!first.isWord("BEGIN") && toks[1].isWord("WORK"))) {
            // The name goes only when it ends the statement: BEGIN TRAN t1 becomes BEGIN, while a
            // word with more text behind it stays.
            int to = 2;
            if (toks.size() > 3 && toks[2].kind == Kind::Word && !isReserved(toks[2]) &&
                (toks[3].kind == Kind::End || toks[3].isPunct(";")))
                to = 3; // transaction name
            toks.erase(toks.begin() + 1, toks.begin() + to);
        }
    } else if (first.isWord("DELETE") && !toks[1].isWord("FROM") && toks[1].kind != Kind::End) {
        // The new word takes over the blanks that stood before the table, and the table gets a
        // single one, so a line break after DELETE stays after DELETE.
        insertWord(toks, 1, QStringLiteral("FROM"), toks[1].ws);
        toks[2].ws = QStringLiteral(" ");
    } else if (first.isWord("INSERT") && !toks[1].isWord("INTO") && toks[1].kind != Kind::End) {
        insertWord(toks, 1, QStringLiteral("INTO"), toks[1].ws);
        toks[2].ws = QStringLiteral(" ");
    }
}

// Top-level comma-separated ranges of (from, to).
std::vector<std::pair<int, int>> splitArguments(const Tokens& toks, int from, int to)
{
    // Commas inside parentheses do not split: "DECIMAL(10, 2), x" gives two ranges, not three. An
    // empty input still gives one range, itself empty, so the result has at least one element.
    std::vector<std::pair<int, int>> args;
    int depth = 0, start = from;
    for (int i = from; i < to; ++i) {
        if (toks[i].isPunct("("))
            ++depth;
        else if (toks[i].isPunct(")"))
            --depth;
        else if (depth == 0 && toks[i].isPunct(",")) {
            args.emplace_back(start, i);
            start = i + 1;
        }
    }
    args.emplace_back(start, to);
    return args;
}

// The SQLite expression that converts `expr` to the T-SQL type written in `type`.
QString convertedTo(const QString& expr, const Tokens& toks, int typeFrom, int typeTo)
{
    // Used only by the last line, which passes a type not known here through as written.
    const QString typeText = join(toks, typeFrom, typeTo).trimmed();
    const QString type = typeFrom < typeTo ? toks[typeFrom].text.toUpper() : QString();
    // The numbers in the type in order, so for DECIMAL(10, 2) sizes[0] is the precision 10 and
    // sizes[1] the scale 2.
    QList<int> sizes;
    for (int k = typeFrom; k < typeTo; ++k) {
        if (toks[k].kind == Kind::Number) sizes.append(toks[k].text.toInt());
    }
    static const QSet<QString> integers = {QStringLiteral("INT"),     QStringLiteral("INTEGER"),
                                           QStringLiteral("BIGINT"),  QStringLiteral("SMALLINT"),
                                           QStringLiteral("TINYINT"), QStringLiteral("BIT")};
    static const QSet<QString> texts = {QStringLiteral("VARCHAR"), QStringLiteral("NVARCHAR"), QStringLiteral("CHAR"),
                                        QStringLiteral("NCHAR"),   QStringLiteral("TEXT"),     QStringLiteral("NTEXT")};
    if (integers.contains(type)) return QStringLiteral("CAST(%1 AS INTEGER)").arg(expr);
    if (texts.contains(type)) {
        // The length becomes a cut: VARCHAR(10) gives SUBSTR(CAST(x AS TEXT), 1, 10). VARCHAR(MAX)
        // holds no number and is not cut.
        if (!sizes.isEmpty()) return QStringLiteral("SUBSTR(CAST(%1 AS TEXT), 1, %2)").arg(expr).arg(sizes.first());
        return QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
    }
    if (type == QLatin1String("DECIMAL") || type == QLatin1String("NUMERIC")) {
        // With one size or none the scale is 0, as in SQL Server, so DECIMAL(10) rounds to whole
        // numbers.
        if (sizes.size() > 1) return QStringLiteral("ROUND(CAST(%1 AS REAL), %2)").arg(expr).arg(sizes[1]);
        return QStringLiteral("ROUND(CAST(%1 AS REAL), 0)").arg(expr);
    }
    // The money types keep four decimals.
    if (type == QLatin1String("MONEY") || type == QLatin1String("SMALLMONEY"))
        return QStringLiteral("ROUND(CAST(%1 AS REAL), 4)").arg(expr);
    if (type == QLatin1String("FLOAT") || type == QLatin1String("REAL"))
        return QStringLiteral("CAST(%1 AS REAL)").arg(expr);
    if (type == QLatin1String("DATETIME") || type == QLatin1String("SMALLDATETIME") ||
        type == QLatin1String("DATETIME2"))
        return QStringLiteral("datetime(%1)").arg(expr);
    // date() cuts off the time and datetime() puts midnight back, so the result has the same
    // "yyyy-MM-dd hh:mm:ss" form as the rewritten date literals and compares with them as text.
    if (type == QLatin1String("DATE")) return QStringLiteral("datetime(date(%1))").arg(expr);
    return QStringLiteral("CAST(%1 AS %2)").arg(expr, typeText);
}

// CONVERT(type, x [, style]) and CAST(x AS date type).
void rewriteConversions(Tokens& toks)
{
    for (int i = 0; i < int(toks.size()) - 1; ++i) {
        if (!toks[i + 1].isPunct("(")) continue;
        const bool convert = toks[i].isWord("CONVERT");
        const bool cast = toks[i].isWord("CAST");
        if (!convert && !cast) continue;
        const int close = matchParen(toks, i + 1);
        if (close < 0) continue;
        QString replacement;
        if (convert) {
            const auto args = splitArguments(toks, i + 2, close);
            // Without both a type and a value the call is left as written.
            if (args.size() < 2) continue;
            // The first argument is the type, the second the value; a style plays no part in the
            // result. CONVERT(DECIMAL(10, 2), x) becomes ROUND(CAST(x AS REAL), 2).
            replacement =
                convertedTo(join(toks, args[1].first, args[1].second).trimmed(), toks, args[0].first, args[0].second);
        } else {
            // Looks for the AS of this CAST itself; one inside nested parentheses belongs to an
            // inner call.
            int as = -1, depth = 0;
            for (int k = i + 2; k < close; ++k) {
                if (toks[k].isPunct("("))
                    ++depth;
                else if (toks[k].isPunct(")"))
                    --depth;
                else if (depth == 0 && toks[k].isWord("AS"))
                    as = k;
            }
            if (as < 0 || as + 1 >= close) continue;
            const QString type = toks[as + 1].text.toUpper();
            // Other casts are left to SQLite's own CAST. Date types cannot be: SQLite gives
            // DATETIME numeric affinity, so casting '2024-03-05' to it yields 2024.
            if (type != QLatin1String("DATETIME") && type != QLatin1String("SMALLDATETIME") &&
                type != QLatin1String("DATETIME2") && type != QLatin1String("DATE"))
                continue;
            replacement = convertedTo(join(toks, i + 2, as).trimmed(), toks, as + 1, close);
        }
        // `i` is not moved past the replacement, so a conversion nested in the value gets its
        // turn: CONVERT(INT, CONVERT(MONEY, x)) first becomes CAST(CONVERT(MONEY, x) AS INTEGER),
        // and the loop then reaches the inner one.
        replaceRange(toks, i, close + 1, piece(replacement, toks[i].ws));
    }
}

// End of the SELECT whose keyword is at `select`: the closing parenthesis of its subquery, a ";" or the
// end of the text.
int endOfSelect(const Tokens& toks, int select)
{
    // Counting starts after SELECT, so a ")" met at depth 0 was opened before it and ends the
    // subquery.
    int depth = 0;
    for (int i = select + 1; i < int(toks.size()); ++i) {
        const Token& t = toks[i];
        if (t.kind == Kind::End) return i;
        if (t.isPunct("("))
            ++depth;
        else if (t.isPunct(")")) {
            if (depth == 0) return i;
            --depth;
        } else if (depth == 0 && t.isPunct(";"))
            return i;
    }
    return int(toks.size()) - 1;
}

// SELECT [DISTINCT] TOP n / TOP (n) -> LIMIT n at the end of that SELECT.
void rewriteTop(Tokens& toks)
{
    for (int i = 0; i < int(toks.size()); ++i) {
        if (!toks[i].isWord("SELECT")) continue;
        int top = i + 1;
        if (toks[top].isWord("DISTINCT") || toks[top].isWord("ALL")) ++top;
        if (!toks[top].isWord("TOP")) continue;
        QString count;
        int last = -1;
        // Only a literal number is taken, bare or in parentheses; TOP (@n) stays as written.
        if (peek(toks, top + 1).kind == Kind::Number) {
            count = toks[top + 1].text;
            last = top + 1;
        } else if (peek(toks, top + 1).isPunct("(") && peek(toks, top + 2).kind == Kind::Number &&
                   peek(toks, top + 3).isPunct(")")) {
            count = toks[top + 2].text;
            last = top + 3;
        }
        // PERCENT and WITH TIES have no counterpart in LIMIT, so these statements are not changed.
        if (last < 0 || peek(toks, last + 1).isWord("PERCENT") ||
            (peek(toks, last + 1).isWord("WITH") && peek(toks, last + 2).isWord("TIES")))
            continue;
        eraseRange(toks, top, last + 1);
        // Searched only after the erase, which shifts the indexes. SELECT TOP 5 a FROM t ORDER BY
        // a becomes SELECT a FROM t ORDER BY a LIMIT 5; in a subquery the limit lands before its
        // closing parenthesis.
        const int end = endOfSelect(toks, i);
        Token limit;
        limit.kind = Kind::Word;
        limit.text = QStringLiteral("LIMIT");
        limit.ws = QStringLiteral(" ");
        Token number;
        number.kind = Kind::Number;
        number.text = count;
        number.ws = QStringLiteral(" ");
        toks.insert(toks.begin() + end, {limit, number});
    }
}

// In a select list, alias = expr -> expr AS alias.
void rewriteSelectAliases(Tokens& toks)
{
    for (int i = 0; i < int(toks.size()); ++i) {
        if (!toks[i].isWord("SELECT")) continue;
        int from = i + 1;
        if (toks[from].isWord("DISTINCT") || toks[from].isWord("ALL")) ++from;
        int depth = 0, to = from;
        // Finds the end of the select list. LIMIT counts as an end because rewriteTop() has
        // already run and may have put one behind a SELECT that has no FROM.
        for (; to < int(toks.size()); ++to) {
            const Token& t = toks[to];
            if (t.kind == Kind::End) break;
            if (t.isPunct("("))
                ++depth;
            else if (t.isPunct(")")) {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && (t.isPunct(";") || t.isWord("FROM") || t.isWord("INTO") || t.isWord("WHERE") ||
                                      t.isWord("UNION") || t.isWord("EXCEPT") || t.isWord("INTERSECT") ||
                                      t.isWord("ORDER") || t.isWord("GROUP") || t.isWord("LIMIT")))
                break;
        }
        auto items = splitArguments(toks, from, to);
        // From the last item to the first, so that a replacement does not shift the ranges still
        // to be handled.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const int a = it->first, b = it->second;
            // The shortest form is three tokens: alias, "=" and a one-token expression.
            if (b - a < 3 || !toks[a + 1].isPunct("=")) continue;
            const Token& alias = toks[a];
            // A name starting with @ is a variable, and SELECT @x = 1 is an assignment, not an
            // alias.
            const bool nameToken = (alias.kind == Kind::Word && !isReserved(alias) && !alias.text.startsWith(u'@')) ||
                                   alias.kind == Kind::Quoted;
            if (!nameToken) continue;
            // Built before the list changes, because `alias` refers into it: total = a + b becomes
            // a + b AS total. A subquery inside the item is reached later, as the outer loop goes
            // on token by token.
            const QString text = join(toks, a + 2, b).trimmed() + QStringLiteral(" AS ") + alias.text;
            replaceRange(toks, a, b, piece(text, alias.ws));
        }
    }
}

// Calls whose result is surely text, which lets isTextOperand() turn "+" into "||". LEFT and RIGHT
// appear under the names rewriteTokens() gave them. IFNULL is collated below but not listed here,
// since its result may just as well be a number.
bool isTextFunction(const Token& t)
{
    static const QSet<QString> names = {
        QStringLiteral("LTRIM"),     QStringLiteral("RTRIM"),      QStringLiteral("UPPER"),
        QStringLiteral("LOWER"),     QStringLiteral("SUBSTRING"),  QStringLiteral("SUBSTR"),
        QStringLiteral("TSQL_LEFT"), QStringLiteral("TSQL_RIGHT"), QStringLiteral("REPLICATE"),
        QStringLiteral("SPACE"),     QStringLiteral("STR"),        QStringLiteral("CHAR"),
        QStringLiteral("REPLACE"),   QStringLiteral("TRIM"),
    };
    return t.kind == Kind::Word && names.contains(t.text.toUpper());
}

// Text function results compare as the column they come from would: without regard to case and
// trailing blanks.
void addCollation(Tokens& toks)
{
    static const QSet<QString> names = {
        QStringLiteral("LTRIM"),     QStringLiteral("RTRIM"),      QStringLiteral("UPPER"),
        QStringLiteral("LOWER"),     QStringLiteral("SUBSTRING"),  QStringLiteral("SUBSTR"),
        QStringLiteral("TSQL_LEFT"), QStringLiteral("TSQL_RIGHT"), QStringLiteral("IFNULL"),
    };
    for (int i = 0; i < int(toks.size()) - 1; ++i) {
        if (toks[i].kind != Kind::Word || !toks[i + 1].isPunct("(") || !names.contains(toks[i].text.toUpper()))
            continue;
        const int close = matchParen(toks, i + 1);
        if (close < 0) continue;
        // A collation already written after the call is kept.
        if (!toks[close + 1].isWord("COLLATE")) {
            insertWord(toks, close + 1, QStringLiteral("COLLATE"));
            insertWord(toks, close + 2, QStringLiteral("ERP"));
            Token& next = toks[close + 3];
            // Keeps the new ERP apart from a word that followed the ")" directly.
            if (next.ws.isEmpty() && next.kind != Kind::Punct && next.kind != Kind::End) next.ws = QStringLiteral(" ");
        }
        // Whether found or just inserted, the collation's name stands at close + 2, and the loop
        // goes on behind it. LTRIM(RTRIM(a)) therefore gets one COLLATE, after the outer
        // parenthesis.
        i = close + 2; // the call's own arguments need no collation of their own
    }
}

// ---------------------------------------------------------------------------------------------------------
// "+": text concatenation or addition.

int leftOperandStart(const Tokens& toks, int plus)
{
    // Walks left over the whole chain of operands and operators, since "+" and "-" group from the
    // left: in a - b + c the left operand is a - b. A comma, a comparison or a keyword ends the
    // walk. When nothing stands on the left the result is `plus` itself, which tells rewritePlus()
    // that it is a sign.
    int start = plus;
    int i = plus - 1;
    while (i >= 0) {
        const Token& t = toks[i];
        if (t.isPunct(")")) {
            int open = matchParenBack(toks, i);
            if (open < 0) break;
            // The word before "(" is the function's name and belongs to the operand. CAST is
            // tested by name, so it is taken even where isReserved() holds for it.
            if (open > 0 && toks[open - 1].kind == Kind::Word && !isReserved(toks[open - 1]))
                --open;
            else if (open > 0 && (toks[open - 1].isWord("CAST")))
                --open;
            start = open;
            i = open - 1;
            continue;
        }
        if (t.isWord("END")) {
            // CASE .. END is one operand; the keywords within it would otherwise end the walk.
            const int c = matchCaseBack(toks, i);
            if (c < 0) break;
            start = c;
            i = c - 1;
            continue;
        }
        if (isAtomToken(t) || t.isWord("COLLATE") || t.isPunct(".") || t.isPunct("*") || t.isPunct("/") ||
            t.isPunct("%") || t.isPunct("-") || t.isPunct("+") || t.isPunct("||")) {
            start = i;
            --i;
            continue;
        }
        break;
    }
    return start;
}

// One past the right operand of the "+" at `plus`, or -1 when there is none.
int rightOperandEnd(const Tokens& toks, int plus)
{
    // Unlike the left side, this takes a single term and stops at the next "+" or "-", which
    // rewritePlus() handles in its own turn.
    int i = plus + 1;
    // A sign belongs to the operand that follows it.
    if (toks[i].isPunct("-") || toks[i].isPunct("+")) ++i;
    for (;;) {
        const Token& t = toks[i];
        if (t.isWord("CASE")) {
            const int e = matchCase(toks, i);
            if (e < 0) return -1;
            i = e + 1;
        } else if ((t.kind == Kind::Word && (!isReserved(t) || t.isWord("CAST"))) && toks[i + 1].isPunct("(")) {
            const int close = matchParen(toks, i + 1);
            if (close < 0) return -1;
            i = close + 1;
        } else if (t.isPunct("(")) {
            const int close = matchParen(toks, i);
            if (close < 0) return -1;
            i = close + 1;
        } else if (isAtomToken(t)) {
            ++i;
            // Takes in qualified names such as t.col, two tokens for each further part.
            while (toks[i].isPunct(".") && (toks[i + 1].kind == Kind::Word || toks[i + 1].kind == Kind::Quoted))
                i += 2;
        } else {
            return -1;
        }
        // The COLLATE that addCollation() put behind a call is part of the operand.
        if (toks[i].isWord("COLLATE") && toks[i + 1].kind == Kind::Word) i += 2;
        // These bind tighter than "+", so in a + b * c the right operand is b * c.
        if (toks[i].isPunct("*") || toks[i].isPunct("/") || toks[i].isPunct("%")) {
            ++i;
            continue;
        }
        return i;
    }
}

// Operators at the operand's own level, apart from a leading sign; `skip` is not counted.
bool hasTopLevelOperator(const Tokens& toks, int from, int to, const char* skip)
{
    // Tells rewritePlus() whether an operand needs parentheses. Operators inside parentheses or
    // CASE .. END do not count, nor does the dot of a qualified name. For a CASE without END
    // matchCase() gives -1, and the std::max keeps the loop from jumping back.
    int depth = 0;
    for (int i = from; i < to; ++i) {
        const Token& t = toks[i];
        if (t.isPunct("("))
            ++depth;
        else if (t.isPunct(")"))
            --depth;
        else if (depth == 0 && t.kind == Kind::Punct && !t.isPunct(".") && !t.isPunct(skip) && i > from)
            return true;
        else if (depth == 0 && t.isWord("CASE"))
            i = std::max(i, matchCase(toks, i));
    }
    return false;
}

int operandEndWithoutCollate(const Tokens& toks, int from, int to)
{
    // RTRIM(a) COLLATE ERP is cut back to RTRIM(a), so that the checks in isTextOperand() see the
    // call as the whole operand.
    if (to - from >= 3 && toks[to - 2].isWord("COLLATE")) return to - 2;
    return to;
}

// True only where the tokens themselves show text: a string literal, a text function, a CAST to a
// character type or a "||" at the top level. A plain column gives false, meaning unknown rather
// than number.
bool isTextOperand(const Tokens& toks, int from, int to)
{
    to = operandEndWithoutCollate(toks, from, to);
    if (to - from == 1 && toks[from].kind == Kind::String) return true;
    // The closing parenthesis must be the operand's last token; in LTRIM(a) * 2 the call is only a
    // part and proves nothing about the result.
    if (to - from >= 3 && toks[from + 1].isPunct("(") && matchParen(toks, from + 1) == to - 1) {
        if (isTextFunction(toks[from])) return true;
        if (toks[from].isWord("CAST")) {
            for (int k = from + 2; k < to - 1; ++k) {
                if (toks[k].isWord("AS")) {
                    const QString type = toks[k + 1].text.toUpper();
                    // Matching on a part of the name covers VARCHAR, NCHAR and NTEXT as well as
                    // the TEXT that convertedTo() writes.
                    return type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT"));
                }
            }
        }
    }
    // A "||" here can come from an earlier "+" of the same chain, which makes the rest of the
    // chain text too.
    int depth = 0;
    for (int i = from; i < to; ++i) {
        if (toks[i].isPunct("("))
            ++depth;
        else if (toks[i].isPunct(")"))
            --depth;
        else if (depth == 0 && toks[i].isPunct("||"))
            return true;
    }
    return false;
}

// Only a literal number, with or without a minus sign, counts; a column or a call is of unknown
// type.
bool isNumberOperand(const Tokens& toks, int from, int to)
{
    return (to - from == 1 && toks[from].kind == Kind::Number) ||
           (to - from == 2 && toks[from].isPunct("-") && toks[from + 1].kind == Kind::Number);
}

// Goes from left to right and lets each result be the left operand of the next "+". 'x' + a + b
// becomes 'x' || a and then 'x' || a || b, while a + b + 'x' becomes tsql_add(a, b) || 'x'.
void rewritePlus(Tokens& toks)
{
    for (int i = 1; i < int(toks.size()); ++i) {
        if (!toks[i].isPunct("+")) continue;
        const int a = leftOperandStart(toks, i);
        if (a == i) continue; // a sign
        const int b = rightOperandEnd(toks, i);
        if (b < 0) continue;
        const bool text = isTextOperand(toks, a, i) || isTextOperand(toks, i + 1, b);
        QString replacement;
        if (text) {
            QString left = join(toks, a, i);
            QString right = join(toks, i + 1, b);
            // "||" binds tighter than arithmetic in SQLite, so a * 2 + 'x' has to become (a * 2)
            // || 'x'. An operand joined by "||" alone needs no parentheses.
            if (hasTopLevelOperator(toks, a, i, "||")) left = QLatin1Char('(') + left + QLatin1Char(')');
            if (hasTopLevelOperator(toks, i + 1, b, "||")) right = QLatin1Char('(') + right + QLatin1Char(')');
            replacement = left + toks[i].ws + QStringLiteral("||") + toks[i + 1].ws + right;
        } else if (isNumberOperand(toks, a, i) || isNumberOperand(toks, i + 1, b)) {
            // The "+" stays and becomes part of the next left operand: a + 1 + b ends as
            // tsql_add(a + 1, b).
            continue; // arithmetic: a number on one side makes SQL Server add
        } else {
            // Neither side shows its type, so the choice is left to tsql_add() when the statement
            // runs.
            replacement = QStringLiteral("tsql_add(%1, %2)").arg(join(toks, a, i), join(toks, i + 1, b));
        }
        const Tokens with = piece(replacement, toks[a].ws);
        replaceRange(toks, a, b, with);
        // Ends on the last token of the replacement, so the loop goes on with whatever follows it.
        i = a + int(with.size()) - 1;
    }
}

} // namespace

QString isoFromDateLiteral(const QString& text)
{
    // A quick way out, as most literals contain no slash and need not reach the expression below.
    if (!text.contains(u'/')) return QString();
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return QString();
    int year = m.captured(3).toInt();
    // Two-digit years split at 50: 49 is 2049 and 50 is 1950. Four digits are taken as they are.
    if (m.captured(3).size() == 2) year += year < 50 ? 2000 : 1900;
    // The text has the day first, QDate takes it last: '5/3/24 7:05' is the fifth of March and
    // gives 2024-03-05 07:05:00.
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    const int hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    // A text of the right shape but with an impossible day or time, such as 31/2/24, gives "", and
    // rewriteTokens() then leaves the literal alone.
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59) return QString();
    return QStringLiteral("%1 %2:%3:%4")
        .arg(date.toString(QStringLiteral("yyyy-MM-dd")))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

// The order matters. rewriteTokens() comes first because later passes look for its names.
// rewriteTop() precedes rewriteSelectAliases(), or in SELECT TOP 5 a = 1 the first item would
// begin with TOP and its alias be missed. rewriteConversions() precedes addCollation() and
// rewritePlus(), which both react to the SUBSTR and CAST it writes.
QString adaptSqlStatement(const QString& statement)
{
    Tokens toks = tokenize(statement);
    rewriteTokens(toks);
    dropTableHints(toks);
    rewriteStatementStart(toks);
    rewriteConversions(toks);
    rewriteTop(toks);
    rewriteSelectAliases(toks);
    addCollation(toks);
    rewritePlus(toks);
    return joinAll(toks);
}

QStringList splitSqlBatch(const QString& sql)
{
    std::vector<SqlToken> toks;
    tokenizeSql(sql, toks);
    QStringList statements;
    // Each range holds token indexes with `last` exclusive, so toks[last - 1] is the statement's
    // final token.
    for (const auto& [first, last] : sqlStatementRanges(sql, toks)) {
        const int from = toks[first].start;
        // Cut from the original text, so blanks and comments between the tokens survive; those
        // before the first token are not included.
        statements.append(sql.mid(from, toks[last - 1].end() - from).trimmed());
    }
    return statements;
}

QStringList adaptSqlBatch(const QString& sql)
{
    QStringList adapted;
    for (const QString& statement : splitSqlBatch(sql)) {
        const QString text = adaptSqlStatement(statement).trimmed();
        // A statement with nothing left in it is not handed on, so the result can be shorter than
        // the batch.
        if (!text.isEmpty()) adapted.append(text);
    }
    return adapted;
}

QString AdaptarSQL(const QString& sql)
{
    const QStringList statements = splitSqlBatch(sql);
    // With one statement or none the text is rewritten whole rather than from the split piece, so
    // what stands around the statement, such as a closing ";", is kept.
    if (statements.size() <= 1) return adaptSqlStatement(sql);
    QStringList adapted;
    for (const QString& statement : statements)
        adapted.append(adaptSqlStatement(statement));
    return adapted.join(QStringLiteral(";\n"));
}

QString sqliteQuotedName(const QString& name)
{
    // A copy, because replace() changes the string it is called on.
    QString inner = name;
    return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString singleTableOfSelect(const QString& sql)
{
    Tokens toks = tokenize(sql);
    // Run here so that a dbo. prefix or a hint does not stand between the table and what follows
    // it; the changed tokens are only read, not returned.
    rewriteTokens(toks);
    dropTableHints(toks);
    if (toks.empty() || !toks[0].isWord("SELECT")) return QString();
    // Only a FROM outside parentheses counts, so one in a subquery of the select list is passed
    // over.
    int depth = 0, from = -1;
    for (int i = 0; i < int(toks.size()); ++i) {
        if (toks[i].isPunct("("))
            ++depth;
        else if (toks[i].isPunct(")"))
            --depth;
        else if (depth == 0 && toks[i].isWord("FROM")) {
            from = i;
            break;
        }
    }
    if (from < 0) return QString();
    const Token& table = toks[from + 1];
    // A subquery in place of a table, which starts with "(", gives an empty result.
    if (!(table.kind == Kind::Quoted || (table.kind == Kind::Word && !isReserved(table)))) return QString();
    int i = from + 2;
    if (toks[i].isWord("AS")) ++i;
    // At most one unquoted alias is skipped, with or without AS.
    if (toks[i].kind == Kind::Word && !isReserved(toks[i])) ++i; // alias
    const Token& next = toks[i];
    // The table is the only one if the statement ends here or goes on with one of these clauses. A
    // comma or a JOIN is not among them and gives an empty result.
    const bool ends = next.kind == Kind::End || next.isPunct(";") || next.isWord("WHERE") || next.isWord("ORDER") ||
                      next.isWord("GROUP") || next.isWord("HAVING") || next.isWord("LIMIT");
    return ends ? bareName(table) : QString();
}
