#pragma once

#include <functional>

#include <QString>

#include "Installation.h"

// Start-up of every top-level window: the first call of the process reads the launch parameter string
// (`Parametros`, or the command line when empty), connects ConexionDatos, opens the statistics database
// and settles the query time-out; every call then, when a database name is set, writes the query
// catalogue when it is missing (one that cannot be written is logged, and the start goes on) and loads the
// run configuration, and always writes one access-log row.
// When the first connection fails the program ends at once with status 1, without a message.
void IniciaSistema(bool UsarIni, const QString& Parametros, QString& CadenaConexion, long Tipo);

// Opens the statistics database (creating it when missing) and sets TimeOutConsultas from its "TimeOut"
// (360 seconds when missing, zero, negative or not a number). Errors are ignored step by step.
void ConfiguraTimeOut();

// Loads the run values from the configuration table and the logged user's row of TA_USUARIOS.
void CargaConfiguracion(const QString& CarpetaPrograma);

// One row in Control_Acceso for this entry; a failed insert raises VbError.
void RegistraControlAcceso(const QString& Proceso);

// The launch parameter string as the first IniciaSistema reads it. A key is found without regard to case
// and only as a whole word ("@Usuario" is not found inside "@UsuarioLogeado"); its value runs from the
// key to the next ";" (or the end of the text), without the one "=" after the key, trimmed.
struct LaunchParameters {
    QString ParametroAdicional;
    QString Menu;
    QString Servidor;
    QString BaseDeDatos;
    QString Usuario;
    QString Password;
    QString UsuarioLogeado;
    QString Caja = QStringLiteral("1"); // only when "@Caja" is absent
};
LaunchParameters parseLaunchParameters(const QString& Texto);

// What happens when the first connection fails: by default the process ends at once with the status.
// Tests install a handler that records the call; IniciaSistema then returns without further steps.
void setEndProgramHandler(std::function<void(int status)> handler); // empty: the default
