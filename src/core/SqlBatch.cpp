#include "SqlBatch.h"

#include <functional>
#include <utility>

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QVariant>

#include "core/ErrorLog.h"
#include "core/Formatting.h"
#include "erplib/ConexionDatos.h"
#include "erplib/DatabaseRefusal.h"
#include "erplib/InfoEquipo.h"
#include "erplib/UtilCadenas.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"

namespace
{

const QString kCrLf = QStringLiteral("\r\n");

// The outcome of one execute: the first native number and the error lines the operator is shown.
struct ExecuteOutcome {
    bool failed = false;
    long number = 0;
    QString lines;
    QString firstDescription;
};

// Runs `sql` and reads the connection's errors. A call that fails without leaving a provider error
// still counts as a failure, with the run-time error's number and description.
ExecuteOutcome execute(clsConexionDatos& connection, const QString& sql)
{
    ExecuteOutcome outcome;
    AdoErrors& errors = connection.Conexion().Errors();
    bool callFailed = false;
    VbError callError(0, QString());
    try {
        connection.EjecutarSQL(sql);
    } catch (...) {
        callFailed = true;
        callError = currentExceptionAsVbError();
    }

    if (errors.Count() > 0) {
        outcome.failed = true;
        outcome.number = errors.Item(0).NativeError;
        outcome.firstDescription = errors.Item(0).Description;
        // With several errors the last one is SQL Server's closing "statement has been terminated"
        // and is not listed.
        const int last = errors.Count() == 1 ? 0 : errors.Count() - 2;
        for (int i = 0; i <= last; ++i) {
            const AdoError& error = errors.Item(i);
            outcome.lines += QString::number(error.NativeError) + QStringLiteral(" : ") + error.Description + kCrLf;
        }
    } else if (callFailed) {
        outcome.failed = true;
        outcome.number = callError.Number();
        outcome.firstDescription = callError.Description();
        outcome.lines = QString::number(callError.Number()) + QStringLiteral(" : ") + callError.Description() + kCrLf;
    }
    return outcome;
}

// The batch's unit of work: its own transaction, or, inside a transaction the caller holds, a savepoint of
// it, so that a failing batch undoes only itself and the caller's transaction goes on. Whatever way the
// procedure is left, a unit that was begun and neither committed nor rolled back is rolled back.
class TransactionGuard
{
public:
    explicit TransactionGuard(clsConexionDatos& connection)
        : m_connection(connection), m_nested(connection.inTransaction())
    {
    }
    ~TransactionGuard()
    {
        if (m_open) rollback();
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    bool nested() const { return m_nested; }
    // The text that opens the batch: BEGIN TRANSACTION, or nothing where a savepoint was set apart.
    QString opening() const { return m_nested ? QStringLiteral("\r\r") : QStringLiteral("BEGIN TRANSACTION \r\r"); }
    void begin()
    {
        if (m_nested) m_connection.savepoint(kSavepoint);
        m_open = true;
    }
    // The statement that keeps the batch's work: COMMIT, or the savepoint's release.
    void commit(const std::function<ExecuteOutcome(const QString&)>& run, ExecuteOutcome& outcome)
    {
        if (m_nested) {
            m_connection.releaseSavepoint(kSavepoint);
            m_connection.Conexion().Errors().Clear();
        } else {
            outcome = run(QStringLiteral("COMMIT TRANSACTION"));
            if (outcome.failed) return;
        }
        m_open = false;
    }
    void rollback()
    {
        m_open = false;
        if (m_nested)
            OnError::resumeNext()([&] { m_connection.rollbackToSavepoint(kSavepoint); });
        else
            OnError::resumeNext()([&] { m_connection.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION")); });
        OnError::resumeNext()([&] { m_connection.Conexion().Errors().Clear(); });
    }

private:
    static inline const QString kSavepoint = QStringLiteral("GActualizarDatoScript");
    clsConexionDatos& m_connection;
    bool m_nested;
    bool m_open = false;
};

// One AUX_ERR row, with what it holds taken when the batch failed.
struct ErrorRow {
    QString connection; // the connection it belongs to
    QString proceso;
    QVariant fecha;
    long numero = 0;
    QString descripcion;
    QString sql;
    QString pc;
    QString usuario;
    // The database refused the batch for a lock another connection held past the time-out: the row waits for a
    // commit the database takes, so that it never waits for that lock a second time.
    bool afterLock = false;
};

ErrorRow errorRow(const QString& Sql, const QString& Proceso, long NumeroError, const QString& Descripcion)
{
    clsConexionDatos& connection = ConexionDatos();
    ErrorRow row;
    row.connection = connection.connectionName();
    row.proceso = Proceso;
    // The moment as "dd/mm/yy hh:mm" reads it: stored as a date, to the minute.
    OnError::resumeNext()([&] { row.fecha = vb::CDate(vb::Format(vb::Now(), FormatoFechaHora())); });
    row.numero = NumeroError;
    OnError::resumeNext()([&] { row.descripcion = UtilCadenas().Truncar(Descripcion, 250); });
    row.sql = Sql;
    OnError::resumeNext()([&] { row.pc = InfoEquipo().NombreEquipo(); });
    row.usuario = connection.Usuario;
    return row;
}

void writeErrorRow(const ErrorRow& row)
{
    const OnError resumeNext = OnError::resumeNext();
    clsConexionDatos& connection = ConexionDatos();
    Recordset rs;
    resumeNext([&] {
        connection.AbrirRecordset(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "), rs, nullptr, 2, 3);
    });
    resumeNext([&] { rs.AddNew(); });
    resumeNext([&] { rs.Fields(QStringLiteral("Proceso")) = row.proceso; });
    if (row.fecha.isValid()) resumeNext([&] { rs.Fields(QStringLiteral("Fecha")) = row.fecha; });
    resumeNext([&] { rs.Fields(QStringLiteral("Error")) = qlonglong(row.numero); });
    resumeNext([&] { rs.Fields(QStringLiteral("Descripcion")) = row.descripcion; });
    resumeNext([&] { rs.Fields(QStringLiteral("SQL")) = row.sql; });
    resumeNext([&] { rs.Fields(QStringLiteral("PC")) = row.pc; });
    resumeNext([&] { rs.Fields(QStringLiteral("Usuario")) = row.usuario; });
    resumeNext([&] { rs.Update(); });
    resumeNext([&] { connection.CerrarRecordset(rs); });
}

// The rows of batches that failed inside a transaction the caller holds. Written there, a rollback of the
// caller's would undo them; written on a connection of their own, they would wait for the caller's write lock
// (SQLite has one writer). So they wait here, in the order the batches failed, until that transaction has
// ended, committed or rolled back.
QList<ErrorRow>& heldErrorRows()
{
    static QList<ErrorRow> rows;
    return rows;
}

// Writes the held rows once the connection is open and outside any transaction; the rows of batches refused for a
// lock only right after a commit the database took (`committed`), when the lock is known to be gone. Rows of another
// connection object (one that was dropped meanwhile) are not written on this one.
void writeHeldErrorRows(bool committed = false)
{
    QList<ErrorRow>& held = heldErrorRows();
    if (held.isEmpty()) return;
    clsConexionDatos& connection = ConexionDatos();
    const QString current = connection.connectionName();
    held.removeIf([&](const ErrorRow& row) { return row.connection != current; });
    if (held.isEmpty() || !connection.Conectado() || connection.inTransaction()) return;
    QList<ErrorRow> waiting;
    for (const ErrorRow& row : std::exchange(held, {})) {
        if (row.afterLock && !committed)
            waiting.append(row);
        else
            writeErrorRow(row);
    }
    held = waiting + held;
}

} // namespace

QString executableName()
{
    if (QCoreApplication::instance()) return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QStringLiteral("tornavel");
}

void GActualizarDatoScript(const QStringList& lines, bool& failed, long& errorNumber, bool ignoreDuplicate,
                           bool ignoreConstraint, QString& executedSql, QString& errorText, bool showMessage,
                           QString* firstError)
{
    failed = false;

    QString body;
    for (const QString& line : lines) {
        if (vb::Trim(line).isEmpty()) continue;
        body += QLatin1Char('\r') + line;
    }
    if (body.isEmpty()) {
        errorNumber = 0;
        return;
    }

    const OnError onError = reportedAs(QStringLiteral("GActualizarDatoScript"));
    clsConexionDatos& connection = ConexionDatos();
    TransactionGuard transaction(connection);
    if (!transaction.nested()) writeHeldErrorRows();
    const QString batch = transaction.opening() + body + QLatin1Char('\r');

    ExecuteOutcome outcome;
    executedSql = batch;
    transaction.begin();
    outcome = execute(connection, batch);
    if (outcome.failed) errorText = outcome.lines;

    if (!outcome.failed) {
        // A commit that the database refuses loses the whole batch: it is a failure like any other.
        transaction.commit([&](const QString& sql) { return execute(connection, sql); }, outcome);
        if (outcome.failed) errorText = outcome.lines;
        if (!outcome.failed && !transaction.nested()) writeHeldErrorRows(true);
    }

    if (outcome.failed &&
        ((ignoreDuplicate && outcome.number == 2627) || (ignoreConstraint && outcome.number == 547))) {
        errorText = outcome.firstDescription;
        outcome.lines.clear();
    }
    connection.Conexion().Errors().Clear();

    if (outcome.failed) {
        transaction.rollback();
        failed = true;
        if (firstError) *firstError = outcome.firstDescription;
        QString process = executableName();
        ErrorRow row = errorRow(batch, process, outcome.number, outcome.lines);
        row.afterLock = isLockRefusal(outcome.firstDescription, outcome.number);
        if (transaction.nested() || row.afterLock) {
            // Recorded once the caller's transaction has ended, whichever way it ends; after a lock, once the
            // database takes a commit again.
            heldErrorRows().append(row);
            writeHeldErrorRows();
        } else {
            writeErrorRow(row);
        }
        // A database error the operator ignored in the running operation is not shown again.
        if (!vb::Trim(outcome.lines).isEmpty() && showMessage &&
            !IgnoredDatabaseErrors::ignored(outcome.firstDescription)) {
            if (!onError([&] { MsgBox(outcome.lines, vb::vbCritical, QStringLiteral("Aviso al Operador!")); })) return;
        }
    }

    errorNumber = outcome.number;
}

SqlTransaction::SqlTransaction()
{
    writeHeldErrorRows();
    clsConexionDatos& connection = ConexionDatos();
    connection.EjecutarSQL(QStringLiteral("BEGIN TRANSACTION"));
    connection.Conexion().Errors().raiseFirst(QStringLiteral("SqlTransaction"));
    m_open = true;
}

SqlTransaction::~SqlTransaction()
{
    if (m_open) rollback();
}

void SqlTransaction::commit()
{
    if (!m_open) return;
    clsConexionDatos& connection = ConexionDatos();
    connection.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION"));
    AdoErrors& errors = connection.Conexion().Errors();
    if (errors.Count() == 0) {
        m_open = false;
        writeHeldErrorRows(true);
        return;
    }
    const AdoError error = errors.Item(0);
    rollback();
    throw VbError(error.Number, error.Description, QStringLiteral("SqlTransaction"));
}

void SqlTransaction::rollback()
{
    m_open = false;
    clsConexionDatos& connection = ConexionDatos();
    // Where the database ended the transaction itself there is nothing left to roll back.
    if (connection.inTransaction()) connection.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    connection.Conexion().Errors().Clear();
    writeHeldErrorRows();
}

void RegistraError(const QString& Sql, QString& Proceso, long NumeroError, const QString& Descripcion)
{
    if (Proceso.isEmpty()) Proceso = executableName();
    writeErrorRow(errorRow(Sql, Proceso, NumeroError, Descripcion));
}
