#pragma once

#include <QString>

// The viewers' page class. It keeps no state: every operation works on its arguments and on files.
class clsCtrlDiff_HTM
{
public:
    // The style sheet without the ".TableRow2" rule (29 lines), into the report folder.
    void writeStyleCSS(const QString& strDirectorio) const;
    // The level of an account code in the chart of accounts: its colour, and the code lengths of the next
    // deeper and the next shallower level.
    QString ObtenerColorNivel(const QString& Cuenta) const;
    short ObtenerProximaCuenta(const QString& Cuenta) const;
    short ObtenerAnteriorCuenta(const QString& Cuenta) const;
    // The page head (report/PageHead.h).
    QString getCabeceraHTML(const QString& Titulo, bool blnWithFrames = false) const;
};
