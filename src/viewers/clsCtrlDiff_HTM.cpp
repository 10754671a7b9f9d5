/*
 * Turns the caller's variant file name and title into texts and hands them, with the nine filter
 * texts and the states, to writeDifferenceList, which does the work.
 */
#include "clsCtrlDiff_HTM.h"

#include "DifferenceList.h"
#include "platform/Vb.h"

void clsCtrlDiff_HTM::writeHTML(const QVariant& strNombreArchivo, const QVariant& Titulo, const QVariant& Subtitulo,
                                const QString& Fecha_Desde, const QString& Fecha_Hasta, const QString& Cuenta_Desde,
                                const QString& Cuenta_Hasta, const QString& NombreLike, const QString& Tc_Origen,
                                const QString& Suc_Origen, const QString& Numero_Origen, const QString& Letra_Origen,
                                const StringArray& Estados) const
{
    Q_UNUSED(Subtitulo);
    // The nine filters are all texts matched by position, so a swapped pair would still compile.
    writeDifferenceList(vb::CStr(strNombreArchivo), vb::CStr(Titulo),
                        {Fecha_Desde, Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta, NombreLike, Tc_Origen, Suc_Origen,
                         Numero_Origen, Letra_Origen},
                        Estados);
}
