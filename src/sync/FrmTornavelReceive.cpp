// Receiving orders: the client fetches the order files, every header and then every item is imported, and
// the reception is summed up in the log, the summary label, the message boxes and the last-reception list.
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

#include "DailyLog.h"
#include "FrmTornavel.h"
#include "OrderImport.h"
#include "OrderImportSteps.h"
#include "platform/ProgressPacer.h"
#include "core/Configuration.h"
#include "core/Formatting.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "platform/AnsiFile.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"

namespace
{

const QString kCrLf = QStringLiteral("\r\n");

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

} // namespace

void FrmTornavel::CmdRecibePedido_Click()
{
    if (!platformReady(QStringLiteral("LeePedidos.cmd"), QStringLiteral("No se recibieron pedidos."))) return;
    stoppable(QStringLiteral("Recibe Pedidos"), [this] { receiveOrders(); });
}

void FrmTornavel::receiveOrders()
{
    ConsoleState& s = m_state;
    clsConexionDatos& cn = ConexionDatos();
    s.mErrores = 0;
    s.mPedidosProcesados = 0;
    s.mNuevosPedidos.clear();
    s.mTransmision = 0;
    s.storedOrders.clear();
    s.completedOrders = 0;
    s.repeatedOrders.clear();
    s.failedOrders.clear();
    s.mClientesInexistentes.clear();

    // The reception's number: one more than the highest stored.
    {
        Recordset rs;
        cn.AbrirRecordset(QStringLiteral("select max(transmision) as Transmision from v_mv_cpte"), rs, nullptr, 0, 1);
        s.mTransmision =
            rs.EOF() ? 1
                     : long(vb::Val(vb::CStr(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("Transmision")))))) + 1;
    }

    GuardaTestigo(logSeparator());
    GuardaTestigo(userLogEntry(QStringLiteral("Recibe Pedidos | Transmision : ") + QString::number(s.mTransmision)));
    s.mNuevos = 0;
    // A reception the operator stopped never reached its closing steps: its repeated orders are not this one's.
    s.mYaRecibidos = QStringList{QString()};
    s.mCantYaRecibidos = 0;

    RecibirPedidos();

    // The orders this reception stored for the final consumer: one that could not be stored is not named.
    s.mClientesInexistentes = storedOf(s, s.mClientesInexistentes);
    if (!s.mClientesInexistentes.isEmpty()) {
        MsgBox(QStringLiteral("Los Siguientes Pedidos Cotenian un Cliente Inexistente. Han sido Transferidos al "
                              "Cliente Consumidor Fianl (") +
                   vb::Trim(Cfg(QStringLiteral("CuentaConsunmidorFinal"))) + QStringLiteral(")") + kCrLf +
                   QStringLiteral("Porfavor Asigneles el Cliente Correcto.") + kCrLf +
                   QStringLiteral("Comprobantes : ") + s.mClientesInexistentes,
               vb::vbOKOnly);
    }

    // Orders of an interrupted reception that this one completed.
    if (s.completedOrders > 0)
        GuardaTestigo(logTime() + QStringLiteral(" | Pedidos Completados de una Recepcion Interrumpida : ") +
                      QString::number(s.completedOrders) + QStringLiteral(" | "));
    GuardaTestigo(logTime() + QStringLiteral(" | Total Errores : ") + QString::number(s.mErrores) +
                  QStringLiteral(" | "));
    GuardaTestigo(userLogEntry(QStringLiteral("Recibe Pedidos Proceso Finalizado")));
    GuardaTestigo(logSeparator());

    const QStringList unwritten = unwrittenLines(s);
    if (!s.downloadFailure.isEmpty()) {
        // Nothing was received: the summary, a critical box and the status line say why.
        const QString notReceived = QStringLiteral("No se recibieron pedidos.");
        LblUltimaSincro->setText(QStringLiteral("Recepcion Fallida ") + logTime() + kCrLf + notReceived + kCrLf +
                                 s.downloadFailure + kCrLf + QStringLiteral("Errores : ") +
                                 QString::number(s.mErrores));
        endOnFailure((QStringList{notReceived, s.downloadFailure} + unwritten).join(kCrLf));
    } else {
        const QString errores = QStringLiteral("Errores : ") + QString::number(s.mErrores);
        LblUltimaSincro->setText(
            QStringLiteral("Proceso Finalizado ") + logTime() + kCrLf + QStringLiteral("Pedidos Procesados : ") +
            QString::number(s.mPedidosProcesados) + kCrLf + QStringLiteral("Nuevos: ") + QString::number(s.mNuevos) +
            kCrLf + errores +
            (s.completedOrders > 0
                 ? kCrLf + QStringLiteral("Completados (recepcion interrumpida): ") + QString::number(s.completedOrders)
                 : QString()));
        // Orders the download repeated and log lines that could not be written are named under the end.
        const QStringList notes = s.repeatedOrders + unwritten;
        if (s.mNuevos == 0 && s.completedOrders == 0 && s.mErrores > 0) {
            // Errors kept every order out: a failure, which the status line keeps.
            endOnFailure((QStringList{QStringLiteral("No se grabo ningun pedido."), errores} + notes).join(kCrLf));
        } else {
            MsgBox((QStringList{QStringLiteral("Proceso Finalizado!")} + notes).join(kCrLf),
                   (unwritten.isEmpty() ? vb::vbInformation : vb::vbCritical) + vb::vbOKOnly,
                   QStringLiteral("Aviso al Operador"));
            showStatus(LblProceso, QStringLiteral("Listo."));
        }
    }
    s.mYaRecibidos = QStringList{QString()};

    // The orders this reception stored: voucher, salesman, zone and date. A receipt or a payment may have the
    // same number as an order: the values are the order's own.
    LstUltimaSincro->clear();
    if (s.mNuevosPedidos.isEmpty()) return;
    const QStringList piezas = s.mNuevosPedidos.split(QLatin1Char(','));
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
    const OnError onError = loggedConsoleErrors(s, true);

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
        if (!onError([&] {
                const QString ruta = exchangeFilePath(s, nombre);
                lineas = ExisteArchivo(ruta) ? readAnsiLines(ruta) : QStringList();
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
        const auto importLine = [&](const QString& linea) {
            ++valor;
            PicBar->setValue(valor);
            LblProceso->setText(caption());
            if (pacer.due() && !paint()) return false;
            if (!linea.isEmpty()) ProcesaRegistro(s, linea, cabecera);
            return true;
        };
        if (cabecera) {
            for (const QString& linea : std::as_const(lineas))
                if (!importLine(linea)) return false;
        } else {
            ItemPass items(s);
            for (const QList<qsizetype>& pedido : itemLinesByOrder(lineas)) {
                for (const qsizetype i : pedido)
                    if (!importLine(lineas[i])) return false;
                items.endOrder();
            }
        }
        if (valor > 0 && !paint()) return false;
        return true;
    };

    if (!importFile(QStringLiteral("Pedidos.txt"), QStringLiteral("Actualizando Cabecera..."), true)) return;
    orderimport::passing(ReceptionPoint::BetweenPasses);
    if (!importFile(QStringLiteral("PedidosItems.txt"), QStringLiteral("Actualizando Detalle..."), false)) return;
    LblProceso->setText(QStringLiteral("Listo."));
}
