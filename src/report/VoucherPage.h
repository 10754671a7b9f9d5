#pragma once

#include <QString>

#include "Links.h"

// The page of one sales (EsVenta) or purchase voucher, written into `Archivo` (replaced): head, company and
// title bands, the customer block, the article, labour and remark lines, the totals, the vouchers it applies
// and that apply to it, the reception reports and action history, the business unit, and the closing lines
// with the link to the voucher's accounting entry. A voucher that does not exist gets the bands and the
// closing lines only. Failures go to the operator under "Generar" (PageWriter.h); the file keeps what was
// written.
void GenerarDetalleCpte(const QString& Archivo, const QString& TC, const QString& Sucursal, const QString& Numero,
                        const QString& Letra, bool EsVenta);

// The page's title, and the query of its header row.
inline const QString VoucherPageTitle = QStringLiteral("BSC001CBTEdetalle");
QString voucherHeaderQuery(const VoucherKey& key, bool EsVenta);
