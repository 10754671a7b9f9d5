#pragma once

#include <QString>
#include <QVariant>

#include "platform/VbError.h"

// The module procedures' error reporter: one Abort/Retry/Ignore box (or the given buttons), one line
// appended to QLERR.LOG in the temporary folder, and the operator's answer (0 for error number 0).
int ManejaError(const VbError& error, const QVariant& Botones = QVariant(), const QString& Rutina = QString());
// A handler that reports through ManejaError under the routine label `Rutina`.
OnError reportedAs(const QString& Rutina = QString());

// Path of QLERR.LOG as ManejaError writes it.
QString rutaErrorLog();

// Appends the line ManejaError would write, with no box and an empty answer: for handlers that leave on an
// error without asking the operator. Returns the line ("" for error number 0).
QString logErrorWithoutBox(const VbError& error, const QString& Rutina);
