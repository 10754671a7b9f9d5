#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// The rows a statement returns, as a recordset reads them: the columns, and the cells of every row kept as
// the database gave them (numbers, UTF-8 text, blobs), each turned into the value the program reads only
// when it is read. A SELECT * read for a few columns costs no value for the others.

// The columns of a result. One prepared statement keeps one and hands it to every result it gives.
struct ResultColumns {
    QStringList names;
    QList<bool> declaredNumeric;       // declared with a numeric type
    QList<bool> undecided;             // no declared type (an expression): numeric when its values are numbers
    QHash<QString, int> index;         // case-folded name -> the first column of that name
    mutable QHash<QString, int> asked; // names as callers spell them -> column (-1: none)

    ResultColumns() = default;
    ResultColumns(QStringList names, QList<bool> declaredNumeric, QList<bool> undecided);
    int count() const { return int(names.size()); }
    // The column of that name without regard to case (first of repeated names), -1 when there is none.
    int find(const QString& name) const;
};

// A stored text as the program reads it: 'YYYY-MM-DD HH:MM:SS' and 'YYYY-MM-DD' are dates (QDateTime).
QVariant readStoredText(const char* utf8, int size);
QVariant readStoredText(const QString& text);

// Whether a column type a database declares is a numeric one (INT, NUMERIC, DECIMAL, REAL, MONEY, BIT, ...).
bool isNumericDeclaration(const char* declared);

class ResultTable
{
public:
    bool hasColumns() const { return m_columns != nullptr; }
    const ResultColumns& columns() const { return *m_columns; }
    int columnCount() const { return m_columns ? m_columns->count() : 0; }
    int rowCount() const { return m_rows; }
    void setColumns(std::shared_ptr<const ResultColumns> columns);

    // Whether the column holds numbers: declared so, or an expression with a number among its values.
    bool numeric(int column) const;

    // Filling: the cells of each row in column order, then endRow().
    void addNull();
    void addInteger(qint64 value);
    void addReal(double value);
    void addText(const char* utf8, int size);
    void addBlob(const void* bytes, int size);
    // A value as stored (Null, a number, a text, a blob, or a date or other value of a driver).
    void addStored(const QVariant& stored);
    void endRow() { ++m_rows; }
    void clear();

    // The value as the program reads it (Null invalid, numbers as qlonglong or double, dates as QDateTime).
    QVariant value(int row, int column) const;
    // The value as the database keeps it (texts as they are, dates too).
    QVariant stored(int row, int column) const;
    // A row written through the recordset, as stored (what its columns hold does not change numeric()).
    void appendStoredRow(const QList<QVariant>& stored);
    // The stored value of one cell after the row was changed.
    void setStored(int row, int column, const QVariant& stored);

private:
    enum class Type : quint8 { Null, Integer, Real, Text, Blob, Other };
    struct Cell {
        Type type = Type::Null;
        quint32 size = 0; // text and blob bytes
        union {
            qint64 integer;
            double real;
            qint64 offset; // text and blob: in m_bytes; other: in m_others
        };
        Cell() : integer(0) {}
    };
    Cell encode(const QVariant& stored);
    void add(const Cell& cell);
    const Cell& cell(int row, int column) const
    {
        return m_cells[size_t(row) * size_t(columnCount()) + size_t(column)];
    }

    std::shared_ptr<const ResultColumns> m_columns;
    QList<bool> m_numbersSeen; // undecided columns that hold a number
    std::vector<Cell> m_cells;
    QByteArray m_bytes;
    QList<QVariant> m_others;
    int m_rows = 0;
};

// Rows read forward from an open statement, as a forward-only recordset reads them.
class RowCursor
{
public:
    virtual ~RowCursor() = default;
    virtual const ResultColumns& columns() const = 0;
    // Moves to the next row; false past the last one. A failure raises VbError.
    virtual bool next() = 0;
    // The current row's value as the program reads it.
    virtual QVariant value(int column) const = 0;
    // Declared numeric, or an expression whose values read so far hold a number.
    virtual bool numeric(int column) const = 0;
};
