#pragma once

#include <QString>

// Payment-means accounts (MA_CUENTAS with a MedioDePago) that the logged user's group may use: the
// accounts listed for the group in MA_CUENTAS_USUARIOS, or every one when the group has no row there.

// Shows those accounts in the lookup window and returns the chosen one's CodigoOpcional ("" when the
// window was closed without a choice).
QString SQLCuentasGrupo();

// Whether the group may use the account whose CodigoOpcional is `cuenta`. The code is trimmed and, when
// the account exists, replaced by its Codigo. An empty code gives false.
bool CuentaHabilitadaGrupo(QString& cuenta);
