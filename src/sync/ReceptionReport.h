#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What became of each order of a reception's download, for the end of the reception: every order is stored whole
// (its header and each of its item lines once), or named with what was left out of it and why. Orders are kept
// by their key (the order number as the voucher stores it, without regard to case), in the order the download
// first gave them.
class ReceptionReport
{
public:
    void clear();

    // The header line of the order `pedido` (`fields` as read) was imported: its voucher was stored by this
    // reception (or is an earlier one that takes its lines now), or it was not stored, and why.
    void headerStored(const QString& key, const QString& pedido, const QStringList& fields);
    void headerNotStored(const QString& key, const QString& pedido, const QStringList& fields, const QString& why);
    // A header line without an order number: never stored.
    void headerWithoutNumber(const QString& pedido, const QString& why);

    // The first header line of the order this download gave and what became of it (why it was not stored); null
    // when none was imported.
    struct FirstHeader {
        bool stored = false;
        QStringList fields;
        QString why;
    };
    std::optional<FirstHeader> firstHeader(const QString& key) const;

    // A second header line of the order: the same again (a note), or one that says otherwise (`conflict`: the
    // order is to be reviewed). `text` names it.
    void repeatedHeader(const QString& key, const QString& pedido, const QString& text, bool conflict);
    // A header line of an order an earlier reception stored could not be read (`text` names it and why): the order is
    // as it was, to be reviewed.
    void headerLineNotRead(const QString& key, const QString& pedido, const QString& text);
    // `count` item lines of the order were not stored (each reason is kept once), or came again and were left out.
    void itemsNotStored(const QString& key, const QString& pedido, int count, const QString& why);
    void repeatedItems(const QString& key, const QString& pedido, int count);
    // `count` item lines of an order an earlier reception stored with its lines were not stored (the order is done)
    // and the order is to be reviewed: they are not among its stored lines (`why` empty), or could not be read
    // (`why` says why).
    void itemsOfAReceivedOrder(const QString& key, const QString& pedido, int count, const QString& why = QString());
    // The download has no header of the order, but an earlier reception stored its voucher without any line, which
    // takes the order's lines now: lines not stored leave it incomplete, not unstored.
    void earlierVoucher(const QString& key, const QString& pedido);
    // The orders whose header this download stored and whose key is not among `withItems`: their items may have been
    // lost (`why`), and they are incomplete. Returns their numbers.
    QStringList storedWithoutItems(const QSet<QString>& withItems, const QString& why);

    // The orders not stored whole, each as a text that names it with what was left out, and the counts of them.
    QStringList named() const;
    int notStored() const;
    int incomplete() const;
    int toReview() const;
    // Orders stored whole whose lines the download repeated: notes for the end.
    QStringList notes() const;

private:
    struct Order {
        QString pedido;
        enum Header { None, Stored, NotStored } header = None;
        QStringList fields;
        QString headerWhy;
        int itemsNotStored = 0;
        QStringList itemsWhy;
        QStringList repeats; // the texts of the header's repeats
        bool conflict = false;
        int repeatedItems = 0;
        bool earlierVoucher = false;
        int itemsOfAReceivedOrder = 0;  // not among its stored lines
        int unreadOfAReceivedOrder = 0; // that could not be read
        QStringList unreadWhy;
        QString itemsLost; // why its items may have been lost ("" while none were)

        bool hasVoucher() const { return header == Stored || (header == None && earlierVoucher); }
        bool isNotStored() const { return header == NotStored || (!hasVoucher() && itemsNotStored > 0); }
        bool toReview() const { return conflict || itemsOfAReceivedOrder > 0 || unreadOfAReceivedOrder > 0; }
        bool isIncomplete() const { return hasVoucher() && (itemsNotStored > 0 || !itemsLost.isEmpty()); }
    };
    Order& order(const QString& key, const QString& pedido);
    static QString nameOf(const Order& order);

    QList<Order> m_orders;
    QHash<QString, qsizetype> m_index;
};
