#pragma once

#include <QString>

// What kind of payment means an account of MA_CUENTAS stands for, by its MedioDePago (trimmed, letter case
// ignored): cash "EF" and the retentions "RI", "RG", "RB"; cheque "CH"; bank "CH" with TipoVista "BC"; card
// "TJ". Every bank account is also a cheque account. The checks read the account's row; a database failure
// goes up to the caller. An account that is not found, or not looked up because neither code was given, is
// of no kind; the outputs are then left as they came (EsCuentaEfectivo's description is always cleared).
//
// Which row: the first code named below when it was given (a text of blanks counts as given and is looked up
// as the empty code), else the other one when, trimmed, it is not empty.

// Lists the accounts that have a payment kind and a short code, ordered by short code: returns " , " and the
// short code of each; `lineas` gets "CodigoOpcional: Descripcion" and CR LF for each, `codigos` " , " and the
// account code of each. All three are "" when no account qualifies.
QString ListaCuentasMedioPago(QString& lineas, QString& codigos);

// Cash. First the account code `codigo` (Codigo), else the account as typed, by its short code and, failing
// that, by its code (BuscaCuenta). `descripcion` is cleared, and set to the account's name when found.
bool EsCuentaEfectivo(const QString& cuenta, QString& descripcion, const QString& codigo = QString());

// Bank account. First the short code (CodigoOpcional), else `codigo` (Codigo). When found, `codigo` and
// `descripcion` get the account's code and name. The third text is not read.
bool EsCuentaBanco(const QString& codigoOpcional, QString& codigo, const QString& tercero, QString& descripcion);

// Cheques and cards. First the account code `codigo` (Codigo), else the short code (CodigoOpcional). When
// found, `descripcion` gets the account's name.
bool EsCuentaCheque(const QString& codigoOpcional, QString& descripcion, const QString& codigo = QString());
bool EsCuentaTarjeta(const QString& codigoOpcional, QString& descripcion, const QString& codigo = QString());
