#pragma once

#include <functional>

#include <QList>
#include <QMainWindow>
#include <QString>

#include "ConsoleState.h"
#include "erplib/UtilControles.h"
#include "platform/Shell.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class OnError;
class QChartView;
class ReceptionLock;
struct SendJob;

// Shows `text` on a status label and paints it at once, as a caption set and refreshed inside a long operation.
void showStatus(QLabel* label, const QString& text);

// The synchronisation console: the program's start-up window. It sends articles, prices and customers to
// the mobile platform, receives the orders taken on the devices, lists them, and deletes receptions.
//
// Every command, menu entry, F5 and list double-click runs as one operation: while it runs (it may wait
// for the platform client and let the window work meanwhile), the commands, the menu entries, F5 and the
// double-clicks are disabled, so that no second operation starts inside it, and the window cannot be
// closed. Handlers need not guard themselves: the guard is taken where the click arrives, so a handler may
// call another one directly (deleting a reception receives the orders again).
class FrmTornavel : public QMainWindow
{
    Q_OBJECT
public:
    explicit FrmTornavel(QWidget* parent = nullptr);
    ~FrmTornavel() override;

    // Controls.
    QPushButton* CmdEnviaArt = nullptr;
    QPushButton* CmdEnviaClientes = nullptr;
    QPushButton* CmdEnviaTablas = nullptr;
    QPushButton* CmdRecibePedido = nullptr;
    QPushButton* CmdActualizar = nullptr;
    QPushButton* CmdEliminar = nullptr;
    QPushButton* CmdSalir = nullptr;
    QMenu* mnu = nullptr; // "Utilidades"
    QAction* MnElimina = nullptr;
    QAction* MnuSinDetalle = nullptr;
    QAction* mnu_elimina = nullptr;
    // Filter boxes, each with its "DataField" and "Tag" properties: 0 "CUENTA", 1 "FECHA", 2 "IdVendedor".
    ControlArray<QLineEdit> TxtFields;
    QTreeWidget* LstPedidos = nullptr;
    QTreeWidget* LstUltimaSincro = nullptr;
    QLabel* LblProceso = nullptr;
    QLabel* LblUltimaSincro = nullptr;
    QLabel* LblCuenta = nullptr;
    QLabel* lblVendedor = nullptr;
    QLabel* LblEstadoProceso = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QProgressBar* PicBar = nullptr;
    QChartView* MSChart1 = nullptr;

    // The filter box that last received the focus.
    QLineEdit* mCampoActivo = nullptr;

    // The console's working fields, handed to the services that do its operations.
    ConsoleState& state() { return m_state; }
    const ConsoleState& state() const { return m_state; }

    // Start-up: connection, configuration and access log, the exchange folder, the account values, the
    // batch files written anew, and the status line "Listo.". When the exchange folder cannot be made or a batch
    // file written, the status line keeps why instead. A VAT rate that cannot be read keeps the console from
    // receiving orders, whatever the answer; when the operator leaves there, start-up stops there and says so.
    void Form_Load();
    // F5 (code 116) runs cmdConsultar; every other key is ignored, and so is F5 while an operation runs.
    void Form_KeyDown(int KeyCode, int Shift);
    // Ends the program at once.
    void CmdSalir_Click();
    // Nothing.
    void CmdEnviaTablas_Click();

    // The operations, one per command, menu entry, key and list.
    virtual void CmdRecibePedido_Click();
    virtual void CmdEnviaArt_Click();
    virtual void CmdEnviaClientes_Click();
    virtual void CmdActualizar_Click();
    virtual void CmdEliminar_Click();
    virtual void MnElimina_Click();
    virtual void MnuSinDetalle_Click();
    virtual void mnu_elimina_Click();
    virtual void cmdConsultar();
    virtual void LstPedidos_DblClick();
    virtual void LstUltimaSincro_DblClick();
    virtual void TxtFields_GotFocus(int Index);
    virtual void TxtFields_LostFocus(int Index);
    virtual void TxtFields_KeyDown(int Index, int KeyCode, int Shift);
    // The box's text changed (typed, emptied, or written by its lookup or its check): the name beside the
    // salesman or account box no longer names what the box holds, and goes until the box is checked again.
    void TxtFields_Change(int Index);

    // The order list: LstPedidos refilled with the received orders that match `Where` ("" for all); a failure
    // leaves it with the rows read so far, without a message.
    void CargaPedidos(const QString& Where);
    // Validates a filter box by its DataField; an invalid one gets its message and keeps its text.
    void CampoValida(QLineEdit* Campo);
    // Deletes the unfinished orders of the latest transmission, from `IDTransmision` (0: the highest) down,
    // after the operator's Yes; `IDTransmision` becomes the transmission it settled on.
    void EliminaUltimaSincro(long& IDTransmision);
    // True when the voucher has item or observation rows, or cannot be identified.
    bool TieneInsumos(const QString& TC, const QString& IdComprobante);
    // The totals per salesman in MSChart1, and the two queries behind it. Nothing in the console calls them.
    void CargarGrafico();
    void ConsultaTotalesVendedor();

    // The batch, file and log services with this console's state, and LblProceso as the status line.
    void CreaCmd();
    void CreaTxt(const QString& Dato, const QString& Nombre);
    bool EjecutarYEsperar(const QString& Archivo, QString* failure = nullptr,
                          QList<workstation::BatchCommand>* commands = nullptr);
    void GuardaTestigo(const QString& Dato);

    // Receiving orders: the client fetches the order files, then every header and every item is imported.
    void RecibirPedidos();

    // The busy guard: while one is held, the commands, menu entries, F5 and list double-clicks are
    // disabled; releasing it (on every exit, a thrown error included) gives them back their state.
    class OperationGuard
    {
    public:
        OperationGuard() = default;
        OperationGuard(OperationGuard&& other) noexcept : m_form(other.m_form) { other.m_form = nullptr; }
        OperationGuard(const OperationGuard&) = delete;
        OperationGuard& operator=(const OperationGuard&) = delete;
        OperationGuard& operator=(OperationGuard&&) = delete;
        ~OperationGuard();
        // False when another operation was already running: the caller must not go on.
        explicit operator bool() const { return m_form != nullptr; }

    private:
        friend class FrmTornavel;
        explicit OperationGuard(FrmTornavel* form) : m_form(form) {}
        FrmTornavel* m_form = nullptr;
    };
    //   auto busy = beginOperation();
    //   if (!busy) return;
    [[nodiscard]] OperationGuard beginOperation();
    bool operationRunning() const { return m_busy; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void endOperation();
    // Runs a handler as one operation: nothing when another one runs; an error that escapes the handler is
    // reported to the operator and logged.
    void runOperation(const QString& routine, const std::function<void()>& handler);
    // Runs an event that is not an operation, reporting an error that escapes it.
    void runEvent(const QString& routine, const std::function<void()>& handler);
    // Runs the body of the operation `operation` (its name in the daily log). When the operator's answer
    // stops it (OperationStopped), the log says so and the status line keeps `notDone` (what the operation then
    // leaves undone) and that the operator stopped it; "Listo." without `notDone`. While it runs, a file
    // whose failing write the operator ignored is not asked about again (IgnoredWrites), nor is a database
    // error the operator ignored (IgnoredDatabaseErrors).
    void stoppable(const QString& operation, const std::function<void()>& body, const QString& notDone = QString());
    // For a command that runs the batch file `batch` of the exchange folder: true when it can run; otherwise the
    // operator is told `notDone` and why (the folder, a batch file this console could not write whole, or
    // batchCannotRun) in a critical box, and the status line keeps it. A batch file that could not be written
    // before is written again first.
    bool platformReady(const QString& batch, const QString& notDone);
    // The same for a command that writes its batch file itself: the exchange folder alone (exchangeFolderUnusable).
    bool exchangeFolderReady(const QString& notDone);
    // True when `why` is empty; otherwise the critical box and the status line of platformReady.
    bool refuseFor(const QString& why, const QString& notDone);
    // The end of an operation that did not do its work: `text` (what was not done, then why) in a critical
    // box, and on the status line, which keeps it, beside an empty bar (showFailure).
    void endOnFailure(const QString& text);
    // The status line and the bar of an operation that did not do its work, where its own box has told the
    // operator already: the status line shows `text` and keeps it; the bar shows nothing done.
    void showFailure(const QString& text);
    // The end of a deletion of reception `number` that the database refused for `why`: what was not deleted and
    // why, on the status line and in a critical box.
    void endOnDeletionRefused(long number, const QString& why);
    // Takes the reception lock for a deletion (lockForDeletion); when another console holds it or it cannot be
    // taken, false after endOnFailure with `notDone` and why.
    bool deletionLocked(ReceptionLock& lock, const QString& notDone);
    // The bodies of the operations that a helper's answer may stop. `notDone` is what the status line keeps when
    // the operator stops the send: it says what reached the platform once the upload ran.
    void sendArticlesAndPrices(QString& notDone);
    void sendCustomers(QString& notDone);
    // The upload and the end of a send: its batch run, the lines not written and its closing entries logged, then
    // "Proceso Finalizado." or, as a failure, what was not done: what went up and what did not when the upload
    // failed. Only files this run wrote whole go up: when lines of one of the send's files were lost, or
    // `leftovers` names an earlier file the run could not remove (empty texts are none), nothing is uploaded and
    // the send ends on its `notSent` and why. From the upload on, `notDone` says what went up.
    void endSend(const SendJob& send, QStringList leftovers, const OnError& onError, QString& notDone);
    void receiveOrders();
    // "Eliminar Cabecera sin Detalle" after the operator's Yes: the headers of `day` without detail deleted, and
    // what the run did.
    struct HeaderlessDeletion {
        int deleted = 0;
        int failed = 0;      // refused by the database, each told to the operator
        int unchecked = 0;   // passed over: their check for detail failed and the operator ignored it
        bool unread = false; // the day's headers could not be read and the operator ignored it
        bool left = false;   // the operator left at a failing step
    };
    HeaderlessDeletion deleteHeaderlessOrders(const QString& day, const OnError& onError);
    void endHeaderlessDeletion(const QString& day, const HeaderlessDeletion& run);
    // The end of a reception: the closing log entries, the summary, the end box and the status line by how it
    // ended, and the last-reception list.
    void endReception();
    // A reception the operator stopped: the orders it stored for the final consumer are named, the log keeps its
    // errors and says it was stopped; the summary and the status line keep what stopped it.
    void receptionStopped(const QString& reason);
    // The box naming the orders this reception stored under the final-consumer account, when there are any.
    void reportFinalConsumerOrders();
    void showNewOrders();
    void markAllTransmitted();
    void ProcVacia();

    ConsoleState m_state;
    // The batch files this console could not write whole (CreaCmd): none of them may run.
    QStringList m_unwrittenBatches;
    // Why start-up stopped before it read the VAT rate (the operator left there), "" when it read it.
    QString m_rateUnread;
    // Why steps of the running reception that the operator let go failed: what they lost no order names.
    QStringList m_receptionLosses;
    bool m_busy = false;
    QLineEdit* m_focusedBox = nullptr; // the filter box that has the focus as its events know it
    QList<QWidget*> m_commands;
    QList<QAction*> m_menuEntries;
    QList<bool> m_savedEnabled;
};
