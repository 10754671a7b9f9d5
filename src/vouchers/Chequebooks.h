#pragma once

#include <QString>

// Number of the chequebook (TALONARIO) chosen by the last numbering call.
extern short TalonarioComprobante;

// Chooses the chequebook of V_TA_CPTE that a new voucher of type `tc` is numbered from and hands back
// its branch, last used number (8 digits) and letter, whether the operator may change the number, and
// the letter's upper bound.
//  - `sucursal` empty for "OT", "FC", "NC", "ND": the logged user's default branch and letter are taken;
//    a leading "*" restricts the chequebooks to that branch (A_SUC_DEFAULT).
//  - `letra` empty gives "X"; a leading "*" restricts the chequebooks to those serving that letter.
//    A chequebook that does not serve the letter replaces it by its first letter.
//  - `fecha` not empty: letters whose expiry is earlier are passed over.
//  - `unidadNegocio` not empty: the unit's chequebooks and those of no unit; every chequebook of the type
//    when none of them exists.
// Without any chequebook the branch is "1", the number "1" and the letter "X". When every chequebook is
// used up the operator is told so and the branch, number and bound keep their values.
// Database errors go to ConexionDatos.InformarError ("Obtener_Nro_Comprobante_Contable").
void Obtener_Nro_Comprobante_Contable(const QString& tc, QString& sucursal, QString& numero, QString& letra,
                                      bool& modificaNumeracion, const QString& fecha, const QString& unidadNegocio,
                                      QString& hasta);
