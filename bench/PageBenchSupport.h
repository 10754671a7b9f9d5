#pragma once

// What the page benches (the voucher detail page and the linked viewers' pages) share: a generated database begun
// with the company and its business unit, history rows and further orders, the bench's files, a page's floor (the
// sqlite3 tool writing the rows of the page's own statements as html) and the page writer's timed runs.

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
    sqlite3* db = bench::beginDatabase(path);
    bench::run(db, QStringLiteral(
                       "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('NOMBRE', 'DISTRIBUIDORA LOS ALAMOS S.A.');"
                       "INSERT INTO TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('   1', 'CASA CENTRAL');"
                       "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('112010007', 'PANADERIA EL TRIGAL');"
                       "INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO) VALUES ('112010007', 'OSCAR TRIGO');"));
    return db;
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

// `n` orders 0001-00000001 X, ... of the customer 112010007, around the vouchers a page shows.
inline QString otherOrders(int n)
{
    return bench::series(n) +
           QStringLiteral("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, SUCURSAL, NUMERO, LETRA, "
                          "IMPORTE) SELECT '0001' || printf('%08d', i) || 'X', 'NP', '112010007', 'CLIENTE ' || i, "
                          "'2024-11-01 00:00:00', '0001', printf('%08d', i), 'X', 1000 + i FROM s");
}

// A page bench's files: the generated database, the page the writer writes and the file its floor writes.
struct Files {
    QString database;
    QString page;
    QString floor;
};
inline Files files;

// Connects to the generated database `database` and names the page `pageName` and the floor's file in `folder`.
inline void useFiles(const QString& database, const QString& folder, const QString& pageName)
{
    files = {database, folder + QLatin1Char('/') + pageName, folder + QStringLiteral("/floor.html")};
    bench::connectTo(database);
}

// The floor of a page: the sqlite3 tool writing the rows of `statements` (as the connection runs them on SQLite)
// with ".mode html" into the floor's file.
inline void htmlFloor(benchmark::State& state, const QStringList& statements)
{
    QString script = QStringLiteral(".mode html\n.output %1\n").arg(files.floor);
    for (const QString& sql : statements)
        script += ConexionDatos().AdaptarSQL(sql) + QStringLiteral(";\n");
    bench::sqliteFloor(state, files.database, script, {files.floor});
}

// A page writer's runs, labelled with the size of the page it wrote.
inline void pageRuns(benchmark::State& state, const std::function<void()>& write)
{
    for (auto _ : state)
        write();
    bench::labelSizes(state, {files.page});
}

} // namespace pagebench
