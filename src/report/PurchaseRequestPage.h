#pragma once

#include <QString>

// The page of one purchase request (SOLICITUDPNL: its suggested supplier, dates, user, comment, finished mark
// and items), written into `Archivo` (replaced) in the look of the voucher page; the request number is branch,
// number and letter. A request that does not exist gets the bands and "</body></html>" only. `EsVenta` plays
// no part. Failures go to the operator under "Generar"; the file keeps what was written.
void GenerarDetalleSolicitud(const QString& Archivo, const QString& TC, const QString& Sucursal, const QString& Numero,
                             const QString& Letra, bool EsVenta);
