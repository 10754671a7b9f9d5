#pragma once

#include <QString>
#include <QVariant>

#include "report/PageClass.h"

struct StringArray;

// The viewers' page class: the style sheet without the ".TableRow2" rule (29 lines), and the difference-control
// list.
class clsCtrlDiff_HTM : public PageClass
{
public:
    clsCtrlDiff_HTM() : PageClass(StyleSheetFor::Viewers) {}

    // The difference-control list of the unreconciled "NCPE" entries into `strNombreArchivo`
    // (DifferenceList.h); `Subtitulo` is not shown.
    void writeHTML(const QVariant& strNombreArchivo, const QVariant& Titulo, const QVariant& Subtitulo,
                   const QString& Fecha_Desde, const QString& Fecha_Hasta, const QString& Cuenta_Desde,
                   const QString& Cuenta_Hasta, const QString& NombreLike, const QString& Tc_Origen,
                   const QString& Suc_Origen, const QString& Numero_Origen, const QString& Letra_Origen,
                   const StringArray& Estados) const;
};
