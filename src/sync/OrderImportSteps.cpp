/*
 * Gives the header and item passes the steps that turn an order line into a stored row. A caller
 * collects columns in the shared CamposSentencia list with addColumns, turns the list into
 * statements with insertStatements, and hands them to runInsert inside a transaction of its own.
 * Steps that can fail go through ran, which reduces the error handling and the operator's answer
 * to one bool. Order numbers are trimmed alike for storing, looking up and keying, so the voucher
 * search and the maps in the state agree on what one order is.
 */
#include "OrderImportSteps.h"

#include "ConsoleState.h"
#include "DailyLog.h"
#include "OrderImport.h"
#include "OrderLineReader.h"
#include "core/SqlBatch.h"
#include "core/SqlStatements.h"
#include "erplib/ConexionDatos.h"
#include "erplib/DatabaseRefusal.h"
#include "erplib/SqlLiterals.h"
#include "core/ErrorLog.h"
#include "erplib/UtilCadenas.h"
#include "platform/Dialogs.h"
#include "platform/ProgressPacer.h"
#include "platform/Vb.h"
#include "platform/Workstation.h"

namespace orderimport
{

QString databaseUser()
{
    return ConexionDatos().Usuario;
}

namespace
{

// The characters NROCOMPROBANTEASOCIADO holds.
constexpr int kOrderNumberWidth = 50;

} // namespace

QString storedOrderNumber(const QString& pedido)
{
    return vb::Trim(pedido);
}

QString orderKey(const QString& pedido)
{
    return vb::Trim(pedido);
}

void checkOrderNumber(const QString& pedido)
{
    const QString numero = storedOrderNumber(pedido);
    // The length is taken after trimming: 50 characters with spaces around them pass, 51 are
    // refused.
    if (numero.size() > kOrderNumberWidth)
        throw VbError(VbError::InvalidProcedureCall,
                      QStringLiteral("Invalid procedure call or argument: el numero del pedido %1 tiene %2 caracteres; "
                                     "el ERP guarda %3")
                          .arg(numero)
                          .arg(numero.size())
                          .arg(kOrderNumberWidth));
}

// Asking also registers: the map leads from the upper-cased number to the spelling seen first.
// With "ab1" and then "AB1", the first call stores AB1 -> ab1 and returns "", the second returns
// "ab1", and "ab1" asked again still gives "".
QString otherOrderOfTheSameNumber(ConsoleState& state, const QString& pedido)
{
    const QString numero = orderKey(pedido);
    const QString first = state.orderNumbers.value(vb::UCase(numero));
    if (first.isEmpty()) {
        state.orderNumbers.insert(vb::UCase(numero), numero);
        return QString();
    }
    return first == numero ? QString() : first;
}

QString sameNumberAs(const QString& other)
{
    return QStringLiteral("para la base de datos su numero es el del pedido %1 de este archivo").arg(other);
}

QString sameNumberAsAnEarlierOrder(const QString& other)
{
    return QStringLiteral("para la base de datos su numero es el del pedido %1 de una recepcion anterior").arg(other);
}

VbError cutLineError(const QString& pedido)
{
    return VbError(VbError::InputPastEnd,
                   QStringLiteral("Input past end of file: la linea del pedido %1 esta cortada, el archivo termina en "
                                  "ella")
                       .arg(vb::Trim(pedido)));
}

VbError cutNumberError(const QString& partial)
{
    return VbError(VbError::InputPastEnd,
                   QStringLiteral("Input past end of file: la ultima linea del archivo esta cortada en el numero de su "
                                  "pedido, \"%1\": puede ser de cualquier pedido cuyo numero empiece asi")
                       .arg(partial));
}

QString cutNumberName(const QString& partial)
{
    return partial + QStringLiteral("...");
}

QString columnText(Recordset& rs, const char* nombre)
{
    return vb::CStr(UtilCadenas().ValorCampo(rs.Fields(QString::fromLatin1(nombre))));
}

EarlierOrder findEarlierOrder(const QString& pedido)
{
    EarlierOrder earlier;
    Recordset rs;
    ConexionDatos().AbrirRecordset(
        QStringLiteral("select c.IDCOMPROBANTE, c.IDLISTA, c.CLASEPRECIO, c.CONDICIONIVA, c.NROCOMPROBANTEASOCIADO, "
                       "case when exists (select 1 from v_mv_Cpteinsumos i where i.tc = c.tc and i.idcomprobante = "
                       "c.idcomprobante) then 1 else 0 end as CONLINEAS from v_mv_Cpte c where c.tc='NP' and "
                       "c.nrocomprobanteasociado=") +
            sqlText(storedOrderNumber(pedido)) + QStringLiteral(" order by c.IDCOMPROBANTE"),
        rs, nullptr, 0, 1);
    const QString numero = storedOrderNumber(pedido);
    QString other;
    // Every row is looked at until one with lines turns up, since an empty voucher may come before
    // a filled one: with voucher 10 empty and 12 filled the order is done, and completing 10 would
    // store its items twice.
    for (; !rs.EOF(); rs.MoveNext()) {
        // The database compares numbers without regard to case: a number written otherwise is another order's.
        const QString stored = vb::Trim(columnText(rs, "NROCOMPROBANTEASOCIADO"));
        if (stored != numero) {
            if (other.isEmpty()) other = stored;
            continue;
        }
        if (vb::Val(columnText(rs, "CONLINEAS")) != 0) {
            // The voucher may already hold the data of an empty one passed on the way; it has
            // meaning only for WithoutLines.
            earlier.found = EarlierOrder::WithLines;
            return earlier;
        }
        // The first empty voucher in IDCOMPROBANTE order is kept, so repeated receptions complete
        // the same one.
        if (earlier.found == EarlierOrder::WithoutLines) continue;
        earlier.found = EarlierOrder::WithoutLines;
        earlier.voucher.IdComprobante = columnText(rs, "IDCOMPROBANTE");
        earlier.voucher.IdLista = columnText(rs, "IDLISTA");
        earlier.voucher.ClasePrecio = short(vb::CInt(vb::Val(columnText(rs, "CLASEPRECIO"))));
        earlier.voucher.CondicionIva = columnText(rs, "CONDICIONIVA");
        earlier.voucher.pedido = pedido;
        earlier.voucher.completing = true;
    }
    // Another spelling counts only when no row has the exact number; an exact match wins wherever
    // it stands in the result.
    if (earlier.found == EarlierOrder::None && !other.isEmpty()) {
        earlier.found = EarlierOrder::OtherNumber;
        earlier.otherNumber = other;
    }
    return earlier;
}

bool addColumns(const OnError& onError, std::initializer_list<ColumnValue> pares, bool first)
{
    // A failure stops here with the earlier pairs still in CamposSentencia, so the next row has to
    // begin with `first` true.
    for (const ColumnValue& par : pares) {
        // A value that could not be made leaves the row without it, whatever the answer: it is not stored.
        if (!ran(onError, [&] {
                // The value is made before the list is touched: when making it throws, a retry
                // repeats this column alone and adds no duplicate.
                QString valor = par.value();
                AgregaCampo(QString::fromLatin1(par.column), valor, QString::fromLatin1(par.kind), first);
            }))
            return false;
        first = false;
    }
    return true;
}

namespace
{

BatchFailure batchFailure(const QString& lineas, long numero)
{
    BatchFailure result;
    const QStringList partes = lineas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    result.count = int(partes.size());
    result.lines = lineas;
    // A failed batch without any text still counts as one error, described by its number, as in
    // "Error 547".
    if (partes.isEmpty()) {
        result.count = 1;
        result.description = lineas.isEmpty() ? QStringLiteral("Error %1").arg(numero) : lineas;
        return result;
    }
    const QString primera = partes.first();
    // Only the first separator splits: "547 : clave : duplicada" gives "clave : duplicada". The 3
    // is the separator's length.
    const qsizetype separador = primera.indexOf(QLatin1String(" : "));
    result.description = separador < 0 ? primera : primera.mid(separador + 3);
    return result;
}

} // namespace

QStringList insertStatements(const QString& tabla)
{
    QStringList sentencias{QString()};
    QString condicion;
    ArmaSentencia(CamposSentencia, sentencias, tabla, false, condicion, false);
    return sentencias;
}

bool runInsert(const QStringList& statements, BatchFailure& error)
{
    bool fallo = false;
    long numero = 0;
    QString sql;
    QString lineas;
    QString primero;
    GActualizarDatoScript(statements, fallo, numero, false, false, sql, lineas, false, &primero);
    if (!fallo) return true;
    // Filled before the refusal is tested, so the caller has the details whether this returns
    // false or throws.
    error = batchFailure(lineas, numero);
    if (isDatabaseRefusal(primero, numero))
        throw VbError(VbError::ProviderError, primero, QStringLiteral("GActualizarDatoScript"));
    return false;
}

void showBatchFailure(const BatchFailure& error)
{
    // A failure known only by its number has no lines and shows no box; its description still
    // reaches the log entry.
    if (vb::Trim(error.lines).isEmpty() || IgnoredDatabaseErrors::ignored(error.description)) return;
    reportedAs(QStringLiteral("GActualizarDatoScript"))(
        [&] { MsgBox(error.lines, vb::vbCritical, QStringLiteral("Aviso al Operador!")); });
}

bool ran(const OnError& onError, const std::function<void()>& statement)
{
    bool done = false;
    // The statement may run several times, so it must be able to start over, as a writing that
    // opens its own transaction does. A throw answered with ignore leaves `done` false; a throw, a
    // retry and a clean run give true.
    onError([&] {
        done = false;
        statement();
        done = true;
    });
    return done;
}

QString batchFailureEntry(const BatchFailure& error, const QString& linea)
{
    return logTime() + QStringLiteral(" | Errores: ") + QString::number(error.count) + QLatin1Char(' ') +
           databaseUser() + QStringLiteral(" | (LINEA ") + linea + QStringLiteral(") | ") + error.description;
}

void logNotice(ConsoleState& state, const QString& texto)
{
    GuardaTestigo(state, QStringLiteral("\t") + userLogEntry(texto));
}

void giveTheWindowItsTurn()
{
    // A pass of the message loop per line would cost more than the line on a large download.
    static ProgressPacer pacer(40);
    // Pending window events are handled inside this call, so it belongs between lines, not in the
    // middle of building a row.
    if (pacer.due()) workstation::DoEvents();
}

namespace
{

std::function<void(ReceptionPoint)>& probe()
{
    // Built on first use and returned by reference, so that the setter and passing() share one
    // object.
    static std::function<void(ReceptionPoint)> installed;
    return installed;
}

} // namespace

void passing(ReceptionPoint point)
{
    // The probe runs inside the caller's step, at some points with the order's transaction open;
    // an exception from it unwinds like a failure of that step.
    if (probe()) probe()(point);
}

} // namespace orderimport

void setReceptionProbeForTests(std::function<void(ReceptionPoint)> probe)
{
    // Replaces the earlier probe at once, so a probe must not call this while it is itself
    // running.
    orderimport::probe() = std::move(probe);
}
