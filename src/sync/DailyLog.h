#pragma once

#include <functional>

#include <QDate>
#include <QStringList>
#include <QString>

#include "platform/VbError.h"

struct ConsoleState;

// The daily log: one file per day in the exchange folder, named after the day ("08112024.txt" for
// 8 November 2024), lines appended and never rewritten.
QString dailyLogName(const QDate& day);

// The time of day as the log's entries write it ("14:05:09").
QString logTime();

// The error entry of an operation's handler: the time, " | ", " | " and the error's description.
QString errorLogEntry(const QString& description);

// An entry of the connection's user: "14:05:09 | demo | " and the text.
QString userLogEntry(const QString& text);

// The line of 65 dashes that opens and closes an operation in the log.
QString logSeparator();

// Appends `Dato` as one line to today's log (the file is created when missing, opened and closed for
// every entry). A failure is reported through UtilCadenas.InformarError: retry writes again, ignore loses
// the entry and the caller goes on; any other answer ends the whole operation (OperationStopped).
void GuardaTestigo(const ConsoleState& state, const QString& Dato);

// The handler of the console's file and log work: the error goes to UtilCadenas.InformarError under the
// routine "ValidaTCRegistraciones", whose answer says whether the step runs again, is skipped or is left.
OnError consoleErrors();

// The same for the helpers of an operation: an answer that leaves raises OperationStopped, which ends the
// whole operation (its handler catches it). A database error the operator ignored in the operation is not
// asked about again (IgnoredDatabaseErrors); the same holds for the handlers below.
OnError operationErrors();

// The handler of the writes of `lines` lines to the file `name` of the exchange folder (an exchange file or the
// daily log), for the helpers of an operation: the operator is asked as by operationErrors, and once the
// answer for the file was Ignore, its later failures in the same operation are not asked about again. The
// lines of every ignored failure are counted as not written (state.ignoredWrites); `lines` is read when the
// failure happens.
OnError fileWriteErrors(const ConsoleState& state, const QString& name, const std::function<qint64()>& lines);

// The lines of `text` written as one entry: its line breaks and the line end that follows it.
qint64 linesOf(const QString& text);

// What the running operation could not write, one text per file in the order the files first failed:
// "No se escribieron 12 lineas en el archivo C:\CARAVEX\PRODUCTOS.txt".
QStringList unwrittenLines(const ConsoleState& state);

// Writes the texts of unwrittenLines to the daily log as error entries, but the daily log's own.
void logUnwrittenLines(const ConsoleState& state);

// The same, for the steps of an operation: the error is first counted in mErrores (when `countErrors`) and
// written to the daily log; an answer that leaves raises OperationStopped.
OnError loggedConsoleErrors(ConsoleState& state, bool countErrors);

// The end of an operation the operator stopped: one entry in the log that says so (the user, `operation`
// and " Proceso Detenido por el Operador") and the separator, written once without asking (the log may be
// what failed).
void logOperationStopped(const ConsoleState& state, const QString& operation);

// What the status line and the end of an operation the operator stopped say: `notDone` (what the operation left
// undone), then "Proceso detenido por el operador.".
QString stoppedText(const QString& notDone);
