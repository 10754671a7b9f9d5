// The items of the orders: each order's lines and its total in one transaction.
#include <functional>
#include <optional>

#include <QSet>

#include "ConsoleState.h"
#include "DailyLog.h"
#include "OrderImport.h"
#include "OrderImportSteps.h"
#include "OrderLineReader.h"
#include "core/ErrorLog.h"
#include "core/Formatting.h"
#include "core/RunValues.h"
#include "core/SqlBatch.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SqlLiterals.h"
#include "erplib/UtilCadenas.h"
#include "platform/Currency.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "pricing/clsTotales.h"
#include "vouchers/VoucherNumbering.h"

using namespace orderimport;

// The order whose lines are being imported: its voucher and the transaction its lines go into, begun at the
// first line to store. Dropped without endOrder, the transaction rolls back.
struct OrderInProgress {
    enum class Target {
        None,     // no voucher has this order number
        Complete, // stored with its lines by an earlier reception
        Voucher,  // takes its lines now
    };
    QString key;
    QString pedido;
    Target target = Target::None;
    ConsoleState::StoredOrder voucher;
    std::optional<SqlTransaction> transaction;
    // The statements of the lines stored in the transaction, to store them again when the database undid them.
    QList<QStringList> stored;
    // The lines of the order this download gave, as read, to leave out one it gives again.
    QSet<QString> lines;
    int repeated = 0;
    // Why the order's lines are left for a later reception ("" while they are stored): the database refused one of
    // them, or the order's voucher could not be looked up. Its lines are not stored by this reception.
    QString leftOut;

    void begin()
    {
        if (!transaction) {
            transaction.emplace();
            return;
        }
        // A transaction the database ended by itself would store the rest of the order line by line.
        if (!ConexionDatos().inTransaction())
            throw VbError(VbError::ProviderError,
                          QStringLiteral("La transaccion del pedido %1 se interrumpio; sus items se graban en la "
                                         "proxima recepcion")
                              .arg(pedido));
    }

    // The lines stored so far, in a transaction begun anew: the database undid the first one (a commit it
    // refused), and the operator asked to try again.
    void storeAgain()
    {
        clsConexionDatos& cn = ConexionDatos();
        transaction.emplace();
        for (const QStringList& sentencias : std::as_const(stored))
            for (const QString& sentencia : sentencias) {
                if (vb::Trim(sentencia).isEmpty()) continue;
                cn.EjecutarSQL(sentencia);
                cn.Conexion().Errors().raiseFirst(QStringLiteral("GActualizarDatoScript"));
            }
    }
};

namespace
{

// The lines of a voucher the download repeated, for the end's notes (each was logged as it came).
void reportRepeatedLines(ConsoleState& state, const OrderInProgress& order)
{
    if (order.repeated == 0 || order.target != OrderInProgress::Target::Voucher) return;
    state.report.repeatedItems(order.key, order.pedido, order.repeated);
}

// The order's lines are not stored: its transaction is rolled back, and its voucher is left without any line, which
// a later reception recognises as interrupted and gives every line of the order. Its amount follows (when the
// database lets it). Named at the end with why.
void leaveForALaterReception(ConsoleState& state, OrderInProgress& order, const QString& why)
{
    order.transaction.reset();
    OnError::resumeNext()([&] { ActualizaCabTotal(kNP, order.voucher.IdComprobante); });
    GuardaTestigo(state, errorLogEntry(QStringLiteral("No se grabaron los items del pedido ") + order.pedido +
                                       QStringLiteral(": ") + why));
    state.report.itemsNotStored(order.key, order.pedido, int(order.stored.size()), why);
}

// Ends the order in progress: its total and its commit, run again whole when the operator retries. A voucher's
// amount always follows its stored lines: an order none of whose lines could be stored gets its total too. An
// order a line of which the database refused, and one whose commit it refused, is left for a later reception and
// named at the end; an order that stored its lines for an earlier, interrupted reception is logged as completed.
void endOrderInProgress(ConsoleState& state)
{
    const std::shared_ptr<OrderInProgress> order = std::exchange(state.orderInProgress, nullptr);
    if (!order || order->target != OrderInProgress::Target::Voucher) return;
    if (!order->leftOut.isEmpty()) {
        leaveForALaterReception(state, *order, order->leftOut);
        return;
    }

    const OnError onError = orderLineErrors(state, QStringLiteral("Pedido WEB ") + order->pedido);
    const QString& id = order->voucher.IdComprobante;
    if (!order->transaction) {
        reportRepeatedLines(state, *order);
        ran(onError, [&] { ActualizaCabTotal(kNP, id); });
        return;
    }
    passing(ReceptionPoint::LinesInserted);
    const bool committed = ran(onError, [&] {
        if (!order->transaction->isOpen()) order->storeAgain();
        ActualizaCabTotal(kNP, id);
        passing(ReceptionPoint::TotalUpdated);
        order->transaction->commit();
    });
    if (!committed) {
        leaveForALaterReception(state, *order, state.lineError);
        return;
    }
    reportRepeatedLines(state, *order);
    passing(ReceptionPoint::OrderCommitted);

    if (order->voucher.completing && !order->stored.isEmpty()) {
        ++state.completedOrders;
        GuardaTestigo(state, userLogEntry(QStringLiteral("Pedido WEB ") + order->voucher.pedido +
                                          QStringLiteral("  |||  Pedido Interno ") + id +
                                          QStringLiteral("  |||  COMPLETADO: SU RECEPCION SE HABIA INTERRUMPIDO")));
    }
}

// The order of the item line's order number: the one in progress, or (ending that one) the next. When its voucher
// could not be looked up, its lines are left out: a later line might find it and store the order without them.
OrderInProgress* orderOf(ConsoleState& state, const QString& pedido, const OnError& onError)
{
    const QString key = orderKey(pedido);
    if (state.orderInProgress && state.orderInProgress->key == key) return state.orderInProgress.get();
    if (state.orderInProgress) endOrderInProgress(state);

    auto order = std::make_shared<OrderInProgress>();
    order->key = key;
    order->pedido = vb::Trim(pedido);
    const auto stored = state.storedOrders.constFind(key);
    if (stored != state.storedOrders.constEnd()) {
        order->target = OrderInProgress::Target::Voucher;
        order->voucher = stored.value();
    } else {
        EarlierOrder anterior;
        if (!ran(onError, [&] { anterior = findEarlierOrder(pedido); })) order->leftOut = state.lineError;
        order->target = anterior.found == EarlierOrder::WithLines      ? OrderInProgress::Target::Complete
                        : anterior.found == EarlierOrder::WithoutLines ? OrderInProgress::Target::Voucher
                                                                       : OrderInProgress::Target::None;
        order->voucher = anterior.voucher;
    }
    state.orderInProgress = order;
    return order.get();
}

// One item line on its way to a line of its order's voucher: the line, its handler, and what its steps read.
struct ItemLine {
    ItemLine(ConsoleState& s, QStringList& fields, const OnError& handler) : state(s), f(fields), onError(handler) {}

    ConsoleState& state;
    QStringList& f;
    const OnError& onError;

    OrderInProgress* order = nullptr;
    QString idArticulo;
    Recordset articulo;
    double tasaIva = 0;
    double quantity = 0;
    Currency precio;
    Currency precioConIva;
    QString total;

    // A step of the line: false when it did not run to its end, whatever the operator answered: going on would
    // store what the line does not say.
    bool step(const std::function<void()>& statement) const { return ran(onError, statement); }

    // The line is not stored: its order is named at the end with why.
    void notStored(const QString& why) const { state.report.itemsNotStored(order->key, order->pedido, 1, why); }
    // A step of the line failed: the line is not stored. When the database refused the step, the line is as good as
    // the others: the order's lines are left for a later reception, which stores them all.
    void stepFailed() const
    {
        if (state.lineRefused && order->leftOut.isEmpty()) order->leftOut = state.lineError;
        notStored(state.lineError);
    }
};

// A line the same as one the download gave before for its order (every field, the item number included) is left
// out, and logged: a device that sent the order twice. Lines that differ are all imported.
bool repeatedLine(ItemLine& it)
{
    const QString line = it.f.join(u'\t');
    if (!it.order->lines.contains(line)) {
        it.order->lines.insert(line);
        return false;
    }
    ++it.order->repeated;
    logNotice(it.state, QStringLiteral("Pedido WEB ") + it.order->pedido +
                            QStringLiteral(": item repetido en el archivo (item %1, articulo %2, cantidad %3), se "
                                           "importa una vez")
                                .arg(it.f.value(1), it.f.value(2), it.f.value(3)));
    return true;
}

// The voucher the line goes to: one stored by this reception, or one an earlier reception stored without lines.
// Without one the line is not stored; the box for it is shown only when the download has no header of the
// order (a header that was not stored was told of already).
bool voucherToFill(ItemLine& it)
{
    ConsoleState& state = it.state;
    const QString pedido = it.f.value(0);
    switch (it.order->target) {
    case OrderInProgress::Target::Voucher:
        return true;
    case OrderInProgress::Target::None: {
        ++state.mErrores;
        if (!state.report.firstHeader(it.order->key))
            MsgBox(QStringLiteral("Error en archivo detalle, no existe el comprobante ") + pedido, vb::vbOKOnly);
        logNotice(state, QStringLiteral("comprobante cabecera ") + vb::Trim(pedido) + QStringLiteral(" NO EXISTE"));
        it.notStored(QStringLiteral("no existe el comprobante"));
        return false;
    }
    case OrderInProgress::Target::Complete:
        // Its header is not in this download: the order was completed by an earlier reception.
        ++state.mErrores;
        logNotice(state, QStringLiteral("comprobante cabecera ") + vb::Trim(pedido) +
                             QStringLiteral(" RECIBIDO EN UNA SINCRONIZACION ANTERIOR"));
        return false;
    }
    return false;
}

// The article of the line; an unknown one is told to the operator, logged, and the line is not stored.
bool readArticle(ItemLine& it)
{
    it.idArticulo = UtilCadenas().Rellenar(vb::Trim(it.f[2]), 25);
    bool hayArticulo = false;
    if (!it.step([&] {
            ConexionDatos().AbrirRecordset(QStringLiteral("select IdArticulo, Descripcion, IdUnidad, TasaIVA, Exento, "
                                                          "costo from V_MA_ARTICULOS where idarticulo=") +
                                               sqlText(it.idArticulo),
                                           it.articulo, nullptr, 0, 1);
            hayArticulo = !it.articulo.EOF();
        })) {
        it.stepFailed();
        return false;
    }
    if (hayArticulo) return true;
    ++it.state.mErrores;
    MsgBox(QStringLiteral("El Articulo ") + vb::Trim(it.f[2]) + QStringLiteral(" no Existe!"), vb::vbInformation,
           QStringLiteral("Aviso al Operador"));
    logNotice(it.state, QStringLiteral("IDARTICULO ") + vb::Trim(it.f[2]) + QStringLiteral(" NO EXISTE"));
    it.notStored(QStringLiteral("el articulo ") + vb::Trim(it.f[2]) + QStringLiteral(" no existe"));
    return false;
}

QString money(Currency importe)
{
    return FmtMoneda(importe.toString(), -1, false);
}

// The line's figures: the VAT rate (none for an exempt article, else its own, else the configured one), the
// quantity, the unit price without VAT from the voucher's list and class and with VAT by the voucher's letter,
// and the total: the quantity times the unit price as stored. A total that an amount cannot hold is refused.
bool priceLine(ItemLine& it)
{
    ConsoleState& state = it.state;
    const ConsoleState::StoredOrder& voucher = it.order->voucher;
    return it.step([&] {
        it.tasaIva = 0;
        if (vb::Val(columnText(it.articulo, "Exento")) != 0) return;
        it.tasaIva = vb::CDbl(it.articulo.Fields(QStringLiteral("TasaIVA")).Value());
        if (it.tasaIva == 0) it.tasaIva = double(state.mPIVA);
    }) && it.step([&] {
        it.quantity = readNumber(it.f[3], QStringLiteral("la cantidad del pedido ") + it.f[0]);
    }) && it.step([&] {
        if (!state.mTotales) state.mTotales = std::make_shared<clsTotales>();
        short clase = voucher.ClasePrecio;
        it.precio = state.mTotales->ImporteLista(voucher.IdLista, clase, columnText(it.articulo, "IdArticulo"), false,
                                                 Currency(), QStringLiteral("V"), it.tasaIva, QString(), 0,
                                                 QStringLiteral("1"), QString(), Currency(), false, nullptr, false, 0);
    }) && it.step([&] {
        const QString letra = LetraComprobante(state.mCONDIVA, voucher.CondicionIva);
        it.precioConIva = state.mTotales->ImporteConIvaSegunLetra(it.precio, letra, false, false, 0);
    }) && it.step([&] {
        const QString unitario = money(it.precioConIva);
        Currency importe;
        try {
            importe = Currency::fromDouble(UtilCadenas().TextoACurrency(unitario) * it.quantity);
        } catch (const VbError& error) {
            if (error.Number() != VbError::Overflow) throw;
            throw VbError(VbError::Overflow,
                          QStringLiteral("Overflow: el total de la linea del pedido %1 (%2 x %3) no cabe en un "
                                         "importe")
                              .arg(it.f[0], vb::Trim(it.f[3]), unitario));
        }
        it.total = money(importe);
    });
}

// The line's columns, in the order of the row.
bool addItemColumns(ItemLine& it)
{
    clsUtilCadenas& uc = UtilCadenas();
    Recordset& articulo = it.articulo;
    return addColumns(
        it.onError,
        {{"TC", "'", [] { return kNP; }},
         {"IDCOMPROBANTE", "'", [&] { return it.order->voucher.IdComprobante; }},
         {"IDCOMPLEMENTO", "@", [] { return QStringLiteral("0"); }},
         {"IDARTICULO", "'", [&] { return it.idArticulo; }},
         {"DESCRIPCION", "'", [&] { return vb::Trim(columnText(articulo, "Descripcion")); }},
         {"CANTIDAD", "@", [&] { return sqlNumber(it.quantity); }},
         {"CANTIDADUD", "@", [&] { return sqlNumber(it.quantity); }},
         {"AlicIVA", "@", [&] { return sqlNumber(it.tasaIva); }},
         {"IMPORTE", "@", [&] { return money(it.precioConIva); }},
         {"IMPORTE_S_IVA", "@", [&] { return money(it.precio); }},
         {"TOTAL", "@", [&] { return it.total; }},
         {"IDUNIDAD", "'", [&] { return columnText(articulo, "IdUnidad"); }},
         {"IDUNIDADBASE", "'", [&] { return vb::Trim(columnText(articulo, "IdUnidad")); }},
         {"COSTO", "@", [&] { return sqlNumber(vb::CDbl(uc.ValorCampo(articulo.Fields(QStringLiteral("costo"))))); }},
         {"EXENTO", "'", [&] { return vb::CStr(vb::Val(columnText(articulo, "Exento"))); }},
         {"IDCAJA", "'", [] { return UtilCadenas().Rellenar(vb::Trim(runValues().Caja), 4); }}},
        true);
}

// The line goes into its order's transaction, as a savepoint of it. A row the batch refused is logged; the
// database's refusal of any write is asked about once (runInsert).
void storeLine(ItemLine& it)
{
    OrderInProgress& order = *it.order;
    bool grabado = false;
    BatchFailure error;
    const QStringList sentencias = insertStatements(QStringLiteral("V_MV_CPTEINSUMOS"));
    if (!it.step([&] {
            order.begin();
            grabado = runInsert(sentencias, error);
        })) {
        it.stepFailed();
        return;
    }
    if (grabado) {
        order.stored.append(sentencias);
        passing(ReceptionPoint::LineInserted);
        return;
    }
    ++it.state.mErrores;
    GuardaTestigo(it.state, batchFailureEntry(error, it.f[0] + QLatin1Char(' ') + vb::Trim(it.f[2])));
    it.notStored(error.description);
}

} // namespace

void importOrderItem(ConsoleState& state, QStringList& f, const OnError& onError)
{
    // Items of orders that an earlier reception stored (and of lines without an order number).
    if (state.alreadyReceived.contains(orderKey(f.value(0)))) return;

    ItemLine it(state, f, onError);
    it.order = orderOf(state, f.value(0), onError);
    if (repeatedLine(it)) return;
    if (!it.order->leftOut.isEmpty()) {
        it.notStored(it.order->leftOut);
        return;
    }
    if (!it.step([&] { requireFields(f, kItemFieldsNeeded); })) {
        it.stepFailed();
        return;
    }
    if (!voucherToFill(it) || !readArticle(it)) return;
    if (!priceLine(it) || !addItemColumns(it)) {
        it.stepFailed();
        return;
    }
    storeLine(it);
}

void ActualizaCabTotal(const QString& TC, const QString& IdComprobante)
{
    // The sum and the update in one statement: the total cannot miss a line stored in between.
    clsConexionDatos& cn = ConexionDatos();
    const QString clave =
        QStringLiteral("tc=") + sqlText(TC) + QStringLiteral(" and idcomprobante=") + sqlText(IdComprobante);
    cn.EjecutarSQL(QStringLiteral("Update v_mv_cpte set importe=(select coalesce(sum(total), 0) from v_mv_Cpteinsumos "
                                  "where ") +
                   clave + QStringLiteral(") where ") + clave);
    cn.Conexion().Errors().raiseFirst(QStringLiteral("ActualizaCabTotal"));
}

ItemPass::ItemPass(ConsoleState& state) : m_state(state)
{
    m_state.holdOrders = true;
    // The headers are done: the orders they skipped are looked up by key from here on.
    m_state.alreadyReceived.clear();
    for (const QString& pedido : std::as_const(m_state.mYaRecibidos))
        m_state.alreadyReceived.insert(orderKey(pedido));
}

ItemPass::~ItemPass()
{
    m_state.holdOrders = false;
    m_state.orderInProgress.reset();
}

void ItemPass::endOrder()
{
    endOrderInProgress(m_state);
}

QList<QList<qsizetype>> itemLinesByOrder(const QStringList& lines)
{
    QList<QList<qsizetype>> groups;
    QHash<QString, qsizetype> groupOf;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;
        // The order number is the line's first field: the rest of the line is read when it is imported.
        const QString key = orderKey(splitOrderLine(lines[i], 1).value(0));
        const auto it = groupOf.constFind(key);
        if (it != groupOf.constEnd()) {
            groups[it.value()].append(i);
            continue;
        }
        groupOf.insert(key, groups.size());
        groups.append(QList<qsizetype>{i});
    }
    return groups;
}
