#pragma once

#include <QString>

// Starts another of the ERP's programs with the launch parameter string appended (server, database,
// user, password, extra parameter, access token, logged user, cash desk):
//   a command holding "\" runs from its seventh character on ("shell:" dropped);
//   a command holding "SHELL" (any case) runs as the program folder and the command from its seventh
//   character; any other command runs as the program folder and the whole command.
// Here "\" becomes "/" and a drive letter maps below the drive-C root. `Proceso` receives the process
// id; 0 shows "Opcion no Implementada!".
void MenuExes(const QString& Comando, const QString& ParametroExtra, qint64& Proceso);

// The launch parameter string appended to every command.
QString launchParameters(const QString& ParametroExtra);

// The command line MenuExes starts for `Comando` (program quoted when it holds blanks).
QString menuExesCommandLine(const QString& Comando, const QString& ParametroExtra);
