#pragma once

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// The tokens of the program's SQL, as the T-SQL adapter, the batch splitter and the statement shapes read
// them. A token is a place in the text: nothing is copied while a text is read.
//
// Words begin with a letter, "_", "@" or "#"; strings are '...' and N'...' (a doubled quote stays inside);
// quoted names are "..." and [...]; numbers are digits with an optional fraction and exponent; anything
// else is one punctuation character, or one of <= >= <> != || !< !> ==. Blanks and comments (-- to the
// end of the line, /* ... */) belong to the token after them. A value marker of a statement's shape
// (\x01 or \x02 followed by digits) reads as a string or a number.

enum class SqlTokenKind { Word, Number, String, Quoted, Punct, End };

struct SqlToken {
    SqlTokenKind kind = SqlTokenKind::End;
    int start = 0;          // the token's first character
    int length = 0;         // 0 for End
    int spaceStart = 0;     // where the blanks and comments before it begin
    bool lineStart = false; // those blanks and comments hold a line break
    bool marker = false;    // a value marker

    int end() const { return start + length; }
};

// The marker characters of a statement's shape: a text value and a number value.
inline constexpr char16_t kTextMarker = u'\x01';
inline constexpr char16_t kNumberMarker = u'\x02';

// The tokens of `text` into `tokens` (cleared first), ending with one End token that carries the trailing
// blanks. False when a quote or a comment does not end (the tokens then run to the end of the text).
bool tokenizeSql(QStringView text, std::vector<SqlToken>& tokens);

// The token's text, and whether it is the word or punctuation given (words without regard to case).
inline QStringView tokenText(QStringView text, const SqlToken& t)
{
    return text.mid(t.start, t.length);
}
bool isSqlWord(QStringView text, const SqlToken& t, const char* upper);
bool isSqlPunct(QStringView text, const SqlToken& t, const char* punct);
// A keyword of the language (SELECT, FROM, AND, VALUES, ...), without regard to case: not a name.
bool isReservedSqlWord(QStringView word);

// A T-SQL batch split into its statements, as token ranges [first, last) in order: at ";" and at line
// starts (CR, LF or CR LF) of a new statement keyword (INSERT, UPDATE, DELETE, BEGIN, COMMIT, ROLLBACK,
// CREATE, DROP, ALTER, EXEC, TRUNCATE, and SELECT unless it continues the statement before, as INSERT ...
// SELECT does), and at GO lines; never inside quotes, brackets, comments or parentheses. Ranges hold at
// least one token.
std::vector<std::pair<int, int>> sqlStatementRanges(QStringView text, const std::vector<SqlToken>& tokens);
