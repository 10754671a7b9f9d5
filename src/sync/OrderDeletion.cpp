/*
 * Reads the vouchers of a transmission from V_MV_CPTE and builds the SQL that deletes them;
 * running that SQL is left to the caller. A deletion passes through here twice: a first read gives
 * the text for the operator's question and a sorted list of keys, and a second read, after the
 * answer, gives the keys to compare with that list. None of these reads takes the reception lock
 * itself, so the caller takes it with lockForDeletion before each pass.
 */
#include "OrderDeletion.h"

#include "ReceptionLock.h"

#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/Vb.h"

namespace
{

const QString kCrLf = QStringLiteral("\r\n");

QString textLiteral(const QString& value)
{
    return ConexionDatos().ValorSQL(value, QStringLiteral("'"));
}

// A field of the current row as text, a Null as "".
QString fieldText(Recordset& rs, const QString& name)
{
    return vb::CStr(UtilCadenas().ValorCampo(rs.Fields(name)));
}

// The first column of a "max(...) as Transmision" query as a number: no row gives `noRow`, a Null 0.
long transmissionOf(const QString& sql, long noRow)
{
    Recordset rs;
    ConexionDatos().AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.EOF()) return noRow;
    return long(vb::CLng(UtilCadenas().TextoACurrency(fieldText(rs, QStringLiteral("Transmision"))).toDouble()));
}

// "<type> <voucher>" of the current row.
QString keyOf(Recordset& rs)
{
    return fieldText(rs, QStringLiteral("TC")) + u' ' + fieldText(rs, QStringLiteral("IdComprobante"));
}

// The keys of the rows `where` selects from V_MV_CPTE, in order.
QStringList keysWhere(const QString& where)
{
    Recordset rs;
    ConexionDatos().openForwardOnly(QStringLiteral("SELECT TC, IdComprobante FROM V_MV_CPTE WHERE ") + where, rs);
    QStringList keys;
    for (; !rs.EOF(); rs.MoveNext())
        keys << keyOf(rs);
    // Sorted in memory, so that two reads of the same vouchers compare equal in whatever order the
    // database returns the rows.
    keys.sort();
    return keys;
}

// Shared by the second read and the DELETE, so both select the same rows. A Null FINALIZADO counts
// as unfinished, as it does in transmissionVouchers.
QString unfinishedOf(long number)
{
    return QStringLiteral("TRANSMISION=") + QString::number(number) +
           QStringLiteral(" AND (FINALIZADO IS NULL OR FINALIZADO = 0)");
}

// Narrower than unfinishedOf: only NP vouchers, and a Null FINALIZADO does not match.
// latestTransmissionWithOpenOrders repeats these conditions in its own query; change both
// together, or it may find a transmission with nothing to list.
QString openOrdersOfTransmission(long transmission)
{
    return QStringLiteral("TRANSMISION='") + QString::number(transmission) +
           QStringLiteral("' AND TC = 'NP' AND FINALIZADO = 0");
}

} // namespace

QString voucherCondition(const QString& TC, const QString& IdComprobante)
{
    return QStringLiteral("TC=") + textLiteral(TC) + QStringLiteral(" AND IDCOMPROBANTE=") + textLiteral(IdComprobante);
}

long highestTransmission()
{
    // A max without GROUP BY returns one row even over an empty table, with a Null, so the result
    // is then 0.
    return transmissionOf(QStringLiteral("select max(transmision) as Transmision from v_mv_cpte"), 1);
}

TransmissionVouchers transmissionVouchers(long number)
{
    Recordset rs;
    ConexionDatos().AbrirRecordset(
        QStringLiteral("SELEcT * FROM V_MV_CPTE WHERE TRANSMISION = ") + QString::number(number), rs, nullptr, 0, 1);
    TransmissionVouchers vouchers;
    for (; !rs.EOF(); rs.MoveNext()) {
        const QString line = kCrLf + fieldText(rs, QStringLiteral("TC")) + QStringLiteral(" - ") +
                             fieldText(rs, QStringLiteral("IdComprobante"));
        // Val of an empty text is 0, so a Null goes with the vouchers to delete.
        if (vb::Val(fieldText(rs, QStringLiteral("FINALIZADO"))) != 0) {
            vouchers.kept += line;
            ++vouchers.keptCount;
        } else {
            vouchers.deleted += line;
            vouchers.deletedKeys << keyOf(rs);
        }
    }
    vouchers.deletedKeys.sort();
    return vouchers;
}

QStringList unfinishedVoucherKeys(long number)
{
    return keysWhere(unfinishedOf(number));
}

QString transmissionDeletion(long number)
{
    return QStringLiteral("DELETE FROM V_MV_CPTE WHERE ") + unfinishedOf(number);
}

// Returns 0 when no transmission qualifies. With open orders in 9 and 11 only, a `from` of 12
// gives 11 and a `from` of 10 gives 9.
long latestTransmissionWithOpenOrders(long from)
{
    if (from < 1) return 0;
    return transmissionOf(QStringLiteral("select max(transmision) as Transmision from v_mv_cpte where transmision "
                                         "between 1 and ") +
                              QString::number(from) + QStringLiteral(" AND TC = 'NP' AND FINALIZADO = 0"),
                          0);
}

OpenOrders openOrdersOf(long transmission)
{
    Recordset rs;
    ConexionDatos().AbrirRecordset(
        QStringLiteral("SELECT * FROM V_MV_CPTE WHERE ") + openOrdersOfTransmission(transmission), rs, nullptr, 0, 1);
    OpenOrders orders;
    for (; !rs.EOF(); rs.MoveNext()) {
        const QString type = fieldText(rs, QStringLiteral("TC"));
        const QString voucher = fieldText(rs, QStringLiteral("IdComprobante"));
        // Each row overwrites the date, so the last one read remains.
        orders.date = fieldText(rs, QStringLiteral("Fecha"));
        orders.list += kCrLf + type + QStringLiteral(" ") + voucher + QStringLiteral(" de ") +
                       fieldText(rs, QStringLiteral("Cuenta")) + QStringLiteral("  ") +
                       fieldText(rs, QStringLiteral("Nombre"));
        const QString condition = voucherCondition(type, voucher);
        // Three statements per order, its header last: two orders give six.
        for (const char* table : {"V_MV_CPTEINSUMOS", "V_MV_CPTE_OBSERV", "V_MV_CPTE"})
            orders.statements << QStringLiteral(" DELETE FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ") +
                                     condition;
        orders.keys << keyOf(rs);
        ++orders.count;
    }
    orders.keys.sort();
    return orders;
}

QStringList openOrderKeys(long transmission)
{
    return keysWhere(openOrdersOfTransmission(transmission));
}

// The caller owns the lock and must keep it alive until its reads and deletion are done. On false,
// `why` holds the reason to show.
bool lockForDeletion(ReceptionLock& lock, QString& why)
{
    return lock.take(ReceptionLock::kindFor(ConexionDatos()), why, ReceptionLock::Work::Deletion);
}
