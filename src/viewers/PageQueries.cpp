/*
 * Builds the SQL texts of the viewers' pages; nothing here runs a statement. The voucher's key
 * goes in either as type and joined id or as type, branch, number and letter apart, depending on
 * the columns of the table read. Most texts end inside their WHERE clause, so that this code or a
 * page can append conditions beginning with "and". The pages read the results by column name, so a
 * column or alias dropped here breaks the page that asks for it.
 */
#include "PageQueries.h"

#include "report/PageSql.h"

namespace pagequeries
{

namespace
{

// No value means no filter, whereas an empty text is still a value and gives " and cuenta = ''".
QString accountCondition(const std::optional<QString>& Cuenta)
{
    return Cuenta ? QStringLiteral(" and cuenta = ") + sqlText(*Cuenta) : QString();
}

// " from mv_asientos ... WHERE  TC='  FC' and sucursal='0001' and numero='00000105' and letra='B'"
QString entryFrom(const VoucherKey& key)
{
    // The type is padded on the left to the column's width, "FC" becoming "  FC", because the
    // column holds it that way; the branch, number and letter are compared as received. The outer
    // join keeps entry lines whose business unit has no row of its own. The nolock hint reads
    // without waiting for writers, so uncommitted rows can be seen.
    return QStringLiteral(" from mv_asientos  with(nolock) left outer join V_TA_UnidadNegocio on "
                          "mv_asientos.unegocio= V_TA_UnidadNegocio.codigo WHERE  TC=") +
           sqlText(paddedType(key.type)) + QStringLiteral(" and sucursal=") + sqlText(key.branch) +
           QStringLiteral(" and numero=") + sqlText(key.number) + QStringLiteral(" and letra=") +
           sqlText(key.letter);
}

} // namespace

QString titleQuery(const VoucherKey& key)
{
    return QStringLiteral("SELECT DESCRIPCION FROM V_TA_CPTE  with(nolock) WHERE CODIGO=") + sqlText(key.type);
}

QString headerQuery(const VoucherKey& key, bool EsVenta, const QString& Cuenta)
{
    // The sales statement does not use Cuenta. It also brings columns that the purchase one lacks,
    // among them IDCOMPLEMENTO, MATRICULA, MODELO, SERIE and the third and fourth IVA rates and
    // amounts, so a page has to know which kind it opened before it reads them.
    if (EsVenta)
        return QStringLiteral(
                   "SELECT NOMBRE, v_mv_cpte.DOMICILIO, v_mv_cpte.LOCALIDAD,CUENTA,IDCOMPLEMENTO, CODIGOPOSTAL, FECHA, "
                   "v_mv_cpte.comentarios, v_mv_cpte.TELEFONO, MATRICULA,MODELO,SERIE, FECHAESTINICIO,FECHAESTFIN, "
                   "ma_cuentasadic.contacto, unegocio, V_TA_UnidadNegocio.descripcion as unegociodescripcion, "
                   "importe, V_MV_Cpte.importe_s_iva, V_MV_Cpte.porcdescuento1, V_MV_Cpte.impdescuento1 , "
                   "V_MV_Cpte.porcdescuento2, V_MV_Cpte.impdescuento2 , V_MV_Cpte.porcdescuento3, "
                   "V_MV_Cpte.impdescuento3, V_MV_Cpte.porcdescuento4, V_MV_Cpte.impdescuento4, "
                   "V_MV_Cpte.ImporteImpuestosInternos,     "
                   "V_MV_Cpte.AlicIva,V_MV_Cpte.AlicIva2,V_MV_Cpte.AlicIva3,V_MV_Cpte.AlicIva4, "
                   "V_MV_Cpte.ImporteIva,v_mv_cpte.AlicIvaRec, "
                   "V_MV_Cpte.ImporteIvaRec,V_MV_Cpte.ImporteIva2,V_MV_Cpte.ImpIVA3,V_MV_Cpte.ImpIVA4") +
               voucherHeaderFrom(key, true);
    QString sql =
        QStringLiteral(
            "SELECT NOMBRE, c_mv_cpte.DOMICILIO, c_mv_cpte.LOCALIDAD,CUENTA, CODIGOPOSTAL, FECHA, c_mv_cpte.comentarios, "
            "c_mv_cpte.TELEFONO,  ma_cuentasadic.contacto, unegocio, V_TA_UnidadNegocio.descripcion as "
            "unegociodescripcion, importe, c_mv_Cpte.importe_s_iva, c_mv_Cpte.porcdescuento1, "
            "c_mv_Cpte.impdescuento1 , c_mv_Cpte.porcdescuento2, c_mv_Cpte.impdescuento2 , "
            "c_mv_Cpte.porcdescuento3, c_mv_Cpte.impdescuento3, c_mv_Cpte.porcdescuento4, "
            "c_mv_Cpte.impdescuento4, c_mv_Cpte.ImporteImpuestosInternos, C_MV_Cpte.AlicIva,C_MV_Cpte.AlicIva2,   "
            "c_mv_Cpte.ImporteIva,c_mv_cpte.AlicIvaRec, c_mv_Cpte.ImporteIvaRec,c_mv_Cpte.ImporteIva2") +
        voucherHeaderFrom(key, false);
    // A purchase voucher opened without its supplier is found by its key alone.
    if (!Cuenta.isEmpty()) sql += QStringLiteral(" AND Cuenta = ") + sqlText(Cuenta);
    return sql;
}

// Picks the columns and table by the kind of detail and by sales or purchase, then joins the rows
// to their voucher: sales by complement number, purchases by supplier account. Purchase tasks, for
// example, come from C_mv_CPTETareas with " and cuenta = " at the end. IdComplemento is not used
// for purchases, nor Cuenta for sales.
QString detailQuery(Detail detail, const VoucherKey& key, bool EsVenta, const QString& Cuenta,
                    const QVariant& IdComplemento)
{
    QString columns;
    QString table;
    // Each case has to set both texts. There is no default, so a new Detail value without its own
    // case would go on with empty columns and an empty table name.
    switch (detail) {
    case Detail::Articles:
        // IMPORTEDTO is asked for in sales articles only; the purchase list does without it.
        columns = EsVenta ? QStringLiteral("IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,IMPORTE,TOTAL,IMPORTEDTO")
                          : QStringLiteral("IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,IMPORTE,TOTAL");
        table = EsVenta ? QStringLiteral("V_MV_CPTEInsumos") : QStringLiteral("C_mv_CPTEInsumos");
        break;
    case Detail::Tasks:
        columns = QStringLiteral("IDTAREA,DESCRIPCION,HORAS,VALORHORA,TOTAL");
        table = EsVenta ? QStringLiteral("V_MV_CPTETareas") : QStringLiteral("C_mv_CPTETareas");
        break;
    case Detail::Observations:
        columns = QStringLiteral("TIPO_OBS,OBSERVACION,IMPORTE");
        table = EsVenta ? QStringLiteral("V_MV_CPTE_Observ") : QStringLiteral("C_mv_CPTE_Observ");
        break;
    }
    const QString sql = voucherRowsQuery(columns, table, key);
    if (EsVenta) return sql + QStringLiteral(" and idcomplemento=") + sqlNumberOrNothing(IdComplemento);
    return sql + QStringLiteral(" and cuenta = ") + sqlText(Cuenta);
}

// MV_APLICACION ties two vouchers in one row. Here the key is matched against the row's own
// voucher columns and the origin columns are returned; appliesToQuery goes the opposite way.
QString appliedByQuery(const VoucherKey& key, const std::optional<QString>& Cuenta)
{
    return QStringLiteral("SELECT TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,IDCOMPROBANTE_ORIGEN, "
                          "IMPORTE from MV_APLICACION  with(nolock) WHERE ") +
           paddedKeyCondition(key) + accountCondition(Cuenta);
}

QString appliesToQuery(const VoucherKey& key, const std::optional<QString>& Cuenta)
{
    // The origin side is filtered by the padded type and the joined id, and the row's own voucher
    // columns come back.
    return QStringLiteral("SELECT TC,sucursal,numero,letra,IDCOMPROBANTE, IMPORTE from MV_Aplicacion  with(nolock) "
                          "WHERE TCo_origen=") +
           sqlText(paddedType(key.type)) + QStringLiteral(" and idcomprobante_origen=") +
           sqlText(key.id()) + accountCondition(Cuenta);
}

QString entryLinesQuery(const VoucherKey& key)
{
    // The text has to end in its WHERE condition, because the entry page and receiptPaymentsQuery
    // append to it. The left joins keep lines without a bank or without a known account. The
    // bank's name gets an alias so that it does not clash with the account's DESCRIPCION, and
    // DEBE-HABER needs brackets because its hyphen would otherwise read as a subtraction.
    return QStringLiteral("SELECT CUENTA, MA_CUENTAS.DESCRIPCION,NROCOMPROBANTEBANCARIO,V_TA_BANCOS.IDBANCO, "
                          "V_TA_BANCOS.DESCRIPCION AS DESCRIPCIONBANCO,VENCIMIENTO,[DEBE-HABER],IMPORTE  from "
                          "MV_ASIENTOS  with(nolock) left join MA_CUENTAS on MA_CUENTAS.Codigo = MV_ASIENTOS.Cuenta "
                          "left join V_TA_BANCOS on V_TA_BANCOS.IdBanco = MV_ASIENTOS.IdBanco Where ") +
           paddedKeyCondition(key);
}

QString entryHeaderQuery(const VoucherKey& key, const QString& condition)
{
    // The head is taken from the entry's lines, so an entry of four lines returns four rows; the
    // page reads it from the row it stands on.
    return QStringLiteral("SELECT fecha,detalle,[NUMERO ASIENTO], mes_operativo, unegocio, "
                          "V_TA_UnidadNegocio.descripcion as unegociodescripcion") +
           entryFrom(key) + condition;
}

QString entryAccountLineQuery(const VoucherKey& key, const QString& Cuenta)
{
    // All columns are taken because the page needs Tipo_Reg, Mes_Operativo and the entry number,
    // which together identify the entry.
    return QStringLiteral("SELECT *") + entryFrom(key) + QStringLiteral(" and Cuenta = ") + sqlText(Cuenta);
}

QString entryHistoryQuery(const VoucherKey& key, const QString& condition)
{
    return QStringLiteral("SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC,SYSTEMUSER from V_MV_CPTEACCIONES  with(nolock) "
                          "WHERE TC=") +
           sqlText(paddedType(key.type)) + QStringLiteral(" and IDCOMPROBANTE=") + sqlText(key.id()) +
           (condition.isEmpty() ? QString() : QStringLiteral(" ") + condition);
}

QString receiptHeaderQuery(const VoucherKey& key, bool EsVenta)
{
    // The sales total and retentions are turned from Null into 0, but the sum of discounts is not:
    // in SQL one Null among the four makes DESCUENTOS Null. The purchase statement has neither
    // DESCUENTOS nor the retentions, which is why the receipt page checks for those fields before
    // it reads them.
    if (EsVenta)
        return QStringLiteral(
                   "SELECT NOMBRE,COMENTARIOS, v_mv_cpte.DOMICILIO, v_mv_cpte.LOCALIDAD,CUENTA,IDCOMPLEMENTO, "
                   "CODIGOPOSTAL, FECHA, v_mv_cpte.comentarios, v_mv_cpte.TELEFONO, MATRICULA,MODELO,SERIE, "
                   "FECHAESTINICIO,FECHAESTFIN, ma_cuentasadic.contacto,unegocio, V_TA_UnidadNegocio.descripcion as "
                   "unegociodescripcion, isnull(importe,0) as importe, isnull(RETGAN_Importe,0) as RETGAN_Importe "
                   ",isnull(RETIBR_Importe,0) as RETIBR_Importe,isnull(RETIVA_Importe,0) as RETIVA_Importe,  "
                   "(V_MV_Cpte.impdescuento1 + V_MV_Cpte.impdescuento2 + V_MV_Cpte.impdescuento3 + "
                   "V_MV_Cpte.impdescuento4) AS DESCUENTOS ,   V_MV_Cpte.ImporteIva,v_mv_cpte.AlicIvaRec, "
                   "V_MV_Cpte.ImporteIvaRec,V_MV_Cpte.ImporteIva2,V_MV_Cpte.ImpIVA3,V_MV_Cpte.ImpIVA4") +
               voucherHeaderFrom(key, true);
    return QStringLiteral(
               "SELECT NOMBRE,COMENTARIOS, c_mv_cpte.DOMICILIO, c_mv_cpte.LOCALIDAD,CUENTA, CODIGOPOSTAL, FECHA, "
               "c_mv_cpte.comentarios, c_mv_cpte.TELEFONO,  ma_cuentasadic.contacto,unegocio, "
               "V_TA_UnidadNegocio.descripcion as unegociodescripcion, isnull(importe,0) as importe, "
               "c_mv_Cpte.importe_s_iva, c_mv_Cpte.porcdescuento1, c_mv_Cpte.impdescuento1 , c_mv_Cpte.porcdescuento2, "
               "c_mv_Cpte.impdescuento2 , c_mv_Cpte.porcdescuento3, c_mv_Cpte.impdescuento3, c_mv_Cpte.porcdescuento4, "
               "c_mv_Cpte.impdescuento4, c_mv_Cpte.ImporteImpuestosInternos,   c_mv_Cpte.ImporteIva,c_mv_cpte.AlicIvaRec, "
               "c_mv_Cpte.ImporteIvaRec,c_mv_Cpte.ImporteIva2") +
           voucherHeaderFrom(key, false);
}

QString receiptSettledQuery(const VoucherKey& key, bool purchases)
{
    // arg replaces every %1 with the table, and the key is appended only afterwards, so a "%" in
    // it cannot be taken for a placeholder. The key's columns get the MV_APLICACION prefix because
    // both tables have TC and IDCOMPROBANTE. The join is an inner one: an application whose origin
    // voucher is not in the chosen table drops out.
    const QString table = purchases ? QStringLiteral("C_MV_CPTE") : QStringLiteral("V_MV_CPTE");
    return QStringLiteral("SELECT %1.FECHA,%1.IMPORTE, MV_APLICACION.TCO_ORIGEN,MV_APLICACION.SUCURSAL_ORIGEN,"
                          "MV_APLICACION.NUMERO_ORIGEN,MV_APLICACION.LETRA_ORIGEN,MV_APLICACION.IDCOMPROBANTE_ORIGEN, "
                          "MV_APLICACION.IMPORTE AS APLICADO from MV_APLICACION, %1 WHERE MV_APLICACION.TCO_ORIGEN=%1.TC "
                          "AND MV_APLICACION.IDCOMPROBANTE_ORIGEN=%1.IDCOMPROBANTE AND ")
               .arg(table) +
           paddedKeyCondition(key, QStringLiteral("MV_APLICACION."));
}

QString receiptPaymentsQuery(const VoucherKey& key, const QString& holder)
{
    // A line whose cuenta is Null does not pass the "<>" comparison and is left out together with
    // the holder's.
    return entryLinesQuery(key) + QStringLiteral("and cuenta <> ") + sqlText(holder);
}

QString stockHeaderQuery(const VoucherKey& key)
{
    // V_MV_STOCK holds one row per stock line, so the header's values repeat on each row of the
    // voucher. IDDEPOSITO carries its view's name because V_TA_DEPOSITO has a column of that name
    // too. The outer joins still find a voucher whose depot or business unit has no row.
    return QStringLiteral("SELECT TC, IDCOMPROBANTE, FECHA,CUENTAPROVEEDOR,IDCOMPLEMENTO, CONTROLADOPOR, UNEGOCIO, "
                          "V_TA_UnidadNegocio.descripcion as unegociodescripcion,V_MV_STOCK.IDDEPOSITO,"
                          "V_TA_DEPOSITO.DESCRIPCION AS DESCDEP FROM V_MV_STOCK  with(nolock) LEFT OUTER JOIN "
                          "V_TA_DEPOSITO ON V_MV_STOCK.IDDEPOSITO = V_TA_DEPOSITO.IDDEPOSITO LEFT OUTER JOIN "
                          "V_TA_UnidadNegocio ON V_MV_STOCK.UNEGOCIO = V_TA_UnidadNegocio.Codigo ") +
           QStringLiteral("WHERE ") + voucherIdCondition(key);
}

QString stockLinesQuery(const VoucherKey& key)
{
    // Uses the same view and key condition as stockHeaderQuery, so a voucher with a header row
    // also has at least one line here.
    return QStringLiteral("SELECT IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,COSTO,PRECIOVENTA, ANULADO  from V_MV_STOCK  "
                          "with(nolock) ") +
           QStringLiteral("WHERE ") + voucherIdCondition(key);
}

} // namespace pagequeries
