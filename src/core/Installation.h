#pragma once

#include <QString>

// What start-up and provisioning share of the installation: the program's folder, the statistics
// database with its login, and the server name as the statistics connection takes it.

// The folder of the running program (App.Path); tests point it at a folder of their own.
QString applicationPath();
void setApplicationPath(const QString& path); // empty: the executable's folder

// The statistics database, its login and the login's password.
QString statisticsDatabaseName();
QString statisticsPassword();

// The server name out of "protocol/name:port"; any other text unchanged.
QString ExtraeNombreServidor(const QString& Servidor);
