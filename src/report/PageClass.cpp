/*
 * Forwards each call to the free function that does the work, adding only m_sheet, the kind of
 * style sheet fixed at construction.
 */
#include "PageClass.h"

#include "AccountLevels.h"
#include "PageHead.h"

void PageClass::writeStyleCSS(const QString& strDirectorio) const
{
    ::writeStyleCSS(strDirectorio, m_sheet);
}

QString PageClass::ObtenerColorNivel(const QString& Cuenta) const
{
    return accountLevel(Cuenta).color;
}

short PageClass::ObtenerProximaCuenta(const QString& Cuenta) const
{
    return accountLevel(Cuenta).next;
}

short PageClass::ObtenerAnteriorCuenta(const QString& Cuenta) const
{
    return accountLevel(Cuenta).previous;
}

QString PageClass::getCabeceraHTML(const QString& Titulo, bool blnWithFrames) const
{
    // Without the leading :: the call would find this method itself and recurse without end.
    return ::getCabeceraHTML(Titulo, blnWithFrames);
}
