#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include "ReportTestSupport.h"
#include "common/PinnedClock.h"
#include "platform/Dialogs.h"

// A small ERP with the vouchers the page tests show: the sales order NP 0001-00000002-X (voided, with
// article, labour and remark lines, Nulls among them, a line of another complement, a foreign currency,
// retentions), the purchase invoice FCC 0001-00000007-A, and the sales voucher ZZ 0002-00000001-B of a type
// without a description (Nulls everywhere). The clock is pinned to 5 March 2024.
inline QStringList voucherFixtureSql()
{
    return {
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('NOMBRE', 'DISTRIBUIDORA LOS ALAMOS S.A.')"),
        QStringLiteral("INSERT INTO TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('   1', 'CASA CENTRAL'), "
                       "('   2', 'SUCURSAL NORTE')"),
        QStringLiteral("INSERT INTO TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('   1', 'JUAN PÉREZ')"),
        QStringLiteral("INSERT INTO TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION) VALUES ('   1', 'CONTADO')"),
        QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   1', 'PESOS'), ('   2', 'DOLARES')"),
        QStringLiteral("INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('  NP', 'NOTA DE PEDIDO'), "
                       "(' FCC', 'FACTURA DE COMPRA')"),
        QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('112010001', 'ALMACEN DON PEPE'), "
                       "('211010001', 'ALIMENTOS DEL PLATA S.R.L.')"),
        QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO) VALUES ('112010001', 'JOSE PEPE'), "
                       "('211010001', 'COMPRAS')"),
        // The sales order.
        QStringLiteral(
            "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, NOMBRE, DOMICILIO, TELEFONO, LOCALIDAD, "
            "CODIGOPOSTAL, IDVENDEDOR, FECHA, IDCOND_CPRA_VTA, FECHAESTINICIO, FECHAESTFIN, COMENTARIOS, OBSERVACIONES, "
            "SUCURSAL, NUMERO, LETRA, MONEDA, UNEGOCIO, MATRICULA, MODELO, SERIE, ANULADA, IMPORTE_S_IVA, "
            "PORCDESCUENTO1, IMPDESCUENTO1, PORCDESCUENTO2, IMPDESCUENTO2, PORCDESCUENTO3, IMPDESCUENTO3, "
            "PORCDESCUENTO4, IMPDESCUENTO4, IMPORTEIMPUESTOSINTERNOS, RETIVA_IMPORTE, RETIBR_IMPORTE, RETGAN_IMPORTE, "
            "ALICIVA, IMPORTEIVA, ALICIVA2, IMPORTEIVA2, ALICIVA3, IMPIVA3, ALICIVA4, IMPIVA4, ALICIVAREC, "
            "IMPORTEIVAREC, IMPORTE) VALUES ('000100000002X', 0, 'NP', '112010001', 'ALMACEN DON PEPE', "
            "'AV. COLON 1234  ', '351-4211001', 'CORDOBA', '5000', '   1', '2024-11-04 00:00:00', '   9', "
            "'2024-11-04 10:17:00', NULL, 'ENTREGAR POR LA MAÑANA', NULL, '0001', '00000002', 'X', '   2', '   1', "
            "NULL, 'FIORINO', NULL, 1, 21, 10, 2.1, 0, 0, NULL, NULL, 0, 0, 10, 1, 2, 3, 10.5, 1.98, 21, 0, 0, 0, 0, "
            "0, 0, 0, 53.2)"),
        QStringLiteral(
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, DESCRIPCION, ALICIVA, "
            "IMPORTE_S_IVA, IDUNIDAD, CANTIDAD, IMPORTE, TOTAL, IMPORTEDTO) VALUES "
            "('NP', '000100000002X', 0, '                     1001', ' YERBA MATE DON ANSELMO 1KG ', 10.5, 10.5, "
            "'  UN', 2, 11.6, 23.2, 0), "
            "('NP', '000100000002X', 1, '                     1004', 'OTRO COMPLEMENTO', 10.5, 1, '  UN', 1, 1, 1, 0), "
            "('NP', '000100000002X', 0, '1019', 'QUESO CREMOSO <X KG>', 21, NULL, NULL, 2.5, 12, 30, 1.25)"),
        QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, DESCRIPCION, HORAS, "
                       "VALORHORA, TOTAL) VALUES ('NP', '000100000002X', 0, 'ENTREGA', ' ENTREGA A DOMICILIO ', 90, "
                       "1500, 2250), ('NP', '000100000002X', 0, ' ARMADO', NULL, NULL, 2000, 0)"),
        QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, IMPORTE) "
                       "VALUES ('NP', '000100000002X', 0, ' ENTREGA ', 'Dejar en el depósito & avisar', 0), "
                       "('NP', '000100000002X', 0, 'FLETE', ' a cargo del cliente ', 150.5)"),
        // The purchase invoice.
        QStringLiteral(
            "INSERT INTO C_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, SUCURSAL, NUMERO, LETRA, NOMBRE, DOMICILIO, LOCALIDAD, "
            "CODIGOPOSTAL, TELEFONO, FECHA, COMENTARIOS, OBSERVACIONES, UNEGOCIO, MONEDA, IMPORTE_S_IVA, "
            "PORCDESCUENTO1, IMPDESCUENTO1, IMPORTEIMPUESTOSINTERNOS, ALICIVA, IMPORTEIVA, ALICIVA2, IMPORTEIVA2, "
            "IMPORTE) VALUES ('000100000007A', ' FCC', '211010001', '0001', '00000007', 'A', "
            "'ALIMENTOS DEL PLATA S.R.L.', 'RUTA 9 KM 695', 'CORDOBA', '5000', '351-4990001', '2024-11-02 00:00:00', "
            "'FACTURA DE REPOSICION', 'Vence a 30 días', '   2', '   2', 1000, 5, 50, 12.5, 21, 199.5, 10.5, 0, "
            "1162)"),
        QStringLiteral("INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, IDARTICULO, DESCRIPCION, IDUNIDAD, "
                       "CANTIDAD, IMPORTE, TOTAL) VALUES ('FCC', '000100000007A', '211010001', "
                       "'                     1001', 'YERBA MATE DON ANSELMO 1KG', '  UN', 100, 8.5, 850), "
                       "(' FCC', '000100000007A', '211010001', '1003  ', 'AZUCAR LA PAMPEANA 1KG', '  UN', 15, 10, 150)"),
        QStringLiteral("INSERT INTO C_MV_CPTETAREAS (TC, IDCOMPROBANTE, CUENTA, IDTAREA, DESCRIPCION, HORAS, VALORHORA, "
                       "TOTAL) VALUES (' FCC', '000100000007A', '211010001', 'FLETE', 'FLETE DESDE PLANTA', 120, 800, "
                       "1600)"),
        // A voucher of a type without a description, with Nulls everywhere.
        QStringLiteral("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, NOMBRE, RETGAN_IMPORTE) VALUES "
                       "('000200000001B', NULL, 'ZZ', 'CLIENTE SIN DATOS', NULL)"),
    };
}

struct VoucherPageFixture {
    PinnedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    TestDatabase db{false, voucherFixtureSql()};
    QTemporaryDir dir;
    QString page = dir.filePath(QStringLiteral("FrmConsCpteVtasDetalle.htm"));
    ScriptedDialogs dialogs;
};
