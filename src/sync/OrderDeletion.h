#pragma once

#include <QString>
#include <QStringList>

// What the console's deletions read and write: the transmissions (receptions) and their vouchers, and the
// key condition of one voucher. Failures of the queries raise VbError.

// "TC='<type>' AND IDCOMPROBANTE='<voucher>'", both as text literals.
QString voucherCondition(const QString& TC, const QString& IdComprobante);

// The highest transmission number stored (0 when none is); 1 when the query gives no row at all.
long highestTransmission();

// The button's list of the vouchers of transmission `number`, any type, finished or not: CR LF, the type,
// " - " and the voucher, per voucher; "" when it has none.
QString transmissionVoucherList(long number);

// The highest transmission from `from` down to 1 that still has unfinished order vouchers; 0 when none has.
long latestTransmissionWithOpenOrders(long from);

// The unfinished order vouchers of one transmission, as the menu entry asks about and deletes them.
struct OpenOrders {
    int count = 0;
    QString date;           // the date of the last voucher read
    QString list;           // CR LF, type, " ", voucher, " de ", account, "  ", name, per voucher
    QStringList statements; // items, observations and header of each voucher, in that order
};
OpenOrders openOrdersOf(long transmission);
