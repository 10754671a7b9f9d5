#pragma once

#include <QString>

#include "StyleSheet.h"

// What the page classes of the voucher report (clsConsCptesVtas) and of the viewers (clsCtrlDiff_HTM) offer
// alike. A page class keeps no state but which style sheet it writes: every operation works on its arguments
// and on files.
class PageClass
{
public:
    // The style sheet of the class (StyleSheet.h), into the report folder.
    void writeStyleCSS(const QString& strDirectorio) const;
    // The level of an account code in the chart of accounts (AccountLevels.h): its colour, and the code lengths
    // of the next deeper and the next shallower level.
    QString ObtenerColorNivel(const QString& Cuenta) const;
    short ObtenerProximaCuenta(const QString& Cuenta) const;
    short ObtenerAnteriorCuenta(const QString& Cuenta) const;
    // The page head (PageHead.h).
    QString getCabeceraHTML(const QString& Titulo, bool blnWithFrames = false) const;

protected:
    explicit PageClass(StyleSheetFor sheet) : m_sheet(sheet) {}

private:
    StyleSheetFor m_sheet;
};
