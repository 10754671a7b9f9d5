#pragma once

#include <QString>
#include <QVariant>

class clsConexionDatos;

// Makes sure a login (SQL Server) or user (Oracle) exists with wide rights; on SQLite, makes sure the
// statistics database file exists with its configuration table. `Conexion` null: ConexionDatos.
QVariant CreaLoginYBase(QString& BaseDeDatos, QString& Usuario, QString& Password, clsConexionDatos*& Conexion);
QVariant CreaBaseDeDatos(const QString& Servidor, QString& BaseDeDatos);
