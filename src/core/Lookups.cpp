/*
 * Answers questions from the database: the server's date, whether a row exists, which account a
 * code names, and which key the operator picks from a search. These functions build a SELECT as
 * text and run it on the shared ConexionDatos inside an error reporter, so a failed query ends as
 * "not found", a fallback date or an untouched result. The chart-of-accounts loaders work
 * differently: they fill the shared run values from the configuration and let an overflow reach
 * their caller. ArmaFiltroLista only builds text and needs no connection.
 */
#include "Lookups.h"

#include "Configuration.h"
#include "ErrorLog.h"
#include "QueryCatalog.h"
#include "RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "erplib/VentanaConsulta.h"
#include "platform/Vb.h"

namespace
{

short shortInteger(int valor)
{
    // 32767 passes and 32768 raises the error, where the bare cast would silently store another
    // number.
    if (valor < -32768 || valor > 32767) throw VbError(VbError::Overflow, QStringLiteral("Overflow"));
    return short(valor);
}

short digitsOf(const QString& clave)
{
    // Text that does not begin with a number counts as 0 digits, because Val gives 0 for it.
    return short(vb::CInt(vb::Val(Cfg(clave))));
}

} // namespace

QDateTime FechaServidor()
{
    QDateTime fecha;
    Recordset rs;
    OnError onError = reportedAs(QStringLiteral("FechaServidor"));
    onError([&] {
        ConexionDatos().AbrirRecordset(QStringLiteral("select getDate() as fecha"), rs);
        // Without a row, `fecha` stays invalid, and that is what selects the fallbacks below.
        if (!rs.EOF()) fecha = vb::CDate(rs(QStringLiteral("fecha")));
    });
    // Placed outside the reported block so that the recordset is closed after a failed query as
    // well.
    ConexionDatos().CerrarRecordset(rs);
    if (fecha.isValid()) return fecha;
    const QString hasta = Cfg(QStringLiteral("FECHAOPERHASTA"));
    if (vb::IsDate(hasta)) return vb::CDate(hasta);
    return vb::Now();
}

bool BuscaCuenta(QString& Codigo, Recordset& Rs, bool SoloLectura, bool& PorCodigoOpcional)
{
    // Both columns are tried in either case; the flag only sets which goes first. The list is made
    // before the loop because the flag is overwritten on a match.
    const QStringList columnas = PorCodigoOpcional
                                     ? QStringList{QStringLiteral("CodigoOpcional"), QStringLiteral("Codigo")}
                                     : QStringList{QStringLiteral("Codigo"), QStringLiteral("CodigoOpcional")};
    // These are ADO's codes: a forward-only cursor with a read-only lock for looking, a dynamic
    // cursor with optimistic locking for editing.
    const int cursor = SoloLectura ? 0 : 2;
    const int bloqueo = SoloLectura ? 1 : 3;
    bool encontrada = false;
    OnError onError = reportedAs(QStringLiteral("BuscaCuenta"));
    for (const QString& columna : columnas) {
        const bool sigue = onError([&] {
            clsConexionDatos& cn = ConexionDatos();
            const QString sql = QStringLiteral("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE ") + columna +
                                QStringLiteral(" =  ") + cn.ValorSQL(Codigo, QStringLiteral("'"));
            cn.AbrirRecordset(sql, Rs, nullptr, cursor, bloqueo);
            // Leaving the block here is not an error, so the loop goes on to the second column
            // with `Codigo` still as the caller gave it.
            if (Rs.EOF()) return;
            encontrada = true;
            PorCodigoOpcional = columna == QLatin1String("CodigoOpcional");
            // After a match on CodigoOpcional the caller goes on with the account's main code.
            // Without a match neither `Codigo` nor the flag is changed.
            Codigo = UtilCadenas().ValorCampo(Rs.Fields(QStringLiteral("Codigo"))).toString();
        });
        // Stopping at the match keeps the found row in `Rs`; another pass would open the second
        // query over it.
        if (!sigue || encontrada) break;
    }
    return encontrada;
}

bool BuscaRegistro(const QString& Tabla, const QVariant& Valor, const QString& CampoClave, Recordset* Rs, int TipoClave,
                   const QString& Condicion, bool SoloLectura)
{
    Recordset local;
    // Without `Rs` the rows live in a local recordset that ends with the call, and only the yes or
    // no remains.
    Recordset& rs = Rs ? *Rs : local;
    bool encontrado = false;
    OnError onError = reportedAs(QStringLiteral("BuscaRegistro"));
    onError([&] {
        clsConexionDatos& cn = ConexionDatos();
        QString condicion;
        // The key kind chooses the marker passed to ValorSQL, which decides how the value is
        // written into the statement. Kinds not listed are handled as text.
        switch (TipoClave) {
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            condicion = CampoClave + QStringLiteral(" = ") + cn.ValorSQL(Valor, QStringLiteral("@"));
            break;
        case 7:
            condicion = CampoClave + QStringLiteral(" = ") + cn.ValorSQL(Valor, QStringLiteral("#"));
            break;
        default:
            // Both sides are trimmed, so " A1" finds a column value padded as "A1   ". The
            // functions around the column keep an ordinary index on it from being used for a seek.
            condicion = QStringLiteral("LTRIM(RTRIM(") + CampoClave + QStringLiteral(")) = ") +
                        cn.ValorSQL(vb::Trim(Valor.toString()), QStringLiteral("'"));
            break;
        }
        // The brackets keep an OR inside the extra condition from bypassing the key test: key AND
        // (a OR b).
        if (!vb::Trim(Condicion).isEmpty()) condicion += QStringLiteral(" AND (") + Condicion + QStringLiteral(")");
        const QString sql =
            QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + condicion;
        cn.AbrirRecordset(sql, rs, nullptr, SoloLectura ? 0 : 2, SoloLectura ? 1 : 3);
        encontrado = !rs.EOF();
    });
    return encontrado;
}

QString ArmaFiltroLista(const QString& Campo, const QString& Operador, const QStringList& Valores,
                        const QString& Conector, const QString& Comilla, const QVariant& IncluyeNulos, bool SaltaVacios,
                        int LimiteInferior)
{
    const QString fallo = QStringLiteral("1=1");
    // The filter starts from element 0, so that element must exist: with a lower bound of -3 at
    // least four values are needed. The neutral condition lets callers join the result to others
    // without a special case.
    if (Valores.isEmpty() || LimiteInferior > 0 || -LimiteInferior >= Valores.size()) return fallo;
    const auto literal = [&](const QString& valor) {
        QString v = valor;
        // With "'" as the quote, O'Hara becomes 'O''Hara'; with an empty quote the value is
        // written bare, as numbers need.
        if (!Comilla.isEmpty()) v.replace(Comilla, Comilla + Comilla);
        return Comilla + v + Comilla;
    };
    // Turns an array index into a list position: with a lower bound of -1, index 0 reads position
    // 1.
    const auto elemento = [&](int indice) { return Valores.at(indice - LimiteInferior); };

    // Element 0 is written even when blank; SaltaVacios acts on the later ones only. Elements
    // below 0 take no part.
    QString filtro = Campo + Operador + literal(elemento(0));
    // A lower bound of -1 and four values give an upper bound of 2, so the loop visits 1 and 2.
    const int limiteSuperior = LimiteInferior + int(Valores.size()) - 1;
    for (int i = 1; i <= limiteSuperior; ++i) {
        const QString valor = elemento(i);
        if (SaltaVacios && vb::Trim(valor).isEmpty()) continue;
        filtro += Conector + Campo + Operador + literal(valor);
    }
    if (IncluyeNulos.isValid() && !IncluyeNulos.isNull() && IncluyeNulos.toBool())
        filtro += Conector + Campo + QStringLiteral(" is null ");
    // No brackets surround the filter, so a caller that joins an OR list to other conditions with
    // AND has to add them.
    return filtro;
}

void CargaDigitosPlanCuentas()
{
    RunValues& rv = runValues();
    rv.DigitosCapitulo = digitsOf(QStringLiteral("Digitos_Capitulo"));
    rv.DigitosSubCapitulo = digitsOf(QStringLiteral("Digitos_SubCapitulo"));
    rv.DigitosRubro = digitsOf(QStringLiteral("Digitos_Rubro"));
    rv.DigitosSubRubro = digitsOf(QStringLiteral("Digitos_SubRubro"));
    rv.DigitosCuenta = digitsOf(QStringLiteral("Digitos_Cuenta"));
    rv.DigitosSubCuenta = digitsOf(QStringLiteral("Digitos_SubCuenta"));
    // The shorts are added as int, so a sum past 32767 arrives whole and is caught. By then the
    // six widths are already stored.
    rv.DigitosTotal = shortInteger(rv.DigitosCapitulo + rv.DigitosSubCapitulo + rv.DigitosRubro + rv.DigitosSubRubro +
                                   rv.DigitosCuenta + rv.DigitosSubCuenta);
}

void CargaNivelesPlanCuentas()
{
    RunValues& rv = runValues();
    // Each level starts from the one stored just before it, so the order is fixed: widths 1, 1 and
    // 2 give ends 1, 2 and 4. An overflow leaves the earlier levels new and the later ones as they
    // were.
    rv.NivelCapitulo = digitsOf(QStringLiteral("DIGITOS_CAPITULO"));
    rv.NivelSubCapitulo = shortInteger(rv.NivelCapitulo + digitsOf(QStringLiteral("DIGITOS_SUBCAPITULO")));
    rv.NivelRubro = shortInteger(rv.NivelSubCapitulo + digitsOf(QStringLiteral("DIGITOS_RUBRO")));
    rv.NivelSubRubro = shortInteger(rv.NivelRubro + digitsOf(QStringLiteral("DIGITOS_SUBRUBRO")));
    rv.NivelCuenta = shortInteger(rv.NivelSubRubro + digitsOf(QStringLiteral("DIGITOS_CUENTA")));
    rv.NivelSubCuenta = shortInteger(rv.NivelCuenta + digitsOf(QStringLiteral("DIGITOS_SUBCUENTA")));
    rv.LargoCuenta = rv.NivelSubCuenta;
}

void SubConsultaLike(const QString& Entidad, const QString& Texto, QString& Resultado, const QString& Filtro)
{
    OnError onError = reportedAs(QStringLiteral("SubConsultaLike"));
    onError([&] {
        clsConexionDatos& cn = ConexionDatos();
        const QString entidad = vb::Trim(Entidad);
        const bool clientes = entidad.compare(QLatin1String("VT_CLIENTES"), Qt::CaseInsensitive) == 0;
        QString campos;
        QString primerCampo;
        CamposConsulta(entidad, campos, primerCampo);
        if (clientes) VentanaConsulta().CampoClave = QStringLiteral("CODIGO");

        int tope = vb::CInt(vb::Val(Cfg(QStringLiteral("TopConsArt"))));
        // A missing, zero or negative setting must not reach the statement: TOP 0 would list
        // nothing and a negative count is rejected.
        if (tope <= 0) tope = 1000;

        QString filtro = vb::Trim(Filtro);
        const QString extra = catalogueCondition(entidad);
        if (!extra.isEmpty()) filtro = filtro.isEmpty() ? extra : extra + QStringLiteral(" and ") + filtro;

        QStringList condiciones;
        // The brackets keep an OR inside the filter from mixing with the conditions joined to it
        // by AND below.
        if (!filtro.isEmpty()) condiciones << QStringLiteral("(") + filtro + QStringLiteral(")");
        // The text is sought in the listed columns; without a list from the catalogue (it could not be written,
        // or lacks the entity), in those of the entity's default record.
        QString buscarEn = campos;
        if (buscarEn == QLatin1String("*")) {
            QString primero;
            defaultCatalogueColumns(entidad, buscarEn, primero);
        }
        const QString buscado = vb::Trim(Texto);
        // LIKE needs named columns. With no text, or still no column list, the search is left out
        // and the first `tope` rows that meet the other conditions are listed.
        if (!buscado.isEmpty() && buscarEn != QLatin1String("*")) {
            const QString patron =
                cn.ValorSQL(QStringLiteral("%") + buscado + QStringLiteral("%"), QStringLiteral("'"));
            // "CODIGO,NOMBRE" and the text "sur" ask for CODIGO LIKE '%sur%' OR NOMBRE LIKE
            // '%sur%'. The list is cut at every comma, so it must hold plain column names and no
            // function calls with several arguments.
            QStringList parecidos;
            for (const QString& campo : buscarEn.split(QLatin1Char(','), Qt::SkipEmptyParts))
                parecidos << vb::Trim(campo) + QStringLiteral(" LIKE ") + patron;
            condiciones << QStringLiteral("(") + parecidos.join(QStringLiteral(" OR ")) + QStringLiteral(")");
        }
        if (clientes) condiciones << QStringLiteral("Dada_De_Baja = 0");

        QString sql = QStringLiteral("SELECT TOP ") + QString::number(tope) + QLatin1Char(' ') + campos +
                      QStringLiteral(" FROM ") + entidad + QStringLiteral(" with(nolock)");
        if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
        if (!primerCampo.isEmpty()) sql += QStringLiteral(" ORDER BY ") + primerCampo;
        VentanaConsulta().MostrarLista(sql);
        // Assigned last, so an error in any earlier step leaves the caller's `Resultado` as it
        // was.
        Resultado = vb::Trim(VentanaConsulta().ValorSeleccionado());
    });
}
