#include "clsCtrlDiff_HTM.h"

#include "report/AccountLevels.h"
#include "report/PageHead.h"
#include "report/StyleSheet.h"

void clsCtrlDiff_HTM::writeStyleCSS(const QString& strDirectorio) const
{
    ::writeStyleCSS(strDirectorio, StyleSheetFor::Viewers);
}

QString clsCtrlDiff_HTM::ObtenerColorNivel(const QString& Cuenta) const
{
    return accountLevel(Cuenta).color;
}

short clsCtrlDiff_HTM::ObtenerProximaCuenta(const QString& Cuenta) const
{
    return accountLevel(Cuenta).next;
}

short clsCtrlDiff_HTM::ObtenerAnteriorCuenta(const QString& Cuenta) const
{
    return accountLevel(Cuenta).previous;
}

QString clsCtrlDiff_HTM::getCabeceraHTML(const QString& Titulo, bool blnWithFrames) const
{
    return ::getCabeceraHTML(Titulo, blnWithFrames);
}
