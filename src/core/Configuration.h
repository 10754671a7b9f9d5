#pragma once

#include <QString>

// Configuration values by key from TA_CONFIGURACION: "" without a connection, " " for a key without
// a row. `ValorAux` receives the row's second value.
QString Cfg(const QString& Clave, QString* ValorAux = nullptr);
// Reads the configuration table without asking anyone: raises VbError when it cannot be read.
void checkConfigurationTable();
// The same on the statistics database.
QString CfgQL(const QString& Clave, QString* ValorAux = nullptr);
void GrabaCfgQL(const QString& Clave, const QString& Valor, const QString& ValorAux, bool PoliticaNegocio,
                const QString& Grupo, bool GrabaValor);
