#include "PageQueries.h"

#include "ViewerSql.h"
#include "erplib/UtilCadenas.h"
#include "report/PageWriter.h"

namespace pagequeries
{

namespace
{

QString paddedType(const VoucherKey& key)
{
    return UtilCadenas().Rellenar(key.type, 4);
}

QString receivedId(const VoucherKey& key)
{
    return key.branch + key.number + key.letter;
}

QString accountCondition(const std::optional<QString>& Cuenta)
{
    return Cuenta ? QStringLiteral(" and cuenta = ") + sqlText(*Cuenta) : QString();
}

// " from mv_asientos ... WHERE  TC='  FC' and sucursal='0001' and numero='00000105' and letra='B'"
QString entryFrom(const VoucherKey& key)
{
    return QStringLiteral(" from mv_asientos  with(nolock) left outer join V_TA_UnidadNegocio on "
                          "mv_asientos.unegocio= V_TA_UnidadNegocio.codigo WHERE  TC=") +
           sqlText(paddedType(key)) + QStringLiteral(" and sucursal=") + sqlText(key.branch) +
           QStringLiteral(" and numero=") + sqlText(key.number) + QStringLiteral(" and letra=") +
           sqlText(key.letter);
}

// "WHERE TC='  IR' and idcomprobante='000100000008X'"
QString stockKey(const VoucherKey& key)
{
    return QStringLiteral("WHERE TC=") + sqlText(paddedType(key)) + QStringLiteral(" and idcomprobante=") +
           sqlText(receivedId(key));
}

} // namespace

QString titleQuery(const VoucherKey& key)
{
    return QStringLiteral("SELECT DESCRIPCION FROM V_TA_CPTE  with(nolock) WHERE CODIGO=") + sqlText(key.type);
}

QString headerQuery(const VoucherKey& key, bool EsVenta, const QString& Cuenta)
{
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
               QStringLiteral(" FROM V_MV_Cpte  with(nolock) LEFT OUTER JOIN ") +
               QStringLiteral("MA_CUENTASADIC ON V_MV_Cpte.CUENTA = MA_CUENTASADIC.CODIGO LEFT OUTER JOIN ") +
               QStringLiteral("V_TA_UnidadNegocio ON V_MV_Cpte.UNEGOCIO = V_TA_UnidadNegocio.Codigo ") +
               QStringLiteral("WHERE TC=") + sqlText(paddedType(key)) + QStringLiteral(" and idcomprobante=") +
               sqlText(receivedId(key));
    QString sql =
        QStringLiteral(
            "SELECT NOMBRE, c_mv_cpte.DOMICILIO, c_mv_cpte.LOCALIDAD,CUENTA, CODIGOPOSTAL, FECHA, c_mv_cpte.comentarios, "
            "c_mv_cpte.TELEFONO,  ma_cuentasadic.contacto, unegocio, V_TA_UnidadNegocio.descripcion as "
            "unegociodescripcion, importe, c_mv_Cpte.importe_s_iva, c_mv_Cpte.porcdescuento1, "
            "c_mv_Cpte.impdescuento1 , c_mv_Cpte.porcdescuento2, c_mv_Cpte.impdescuento2 , "
            "c_mv_Cpte.porcdescuento3, c_mv_Cpte.impdescuento3, c_mv_Cpte.porcdescuento4, "
            "c_mv_Cpte.impdescuento4, c_mv_Cpte.ImporteImpuestosInternos, C_MV_Cpte.AlicIva,C_MV_Cpte.AlicIva2,   "
            "c_mv_Cpte.ImporteIva,c_mv_cpte.AlicIvaRec, c_mv_Cpte.ImporteIvaRec,c_mv_Cpte.ImporteIva2") +
        QStringLiteral(" FROM C_MV_Cpte  with(nolock) LEFT OUTER JOIN ") +
        QStringLiteral("MA_CUENTASADIC ON C_MV_Cpte.CUENTA = MA_CUENTASADIC.CODIGO LEFT OUTER JOIN ") +
        QStringLiteral("V_TA_UnidadNegocio ON C_MV_Cpte.UNEGOCIO = V_TA_UnidadNegocio.Codigo ") +
        QStringLiteral("WHERE  TC=") + sqlText(paddedType(key)) + QStringLiteral(" and idcomprobante=") +
        sqlText(receivedId(key));
    // A purchase voucher opened without its supplier is found by its key alone.
    if (!Cuenta.isEmpty()) sql += QStringLiteral(" AND Cuenta = ") + sqlText(Cuenta);
    return sql;
}

QString detailQuery(Detail detail, const VoucherKey& key, bool EsVenta, const QString& Cuenta,
                    const QVariant& IdComplemento)
{
    QString columns;
    QString table;
    switch (detail) {
    case Detail::Articles:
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
    const QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" from ") + table +
                        QStringLiteral("  with(nolock) WHERE TC=") + sqlText(paddedType(key)) +
                        QStringLiteral(" and idcomprobante=") + sqlText(receivedId(key));
    if (EsVenta) return sql + QStringLiteral(" and idcomplemento=") + viewersql::bareNumber(IdComplemento);
    return sql + QStringLiteral(" and cuenta = ") + sqlText(Cuenta);
}

QString appliedByQuery(const VoucherKey& key, const std::optional<QString>& Cuenta)
{
    const clsUtilCadenas& util = UtilCadenas();
    return QStringLiteral("SELECT TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,IDCOMPROBANTE_ORIGEN, "
                          "IMPORTE from MV_APLICACION  with(nolock) WHERE TC=") +
           sqlText(paddedType(key)) + QStringLiteral(" and SUCURSAL=") +
           sqlText(util.Rellenar(key.branch, 4)) + QStringLiteral(" and NUMERO=") +
           sqlText(util.Rellenar(key.number, 8)) + QStringLiteral(" and LETRA=") +
           sqlText(util.Rellenar(key.letter, 4)) + accountCondition(Cuenta);
}

QString appliesToQuery(const VoucherKey& key, const std::optional<QString>& Cuenta)
{
    return QStringLiteral("SELECT TC,sucursal,numero,letra,IDCOMPROBANTE, IMPORTE from MV_Aplicacion  with(nolock) "
                          "WHERE TCo_origen=") +
           sqlText(paddedType(key)) + QStringLiteral(" and idcomprobante_origen=") +
           sqlText(receivedId(key)) + accountCondition(Cuenta);
}

QString entryLinesQuery(const VoucherKey& key)
{
    const clsUtilCadenas& util = UtilCadenas();
    return QStringLiteral("SELECT CUENTA, MA_CUENTAS.DESCRIPCION,NROCOMPROBANTEBANCARIO,V_TA_BANCOS.IDBANCO, "
                          "V_TA_BANCOS.DESCRIPCION AS DESCRIPCIONBANCO,VENCIMIENTO,[DEBE-HABER],IMPORTE  from "
                          "MV_ASIENTOS  with(nolock) left join MA_CUENTAS on MA_CUENTAS.Codigo = MV_ASIENTOS.Cuenta "
                          "left join V_TA_BANCOS on V_TA_BANCOS.IdBanco = MV_ASIENTOS.IdBanco Where TC=") +
           sqlText(paddedType(key)) + QStringLiteral(" and SUCURSAL=") +
           sqlText(util.Rellenar(key.branch, 4)) + QStringLiteral(" and NUMERO=") +
           sqlText(util.Rellenar(key.number, 8)) + QStringLiteral(" and LETRA=") +
           sqlText(util.Rellenar(key.letter, 4));
}

QString entryHeaderQuery(const VoucherKey& key, const QString& condition)
{
    return QStringLiteral("SELECT fecha,detalle,[NUMERO ASIENTO], mes_operativo, unegocio, "
                          "V_TA_UnidadNegocio.descripcion as unegociodescripcion") +
           entryFrom(key) + condition;
}

QString entryAccountLineQuery(const VoucherKey& key, const QString& Cuenta)
{
    return QStringLiteral("SELECT *") + entryFrom(key) + QStringLiteral(" and Cuenta = ") + sqlText(Cuenta);
}

QString entryHistoryQuery(const VoucherKey& key, const QString& condition)
{
    return QStringLiteral("SELECT TIPO_ACCION, FECHAHORA, USUARIO, PC,SYSTEMUSER from V_MV_CPTEACCIONES  with(nolock) "
                          "WHERE TC=") +
           sqlText(paddedType(key)) + QStringLiteral(" and IDCOMPROBANTE=") + sqlText(receivedId(key)) +
           (condition.isEmpty() ? QString() : QStringLiteral(" ") + condition);
}

QString receiptHeaderQuery(const VoucherKey& key, bool EsVenta)
{
    const QString id = sqlText(key.branch + key.number + key.letter);
    const QString type = sqlText(UtilCadenas().Rellenar(key.type, 4));
    if (EsVenta)
        return QStringLiteral(
                   "SELECT NOMBRE,COMENTARIOS, v_mv_cpte.DOMICILIO, v_mv_cpte.LOCALIDAD,CUENTA,IDCOMPLEMENTO, "
                   "CODIGOPOSTAL, FECHA, v_mv_cpte.comentarios, v_mv_cpte.TELEFONO, MATRICULA,MODELO,SERIE, "
                   "FECHAESTINICIO,FECHAESTFIN, ma_cuentasadic.contacto,unegocio, V_TA_UnidadNegocio.descripcion as "
                   "unegociodescripcion, isnull(importe,0) as importe, isnull(RETGAN_Importe,0) as RETGAN_Importe "
                   ",isnull(RETIBR_Importe,0) as RETIBR_Importe,isnull(RETIVA_Importe,0) as RETIVA_Importe,  "
                   "(V_MV_Cpte.impdescuento1 + V_MV_Cpte.impdescuento2 + V_MV_Cpte.impdescuento3 + "
                   "V_MV_Cpte.impdescuento4) AS DESCUENTOS ,   V_MV_Cpte.ImporteIva,v_mv_cpte.AlicIvaRec, "
                   "V_MV_Cpte.ImporteIvaRec,V_MV_Cpte.ImporteIva2,V_MV_Cpte.ImpIVA3,V_MV_Cpte.ImpIVA4 FROM V_MV_Cpte  "
                   "with(nolock) LEFT OUTER JOIN MA_CUENTASADIC ON V_MV_Cpte.CUENTA = MA_CUENTASADIC.CODIGO LEFT OUTER "
                   "JOIN V_TA_UnidadNegocio ON V_MV_Cpte.UNEGOCIO = V_TA_UnidadNegocio.Codigo WHERE TC=") +
               type + QStringLiteral(" and idcomprobante=") + id;
    return QStringLiteral(
               "SELECT NOMBRE,COMENTARIOS, c_mv_cpte.DOMICILIO, c_mv_cpte.LOCALIDAD,CUENTA, CODIGOPOSTAL, FECHA, "
               "c_mv_cpte.comentarios, c_mv_cpte.TELEFONO,  ma_cuentasadic.contacto,unegocio, "
               "V_TA_UnidadNegocio.descripcion as unegociodescripcion, isnull(importe,0) as importe, "
               "c_mv_Cpte.importe_s_iva, c_mv_Cpte.porcdescuento1, c_mv_Cpte.impdescuento1 , c_mv_Cpte.porcdescuento2, "
               "c_mv_Cpte.impdescuento2 , c_mv_Cpte.porcdescuento3, c_mv_Cpte.impdescuento3, c_mv_Cpte.porcdescuento4, "
               "c_mv_Cpte.impdescuento4, c_mv_Cpte.ImporteImpuestosInternos,   c_mv_Cpte.ImporteIva,c_mv_cpte.AlicIvaRec, "
               "c_mv_Cpte.ImporteIvaRec,c_mv_Cpte.ImporteIva2 FROM C_MV_Cpte  with(nolock) LEFT OUTER JOIN "
               "MA_CUENTASADIC ON C_MV_Cpte.CUENTA = MA_CUENTASADIC.CODIGO LEFT OUTER JOIN V_TA_UnidadNegocio ON "
               "C_MV_Cpte.UNEGOCIO = V_TA_UnidadNegocio.Codigo WHERE  TC=") +
           type + QStringLiteral(" and idcomprobante=") + id;
}

QString receiptSettledQuery(const VoucherKey& key, bool purchases)
{
    const QString table = purchases ? QStringLiteral("C_MV_CPTE") : QStringLiteral("V_MV_CPTE");
    const clsUtilCadenas& util = UtilCadenas();
    return QStringLiteral("SELECT %1.FECHA,%1.IMPORTE, MV_APLICACION.TCO_ORIGEN,MV_APLICACION.SUCURSAL_ORIGEN,"
                          "MV_APLICACION.NUMERO_ORIGEN,MV_APLICACION.LETRA_ORIGEN,MV_APLICACION.IDCOMPROBANTE_ORIGEN, "
                          "MV_APLICACION.IMPORTE AS APLICADO from MV_APLICACION, %1 WHERE MV_APLICACION.TCO_ORIGEN=%1.TC "
                          "AND MV_APLICACION.IDCOMPROBANTE_ORIGEN=%1.IDCOMPROBANTE AND MV_APLICACION.TC=")
               .arg(table) +
           sqlText(util.Rellenar(key.type, 4)) + QStringLiteral(" and MV_APLICACION.SUCURSAL=") +
           sqlText(util.Rellenar(key.branch, 4)) + QStringLiteral(" and MV_APLICACION.NUMERO=") +
           sqlText(util.Rellenar(key.number, 8)) + QStringLiteral(" and MV_APLICACION.LETRA=") +
           sqlText(util.Rellenar(key.letter, 4));
}

QString receiptPaymentsQuery(const VoucherKey& key, const QString& holder)
{
    return entryLinesQuery(key) + QStringLiteral("and cuenta <> ") + sqlText(holder);
}

QString stockHeaderQuery(const VoucherKey& key)
{
    return QStringLiteral("SELECT TC, IDCOMPROBANTE, FECHA,CUENTAPROVEEDOR,IDCOMPLEMENTO, CONTROLADOPOR, UNEGOCIO, "
                          "V_TA_UnidadNegocio.descripcion as unegociodescripcion,V_MV_STOCK.IDDEPOSITO,"
                          "V_TA_DEPOSITO.DESCRIPCION AS DESCDEP FROM V_MV_STOCK  with(nolock) LEFT OUTER JOIN "
                          "V_TA_DEPOSITO ON V_MV_STOCK.IDDEPOSITO = V_TA_DEPOSITO.IDDEPOSITO LEFT OUTER JOIN "
                          "V_TA_UnidadNegocio ON V_MV_STOCK.UNEGOCIO = V_TA_UnidadNegocio.Codigo ") +
           stockKey(key);
}

QString stockLinesQuery(const VoucherKey& key)
{
    return QStringLiteral("SELECT IDARTICULO,DESCRIPCION,IDUNIDAD,CANTIDAD,COSTO,PRECIOVENTA, ANULADO  from V_MV_STOCK  "
                          "with(nolock) ") +
           stockKey(key);
}

} // namespace pagequeries
