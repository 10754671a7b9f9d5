// The dialog's voucher type and numbering, and the accounting helpers it offers its callers.

#include "FrmMvVentasTotales.h"

#include <algorithm>

#include "core/Configuration.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/SqlLiterals.h"
#include "erplib/UtilCadenas.h"
#include "platform/Vb.h"
#include "vouchers/VoucherNumbering.h"

// Fills the dialog's branch, number and letter boxes for its next voucher, and answers questions
// about configuration and the chart of accounts. The numbering takes its type from FNTC and its
// letter from the VAT conditions of issuer and customer, so both must be known before a number is
// requested. Where a method wraps its steps in onError, a failing step is reported through
// InformarError, and a false answer ends the method. Whatever earlier steps wrote stays written.
QString FrmMvVentasTotales::FNTC() const
{
    return QStringLiteral("CB");
}

void FrmMvVentasTotales::AsignarNumeroComprobante()
{
    const OnError onError([](const VbError& e) {
        return ConexionDatos().InformarError(e, QVariant(), QStringLiteral("AsignarNumeroComprobante"));
    });
    clsUtilCadenas& u = UtilCadenas();
    QString emisor, cliente, letra, tc, sucursal, numero;
    if (!onError([&] { emisor = Cfg(QStringLiteral("CONDIVA")); })) return;
    if (!onError([&] {
            cliente = ConexionDatos()
                          .BuscarValor(QStringLiteral("MA_CUENTASADIC"), campo(QStringLiteral("CABCUENTA"))->text(),
                                       QStringLiteral("IVA"), QStringLiteral("Codigo"), 8, QString(), true, false)
                          .toString();
        }))
        return;
    if (!onError([&] { letra = LetraComprobante(emisor, cliente); })) return;
    if (!onError([&] { tc = FNTC(); })) return;
    // The chequebook hands back the last number issued; its check against the stored vouchers may move it to the
    // next free one already. The voucher takes the next number after the last issued, or the checked one when that
    // is further on: adding one to a number the check had moved would skip a number.
    QString ultimo;
    if (!onError([&] {
            // Branch and letter go in as separate variables, so this first query cannot alter the
            // ones the second call works with.
            QString sucursalUltimo, letraUltimo = letra;
            Obtener_Nro_Comprobante(tc, sucursalUltimo, ultimo, letraUltimo, nullptr, false, QString(), QString());
        }))
        return;
    if (!onError([&] { Obtener_Nro_Comprobante(tc, sucursal, numero, letra, nullptr, true, QString(), QString()); }))
        return;
    if (!onError([&] {
            campo(QStringLiteral("SUCURSAL"))
                ->setText(vb::Format(double(u.TextoALong(sucursal)), QStringLiteral("0000")));
        }))
        return;
    if (!onError([&] {
            // With 120 as the last issued, a checked number of 120 or 121 gives 121, while one
            // moved on to 125 gives 125, not 126.
            const double siguiente = std::max(double(u.TextoALong(ultimo)) + 1, double(u.TextoALong(numero)));
            campo(QStringLiteral("NUMERO"))->setText(vb::Format(siguiente, QStringLiteral("00000000")));
        }))
        return;
    onError([&] { campo(QStringLiteral("LETRA"))->setText(vb::Trim(letra)); });
}

QString FrmMvVentasTotales::ObtieneEQCpteCont(const QString& TC) const
{
    const QString tipo = vb::Trim(TC);
    // Only these four types have an equivalent. The key is built from the list's own spelling, so
    // " fc " reads EQU_FC, and another type gives an empty string without reading the
    // configuration.
    for (const char* t : {"FC", "NC", "ND", "CB"}) {
        if (tipo.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return vb::Trim(Cfg(QStringLiteral("EQU_") + QLatin1String(t)));
    }
    return QString();
}

QString FrmMvVentasTotales::ObtieneTipoRegCont() const
{
    return Cfg(QStringLiteral("TIPOREGFACTURACION"));
}

QString FrmMvVentasTotales::NumerarEnBaseA(const QString& TC) const
{
    const QString alias = vb::Trim(Cfg(QStringLiteral("NUM_") + vb::Trim(TC)));
    // Without an alias the type comes back exactly as passed, untrimmed, and so numbers on its own
    // sequence.
    return alias.isEmpty() ? TC : alias;
}

// The result and the two depreciation codes are separate answers: the codes are filled even when
// the account is not a fixed asset. After a step that ends the method early, codes not yet read
// keep the caller's values.
bool FrmMvVentasTotales::EsBiendeUso(const QString& QueCuenta, QString& CDAcum, QString& CdEjer)
{
    const OnError onError([](const VbError& e) {
        return ConexionDatos().InformarError(e, QVariant(), QStringLiteral("UsaBienesDeUso"));
    });
    clsUtilCadenas& u = UtilCadenas();
    clsConexionDatos& cn = ConexionDatos();
    QString cuenta;
    Recordset rs;
    bool bienDeUso = false;
    if (!onError([&] { cuenta = vb::Trim(u.QuitarCaracteres(QueCuenta, QString(QChar(0)))); })) return bienDeUso;
    if (!onError([&] {
            // The account reaches the statement as a literal, quotes and all.
            cn.AbrirRecordset(QStringLiteral("SELECT BIENES, Codigo_Deprec_Acumulada, Codigo_Deprec_Ejercicio FROM "
                                             "MA_CUENTAS WHERE CODIGO = ") +
                                  sqlText(cuenta),
                              rs, nullptr, 0, 1);
        }))
        return bienDeUso;
    // An unknown account empties both codes, so a caller reusing its variables does not keep those
    // of an earlier account.
    if (rs.EOF()) {
        CDAcum.clear();
        CdEjer.clear();
        return false;
    }
    // Any nonzero value counts as true, so a flag stored as 1 or as -1 reads the same.
    if (!onError([&] { bienDeUso = vb::CDbl(u.ValorCampo(rs.Fields(QStringLiteral("BIENES")))) != 0; }))
        return bienDeUso;
    if (!onError([&] { CDAcum = u.ValorCampo(rs.Fields(QStringLiteral("Codigo_Deprec_Acumulada"))).toString(); }))
        return bienDeUso;
    onError([&] { CdEjer = u.ValorCampo(rs.Fields(QStringLiteral("Codigo_Deprec_Ejercicio"))).toString(); });
    return bienDeUso;
}
