#include "SqlBatch.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/ErrorLog.h"
#include "core/Formatting.h"
#include "erplib/ConexionDatos.h"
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

// Rolls back a transaction that was begun and neither committed nor rolled back, whatever way the
// procedure is left.
class TransactionGuard
{
public:
    explicit TransactionGuard(clsConexionDatos& connection) : m_connection(connection) {}
    ~TransactionGuard()
    {
        if (m_open) rollback();
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void begun() { m_open = true; }
    void committed() { m_open = false; }
    void rollback()
    {
        m_open = false;
        OnError::resumeNext()([&] { m_connection.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION")); });
        OnError::resumeNext()([&] { m_connection.Conexion().Errors().Clear(); });
    }

private:
    clsConexionDatos& m_connection;
    bool m_open = false;
};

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

    QString batch = QStringLiteral("BEGIN TRANSACTION \r\r");
    bool anyLine = false;
    for (const QString& line : lines) {
        if (vb::Trim(line).isEmpty()) continue;
        batch += QLatin1Char('\r') + line;
        anyLine = true;
    }
    if (!anyLine) {
        errorNumber = 0;
        return;
    }
    batch += QLatin1Char('\r');

    const OnError onError = reportedAs(QStringLiteral("GActualizarDatoScript"));
    clsConexionDatos& connection = ConexionDatos();
    TransactionGuard transaction(connection);
    ExecuteOutcome outcome;

    executedSql = batch;
    transaction.begun();
    outcome = execute(connection, batch);
    if (outcome.failed) errorText = outcome.lines;

    if (!outcome.failed) {
        // A commit that the database refuses loses the whole batch: it is a failure like any other.
        outcome = execute(connection, QStringLiteral("COMMIT TRANSACTION"));
        if (outcome.failed)
            errorText = outcome.lines;
        else
            transaction.committed();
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
        RegistraError(batch, process, outcome.number, outcome.lines);
        if (!vb::Trim(outcome.lines).isEmpty() && showMessage) {
            if (!onError([&] { MsgBox(outcome.lines, vb::vbCritical, QStringLiteral("Aviso al Operador!")); })) return;
        }
    }

    errorNumber = outcome.number;
}

void RegistraError(const QString& Sql, QString& Proceso, long NumeroError, const QString& Descripcion)
{
    const OnError resumeNext = OnError::resumeNext();
    if (Proceso.isEmpty()) Proceso = executableName();

    clsConexionDatos& connection = ConexionDatos();
    Recordset rs;
    resumeNext([&] {
        connection.AbrirRecordset(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "), rs, nullptr, 2, 3);
    });
    resumeNext([&] { rs.AddNew(); });
    resumeNext([&] { rs.Fields(QStringLiteral("Proceso")) = Proceso; });
    // The moment as "dd/mm/yy hh:mm" reads it: stored as a date, to the minute.
    resumeNext([&] { rs.Fields(QStringLiteral("Fecha")) = vb::CDate(vb::Format(vb::Now(), FormatoFechaHora())); });
    resumeNext([&] { rs.Fields(QStringLiteral("Error")) = qlonglong(NumeroError); });
    resumeNext([&] { rs.Fields(QStringLiteral("Descripcion")) = UtilCadenas().Truncar(Descripcion, 250); });
    resumeNext([&] { rs.Fields(QStringLiteral("SQL")) = Sql; });
    resumeNext([&] { rs.Fields(QStringLiteral("PC")) = InfoEquipo().NombreEquipo(); });
    resumeNext([&] { rs.Fields(QStringLiteral("Usuario")) = connection.Usuario; });
    resumeNext([&] { rs.Update(); });
    resumeNext([&] { connection.CerrarRecordset(rs); });
}
