/*
 * Passes the page class's list request on to writeVoucherList, packing the loose filter arguments
 * into one VoucherListFilter.
 */
#include "clsConsCptesVtas.h"

#include "VoucherListReport.h"

void clsConsCptesVtas::writeHTML(const QString& strNombreArchivo, const QString& Titulo, const QString& Subtitulo,
                                 const QString& Fecha_Desde, const QString& Fecha_Hasta, const QString& Cuenta_Desde,
                                 const QString& Cuenta_Hasta, const QString& NombreLike, const QString& Tc_Origen,
                                 const QString& Suc_Origen, const QString& Numero_Origen, const QString& Letra_Origen,
                                 const QString& Estados, const QString& Usuario, bool ConDetalle,
                                 const QString& Vendedor) const
{
    Q_UNUSED(Subtitulo);
    Q_UNUSED(Estados);
    // The braces fill the filter by position, so this order must follow the struct's declaration.
    // Nearly all the fields are QString, and two swapped ones would still compile and filter on
    // the wrong column.
    writeVoucherList(strNombreArchivo, Titulo,
                     {Fecha_Desde, Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta, NombreLike, Tc_Origen, Suc_Origen,
                      Numero_Origen, Letra_Origen, Usuario, Vendedor, ConDetalle});
}
