#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

#include "AdoErrors.h"
#include "ResultTable.h"
#include "StatementShape.h"
#include "Transactions.h"

struct sqlite3;
struct sqlite3_stmt;

// SQL Server's native error number for an SQLite failure (2627, 547, 8152, 515, 208, 207, 102, 3903, ...),
// so that callers can branch on it; GenericNativeError when SQL Server has no such error.
inline constexpr long GenericNativeError = 50000;
long sqlServerNumber(int extendedCode, const QString& message);

// The statements of a connection that Qt's SQLite driver holds, run through SQLite's own interface.
//
// A T-SQL text is taken apart into its shape and its values (StatementShape): the shape is adapted to
// SQLite's dialect and prepared once, and each run binds the values of its text. A statement that SQLite
// will not prepare with parameters runs with its values written in. Results come back as ResultTable (the
// columns of a prepared statement are read once) or, for a forward-only recordset, as a cursor that steps
// the statement as the caller moves.
class SqliteRunner
{
public:
    explicit SqliteRunner(sqlite3* db);
    ~SqliteRunner();
    SqliteRunner(const SqliteRunner&) = delete;
    SqliteRunner& operator=(const SqliteRunner&) = delete;

    // The text's statements one after another; the first result with columns fills `fill`. A failing
    // statement's error goes to `sink`, and with `stopAtFailure` the rest of the text does not run. False
    // when a statement failed.
    bool run(const QString& tsql, ResultTable* fill, bool stopAtFailure, const ErrorSink& sink);

    // One statement of SQLite's own dialect with `values` bound to its parameters.
    bool runBound(const QString& sql, const QVariantList& values, qint64* changes, ResultTable* fill,
                  const ErrorSink& sink);

    // A forward-only cursor on the text's one query. Null when the text is not a single query that SQLite
    // prepares as it is shaped: the caller then reads the whole result with run(), which also reports any
    // error.
    std::unique_ptr<RowCursor> openCursor(const QString& tsql, const ErrorSink& sink);

    bool inTransaction() const;
    void setBusyTimeout(int milliseconds);

    // Finalizes every statement and ends every open cursor: the connection is closing.
    void close();

private:
    struct Prepared;
    struct Plan;
    struct CursorLink;
    class Cursor;

    Plan* planFor(const StatementShape& shape, bool keep);
    bool runPrepared(Prepared& p, ResultTable* fill, const ErrorSink& sink);
    bool runText(const QString& sql, ResultTable* fill, const ErrorSink& sink, qint64* changes);
    bool step(sqlite3_stmt* st, ResultTable* fill, Prepared* p, const ErrorSink& sink, qint64* changes);
    void bindShape(sqlite3_stmt* st, const Prepared& p) const;
    void addError(const ErrorSink& sink) const;

    sqlite3* m_db;
    StatementShape m_shape; // the text being run (its buffers serve every run)
    QHash<QString, std::shared_ptr<Plan>> m_plans;
    std::unique_ptr<Plan> m_unkept; // the plan of a text too long to keep
    QHash<QString, sqlite3_stmt*> m_bound;
    NestedTransactions m_nested;
    std::vector<std::weak_ptr<CursorLink>> m_cursors;
};
