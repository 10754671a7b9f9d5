/*
 * Picks the chequebook row a voucher is numbered from and fills the caller's branch, number,
 * letter and bound from it. User defaults and "*" prefixes first become one SQL filter; the filter
 * is tried out, the rows are read in TALONARIO order, and the loop takes the first one whose
 * letter has numbers left and has not expired. Branch and letter are both input and output, so
 * they are rewritten along the way, even before a chequebook is found.
 */
#include "Chequebooks.h"

#include <QVariant>

#include "erplib/SqlLiterals.h"
#include "core/Formatting.h"
#include "core/Lookups.h"
#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

// Written only when a chequebook is chosen; any other outcome leaves the previous call's value.
short TalonarioComprobante = 0;

namespace
{

QString columnText(Recordset& rs, const QString& nombre)
{
    return UtilCadenas().ValorCampo(rs.Fields(nombre)).toString();
}

// The chequebook's last number against its bound, compared as the columns hold them.
bool lessAsStored(const QVariant& a, const QVariant& b)
{
    // Texts are compared character by character, so they need equal widths: "00000009" is below
    // "00000010", but "9" is not below "10". A number against a text is also compared as text.
    if (vb::isNumberType(a.typeId()) && vb::isNumberType(b.typeId())) return a.toDouble() < b.toDouble();
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0;
}

} // namespace

void Obtener_Nro_Comprobante_Contable(const QString& tc, QString& sucursal, QString& numero, QString& letra,
                                      bool& modificaNumeracion, const QString& fecha, const QString& unidadNegocio,
                                      QString& hasta)
{
    const OnError onError([](const VbError& e) {
        return ConexionDatos().InformarError(e, QVariant(), QStringLiteral("Obtener_Nro_Comprobante_Contable"));
    });
    clsConexionDatos& cn = ConexionDatos();
    const QString codigo = sqlText(UtilCadenas().Rellenar(vb::Trim(tc), 4));
    Recordset rs;
    QString filtro;
    bool agotado = false;

    // The logged user's default branch and letter for the billing types.
    if (UtilCadenas().EstaEnLista(vb::Trim(tc), {"OT", "FC", "NC", "ND"}) && vb::Trim(sucursal).isEmpty()) {
        Recordset usuario;
        bool encontrado = false;
        if (!onError([&] {
                encontrado = BuscaRegistro(QStringLiteral("TA_Usuarios"), runValues().UsuarioLogeado,
                                           QStringLiteral("Nombre"), &usuario, 8, QString(), true);
            }))
            return;
        if (encontrado && !onError([&] {
                const QString sucot = vb::Trim(columnText(usuario, QStringLiteral("sucot")));
                // The added "*" makes the user's branch a filter further down: "0003" becomes
                // "*0003". Empty and "0000" count as no default. The user's letter, when set,
                // replaces even one the caller gave.
                if (!sucot.isEmpty() && sucot != QLatin1String("0000")) sucursal = QLatin1Char('*') + sucot;
                const QString letot = vb::Trim(columnText(usuario, QStringLiteral("letot")));
                if (!letot.isEmpty()) letra = letot;
            }))
            return;
    }

    if (vb::Trim(letra).isEmpty()) letra = QStringLiteral("X");
    // "*A": only chequebooks serving that letter; "*0003": only chequebooks of that branch. The branch
    // filter, built last, replaces the letter filter.
    if (vb::Len(vb::Trim(letra)) > 1 && vb::Left(vb::Trim(letra), 1) == QLatin1String("*")) {
        letra = vb::Mid(vb::Trim(letra), 2);
        filtro = QStringLiteral(" AND (LETRAs LIKE(") + sqlText(QLatin1Char('%') + letra + QLatin1Char('%')) +
                 QStringLiteral(")) ");
    }
    if (vb::Len(vb::Trim(sucursal)) > 1 && vb::Left(vb::Trim(sucursal), 1) == QLatin1String("*")) {
        sucursal = vb::Mid(vb::Trim(sucursal), 2);
        filtro = QStringLiteral(" AND A_SUC_DEFAULT = ") + sqlText(sucursal);
    }

    // A filter that no chequebook meets is dropped.
    if (!onError([&] {
            // A trial run without the business unit: it only decides whether the filter stays, and
            // the rows used are read by the next query.
            cn.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ") + codigo + QLatin1Char(' ') +
                                  filtro,
                              rs, nullptr, 0, 1);
            if (rs.EOF()) filtro.clear();
        }))
        return;

    if (!onError([&] {
            if (vb::Trim(unidadNegocio).isEmpty()) {
                cn.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE   WHERE CODIGO = ") + codigo + filtro +
                                      QStringLiteral(" ORDER BY TALONARIO"),
                                  rs, nullptr, 0, 1);
            } else {
                const QString unidad = sqlText(UtilCadenas().Rellenar(unidadNegocio, 4));
                cn.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE  CODIGO = ") + codigo +
                                      QStringLiteral(" AND (UNEGOCIO = ") + unidad +
                                      QStringLiteral(" OR (UNEGOCIO = '' OR UNEGOCIO is null) ) ") + filtro +
                                      QStringLiteral("  ORDER BY TALONARIO"),
                                  rs, nullptr, 0, 1);
            }
        }))
        return;
    if (!onError([&] {
            // The retry drops the filter as well as the unit, so chequebooks of another branch or
            // letter may come back.
            if (rs.EOF() && !vb::Trim(unidadNegocio).isEmpty())
                cn.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ") + codigo +
                                      QStringLiteral(" ORDER BY TALONARIO"),
                                  rs, nullptr, 0, 1);
        }))
        return;

    // The type has no chequebook at all; hasta, modificaNumeracion and TalonarioComprobante are
    // not set on this path.
    if (rs.EOF()) {
        sucursal = QStringLiteral("1");
        numero = QStringLiteral("1");
        letra = QStringLiteral("X");
        return;
    }

    while (!rs.EOF()) {
        bool elegido = false;
        if (!onError([&] {
                const QString letras = columnText(rs, QStringLiteral("Letras"));
                // The letter becomes part of the column names read below. Letras "AC" without the
                // wanted "B" turns it into "A"; empty Letras turns it into "X".
                if (vb::InStr(letras, letra, true) == 0) {
                    letra = vb::Left(letras, 1);
                    if (vb::Trim(letra).isEmpty()) letra = QStringLiteral("X");
                }
            }))
            return;
        if (!onError([&] {
                const QString l = vb::Trim(letra);
                const QVariant ultimo = UtilCadenas().ValorCampo(rs.Fields(l + QStringLiteral("_ULTIMO_NRO")));
                const QVariant tope = UtilCadenas().ValorCampo(rs.Fields(l + QStringLiteral("_NRO_HASTA")));
                // A last number equal to the bound counts as used up: 100 of 100 is passed over,
                // 99 of 100 is accepted.
                if (!lessAsStored(ultimo, tope)) {
                    agotado = true;
                    return;
                }
                // Both dates are compared as texts, so their order matches the calendar only when
                // both are written year first in the same form. An empty date on either side skips
                // the test, and the expiry day itself still passes.
                const QString vence = vb::Trim(columnText(rs, letra + QStringLiteral("Vence")));
                if (!fecha.isEmpty() && !vence.isEmpty() && QString::compare(fecha, vence, Qt::CaseInsensitive) > 0)
                    return; // expired: passed over
                sucursal =
                    vb::Format(vb::Val(columnText(rs, l + QStringLiteral("_SUC_DEFAULT"))), QStringLiteral("0000"));
                // The last number is handed back as it is, 41 as "00000041"; only 0 becomes
                // "00000001".
                const double ultimoNumero = vb::Val(ultimo.toString());
                numero = ultimoNumero == 0 ? QStringLiteral("00000001")
                                           : vb::Format(ultimoNumero, QStringLiteral("00000000"));
                hasta = vb::Format(vb::Val(tope.toString()), QStringLiteral("00000000"));
                TalonarioComprobante = short(vb::CInt(vb::Val(columnText(rs, QStringLiteral("Talonario")))));
                modificaNumeracion = ValorLogico(columnText(rs, QStringLiteral("Modificanumeracion")), true);
                // Clears the mark left by used-up chequebooks met earlier in the loop, so a
                // successful choice shows no message.
                agotado = false;
                elegido = true;
            }))
            return;
        if (elegido) break;
        rs.MoveNext();
    }

    letra = vb::Trim(letra);
    // Chequebooks passed over only for their expiry do not set this mark; the call then ends
    // without a message.
    if (agotado)
        MsgBox(
            QStringLiteral("Todos los talonarios del comprobante ") + tc +
                QStringLiteral(" se encuentran utilizados, debe dar de alta un nuevo talonario para el comprobante ") +
                tc,
            vb::vbOKOnly);
}
