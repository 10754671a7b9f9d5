/*
 * Builds the console's main window, starts its working state, and carries each click, key and
 * focus change to its handler under common rules for errors and overlap. Commands go through
 * runOperation, which locks the buttons and menu entries while one runs; lighter events go through
 * runEvent alone, which catches what a handler throws. The lock matters because waits inside an
 * operation keep processing window messages, so further clicks can arrive in the middle of it.
 * Form_Load has to run before the commands: it opens the connection and fills m_state, which the
 * batch and log functions work on.
 */
#include "FrmTornavel.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QChart>
#include <QChartView>

#include "BatchFiles.h"
#include "BatchRunner.h"
#include "DailyLog.h"
#include "core/Configuration.h"
#include "core/ErrorLog.h"
#include "core/Startup.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "platform/Dialogs.h"
#include "platform/FormControls.h"
#include "platform/Vb.h"
#include "platform/Keys.h"
#include "platform/VbError.h"

namespace
{

// A view that asks the window's layout for its minimum size only. A list view would ask for a fixed height
// whatever its rows, and a chart view for the size it was last given, so that any size it got once would stay:
// either would take room from the order list.
template <typename View> class MinimumSizeView : public View
{
public:
    using View::View;
    QSize sizeHint() const override { return this->minimumSize(); }
};

QTreeWidget* reportList(QTreeWidget* list, const QStringList& columns)
{
    list->setColumnCount(int(columns.size()));
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

QPushButton* button(const QString& caption, const QString& toolTip, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    if (!toolTip.isEmpty()) b->setToolTip(toolTip);
    b->setAutoDefault(false);
    return b;
}

} // namespace

FrmTornavel::FrmTornavel(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmTornavel"));
    setWindowTitle(QStringLiteral("Tornavel"));
    // Only the controls are made here; the connection, the exchange folder and the account are
    // left to Form_Load, so building the window needs none of them.
    buildControls();
}

FrmTornavel::~FrmTornavel() = default;

// The controls are created first, then laid out, and connected last, so no signal reaches a
// handler while a control it may use is still missing. The widgets have the central widget as
// parent, and Qt deletes them with the window; the member pointers do not own them.
void FrmTornavel::buildControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);

    CmdEnviaArt = button(QStringLiteral("Enviar &Articulos/Precios"),
                         QStringLiteral("Enviar Articulos y Precios al Servidor"), central);
    CmdEnviaClientes =
        button(QStringLiteral("&Enviar Clientes"), QStringLiteral("Envia Clientes al Servidor"), central);
    CmdEnviaTablas = button(QStringLiteral("Enviar Tablas"),
                            QStringLiteral("Envia Tipo de Visita,Condiciones de Pago,Observaciones..etc"), central);
    CmdRecibePedido =
        button(QStringLiteral("&Recibir Pedidos"), QStringLiteral("Recibe los Pedidos del Servidor"), central);
    CmdActualizar = button(QStringLiteral("&Cargar"), QString(), central);
    CmdEliminar = button(QStringLiteral("Eliminar ultima sincronizacion"), QString(), central);
    CmdSalir = button(QStringLiteral("&Salir"), QString(), central);

    mnu = menuBar()->addMenu(QStringLiteral("Utilidades"));
    MnElimina = mnu->addAction(QStringLiteral("Eliminar Ultima Sincronización"));
    MnuSinDetalle = mnu->addAction(QStringLiteral("Eliminar Cabecera sin Detalle"));
    mnu_elimina = mnu->addAction(QStringLiteral("Eliminar Movimientos (Todos)"));

    LblProceso = new QLabel(QStringLiteral("Listo."), central);
    LblProceso->setFrameShape(QFrame::Panel);
    LblProceso->setFrameShadow(QFrame::Sunken);
    LblProceso->setMinimumHeight(40);
    LblProceso->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A long text (a failure and its reason) wraps and the line grows down, instead of widening the window. The
    // line is laid out by its wrapped height from the start, not only from its first new text on.
    LblProceso->setWordWrap(true);
    QSizePolicy statusPolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusPolicy.setHeightForWidth(true);
    LblProceso->setSizePolicy(statusPolicy);
    PicBar = new QProgressBar(central);
    PicBar->setRange(0, 100);
    PicBar->setValue(0);
    LblEstadoProceso = new QLabel(central);

    Label5 = new QLabel(QStringLiteral("Ultima Sincronizacion"), central);
    LblUltimaSincro = new QLabel(QStringLiteral("..."), central);
    LblUltimaSincro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblUltimaSincro->setMinimumHeight(70);
    // The last reception scrolls in a few rows; the order list keeps its share of the window.
    LstUltimaSincro =
        reportList(new MinimumSizeView<QTreeWidget>(central), {QStringLiteral("Pedido"), QStringLiteral("Vendedor"),
                                                               QStringLiteral("Zona"), QStringLiteral("Fecha")});
    LstUltimaSincro->setMinimumHeight(70);

    // The view takes ownership of the chart, so the chart needs no parent or deletion of its own.
    MSChart1 = new MinimumSizeView<QChartView>(new QChart(), central);
    MSChart1->setRenderHint(QPainter::Antialiasing);
    MSChart1->setMinimumSize(320, 220);

    // The filter boxes.
    const struct {
        const char* dataField;
        const char* tag;
    } filters[] = {{"CUENTA", "MA_CUENTAS"}, {"FECHA", "FECHA"}, {"IdVendedor", "V_TA_VENDEDORES"}};
    // The order of this table fixes the index the TxtFields handlers receive: 0 is the account, 1
    // the date, 2 the salesman. The labels, the layout and the handlers all rely on it, so a new
    // box belongs at the end.
    for (const auto& filter : filters) {
        auto* box = new QLineEdit(central);
        box->setProperty("DataField", QString::fromLatin1(filter.dataField));
        box->setProperty("Tag", QString::fromLatin1(filter.tag));
        // The filter reports focus and key events of the box to this window, which finds the box
        // again by its position in TxtFields.
        box->installEventFilter(this);
        TxtFields.append(box);
    }
    Label1 = new QLabel(QStringLiteral("Vendedor"), central);
    Label2 = new QLabel(QStringLiteral("Fecha"), central);
    Label3 = new QLabel(QStringLiteral("Cliente"), central);
    Label4 = new QLabel(QStringLiteral("Pedidos"), central);
    lblVendedor = new QLabel(central);
    LblCuenta = new QLabel(central);
    // The screen shows the boxes in the reverse of their index order, salesman first, hence the
    // indexes 2, 1, 0 here and in the grid below.
    Label1->setBuddy(TxtFields[2]);
    Label2->setBuddy(TxtFields[1]);
    Label3->setBuddy(TxtFields[0]);

    LstPedidos = reportList(new QTreeWidget(central),
                            {QStringLiteral("Pedido"), QStringLiteral("Cliente"), QStringLiteral("Vendedor"),
                             QStringLiteral("Fecha"), QStringLiteral("Zona")});
    LstPedidos->setToolTip(QStringLiteral("Doble Click para Abrir el Comprobante"));

    // Layout: the commands on top, the run's status and the last reception beside the chart, the order
    // list with its filter below.
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {CmdEnviaArt, CmdEnviaClientes, CmdEnviaTablas, CmdRecibePedido})
        commands->addWidget(b);
    commands->addStretch();

    auto* lastReception = new QVBoxLayout;
    lastReception->addWidget(LblProceso);
    lastReception->addWidget(PicBar);
    lastReception->addWidget(LblEstadoProceso);
    lastReception->addWidget(Label5);
    lastReception->addWidget(LblUltimaSincro);
    // The stretch of 1 gives the list the spare height of this column; the labels and the bar
    // above keep to their own.
    lastReception->addWidget(LstUltimaSincro, 1);
    auto* upper = new QHBoxLayout;
    upper->addLayout(lastReception, 3);
    upper->addWidget(MSChart1, 2);

    auto* filter = new QGridLayout;
    filter->addWidget(Label1, 0, 0);
    filter->addWidget(TxtFields[2], 0, 1);
    filter->addWidget(lblVendedor, 0, 2);
    filter->addWidget(Label2, 1, 0);
    filter->addWidget(TxtFields[1], 1, 1);
    filter->addWidget(Label3, 2, 0);
    filter->addWidget(TxtFields[0], 2, 1);
    filter->addWidget(LblCuenta, 2, 2);
    filter->addWidget(CmdActualizar, 2, 3);
    // Spare width goes to the column of the names found, so the boxes do not widen with the
    // window.
    filter->setColumnStretch(2, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CmdEliminar);
    bottom->addStretch();
    bottom->addWidget(CmdSalir);

    auto* page = new QVBoxLayout(central);
    page->addLayout(commands);
    page->addLayout(upper, 2);
    page->addLayout(filter);
    page->addWidget(Label4);
    page->addWidget(LstPedidos, 3);
    page->addLayout(bottom);
    resize(1000, 720);

    // These two lists are what an operation locks. A command left out of them would stay clickable
    // while another runs, though runOperation would still drop the click. CmdSalir is among them,
    // so the program cannot be left by its button in the middle of an operation.
    m_commands = {CmdEnviaArt, CmdEnviaClientes, CmdEnviaTablas, CmdRecibePedido, CmdActualizar, CmdEliminar, CmdSalir};
    m_menuEntries = {MnElimina, MnuSinDetalle, mnu_elimina};

    // Every click, menu entry and double-click runs its handler as one operation.
    const auto on = [this](auto* sender, auto signal, const char* routine, void (FrmTornavel::*handler)()) {
        // The connected lambda takes no arguments, so signals with different parameters fit the
        // same helper; a double-click handler therefore has to find its order from the list, not
        // from the signal. The routine name is kept as a bare pointer, which holds because the
        // callers pass string literals.
        connect(sender, signal, this, [this, routine, handler] {
            runOperation(QString::fromLatin1(routine), [this, handler] { (this->*handler)(); });
        });
    };
    on(CmdEnviaArt, &QPushButton::clicked, "CmdEnviaArt_Click", &FrmTornavel::CmdEnviaArt_Click);
    on(CmdEnviaClientes, &QPushButton::clicked, "CmdEnviaClientes_Click", &FrmTornavel::CmdEnviaClientes_Click);
    on(CmdEnviaTablas, &QPushButton::clicked, "CmdEnviaTablas_Click", &FrmTornavel::CmdEnviaTablas_Click);
    on(CmdRecibePedido, &QPushButton::clicked, "CmdRecibePedido_Click", &FrmTornavel::CmdRecibePedido_Click);
    on(CmdActualizar, &QPushButton::clicked, "CmdActualizar_Click", &FrmTornavel::CmdActualizar_Click);
    on(CmdEliminar, &QPushButton::clicked, "CmdEliminar_Click", &FrmTornavel::CmdEliminar_Click);
    on(CmdSalir, &QPushButton::clicked, "CmdSalir_Click", &FrmTornavel::CmdSalir_Click);
    on(MnElimina, &QAction::triggered, "MnElimina_Click", &FrmTornavel::MnElimina_Click);
    on(MnuSinDetalle, &QAction::triggered, "MnuSinDetalle_Click", &FrmTornavel::MnuSinDetalle_Click);
    on(mnu_elimina, &QAction::triggered, "mnu_elimina_Click", &FrmTornavel::mnu_elimina_Click);
    on(LstPedidos, &QTreeWidget::itemDoubleClicked, "LstPedidos_DblClick", &FrmTornavel::LstPedidos_DblClick);
    on(LstUltimaSincro, &QTreeWidget::itemDoubleClicked, "LstUltimaSincro_DblClick",
       &FrmTornavel::LstUltimaSincro_DblClick);
    // Enter on a selected order opens it as a double-click does.
    LstPedidos->installEventFilter(this);
    // Both lists share the event filter of the boxes; eventFilter tells them apart by the watched
    // object.
    LstUltimaSincro->installEventFilter(this);
    for (int index = 0; index < TxtFields.size(); ++index) {
        // A text change runs as an event and not as an operation, so it is handled even while an
        // operation is running and itself changes the text of a box.
        connect(TxtFields[index], &QLineEdit::textChanged, this, [this, index] {
            runEvent(QStringLiteral("TxtFields_Change"), [this, index] { TxtFields_Change(index); });
        });
    }
}

// Prepares the state in a fixed order: connection, folder, account, batch files, VAT rate. The
// batch files come after the account because their lines are made from it, and a failure with the
// folder does not end the start-up: it is carried along and shown at the end.
void FrmTornavel::Form_Load()
{
    QString cadenaConexion;
    IniciaSistema(false, QString(), cadenaConexion, 3);
    // Without a connection the program has ended inside IniciaSistema; a test's end handler returns here.
    if (!ConexionDatos().Conectado()) return;

    const OnError onError([](const VbError& error) {
        return UtilCadenas().InformarError(error, QVariant(), QStringLiteral("Form_Load"));
    });

    m_state.mCarpeta = console::exchangeFolder();
    // Without its exchange folder the console still lists and shows the orders: the status line keeps why it
    // cannot talk to the platform, and each command that talks to it says so again (platformReady).
    QString folderFailure;
    onError([&] {
        // The step runs again when the operator answers retry, so the reason of the failed attempt
        // is cleared first; otherwise a retry that succeeds would still be shown as a failure.
        folderFailure.clear();
        const QString folder = exchangeFolderPath(m_state);
        // An existing folder ends the step at once. mkdir makes the last level only, so it fails
        // when the parent is missing.
        if (QFileInfo(folder).isDir() || QDir().mkdir(folder)) return;
        const VbError error(VbError::PathNotFound,
                            QStringLiteral("Path not found: %1").arg(QDir::toNativeSeparators(folder)),
                            QStringLiteral("Form_Load"));
        // Kept before the throw, because an operator who ignores the error lets the start-up go
        // on, and the reason is still needed for the status line.
        folderFailure = QStringLiteral("No se pudo crear la carpeta de intercambio ") + m_state.mCarpeta +
                        QStringLiteral("\r\n") + error.Description();
        throw error;
    });

    m_state.mCONDIVA = Cfg(QStringLiteral("CONDIVA"));
    m_state.mNuevosPedidos.clear();
    m_state.mEmpresa = console::accountCompany();
    m_state.mUsuario = console::accountUser();
    m_state.mPassword = console::accountPassword();
    m_state.mServidor = console::accountServer();
    const QString folderProblem = folderFailure.isEmpty() ? exchangeFolderUnusable(m_state) : folderFailure;
    // All the batches count as unwritten until CreaCmd reports otherwise. When the folder is
    // unusable CreaCmd is skipped, the full list stays, and platformReady writes each batch when a
    // command first needs it.
    m_unwrittenBatches = batchFileNames();
    if (folderProblem.isEmpty()) CreaCmd();
    // The list starts with one empty element, so that index 0 is taken and the order numbers begin
    // at 1, in step with mCantYaRecibidos.
    m_state.mYaRecibidos = QStringList{QString()};
    m_state.mErrores = 0;
    m_state.mPedidosProcesados = 0;
    // The operator who leaves here stops the start-up before "Listo.": the status line says so, and the reception,
    // which prices the lines of articles without a rate of their own at this rate, does not run.
    QString rateFailure;
    if (!onError([&] {
            try {
                m_state.mPIVA = vb::CLng(UtilCadenas().TextoACurrency(Cfg(QStringLiteral("PIVA"))).toDouble());
            } catch (...) {
                // The description is taken here and the same exception thrown on, since the
                // handler outside receives the error but gives back only whether to go on.
                rateFailure = currentExceptionAsVbError().Description();
                throw;
            }
        })) {
        // A text in m_rateUnread marks the rate as not read; it is set only when the operator
        // leaves, not when the error is ignored.
        m_rateUnread = QStringLiteral("No se leyo la alicuota de IVA de la configuracion (PIVA): ") + rateFailure;
        showFailure(stoppedText(m_rateUnread));
        return;
    }
    // A problem with the folder is named ahead of the batch files, which could not have been
    // written without it.
    const QString problem = folderProblem.isEmpty() ? unwrittenBatchFile(m_state, m_unwrittenBatches) : folderProblem;
    if (problem.isEmpty())
        LblProceso->setText(QStringLiteral("Listo."));
    else
        showFailure(problem);
}

// Looks for a reason not to run the batch, from the folder to the batch file to its client, and
// stops at the first one found. Callers go on only when it returns true; on false the operator has
// already been told, with notDone as the first line of the message.
bool FrmTornavel::platformReady(const QString& batch, const QString& notDone)
{
    QString why = exchangeFolderUnusable(m_state);
    // A batch file this console could not write (its folder was missing at start-up, say) is written again first:
    // the operator may have mended what stood in its way.
    if (why.isEmpty() && m_unwrittenBatches.contains(batch)) {
        bool left = false;
        // A batch leaves the list only once written whole, so later commands do not write it
        // again. Ignoring a failing step and leaving it both give false here, and the command is
        // refused either way.
        if (writeBatchFile(m_state, batch, consoleErrors(), left))
            m_unwrittenBatches.removeAll(batch);
        else
            why = unwrittenBatch(m_state, batch);
    }
    if (why.isEmpty()) why = batchCannotRun(m_state, batch);
    return refuseFor(why, notDone);
}

bool FrmTornavel::exchangeFolderReady(const QString& notDone)
{
    return refuseFor(exchangeFolderUnusable(m_state), notDone);
}

// An empty reason means ready and shows nothing; any other text is shown on the status line and in
// a message box before false is returned.
bool FrmTornavel::refuseFor(const QString& why, const QString& notDone)
{
    if (why.isEmpty()) return true;
    endOnFailure(notDone + QStringLiteral("\r\n") + why);
    return false;
}

void FrmTornavel::Form_KeyDown(int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    // Runs as an operation, so the key does nothing while another one is running. Other key codes
    // are left alone.
    if (KeyCode == 116) runOperation(QStringLiteral("cmdConsultar"), [this] { cmdConsultar(); });
}

void FrmTornavel::CmdSalir_Click()
{
    // Leaves the message loop: the program ends without asking any open window.
    QCoreApplication::exit(0);
}

void FrmTornavel::CmdEnviaTablas_Click() {}

void FrmTornavel::ProcVacia() {}

void FrmTornavel::CreaCmd()
{
    // The result replaces the whole list, so a batch that failed in an earlier call and is written
    // now no longer counts as unwritten.
    m_unwrittenBatches = ::CreaCmd(m_state);
}

void FrmTornavel::CreaTxt(const QString& Dato, const QString& Nombre)
{
    ::CreaTxt(m_state, Dato, Nombre);
}

void showStatus(QLabel* label, const QString& text)
{
    label->setText(text);
    // setText only schedules a paint, which would wait for the message loop; repaint draws at
    // once, so the text is seen even while an operation keeps the thread busy.
    label->repaint();
}

bool FrmTornavel::EjecutarYEsperar(const QString& Archivo, QString* failure, QList<workstation::BatchCommand>* commands)
{
    // The leading :: selects the free function, which the member of the same name hides. The
    // lambda gives it the status label as its only way to the window.
    return ::EjecutarYEsperar(
        m_state, Archivo, [this](const QString& text) { showStatus(LblProceso, text); }, failure, commands);
}

void FrmTornavel::GuardaTestigo(const QString& Dato)
{
    ::GuardaTestigo(m_state, Dato);
}

// Runs the body with fresh counts of ignored writes and database errors, which last until this
// method returns. Only OperationStopped is caught: any other exception passes through to runEvent.
// The body has to do its own reporting of the ignored writes, because the counts are gone
// afterwards.
void FrmTornavel::stoppable(const QString& operation, const std::function<void()>& body, const QString& notDone)
{
    const IgnoredWrites::Scope writes(m_state.ignoredWrites);
    const IgnoredDatabaseErrors::Scope databaseErrors;
    try {
        body();
    } catch (const OperationStopped&) {
        logOperationStopped(m_state, operation);
        showStatus(LblProceso, notDone.isEmpty() ? QStringLiteral("Listo.") : stoppedText(notDone));
    }
}

void FrmTornavel::showFailure(const QString& text)
{
    // The bar goes back to its start, so a half-filled one does not look like work still going on
    // beside the failure.
    PicBar->setValue(PicBar->minimum());
    showStatus(LblProceso, text);
}

void FrmTornavel::endOnFailure(const QString& text)
{
    // The status line is set before the box opens, so the reason shows behind the box and stays
    // after it is closed.
    showFailure(text);
    MsgBox(text, vb::vbOKOnly + vb::vbCritical, QStringLiteral("Aviso al Operador"));
}

FrmTornavel::OperationGuard::~OperationGuard()
{
    // A guard without a form stands for an operation that was refused; its end must not unlock the
    // one still running.
    if (m_form) m_form->endOperation();
}

// Locks the console for one operation and returns the guard that unlocks it, or an empty guard
// when one is already running. The enabled states go into one list, commands first and menu
// entries after: with 7 commands, index 7 is the first menu entry. endOperation reads them back in
// that same order.
FrmTornavel::OperationGuard FrmTornavel::beginOperation()
{
    if (m_busy) return OperationGuard();
    m_busy = true;
    m_savedEnabled.clear();
    for (QWidget* command : std::as_const(m_commands)) {
        m_savedEnabled.append(command->isEnabled());
        command->setEnabled(false);
    }
    for (QAction* entry : std::as_const(m_menuEntries)) {
        m_savedEnabled.append(entry->isEnabled());
        entry->setEnabled(false);
    }
    return OperationGuard(this);
}

void FrmTornavel::endOperation()
{
    qsizetype i = 0;
    // Puts back the state saved at the start and does not simply enable: a control that was
    // disabled before stays so. It also means that a handler's own change to one of these controls
    // is undone here.
    for (QWidget* command : std::as_const(m_commands))
        command->setEnabled(m_savedEnabled.value(i++, true));
    for (QAction* entry : std::as_const(m_menuEntries))
        entry->setEnabled(m_savedEnabled.value(i++, true));
    m_savedEnabled.clear();
    m_busy = false;
}

void FrmTornavel::runOperation(const QString& routine, const std::function<void()>& handler)
{
    // The guard has to live in a named variable until the handler is done. Its destructor unlocks
    // the console on each way out, exceptions included. A refused operation is dropped, not
    // queued.
    auto busy = beginOperation();
    if (!busy) return;
    runEvent(routine, handler);
}

void FrmTornavel::runEvent(const QString& routine, const std::function<void()>& handler)
{
    // Nothing may escape from here, since Qt does not support exceptions passing through its event
    // loop.
    try {
        handler();
    } catch (const OperationStopped&) {
        // A stop that no inner stoppable caught is thrown again inside one, so that it gets the
        // same log entry and status text. It needs its own catch ahead of the general one, which
        // would show the operator's own decision as an error.
        stoppable(routine, [] { throw OperationStopped(); });
    } catch (...) {
        ManejaError(currentExceptionAsVbError(), vb::vbOKOnly + vb::vbCritical, routine);
    }
}

void FrmTornavel::keyPressEvent(QKeyEvent* event)
{
    // Keys that no control took arrive here.
    const workstation::KeyDown key = workstation::keyDown(*event);
    // The key is also passed on to the base class afterwards, whether Form_KeyDown used it or not.
    Form_KeyDown(key.KeyCode, key.Shift);
    QMainWindow::keyPressEvent(event);
}

void FrmTornavel::closeEvent(QCloseEvent* event)
{
    // The handler of a running operation still needs the window.
    if (m_busy) {
        // Ignoring the event keeps the window open; the operator has to close it again once the
        // operation is over.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void FrmTornavel::changeEvent(QEvent* event)
{
    // The focus moved on while another window had the activation: the box it left loses it now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_focusedBox &&
        focusWidget() != m_focusedBox) {
        // The index is taken before the pointer is cleared, and the pointer cleared before the
        // handler runs: a message box opened by the handler changes the activation again, and
        // would otherwise make the same box lose its focus twice.
        const int index = int(TxtFields.indexOf(m_focusedBox));
        m_focusedBox = nullptr;
        runEvent(QStringLiteral("TxtFields_LostFocus"), [this, index] { TxtFields_LostFocus(index); });
    }
    QMainWindow::changeEvent(event);
}

bool FrmTornavel::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == LstPedidos || watched == LstUltimaSincro) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* list = static_cast<QTreeWidget*>(watched);
        // Without a selected order the key goes on to the list as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !list->selectedItems().isEmpty()) {
            if (list == LstPedidos)
                runOperation(QStringLiteral("LstPedidos_DblClick"), [this] { LstPedidos_DblClick(); });
            else
                runOperation(QStringLiteral("LstUltimaSincro_DblClick"), [this] { LstUltimaSincro_DblClick(); });
            // The key is used up here even when runOperation dropped it because of a running
            // operation, so the list does not act on it as well.
            return true;
        }
    }
    // For a watched object that is not a line edit the cast gives null, which is not in the list,
    // so the index is -1 and the event passes through.
    const int index = int(TxtFields.indexOf(qobject_cast<QLineEdit*>(watched)));
    if (index >= 0) {
        switch (event->type()) {
        // A box or a lookup shown over the console does not take the focus from the box, and the focus coming
        // back with the window is no new arrival.
        case QEvent::FocusIn:
            if (m_focusedBox == watched) break;
            // Noted before the handler runs, so a window that the handler opens and closes does
            // not count as a new arrival in the box.
            m_focusedBox = TxtFields[index];
            runEvent(QStringLiteral("TxtFields_GotFocus"), [this, index] { TxtFields_GotFocus(index); });
            break;
        case QEvent::FocusOut:
            // The box stays noted when only the window loses the activation. If the focus is
            // elsewhere once the window is active again, changeEvent runs the lost-focus handler
            // that was put off here.
            if (windowSwitch(static_cast<QFocusEvent*>(event)->reason())) break;
            if (m_focusedBox == watched) m_focusedBox = nullptr;
            runEvent(QStringLiteral("TxtFields_LostFocus"), [this, index] { TxtFields_LostFocus(index); });
            break;
        case QEvent::KeyPress: {
            // The key is copied out of the event and the handler gets the copy, so it cannot
            // change what the box receives. The event goes on to the box after the handler, and
            // also when a running operation made runOperation skip it.
            const workstation::KeyDown key = workstation::keyDown(*static_cast<QKeyEvent*>(event));
            runOperation(QStringLiteral("TxtFields_KeyDown"),
                         [this, index, key] { TxtFields_KeyDown(index, key.KeyCode, key.Shift); });
            break;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
