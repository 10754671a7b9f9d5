#pragma once

#include <QString>

#include "erplib/Recordset.h"
#include "platform/Currency.h"

// Finds the article row of V_MA_ARTICULOS for a code typed or scanned on a voucher line; true when found.
//  - "3*123": quantity 3 into `Cantidad`, code 123 (a zero or non-numeric quantity keeps the whole text).
//  - With the automatic-lot option: "12A345" gives lot 12 and code 345, "A345" an empty lot and code 345.
//  - Then, in order: the article code (or the barcode first when `BuscaPorCodigoBarra`, which a text of
//    3 characters or fewer never does), the barcode, the bulk barcode, the four alternative barcodes,
//    the article code; with a supplier account, the supplier's code in the purchase list `IdLista` or
//    in the article master. Codes are written right-aligned in 25, as the ERP stores article ids.
// Found: `Codigo` is the row's IdArticulo and `Descripcion` its description. `Rs` keeps the recordset
// of the last query (read-only when `SoloLectura`, else updatable). `UnidadBase` is the base unit of
// the last row read. `Lote` is set only by a lot prefix. Scale labels are looked up whole: no label
// template is configured in this program, so `Importe` is never set; the business-unit check belongs
// to the ERP's sales-voucher programs, so `TipoComprobante` and `AvisoUnidadNegocio` are not read here.
// Errors go to ManejaError; an answer to leave gives false.
bool BuscaArticulo(QString& Codigo, Recordset& Rs, bool SoloLectura, bool& BuscaPorCodigoBarra, QString& Descripcion,
                   const QString& CuentaProveedor, QString& UnidadBase, const QString& IdLista, double& Cantidad,
                   Currency& Importe, QString& Lote, const QString& TipoComprobante, int& AvisoUnidadNegocio);
