/*
 * Builds the surroundings in which a voucher page is produced and checked. One list of INSERT
 * statements holds the vouchers and their catalogues; a second adds linked documents and relies on
 * catalogue rows of the first. The fixture joins the lists as asked and hands them to its test
 * database, after pinning the clock. It also supplies a temporary directory with the path for the
 * page, and scripted answers for message boxes.
 */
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
    // Expected pages rest on these figures. The order's IMPORTE of 53.2 is 23.2 + 30, its two
    // article lines of complement 0, and its VAT is 10.5 % of 21 - 2.1, which is 1.98. HORAS holds
    // minutes: 90 at 1500 an hour make 2250. The invoice is 1000 - 50 + 12.5 + 199.5 = 1162. Codes
    // appear both padded and bare ('NP' and '  NP'), and the order's condition '   9' is not among
    // those inserted. Texts with outer blanks, accents, & and < > try trimming and escaping.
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

// The linked sections on top of the vouchers above: the order NP 0001-00000001-X that applies an "RM" and, twice,
// an invoice, and to which an invoice and a receipt apply, with its history; the work-order request
// PR 0001-00000020-X; the purchase order OC 0001-00000012-X with two reception reports (and one stored without
// the padded letter, which does not meet it) and its history; the purchase requests SPNL 0001-00000003-X (with
// items, finished) and 0001-00000004-X (without).
inline QStringList linkedSectionsSql()
{
    // Invoice 0001-00000090-A is applied in two rows, 20.5 and 10, each with its own receipt to
    // print. Report IR 0001-00000008-X has two stock rows, so rows and reports are not the same
    // number. Order NP 0001-00000003-X and the action under complement 1 are neighbours that do
    // not belong to the order shown, whereas the purchase order's second action has complement 5.
    // The descriptions of NP, the business unit and the supplier account come from the first list,
    // so this one cannot be loaded alone.
    return {
        QStringLiteral("INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('  OC', 'ORDEN DE COMPRA'), "
                       "('SPNL', 'SOLICITUD DE PEDIDO')"),
        QStringLiteral("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, NOMBRE, UNEGOCIO, "
                       "NROORDENDETRABAJO, IMPORTE_S_IVA, IMPORTE) VALUES ('000100000001X', 0, 'NP', '112010007', "
                       "'PANADERIA EL TRIGAL', '   1', NULL, 100, 121), ('000100000020X', 0, 'PR', NULL, "
                       "'TALLER CENTRAL', NULL, '000100000007T', 0, 350)"),
        QStringLiteral(
            "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
            "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT) VALUES "
            "('  NP', '0001', '00000001', 'X', '000100000001X', 'RM', '0001', '00000210', 'R', '000100000210R', 500, "
            "NULL, NULL), "
            "('NP', '0001', '00000001', '   X', '000100000001X', '  FC', '0001', '00000090', 'A', '000100000090A', "
            "20.5, 'CB', '000100000040X'), "
            "('  NP', '0001', '00000001', '   X', '000100000001X', '  FC', '0001', '00000090', 'A', '000100000090A', "
            "10, 'CB', '000100000041X'), "
            "('FC', '0001', '00000105', 'B', '000100000105B', '  NP', '0001', '00000001', 'X', '000100000001X', "
            "85145.28, NULL, NULL), "
            "('  CB', '0001', '00000045', 'X', '000100000045X', 'NP', '0001', '00000001', 'X', '000100000001X', 30000, "
            "'CB', '000100000045X'), "
            "('  NP', '0001', '00000003', 'X', '000100000003X', '  FC', '0001', '00000091', 'A', '000100000091A', 1, "
            "NULL, NULL), "
            "('CB', '0001', '00000046', 'X', '000100000046X', '  PR', '0001', '00000020', 'X', '000100000020X', 350, "
            "NULL, NULL), "
            "('  IR', '0001', '00000008', 'X', '000100000008X', '  OC', '0001', '00000012', 'X', '000100000012X', "
            "341000, NULL, NULL)"),
        QStringLiteral("INSERT INTO C_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, UNEGOCIO, IMPORTE_S_IVA, "
                       "IMPORTE) VALUES ('000100000012X', '  OC', '211010001', 'ALIMENTOS DEL PLATA S.R.L.', "
                       "'2024-11-01 00:00:00', '   1', 341000, 341000)"),
        QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, FECHA, TC_ORIGEN, IDCOMPROBANTE_ORIGEN) "
                       "VALUES ('  IR', '000100000008X', 1, '2024-11-05 00:00:00', '  OC', '000100000012   X'), "
                       "('  IR', '000100000008X', 2, '2024-11-05 00:00:00', '  OC', '000100000012   X'), "
                       "('IR', '000100000009X', 1, '2024-11-06 00:00:00', 'OC', '000100000012   X'), "
                       "('IR', '000100000010X', 1, '2024-11-07 00:00:00', 'OC', '000100000012X')"),
        QStringLiteral(
            "INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, "
            "SYSTEMUSER) VALUES "
            "('  NP', '000100000001X', 0, 'A', '2024-11-04 10:05:00', 'demo', 'CAJA-01', 'Recepcion 1 & alta'), "
            "('NP', '000100000001X', 0, 'm', '2024-11-05 08:00:00', 'ana', 'CAJA-02', 'Cambio de cantidades'), "
            "('NP', '000100000001X', 1, 'B', '2024-11-06 00:00:00', 'x', 'x', 'otro complemento'), "
            "('  OC', '000100000012X', 0, 'A', '2024-11-01 16:05:10', 'demo', 'COMPRAS-01', 'Alta de orden de compra'), "
            "('  OC', '000100000012X', 5, 'M', '2024-11-01 16:20:31', 'demo', 'COMPRAS-01', 'Cantidades corregidas')"),
        QStringLiteral("INSERT INTO SOLICITUDPNL (NROSOLICITUD, FECHACARGA, FECHACOMPROMETIDO, USUARIO, COMENTARIO, "
                       "PROVEEDORSUG, FINALIZADA) VALUES ('000100000003X', '2024-11-06 00:00:00', "
                       "'2024-11-13 00:00:00', 'ventas', 'FALTANTES SUCURSAL NORTE', '211010003', 1), "
                       "('000100000004X', NULL, NULL, NULL, NULL, NULL, 0)"),
        QStringLiteral("INSERT INTO SOLICITUDPNLDET (NROSOLICITUD, IDARTICULO, DESCRIPCION, UNIMED, CANTIDAD, PRECIO) "
                       "VALUES ('000100000003X', '                     2001', 'AGUA MINERAL AGUAS DEL VALLE 2L', "
                       "'  UN', 48, 620), ('000100000003X', ' 2003 ', 'GASEOSA COLA <2,25L>', NULL, 36.5, 1390.25)"),
    };
}

// Members are built in the order they are declared and destroyed in reverse, and that order
// matters: the clock is pinned before the database is made and released after the rest is gone,
// and the directory must exist before the page path is taken from it.
struct VoucherPageFixture {
    // Pass true for pages with applications, receptions, history or purchase requests; by default
    // just the vouchers are loaded. The linked rows are appended, not put in front, because they
    // build on the first list. The empty QStringList gives both branches of the choice the same
    // type, and `explicit` keeps a plain bool from turning into a fixture unnoticed.
    explicit VoucherPageFixture(bool linkedSections = false)
        : db(false, voucherFixtureSql() + (linkedSections ? linkedSectionsSql() : QStringList()))
    {
    }

    // The pinned day lies before the dates in the vouchers, which are of November 2024. A page
    // that printed the current date in place of a voucher's, or the reverse, would therefore
    // differ from the expected one.
    PinnedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    // Filled by the constructor's initializer, since the statements depend on its argument. A new
    // fixture gets its own database object, so rows changed by one test are not carried along by
    // the fixture.
    TestDatabase db;
    // Removed with its contents when the fixture goes, so a page has to be read while the fixture
    // is still alive.
    QTemporaryDir dir;
    // Only the path is formed here; no file is created, so the page exists once the code under
    // test has written it. If the temporary directory could not be made, Qt returns an empty path.
    QString page = dir.filePath(QStringLiteral("FrmConsCpteVtasDetalle.htm"));
    // A test that expects a message box queues the answer here before the call and looks at the
    // recorded boxes afterwards. Declared last, it is the first member to be destroyed.
    ScriptedDialogs dialogs;
};
