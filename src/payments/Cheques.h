#pragma once

#include <QString>

#include "platform/Currency.h"

class Recordset;

// Banks, chequebooks and cheques, as the ERP's views hold them (V_ChequesEnCartera, V_ChequesFirmados,
// V_TA_CTRL_CHEQUERAS). A bank code is looked up right-aligned in 4 ("   7"); a cheque's key
// (NroComprobanteBancario) is its series, "-" and its number. Typed values reach the statements as SQL
// literals. Nothing here traps errors: a failing statement goes up to the caller.
//
// The bank's part of a ledger account: the ledger title of the banks ("TituloBancos", "TITULOBANCOSDIFERIDO")
// ends on a level of the chart of accounts, and the bank's part has the width of the next level; a title that
// ends on no level is reported ("Incoherencia en la configuracion ...", "Atención") and the width is 0.

// Whether the portfolio holds the cheque `numero` of bank `idBanco`; `rs` gets the rows, on the chosen cheque:
// with an amount above 0 and several rows, the first of the amount, else the first row.
bool BuscaChequeEnCartera(const QString& idBanco, const QString& numero, Recordset& rs, const Currency& importe);

// The bank code of the bank ledger account `cuenta` (current or deferred), as the chequebooks store it; the
// account itself when it is shorter than the bank's part or no chequebook names it. The other two arguments
// are not read.
QString ObtieneIdBanco(const QString& cuenta, const QString& segundo = QString(), int tercero = 0);

// The ledger account of bank `idBanco`: its chequebooks' current account, or the deferred one when `diferido`
// is not 0; without a chequebook, the title followed by the bank code zero-filled to the bank's part. A text
// longer than the title of the banks (or any text with `esCuenta`) is taken as a ledger account: itself when a
// chequebook names it, else "".
QString ObtieneCuentaBanco(const QString& idBanco, int diferido, bool esCuenta = false);

// Whether the own cheque `numero` (series-number) of bank account `cuenta` was already signed.
bool ChequeFirmado(const QString& cuenta, const QString& numero);

// Whether `numero` lies inside an enabled chequebook of bank `idBanco` and series `serie` (bounds included).
// When it does not, the ranges of the series are shown with `mostrar` (the last range read), or, when the bank
// has no chequebook of that series, its chequebooks (or that it has none) whatever `mostrar` says.
bool ChequeEnChequera(const QString& idBanco, const QString& serie, double numero, bool mostrar);
