/*
 * Looks up cheques and chequebooks in the database views and translates between bank codes and
 * ledger accounts. Each lookup builds its statement with the values quoted by sqlText, opens it
 * through abre and takes BOF right after opening as "no rows". Bank codes are padded by
 * bancoEnVistas before they meet a bank column. ObtieneIdBanco goes from account to bank;
 * ObtieneCuentaBanco goes the other way and can compose an account from the configured title when
 * the bank has no chequebook.
 */
#include "Cheques.h"

#include <utility>

#include "core/Configuration.h"
#include "core/Lookups.h"
#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SqlLiterals.h"
#include "erplib/UtilCadenas.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"

namespace
{

const QString kChequeras = QStringLiteral("V_TA_CTRL_CHEQUERAS");

// Opens `rs` forward-only and read-only on the statement.
void abre(const QString& sql, Recordset& rs)
{
    ConexionDatos().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
}

// The bank code as the views compare it: right-aligned in 4.
QString bancoEnVistas(const QString& idBanco)
{
    return UtilCadenas().Rellenar(idBanco, 4);
}

// Width of the bank's part of a ledger account under the title `titulo`: the digits of the level that follows
// the one the title ends on; 0, after telling the operator, when it ends on none.
int anchoParteBanco(const QString& titulo)
{
    // Both loads must come before the table below, which copies the level values when it is built.
    CargaDigitosPlanCuentas();
    CargaNivelesPlanCuentas();
    const RunValues& rv = runValues();
    // Each pair holds the length at which a level ends and the digits of the level after it. If
    // NivelRubro is 5 and DigitosSubRubro is 2, a title of 5 characters gives 2. The first
    // matching length wins.
    const std::pair<short, short> niveles[] = {
        {rv.NivelCapitulo, rv.DigitosSubCapitulo}, {rv.NivelSubCapitulo, rv.DigitosRubro},
        {rv.NivelRubro, rv.DigitosSubRubro},       {rv.NivelSubRubro, rv.DigitosCuenta},
        {rv.NivelCuenta, rv.DigitosSubCuenta},
    };
    const int largo = vb::Len(titulo);
    for (const auto& [fin, digitos] : niveles) {
        if (largo == fin) return digitos;
    }
    MsgBox(QStringLiteral("Incoherencia en la configuracion del Total de Digitos del Plan de Cuentas!, detectado al "
                          "intentar asignar la cuenta Banco"),
           vb::vbCritical | vb::vbOKOnly, QStringLiteral("Atención"));
    return 0;
}

// Whether the chequebook on the current row holds the number (a Null bound holds nothing).
bool contiene(Recordset& rs, double numero)
{
    const QVariant desde = rs.Fields(QStringLiteral("Numero_Desde")).Value();
    const QVariant hasta = rs.Fields(QStringLiteral("Numero_Hasta")).Value();
    if (desde.isNull() || hasta.isNull()) return false;
    // Both bounds are inclusive: a chequebook from 100 to 150 holds 100 and 150 but not 151.
    return vb::CDbl(desde) <= numero && vb::CDbl(hasta) >= numero;
}

void avisoChequeras(const QString& texto)
{
    MsgBox(texto, vb::vbInformation | vb::vbOKOnly, QStringLiteral("Atención!"));
}

} // namespace

// True means that the bank and number were found, not that the amount agreed. The caller then
// reads the cheque from the row on which `rs` is left.
bool BuscaChequeEnCartera(const QString& idBanco, const QString& numero, Recordset& rs, const Currency& importe)
{
    abre(QStringLiteral("SELECT * FROM V_ChequesEnCartera Where IdBanco = ") + sqlText(bancoEnVistas(idBanco)) +
             QStringLiteral(" and NroComprobanteBancario = ") + sqlText(vb::Trim(numero)),
         rs);
    if (rs.BOF()) return false;
    // The amount only chooses between several matches, and only when it is positive. With rows of
    // 100 and 250, an amount of 250 stops on the second.
    if (importe > Currency() && rs.RecordCount() > 1) {
        while (!rs.EOF() && Currency::fromVariant(rs.Fields(QStringLiteral("Importe")).Value()) != importe)
            rs.MoveNext();
        // No row has that amount, so go back to the first one; the caller would otherwise get true
        // with no current row.
        if (rs.EOF()) rs.MoveFirst();
    }
    return true;
}

// Finds the bank whose normal or deferred account equals `cuenta`. When the account is too short
// or no chequebook has it, the input comes back unchanged, so a returned value is not proof of a
// match.
QString ObtieneIdBanco(const QString& cuenta, const QString& segundo, int tercero)
{
    Q_UNUSED(segundo);
    Q_UNUSED(tercero);
    const int ancho = anchoParteBanco(Cfg(QStringLiteral("TituloBancos")));
    if (vb::Len(vb::Trim(cuenta)) < ancho) return cuenta;
    const QString literal = sqlText(cuenta);
    Recordset rs;
    abre(QStringLiteral("Select * from ") + kChequeras + QStringLiteral(" Where CuentaBanco = ") + literal +
             QStringLiteral(" or CuentaBancoDiferido =  ") + literal,
         rs);
    if (rs.BOF()) return cuenta;
    const QVariant idBanco = rs.Fields(QStringLiteral("IdBanco")).Value();
    if (idBanco.isNull())
        throw VbError(VbError::InvalidUseOfNull, QStringLiteral("Invalid use of Null"),
                      QStringLiteral("ObtieneIdBanco"));
    return idBanco.toString();
}

// Works in two ways. A value taken as an account is only checked: it comes back as given when a
// chequebook uses it, and as a null string otherwise. A value taken as a bank code is turned into
// that bank's account, normal or deferred according to `diferido`.
QString ObtieneCuentaBanco(const QString& idBanco, int diferido, bool esCuenta)
{
    QString titulo = Cfg(QStringLiteral("TituloBancos"));
    Recordset rs;
    // A value longer than the title is taken for an account even without `esCuenta`: against a
    // title of 5 characters, one of 6 qualifies. The test uses the normal title, since the
    // deferred one is read only further down.
    if (vb::Len(vb::Trim(idBanco)) > vb::Len(vb::Trim(titulo)) || esCuenta) {
        const QString literal = sqlText(idBanco);
        abre(QStringLiteral("Select * from ") + kChequeras + QStringLiteral("  with(nolock)  Where CuentaBanco  = ") +
                 literal + QStringLiteral(" or CuentaBancoDiferido  = ") + literal + QStringLiteral(" "),
             rs);
        return rs.BOF() ? QString() : idBanco;
    }
    if (diferido != 0) titulo = Cfg(QStringLiteral("TITULOBANCOSDIFERIDO"));
    const int ancho = anchoParteBanco(titulo);
    const QString ceros(ancho, QLatin1Char('0'));
    // A code of digits is zero-filled on the left and cut to the width from the right: for width
    // 3, "7" becomes "007" and "1234" becomes "234".
    const QString codigo = UtilCadenas().SoloDigitos(idBanco) ? vb::Right(ceros + vb::Trim(idBanco), ancho)
                                                              : vb::Format(QVariant(idBanco), ceros);
    abre(QStringLiteral("Select * from ") + kChequeras + QStringLiteral("  with(nolock)  Where IdBanco  = ") +
             sqlText(bancoEnVistas(idBanco)),
         rs);
    // Without a chequebook the account is composed, not looked up: title "11102" and code "007"
    // give "11102007".
    if (rs.BOF()) return titulo + codigo;
    const QString columna = diferido != 0 ? QStringLiteral("CuentaBancoDiferido") : QStringLiteral("CuentaBanco");
    return UtilCadenas().ValorCampo(rs.Fields(columna)).toString();
}

bool ChequeFirmado(const QString& cuenta, const QString& numero)
{
    Recordset rs;
    abre(QStringLiteral("SELECT * FROM V_ChequesFirmados  with(nolock)  Where CUENTA = ") + sqlText(vb::Trim(cuenta)) +
             QStringLiteral(" and NroComprobanteBancario = ") + sqlText(vb::Trim(numero)),
         rs);
    return !rs.BOF();
}

// Searches the chequebooks of the given series first. Only when the bank has none in that series
// does it list the bank's chequebooks of every series, and that path returns false. `mostrar`
// controls just the notice about the series' range.
bool ChequeEnChequera(const QString& idBanco, const QString& serie, double numero, bool mostrar)
{
    const QString banco = sqlText(bancoEnVistas(vb::Trim(idBanco)));
    const QString deLaSerie = QStringLiteral("SELECT * FROM ") + kChequeras +
                              QStringLiteral("  with(nolock)  Where IDBANCO = ") + banco +
                              QStringLiteral(" and SERIE = ") + sqlText(vb::Trim(serie));
    Recordset rs;
    abre(deLaSerie, rs);
    if (!rs.BOF()) {
        QString desde, hasta, serieLeida;
        for (; !rs.EOF(); rs.MoveNext()) {
            if (contiene(rs, numero)) return true;
            desde = vb::CStr(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("Numero_Desde"))));
            hasta = vb::CStr(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("Numero_Hasta"))));
            serieLeida = serie;
        }
        if (mostrar)
            avisoChequeras(QStringLiteral("Rangos Habilitados: \r\nSerie: ") + serieLeida + QStringLiteral(" Desde: ") +
                           desde + QStringLiteral(" Hasta: ") + hasta);
        return false;
    }
    abre(QStringLiteral("SELECT * FROM ") + kChequeras + QStringLiteral("  with(nolock)  Where IDBANCO = ") + banco,
         rs);
    if (rs.BOF()) {
        avisoChequeras(QStringLiteral("No hay Chequeras Habilitadas "));
        return false;
    }
    QString lista;
    for (; !rs.EOF(); rs.MoveNext()) {
        // Each row goes in front of the text gathered so far, so the last one read heads the list.
        lista = QStringLiteral("Serie: ") + vb::CStr(rs.Fields(QStringLiteral("Serie")).Value()) +
                QStringLiteral(" Desde: ") + vb::CStr(rs.Fields(QStringLiteral("Numero_Desde")).Value()) +
                QStringLiteral(" Hasta: ") + vb::CStr(rs.Fields(QStringLiteral("Numero_Hasta")).Value()) +
                QStringLiteral("\r\n") + lista;
    }
    avisoChequeras(QStringLiteral("Chequeras Habilitadas:\r\n") + lista);
    return false;
}
