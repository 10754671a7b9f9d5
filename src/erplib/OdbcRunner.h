#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "AdoErrors.h"
#include "ResultTable.h"
#include "StatementShape.h"
#include "Transactions.h"

// The statements of a connection that Qt's ODBC driver holds: SQL Server and Oracle take the program's text
// as it is; SQLite behind ODBC takes it adapted to its dialect, adapted once per shape (StatementShape) and
// run with its values written in.
class OdbcRunner
{
public:
    OdbcRunner(const QString& connectionName, bool sqliteDialect);

    // The text's statements one after another; the first result with columns fills `fill`. A failing
    // statement's errors go to `sink`, and with `stopAtFailure` the rest of the text does not run. False
    // when a statement failed.
    bool run(const QString& sql, ResultTable* fill, bool stopAtFailure, const ErrorSink& sink);
    // One statement of the engine's own dialect with `values` bound to its parameters.
    bool runBound(const QString& sql, const QVariantList& values, qint64* changes, ResultTable* fill,
                  const ErrorSink& sink);

    // The table's column names as the driver describes them.
    QStringList tableColumns(const QString& table) const;
    // SQL Server: the isolation level (ADO's numbers; 256 read uncommitted) and the current database, set
    // when they changed since the last statement.
    void applySqlServerSettings(int isolationLevel, const QString& database);
    // SQLite behind ODBC: whether a transaction is open (the statements that begin and end one are followed).
    bool inTransaction() const { return m_inTransaction; }
    // The database the connection opened on: no USE is sent for it.
    void setOpenedDatabase(const QString& database) { m_appliedDatabase = database; }

private:
    QStringList statementsFor(const QString& sql);
    bool runOne(const QString& sql, ResultTable* fill, const QVariantList* binds, qint64* changes,
                const ErrorSink& sink);

    QString m_name;
    bool m_sqlite;
    bool m_inTransaction = false;
    NestedTransactions m_nested;
    StatementShape m_shape;
    QHash<QString, QList<AdaptedStatement>> m_adapted; // shape -> SQLite statements
    int m_appliedIsolation = -1;
    QString m_appliedDatabase;
};
