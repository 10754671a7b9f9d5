#pragma once

#include <QString>
#include <QStringList>

#include "platform/VbError.h"

struct ConsoleState;

// The batch files that drive the platform's web-service client, in the order CreaCmd writes them:
// "enviaProductos.cmd", "enviaNegocios.cmd", "LeePedidos.cmd", "LeePedidos5.cmd", "BACKUP.cmd".
QStringList batchFileNames();

// The order files LeePedidos.cmd downloads into the exchange folder, named as it names them ("PEDIDOS.txt",
// "PEDIDOSITEMS.txt"): the reception reads what the batch wrote, found the same way (exchangeFilePath), whatever
// other letter cases of the names the folder holds.
QString downloadedOrderHeaders();
QString downloadedOrderItems();

// The lines of one of those batch files for the state's exchange folder and platform account; empty for
// any other name.
QStringList batchFileLines(const ConsoleState& state, const QString& fileName);

// Writes all five batch files anew in the exchange folder: an existing copy (in any letter case) is
// deleted first, then the lines are written in Windows-1252, each ending in CR LF. A failure is reported
// through UtilCadenas.InformarError: retry runs the failing step again, ignore goes on, anything else
// leaves the files not yet written as they were. Returns the names of the files it did not write whole (a
// failing step the operator ignored, or not reached): what the folder holds under those names is not theirs
// and must never run.
QStringList CreaCmd(const ConsoleState& state);

// Writes the batch file `name` anew as CreaCmd does, its failures going to `onError`: true when it was written
// whole. A failing step the operator ignored leaves it not written whole; `left` is set when the operator left.
bool writeBatchFile(const ConsoleState& state, const QString& name, const OnError& onError, bool& left);

// "No se pudo escribir el archivo C:\CARAVEX\<name>": a batch file that could not be written.
QString unwrittenBatch(const ConsoleState& state, const QString& name);

// unwrittenBatch for the first of the five batch files that `unwritten` names or the exchange folder lacks; ""
// when it holds them all, each written whole.
QString unwrittenBatchFile(const ConsoleState& state, const QStringList& unwritten);

// Appends `Dato` as one line to the exchange file `Nombre` + ".txt" (created when missing). A failure is
// reported like CreaCmd's; ignore loses the line (and, within an operation, the file's later failures are
// only counted: fileWriteErrors), and an answer that leaves ends the whole operation (OperationStopped).
void CreaTxt(const ConsoleState& state, const QString& Dato, const QString& Nombre);
