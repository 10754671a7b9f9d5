/*
 * Reads and writes key/value configuration rows, on the main connection or the statistics one.
 * Both readers go through one shared routine that builds the query, opens the recordset and takes
 * its two fields as separately guarded steps, each run only if the one before it succeeded. Errors
 * in those steps and in the write go to ManejaError with the calling routine's name, whereas the
 * table check lets them reach its caller.
 */
#include "Configuration.h"

#include "ErrorLog.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/Vb.h"

namespace
{

// The configuration table's name: empty until the first read sets it.
QString& configurationTable()
{
    static QString tabla;
    if (vb::Trim(tabla).isEmpty()) tabla = QStringLiteral("TA_CONFIGURACION");
    return tabla;
}

// The result stays "" if building the query or opening the recordset fails, which keeps a failed
// read distinct from a missing row, reported as " ".
QString readConfiguration(clsConexionDatos& cn, const QString& Clave, QString* ValorAux, const QString& rutina)
{
    QString resultado;
    QString sql;
    Recordset rs;
    OnError onError([rutina](const VbError& e) { return ManejaError(e, QVariant(), rutina); });
    const bool completo = onError([&] {
                              const QString clave = vb::Trim(Clave);
                              sql = QStringLiteral("SELECT VALOR, valoraux FROM ") + configurationTable() +
                                    QStringLiteral(" with(nolock)  WHERE CLAVE = ") +
                                    cn.ValorSQL(clave, QStringLiteral("'"));
                              // For these two date keys the whole statement is upper-cased, quoted
                              // key included, so "[Fecha Desde]" is searched as "[FECHA DESDE]".
                              if (clave.compare(QLatin1String("[FECHA HASTA]"), Qt::CaseInsensitive) == 0 ||
                                  clave.compare(QLatin1String("[FECHA DESDE]"), Qt::CaseInsensitive) == 0)
                                  sql = vb::UCase(sql);
                          }) &&
                          onError([&] { cn.AbrirRecordset(sql, rs, nullptr, 0, 1); }) && onError([&] {
                              if (rs.EOF()) {
                                  resultado = QStringLiteral(" ");
                                  if (ValorAux) ValorAux->clear();
                              } else {
                                  resultado = UtilCadenas().ValorCampo(rs.Fields(0)).toString();
                                  if (ValorAux) *ValorAux = UtilCadenas().ValorCampo(rs.Fields(1)).toString();
                              }
                          });
    // Reached after a failed step too, since the chain above only yields false.
    cn.CerrarRecordset(rs);
    // A missing THEME row (" ") and a blank stored value both become "1"; after a failed read the
    // result is left alone.
    if (completo && vb::Trim(Clave).compare(QLatin1String("THEME"), Qt::CaseInsensitive) == 0 &&
        vb::Trim(resultado).isEmpty())
        resultado = QStringLiteral("1");
    return resultado;
}

} // namespace

QString Cfg(const QString& Clave, QString* ValorAux)
{
    clsConexionDatos& cn = ConexionDatos();
    // Without a connection ValorAux is left untouched, unlike a missing row, which clears it.
    if (!cn.Conectado()) return QString();
    return readConfiguration(cn, Clave, ValorAux, QStringLiteral("Cfg"));
}

void checkConfigurationTable()
{
    Recordset rs;
    // The condition matches no row, so this only proves that the table and both columns can be
    // queried.
    ConexionDatos().AbrirRecordset(QStringLiteral("SELECT VALOR, valoraux FROM ") + configurationTable() +
                                       QStringLiteral(" with(nolock)  WHERE 1 = 0"),
                                   rs, nullptr, 0, 1);
}

QString CfgQL(const QString& Clave, QString* ValorAux)
{
    return readConfiguration(ConexionEstadisticas(), Clave, ValorAux, QStringLiteral("CfgQL"));
}

void GrabaCfgQL(const QString& Clave, const QString& Valor, const QString& ValorAux, bool PoliticaNegocio,
                const QString& Grupo, bool GrabaValor)
{
    clsConexionDatos& cn = ConexionEstadisticas();
    Recordset rs;
    QString sql;
    const OnError onError = reportedAs(QStringLiteral("GrabaCfgQL"));
    onError([&] {
        sql = QStringLiteral("SELECT * FROM ") + configurationTable() +
              QStringLiteral(" with(nolock)  WHERE CLAVE = ") + cn.ValorSQL(Clave, QStringLiteral("'"));
    }) &&
        onError([&] { cn.AbrirRecordset(sql, rs, nullptr, 2, 3); }) && onError([&] {
            // Without a row for the key a new one is added; otherwise the first match is
            // overwritten.
            if (rs.EOF())
                rs.AddNew();
            else
                rs.MoveFirst();
        }) &&
        onError([&] {
            rs.Fields(QStringLiteral("Grupo")) = Grupo;
            rs.Fields(QStringLiteral("Clave")) = vb::UCase(vb::Trim(Clave));
            // The value is written either way; GrabaValor only decides whether it is trimmed
            // first.
            rs.Fields(QStringLiteral("Valor")) = GrabaValor ? vb::Trim(Valor) : Valor;
            rs.Fields(QStringLiteral("PoliticaNegocio")) = PoliticaNegocio ? 1 : 0;
            // An empty ValorAux keeps what the row already holds, so this call cannot clear that
            // column.
            if (!ValorAux.isEmpty()) rs.Fields(QStringLiteral("ValorAux")) = ValorAux;
        }) &&
        onError([&] { rs.Update(); });
    cn.CerrarRecordset(rs);
}
