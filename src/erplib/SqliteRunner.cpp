/*
 * Runs the program's T-SQL on a SQLite connection. run reads a text into m_shape, finds or builds
 * the plan for that shape, and runs its statements one by one, binding the values taken from the
 * text. openCursor uses the same plans but steps a statement of its own row by row, and runBound
 * takes SQL with parameters and a list of values. SQLite's errors are given SQL Server's numbers
 * on their way to the caller. Because m_shape is shared, a statement's values must be bound before
 * the next text is read.
 */
#include "SqliteRunner.h"

#include <QDateTime>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "DatabaseRefusal.h"
#include "platform/Currency.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

namespace
{

// When a cache reaches its limit it is emptied as a whole, and the new entry goes into the empty
// one. No order of use is tracked.
constexpr int kMostPlans = 500;
constexpr int kMostBound = 100;

// Binds a value as the engine stores it.
void bindNative(sqlite3_stmt* st, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    // storedNumber is asked first; an invalid answer leaves the value to the cases below.
    if (const QVariant number = vb::storedNumber(v); number.isValid()) {
        if (number.userType() == QMetaType::LongLong)
            sqlite3_bind_int64(st, index, number.toLongLong());
        else
            sqlite3_bind_double(st, index, number.toDouble());
        return;
    }
    switch (v.userType()) {
    case QMetaType::Bool:
        sqlite3_bind_int(st, index, v.toBool() ? 1 : 0);
        return;
    case QMetaType::QByteArray: {
        // SQLITE_TRANSIENT makes SQLite take its own copy. The bytes are a local that is gone
        // before the statement is stepped.
        const QByteArray bytes = v.toByteArray();
        sqlite3_bind_blob(st, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime: {
        // The same form that sqlDate writes for SQLite, so bound dates and dates written into the
        // text compare and sort alike as text.
        const QByteArray text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        break;
    }
    // Currency's type id is given at run time, so it cannot be a case label in the switch above.
    if (v.userType() == qMetaTypeId<Currency>()) {
        sqlite3_bind_double(st, index, v.value<Currency>().toDouble());
        return;
    }
    const QByteArray text = v.toString().toUtf8();
    sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// The columns of a prepared statement's result.
std::shared_ptr<const ResultColumns> readColumns(sqlite3_stmt* st)
{
    const int count = sqlite3_column_count(st);
    QStringList names;
    QList<bool> numeric, undecided;
    for (int c = 0; c < count; ++c) {
        names.append(QString::fromUtf8(sqlite3_column_name(st, c)));
        // SQLite has a declared type only for a result column that comes straight from a table
        // column. An expression such as COUNT(*) gives null, and the column is marked undecided,
        // so that a cursor can judge it by its values.
        const char* declared = sqlite3_column_decltype(st, c);
        numeric.append(isNumericDeclaration(declared));
        undecided.append(declared == nullptr);
    }
    return std::make_shared<const ResultColumns>(std::move(names), std::move(numeric), std::move(undecided));
}

// The current row's value of a column as the program reads it.
QVariant columnValue(sqlite3_stmt* st, int c)
{
    // SQLite gives a type to each value, not to the column, so the type is asked anew for every
    // row.
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, c);
    case SQLITE_TEXT:
        return readStoredText(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    case SQLITE_BLOB: {
        const void* b = sqlite3_column_blob(st, c);
        // Copies the bytes, as SQLite's pointer holds only until the statement moves on or ends.
        return QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(st, c));
    }
    default:
        return QVariant();
    }
}

bool blank(const char* text)
{
    // Tells whether anything is left after the first statement of a text. A ";" counts as blank, a
    // comment does not. The cast is needed because isspace is undefined for negative values, which
    // the bytes of UTF-8 letters can be.
    for (; *text; ++text) {
        if (!std::isspace(static_cast<unsigned char>(*text)) && *text != ';') return false;
    }
    return true;
}

} // namespace

long sqlServerNumber(int extendedCode, const QString& message)
{
    // The number is sought in three steps, from exact to loose: the extended code, then its low
    // byte, which is the primary code, then the wording of the message. SQLITE_BUSY_SNAPSHOT, for
    // example, is 517, and 517 & 0xff is 5, SQLITE_BUSY, so it counts as a lock timeout.
    const QString m = message.toLower();
    // The schema checks text widths with length(column) <= n: the server of the ERP says "truncated".
    const bool widthCheck =
        m.contains(QLatin1String("check constraint failed")) && m.contains(QLatin1String("length("));
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return 2627;
    case SQLITE_CONSTRAINT_CHECK:
        return widthCheck ? 8152 : 547;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return 547;
    case SQLITE_CONSTRAINT_NOTNULL:
        return 515;
    default:
        break;
    }
    // The refusals of the database itself, as SQL Server numbers them.
    switch (extendedCode & 0xff) {
    case SQLITE_FULL:
        return refusal::FilegroupFull;
    case SQLITE_READONLY:
        return refusal::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return refusal::LockTimeout;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return refusal::IoError;
    default:
        break;
    }
    // Must stand before the general check-constraint test below, which would turn a text that is
    // too wide into 547.
    if (widthCheck) return 8152;
    if (m.contains(QLatin1String("unique constraint failed"))) return 2627;
    if (m.contains(QLatin1String("foreign key constraint failed")) ||
        m.contains(QLatin1String("check constraint failed")))
        return 547;
    if (m.contains(QLatin1String("not null constraint failed"))) return 515;
    if (m.contains(QLatin1String("database or disk is full"))) return refusal::FilegroupFull;
    if (m.contains(QLatin1String("readonly database"))) return refusal::ReadOnly;
    if (m.contains(QLatin1String("database is locked")) || m.contains(QLatin1String("database table is locked")))
        return refusal::LockTimeout;
    if (m.contains(QLatin1String("disk i/o error"))) return refusal::IoError;
    // SQLite reports a missing table, a missing column or a syntax error with the one general code
    // SQLITE_ERROR, so only the wording tells them apart.
    if (m.contains(QLatin1String("no such table")) || m.contains(QLatin1String("no such view"))) return 208;
    if (m.contains(QLatin1String("no such column")) || m.contains(QLatin1String("has no column named"))) return 207;
    if (m.contains(QLatin1String("ambiguous column name"))) return 209;
    if (m.contains(QLatin1String("no such function"))) return 195;
    if (m.contains(QLatin1String("already exists"))) return 2714;
    if (m.contains(QLatin1String("syntax error")) || m.contains(QLatin1String("incomplete input")) ||
        m.contains(QLatin1String("unrecognized token")))
        return 102;
    if (m.contains(QLatin1String("cannot commit - no transaction is active"))) return 3902;
    if (m.contains(QLatin1String("cannot rollback - no transaction is active"))) return 3903;
    return GenericNativeError;
}

// ---------------------------------------------------------------------------------------------------------
// Plans: the statements of a shape, adapted once, each prepared on its first run.

struct SqliteRunner::Prepared {
    // Its `values` list is in parameter order and holds positions in the shape: entry k names the
    // value that bindShape binds to parameter k + 1.
    AdaptedStatement adapted;
    QByteArray sql; // UTF-8 of adapted.sql
    TransactionVerb verb = TransactionVerb::None;
    sqlite3_stmt* st = nullptr;
    bool asWritten = false; // SQLite refused it with parameters: it runs with its values written in
    std::shared_ptr<const ResultColumns> columns;
    int reprepared = -1; // the statement's re-preparations when `columns` were read

    ~Prepared()
    {
        // The statement belongs to this object alone. It has to be finalized before the connection
        // is closed, because sqlite3_close refuses with SQLITE_BUSY while statements are open.
        if (st) sqlite3_finalize(st);
    }
};

struct SqliteRunner::Plan {
    // Held by pointer, so that moving a plan moves only the pointers and each sqlite3_stmt keeps a
    // single owner.
    std::vector<std::unique_ptr<Prepared>> statements;
};

// The connection is borrowed: this class finalizes its own statements on it but does not close it.
SqliteRunner::SqliteRunner(sqlite3* db) : m_db(db) {}

SqliteRunner::~SqliteRunner()
{
    close();
}

bool SqliteRunner::inTransaction() const
{
    // Asks SQLite itself instead of keeping a flag, so a rollback that SQLite performs on its own
    // after an error is noticed too.
    return !sqlite3_get_autocommit(m_db);
}

void SqliteRunner::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(m_db, milliseconds);
}

void SqliteRunner::addError(const ErrorSink& sink) const
{
    // Both calls describe the connection's most recent failure, so this must run before any other
    // SQLite call on it.
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    sink.add(sqlServerNumber(sqlite3_extended_errcode(m_db), message), message);
}

SqliteRunner::Plan* SqliteRunner::planFor(const StatementShape& shape, bool keep)
{
    // Returns a plan that the runner owns. A kept one lives until the cache is emptied, an unkept
    // one until the next unkept plan replaces it; close ends both. Callers therefore use the
    // pointer at once and do not store it.
    if (keep) {
        const auto it = m_plans.constFind(shape.key());
        if (it != m_plans.constEnd()) return it.value().get();
    }
    auto plan = std::make_shared<Plan>();
    for (AdaptedStatement& adapted : adaptShape(shape)) {
        auto p = std::make_unique<Prepared>();
        // The UTF-8 text and the verb are taken from `adapted` before it is moved away below.
        // Nothing is prepared yet, so a later statement may name a table that an earlier one
        // creates.
        p->sql = adapted.sql.toUtf8();
        if (adapted.values.isEmpty()) p->verb = transactionVerb(adapted.sql);
        p->adapted = std::move(adapted);
        plan->statements.push_back(std::move(p));
    }
    if (!keep) {
        m_unkept = std::make_unique<Plan>(std::move(*plan));
        return m_unkept.get();
    }
    if (m_plans.size() >= kMostPlans) m_plans.clear();
    return m_plans.insert(shape.key(), plan).value().get();
}

namespace
{

// A text bound as UTF-8; ASCII, as most values are, without a conversion.
void bindText(sqlite3_stmt* st, int index, QStringView text)
{
    // ASCII is the same in UTF-8, so a text of up to 256 such characters is copied to the stack
    // and bound without an allocation. The first other character, or a longer text, sends the
    // whole text through toUtf8. An empty text is bound as an empty string, not as NULL.
    char ascii[256];
    if (text.size() <= qsizetype(sizeof ascii)) {
        qsizetype i = 0;
        for (; i < text.size() && text[i].unicode() < 0x80; ++i)
            ascii[i] = char(text[i].unicode());
        if (i == text.size()) {
            sqlite3_bind_text(st, index, ascii, int(i), SQLITE_TRANSIENT);
            return;
        }
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// A number literal bound as the literal would have stored it: whole numbers as integers, others as the
// nearest double.
void bindNumber(sqlite3_stmt* st, int index, QStringView digits)
{
    // The integer reading counts only when it uses up all the characters. 12 is bound as an
    // integer. 12.50 stops at the point and is bound as the double 12.5. A run of twenty nines
    // overflows the 64-bit integer and is bound as a double as well.
    char text[64];
    const qsizetype n = digits.size();
    bool ascii = n < qsizetype(sizeof text);
    for (qsizetype i = 0; ascii && i < n; ++i) {
        ascii = digits[i].unicode() < 0x80;
        text[i] = char(digits[i].unicode());
    }
    if (ascii) {
        qint64 integer = 0;
        const auto whole = std::from_chars(text, text + n, integer);
        if (whole.ec == std::errc() && whole.ptr == text + n) {
            sqlite3_bind_int64(st, index, integer);
            return;
        }
        double real = 0;
        const auto decimal = std::from_chars(text, text + n, real);
        if (decimal.ec == std::errc() && decimal.ptr == text + n) {
            sqlite3_bind_double(st, index, real);
            return;
        }
    }
    // Reached by literals of 64 or more characters, by non-ASCII ones, and by those that
    // from_chars did not read to the end.
    bool whole = false;
    const qint64 integer = digits.toLongLong(&whole);
    if (whole)
        sqlite3_bind_int64(st, index, integer);
    else
        sqlite3_bind_double(st, index, digits.toDouble());
}

} // namespace

void SqliteRunner::bindShape(sqlite3_stmt* st, const Prepared& p) const
{
    // SQLite counts parameters from 1. m_shape must still hold the text that `p` is being run for,
    // because the plan keeps positions and not the values themselves.
    for (int k = 0; k < p.adapted.values.size(); ++k) {
        const int value = p.adapted.values[k];
        if (m_shape.isNumber(value))
            bindNumber(st, k + 1, m_shape.number(value));
        else if (QStringView plain; m_shape.plainText(value, &plain))
            bindText(st, k + 1, plain);
        else
            bindText(st, k + 1, m_shape.text(value));
    }
}

bool SqliteRunner::run(const QString& tsql, ResultTable* fill, bool stopAtFailure, const ErrorSink& sink)
{
    // Reading comes first: it fills m_shape, whose key finds the plan and whose values are bound
    // later, and it tells whether the plan may be kept.
    const bool keep = m_shape.read(tsql);
    Plan* plan = planFor(m_shape, keep);
    bool ok = true;
    for (const auto& p : plan->statements) {
        // A failed statement makes the result false, but the following ones still run unless
        // stopAtFailure is set.
        if (!runPrepared(*p, fill, sink)) {
            ok = false;
            if (stopAtFailure) break;
        }
    }
    return ok;
}

bool SqliteRunner::runPrepared(Prepared& p, ResultTable* fill, const ErrorSink& sink)
{
    // settle is told whether a transaction is open. When it answers true, the verb is dealt with
    // and nothing is sent to SQLite.
    if (p.verb != TransactionVerb::None && m_nested.settle(p.verb, inTransaction())) return true;
    if (p.asWritten) return runText(spliceValues(p.adapted, m_shape), fill, sink, nullptr);
    if (!p.st) {
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, p.sql.constData(), int(p.sql.size()), &p.st, &tail);
        // sqlite3_prepare_v2 compiles only the first statement and leaves `tail` at the rest. A
        // text with more in it goes to runText, which runs them all.
        const bool several = rc == SQLITE_OK && tail && !blank(tail);
        if (rc != SQLITE_OK || several) {
            if (p.st) sqlite3_finalize(p.st);
            p.st = nullptr;
            // With its values written in, the text runs as SQLite takes it and reports its own error.
            if (p.adapted.values.isEmpty() && !several) {
                addError(sink);
                return false;
            }
            const bool ok = runText(spliceValues(p.adapted, m_shape), fill, sink, nullptr);
            // Remembered only after a success. If the text also fails with its values written in,
            // the next run tries the parameters again.
            if (ok) p.asWritten = true;
            return ok;
        }
        if (!p.st) return true; // blanks or a comment only
    }
    bindShape(p.st, p);
    return step(p.st, fill, &p, sink, nullptr);
}

// Steps a prepared statement to its end, the rows into `fill` when it is the first result; the statement is
// reset for its next run (and its columns kept in `p`).
bool SqliteRunner::step(sqlite3_stmt* st, ResultTable* fill, Prepared* p, const ErrorSink& sink, qint64* changes)
{
    // Only the first result goes into `fill`. A table that already has columns is left alone, and
    // the rows of later results are stepped over.
    const int columns = sqlite3_column_count(st);
    const bool fillHere = fill && !fill->hasColumns() && columns > 0;
    if (fillHere) {
        if (p) {
            // SQLite recompiles a statement by itself after a schema change and counts it here. A
            // changed count, or another number of columns, means the kept columns may be out of
            // date, so they are read again. Otherwise each run shares the same object.
            const int reprepared = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
            if (!p->columns || p->reprepared != reprepared || p->columns->count() != columns) {
                p->columns = readColumns(st);
                p->reprepared = reprepared;
            }
            fill->setColumns(p->columns);
        } else {
            fill->setColumns(readColumns(st));
        }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // The rows are not wanted, but the statement must still be stepped until it is done for
        // its work to be complete.
        if (!fillHere) continue;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                fill->addInteger(sqlite3_column_int64(st, c));
                break;
            case SQLITE_FLOAT:
                fill->addReal(sqlite3_column_double(st, c));
                break;
            case SQLITE_TEXT:
                fill->addText(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
                break;
            case SQLITE_BLOB:
                fill->addBlob(sqlite3_column_blob(st, c), sqlite3_column_bytes(st, c));
                break;
            default:
                fill->addNull();
                break;
            }
        }
        fill->endRow();
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        // The error is read before the reset below, which is itself a call on the connection. Rows
        // already added are thrown away, so the caller does not take part of a result for the
        // whole.
        addError(sink);
        if (fillHere) fill->clear();
    } else if (changes) {
        *changes = sqlite3_changes64(m_db);
    }
    // The reset ends the statement's read and makes it ready to run again. It leaves the bound
    // values in place, so they are cleared separately.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return ok;
}

// A text run as it is, statement after statement (nothing kept prepared).
bool SqliteRunner::runText(const QString& sql, ResultTable* fill, const ErrorSink& sink, qint64* changes)
{
    const TransactionVerb verb = transactionVerb(sql);
    if (verb != TransactionVerb::None && m_nested.settle(verb, inTransaction())) return true;
    const QByteArray text = sql.toUtf8();
    const char* head = text.constData();
    const char* end = head + text.size();
    // Each statement is prepared only after the one before it has run, so CREATE TABLE followed by
    // an INSERT into that table works. `head` and `tail` point into `text`, which must live
    // through the loop. At the first failure the rest is skipped; what ran before is not undone
    // here. `changes` ends up with the count of the last statement that ran.
    while (head < end) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(m_db, head, int(end - head), &st, &tail) != SQLITE_OK) {
            addError(sink);
            return false;
        }
        if (!st) { // blanks or a comment only
            head = tail;
            continue;
        }
        const bool ok = step(st, fill, nullptr, sink, changes);
        sqlite3_finalize(st);
        if (!ok) return false;
        head = tail;
    }
    return true;
}

bool SqliteRunner::runBound(const QString& sql, const QVariantList& values, qint64* changes, ResultTable* fill,
                            const ErrorSink& sink)
{
    // Statements are kept by their exact SQL text and reused with new values. `sql` should hold
    // one statement, since only the first is compiled.
    sqlite3_stmt* st = m_bound.value(sql, nullptr);
    if (!st) {
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &st, &tail) != SQLITE_OK) {
            addError(sink);
            return false;
        }
        if (!st) return true;
        if (m_bound.size() >= kMostBound) {
            // The map holds bare pointers, so each statement is finalized before the map is
            // cleared.
            for (sqlite3_stmt* old : std::as_const(m_bound))
                sqlite3_finalize(old);
            m_bound.clear();
        }
        m_bound.insert(sql, st);
    }
    const int count = sqlite3_bind_parameter_count(st);
    // The statement sets the count, not the list. With three parameters and two values, value(2)
    // gives an invalid QVariant and the third parameter becomes NULL; surplus values are ignored.
    for (int k = 0; k < count; ++k)
        bindNative(st, k + 1, values.value(k));
    return step(st, fill, nullptr, sink, changes);
}

// ---------------------------------------------------------------------------------------------------------
// Cursors: a private statement stepped as the recordset moves. The runner ends them when it closes.

struct SqliteRunner::CursorLink {
    // Shared by a cursor, which owns the link, and the runner, which only watches it through a
    // weak pointer. Either side can end the statement, and the other sees it as a null `st`.
    sqlite3_stmt* st = nullptr;
    sqlite3* db = nullptr;
    AdoErrors* errors = nullptr;
    QString source;

    void end()
    {
        if (st) sqlite3_finalize(st);
        // Set to null so that a second call, such as the one from the destructor, does nothing.
        st = nullptr;
    }
    ~CursorLink() { end(); }
};

class SqliteRunner::Cursor : public RowCursor
{
public:
    // m_numbersSeen takes its size from m_columns, because the parameter has been moved from by
    // then. m_columns must therefore stay declared before it.
    Cursor(std::shared_ptr<CursorLink> link, std::shared_ptr<const ResultColumns> columns)
        : m_link(std::move(link)), m_columns(std::move(columns)), m_numbersSeen(m_columns->count(), false)
    {
    }

    const ResultColumns& columns() const override { return *m_columns; }

    bool next() override
    {
        // A null statement has two meanings. After the last row or an error m_ended is set, and
        // further calls just return false; otherwise the runner was closed in the middle of the
        // read, and that is thrown as a closed connection.
        if (!m_link->st) {
            if (m_ended) return false;
            throw VbError(VbError::ConnectionClosed, connectionClosedText(), QStringLiteral("ADODB.Recordset"));
        }
        const int rc = sqlite3_step(m_link->st);
        if (rc == SQLITE_ROW) {
            for (int c = 0; c < m_columns->count(); ++c) {
                // Only columns without a declared type are watched, and only until their first
                // number. A NULL or a text leaves the question open for the next row.
                if (!m_columns->undecided[c] || m_numbersSeen[c]) continue;
                const int type = sqlite3_column_type(m_link->st, c);
                m_numbersSeen[c] = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
            }
            return true;
        }
        m_ended = true;
        if (rc == SQLITE_DONE) {
            m_link->end(); // the read ends here, and with it the statement's hold on the database
            return false;
        }
        // The message and the code are taken before end() finalizes the statement, which is
        // another call on the connection.
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_link->db));
        const long native = sqlServerNumber(sqlite3_extended_errcode(m_link->db), message);
        m_link->end();
        if (m_link->errors) ErrorSink{*m_link->errors, m_link->source}.add(native, message);
        throw VbError(VbError::ProviderError, message, m_link->source);
    }

    QVariant value(int column) const override
    {
        // Reads from the row that next() last stopped on, so it needs a next() that returned true.
        if (!m_link->st)
            throw VbError(VbError::ConnectionClosed, connectionClosedText(), QStringLiteral("ADODB.Recordset"));
        return columnValue(m_link->st, column);
    }

    bool numeric(int column) const override
    {
        // For an undeclared column the answer depends on the rows read so far, and can turn from
        // false to true as the cursor advances.
        return m_columns->declaredNumeric.value(column) || m_numbersSeen.value(column);
    }

private:
    std::shared_ptr<CursorLink> m_link;
    std::shared_ptr<const ResultColumns> m_columns;
    QList<bool> m_numbersSeen;
    bool m_ended = false;
};

std::unique_ptr<RowCursor> SqliteRunner::openCursor(const QString& tsql, const ErrorSink& sink)
{
    const bool keep = m_shape.read(tsql);
    Plan* plan = planFor(m_shape, keep);
    // A null result means that the text cannot be read through a cursor: it has several
    // statements, is a transaction verb, gives no columns or fails to prepare. No error is added
    // to the sink for it.
    if (plan->statements.size() != 1) return nullptr;
    const Prepared& p = *plan->statements.front();
    if (p.verb != TransactionVerb::None || p.asWritten) return nullptr;
    auto link = std::make_shared<CursorLink>();
    const char* tail = nullptr;
    // The cursor gets its own statement instead of the plan's, since a run of the same shape would
    // reset that one in the middle of the read. On an early return the link's destructor finalizes
    // it.
    if (sqlite3_prepare_v2(m_db, p.sql.constData(), int(p.sql.size()), &link->st, &tail) != SQLITE_OK || !link->st ||
        (tail && !blank(tail)) || sqlite3_column_count(link->st) == 0)
        return nullptr;
    bindShape(link->st, p);
    link->db = m_db;
    // Only the address is kept, so the error list must outlive the cursor or at least last until
    // close() clears the pointer.
    link->errors = &sink.errors;
    link->source = sink.source;
    // Links of cursors that are gone are removed on each opening, so the list does not grow
    // without end.
    std::erase_if(m_cursors, [](const std::weak_ptr<CursorLink>& c) { return c.expired(); });
    m_cursors.push_back(link);
    auto columns = readColumns(link->st);
    return std::make_unique<Cursor>(std::move(link), std::move(columns));
}

void SqliteRunner::close()
{
    // Open cursors lose their statement and their error list here, and a later next() or value()
    // on them throws instead of touching the connection. Clearing the plans finalizes their
    // statements through ~Prepared, while those in m_bound are finalized by hand. A second call
    // finds everything empty and does no harm.
    for (const std::weak_ptr<CursorLink>& c : m_cursors) {
        if (const auto link = c.lock()) {
            link->end();
            link->errors = nullptr;
        }
    }
    m_cursors.clear();
    m_plans.clear();
    m_unkept.reset();
    for (sqlite3_stmt* st : std::as_const(m_bound))
        sqlite3_finalize(st);
    m_bound.clear();
    m_nested.reset();
}
