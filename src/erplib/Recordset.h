#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <cstdio>
#include <memory>

#include "ResultTable.h"

// The recordset's EOF() is the ADO name callers use; the C library's EOF macro (include <cstdio> first, as
// here) would turn every call into "-1()". Code that needs the end-of-file value uses
// std::char_traits<char>::eof().
#undef EOF

class Recordset;
class RecordsetConnection;

// One field of the current row. Reading an absent row raises VbError 3021.
class Field
{
public:
    Field(Recordset* rs, int index) : m_rs(rs), m_index(index) {}

    QString Name() const;
    QVariant Value() const; // Null is an invalid/null QVariant
    bool IsNull() const;
    bool IsNumeric() const;                  // the column holds numbers (declared numeric, or a numeric value)
    QString toString() const;                // Null as ""
    Field& operator=(const QVariant& value); // only on an updatable recordset (AddNew or current row)
    operator QVariant() const { return Value(); }

private:
    Recordset* m_rs;
    int m_index;
};

// An ADO-like recordset. AbrirRecordset fills it with the whole result, so RecordCount is exact at
// once. Cursor and lock types 2/3 make it updatable: AddNew + field assignments + Update insert a row;
// assignments to the current row + Update change that row.
// A forward-only recordset (clsConexionDatos::openForwardOnly) reads its rows from the open statement as
// the caller moves: RecordCount is -1 until the last row has been passed, and it cannot move back.
class Recordset
{
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    bool IsOpen() const; // State = adStateOpen
    bool BOF() const;
    bool EOF() const;
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    int RecordCount() const;      // exact; -1 when closed, or forward-only before the end
    int AbsolutePosition() const; // 1-based, 0 when not on a row

    int FieldCount() const;
    Field Fields(const QString& name); // case-insensitive, first match; VbError 3265 when absent
    Field Fields(int index);
    bool HasField(const QString& name) const;
    QStringList FieldNames() const;
    QVariant operator()(const QString& name) { return Fields(name).Value(); }

    void AddNew();
    void Update(); // runs the INSERT or UPDATE; raises VbError on failure
    void Close();  // harmless when closed

    // A date kept compact until it is read, and any value as a field gives it (the compact date as a
    // QDateTime, anything else as it is).
    static QVariant storedDate(const QDate& date, const QTime& time);
    static QVariant readable(const QVariant& cell);

    // Ours, for the data-access object: the recordset shows `rows` of the statement `sql`; with a `connection`
    // it is updatable, and AddNew and Update write through the connection while the `alive` token says it
    // still exists.
    void open(ResultTable&& rows, const QString& sql, RecordsetConnection* connection = nullptr,
              std::weak_ptr<void> alive = {});
    // Forward-only: the rows are read from `cursor` as the caller moves.
    void open(std::unique_ptr<RowCursor> cursor);

private:
    friend class Field;
    struct Data;
    std::unique_ptr<Data> d;

    void requireOpen() const;
};
