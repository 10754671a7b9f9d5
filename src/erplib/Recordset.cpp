/*
 * Keeps a query's result as rows the program can walk, read and edit through Field objects. The
 * rows come from a ResultTable in memory or from a forward-only RowCursor, and Data hides the
 * difference behind bof, eof and value. Assigning to a Field or calling AddNew starts an edit held
 * in pending and assigned. Update turns it into one INSERT or UPDATE on the connection and then
 * mirrors the written values in the table. Moving to another row writes an open edit first. Only a
 * recordset opened with a connection can be edited.
 */
#include "Recordset.h"

#include <QDateTime>
#include <QHash>

#include "AdoErrors.h"
#include "RecordsetConnection.h"
#include "SqlAdapter.h"
#include "platform/Currency.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

namespace
{

// A date of a fetched result: the day and the time of day, converted into QDateTime when read.
struct StoredDate {
    qint64 day = 0;
    int msecs = 0;
};

} // namespace

Q_DECLARE_METATYPE(StoredDate)

QVariant Recordset::storedDate(const QDate& date, const QTime& time)
{
    return QVariant::fromValue(StoredDate{date.toJulianDay(), time.msecsSinceStartOfDay()});
}

QVariant Recordset::readable(const QVariant& cell)
{
    // Cells that are not a StoredDate pass through unchanged, so this may be called on any value.
    if (cell.userType() != qMetaTypeId<StoredDate>()) return cell;
    const StoredDate stored = cell.value<StoredDate>();
    // Rows read one after the other often share their date; making a local date-time asks the system for
    // the time zone each time, so the last one is kept.
    thread_local StoredDate lastStored{-1, -1};
    thread_local QDateTime last;
    // lastStored starts with -1 milliseconds, which no stored time has, so the first call on a
    // thread always builds `last`.
    if (stored.day != lastStored.day || stored.msecs != lastStored.msecs) {
        last = QDateTime(QDate::fromJulianDay(stored.day), QTime::fromMSecsSinceStartOfDay(stored.msecs));
        lastStored = stored;
    }
    return last;
}

namespace
{

constexpr long CannotUpdate = 3251;                // the recordset does not allow updating
constexpr long RowNotFoundForUpdate = -2147217864; // the row changed or vanished since it was read
constexpr long CannotFetchBackward = -2147217884;  // a forward-only recordset moved back

const QString Source = QStringLiteral("ADODB.Recordset");

[[noreturn]] void raise(long number, const QString& description)
{
    throw VbError(number, description, Source);
}

[[noreturn]] void raiseNoCurrentRecord()
{
    raise(VbError::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                                   "Requested operation requires a current record."));
}

[[noreturn]] void raiseNotUpdatable()
{
    raise(CannotUpdate, QStringLiteral("Current Recordset does not support updating. This may be a limitation of the "
                                       "provider, or of the selected locktype."));
}

[[noreturn]] void raiseCannotMoveBack()
{
    raise(CannotFetchBackward, QStringLiteral("Rowset does not support fetching backward."));
}

[[noreturn]] void raiseItemNotFound(const QString& nameOrOrdinal)
{
    raise(VbError::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                                "name or ordinal: %1")
                                     .arg(nameOrOrdinal));
}

} // namespace

struct Recordset::Data {
    bool open = false;
    ResultTable table;
    // While this is set the rows come from it and `table` stays empty.
    std::unique_ptr<RowCursor> cursor; // forward-only
    bool cursorAtEnd = false;
    int pos = 0; // current row; -1 before the first, rows after the last

    bool updatable = false;
    QString sql;
    // Not owned. It may be used only after `alive` has been locked, since the connection can go
    // away before the recordset does.
    RecordsetConnection* connection = nullptr;
    std::weak_ptr<void> alive;

    enum class Edit { None, Change, Add } edit = Edit::None;
    // One value per column during an edit. For a change it starts as a copy of the current row,
    // for a new row as nulls.
    QList<QVariant> pending;
    // Marks the columns the program assigned; Update writes these and no others.
    QList<bool> assigned;

    const ResultColumns& columns() const
    {
        static const ResultColumns none;
        if (cursor) return cursor->columns();
        return table.hasColumns() ? table.columns() : none;
    }
    int cols() const { return columns().count(); }
    // An empty result is at BOF and EOF at once. A cursor reports BOF in that case alone, since it
    // cannot go back before its first row.
    bool bof() const { return cursor ? pos == 0 && cursorAtEnd : table.rowCount() == 0 || pos < 0; }
    bool eof() const { return cursor ? cursorAtEnd : table.rowCount() == 0 || pos >= table.rowCount(); }
    QVariant value(int column) const { return cursor ? cursor->value(column) : table.value(pos, column); }

    void cancelEdit()
    {
        edit = Edit::None;
        pending.clear();
        assigned.clear();
    }
};

Recordset::Recordset() : d(std::make_unique<Data>()) {}
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

void Recordset::open(ResultTable&& rows, const QString& sql, RecordsetConnection* connection, std::weak_ptr<void> alive)
{
    // A recordset that was moved from has no Data, so open creates it again.
    if (!d) d = std::make_unique<Data>();
    *d = Data();
    d->table = std::move(rows);
    d->open = true;
    d->pos = 0;
    // Without a connection there is nowhere to write, so the rows are read-only.
    d->updatable = connection != nullptr;
    d->sql = sql;
    d->connection = connection;
    d->alive = std::move(alive);
}

void Recordset::open(std::unique_ptr<RowCursor> cursor)
{
    if (!d) d = std::make_unique<Data>();
    *d = Data();
    const bool empty = !cursor->next(); // a statement that fails at its first row leaves the recordset closed
    d->cursor = std::move(cursor);
    // The call to next() above has already put the cursor on its first row, which is what position
    // 0 stands for.
    d->open = true;
    d->pos = 0;
    d->cursorAtEnd = empty;
}

void Recordset::requireOpen() const
{
    if (!d || !d->open)
        raise(VbError::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

bool Recordset::IsOpen() const
{
    return d && d->open;
}

bool Recordset::BOF() const
{
    requireOpen();
    return d->bof();
}

bool Recordset::EOF() const
{
    requireOpen();
    return d->eof();
}

void Recordset::MoveFirst()
{
    requireOpen();
    // The open edit is written before the position changes, because Update finds the row through
    // `pos`. If it throws, the recordset stays where it was.
    if (d->edit != Data::Edit::None) Update();
    // On the first row of a cursor the call is harmless and does nothing; after that the row
    // cannot be fetched again.
    if (d->cursor && d->pos > 0) raiseCannotMoveBack();
    d->pos = 0;
}

void Recordset::MoveNext()
{
    requireOpen();
    if (d->edit != Data::Edit::None) Update();
    // Stepping off the last row is allowed and leads to EOF: with 3 rows, position 2 becomes 3. A
    // further step raises the error.
    if (d->eof()) raiseNoCurrentRecord();
    ++d->pos;
    if (d->cursor) d->cursorAtEnd = !d->cursor->next();
}

void Recordset::MoveLast()
{
    requireOpen();
    if (d->edit != Data::Edit::None) Update();
    if (d->cursor) raiseCannotMoveBack();
    // An empty table keeps position 0, where bof and eof are both true.
    d->pos = d->table.rowCount() == 0 ? 0 : d->table.rowCount() - 1;
}

int Recordset::RecordCount() const
{
    if (!IsOpen()) return -1;
    // A cursor knows its count only once it has run out; `pos` has by then counted the rows
    // passed, so after three rows it is 3. Until then the answer is -1.
    if (d->cursor) return d->cursorAtEnd ? d->pos : -1;
    return d->table.rowCount();
}

int Recordset::AbsolutePosition() const
{
    if (!IsOpen() || d->bof() || d->eof()) return 0;
    // Positions are reported from 1, so 0 is free to mean that there is no current row.
    return d->pos + 1;
}

int Recordset::FieldCount() const
{
    return IsOpen() ? d->cols() : 0;
}

Field Recordset::Fields(const QString& name)
{
    requireOpen();
    const int column = d->columns().find(name);
    if (column < 0) raiseItemNotFound(name);
    // The Field holds this recordset and a column number, not a value, so it reads whichever row
    // is current when it is asked.
    return Field(this, column);
}

Field Recordset::Fields(int index)
{
    requireOpen();
    if (index < 0 || index >= d->cols()) raiseItemNotFound(QString::number(index));
    return Field(this, index);
}

bool Recordset::HasField(const QString& name) const
{
    return IsOpen() && d->columns().find(name) >= 0;
}

QStringList Recordset::FieldNames() const
{
    return IsOpen() ? d->columns().names : QStringList();
}

void Recordset::AddNew()
{
    requireOpen();
    if (!d->updatable) raiseNotUpdatable();
    // An edit still open is written first; if that fails, the exception leaves here and no new row
    // is begun.
    if (d->edit != Data::Edit::None) Update();
    d->edit = Data::Edit::Add;
    // Columns nobody assigns read as null while the row is being added.
    d->pending = QList<QVariant>(d->cols());
    d->assigned = QList<bool>(d->cols(), false);
}

void Recordset::Close()
{
    if (!d) return;
    *d = Data();
}

namespace
{

// The value as the engine keeps it after binding, and as the program reads it back.
QVariant storedForm(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QVariant();
    // Numbers are settled first, so the cases below see only what storedNumber does not take.
    if (const QVariant number = vb::storedNumber(v); number.isValid()) return number;
    switch (v.userType()) {
    case QMetaType::Bool:
        return qlonglong(v.toBool() ? 1 : 0);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        // A date alone gets a midnight time, 2024-03-05 becoming "2024-03-05 00:00:00", so it has
        // the same form as a date with a time.
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    case QMetaType::QByteArray:
        return v;
    default:
        break;
    }
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>().toDouble();
    return v.toString();
}

} // namespace

// Writes the open edit, or does nothing when there is none. The checks come first: a live
// connection, a statement on one table, and assigned fields that belong to it. Then a new row is
// inserted or the current row updated. Failures found here drop the edit before throwing, so the
// assigned values are lost and the program can move on.
void Recordset::Update()
{
    requireOpen();
    if (d->edit == Data::Edit::None) return;
    if (!d->updatable) raise(CannotUpdate, QStringLiteral("Current Recordset does not support updating."));
    const std::shared_ptr<void> alive = d->alive.lock();
    // The token is tested before the pointer, which must not be followed once the connection is
    // gone. `alive` then holds the token until Update returns.
    if (!alive || !d->connection || !d->connection->connected()) {
        d->cancelEdit();
        raise(VbError::ConnectionClosed, connectionClosedText());
    }
    RecordsetConnection& cn = *d->connection;
    const QStringList& names = d->columns().names;
    const int cols = d->cols();

    const QString table = singleTableOfSelect(d->sql);
    if (table.isEmpty()) {
        d->cancelEdit();
        raise(CannotUpdate, QStringLiteral("This recordset cannot be updated: its statement does not read exactly one "
                                           "table (%1)")
                                .arg(d->sql.trimmed()));
    }
    // Recordset columns that are columns of the table (first of each name).
    QHash<QString, QString> tableNames;
    // Keyed by the case-folded name, so a SELECT may spell a column differently from the table.
    for (const QString& column : cn.tableColumns(table))
        tableNames.insert(column.toCaseFolded(), column);
    if (tableNames.isEmpty()) {
        d->cancelEdit();
        raise(CannotUpdate, QStringLiteral("This recordset cannot be updated: the table %1 was not found.").arg(table));
    }
    // A recordset column's name as the table spells it.
    const auto columnName = [&](int c) { return tableNames.value(names[c].toCaseFolded()); };
    QList<int> tableColumns;
    QHash<QString, bool> seen;
    for (int c = 0; c < cols; ++c) {
        const QString key = names[c].toCaseFolded();
        // For a name selected twice only the first column stands for the table's; assigning to the
        // second is refused below.
        if (tableNames.contains(key) && !seen.contains(key)) {
            seen.insert(key, true);
            tableColumns.append(c);
        }
    }
    QList<int> changed;
    for (int c = 0; c < cols; ++c) {
        if (!d->assigned[c]) continue;
        if (!tableColumns.contains(c)) {
            d->cancelEdit();
            raise(CannotUpdate,
                  QStringLiteral("The field %1 cannot be updated: it is not a column of %2.").arg(names[c], table));
        }
        changed.append(c);
    }

    const QString quotedTable = cn.quoteIdentifier(table);
    auto failure = [&](const QString& fallback) {
        const AdoErrors& errors = cn.errors();
        // The description is taken before anything else, and the lambda never returns: every call
        // of it ends Update with an exception.
        const QString description = errors.Count() > 0 ? errors.Item(0).Description : fallback;
        d->cancelEdit();
        throw VbError(VbError::ProviderError, description, cn.provider());
    };

    // Starts as nulls, so a column that is neither assigned nor read back is null in the new row.
    QList<QVariant> stored(cols);
    if (d->edit == Data::Edit::Add) {
        // This `names` hides the recordset's column names, but columnName captured the outer list
        // and still reads that one.
        QStringList names, marks;
        QVariantList values;
        for (int c : changed) {
            names.append(cn.quoteIdentifier(columnName(c)));
            marks.append(QStringLiteral("?"));
            values.append(storedForm(d->pending[c]));
            stored[c] = values.last();
        }
        // An INSERT cannot have an empty column list, so a row with nothing assigned asks for the
        // defaults alone.
        const QString sql =
            names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quotedTable, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        qint64 changes = 0;
        if (!cn.runBound(sql, values, &changes)) failure(QStringLiteral("The row could not be inserted."));
        // Defaults the database filled in are read back where the engine can tell the new row.
        QStringList allColumns;
        for (int c : tableColumns)
            allColumns.append(columnName(c));
        QVariantList inserted;
        // inserted[k] belongs to tableColumns[k] because allColumns was built in that order; the
        // size test guards the indexing below.
        if (cn.readInsertedRow(table, allColumns, &inserted) && inserted.size() == tableColumns.size()) {
            for (int k = 0; k < tableColumns.size(); ++k)
                stored[tableColumns[k]] = inserted[k];
        }
        // The new row becomes the current one.
        d->table.appendStoredRow(stored);
        // The row goes to the end of the table whatever order the query had.
        d->pos = d->table.rowCount() - 1;
        d->cancelEdit();
        return;
    }

    // A change of the current row: the row is found by all its original values.
    if (changed.isEmpty()) {
        d->cancelEdit();
        return;
    }
    QStringList sets, conditions;
    QVariantList values;
    // The new values go into the list first and the original ones after them, matching the order
    // of the ? marks in SET and WHERE. The loop at the end also relies on values[k] being the new
    // value of changed[k].
    for (int c : changed) {
        sets.append(cn.quoteIdentifier(columnName(c)) + QStringLiteral(" = ?"));
        values.append(storedForm(d->pending[c]));
    }
    for (int c : tableColumns) {
        const QString name = cn.quoteIdentifier(columnName(c));
        const QVariant original = d->table.stored(d->pos, c);
        // In SQL a comparison with NULL by = is never true, so a null original needs IS NULL and
        // binds no value.
        if (original.isNull()) {
            conditions.append(name + QStringLiteral(" IS NULL"));
        } else {
            conditions.append(name + QStringLiteral(" = ?"));
            values.append(original);
        }
    }
    // Changing Name from A to B in a row with Id 7 and a null Note sets Name = ? where Id = ? AND
    // Name = ? AND Note IS NULL, with B, 7 and A bound.
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(quotedTable, sets.join(QStringLiteral(", ")), conditions.join(QStringLiteral(" AND ")));
    // The savepoint is set before the UPDATE because the number of rows it hits is known only
    // afterwards; it allows an update of several rows to be taken back.
    const bool savepoint = cn.savepoints();
    qint64 changes = 0;
    if (savepoint && !cn.runBound(QStringLiteral("SAVEPOINT recordset_update"), {}, nullptr))
        failure(QStringLiteral("The row could not be updated."));
    const bool ok = cn.runBound(sql, values, &changes);
    // Exactly one row must change: 0 means it was altered or deleted since it was read, more than
    // 1 that its values do not identify it.
    if (ok && changes == 1) {
        if (savepoint) cn.runBound(QStringLiteral("RELEASE recordset_update"), {}, nullptr);
    } else {
        // Keep the provider's error when there is one; otherwise say why nothing was written.
        AdoErrors saved = cn.errors();
        if (savepoint) {
            // ROLLBACK TO undoes the work but leaves the savepoint in place, so it still has to be
            // released.
            cn.runBound(QStringLiteral("ROLLBACK TO recordset_update"), {}, nullptr);
            cn.runBound(QStringLiteral("RELEASE recordset_update"), {}, nullptr);
        }
        AdoErrors& errors = cn.errors();
        // The calls above may have changed the connection's errors, so the copy taken before them
        // is put back.
        errors = saved;
        if (ok) {
            AdoError error;
            error.Number = RowNotFoundForUpdate;
            error.Description = changes == 0 ? QStringLiteral("Row cannot be located for updating. Some values may "
                                                              "have been changed since it was last read.")
                                             : QStringLiteral("The row is not unique: %1 rows of %2 hold the same "
                                                              "values; nothing was updated.")
                                                   .arg(changes)
                                                   .arg(table);
            error.Source = cn.provider();
            errors.Add(error);
            d->cancelEdit();
            throw VbError(RowNotFoundForUpdate, error.Description, error.Source);
        }
        // This throws, so the lines below run only after exactly one row was written.
        failure(QStringLiteral("The row could not be updated."));
    }
    for (int k = 0; k < changed.size(); ++k) {
        const int c = changed[k];
        // The table takes the new values so that a second edit of the same row finds it by what
        // the database now holds.
        d->table.setStored(d->pos, c, values[k]);
    }
    d->cancelEdit();
}

// ---------------------------------------------------------------------------------------------------------
// Field

QString Field::Name() const
{
    return m_rs->d->columns().names.value(m_index);
}

QVariant Field::Value() const
{
    m_rs->requireOpen();
    const Recordset::Data& d = *m_rs->d;
    if (d.edit != Recordset::Data::Edit::None) {
        // A new row reads from `pending` for all its columns, assigned or not, which works even
        // when the recordset has no current row.
        if (d.assigned[m_index] || d.edit == Recordset::Data::Edit::Add) return Recordset::readable(d.pending[m_index]);
    }
    // During a change, columns not yet assigned are still read from the row itself.
    if (d.bof() || d.eof()) raiseNoCurrentRecord();
    return d.value(m_index);
}

bool Field::IsNull() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

bool Field::IsNumeric() const
{
    const Recordset::Data& d = *m_rs->d;
    // Taken from the column's description, not from an edit in progress.
    return d.cursor ? d.cursor->numeric(m_index) : d.table.numeric(m_index);
}

QString Field::toString() const
{
    return vb::CStr(Value());
}

Field& Field::operator=(const QVariant& value)
{
    m_rs->requireOpen();
    Recordset::Data& d = *m_rs->d;
    if (!d.updatable) raiseNotUpdatable();
    // The first assignment on a row opens the edit; later ones add to it, and nothing reaches the
    // database until Update runs.
    if (d.edit == Recordset::Data::Edit::None) {
        if (d.bof() || d.eof()) raiseNoCurrentRecord();
        d.edit = Recordset::Data::Edit::Change;
        d.pending.clear();
        for (int c = 0; c < d.cols(); ++c)
            d.pending.append(d.value(c));
        d.assigned = QList<bool>(d.cols(), false);
    }
    d.pending[m_index] = value;
    // Marked even when the value equals the old one, so the column is still part of the UPDATE.
    d.assigned[m_index] = true;
    return *this;
}
