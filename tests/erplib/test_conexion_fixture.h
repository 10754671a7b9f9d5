#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "erplib/ConexionDatos.h"

extern "C" int tornavel_sqlite_register(sqlite3* db);

// A database of the test's own tables (independent of db/), with a data-access object connected to it.
class ScratchDatabase
{
public:
    explicit ScratchDatabase(const QString& setupSql, const QString& name = QStringLiteral("scratch")) : cn(name)
    {
        path = dir.filePath(QStringLiteral("scratch.db"));
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        tornavel_sqlite_register(db);
        char* message = nullptr;
        if (sqlite3_exec(db, setupSql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
            ADD_FAILURE() << "fixture: " << (message ? message : "?");
        sqlite3_free(message);
        sqlite3_close(db);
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
