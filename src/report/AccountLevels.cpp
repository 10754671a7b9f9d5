#include "AccountLevels.h"

#include "core/Lookups.h"
#include "core/RunValues.h"

AccountLevel accountLevel(const QString& Cuenta)
{
    CargaDigitosPlanCuentas();
    CargaNivelesPlanCuentas();
    const RunValues& run = runValues();
    const short n1 = run.NivelCapitulo, n2 = run.NivelSubCapitulo, n3 = run.NivelRubro, n4 = run.NivelSubRubro,
                n5 = run.NivelCuenta, n6 = run.NivelSubCuenta;
    const auto length = Cuenta.size();
    // The first row that holds gives the answer; a code shorter than the first level falls to the second row.
    if (length == 0) return {QStringLiteral("#f9aba9"), n1, 0};
    if (length == n1) return {QStringLiteral("#f9aba9"), n2, 0};
    if (length <= n2) return {QStringLiteral("#f0aaa8"), n3, n1};
    if (length <= n3) return {QStringLiteral("#f0bab7"), n4, n2};
    if (length <= n4) return {QStringLiteral("#f0cac6"), n5, n3};
    if (length <= n5) return {QStringLiteral("#ffcac4"), n6, n4};
    if (length <= n6) return {QStringLiteral("#ffcac3"), n6, n5};
    return {QStringLiteral("#f0cac0"), n6, n6};
}
