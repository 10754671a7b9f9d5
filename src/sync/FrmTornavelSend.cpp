// "Enviar Articulos/Precios" and "Enviar Clientes": the exchange files for the devices and their upload.
#include <algorithm>

#include <QLabel>
#include <QProgressBar>

#include "DailyLog.h"
#include "FrmTornavel.h"
#include "platform/ProgressPacer.h"
#include "SendCatalog.h"
#include "core/Formatting.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "platform/Dialogs.h"
#include "platform/VbError.h"
#include "platform/Workstation.h"

namespace
{

// An empty query has a maximum of 0: the bar then shows no progress (a range of 0 to 0 would turn it
// into a busy indicator).
void setBarMaximum(QProgressBar* bar, int maximum)
{
    bar->setMaximum(std::max(maximum, 1));
}

// "<time> | <user> | <text>", after an empty line.
QString operationEntry(const QString& text)
{
    return QStringLiteral("\r\n") + userLogEntry(text);
}

// One line per row of `rows` in the exchange file `name`, with the bar, the caption and the window's messages
// a few times a second and on the last row. False when the operator chose to leave. Why an earlier file is
// left in place is added to `leftovers` ("" when none is).
template <typename Record>
bool writeRows(ConsoleState& state, QProgressBar* bar, QLabel* label, Recordset& rows, int maximum, const QString& name,
               const OnError& onError, QStringList& leftovers)
{
    ExchangeFileWriter file(state, name);
    const Record record(rows);
    ProgressPacer pacer;
    int value = 0;
    // The caption is drawn a few times a second; a box about a row is shown under that row's caption.
    const OnError rowErrors = onError.beforeReporting([&] { label->setText(record.caption(value, maximum)); });
    while (!rows.EOF()) {
        if (!onError([&] { ++value; })) return false;
        if (pacer.due() || value >= maximum) {
            if (!onError([&] {
                    bar->setValue(std::min(value, bar->maximum()));
                    showStatus(label, record.caption(value, maximum));
                }))
                return false;
            workstation::DoEvents();
        }
        RecordLine line(rowErrors);
        if (!record.build(line)) return false;
        file.append(line.text());
        if (!onError([&] { rows.MoveNext(); })) return false;
    }
    file.close(); // a write the operator gives up here ends the operation before the upload
    leftovers << file.earlierFileLeft();
    return true;
}

// The rows of an export are read as they are written (a large catalogue is never held whole), so the
// number of rows for the bar and the captions is counted by the database, on the same snapshot while the
// rows are open. A recordset that could not be opened counts as its RecordCount says.
int rowCount(const Recordset& rows, const QString& query)
{
    return rows.IsOpen() ? ConexionDatos().countRows(query) : rows.RecordCount();
}

const QString kCrLf = QStringLiteral("\r\n");

// The two sends.
const SendJob kArticlesAndPrices{QStringLiteral("enviaProductos.cmd"),
                                 QStringLiteral("Envia Articulos"),
                                 QStringLiteral("No se enviaron los articulos y precios."),
                                 QStringLiteral("Los articulos y precios se enviaron solo en parte."),
                                 {QStringLiteral("PRODUCTOS.txt"), QStringLiteral("PRECIOS.txt")}};
const SendJob kCustomers{QStringLiteral("enviaNegocios.cmd"),
                         QStringLiteral("Envia Clientes"),
                         QStringLiteral("No se enviaron los clientes."),
                         QString(),
                         {QStringLiteral("NEGOCIOS.txt")}};

// What a failed upload took to the platform, file by file: "Enviado: " or "No enviado: " and the file.
QStringList uploadLines(const ConsoleState& state, const SendJob& send, const QStringList& uploaded)
{
    QStringList lines;
    for (const QString& file : send.files)
        lines << (uploaded.contains(file) ? QStringLiteral("Enviado: ") : QStringLiteral("No enviado: ")) +
                     state.mCarpeta + file;
    return lines;
}

// What an upload that ran took to the platform: `notSent` when nothing went up, `partlySent` with what went up and
// what did not when some files did, each file as sent when all did; then why it failed, when it did.
QStringList uploadOutcome(const ConsoleState& state, const SendJob& send, const QStringList& uploaded,
                          const QString& failure)
{
    QStringList lines;
    if (uploaded.isEmpty())
        lines << send.notSent;
    else if (uploaded.size() < send.files.size())
        lines << send.partlySent << uploadLines(state, send, uploaded);
    else
        lines << uploadLines(state, send, uploaded);
    if (!failure.isEmpty()) lines << failure;
    return lines;
}

// What a send left undone, "" when nothing: when the upload did not run to its end, what it took to the platform
// and why (uploadOutcome); else "Proceso Finalizado."; then the lines that could not be written, per file.
QString sendShortfall(const ConsoleState& state, const SendJob& send, bool sent, const QStringList& uploaded,
                      const QString& failure)
{
    QStringList lines = unwrittenLines(state);
    if (sent && lines.isEmpty()) return QString();
    const QStringList head =
        sent ? QStringList{QStringLiteral("Proceso Finalizado.")} : uploadOutcome(state, send, uploaded, failure);
    return (head + lines).join(kCrLf);
}

// The entry of a send's count ("Enviados 40 Articulos"): the rows read, or none when lines of their file could not be
// written, since such a file is never sent.
QString sentEntry(const ConsoleState& state, int rows, const QString& file, const QString& what)
{
    const int sent = state.ignoredWrites.ignored(file) ? 0 : rows;
    return operationEntry(QStringLiteral("Enviados ") + QString::number(sent) + u' ' + what);
}

// An earlier run's exchange file goes when it can be opened for reading.
void deleteWhenReadable(const ConsoleState& state, const QString& name)
{
    if (ArchivoExiste(exchangeFilePath(state, name))) deleteExchangeFile(state, name);
}

} // namespace

void FrmTornavel::CmdEnviaArt_Click()
{
    if (!platformReady(kArticlesAndPrices.batch, kArticlesAndPrices.notSent)) return;
    QString notDone = kArticlesAndPrices.notSent;
    stoppable(
        kArticlesAndPrices.operation, [&] { sendArticlesAndPrices(notDone); }, notDone);
}

void FrmTornavel::CmdEnviaClientes_Click()
{
    if (!platformReady(kCustomers.batch, kCustomers.notSent)) return;
    QString notDone = kCustomers.notSent;
    stoppable(
        kCustomers.operation, [&] { sendCustomers(notDone); }, notDone);
}

void FrmTornavel::sendArticlesAndPrices(QString& notDone)
{
    // Each step runs under this handler: the error is logged, then the operator retries it, skips it or leaves.
    const OnError onError = loggedConsoleErrors(m_state, false);

    if (!onError([&] { PicBar->setValue(0); })) return;
    if (!onError([&] { GuardaTestigo(logSeparator()); })) return;
    if (!onError([&] { GuardaTestigo(operationEntry(QStringLiteral("Envia Articulos"))); })) return;
    if (!onError([&] { deleteWhenReadable(m_state, QStringLiteral("PRODUCTOS.txt")); })) return;
    QString deposito;
    if (!onError([&] { deposito = defaultDepot(); })) return;
    Recordset articulos;
    if (!onError([&] { ConexionDatos().openForwardOnly(articleQuery(deposito), articulos); })) return;
    int maximum = 0;
    if (!onError([&] {
            maximum = rowCount(articulos, articleQuery(deposito));
            setBarMaximum(PicBar, maximum);
        }))
        return;

    QStringList leftovers;
    if (!writeRows<ProductosRecord>(m_state, PicBar, LblProceso, articulos, maximum, QStringLiteral("PRODUCTOS"),
                                    onError, leftovers))
        return;

    if (!onError([&] {
            GuardaTestigo(sentEntry(m_state, articulos.RecordCount(), QStringLiteral("PRODUCTOS.txt"),
                                    QStringLiteral("Articulos")));
        }))
        return;
    if (!onError([&] { GuardaTestigo(operationEntry(QStringLiteral("Actualizando Precios"))); })) return;
    if (!onError([&] { PicBar->setValue(0); })) return;
    if (!onError([&] { deleteWhenReadable(m_state, QStringLiteral("PRECIOS.txt")); })) return;
    Recordset precios;
    if (!onError([&] { ConexionDatos().openForwardOnly(priceQuery(), precios); })) return;
    if (!onError([&] {
            maximum = rowCount(precios, priceQuery());
            setBarMaximum(PicBar, maximum);
        }))
        return;

    if (!writeRows<PreciosRecord>(m_state, PicBar, LblProceso, precios, maximum, QStringLiteral("PRECIOS"), onError,
                                  leftovers))
        return;

    if (!onError([&] { showStatus(LblProceso, QStringLiteral("Enviando...")); })) return;
    endSend(kArticlesAndPrices, leftovers, onError, notDone);
}

void FrmTornavel::endSend(const SendJob& send, QStringList leftovers, const OnError& onError, QString& notDone)
{
    leftovers.removeAll(QString());
    // A file that is not this run's whole work would replace the devices' catalogue with a partial or an old one.
    const bool whole =
        leftovers.isEmpty() && std::none_of(send.files.cbegin(), send.files.cend(),
                                            [&](const QString& file) { return m_state.ignoredWrites.ignored(file); });
    QString failure;
    QList<workstation::BatchCommand> commands;
    bool sent = false;
    if (whole) {
        // From the upload on, an operator who stops the send is told what reached the platform: the batch's own
        // log entry may be the step stopped.
        try {
            if (!onError([&] { sent = EjecutarYEsperar(send.batch, &failure, &commands); })) return;
        } catch (const OperationStopped&) {
            notDone = uploadOutcome(m_state, send, uploadedFiles(commands, send.files), failure).join(kCrLf);
            throw;
        }
    } else {
        failure = leftovers.join(kCrLf);
    }
    const QStringList uploaded = sent ? send.files : uploadedFiles(commands, send.files);
    if (whole) notDone = uploadOutcome(m_state, send, uploaded, sent ? QString() : failure).join(kCrLf);
    if (!onError([&] { logUnwrittenLines(m_state); })) return;
    // The batch's failure is in the log already; what was not sent, and why when the batch did not run, go with it.
    QStringList logged;
    if (!whole) logged << leftovers << send.notSent;
    if (!sent && !uploaded.isEmpty()) logged << uploadLines(m_state, send, uploaded);
    for (const QString& text : std::as_const(logged))
        if (!onError([&] { GuardaTestigo(errorLogEntry(text)); })) return;
    const QString end = sent ? QStringLiteral(" Proceso Finalizado") : QStringLiteral(" Proceso Fallido");
    if (!onError([&] { GuardaTestigo(userLogEntry(send.operation + end)); })) return;
    if (!onError([&] { GuardaTestigo(logSeparator()); })) return;
    onError([&] {
        const QString shortfall = sendShortfall(m_state, send, sent, uploaded, failure);
        if (shortfall.isEmpty())
            showStatus(LblProceso, QStringLiteral("Proceso Finalizado."));
        else
            endOnFailure(shortfall);
    });
}

void FrmTornavel::sendCustomers(QString& notDone)
{
    const OnError onError = loggedConsoleErrors(m_state, false);
    const QString& negociosTxt = kCustomers.files.first();
    const QString& notSent = kCustomers.notSent;

    if (!onError([&] { PicBar->setValue(0); })) return;
    if (!onError([&] { GuardaTestigo(logSeparator()); })) return;
    if (!onError([&] { GuardaTestigo(operationEntry(QStringLiteral("Envia Clientes"))); })) return;
    if (!onError([&] { deleteWhenReadable(m_state, negociosTxt); })) return;
    // A file that survived is the operator's to delete, once.
    if (!onError([&] {
            if (ArchivoExiste(exchangeFilePath(m_state, negociosTxt)))
                MsgBox(QStringLiteral("No se pudo eliminar el archivo ") + m_state.mCarpeta +
                           QStringLiteral("NEGOCIOS.TXT\r\nEliminelo manualmente y luego presione el boton aceptar"),
                       vb::vbOKOnly + vb::vbInformation, QStringLiteral("Aviso al Operador"));
        }))
        return;
    bool survived = false;
    if (!onError([&] {
            survived = ArchivoExiste(exchangeFilePath(m_state, negociosTxt));
            if (!survived) return;
            showFailure(notSent + QStringLiteral("\r\nNo se pudo eliminar el archivo ") + m_state.mCarpeta +
                        QStringLiteral("NEGOCIOS.TXT"));
            MsgBox(QStringLiteral("No se ah eliminado. Se terminara el proceso"), vb::vbOKOnly + vb::vbCritical,
                   QStringLiteral("Aviso al Operador"));
        }))
        return;
    if (survived) return;
    if (!onError([&] { showStatus(LblProceso, QStringLiteral("Creando Archivo...")); })) return;
    Recordset cuentas;
    if (!onError([&] { ConexionDatos().openForwardOnly(customerQuery(), cuentas); })) return;
    BalanceLookup saldos;
    saldos.load();
    int maximum = 0;
    if (!onError([&] {
            maximum = rowCount(cuentas, customerQuery());
            setBarMaximum(PicBar, maximum);
        }))
        return;

    QStringList leftovers;
    {
        ExchangeFileWriter negocios(m_state, QStringLiteral("NEGOCIOS"));
        const NegociosRecord record(cuentas, saldos);
        ProgressPacer pacer;
        int value = 0;
        QString owedCaption; // the last customer's caption, when its row was not drawn
        // A box about a customer is shown under that customer's caption.
        const OnError rowErrors = onError.beforeReporting([&] {
            if (!owedCaption.isEmpty()) LblProceso->setText(owedCaption);
        });
        while (!cuentas.EOF()) {
            if (!onError([&] { ++value; })) return;
            const bool draw = pacer.due() || value >= maximum;
            if (draw && !onError([&] { PicBar->setValue(std::min(value, PicBar->maximum())); })) return;
            bool customer = false;
            if (!onError([&] { customer = record.isCustomer(); })) return;
            if (customer) {
                if (!onError([&] {
                        if (draw) {
                            showStatus(LblProceso, record.caption(value, maximum));
                            owedCaption.clear();
                        } else {
                            owedCaption = record.caption(value, maximum);
                        }
                    }))
                    return;
                RecordLine line(rowErrors);
                if (!record.build(line)) return;
                negocios.append(line.text());
            }
            if (draw) workstation::DoEvents();
            if (!onError([&] { cuentas.MoveNext(); })) return;
        }
        if (!owedCaption.isEmpty()) showStatus(LblProceso, owedCaption);
        negocios.close(); // a write the operator gives up here ends the operation before the upload
        leftovers << negocios.earlierFileLeft();
    }

    if (!onError(
            [&] { GuardaTestigo(sentEntry(m_state, cuentas.RecordCount(), negociosTxt, QStringLiteral("Clientes"))); }))
        return;
    endSend(kCustomers, leftovers, onError, notDone);
}
