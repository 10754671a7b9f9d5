#pragma once

#include <QString>

#include "report/Links.h"

class clsCtrlDiff_HTM;

// The voucher viewer's page: one sales (EsVenta) or purchase voucher written into `strArchivo`: head,
// company and title bands, customer or supplier block, article lines, tasks, observations, totals, the
// vouchers it applies and that apply to it, the reception reports of a purchase order, the action history,
// the business unit and the entry link. A voucher that is not found gets the bands and the closing lines.
//
// `Cuenta` is the supplier account that keys a purchase voucher. Without one the purchase voucher is found by
// its type and identifier alone, and the account of the row found stands for it in the rest of the page.
//
// Failures go to the "Generar" report (retry, ignore, leave); the file keeps what was written.
void GenerarDetalleCpte(const QString& strArchivo, const VoucherKey& key, bool EsVenta, const QString& Cuenta,
                        const clsCtrlDiff_HTM& mHTM);
