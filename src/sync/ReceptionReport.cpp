/*
 * Gathers, line by line, what happened to the orders of one download and turns it into Spanish
 * texts and counts for the end. The recording methods reach an order's entry through order() and
 * add flags, counters and reasons to it; the reading methods work out the outcome from those each
 * time they are called. Entries live in a list, and a hash maps each key to a position in that
 * list, so the two must be emptied together and entries never removed or reordered singly.
 * storedWithoutItems() also marks the entries it returns, so it has to run before the texts and
 * counts that should reflect it.
 */
#include "ReceptionReport.h"

#include <algorithm>

namespace
{

QString items(int count)
{
    return count == 1 ? QStringLiteral("1 item") : QString::number(count) + QStringLiteral(" items");
}

} // namespace

void ReceptionReport::clear()
{
    m_orders.clear();
    m_index.clear();
}

// Finds the entry of `key` or creates it. The reference points into m_orders and holds only until
// the next append, so callers use it at once. `pedido` counts only on the first call for a key; a
// later spelling does not replace it.
ReceptionReport::Order& ReceptionReport::order(const QString& key, const QString& pedido)
{
    const auto it = m_index.constFind(key);
    if (it != m_index.constEnd()) return m_orders[it.value()];
    // The size before the append is the position of the new entry: with three entries, the fourth
    // gets index 3.
    m_index.insert(key, m_orders.size());
    m_orders.append(Order{});
    m_orders.last().pedido = pedido;
    return m_orders.last();
}

void ReceptionReport::headerStored(const QString& key, const QString& pedido, const QStringList& fields)
{
    Order& o = order(key, pedido);
    // Stored wins over an earlier NotStored: the reason goes, and the fields become those of the
    // line that was stored.
    o.header = Order::Stored;
    o.fields = fields;
    o.headerWhy.clear();
}

void ReceptionReport::headerNotStored(const QString& key, const QString& pedido, const QStringList& fields,
                                      const QString& why)
{
    Order& o = order(key, pedido);
    // A line that says otherwise may still store an order whose first line could not be stored.
    if (o.header == Order::Stored) return;
    o.header = Order::NotStored;
    o.fields = fields;
    o.headerWhy = why;
}

// The entry gets no place in m_index, so no later call can add to it or find it, yet named() and
// notStored() include it.
void ReceptionReport::headerWithoutNumber(const QString& pedido, const QString& why)
{
    // Each such line is an order of its own: nothing can tell them apart.
    m_orders.append(Order{});
    Order& o = m_orders.last();
    o.pedido = pedido;
    o.header = Order::NotStored;
    o.headerWhy = why;
}

std::optional<ReceptionReport::FirstHeader> ReceptionReport::firstHeader(const QString& key) const
{
    const auto it = m_index.constFind(key);
    if (it == m_index.constEnd()) return std::nullopt;
    const Order& o = m_orders[it.value()];
    // An entry may exist without a header, created by item lines or by earlierVoucher().
    if (o.header == Order::None) return std::nullopt;
    return FirstHeader{o.header == Order::Stored, o.fields, o.headerWhy};
}

void ReceptionReport::repeatedHeader(const QString& key, const QString& pedido, const QString& text, bool conflict)
{
    Order& o = order(key, pedido);
    o.repeats << text;
    // The flag stays once set. One conflicting repeat moves the order's whole list of repeats,
    // harmless ones included, from notes() to nameOf().
    o.conflict = o.conflict || conflict;
}

void ReceptionReport::headerLineNotRead(const QString& key, const QString& pedido, const QString& text)
{
    repeatedHeader(key, pedido, text, true);
}

void ReceptionReport::itemsNotStored(const QString& key, const QString& pedido, int count, const QString& why)
{
    // Leaving before order() keeps a call with nothing to report from creating an entry or
    // recording a reason.
    if (count <= 0) return;
    Order& o = order(key, pedido);
    // Counts add up while equal reasons merge: two lines and then three for the same reason give 5
    // and one reason.
    if (!o.itemsWhy.contains(why)) o.itemsWhy << why;
    o.itemsNotStored += count;
}

void ReceptionReport::itemsOfAReceivedOrder(const QString& key, const QString& pedido, int count, const QString& why)
{
    if (count <= 0) return;
    Order& o = order(key, pedido);
    // The reason also picks the counter: empty means the lines were read but not found among the
    // stored ones.
    if (why.isEmpty()) {
        o.itemsOfAReceivedOrder += count;
        return;
    }
    o.unreadOfAReceivedOrder += count;
    if (!o.unreadWhy.contains(why)) o.unreadWhy << why;
}

void ReceptionReport::earlierVoucher(const QString& key, const QString& pedido)
{
    order(key, pedido).earlierVoucher = true;
}

QStringList ReceptionReport::storedWithoutItems(const QSet<QString>& withItems, const QString& why)
{
    // Positions are gathered because the hash is walked in no fixed order.
    QList<qsizetype> lost;
    for (auto it = m_index.cbegin(); it != m_index.cend(); ++it)
        if (m_orders[it.value()].header == Order::Stored && !withItems.contains(it.key())) lost << it.value();
    // In the order the download gave them.
    std::sort(lost.begin(), lost.end());
    QStringList pedidos;
    for (const qsizetype i : std::as_const(lost)) {
        // `why` must not be empty: isIncomplete() recognises the loss by this text alone.
        m_orders[i].itemsLost = why;
        pedidos << m_orders[i].pedido;
    }
    return pedidos;
}

void ReceptionReport::repeatedItems(const QString& key, const QString& pedido, int count)
{
    if (count > 0) order(key, pedido).repeatedItems += count;
}

// Builds at most one line for what was left out, then adds the lines that ask for a review, so one
// order can give several lines. A stored order 15 with two items refused for reason X gives
// "Pedido WEB 15: 2 items no grabados (X)".
QString ReceptionReport::nameOf(const Order& o)
{
    const QString pedido = QStringLiteral("Pedido WEB ") + o.pedido + QStringLiteral(": ");
    QStringList parts;
    if (o.isNotStored()) {
        // Without a header line, what kept its lines out.
        const QString why = o.header == Order::None ? o.itemsWhy.join(QStringLiteral("; ")) : o.headerWhy;
        const QString withItems = o.itemsNotStored == 0   ? QString()
                                  : o.itemsNotStored == 1 ? QStringLiteral(", ni su item")
                                                          : QStringLiteral(", ni sus %1 items").arg(o.itemsNotStored);
        parts << pedido + QStringLiteral("no grabado") + withItems + QStringLiteral(" (") + why + QLatin1Char(')');
    } else if (o.isIncomplete() && o.itemsNotStored == 0) {
        // With no item counted, itemsLost alone made the order incomplete. When both are present
        // the next branch names the counted items only.
        parts << pedido + QStringLiteral("sin items (") + o.itemsLost + QLatin1Char(')');
    } else if (o.isIncomplete()) {
        parts << pedido + items(o.itemsNotStored) +
                     (o.itemsNotStored == 1 ? QStringLiteral(" no grabado (") : QStringLiteral(" no grabados (")) +
                     o.itemsWhy.join(QStringLiteral("; ")) + QLatin1Char(')');
    }
    if (o.conflict)
        for (const QString& repeat : o.repeats)
            parts << repeat + QStringLiteral(". Revisar el pedido");
    if (o.unreadOfAReceivedOrder > 0)
        parts << pedido + items(o.unreadOfAReceivedOrder) +
                     (o.unreadOfAReceivedOrder == 1 ? QStringLiteral(" de un pedido ya recibido no grabado (")
                                                    : QStringLiteral(" de un pedido ya recibido no grabados (")) +
                     o.unreadWhy.join(QStringLiteral("; ")) + QStringLiteral("). Revisar el pedido");
    if (o.itemsOfAReceivedOrder > 0)
        parts << pedido + items(o.itemsOfAReceivedOrder) +
                     (o.itemsOfAReceivedOrder == 1
                          ? QStringLiteral(" de un pedido ya recibido no grabado: no esta")
                          : QStringLiteral(" de un pedido ya recibido no grabados: no estan")) +
                     QStringLiteral(" entre los items que grabo una recepcion anterior. Revisar el pedido");
    return parts.join(QStringLiteral("\r\n"));
}

QStringList ReceptionReport::named() const
{
    QStringList texts;
    for (const Order& o : m_orders)
        if (o.isNotStored() || o.isIncomplete() || o.toReview()) texts << nameOf(o);
    return texts;
}

int ReceptionReport::notStored() const
{
    return int(std::count_if(m_orders.cbegin(), m_orders.cend(), [](const Order& o) { return o.isNotStored(); }));
}

int ReceptionReport::incomplete() const
{
    return int(std::count_if(m_orders.cbegin(), m_orders.cend(), [](const Order& o) { return o.isIncomplete(); }));
}

// Not stored and incomplete exclude each other, but an order to review may also be either, so the
// three counts can add up to more than named() has texts.
int ReceptionReport::toReview() const
{
    return int(std::count_if(m_orders.cbegin(), m_orders.cend(), [](const Order& o) { return o.toReview(); }));
}

QStringList ReceptionReport::notes() const
{
    QStringList texts;
    for (const Order& o : m_orders) {
        // A conflicting order already has its repeats in named().
        if (o.isNotStored() || o.conflict) continue;
        texts << o.repeats;
        if (o.repeatedItems > 0)
            texts << QStringLiteral("Pedido WEB ") + o.pedido + QStringLiteral(": ") + items(o.repeatedItems) +
                         (o.repeatedItems == 1 ? QStringLiteral(" repetido en el archivo: se grabo una vez")
                                               : QStringLiteral(" repetidos en el archivo: se grabaron una vez"));
    }
    return texts;
}
