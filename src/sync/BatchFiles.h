#pragma once

#include <QString>
#include <QStringList>

struct ConsoleState;

// The batch files that drive the platform's web-service client, in the order CreaCmd writes them:
// "enviaProductos.cmd", "enviaNegocios.cmd", "LeePedidos.cmd", "LeePedidos5.cmd", "BACKUP.cmd".
QStringList batchFileNames();

// The lines of one of those batch files for the state's exchange folder and platform account; empty for
// any other name.
QStringList batchFileLines(const ConsoleState& state, const QString& fileName);

// Writes all five batch files anew in the exchange folder: an existing copy (in any letter case) is
// deleted first, then the lines are written in Windows-1252, each ending in CR LF. A failure is reported
// through UtilCadenas.InformarError: retry runs the failing step again, ignore goes on, anything else
// leaves the files not yet written as they were.
void CreaCmd(const ConsoleState& state);

// "No se pudo escribir el archivo C:\CARAVEX\<name>" for the first of the five batch files that the exchange folder
// lacks; "" when it holds them all.
QString unwrittenBatchFile(const ConsoleState& state);

// Appends `Dato` as one line to the exchange file `Nombre` + ".txt" (created when missing). A failure is
// reported like CreaCmd's; ignore loses the line (and, within an operation, the file's later failures are
// only counted: fileWriteErrors), and an answer that leaves ends the whole operation (OperationStopped).
void CreaTxt(const ConsoleState& state, const QString& Dato, const QString& Nombre);
