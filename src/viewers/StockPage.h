#pragma once

#include <QString>

#include "report/Links.h"

class clsCtrlDiff_HTM;

// The page of its viewer, written into `strArchivo`. Failures go to the "Generar" report.
void GenerarDetalleStock(const QString& strArchivo, const VoucherKey& key, bool EsVenta, const clsCtrlDiff_HTM& mHTM);
