#pragma once

#include <QString>

#include "report/Links.h"

class clsCtrlDiff_HTM;

// The page of its viewer, written into `strArchivo`. Failures go to the "Generar" report.
void GenerarDetalleAsiento(const QString& strArchivo, const VoucherKey& key, const QString& iCuenta, const clsCtrlDiff_HTM& mHTM);
