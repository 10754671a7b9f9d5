/*
 * Builds text fragments that callers join into SQL statements; nothing here runs a query. The two
 * functions for a voucher's rows end in voucherIdCondition and so find it by padded type and
 * identifier, while paddedKeyCondition finds it by its four separate parts.
 */
#include "PageSql.h"

#include "erplib/UtilCadenas.h"

QString sqlNumberOrZero(const QVariant& value)
{
    // A QVariant that was never given a value counts as Null here too.
    return sqlNumber(value.isNull() || !value.isValid() ? QVariant(0) : value);
}

QString sqlNumberOrNothing(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? sqlNumber(value) : QString();
}

QString nameMatch(const QString& filter)
{
    // AB* becomes a like on AB%, while AB alone becomes an equality. A % already in the filter
    // stays a wildcard.
    if (filter.contains(u'*') || filter.contains(u'%'))
        return QStringLiteral(" like ") + sqlText(QString(filter).replace(u'*', u'%'));
    return QStringLiteral(" = ") + sqlText(filter);
}

QString paddedType(const QString& type)
{
    return UtilCadenas().Rellenar(type, 4);
}

QString voucherIdCondition(const VoucherKey& key)
{
    return QStringLiteral("TC=") + sqlText(paddedType(key.type)) + QStringLiteral(" and idcomprobante=") +
           sqlText(key.id());
}

QString paddedKeyCondition(const VoucherKey& key, const QString& qualifier)
{
    const clsUtilCadenas& util = UtilCadenas();
    return qualifier + QStringLiteral("TC=") + sqlText(util.Rellenar(key.type, 4)) + QStringLiteral(" and ") +
           qualifier + QStringLiteral("SUCURSAL=") + sqlText(util.Rellenar(key.branch, 4)) + QStringLiteral(" and ") +
           qualifier + QStringLiteral("NUMERO=") + sqlText(util.Rellenar(key.number, 8)) + QStringLiteral(" and ") +
           qualifier + QStringLiteral("LETRA=") + sqlText(util.Rellenar(key.letter, 4));
}

QString voucherHeaderFrom(const VoucherKey& key, bool EsVenta)
{
    const QString table = EsVenta ? QStringLiteral("V_MV_Cpte") : QStringLiteral("C_MV_Cpte");
    // The outer joins keep the header row when the customer has no additional data or the unit has
    // no match. The closing condition names TC and idcomprobante without a table, so a joined
    // table with a column of either name would make it ambiguous.
    return QStringLiteral(" FROM ") + table + QStringLiteral("  with(nolock) LEFT OUTER JOIN MA_CUENTASADIC ON ") +
           table + QStringLiteral(".CUENTA = MA_CUENTASADIC.CODIGO LEFT OUTER JOIN V_TA_UnidadNegocio ON ") + table +
           QStringLiteral(".UNEGOCIO = V_TA_UnidadNegocio.Codigo ") +
           (EsVenta ? QStringLiteral("WHERE ") : QStringLiteral("WHERE  ")) + voucherIdCondition(key);
}

QString voucherRowsQuery(const QString& columns, const QString& table, const VoucherKey& key)
{
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" from ") + table + QStringLiteral("  with(nolock) WHERE ") +
           voucherIdCondition(key);
}
