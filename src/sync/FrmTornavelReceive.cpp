// Receiving orders: the client fetches the order files, every header and then every item is imported, and
// the reception is summed up in the log, the summary label, the message boxes and the last-reception list.
#include <vector>

#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

#include "BatchFiles.h"
#include "DailyLog.h"
#include "FrmTornavel.h"
#include "OrderImport.h"
#include "OrderImportSteps.h"
#include "OrderLineReader.h"
#include "ReceptionLock.h"
#include "core/Configuration.h"
#include "core/Formatting.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "platform/AnsiFile.h"
#include "platform/Dialogs.h"
#include "platform/ProgressPacer.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

namespace
{

const QString kCrLf = QStringLiteral("\r\n");
// The orders the end box names one by one; the daily log names them all.
constexpr qsizetype kOrdersNamedInTheBox = 20;

// The vouchers of `list` ("," and a voucher key each) that this reception stored, without the leading ",".
QString storedOf(const ConsoleState& s, const QString& list)
{
    QSet<QString> stored;
    for (const ConsoleState::StoredOrder& order : s.storedOrders)
        if (!order.completing) stored.insert(order.IdComprobante);
    QStringList claves = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    claves.removeIf([&](const QString& clave) { return !stored.contains(clave); });
    return claves.join(QLatin1Char(','));
}

// The reception's counters and lists, as a new reception starts them.
void startReception(ConsoleState& s)
{
    s.mErrores = 0;
    s.mPedidosProcesados = 0;
    s.mNuevosPedidos.clear();
    s.mTransmision = 0;
    s.storedOrders.clear();
    s.completedOrders = 0;
    s.report.clear();
    s.downloadFailure.clear();
    s.refusedWrites.clear();
    s.orderNumbers.clear();
    s.mClientesInexistentes.clear();
    s.mNuevos = 0;
    // A reception the operator stopped never reached its closing steps: its repeated orders are not this one's.
    s.mYaRecibidos = QStringList{QString()};
    s.mCantYaRecibidos = 0;
}

// The reception's number: one more than the highest stored.
long nextTransmission()
{
    Recordset rs;
    ConexionDatos().AbrirRecordset(QStringLiteral("select max(transmision) as Transmision from v_mv_cpte"), rs, nullptr,
                                   0, 1);
    return rs.EOF() ? 1
                    : long(vb::Val(vb::CStr(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("Transmision")))))) + 1;
}

// How a reception ended: every order stored whole; some orders not stored or incomplete (or to review), or steps
// that failed and lost what no order names (`losses`); or nothing received or stored at all.
enum class Outcome { Finished, Incomplete, Failed };

Outcome outcomeOf(const ConsoleState& s, const QStringList& losses)
{
    if (!s.downloadFailure.isEmpty()) return Outcome::Failed;
    const bool named = !s.report.named().isEmpty();
    // Orders only to review lost nothing: stored before, they are no failure of this reception.
    const bool leftOut = s.report.notStored() + s.report.incomplete() > 0 || (!named && s.mErrores > 0);
    if (s.mNuevos == 0 && s.completedOrders == 0 && leftOut) return Outcome::Failed;
    return named || !losses.isEmpty() ? Outcome::Incomplete : Outcome::Finished;
}

// The heading of the summary label and the last words of the reception in the daily log, by how it ended.
struct OutcomeTexts {
    const char* heading;
    const char* closing;
};
OutcomeTexts textsOf(Outcome outcome)
{
    static const OutcomeTexts texts[] = {
        {"Proceso Finalizado ", "Recibe Pedidos Proceso Finalizado"},
        {"Recepcion Incompleta ", "Recibe Pedidos Proceso Incompleto"},
        {"Recepcion Fallida ", "Recibe Pedidos Proceso Fallido"},
    };
    return texts[int(outcome)];
}

// The log's line of the reception's errors.
QString totalErrorsEntry(const ConsoleState& s)
{
    return logTime() + QStringLiteral(" | Total Errores : ") + QString::number(s.mErrores) + QStringLiteral(" | ");
}

// The reception's counts as the summary label shows them.
QString counts(const ConsoleState& s)
{
    return QStringLiteral("Pedidos Procesados : ") + QString::number(s.mPedidosProcesados) + kCrLf +
           QStringLiteral("Nuevos: ") + QString::number(s.mNuevos) + kCrLf + QStringLiteral("Errores : ") +
           QString::number(s.mErrores) +
           (s.completedOrders > 0
                ? kCrLf + QStringLiteral("Completados (recepcion interrumpida): ") + QString::number(s.completedOrders)
                : QString());
}

// The orders the end box names: the first ones, and how many more the daily log names.
QStringList namedInTheBox(const ConsoleState& s)
{
    const QStringList named = s.report.named();
    if (named.size() <= kOrdersNamedInTheBox) return named;
    return named.mid(0, kOrdersNamedInTheBox) +
           QStringList{QStringLiteral("... y %1 pedidos mas: ver el registro del dia %2%3")
                           .arg(named.size() - kOrdersNamedInTheBox)
                           .arg(s.mCarpeta, dailyLogName(vb::Now().date()))};
}

// How many orders were stored and how many were not.
QStringList orderCounts(const ConsoleState& s)
{
    QStringList lines;
    const auto count = [&](const char* what, int n, bool always) {
        if (always || n > 0) lines << QString::fromLatin1(what) + QString::number(n);
    };
    count("Pedidos grabados : ", s.mNuevos + s.completedOrders, false);
    count("Pedidos incompletos : ", s.report.incomplete(), false);
    count("Pedidos no grabados : ", s.report.notStored(), false);
    count("Pedidos a revisar : ", s.report.toReview(), false);
    count("Errores : ", s.mErrores, true);
    return lines;
}

} // namespace

void FrmTornavel::CmdRecibePedido_Click()
{
    if (!refuseFor(m_rateUnread, QStringLiteral("No se recibieron pedidos."))) return;
    if (!platformReady(QStringLiteral("LeePedidos.cmd"), QStringLiteral("No se recibieron pedidos."))) return;
    stoppable(QStringLiteral("Recibe Pedidos"), [this] {
        try {
            receiveOrders();
        } catch (const OperationStopped& stopped) {
            receptionStopped(stopped.reason());
        }
    });
}

void FrmTornavel::receiveOrders()
{
    ConsoleState& s = m_state;
    startReception(s);
    m_receptionLosses.clear();

    // One reception at a time per database: another one running, this one receives nothing.
    ReceptionLock lock;
    QString busy;
    if (!lock.take(ReceptionLock::kindFor(ConexionDatos()), busy)) {
        ++s.mErrores;
        s.downloadFailure = busy;
        GuardaTestigo(logSeparator());
        GuardaTestigo(userLogEntry(QStringLiteral("Recibe Pedidos | ") + busy));
        endReception();
        return;
    }

    s.mTransmision = nextTransmission();
    GuardaTestigo(logSeparator());
    GuardaTestigo(userLogEntry(QStringLiteral("Recibe Pedidos | Transmision : ") + QString::number(s.mTransmision)));
    RecibirPedidos();
    // The reception's work ends here: while its end box waits for the operator, the other consoles receive and
    // delete.
    lock.release();
    endReception();
}

void FrmTornavel::endReception()
{
    ConsoleState& s = m_state;
    const Outcome outcome = outcomeOf(s, m_receptionLosses);

    reportFinalConsumerOrders();

    // The log: orders of an interrupted reception that this one completed, every order not stored whole with
    // what was left out of it, the errors and the reception's last words.
    if (s.completedOrders > 0)
        GuardaTestigo(logTime() + QStringLiteral(" | Pedidos Completados de una Recepcion Interrumpida : ") +
                      QString::number(s.completedOrders) + QStringLiteral(" | "));
    for (const QString& named : s.report.named())
        for (const QString& line : named.split(kCrLf))
            orderimport::logNotice(s, line);
    GuardaTestigo(totalErrorsEntry(s));
    GuardaTestigo(userLogEntry(QString::fromLatin1(textsOf(outcome).closing)));
    GuardaTestigo(logSeparator());

    // The summary, the end box and the status line.
    const QStringList unwritten = unwrittenLines(s);
    const QStringList notes = s.report.notes() + unwritten;
    const QString heading = QString::fromLatin1(textsOf(outcome).heading) + logTime() + kCrLf;
    if (!s.downloadFailure.isEmpty()) {
        // Nothing was received: the summary, a critical box and the status line say why.
        const QString notReceived = QStringLiteral("No se recibieron pedidos.");
        LblUltimaSincro->setText(heading + notReceived + kCrLf + s.downloadFailure + kCrLf +
                                 QStringLiteral("Errores : ") + QString::number(s.mErrores));
        endOnFailure((QStringList{notReceived, s.downloadFailure} + unwritten).join(kCrLf));
    } else {
        LblUltimaSincro->setText(heading + counts(s));
        switch (outcome) {
        case Outcome::Finished: {
            // Orders the download repeated and log lines that could not be written are named under the end; the
            // status line keeps a loss of log lines, as a send's does.
            const QString end = (QStringList{QStringLiteral("Proceso Finalizado!")} + notes).join(kCrLf);
            if (!unwritten.isEmpty()) showFailure(end);
            MsgBox(end, (unwritten.isEmpty() ? vb::vbInformation : vb::vbCritical) + vb::vbOKOnly,
                   QStringLiteral("Aviso al Operador"));
            if (unwritten.isEmpty()) showStatus(LblProceso, QStringLiteral("Listo."));
            break;
        }
        case Outcome::Incomplete: {
            // Some orders are not stored whole, or failed steps lost what no order names: the box names the orders
            // and why the steps failed; the status line keeps how many, why, and the log lines lost.
            const QString headline =
                s.report.named().isEmpty()
                    ? QStringLiteral("Recepcion incompleta: fallaron pasos que no corresponden a ningun pedido.")
                    : QStringLiteral("Recepcion incompleta: hay pedidos que no se grabaron enteros.");
            const QStringList status = QStringList{headline} + orderCounts(s) + m_receptionLosses;
            showStatus(LblProceso, (status + unwritten).join(kCrLf));
            MsgBox((status + namedInTheBox(s) + notes).join(kCrLf), vb::vbOKOnly + vb::vbExclamation,
                   QStringLiteral("Aviso al Operador"));
            break;
        }
        case Outcome::Failed: {
            // Errors kept every order out: a failure, which the status line keeps with the log lines lost.
            const QStringList status =
                QStringList{QStringLiteral("No se grabo ningun pedido.")} + orderCounts(s) + m_receptionLosses;
            showFailure((status + unwritten).join(kCrLf));
            MsgBox((status + namedInTheBox(s) + notes).join(kCrLf), vb::vbOKOnly + vb::vbCritical,
                   QStringLiteral("Aviso al Operador"));
            break;
        }
        }
    }
    s.mYaRecibidos = QStringList{QString()};
    showNewOrders();
}

void FrmTornavel::reportFinalConsumerOrders()
{
    // The orders this reception stored for the final consumer: one that could not be stored is not named.
    ConsoleState& s = m_state;
    s.mClientesInexistentes = storedOf(s, s.mClientesInexistentes);
    if (s.mClientesInexistentes.isEmpty()) return;
    MsgBox(QStringLiteral("Los Siguientes Pedidos Cotenian un Cliente Inexistente. Han sido Transferidos al "
                          "Cliente Consumidor Fianl (") +
               vb::Trim(Cfg(QStringLiteral("CuentaConsunmidorFinal"))) + QStringLiteral(")") + kCrLf +
               QStringLiteral("Porfavor Asigneles el Cliente Correcto.") + kCrLf + QStringLiteral("Comprobantes : ") +
               s.mClientesInexistentes,
           vb::vbOKOnly);
}

void FrmTornavel::receptionStopped(const QString& reason)
{
    // The reception ends where the operator stopped it: the orders it stored for the final consumer are named, the
    // log keeps its errors and says it was stopped, and the summary and the status line keep what stopped it; what
    // it stored is listed.
    ConsoleState& s = m_state;
    OnError::resumeNext()([&] { reportFinalConsumerOrders(); });
    OnError::resumeNext()([&] { appendToExchangeFile(s, dailyLogName(vb::Now().date()), totalErrorsEntry(s)); });
    logOperationStopped(s, QStringLiteral("Recibe Pedidos"));
    LblUltimaSincro->setText(QStringLiteral("Recepcion Detenida ") + logTime() + kCrLf + counts(s));
    showStatus(LblProceso,
               QStringLiteral("Recepcion detenida por el operador.") + (reason.isEmpty() ? QString() : kCrLf + reason));
    s.mYaRecibidos = QStringList{QString()};
    showNewOrders();
}

void FrmTornavel::showNewOrders()
{
    // The orders this reception stored: voucher, salesman, zone and date. A receipt or a payment may have the
    // same number as an order: the values are the order's own.
    clsConexionDatos& cn = ConexionDatos();
    LstUltimaSincro->clear();
    if (m_state.mNuevosPedidos.isEmpty()) return;
    const QStringList piezas = m_state.mNuevosPedidos.split(QLatin1Char(','));
    QList<QTreeWidgetItem*> filas;
    for (qsizetype i = 1; i < piezas.size(); ++i) {
        const QString& pieza = piezas[i];
        const QString clave = vb::Left(pieza, 13);
        const auto voucherColumn = [&](const char* columna) {
            return vb::CStr(cn.BuscarValor(QStringLiteral("V_MV_CPTE"), clave, QString::fromLatin1(columna),
                                           QStringLiteral("IDCOMPROBANTE"), 8, QStringLiteral("TC = 'NP'"), true,
                                           false));
        };
        filas.append(new QTreeWidgetItem(
            QStringList{clave, vb::Mid(pieza, 14), voucherColumn("IDPALM"), voucherColumn("FECHAESTINICIO")}));
    }
    LstUltimaSincro->addTopLevelItems(filas);
    for (int c = 0; c < LstUltimaSincro->columnCount(); ++c)
        LstUltimaSincro->resizeColumnToContents(c);
}

void FrmTornavel::RecibirPedidos()
{
    ConsoleState& s = m_state;
    const OnError logged = loggedConsoleErrors(s, true);
    // A step whose failure the operator lets go loses what it was to do (a whole file's lines, say), and no order
    // names it: the end says why it failed.
    const auto onError = [&](const std::function<void()>& step) {
        QString failure;
        const bool goOn = logged([&] {
            try {
                step();
                failure.clear();
            } catch (const OperationStopped&) {
                throw;
            } catch (...) {
                failure = currentExceptionAsVbError().Description();
                throw;
            }
        });
        if (goOn && !failure.isEmpty()) m_receptionLosses << failure;
        return goOn;
    };

    // A download that failed receives nothing: the order files in the folder are an earlier download's, or
    // part of this one.
    s.downloadFailure.clear();
    bool fetched = false;
    QString failure;
    if (!onError([&] {
            fetched = EjecutarYEsperar(QStringLiteral("LeePedidos.cmd"), &failure);
            if (!fetched) ++s.mErrores;
        }))
        return;
    if (!fetched) {
        s.downloadFailure = failure.isEmpty() ? QStringLiteral("Error al Generar el : LeePedidos.cmd") : failure;
        return;
    }

    // One pass over a file: every line advances the bar and the caption (empty header lines too); every line
    // but an empty one is imported. The item lines are imported order by order, each order's lines in one
    // transaction with its total.
    const auto importFile = [&](const QString& nombre, const QString& titulo, bool cabecera) -> bool {
        QStringList lineas;
        bool ended = true;
        if (!onError([&] {
                const QString ruta = exchangeFilePath(s, nombre);
                const OrderFile file = ExisteArchivo(ruta) ? readOrderFile(ruta) : OrderFile();
                lineas = file.lines;
                ended = file.lastLineEnded;
            }))
            return false;
        const qsizetype cantidad = lineas.size();
        if (cabecera) s.mPedidosProcesados = long(cantidad);
        if (!onError([&] {
                PicBar->setValue(0);
                PicBar->setMaximum(cantidad > 0 ? int(cantidad) : 100);
                LblProceso->setText(titulo);
            }))
            return false;

        ProgressPacer pacer;
        int valor = 0;
        const auto caption = [&] {
            return titulo + kCrLf + QStringLiteral("Procesando ") + QString::number(valor) + QStringLiteral(" de ") +
                   QString::number(cantidad - 1);
        };
        const auto paint = [&] { return onError([&] { LblProceso->repaint(); }); };
        // The painting is paced; the caption's text and the bar's value follow every line, so that a box a
        // line raises is shown over the line it is about, the bar and the caption alike (the bar draws itself
        // only when its value shows a change).
        // A last line cut inside its number is imported with each order it may belong to: the bar counts it once.
        std::vector<bool> counted(size_t(cantidad), false);
        const auto importLine = [&](qsizetype i) {
            if (!counted[size_t(i)]) ++valor;
            counted[size_t(i)] = true;
            PicBar->setValue(valor);
            LblProceso->setText(caption());
            if (pacer.due() && !paint()) return false;
            if (!lineas[i].isEmpty()) ProcesaRegistro(s, lineas[i], cabecera, ended || i + 1 < cantidad);
            return true;
        };
        if (cabecera) {
            for (qsizetype i = 0; i < cantidad; ++i)
                if (!importLine(i)) return false;
        } else {
            ItemPass items(s);
            for (const QList<qsizetype>& pedido : itemLinesByOrder(lineas, ended)) {
                for (const qsizetype i : pedido)
                    if (!importLine(i)) return false;
                items.endOrder();
            }
            if (!ended) items.fileCut();
        }
        if (valor > 0 && !paint()) return false;
        return true;
    };

    // The files as LeePedidos.cmd names them: a copy of another letter case left in the folder is not read.
    if (!importFile(downloadedOrderHeaders(), QStringLiteral("Actualizando Cabecera..."), true)) return;
    orderimport::passing(ReceptionPoint::BetweenPasses);
    if (!importFile(downloadedOrderItems(), QStringLiteral("Actualizando Detalle..."), false)) return;
    LblProceso->setText(QStringLiteral("Listo."));
}
