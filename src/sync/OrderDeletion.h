#pragma once

#include <QString>
#include <QStringList>

class ReceptionLock;

// What the console's deletions read and write: the transmissions (receptions) and their vouchers, and the
// key condition of one voucher. Failures of the queries raise VbError.

// "TC='<type>' AND IDCOMPROBANTE='<voucher>'", both as text literals.
QString voucherCondition(const QString& TC, const QString& IdComprobante);

// The highest transmission number stored (0 when none is); 1 when the query gives no row at all.
long highestTransmission();

// The vouchers of transmission `number`, any type, as the button lists them: CR LF, the type, " - " and the
// voucher, per voucher. A finished voucher (FINALIZADO not 0) is kept: other vouchers apply it.
struct TransmissionVouchers {
    QString deleted; // the unfinished ones, "" when there is none
    QString kept;    // the finished ones
    int keptCount = 0;
    QStringList deletedKeys; // the unfinished ones' keys (voucherKeys)
};
TransmissionVouchers transmissionVouchers(long number);

// The keys ("<type> <voucher>", in order) of the unfinished vouchers of transmission `number`, any type, as
// transmissionVouchers keeps them, read without the rest of their rows: what the button deletes is checked against
// them after the operator's Yes.
QStringList unfinishedVoucherKeys(long number);

// The statement that deletes the unfinished vouchers of transmission `number` (their detail goes with them).
QString transmissionDeletion(long number);

// The highest transmission from `from` down to 1 that still has unfinished order vouchers; 0 when none has.
long latestTransmissionWithOpenOrders(long from);

// The unfinished order vouchers of one transmission, as the menu entry asks about and deletes them.
struct OpenOrders {
    int count = 0;
    QString date;           // the date of the last voucher read
    QString list;           // CR LF, type, " ", voucher, " de ", account, "  ", name, per voucher
    QStringList statements; // items, observations and header of each voucher, in that order
    QStringList keys;       // "<type> <voucher>" of each, in order
};
OpenOrders openOrdersOf(long transmission);
// The keys of those vouchers, as openOrdersOf keeps them, read without the rest of their rows.
QStringList openOrderKeys(long transmission);

// Takes the reception lock of the database for a deletion (ReceptionLock::Work::Deletion), so that no reception
// writes what the deletion reads and deletes; false, with `why` for the operator ("Hay otra recepcion de pedidos en
// curso ..."), when it cannot be taken.
bool lockForDeletion(ReceptionLock& lock, QString& why);
