#pragma once

#include <QString>

// The voucher key: type (up to 4 characters, stored right-aligned in some tables), branch (4 digits),
// number (8 digits), letter (1 character); IDCOMPROBANTE is branch + number + letter. Voucher types
// are compared without regard to letter case.

// Letter of a sales voucher from the issuer's and the customer's VAT conditions (read with Val):
// "C" when the issuer's is not 1, else "B" when the customer's is above 2, else "A".
QString LetraComprobante(const QString& condicionEmpresa, const QString& condicionCliente);

// The voucher type whose numbering series `tc` uses: the configuration value "NUM_" + type, or `tc`.
QString NumeradorComprobante(const QString& tc);

// Whether MV_ASIENTOS holds an accounting entry of the voucher (never for "OC"); `cuenta` not empty
// also asks for that account. Found: `asiento` = "mm - nnnnnn" (month and entry number).
bool ExisteAsiento(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra,
                   QString& asiento, const QString& cuenta, bool conNolock);

// Branch, number and letter of a new voucher of type `tc` (nothing happens for an empty type).
// The chequebook of the type's numbering series gives the branch, its last used number ("00000001"
// when it has none) and the letter (Obtener_Nro_Comprobante_Contable); the caller adds one to the number
// when it numbers a new voucher. With `verificar` the number is then checked against the table that
// keeps vouchers of the type's family and moved past the highest stored number when it is taken.
// `modificaNumeracion` (may be null) receives whether the chequebook lets the operator change the
// number. `reservado` is not read. `tc` is never changed: the numbering alias serves only the chequebook.
// Database errors go to ConexionDatos.InformarError ("Obtener_Nro_Comprobante"): retry, go on, or
// leave with the values set so far.
void Obtener_Nro_Comprobante(const QString& tc, QString& sucursal, QString& numero, QString& letra,
                             bool* modificaNumeracion, bool verificar, const QString& reservado,
                             const QString& unidadNegocio);
