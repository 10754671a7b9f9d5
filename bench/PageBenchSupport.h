#pragma once

// What the page benches (the voucher detail page and the linked viewers' pages) share: a generated database begun
// with the company and its business unit and ended, history rows, a page's floor (the sqlite3 tool writing the
// rows of the page's own statements as html) and the page writer's timed runs.

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>

#include "BenchSupport.h"
#include "erplib/ConexionDatos.h"

namespace pagebench
{

// A database at `path` with the schema, a transaction begun, the company name and business unit 1.
inline sqlite3* beginDatabase(const QString& path)
{
    sqlite3* db = bench::openDatabase(path);
    bench::run(db, bench::readSource("db/schema.sql"));
    bench::run(db, QStringLiteral("BEGIN"));
    bench::run(db, QStringLiteral(
                       "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('NOMBRE', 'DISTRIBUIDORA LOS ALAMOS S.A.');"
                       "INSERT INTO TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('   1', 'CASA CENTRAL');"
                       "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('112010007', 'PANADERIA EL TRIGAL');"
                       "INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO) VALUES ('112010007', 'OSCAR TRIGO');"));
    return db;
}

// Commits, analyses and closes the database.
inline void endDatabase(sqlite3* db)
{
    bench::run(db, QStringLiteral("COMMIT"));
    bench::run(db, QStringLiteral("ANALYZE"));
    sqlite3_close(db);
}

// `n` history rows of the voucher `type` `id` (complement 0), with the four action codes in turn.
inline QString historyRows(const char* type, const char* id, int n)
{
    return bench::series(n) +
           QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, "
                          "USUARIO, PC, SYSTEMUSER) SELECT '%1', '%2', 0, substr('AMBX', 1 + i % 4, 1), "
                          "datetime('2024-11-06 09:00:00', '+' || i || ' minutes'), 'demo', 'CAJA-01', 'Cambio ' || i "
                          "FROM s")
               .arg(QLatin1String(type), QLatin1String(id));
}

// The floor of a page: the sqlite3 tool writing the rows of `statements` (as the connection runs them on
// SQLite) with ".mode html" into `output`.
inline void htmlFloor(benchmark::State& state, const QString& database, const QString& output,
                      const QStringList& statements)
{
    QString script =
        QStringLiteral(".load " TORNAVEL_BINARY_DIR "/bin/tornavel_sqlite\n.mode html\n.output %1\n").arg(output);
    for (const QString& sql : statements)
        script += ConexionDatos().AdaptarSQL(sql) + QStringLiteral(";\n");
    for (auto _ : state)
        bench::runSqlite3(database, script);
    state.SetLabel(qPrintable(QStringLiteral("%1 bytes").arg(QFileInfo(output).size())));
}

// A page writer's runs, labelled with the size of the page it wrote at `page`.
inline void pageRuns(benchmark::State& state, const QString& page, const std::function<void()>& write)
{
    for (auto _ : state)
        write();
    state.SetLabel(qPrintable(QStringLiteral("%1 bytes").arg(QFileInfo(page).size())));
}

} // namespace pagebench
