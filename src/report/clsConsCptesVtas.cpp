#include "clsConsCptesVtas.h"

#include "AccountLevels.h"
#include "PageHead.h"
#include "StyleSheet.h"

void clsConsCptesVtas::writeStyleCSS(const QString& strDirectorio) const
{
    ::writeStyleCSS(strDirectorio, StyleSheetFor::Report);
}

QString clsConsCptesVtas::ObtenerColorNivel(const QString& Cuenta) const
{
    return accountLevel(Cuenta).color;
}

short clsConsCptesVtas::ObtenerProximaCuenta(const QString& Cuenta) const
{
    return accountLevel(Cuenta).next;
}

short clsConsCptesVtas::ObtenerAnteriorCuenta(const QString& Cuenta) const
{
    return accountLevel(Cuenta).previous;
}

QString clsConsCptesVtas::getCabeceraHTML(const QString& Titulo, bool blnWithFrames) const
{
    return ::getCabeceraHTML(Titulo, blnWithFrames);
}
