#pragma once

#include <functional>

#include <QList>
#include <QString>

#include "platform/Shell.h"

struct ConsoleState;
class VbError;

// The status line a batch run writes to (the console's LblProceso): each text is shown and painted at once.
using StatusLine = std::function<void(const QString& text)>;

// Runs the batch file `Archivo` of the exchange folder as a hidden process and returns when it has ended,
// with no time-out. Once a period (a second) it checks the process, lets the window work and shows a
// turning glyph with "  archivos " and the name; "..." at the end. The window keeps painting meanwhile.
// Then it reads the batch's exit code. True when the batch ran and ended with 0. Otherwise the failure is
// written to the daily log (and to `failure` when given): "Error al Generar el : " and the name when no
// process could be started (also shown on the status line), or the name and the exit code (batchFailure),
// followed by the client the batch runs when it is missing (missingClient). `commands` (when given) receives
// the batch's commands that ran, each with its exit code.
// A batch file that is not there raises VbError 53 for the caller, with `failure` set first (startFailure),
// so that a caller whose operator ignores the error still knows why nothing ran.
bool EjecutarYEsperar(const ConsoleState& state, const QString& Archivo, const StatusLine& status,
                      QString* failure = nullptr, QList<workstation::BatchCommand>* commands = nullptr);

// "Error al Ejecutar el : <Archivo> (codigo de salida <exitCode>)": a batch that ended with a failure.
QString batchFailure(const QString& Archivo, int exitCode);

// Why the batch file `Archivo` of the exchange folder cannot run now, "" when nothing stands in its way: the
// exchange folder missing or not writable (exchangeFolderUnusable), the batch file missing, or a client it runs
// missing (missingClient).
QString batchCannotRun(const ConsoleState& state, const QString& Archivo);

// Why the exchange folder cannot be worked in, "" when it can: "No existe la carpeta de intercambio C:\CARAVEX\"
// or "No se puede escribir en la carpeta de intercambio C:\CARAVEX\".
QString exchangeFolderUnusable(const ConsoleState& state);

// "No se encuentra el cliente de la plataforma C:\CARAVEX\CaravexWS3.jar": the first program the batch file
// `Archivo` runs with "java -jar" that is not there; "" when each is (or the batch cannot be read).
QString missingClient(const ConsoleState& state, const QString& Archivo);

// "Error al Generar el : <Archivo> (<description>)": a batch that could not be started for `error`.
QString startFailure(const QString& Archivo, const VbError& error);

// The wait of EjecutarYEsperar for a started process: one period at least, then one more for as long as
// the process runs; the status line shows the glyph, "  archivos " and `Archivo` after each period, and
// "..." at the end.
void waitForProcess(qint64 process, const QString& Archivo, const StatusLine& status);

// The glyphs the status line turns through, one per period.
inline constexpr int kWaitGlyphCount = 6;
QString waitGlyph(int counter);

// Tests only: a shorter polling period, in milliseconds; 0 goes back to one second.
void setPollIntervalForTests(int milliseconds);
