#pragma once

#include <QString>
#include <QVariant>

struct StringArray;

// The viewers' page class. It keeps no state: every operation works on its arguments and on files.
class clsCtrlDiff_HTM
{
public:
    // The style sheet without the ".TableRow2" rule (29 lines), into the report folder.
    void writeStyleCSS(const QString& strDirectorio) const;
    // The difference-control list of the unreconciled "NCPE" entries into `strNombreArchivo`
    // (DifferenceList.h); `Subtitulo` is not shown.
    void writeHTML(const QVariant& strNombreArchivo, const QVariant& Titulo, const QVariant& Subtitulo,
                   const QString& Fecha_Desde, const QString& Fecha_Hasta, const QString& Cuenta_Desde,
                   const QString& Cuenta_Hasta, const QString& NombreLike, const QString& Tc_Origen,
                   const QString& Suc_Origen, const QString& Numero_Origen, const QString& Letra_Origen,
                   const StringArray& Estados) const;
    // The level of an account code in the chart of accounts: its colour, and the code lengths of the next
    // deeper and the next shallower level.
    QString ObtenerColorNivel(const QString& Cuenta) const;
    short ObtenerProximaCuenta(const QString& Cuenta) const;
    short ObtenerAnteriorCuenta(const QString& Cuenta) const;
    // The page head (report/PageHead.h).
    QString getCabeceraHTML(const QString& Titulo, bool blnWithFrames = false) const;
};
