#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "common/TestSupport.h"
#include "report/ReportTestSupport.h"

// The day the viewer tests pin the clock to: the pages' company band and head carry it.
inline const QDateTime PinnedViewerDay(QDate(2024, 11, 8), QTime(10, 15));

// An expected page under tests/viewers/expected, written by hand (Windows-1252, CR LF).
inline QByteArray expectedPage(const QString& name)
{
    return fileBytes(sourcePath(QStringLiteral("tests/viewers/expected/") + name));
}

// A sales ticket TK 0002-00000077-T (complement 3) with a customer name, texts and values holding markup,
// quotes and blanks, a Null first discount, tasks of 90, 45, 0 and 30.5 minutes, actions A, b, M and X, one
// voucher it applies and one that applies to it; rows of another complement or account that its page must
// not show.
inline const QStringList TicketFixture = {
    QStringLiteral(
        "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, IDCOMPLEMENTO, TC, CUENTA, NOMBRE, DOMICILIO, TELEFONO, LOCALIDAD, "
        "CODIGOPOSTAL, FECHA, FECHAESTINICIO, FECHAESTFIN, COMENTARIOS, MATRICULA, MODELO, SERIE, UNEGOCIO, "
        "IMPORTE_S_IVA, PORCDESCUENTO1, IMPDESCUENTO1, PORCDESCUENTO2, IMPDESCUENTO2, PORCDESCUENTO3, IMPDESCUENTO3, "
        "PORCDESCUENTO4, IMPDESCUENTO4, IMPORTEIMPUESTOSINTERNOS, ALICIVA, IMPORTEIVA, ALICIVA2, IMPORTEIVA2, "
        "ALICIVA3, IMPIVA3, ALICIVA4, IMPIVA4, ALICIVAREC, IMPORTEIVAREC, IMPORTE) VALUES "
        "('000200000077T', 3, '  TK', '112010002', '  D''Angelo \"El Tano\" <Hnos> & Cía  ', 'Bv. Illia 12 <PB>', "
        "NULL, 'Córdoba', '5000', '2024-11-06 00:00:00', '2024-11-06 08:30:00', NULL, "
        "'Pagar <b>antes</b> & \"ya\" €', 'AB 123 CD', 'Hilux 中', NULL, '   2', 2500.5, NULL, NULL, 2.5, 62.51, 0, "
        "0, 0, 0, 12.25, 21, 512, 10.5, 0.5, 27, 1.25, 0, 0, 10.5, 3.75, 3029.99)"),
    QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, DESCRIPCION, CANTIDAD, "
                   "IMPORTE, IMPORTEDTO, TOTAL, IDUNIDAD) VALUES "
                   "('  TK', '000200000077T', 3, '                     1001', '  YERBA <1kg> & \"mate\"  ', 2.5, "
                   "1234.5, NULL, 3086.25, '  UN'),"
                   "('  TK', '000200000077T', 0, '                     1003', 'OTRO COMPLEMENTO', 1, 1, 0, 1, 'UN')"),
    QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, DESCRIPCION, HORAS, VALORHORA, "
                   "TOTAL) VALUES "
                   "('  TK', '000200000077T', 3, ' ENTREGA ', '  Flete <urgente>  ', 90, 1500, 2250),"
                   "('  TK', '000200000077T', 3, 'ARMADO', 'Armado', 45, 2000, 1500),"
                   "('  TK', '000200000077T', 3, 'VISITA', 'Visita', 0, 100, 0),"
                   "('  TK', '000200000077T', 3, 'AJUSTE', 'Ajuste fino', 30.5, 1200.5, 610.25),"
                   "('  TK', '000200000077T', 0, 'OTRA', 'Otro complemento', 60, 1, 1)"),
    QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, IMPORTE) VALUES "
                   "('  TK', '000200000077T', 3, '  NOTA  ', '  Llamar antes; \"portón\" <azul>  ', NULL)"),
    QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, "
                   "SYSTEMUSER) VALUES "
                   "('  TK', '000200000077T', 3, 'A', '2024-11-06 08:30:00', 'ana', 'PC-1', 'Alta <web>'),"
                   "('  TK', '000200000077T', 3, 'b', '2024-11-07 00:00:00', NULL, NULL, NULL),"
                   "('  TK', '000200000077T', 3, 'M', '2024-11-07 12:00:05', 'ana', 'PC-1', 'Cambio & \"ajuste\"'),"
                   "('  TK', '000200000077T', 3, 'X', '2024-11-08 09:00:00', 'bob', 'PC-2', ''),"
                   "('  TK', '000200000077T', 0, 'A', '2024-11-01 00:00:00', 'x', 'x', 'otro complemento')"),
    QStringLiteral(
        "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
        "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, CUENTA) VALUES "
        "('  TK', '0002', '00000077', 'T', '000200000077T', '  NP', '0001', '00000002', 'X', '000100000002X', 1234.5, ''),"
        "('  TK', '0002', '00000077', 'T', '000200000077T', '  NP', '0001', '00000003', 'X', '000100000003X', 1, "
        "'211010001'),"
        "('  NC', '0002', '00000009', ' B', '000200000009B', '  TK', '0002', '00000077', 'T', '000200000077T', 1234.5, "
        "'')"),
};
