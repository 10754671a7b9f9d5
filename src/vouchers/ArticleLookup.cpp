/*
 * Resolves one typed or scanned code to an article row by taking prefixes off the text and then
 * trying queries until one returns a row. Codigo is rewritten on the way, so the quantity prefix
 * must go before the lot prefix, and both before the first query. Rs is refilled by every query,
 * and the last step reads the description and article id from the row it then holds. A false
 * answer from onError ends the search with false.
 */
#include "ArticleLookup.h"

#include <QVariant>

#include "erplib/SqlLiterals.h"
#include "core/ErrorLog.h"
#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

namespace
{

// The queries of the lookup chain, each followed by the code right-aligned in 25.
const QString kPorCodigo = QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = ");
const QString kPorBarraPrimero =
    QStringLiteral("SELECT *,IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE codigobarra =  ");
const QString kPorBarra = QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  ");

QString byBarcodeWithUnit(const QString& unidad, const QString& columna)
{
    // Each of these barcode columns has its own unit column; when that is null, ISNULL falls back
    // to the article's IDUNIDAD. UDBASE stays the article's own unit in both cases.
    return QStringLiteral(
               "SELECT *,IDUNIDAD AS UDBASE , ISNULL(%1,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE %2 = ")
        .arg(unidad, columna);
}

} // namespace

bool BuscaArticulo(QString& Codigo, Recordset& Rs, bool SoloLectura, bool& BuscaPorCodigoBarra, QString& Descripcion,
                   const QString& CuentaProveedor, QString& UnidadBase, const QString& IdLista, double& Cantidad,
                   Currency& Importe, QString& Lote, const QString& TipoComprobante, int& AvisoUnidadNegocio)
{
    Q_UNUSED(Importe)
    Q_UNUSED(TipoComprobante)
    Q_UNUSED(AvisoUnidadNegocio)
    const OnError onError = reportedAs();
    clsConexionDatos& cn = ConexionDatos();
    clsUtilCadenas& util = UtilCadenas();
    // Both values depend on SoloLectura alone and go into every query below, so Rs has the same
    // mode whichever query fills it.
    const int cursor = SoloLectura ? 0 : 2;
    const int bloqueo = SoloLectura ? 1 : 3;
    bool encontrado = false;

    UnidadBase.clear();
    // Measured on the whole text, before any prefix is removed: "3*12" has 4 characters and keeps
    // the barcode search. The caller's own flag is changed.
    if (vb::Len(Codigo) <= 3) BuscaPorCodigoBarra = false;

    // Quantity prefix: "3*123".
    if (!onError([&] {
            if (vb::Len(Codigo) > 2 && vb::InStr(Codigo, QStringLiteral("*")) > 0) {
                const int asterisco = vb::InStr(Codigo, QStringLiteral("*"));
                // For "3*123" the asterisk is at 2, so "3" is the quantity and the text from
                // position 3 the code. With "0*123" Cantidad becomes 0 and the code stays whole.
                Cantidad = util.TextoACurrency(vb::Left(Codigo, asterisco - 1)).toDouble();
                if (Cantidad != 0) Codigo = vb::Trim(vb::Mid(Codigo, asterisco + 1));
            }
        }))
        return false;

    // Lot prefix: "12A345" or "A345".
    if (!onError([&] {
            if (!runValues().AsignaLoteAutomatico || vb::Len(Codigo) <= 2) return;
            // The quantity is already gone here: "3*12A345" arrives as "12A345", the A is at 3,
            // and lot 12 and code 345 result. A text such as "BA12", with no number before the A,
            // is left as it is.
            const int a = vb::InStr(Codigo, QStringLiteral("A"), true);
            if (a == 0) return;
            const QString antes = vb::Left(Codigo, a - 1);
            const QString despues = vb::Mid(Codigo, a + 1);
            if (util.EsNumero(antes) && util.EsNumero(despues)) {
                Lote = vb::Trim(antes);
                Codigo = vb::Trim(despues);
            } else if (a == 1 && util.EsNumero(despues)) {
                Lote.clear();
                Codigo = vb::Trim(despues);
            }
        }))
        return false;

    // Runs one query of the chain on the code right-aligned in 25; a row ends the chain.
    const auto query = [&](const QString& prefijo, const QString& codigo) {
        cn.AbrirRecordset(prefijo + sqlText(util.Rellenar(codigo, 25)), Rs, nullptr, cursor, bloqueo);
        if (Rs.EOF()) return false;
        UnidadBase = util.ValorCampo(Rs.Fields(QStringLiteral("UdBase"))).toString();
        return true;
    };

    // With the barcode flag the article code is tried only as the last step, so a text that is one
    // article's barcode and another's code gives the barcode's article; without the flag the code
    // wins.
    const QString cadena[] = {
        BuscaPorCodigoBarra ? kPorBarraPrimero : kPorCodigo,
        kPorBarra,
        byBarcodeWithUnit(QStringLiteral("UD_TTE"), QStringLiteral("CODIGOBARRADUN")),
        byBarcodeWithUnit(QStringLiteral("UMCB1"), QStringLiteral("CODIGOBARRA1")),
        byBarcodeWithUnit(QStringLiteral("UMCB2"), QStringLiteral("CODIGOBARRA2")),
        byBarcodeWithUnit(QStringLiteral("UMCB3"), QStringLiteral("CODIGOBARRA3")),
        byBarcodeWithUnit(QStringLiteral("UMCB4"), QStringLiteral("CODIGOBARRA4")),
        kPorCodigo,
    };
    for (const QString& prefijo : cadena) {
        if (!onError([&] { encontrado = query(prefijo, Codigo); })) return false;
        if (encontrado) break;
    }

    // The supplier's own code: in the purchase list when one is given, else in the article master.
    if (!encontrado && !vb::Trim(CuentaProveedor).isEmpty()) {
        bool enLista = false;
        if (!vb::Trim(IdLista).isEmpty()) {
            QString articulo;
            if (!onError([&] {
                    const QString sql = QStringLiteral("SELECT IDARTICULO,IDARTICULOPROVEEDOR,idunidad as UdBase FROM "
                                                       "V_MA_PRECIOS WHERE IDARTICULOPROVEEDOR = ") +
                                        sqlText(util.Rellenar(Codigo, 25)) + QStringLiteral(" and IDLISTA = ") +
                                        sqlText(util.Rellenar(vb::Trim(IdLista), 4)) +
                                        QStringLiteral(" AND TIPOLISTA = 'C'");
                    cn.AbrirRecordset(sql, Rs, nullptr, cursor, bloqueo);
                    enLista = !Rs.EOF();
                    if (enLista) {
                        UnidadBase = util.ValorCampo(Rs.Fields(QStringLiteral("UdBase"))).toString();
                        articulo = util.ValorCampo(Rs.Fields(QStringLiteral("IDARTICULO"))).toString();
                    }
                }))
                return false;
            // The price row only names the article; this second query puts its V_MA_ARTICULOS row
            // into Rs, and that row's unit replaces the one taken from the list.
            if (enLista && !onError([&] {
                    encontrado =
                        query(QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE idarticulo = "),
                              articulo);
                }))
                return false;
        }
        // A list row whose article is not in V_MA_ARTICULOS does not come here: the search ends as
        // not found.
        if (!enLista && !onError([&] {
                cn.AbrirRecordset(
                    QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE CodigoArtProveedor = ") +
                        sqlText(util.Rellenar(Codigo, 25)) + QStringLiteral(" and CuentaProveedor = ") +
                        sqlText(vb::Trim(CuentaProveedor)),
                    Rs, nullptr, cursor, bloqueo);
                encontrado = !Rs.EOF();
                if (encontrado) UnidadBase = util.ValorCampo(Rs.Fields(QStringLiteral("UdBase"))).toString();
            }))
            return false;
    }

    if (!onError([&] {
            // After a miss Rs is at its end, so Descripcion keeps the caller's value and Codigo
            // the text left after the prefixes.
            if (Rs.IsOpen() && !Rs.EOF()) {
                Descripcion = util.ValorCampo(Rs.Fields(QStringLiteral("Descripcion"))).toString();
                if (encontrado) Codigo = util.ValorCampo(Rs.Fields(QStringLiteral("IdArticulo"))).toString();
            }
        }))
        return false;
    return encontrado;
}
