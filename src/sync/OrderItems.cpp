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

// The order whose lines are being imported. Its lines are read, checked and priced as they come, without writing
// anything; the end of the order writes them whole with its total in one transaction, or none of them.
struct OrderInProgress {
    enum class Target {
        None,     // no voucher takes the order's lines
        Complete, // stored with its lines by an earlier reception
        Voucher,  // takes its lines now
    };
    QString key;
    QString pedido;
    Target target = Target::None;
    ConsoleState::StoredOrder voucher;
    // The rows of the lines ready to be stored, in the order they came.
    QList<QStringList> rows;
    // The lines of the order this download gave, as read, to leave out one it gives again, and the log's texts of
    // those it gave again, written when the order ends (by then it is known whether its lines were stored).
    QSet<QString> lines;
    QStringList repeats;
    // Why none of the order's lines is stored by this reception ("" while they can be): a line of it was refused,
    // the database refused to store it, or its voucher could not be looked up. A later reception stores it whole.
    QString leftOut;
    // An order an earlier reception stored with its lines: those lines (article and quantity), each as often as
    // stored, and how many lines of the download are not among them.
    QHash<QString, int> earlierLines;
    int notAmongEarlier = 0;
    bool headerInDownload = false;
    // The order's lines are read in one transaction that writes nothing, as they were read inside the order's
    // writing before: one snapshot for all of them, cheaper than one for each statement. It holds off no writer
    // (SQLite in WAL mode, the server's reads without locks), and it ends before the order is written.
    std::optional<SqlTransaction> reading;
};

namespace
{

// A line as the order's stored lines are compared with it: the article and the quantity.
QString lineKey(const QString& articulo, double cantidad)
{
    return vb::Trim(articulo) + u'|' + sqlNumber(cantidad);
}

// The lines an earlier reception stored for the order `pedido`, each as often as stored.
QHash<QString, int> earlierLinesOf(const QString& pedido)
{
    QHash<QString, int> lines;
    Recordset rs;
    ConexionDatos().AbrirRecordset(
        QStringLiteral("select i.IDARTICULO, i.CANTIDAD from v_mv_Cpteinsumos i with(nolock) inner join v_mv_Cpte c "
                       "with(nolock) on c.tc = i.tc and c.idcomprobante = i.idcomprobante where c.tc='NP' and "
                       "c.nrocomprobanteasociado=") +
            sqlText(storedOrderNumber(pedido)),
        rs, nullptr, 0, 1);
    for (; !rs.EOF(); rs.MoveNext())
        ++lines[lineKey(columnText(rs, "IDARTICULO"), vb::CDbl(UtilCadenas().ValorCampo(rs.Fields(1))))];
    return lines;
}

// The lines the download gave again, in the log: stored once, or not stored with their order.
void logRepeatedLines(ConsoleState& state, const OrderInProgress& order, bool stored)
{
    for (const QString& repeat : order.repeats)
        logNotice(state, repeat + (stored ? QStringLiteral(", se importa una vez")
                                          : QStringLiteral(", no se importa: el pedido no se grabo")));
}

// The order's lines are not stored: its voucher is left without any line, which a later reception recognises as
// interrupted and gives every line of the order. Its amount follows (unless the database refuses writes: it is
// not waited for again). Named at the end with why.
void leaveForALaterReception(ConsoleState& state, OrderInProgress& order, const QString& why)
{
    passing(ReceptionPoint::OrderLeft);
    if (state.refusedWrites.isEmpty())
        OnError::resumeNext()([&] { ActualizaCabTotal(kNP, order.voucher.IdComprobante); });
    logRepeatedLines(state, order, false);
    GuardaTestigo(state, errorLogEntry(QStringLiteral("No se grabaron los items del pedido ") + order.pedido +
                                       QStringLiteral(": ") + why));
    state.report.itemsNotStored(order.key, order.pedido, int(order.rows.size()), why);
}

// The order's rows and its total in one transaction, committed whole, and run again whole when the operator
// retries. Whatever fails rolls all of it back before the operator is asked: a row that fails ends the writing. A
// transaction the database ended by itself (a deadlock victim, a trigger) is a failure too: neither the total nor
// the commit runs outside it.
bool writeOrder(OrderInProgress& order, const OnError& onError)
{
    clsConexionDatos& cn = ConexionDatos();
    const auto stillOpen = [&] {
        if (!cn.inTransaction())
            throw VbError(VbError::ProviderError,
                          QStringLiteral("La transaccion del pedido %1 se interrumpio: no se grabo ninguno de sus "
                                         "items")
                              .arg(order.pedido));
    };
    return ran(onError, [&] {
        SqlTransaction transaction;
        for (const QStringList& row : std::as_const(order.rows)) {
            BatchFailure error;
            if (!runInsert(row, error))
                throw VbError(VbError::ProviderError, error.description, QStringLiteral("GActualizarDatoScript"));
            passing(ReceptionPoint::LineInserted);
        }
        stillOpen();
        passing(ReceptionPoint::LinesInserted);
        ActualizaCabTotal(kNP, order.voucher.IdComprobante);
        stillOpen();
        passing(ReceptionPoint::TotalUpdated);
        transaction.commit();
    });
}

// Ends the order in progress. A voucher's lines are written whole with its total, or none of them: an order a line
// of which was refused, or whose writing the database refused, is left for a later reception and named at the end.
// An order that stored its lines for an earlier, interrupted reception is logged as completed. The lines of an
// order an earlier reception completed that are not among its stored lines are named for review.
void endOrderInProgress(ConsoleState& state)
{
    const std::shared_ptr<OrderInProgress> order = std::exchange(state.orderInProgress, nullptr);
    if (!order) return;
    order->reading.reset();
    if (order->target == OrderInProgress::Target::Complete) {
        state.report.itemsOfAReceivedOrder(order->key, order->pedido, order->notAmongEarlier);
        return;
    }
    if (order->target != OrderInProgress::Target::Voucher) {
        logRepeatedLines(state, *order, false);
        return;
    }
    // A database that refused writes is not waited for again: the order is left as it is.
    if (order->leftOut.isEmpty()) order->leftOut = state.refusedWrites;
    if (!order->leftOut.isEmpty()) {
        leaveForALaterReception(state, *order, order->leftOut);
        return;
    }

    const OnError onError = orderLineErrors(state, QStringLiteral("Pedido WEB ") + order->pedido);
    if (!writeOrder(*order, onError)) {
        leaveForALaterReception(state, *order, state.lineError);
        return;
    }
    logRepeatedLines(state, *order, true);
    state.report.repeatedItems(order->key, order->pedido, int(order->repeats.size()));
    passing(ReceptionPoint::OrderCommitted);

    const QString& id = order->voucher.IdComprobante;
    if (order->voucher.completing && !order->rows.isEmpty()) {
        ++state.completedOrders;
        GuardaTestigo(state, userLogEntry(QStringLiteral("Pedido WEB ") + order->voucher.pedido +
                                          QStringLiteral("  |||  Pedido Interno ") + id +
                                          QStringLiteral("  |||  COMPLETADO: SU RECEPCION SE HABIA INTERRUMPIDO")));
    }
}

// The order of the item line's order number: the one in progress, or (ending that one) the next. An order whose
// header this download gave takes what the header pass made of it: its voucher, the voucher of an earlier
// reception, or none. Without a header, it is looked up; when its voucher could not be looked up, its lines are
// left out: a later line might find it and store the order without them. A number the database takes as another
// order's of the download takes no voucher: it would be the other order's.
OrderInProgress* orderOf(ConsoleState& state, const QString& pedido, const OnError& onError)
{
    const QString key = orderKey(pedido);
    if (state.orderInProgress && state.orderInProgress->key == key) return state.orderInProgress.get();
    if (state.orderInProgress) endOrderInProgress(state);
    state.ordersWithItemLines.insert(key);

    auto order = std::make_shared<OrderInProgress>();
    order->key = key;
    order->pedido = vb::Trim(pedido);
    state.orderInProgress = order;
    const auto stored = state.storedOrders.constFind(key);
    if (stored != state.storedOrders.constEnd()) {
        order->target = OrderInProgress::Target::Voucher;
        order->voucher = stored.value();
        OnError::resumeNext()([&] { order->reading.emplace(); });
        return order.get();
    }
    order->headerInDownload = state.alreadyReceived.contains(key);
    if (!order->headerInDownload) {
        const auto header = state.report.firstHeader(key);
        if ((header && !header->stored) || !state.refusedWrites.isEmpty()) {
            // Its header was not stored, or the database refuses writes.
            order->leftOut = state.refusedWrites;
            return order.get();
        }
        // A number the database takes as another order's: one error for the order, as for a header of such a number.
        const auto numberTaken = [&](const QString& why) {
            order->leftOut = why;
            ++state.mErrores;
            logNotice(state, QStringLiteral("Pedido WEB ") + order->pedido +
                                 QStringLiteral(": sus items no se graban: ") + why);
            return order.get();
        };
        const QString other = otherOrderOfTheSameNumber(state, key);
        if (!other.isEmpty()) return numberTaken(sameNumberAs(other));
        EarlierOrder anterior;
        if (!ran(onError, [&] { anterior = findEarlierOrder(pedido); })) {
            order->leftOut = state.lineError;
            return order.get();
        }
        if (anterior.found == EarlierOrder::OtherNumber)
            return numberTaken(sameNumberAsAnEarlierOrder(anterior.otherNumber));
        if (anterior.found == EarlierOrder::WithoutLines) {
            order->target = OrderInProgress::Target::Voucher;
            order->voucher = anterior.voucher;
            state.report.earlierVoucher(key, order->pedido);
            OnError::resumeNext()([&] { order->reading.emplace(); });
            return order.get();
        }
        if (anterior.found != EarlierOrder::WithLines) return order.get();
    }
    order->target = OrderInProgress::Target::Complete;
    if (!ran(onError, [&] { order->earlierLines = earlierLinesOf(pedido); })) order->leftOut = state.lineError;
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

    // The line is not stored: its order is named at the end with why (an order an earlier reception stored with its
    // lines, for the operator to review).
    void notStored(const QString& why) const
    {
        if (order->target == OrderInProgress::Target::Complete)
            state.report.itemsOfAReceivedOrder(order->key, order->pedido, 1, why);
        else
            state.report.itemsNotStored(order->key, order->pedido, 1, why);
    }
    // A step of the line failed (`why`): the line is not stored, and neither is the rest of its order, which a later
    // reception of a sound download stores whole.
    void stepFailed(const QString& why) const
    {
        if (order->leftOut.isEmpty()) order->leftOut = why;
        notStored(why);
    }
    void stepFailed() const { stepFailed(state.lineError); }
    // How the line names itself in a question: "item 2 del pedido 100290".
    QString named() const
    {
        return QStringLiteral("item %1 del pedido %2").arg(vb::Trim(f.value(1)), vb::Trim(f.value(0)));
    }
};

// A line the same as one the download gave before for its order (every field, the item number included) is left
// out: a device that sent the order twice. Lines that differ are all imported.
bool repeatedLine(ItemLine& it)
{
    const QString line = it.f.join(u'\t');
    if (!it.order->lines.contains(line)) {
        it.order->lines.insert(line);
        return false;
    }
    it.order->repeats << QStringLiteral("Pedido WEB ") + it.order->pedido +
                             QStringLiteral(": item repetido en el archivo (item %1, articulo %2, cantidad %3)")
                                 .arg(it.f.value(1), it.f.value(2), it.f.value(3));
    return true;
}

// A line of an order an earlier reception stored with its lines: one of those lines again is no fault (logged when
// the download has no header of the order); any other line is not stored, the order being done, and the order is
// named for the operator to review.
void lineOfAReceivedOrder(ItemLine& it)
{
    OrderInProgress& order = *it.order;
    QString key = vb::Trim(it.f.value(2)) + u'|' + vb::Trim(it.f.value(3));
    OnError::resumeNext()([&] { key = lineKey(it.f.value(2), readNumber(it.f.value(3), QString())); });
    const auto earlier = order.earlierLines.find(key);
    if (earlier != order.earlierLines.end() && earlier.value() > 0) {
        --earlier.value();
        if (!order.headerInDownload)
            logNotice(it.state, QStringLiteral("comprobante cabecera ") + order.pedido +
                                    QStringLiteral(" RECIBIDO EN UNA SINCRONIZACION ANTERIOR"));
        return;
    }
    ++it.state.mErrores;
    ++order.notAmongEarlier;
    logNotice(it.state, QStringLiteral("Pedido WEB ") + order.pedido +
                            QStringLiteral(": item %1 (articulo %2, cantidad %3) de un pedido ya recibido, que no esta "
                                           "entre sus items grabados: no se graba")
                                .arg(it.f.value(1), vb::Trim(it.f.value(2)), vb::Trim(it.f.value(3))));
}

// Without a voucher the line is not stored; the box for it is shown only when the download has no header of the
// order (a header that was not stored was told of already).
bool voucherToFill(ItemLine& it)
{
    if (it.order->target == OrderInProgress::Target::Voucher) return true;
    ConsoleState& state = it.state;
    const QString pedido = it.f.value(0);
    ++state.mErrores;
    const bool headerInDownload = state.report.firstHeader(it.order->key).has_value();
    if (!headerInDownload)
        MsgBox(QStringLiteral("Error en archivo detalle, no existe el comprobante ") + pedido, vb::vbOKOnly);
    logNotice(state, QStringLiteral("comprobante cabecera ") + vb::Trim(pedido) + QStringLiteral(" NO EXISTE"));
    it.notStored(headerInDownload ? QStringLiteral("no existe el comprobante")
                                  : QStringLiteral("su cabecera no esta en el archivo"));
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
// quantity, the unit price without VAT from the voucher's list and class, and with VAT by the voucher's letter at
// the line's own rate, and the total: the quantity times the unit price as stored. A total that an amount cannot
// hold is refused.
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
        it.quantity = readNumber(it.f[3], QStringLiteral("la cantidad del ") + it.named());
    }) && it.step([&] {
        if (!state.mTotales) state.mTotales = std::make_shared<clsTotales>();
        short clase = voucher.ClasePrecio;
        it.precio = state.mTotales->ImporteLista(voucher.IdLista, clase, columnText(it.articulo, "IdArticulo"), false,
                                                 Currency(), QStringLiteral("V"), it.tasaIva, QString(), 0,
                                                 QStringLiteral("1"), QString(), Currency(), false, nullptr, false, 0);
    }) && it.step([&] {
        // The line stores its own rate: the price with VAT carries that rate, and an exempt line none.
        const QString letra = LetraComprobante(state.mCONDIVA, voucher.CondicionIva);
        it.precioConIva = it.tasaIva == 0
                              ? it.precio
                              : state.mTotales->ImporteConIvaSegunLetra(it.precio, letra, false, false, it.tasaIva);
    }) && it.step([&] {
        const QString unitario = money(it.precioConIva);
        Currency importe;
        try {
            importe = Currency::fromDouble(UtilCadenas().TextoACurrency(unitario) * it.quantity);
        } catch (const VbError& error) {
            if (error.Number() != VbError::Overflow) throw;
            throw VbError(VbError::Overflow, QStringLiteral("Overflow: el total del %1 (%2 x %3) no cabe en un importe")
                                                 .arg(it.named(), vb::Trim(it.f[3]), unitario));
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

} // namespace

void importOrderItem(ConsoleState& state, QStringList& f, const OnError& onError, bool cut)
{
    // Lines without an order number belong to no order.
    if (orderKey(f.value(0)).isEmpty()) return;

    ItemLine it(state, f, onError);
    it.order = orderOf(state, f.value(0), onError);
    if (!cut && repeatedLine(it)) return;
    if (!it.order->leftOut.isEmpty()) {
        it.notStored(it.order->leftOut);
        return;
    }
    if (cut) {
        it.step([&] { throw cutLineError(it.order->pedido); });
        it.stepFailed();
        return;
    }
    if (it.order->target == OrderInProgress::Target::Complete) {
        lineOfAReceivedOrder(it);
        return;
    }
    if (!it.step([&] { requireFields(f, kItemFieldsNeeded, QStringLiteral("la linea del ") + it.named()); })) {
        it.stepFailed();
        return;
    }
    if (!voucherToFill(it) || !readArticle(it)) return;
    if (!priceLine(it) || !addItemColumns(it)) {
        it.stepFailed();
        return;
    }
    it.order->rows.append(insertStatements(QStringLiteral("V_MV_CPTEINSUMOS")));
}

void importItemCutInItsNumber(ConsoleState& state, const QString& partial, const OnError& onError)
{
    if (state.cutNumberWhy.isEmpty()) {
        ran(onError, [&] { throw cutNumberError(partial); });
        state.cutNumberWhy = state.lineError;
    }
    OrderInProgress* order = state.orderInProgress.get();
    if (!order || order->key.isEmpty() || !order->key.startsWith(partial)) {
        state.report.headerWithoutNumber(cutNumberName(partial), state.cutNumberWhy);
        return;
    }
    QStringList none;
    ItemLine it(state, none, onError);
    it.order = order;
    it.stepFailed(state.cutNumberWhy);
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
    m_state.cutNumberWhy.clear();
    m_state.ordersWithItemLines.clear();
    // The headers are done: the orders they skipped are looked up by key from here on.
    m_state.alreadyReceived.clear();
    for (const QString& pedido : std::as_const(m_state.mYaRecibidos))
        m_state.alreadyReceived.insert(orderKey(pedido));
}

ItemPass::~ItemPass()
{
    m_state.holdOrders = false;
    // An order still open when the pass stops (the operation was stopped) writes nothing: its lines were only read.
    m_state.orderInProgress.reset();
}

void ItemPass::endOrder()
{
    endOrderInProgress(m_state);
}

void ItemPass::fileCut()
{
    const QString why = QStringLiteral("el archivo de items esta cortado: sus items pueden estar entre las lineas que "
                                       "faltan; se graban en la proxima recepcion");
    for (const QString& pedido : m_state.report.storedWithoutItems(m_state.ordersWithItemLines, why))
        GuardaTestigo(m_state, errorLogEntry(QStringLiteral("No se grabaron los items del pedido ") + pedido +
                                             QStringLiteral(": ") + why));
}

QList<QList<qsizetype>> itemLinesByOrder(const QStringList& lines, bool lastLineEnded)
{
    QList<QList<qsizetype>> groups;
    QHash<QString, qsizetype> groupOf;
    // A last line cut inside its number may be a line of any order whose number begins with what it holds.
    const qsizetype last = lines.size() - 1;
    std::optional<QString> cutNumber;
    if (!lastLineEnded && last >= 0 && !lines[last].isEmpty()) cutNumber = numberCutShort(lines[last]);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty() || (cutNumber && i == last)) continue;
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
    if (cutNumber) {
        bool anyOrder = false;
        for (auto it = groupOf.cbegin(); it != groupOf.cend(); ++it) {
            if (it.key().isEmpty() || !it.key().startsWith(*cutNumber)) continue;
            groups[it.value()].append(last);
            anyOrder = true;
        }
        if (!anyOrder) groups.append(QList<qsizetype>{last});
    }
    return groups;
}
