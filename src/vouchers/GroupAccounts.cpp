/*
 * Limits payment accounts to those the logged user's group may use. The same rule is written
 * twice, as one SQL condition for the lookup window and as two queries for checking a single code,
 * so a change to one must be made in the other. Both paths look the group up again through
 * userGroup on each call.
 */
#include "GroupAccounts.h"

#include <QVariant>

#include "erplib/SqlLiterals.h"
#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/VentanaConsulta.h"
#include "platform/Vb.h"

namespace
{

QString userGroup()
{
    return vb::Trim(ConexionDatos()
                        .BuscarValor(QStringLiteral("TA_USUARIOS"), runValues().UsuarioLogeado, QStringLiteral("Grupo"),
                                     QStringLiteral("Nombre"))
                        .toString());
}

// The accounts of C (MA_CUENTAS) that the group may use: those listed for it, or all when none is.
QString groupCondition(const QString& grupo)
{
    const QString g = sqlText(grupo);
    // Fits only a query that names MA_CUENTAS as C. The single arg call fills both %1 places.
    return QStringLiteral("(NOT EXISTS (SELECT 1 FROM MA_CUENTAS_USUARIOS WHERE GrupoUser = %1) OR EXISTS (SELECT 1 "
                          "FROM MA_CUENTAS_USUARIOS U WHERE U.GrupoUser = %1 AND U.Cuenta = C.CODIGO))")
        .arg(g);
}

} // namespace

QString SQLCuentasGrupo()
{
    const QString sql = QStringLiteral("SELECT C.CODIGOOPCIONAL AS CodigoOpcional, C.DESCRIPCION AS Descripcion, "
                                       "C.CODIGO AS Codigo FROM MA_CUENTAS C WHERE C.MEDIODEPAGO IS NOT NULL AND "
                                       "C.MEDIODEPAGO <> '' AND ") +
                        groupCondition(userGroup()) + QStringLiteral(" ORDER BY C.CODIGOOPCIONAL");
    clsVentanaConsulta& ventana = VentanaConsulta();
    ventana.CampoClave = QStringLiteral("CodigoOpcional");
    if (!ventana.MostrarLista(sql)) return QString();
    return ventana.ValorSeleccionado();
}

bool CuentaHabilitadaGrupo(QString& cuenta)
{
    cuenta = vb::Trim(cuenta);
    if (cuenta.isEmpty()) return false;
    clsConexionDatos& cn = ConexionDatos();
    // The group's list is matched on Codigo, so the typed CodigoOpcional is translated first. A
    // code that finds no account goes on as typed.
    const QString codigo = vb::Trim(
        cn.BuscarValor(QStringLiteral("MA_CUENTAS"), cuenta, QStringLiteral("Codigo"), QStringLiteral("CODIGOOPCIONAL"))
            .toString());
    if (!codigo.isEmpty()) cuenta = codigo;
    const QString grupo = sqlText(userGroup());
    Recordset rs;
    // One row is enough to know that the group is restricted. This must be asked first, because
    // the account query below comes back empty for an unrestricted group too.
    cn.AbrirRecordset(QStringLiteral("SELECT TOP 1 Cuenta FROM MA_CUENTAS_USUARIOS WHERE GrupoUser = ") + grupo, rs,
                      nullptr, 0, 1);
    if (rs.EOF()) return true; // the group is not restricted
    cn.AbrirRecordset(QStringLiteral("SELECT Cuenta FROM MA_CUENTAS_USUARIOS WHERE GrupoUser = ") + grupo +
                          QStringLiteral(" AND Cuenta = ") + sqlText(cuenta),
                      rs, nullptr, 0, 1);
    return !rs.EOF();
}
