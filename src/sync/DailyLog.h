#pragma once

#include <QDate>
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
// whole operation (its handler catches it).
OnError operationErrors();

// The same, for the steps of an operation: the error is first counted in mErrores (when `countErrors`) and
// written to the daily log; an answer that leaves raises OperationStopped.
OnError loggedConsoleErrors(ConsoleState& state, bool countErrors);

// The end of an operation the operator stopped: one entry in the log that says so (the user, `operation`
// and " Proceso Detenido por el Operador") and the separator, written once without asking (the log may be
// what failed).
void logOperationStopped(const ConsoleState& state, const QString& operation);
