/*
 * Classifies accounts by fetching one row of ma_cuentas and comparing its MedioDePago with the
 * codes of the kind asked for; the list function walks a query over the accounts instead. The
 * cheque and card checks share one helper, the bank check also looks at TipoVista, and the cash
 * check goes through BuscaCuenta when it has just a typed account. Nothing is kept between calls,
 * as each uses its own Recordset. The checks fill their outputs as soon as a row is found, before
 * the kind is tested, so a false result can still come with a description.
 */
#include "PaymentKinds.h"

#include <initializer_list>

#include "core/Lookups.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "platform/Vb.h"

namespace
{

const QString kCuentas = QStringLiteral("ma_cuentas");
const QString kCodigo = QStringLiteral("Codigo");
const QString kCodigoOpcional = QStringLiteral("CodigoOpcional");

// The account's row by `primero` on column `columnaPrimero` when that code was given (as passed), else by
// `segundo` on `columnaSegundo` when it is not empty (trimmed). False when neither was given or no row matches.
bool leeCuenta(Recordset& rs, const QString& primero, const QString& columnaPrimero, const QString& segundo,
               const QString& columnaSegundo)
{
    if (!primero.isEmpty())
        return ConexionDatos().ObtenerRegistro(kCuentas, vb::Trim(primero), columnaPrimero, rs, 8, QString(), true);
    if (!vb::Trim(segundo).isEmpty())
        return ConexionDatos().ObtenerRegistro(kCuentas, vb::Trim(segundo), columnaSegundo, rs, 8, QString(), true);
    return false;
}

// A column of the row, never Null, trimmed.
QString campo(Recordset& rs, const QString& nombre)
{
    return vb::Trim(UtilCadenas().ValorCampo(rs.Fields(nombre)).toString());
}

bool esMedioDePago(Recordset& rs, std::initializer_list<const char*> medios)
{
    // The row's text is trimmed and raised to upper case here, while `medios` is compared as
    // passed: " ef" in the row matches "EF", but a code passed as "ef" would match nothing.
    const QString medio = vb::UCase(campo(rs, QStringLiteral("MedioDePago")));
    for (const char* m : medios) {
        if (medio == QLatin1String(m)) return true;
    }
    return false;
}

// EsCuentaCheque and EsCuentaTarjeta: the account by code, else by short code, of the one payment kind.
bool esCuentaDeMedio(const QString& codigoOpcional, QString& descripcion, const QString& codigo, const char* medio)
{
    Recordset rs;
    // The account code takes first place here, the reverse of EsCuentaBanco. With both given, a
    // `codigo` that matches no row gives false without a try by short code.
    if (!leeCuenta(rs, codigo, kCodigo, codigoOpcional, kCodigoOpcional)) return false;
    descripcion = campo(rs, QStringLiteral("Descripcion"));
    return esMedioDePago(rs, {medio});
}

} // namespace

QString ListaCuentasMedioPago(QString& lineas, QString& codigos)
{
    QString lista;
    lineas.clear();
    codigos.clear();
    clsConexionDatos& cn = ConexionDatos();
    clsUtilCadenas& uc = UtilCadenas();
    Recordset rs;
    cn.AbrirRecordset(QStringLiteral("Select Codigo,CodigoOpcional,Descripcion from ma_cuentas where (MedioDePago is "
                                     "not null AND MEDIODEPAGO <> '') order by CodigoOpcional"),
                      rs, nullptr, 0, 1, -1, true);
    const QString separador = QStringLiteral(" , ");
    for (; !rs.EOF(); rs.MoveNext()) {
        const QString codigoOpcional = uc.ValorCampo(rs.Fields(kCodigoOpcional)).toString();
        // The query filters on MedioDePago alone, so accounts without a short code are dropped
        // here.
        if (vb::Trim(codigoOpcional).isEmpty()) continue;
        lineas += codigoOpcional + QStringLiteral(": ") + rs.Fields(QStringLiteral("Descripcion")).toString() +
                  QStringLiteral("\r\n");
        // The separator goes before each code, the first included: short codes A and B give " , A
        // , B". `codigos` grows in the same pass, so entries at the same position belong to the
        // same account.
        lista += separador + codigoOpcional;
        codigos += separador + uc.ValorCampo(rs.Fields(kCodigo)).toString();
    }
    cn.CerrarRecordset(rs);
    return lista;
}

bool EsCuentaEfectivo(const QString& cuenta, QString& descripcion, const QString& codigo)
{
    descripcion.clear();
    Recordset rs;
    bool encontrada = false;
    if (!codigo.isEmpty()) {
        encontrada = ConexionDatos().ObtenerRegistro(kCuentas, vb::Trim(codigo), kCodigo, rs, 8, QString(), true);
    } else if (!vb::Trim(cuenta).isEmpty()) {
        // A local copy, as `cuenta` is const: whatever the search does to its arguments does not
        // reach the caller.
        QString buscada = vb::Trim(cuenta);
        bool porCodigoOpcional = true;
        encontrada = BuscaCuenta(buscada, rs, true, porCodigoOpcional);
    }
    if (!encontrada) return false;
    descripcion = campo(rs, QStringLiteral("Descripcion"));
    return esMedioDePago(rs, {"EF", "RI", "RG", "RB"});
}

bool EsCuentaBanco(const QString& codigoOpcional, QString& codigo, const QString& tercero, QString& descripcion)
{
    Q_UNUSED(tercero);
    Recordset rs;
    // `codigo` is both the second key and an output, so the row must be fetched before the
    // assignments below overwrite it.
    if (!leeCuenta(rs, codigoOpcional, kCodigoOpcional, codigo, kCodigo)) return false;
    codigo = campo(rs, kCodigo);
    descripcion = campo(rs, QStringLiteral("Descripcion"));
    return vb::UCase(campo(rs, QStringLiteral("TipoVista"))) == QLatin1String("BC") && esMedioDePago(rs, {"CH"});
}

bool EsCuentaCheque(const QString& codigoOpcional, QString& descripcion, const QString& codigo)
{
    return esCuentaDeMedio(codigoOpcional, descripcion, codigo, "CH");
}

bool EsCuentaTarjeta(const QString& codigoOpcional, QString& descripcion, const QString& codigo)
{
    return esCuentaDeMedio(codigoOpcional, descripcion, codigo, "TJ");
}
