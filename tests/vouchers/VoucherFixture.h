#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "common/DatabaseTest.h"

// The voucher services' fixture: the schema with a handful of users, chequebooks, articles, accounts
// and rates. Codes are stored as the ERP stores them: voucher types right-aligned in 4, article ids in 25.
inline QString pad(const QString& code, int width)
{
    return code.rightJustified(width, QLatin1Char(' '));
}

inline QStringList voucherFixtureSql()
{
    return {
        // The numbering series of "SI" is the one of "NP".
        "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('NUM_SI', ' NP ')",
        "INSERT INTO TA_USUARIOS (Nombre, Grupo, sucot, letot) VALUES ('ADMIN', 'ADMIN', '0000', ''),"
        " ('VEND3', 'VENTAS', '0003', 'B'), ('ANA', 'VENTAS', '0009', ''), ('EVA', 'CAJEROS', NULL, NULL)",

        // Chequebooks. Per letter: branch, last number used, last number allowed (99999999 by default).
        "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, UNEGOCIO, LETRAS, Modificanumeracion, A_SUC_DEFAULT,"
        " A_ULTIMO_NRO, A_NRO_HASTA, B_SUC_DEFAULT, B_ULTIMO_NRO, X_SUC_DEFAULT, X_ULTIMO_NRO, X_NRO_HASTA, XVence,"
        " R_SUC_DEFAULT, R_ULTIMO_NRO) VALUES"
        " ('  NP', 1, '', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0001', 6, 99999999, NULL, NULL, 0),"
        " ('  FC', 1, '', 'AB', 'SI', '0001', 57, 99999999, '0001', 105, NULL, 0, 99999999, NULL, NULL, 0),"
        " ('  FC', 2, '', 'AB', NULL, '0003', 8, 99999999, '0003', 21, NULL, 0, 99999999, NULL, NULL, 0),"
        " ('  NC', 1, '', 'B', 'NO', NULL, 0, 99999999, '0001', 30, NULL, 0, 99999999, NULL, NULL, 0),"
        " ('  NC', 2, '', 'A', 'NO', '0002', 12, 99999999, NULL, 0, NULL, 0, 99999999, NULL, NULL, 0),"
        " ('  ND', 1, '', 'A', 'NO', '0001', 50, 50, NULL, 0, NULL, 0, 99999999, NULL, NULL, 0),"
        " ('  ND', 2, '', 'A', 'NO', '0002', 7, 99999999, NULL, 0, NULL, 0, 99999999, NULL, NULL, 0),"
        " ('  RM', 1, '', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0004', 0, 99999999, NULL, NULL, 0),"
        " ('  TK', 1, '', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0001', 100, 100, NULL, NULL, 0),"
        " ('  PR', 1, '   1', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0001', 10, 99999999, NULL, NULL, 0),"
        " ('  PR', 2, '', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0002', 20, 99999999, NULL, NULL, 0),"
        " ('  PR', 3, '   2', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0003', 30, 99999999, NULL, NULL, 0),"
        " ('  GF', 1, '   2', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0005', 5, 99999999, NULL, NULL, 0),"
        " ('TKFC', 1, '', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0001', 3, 99999999, '2020-01-01 00:00:00', NULL, 0),"
        " ('TKFC', 2, '', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0002', 9, 99999999, NULL, NULL, 0),"
        " ('  VJ', 1, '', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0001', 15, 99999999, NULL, NULL, 0),"
        " (' AJP', 1, '', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0001', 2, 99999999, NULL, NULL, 0),"
        " ('  IR', 1, '', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0001', 8, 99999999, NULL, NULL, 0),"
        " ('  CB', 1, '', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0001', 45, 99999999, NULL, NULL, 0),"
        " ('CBFP', 1, '', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0001', 0, 99999999, NULL, NULL, 0),"
        " ('  OC', 1, '', 'X', 'NO', NULL, 0, 99999999, NULL, 0, '0001', 12, 99999999, NULL, NULL, 0),"
        " ('  RC', 1, '', 'R', 'NO', NULL, 0, 99999999, NULL, 0, NULL, 0, 99999999, NULL, '0001', 210)",

        // Articles: YERBA with its unit and bulk barcodes, AZUCAR whose barcode "123" is YERBA's id,
        // ACEITE with three alternative barcodes, 7790002 with the second one, FIDEOS with a supplier code,
        // and an id holding an apostrophe.
        "INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, UD_TTE, CODIGOBARRA, CODIGOBARRADUN,"
        " CODIGOBARRA1, CODIGOBARRA2, CODIGOBARRA3, CODIGOBARRA4, UMCB2, CODIGOARTPROVEEDOR, CUENTAPROVEEDOR) VALUES"
        " ('" +
            pad("123", 25) +
            "', 'YERBA', '  UN', '  CJ', '7790001000012', '17790001000019', NULL, NULL, NULL,"
            " NULL, NULL, NULL, NULL),"
            " ('" +
            pad("345", 25) +
            "', 'AZUCAR', '  KG', NULL, '123', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
            " ('" +
            pad("ACEITE", 25) +
            "', 'ACEITE', '  LT', NULL, NULL, NULL, '1111111111116', NULL, '3333333333331',"
            " '4444444444448', NULL, NULL, NULL),"
            " ('" +
            pad("7790002", 25) +
            "', 'GALLETAS', '  UN', NULL, NULL, NULL, NULL, '2222222222223', NULL, NULL,"
            " '  PK', NULL, NULL),"
            " ('" +
            pad("FIDEOS", 25) +
            "', 'FIDEOS', '  UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'PRV-77',"
            " '211010001'),"
            " ('" +
            pad("D'ANGELO", 25).replace("'", "''") +
            "', 'VINO', '  UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
            " NULL, NULL, NULL)",
        // The supplier's purchase list 0005 knows ACEITE as PRV-99.
        "INSERT INTO TA_LISTAS (IDLISTA, TIPOLISTA, DESCRIPCION) VALUES ('0005', 'C', 'COMPRAS')",
        "INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR) VALUES"
        " ('0005', 'C', '" +
            pad("ACEITE", 25) + "', 'PRV-99')",

        // Payment-means accounts; VENTAS may use CAJA, ADMIN CAJA and CHEQUES, CAJEROS has no restriction.
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO) VALUES"
        " ('111010001', 'CAJA CENTRAL', 'CAJA', 'EF'), ('111020001', 'BANCO', 'BCO', 'CH'),"
        " ('111040001', 'CHEQUES EN CARTERA', 'CHEQUES', 'CH'), ('112010001', 'CLIENTE', 'CLI', NULL)",
        "INSERT INTO MA_CUENTAS_USUARIOS (Cuenta, GrupoUser) VALUES ('111010001', 'VENTAS'), ('111010001', 'ADMIN'),"
        " ('111040001', 'ADMIN')",

        // Rates: currency 2 on three days (one with a time of day), 3 and 5 on the first.
        "INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2, MONEDA3, MONEDA5) VALUES"
        " ('2024-11-01 00:00:00', 985.5, 1072.25, 5), ('2024-11-05 10:30:00', 988.25, NULL, NULL),"
        " ('2024-11-07 00:00:00', 991, NULL, NULL)",
    };
}

// Each test: its own copy of the fixture database, scripted message boxes and fresh run values.
class VoucherTest : public DatabaseTest
{
protected:
    VoucherTest() : DatabaseTest(false, voucherFixtureSql()) {}
};
