#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

class Recordset;

// The database server's current date and time; without a row, the configured "FECHAOPERHASTA" when it
// is a date, else the workstation's clock.
QDateTime FechaServidor();

// The account of MA_CUENTAS whose Codigo (or CodigoOpcional) equals `Codigo`; with `PorCodigoOpcional`
// set CodigoOpcional is tried first. Found: the row stays open in `Rs`, `Codigo` becomes the row's
// Codigo and `PorCodigoOpcional` tells whether it matched on CodigoOpcional.
bool BuscaCuenta(QString& Codigo, Recordset& Rs, bool SoloLectura, bool& PorCodigoOpcional);

// Whether `Tabla` has a row whose `CampoClave` equals `Valor` (key kind 8: text, compared trimmed;
// 2, 3, 4, 5, 6: number; 7: date). With `Rs` the rows stay open in it, on the first one.
bool BuscaRegistro(const QString& Tabla, const QVariant& Valor, const QString& CampoClave, Recordset* Rs = nullptr,
                   int TipoClave = 8, const QString& Condicion = QString(), bool SoloLectura = true);

// Lookup search over a catalogue entity: the rows whose listed columns hold `Texto` (the columns of the
// entity's default record when the catalogue lists none for it), shown in the lookup window; `Resultado` receives the
// chosen key, trimmed ("" without a choice). The entity's extra condition from the catalogue goes before `Filtro`.
void SubConsultaLike(const QString& Entidad, const QString& Texto, QString& Resultado,
                     const QString& Filtro = QString());

// "campo op 'v0' conector campo op 'v1' ..." over the elements of `Valores` (an array whose lower bound
// is `LimiteInferior`; element 0 first, then 1 up to the upper bound); "1=1" for an empty array or a
// lower bound above 0. A quote "'" inside a value is doubled.
QString ArmaFiltroLista(const QString& Campo, const QString& Operador, const QStringList& Valores,
                        const QString& Conector, const QString& Comilla, const QVariant& IncluyeNulos, bool SaltaVacios,
                        int LimiteInferior = 0);

// Chart-of-accounts widths ("Digitos_...") into the run values and their sum; overflow raises VbError 6.
void CargaDigitosPlanCuentas();
// Where each level ends in an account code ("DIGITOS_..." keys); overflow raises VbError 6.
void CargaNivelesPlanCuentas();
