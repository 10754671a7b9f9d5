#pragma once

#include <QString>
#include <QVariant>

class clsConexionDatos;

// Makes sure a login (SQL Server) or user (Oracle) exists with wide rights; on SQL Server a missing
// default database is created through CreaBaseDeDatos. On SQLite there are no logins: the statistics
// database file is created with its configuration table when it lacks one. `Conexion` null:
// ConexionDatos (written back). The result is never set.
QVariant CreaLoginYBase(QString& BaseDeDatos, QString& Usuario, QString& Password, clsConexionDatos*& Conexion);

// Creates the statistics database: writes the creation script "CDB7.SQL" to the temporary folder, runs
// it, reconnects ConexionEstadisticas to the new database and runs the schema script "completoqle.sql"
// from the program folder on it. False when it stops early (schema script missing on SQL Server,
// reconnection failed); otherwise an empty value. `BaseDeDatos` is trimmed in place.
QVariant CreaBaseDeDatos(const QString& Servidor, QString& BaseDeDatos);
