#pragma once

#include <QString>
#include <QStringList>

// Runs the non-blank lines as one batch inside one transaction on ConexionDatos. Success commits;
// any failure (a provider error, or the execute call itself failing) rolls all of it back, appends one
// AUX_ERR row and, with `showMessage`, shows the collected error lines. The ignore flags (duplicate
// key 2627, constraint 547) only keep the box quiet: the batch still fails and is still recorded.
// `failed` is false at entry; `errorNumber` is the first provider error's native number (0 for none);
// `executedSql` receives the batch text, `errorText` the error lines, and `firstError` (when given) the
// first error's description alone. A list with no non-blank line runs nothing. The box is not shown for a
// database error the operator ignored in the running operation (IgnoredDatabaseErrors).
// Inside a transaction the caller holds, the batch is a savepoint of it: a failure undoes the batch alone
// and the caller's transaction goes on; success keeps the batch's work for the caller's commit. The AUX_ERR
// row of such a failure is written as soon as the caller's transaction has ended, committed or rolled back
// (SqlTransaction), so that the caller's rollback does not undo it. The row of a batch the database refused for a
// lock that another connection held past the time-out waits for the next commit the database takes: written at
// once, it would wait the whole time-out for the same lock again.
void GActualizarDatoScript(const QStringList& lines, bool& failed, long& errorNumber, bool ignoreDuplicate,
                           bool ignoreConstraint, QString& executedSql, QString& errorText, bool showMessage,
                           QString* firstError = nullptr);

// A transaction of the caller's own on ConexionDatos, for work that must be stored whole or not at all:
// begun at construction, kept by commit(); any other way out (an error, a stopped operation) rolls it
// back. Batches run inside it (GActualizarDatoScript) are savepoints of it.
class SqlTransaction
{
public:
    // Raises VbError when the database refuses to begin.
    SqlTransaction();
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    // Raises VbError when the database refuses; the work is then rolled back.
    void commit();
    void rollback();
    bool isOpen() const { return m_open; }

private:
    bool m_open = false;
};

// Appends one row to AUX_ERR (process, date and time, number, description cut to 250 characters, SQL,
// workstation, database user). An empty `Proceso` becomes the executable's name, written back.
// Never reports a failure of its own.
void RegistraError(const QString& Sql, QString& Proceso, long NumeroError, const QString& Descripcion);

// The executable's name as the error rows record it.
QString executableName();
