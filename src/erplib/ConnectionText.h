#pragma once

#include <QHash>
#include <QString>

#include <initializer_list>

#include "DatabaseEngine.h"

// The texts through which the data-access object reaches its database.

// "Key=Value;Key2=Value2" with upper-case keys; a value in braces keeps its semicolons.
QHash<QString, QString> parseConnectionText(const QString& text);
// The value of the first of `keys` the text has ("" when none).
QString firstConnectionValue(const QHash<QString, QString>& items, std::initializer_list<const char*> keys);
// A value of an ODBC connection text, in braces when it holds a separator.
QString odbcValueText(const QString& value);

// Where a connection goes: SQLite through Qt's driver on a file, or ODBC with a connection text.
struct ConnectionTarget {
    Engine engine = Engine::SqlServer;
    QString provider;   // what ObtenerProveedor reports
    QString sqliteFile; // non-empty: Qt's SQLite driver on this file
    QString odbcText;   // non-empty: ODBC with this text
};

// The target of a connection text, or, when it is empty, of the object's properties: "sqlite" as the
// server is a database file; a provider holding "oracle" is Oracle; anything else is SQL Server through
// the ODBC driver `sqlServerDriver` (an ODBC driver with "sqlite" in its name speaks SQLite).
ConnectionTarget connectionTarget(const QString& connectionText, const QString& servidor, const QString& baseDeDatos,
                                  const QString& usuario, const QString& password, const QString& proveedor,
                                  const QString& sqlServerDriver);

// An ODBC text of SQLite with our SQLite module beside the program loaded on it, unless the text names its
// own extensions or the module is not there.
QString withSqliteModule(const QString& odbcText);
