#include "VoucherNumbering.h"

#include <QVariant>

#include "Chequebooks.h"
#include "erplib/SqlLiterals.h"
#include "core/Configuration.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "platform/Currency.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

namespace
{

bool isType(const QString& tc, const char* tipo)
{
    return QString::compare(vb::Trim(tc), QLatin1String(tipo), Qt::CaseInsensitive) == 0;
}

// A voucher number written back: through text and Val, then eight zero-filled digits.
QString eightDigits(Currency valor)
{
    return vb::Format(vb::Val(valor.toString()), QStringLiteral("00000000"));
}

// The number part (8 characters from position 5) of a stored IDCOMPROBANTE.
Currency numberOf(const QVariant& idComprobante)
{
    return UtilCadenas().TextoACurrency(vb::Mid(idComprobante.toString(), 5, 8));
}

struct Clave {
    const QString& tc;
    const QString& sucursal;
    QString& numero;
    const QString& letra;
};

// Whether `tabla` already holds the voucher.
bool isStored(const QString& tabla, const Clave& k)
{
    Recordset rs;
    ConexionDatos().AbrirRecordset(
        QStringLiteral("SELECT * From ") + tabla + QStringLiteral("  with(nolock)  WHERE TC = ") + sqlText(k.tc) +
            QStringLiteral(" AND IDCOMPROBANTE = ") + sqlText(k.sucursal + k.numero + k.letra),
        rs, nullptr, 0, 1);
    return !rs.EOF();
}

// Moves the number past the highest IDCOMPROBANTE that `tabla` holds for the branch and letter when it lies
// below it (or at it, with `alcanzaIgual`).
void passHighestStored(const QString& tabla, Clave k, bool alcanzaIgual)
{
    Recordset rs;
    ConexionDatos().AbrirRecordset(QStringLiteral("SELECT MAX(idcomprobante) AS ULTIMO From ") + tabla +
                                       QStringLiteral(" WHERE TC = ") + sqlText(k.tc) +
                                       QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,1,4)= ") + sqlText(k.sucursal) +
                                       QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,13,1) = ") + sqlText(k.letra),
                                   rs, nullptr, 0, 1);
    if (rs.EOF() || rs.Fields(QStringLiteral("ULTIMO")).IsNull()) return;
    const Currency mayor = numberOf(rs(QStringLiteral("ULTIMO")));
    const Currency actual = UtilCadenas().TextoACurrency(k.numero);
    if (alcanzaIgual ? actual <= mayor : actual < mayor) k.numero = eightDigits(mayor + Currency(1));
}

// The number after the highest NUMERO that `sql` reads as ULTIMO; "00000001" when there is none.
QString nextNumber(const QString& sql)
{
    Recordset rs;
    ConexionDatos().AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.EOF() || rs.Fields(QStringLiteral("ULTIMO")).IsNull()) return QStringLiteral("00000001");
    return eightDigits(Currency::fromVariant(rs(QStringLiteral("ULTIMO"))) + Currency(1));
}

// The number is taken when T already holds the voucher: it moves past the highest number stored for
// the branch and letter. Returns false when the operator chose to leave.
bool existenceRule(const OnError& onError, const QString& tabla, Clave k)
{
    bool existe = false;
    if (!onError([&] { existe = isStored(tabla, k); })) return false;
    if (!existe) return true;
    return onError([&] { passHighestStored(tabla, k, true); });
}

// The voucher already has an accounting entry: the number follows the highest one of the entries of the
// type, branch and letter (for "CBFP" also the highest cash-receipt number). The type is written in the
// same 4-character form as in the existence test, so entries stored right-aligned are found by both.
bool entryRule(const OnError& onError, Clave k)
{
    if (!onError([&] {
            k.numero =
                nextNumber(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = ") +
                           sqlText(UtilCadenas().Rellenar(k.tc, 4)) + QStringLiteral(" AND SUCURSAL= ") +
                           sqlText(k.sucursal) + QStringLiteral(" AND LETRA = ") + sqlText(k.letra));
        }))
        return false;
    if (!isType(k.tc, "CBFP")) return true;
    return onError([&] { passHighestStored(QStringLiteral("V_MV_CPTE"), k, false); });
}

// Purchase orders: a number already stored moves past the highest purchase number below the bound.
bool purchaseRule(const OnError& onError, Clave k)
{
    static const QString tope = QStringLiteral("99999999");
    bool existe = false;
    if (!onError([&] { existe = isStored(QStringLiteral("C_MV_CPTE"), k); })) return false;
    if (!existe) return true;
    return onError([&] {
        k.numero = nextNumber(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock) WHERE TC = ") +
                              sqlText(k.tc) + QStringLiteral(" AND SUCURSAL = ") + sqlText(k.sucursal) +
                              QStringLiteral(" AND NUMERO < ") + sqlText(tope) + QStringLiteral(" AND LETRA = ") +
                              sqlText(k.letra) + QLatin1Char(' '));
    });
}

} // namespace

QString LetraComprobante(const QString& condicionEmpresa, const QString& condicionCliente)
{
    if (vb::Val(condicionEmpresa) != 1) return QStringLiteral("C");
    if (vb::Val(condicionCliente) > 2) return QStringLiteral("B");
    return QStringLiteral("A");
}

QString NumeradorComprobante(const QString& tc)
{
    const QString alias = vb::Trim(Cfg(QStringLiteral("NUM_") + vb::Trim(tc)));
    return alias.isEmpty() ? tc : alias;
}

bool ExisteAsiento(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra,
                   QString& asiento, const QString& cuenta, bool conNolock)
{
    if (isType(tc, "OC")) return false;
    const QString condicionCuenta = cuenta.isEmpty() ? QString() : QStringLiteral(" AND CUENTA = ") + sqlText(cuenta);
    const QString sql = (conNolock ? QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = ")
                                   : QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = ")) +
                        sqlText(UtilCadenas().Rellenar(tc, 4)) + QStringLiteral(" AND SUCURSAL = ") +
                        sqlText(sucursal) + QStringLiteral(" AND NUMERO = ") + sqlText(numero) +
                        QStringLiteral(" AND LETRA = ") + sqlText(letra) + condicionCuenta;
    Recordset rs;
    ConexionDatos().AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.EOF()) return false;
    asiento =
        vb::Format(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("Mes_Operativo"))), QStringLiteral("00")) +
        QStringLiteral(" - ") +
        vb::Format(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("numero asiento"))), QStringLiteral("000000"));
    return true;
}

void Obtener_Nro_Comprobante(const QString& tc, QString& sucursal, QString& numero, QString& letra,
                             bool* modificaNumeracion, bool verificar, const QString& reservado,
                             const QString& unidadNegocio)
{
    Q_UNUSED(reservado)
    if (vb::Trim(tc).isEmpty()) return;
    const OnError onError([](const VbError& e) {
        return ConexionDatos().InformarError(e, QVariant(), QStringLiteral("Obtener_Nro_Comprobante"));
    });

    // The alias of the numbering series picks the chequebook; everything after it works on the caller's
    // type, which this procedure never changes.
    QString numerador = tc;
    if (!onError([&] { numerador = NumeradorComprobante(tc); })) return;
    bool modifica = false;
    QString hasta;
    if (!onError([&] {
            Obtener_Nro_Comprobante_Contable(numerador, sucursal, numero, letra, modifica, QString(), unidadNegocio,
                                             hasta);
            if (modificaNumeracion) *modificaNumeracion = modifica;
        }))
        return;
    if (!verificar) return;

    const Clave clave{tc, sucursal, numero, letra};
    if (isType(tc, "VJ")) {
        existenceRule(onError, QStringLiteral("MV_VIAJES"), clave);
        return;
    }
    if (UtilCadenas().EstaEnLista(vb::Trim(tc), {"AJP", "AJN", "VS", "IR"})) {
        existenceRule(onError, QStringLiteral("V_MV_STOCK"), clave);
        return;
    }
    bool conAsiento = false;
    if (!onError([&] {
            QString asiento;
            conAsiento = ExisteAsiento(tc, sucursal, numero, letra, asiento, QString(), true);
        }))
        return;
    if (conAsiento) {
        entryRule(onError, clave);
        return;
    }
    if (UtilCadenas().EstaEnLista(
            vb::Trim(tc), {"OPG", "PG", "FC", "NC", "ND", "NP", "GF", "PR", "RM", "TK", "TKFC", "FP", "SI", "TRP"}))
        return;
    if (isType(tc, "OC")) {
        purchaseRule(onError, clave);
        return;
    }
    // Any other type: the control row of the number handed out is dropped; a failure is reported.
    onError([&] {
        clsConexionDatos& cn = ConexionDatos();
        cn.EjecutarSQL(QStringLiteral("DELETE V_MV_CTROL_CPTE WHERE TC = ") + sqlText(tc) +
                       QStringLiteral(" AND SUCURSAL = ") + sqlText(sucursal) + QStringLiteral(" AND NUMERO = ") +
                       sqlText(numero) + QStringLiteral(" AND LETRA = ") + sqlText(letra));
        cn.Conexion().Errors().raiseFirst();
    });
}
