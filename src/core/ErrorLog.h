#pragma once

#include <functional>

#include <QSet>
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

// The database errors (VbError::ProviderError) the operator answered Ignore to in the running operation.
// While an operation runs (a Scope lives), the same error again, by its description, is not asked about:
// its callers still count and log it. A refusal of the database itself (full, read-only, an I/O error, locked
// past the time-out, a table or column missing: isDatabaseRefusal) is one failure of the operation: once one is
// ignored, every refusal after it is. Outside an operation every error is asked about.
class IgnoredDatabaseErrors
{
public:
    // Active from its construction to its end, with no error ignored yet.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool m_wasActive;
        QSet<QString> m_saved;
        bool m_savedRefusals;
    };

    // True when the operator ignored an error of this description in the running operation.
    static bool ignored(const QString& description);
};

// The operator's answer to `error` as `ask` gets it, or Ignore without asking when the error is a database
// error ignored in the running operation. An Ignore given to a database error is remembered for the operation.
int answerUnlessIgnored(const VbError& error, const std::function<int(const VbError&)>& ask);
