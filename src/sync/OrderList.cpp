/*
 * Builds the text of a filter, puts it into a query on v_mv_cpte, and turns the resulting
 * recordset into rows of text. The filter goes to the statement as plain SQL, so its values are
 * made into literals while it is built. Running the query between the last two steps is left to
 * the caller.
 */
#include "OrderList.h"

#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/Vb.h"

namespace
{

const QString kMoment = QStringLiteral("dd/mm/yyyy hh:mm:ss");

QString textLiteral(const QString& value)
{
    return ConexionDatos().ValorSQL(value, QStringLiteral("'"));
}

} // namespace

std::optional<QString> orderListFilter(const QString& salesman, const QString& account, const QString& date)
{
    QString filter;
    // The first condition gets only a leading space, which the final Trim takes off; later ones
    // get " and ".
    const auto add = [&filter](const QString& condition) {
        filter += filter.isEmpty() ? QStringLiteral(" ") + condition : QStringLiteral(" and ") + condition;
    };
    if (!salesman.isEmpty()) add(QStringLiteral("idvendedor=") + textLiteral(salesman));
    if (!account.isEmpty()) add(QStringLiteral("cuenta=") + textLiteral(account));
    if (!date.isEmpty()) {
        // Not the same as an empty filter, which orderListStatement turns into a query for every
        // received order.
        if (!vb::IsDate(date)) return std::nullopt;
        // The day of the typed date, to its last second (a typed time of day moves only the start).
        const QString from = vb::Format(QVariant(date), kMoment);
        const QString to = vb::Format(QDateTime(vb::CDate(date).date(), QTime(23, 59, 59)), kMoment);
        add(QStringLiteral("(fecha>=") + textLiteral(from) + QStringLiteral(" and fecha<=") + textLiteral(to) +
            QStringLiteral(")"));
    }
    return vb::Trim(filter);
}

QString orderListStatement(const QString& where)
{
    // Ends inside a where clause, so a filter can follow with just " and ".
    const QString select = QStringLiteral("select fecha,Idcomprobante,Idvendedor,Cuenta,idpalm from v_mv_cpte where "
                                          "Tc='NP' and nrocomprobanteasociado<>''");
    const QString order = QStringLiteral(" order by idcomprobante");
    return where.isEmpty() ? select + order : select + QStringLiteral(" and ") + where + order;
}

QList<QStringList> orderListRows(Recordset& rows)
{
    QList<QStringList> result;
    if (rows.BOF()) return result;
    const clsUtilCadenas& util = UtilCadenas();
    // The fields are taken once, before the loop; their Value is read again after each MoveNext.
    Field voucher = rows.Fields(QStringLiteral("IdComprobante"));
    const Field columns[] = {rows.Fields(QStringLiteral("Cuenta")), rows.Fields(QStringLiteral("IdVendedor")),
                             rows.Fields(QStringLiteral("Fecha")), rows.Fields(QStringLiteral("idpalm"))};
    // A count of zero or below reserves nothing; the loop relies on EOF alone.
    result.reserve(rows.RecordCount() > 0 ? rows.RecordCount() : 0);
    while (!rows.EOF()) {
        QStringList row;
        row.reserve(5);
        // Each value is read once: a date is made at every read.
        row << vb::CStr(util.ValorCampo(voucher.Value()));
        for (const Field& column : columns)
            row << vb::Trim(vb::CStr(util.ValorCampo(column.Value())));
        result.append(row);
        rows.MoveNext();
    }
    return result;
}
