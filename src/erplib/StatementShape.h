#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <vector>

#include "SqlTokenizer.h"

// Statements that differ only in their values share one adaptation and one prepared statement: the values
// are taken out of the text, and what remains (the shape) is adapted and prepared once.
//
// Only the statements of a text that begin with SELECT, INSERT, UPDATE, DELETE or WITH give values, and
// only literals that stand for values: a SELECT keeps those before its FROM (they may name result columns),
// a literal after AS, FROM, JOIN, INTO, UPDATE or TABLE names something and stays, and so do blob literals.
// Numbers are values only in an INSERT, UPDATE or DELETE without a query in it, and not inside the
// parentheses of a call or a type (CONVERT(VARCHAR(10), ...), ROUND(x, 2)) nor after TOP. A statement that
// holds parameters of its own (?, :name, $name, @name) gives none.

// The SQLite-dialect form of takeLiterals for one statement: each value becomes a "?" and goes to `values`
// (a text with its quotes undone, a number as qlonglong or double), in order. A text that holds parameters
// of its own, a marker character outside quotes, more than one statement or too many literals, or that has no
// value, is left alone: false, and the outputs are not touched.
bool takeLiterals(const QString& sql, QString* text, QVariantList* values);

// The shape of a T-SQL text, read again for every text: the key under which its adaptation is kept, and
// where its values stand. Values are taken out by their place in the text, so a value may hold any
// character, the markers' own included. A text that cannot be shaped (a quote or comment that does not end,
// a very long text, the marker characters outside its values, a digit right after a value) has itself as its
// key and no values.
class StatementShape
{
public:
    // Reads `tsql`; false when it is not to be kept under its key: a very long text, or one that holds the
    // marker characters and runs as written (its own text may be the key of another text's shape).
    bool read(const QString& tsql);

    // The text with each value as a marker character (kTextMarker, kNumberMarker).
    const QString& key() const { return m_key; }
    int valueCount() const { return int(m_values.size()); }
    bool isNumber(int index) const { return m_values[size_t(index)].number; }
    // A text value with its quotes undone, a date typed as the program types them as ISO text.
    QString text(int index) const;
    // The text value itself when no quote needs undoing and it cannot be a date: false otherwise (then
    // text() gives it).
    bool plainText(int index, QStringView* value) const;
    // A number value's digits as written.
    QStringView number(int index) const;
    // The value as a literal of the SQLite dialect, as the adapter writes it into the text.
    QString literal(int index) const;

private:
    struct Value {
        int start;  // in the text read
        int length; // a text's quotes (and N) included
        bool number;
    };
    QString m_text;
    QString m_key;
    std::vector<SqlToken> m_tokens;
    std::vector<Value> m_values;
};

// A shape adapted to the SQLite dialect: its statements, each with "?N" parameters and the value (index of
// the shape's values) that parameter N takes.
struct AdaptedStatement {
    QString sql;
    QList<int> values;
    QString marked; // the same with the values' markers in place of the parameters
};
// A shape without values is its text adapted as it is, whatever characters it holds.
QList<AdaptedStatement> adaptShape(const StatementShape& shape);

// The statement as written: its parameters replaced by the shape's values as literals.
QString spliceValues(const AdaptedStatement& statement, const StatementShape& shape);
