#pragma once

#include <QString>

// The voucher detail report's page class. It keeps no state: every operation works on its arguments and on
// files.
class clsConsCptesVtas
{
public:
    // The style sheet with all its 30 rules, into the report folder.
    void writeStyleCSS(const QString& strDirectorio) const;
    // The sales voucher list report (VoucherListReport.h) into `strNombreArchivo`; Subtitulo and Estados are
    // accepted and not used.
    void writeHTML(const QString& strNombreArchivo, const QString& Titulo, const QString& Subtitulo,
                   const QString& Fecha_Desde, const QString& Fecha_Hasta, const QString& Cuenta_Desde,
                   const QString& Cuenta_Hasta, const QString& NombreLike, const QString& Tc_Origen,
                   const QString& Suc_Origen, const QString& Numero_Origen, const QString& Letra_Origen,
                   const QString& Estados, const QString& Usuario, bool ConDetalle, const QString& Vendedor) const;
    // The level of an account code in the chart of accounts: its colour, and the code lengths of the next
    // deeper and the next shallower level.
    QString ObtenerColorNivel(const QString& Cuenta) const;
    short ObtenerProximaCuenta(const QString& Cuenta) const;
    short ObtenerAnteriorCuenta(const QString& Cuenta) const;
    // The page head (PageHead.h).
    QString getCabeceraHTML(const QString& Titulo, bool blnWithFrames = false) const;
};
