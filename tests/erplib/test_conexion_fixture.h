#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "erplib/ConexionDatos.h"

// A database of the test's own tables (independent of db/), with a data-access object connected to it.
class ScratchDatabase
{
public:
    explicit ScratchDatabase(const QString& setupSql, const QString& name = QStringLiteral("scratch")) : cn(name)
    {
        path = dir.filePath(QStringLiteral("scratch.db"));
        QString error;
        if (!execSqliteFile(path, setupSql, &error)) ADD_FAILURE() << "fixture: " << error.toStdString();
        cn.Servidor = QStringLiteral("sqlite");
        cn.BaseDeDatos = path;
        cn.Usuario = QStringLiteral("demo");
        cn.Conectar(false, 3, QString(), true, true);
        EXPECT_TRUE(cn.Conectado());
    }

    // First column of the first row of a T-SQL query, run through the data-access object.
    QVariant value(const QString& sql, const QString& column = QString())
    {
        Recordset rs;
        cn.AbrirRecordset(sql, rs);
        if (rs.EOF()) return QVariant();
        return column.isEmpty() ? rs.Fields(0).Value() : rs.Fields(column).Value();
    }

    QTemporaryDir dir;
    QString path;
    clsConexionDatos cn;
};

// Connects `cn` through unixODBC and the SQLite ODBC driver to the database file. The reason to skip the test
// when the machine has no such driver, else empty.
inline QString connectThroughSqliteOdbc(clsConexionDatos& cn, const QString& path)
{
    cn.Conectar(false, 3, QStringLiteral("DRIVER={SQLite3};Database=%1").arg(path), true, true);
    if (!cn.Conectado() && cn.Conexion().Errors().Count() > 0 &&
        cn.Conexion().Errors().Item(0).Description.contains(QLatin1String("not found"), Qt::CaseInsensitive))
        return QStringLiteral("no SQLite3 ODBC driver: ") + cn.Conexion().Errors().Item(0).Description;
    return QString();
}
