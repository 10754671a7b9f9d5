// The items of the orders: each order's lines and its total in one transaction.
#include <optional>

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
    int linesStored = 0;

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
};

namespace
{

// Ends the order in progress: its total and its commit; an order that stored its lines for an earlier,
// interrupted reception is logged as completed.
void endOrderInProgress(ConsoleState& state)
{
    const std::shared_ptr<OrderInProgress> order = std::exchange(state.orderInProgress, nullptr);
    if (!order || !order->transaction) return;

    // The voucher's total follows its stored lines, in the same transaction.
    passing(ReceptionPoint::LinesInserted);
    ActualizaCabTotal(state, kNP, order->voucher.IdComprobante);
    passing(ReceptionPoint::TotalUpdated);
    try {
        order->transaction->commit();
    } catch (const VbError& error) {
        ++state.mErrores;
        GuardaTestigo(state, errorLogEntry(QStringLiteral("No se grabaron los items del pedido ") + order->pedido +
                                           QStringLiteral(": ") + error.Description()));
        return;
    }
    passing(ReceptionPoint::OrderCommitted);

    if (order->voucher.completing && order->linesStored > 0) {
        ++state.completedOrders;
        GuardaTestigo(state, userLogEntry(QStringLiteral("Pedido WEB ") + order->voucher.pedido +
                                          QStringLiteral("  |||  Pedido Interno ") + order->voucher.IdComprobante +
                                          QStringLiteral("  |||  COMPLETADO: SU RECEPCION SE HABIA INTERRUMPIDO")));
    }
}

// The order of the item line's order number: the one in progress, or (ending that one) the next. Null when
// the operator chose to leave the line while it was looked up.
OrderInProgress* orderOf(ConsoleState& state, const QString& pedido, const OnError& onError)
{
    const QString key = orderKey(pedido);
    if (state.orderInProgress && state.orderInProgress->key == key) return state.orderInProgress.get();
    if (state.orderInProgress) endOrderInProgress(state);

    auto order = std::make_shared<OrderInProgress>();
    order->key = key;
    order->pedido = pedido;
    const auto stored = state.storedOrders.constFind(key);
    if (stored != state.storedOrders.constEnd()) {
        order->target = OrderInProgress::Target::Voucher;
        order->voucher = stored.value();
    } else {
        EarlierOrder anterior;
        if (!onError([&] { anterior = findEarlierOrder(pedido); })) return nullptr;
        order->target = anterior.found == EarlierOrder::WithLines      ? OrderInProgress::Target::Complete
                        : anterior.found == EarlierOrder::WithoutLines ? OrderInProgress::Target::Voucher
                                                                       : OrderInProgress::Target::None;
        order->voucher = anterior.voucher;
    }
    state.orderInProgress = order;
    return order.get();
}

} // namespace

void importOrderItem(ConsoleState& state, QStringList& f, const OnError& onError)
{
    clsConexionDatos& cn = ConexionDatos();
    clsUtilCadenas& uc = UtilCadenas();

    if (!requireOrderFields(onError, f, kItemFieldsNeeded)) return;

    // Items of orders that an earlier reception stored (and of lines without an order number).
    if (state.alreadyReceived.contains(orderKey(f[0]))) return;

    // The order's voucher: one stored by this reception, or one an earlier reception stored without lines.
    OrderInProgress* order = orderOf(state, f[0], onError);
    if (!order) return;
    if (order->target == OrderInProgress::Target::None) {
        ++state.mErrores;
        // An order whose voucher the database refused was told of already: when the operator ignored that error,
        // its lines are only counted and logged.
        const auto refused = state.failedOrders.constFind(order->key);
        if (refused == state.failedOrders.constEnd() || !IgnoredDatabaseErrors::ignored(refused.value()))
            MsgBox(QStringLiteral("Error en archivo detalle, no existe el comprobante ") + f[0], vb::vbOKOnly);
        logNotice(state, QStringLiteral("comprobante cabecera ") + vb::Trim(f[0]) + QStringLiteral(" NO EXISTE"));
        return;
    }
    if (order->target == OrderInProgress::Target::Complete) {
        // Its header is not in this download: the order was completed by an earlier reception.
        ++state.mErrores;
        logNotice(state, QStringLiteral("comprobante cabecera ") + vb::Trim(f[0]) +
                             QStringLiteral(" RECIBIDO EN UNA SINCRONIZACION ANTERIOR"));
        return;
    }
    const QString& idComprobante = order->voucher.IdComprobante;
    const QString& idLista = order->voucher.IdLista;
    const short clasePrecio = order->voucher.ClasePrecio;
    const QString& condicionIva = order->voucher.CondicionIva;

    const QString idArticulo = uc.Rellenar(vb::Trim(f[2]), 25);
    if (!addColumns(onError,
                    {{"TC", "'", [] { return kNP; }},
                     {"IDCOMPROBANTE", "'", [&] { return idComprobante; }},
                     {"IDCOMPLEMENTO", "@", [] { return QStringLiteral("0"); }},
                     {"IDARTICULO", "'", [&] { return idArticulo; }}},
                    true))
        return;

    Recordset articulo;
    bool hayArticulo = false;
    if (!onError([&] {
            cn.AbrirRecordset(QStringLiteral("select IdArticulo, Descripcion, IdUnidad, TasaIVA, Exento, costo from "
                                             "V_MA_ARTICULOS where idarticulo=") +
                                  sqlText(idArticulo),
                              articulo, nullptr, 0, 1);
            hayArticulo = !articulo.EOF();
        }))
        return;
    if (!hayArticulo) {
        ++state.mErrores;
        MsgBox(QStringLiteral("El Articulo ") + vb::Trim(f[2]) + QStringLiteral(" no Existe!"), vb::vbInformation,
               QStringLiteral("Aviso al Operador"));
        logNotice(state, QStringLiteral("IDARTICULO ") + vb::Trim(f[2]) + QStringLiteral(" NO EXISTE"));
        return;
    }

    // The VAT rate: none for an exempt article, else its own, else the configured one.
    double tasaIva = 0;
    if (!onError([&] {
            tasaIva = 0;
            if (vb::Val(columnText(articulo, "Exento")) != 0) return;
            tasaIva = vb::CDbl(articulo.Fields(QStringLiteral("TasaIVA")).Value());
            if (tasaIva == 0) tasaIva = double(state.mPIVA);
        }))
        return;

    double quantity = 0;
    if (!onError([&] { quantity = readQuantity(f[3], QStringLiteral("la cantidad del pedido ") + f[0]); })) return;
    if (!addColumns(onError, {{"DESCRIPCION", "'", [&] { return vb::Trim(columnText(articulo, "Descripcion")); }},
                              {"CANTIDAD", "@", [&] { return sqlNumber(quantity); }},
                              {"CANTIDADUD", "@", [&] { return sqlNumber(quantity); }}}))
        return;

    // The unit price without VAT from the voucher's list and class, and with VAT by the voucher's letter.
    Currency precio;
    if (!onError([&] {
            if (!state.mTotales) state.mTotales = std::make_shared<clsTotales>();
            short clase = clasePrecio;
            precio = state.mTotales->ImporteLista(idLista, clase, columnText(articulo, "IdArticulo"), false, Currency(),
                                                  QStringLiteral("V"), tasaIva, QString(), 0, QStringLiteral("1"),
                                                  QString(), Currency(), false, nullptr, false, 0);
        }))
        return;
    QString letra;
    if (!onError([&] { letra = LetraComprobante(state.mCONDIVA, condicionIva); })) return;
    Currency precioConIva;
    if (!onError([&] { precioConIva = state.mTotales->ImporteConIvaSegunLetra(precio, letra, false, false, 0); }))
        return;

    const auto money = [](Currency importe) { return FmtMoneda(importe.toString(), -1, false); };
    // The line's total: the quantity times the unit price as stored. One that an amount cannot hold is refused,
    // and the line is not stored whatever the answer: its total would not be its quantity times its price.
    std::optional<QString> total;
    if (!onError([&] {
            const QString unitario = money(precioConIva);
            Currency importe;
            try {
                importe = Currency::fromDouble(uc.TextoACurrency(unitario) * quantity);
            } catch (const VbError& error) {
                if (error.Number() != VbError::Overflow) throw;
                throw VbError(VbError::Overflow,
                              QStringLiteral("Overflow: el total de la linea del pedido %1 (%2 x %3) no cabe en un "
                                             "importe")
                                  .arg(f[0], vb::Trim(f[3]), unitario));
            }
            total = money(importe);
        }))
        return;
    if (!total) return;
    if (!addColumns(onError,
                    {{"AlicIVA", "@", [&] { return sqlNumber(tasaIva); }},
                     {"IMPORTE", "@", [&] { return money(precioConIva); }},
                     {"IMPORTE_S_IVA", "@", [&] { return money(precio); }},
                     {"TOTAL", "@", [&] { return *total; }},
                     {"IDUNIDAD", "'", [&] { return columnText(articulo, "IdUnidad"); }},
                     {"IDUNIDADBASE", "'", [&] { return vb::Trim(columnText(articulo, "IdUnidad")); }},
                     {"COSTO", "@",
                      [&] { return sqlNumber(vb::CDbl(uc.ValorCampo(articulo.Fields(QStringLiteral("costo"))))); }},
                     {"EXENTO", "'", [&] { return vb::CStr(vb::Val(columnText(articulo, "Exento"))); }},
                     {"IDCAJA", "'", [] { return UtilCadenas().Rellenar(vb::Trim(runValues().Caja), 4); }}}))
        return;

    // The line goes into its order's transaction, as a savepoint of it.
    if (!onError([&] { order->begin(); })) return;
    bool grabado = false;
    BatchFailure error;
    if (!onError([&] { grabado = insertRow(QStringLiteral("V_MV_CPTEINSUMOS"), error); })) return;
    if (grabado) {
        ++order->linesStored;
        passing(ReceptionPoint::LineInserted);
    } else {
        ++state.mErrores;
        GuardaTestigo(state, batchFailureEntry(error, f[0] + QLatin1Char(' ') + vb::Trim(f[2])));
    }
}

void ActualizaCabTotal(ConsoleState& state, const QString& TC, const QString& IdComprobante)
{
    // The sum and the update in one statement: the total cannot miss a line stored in between.
    clsConexionDatos& cn = ConexionDatos();
    const QString clave =
        QStringLiteral("tc=") + sqlText(TC) + QStringLiteral(" and idcomprobante=") + sqlText(IdComprobante);
    cn.EjecutarSQL(QStringLiteral("Update v_mv_cpte set importe=(select coalesce(sum(total), 0) from v_mv_Cpteinsumos "
                                  "where ") +
                   clave + QStringLiteral(") where ") + clave);
    AdoErrors& errores = cn.Conexion().Errors();
    if (errores.Count() == 0) return;
    const QString description = errores.Item(0).Description;
    errores.Clear();
    ++state.mErrores;
    GuardaTestigo(state, errorLogEntry(QStringLiteral("No se actualizo el total del comprobante ") + TC +
                                       QLatin1Char(' ') + IdComprobante + QStringLiteral(": ") + description));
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
