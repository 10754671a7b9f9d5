/*
 * Shows errors to the operator, appends each one with the answer to a log file, and remembers
 * which database errors the operator chose to ignore. ManejaError asks first and logs afterwards,
 * because the answer is part of the line; logErrorWithoutBox only logs. The ignore list is one
 * static state, active only while a Scope exists, and answerUnlessIgnored consults it before
 * asking and adds to it after an Ignore.
 */
#include "ErrorLog.h"

#include <QtGlobal>

#include "erplib/DatabaseRefusal.h"
#include "erplib/InfoEquipo.h"
#include "erplib/UtilCadenas.h"
#include "platform/AnsiFile.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/Workstation.h"

namespace
{

// Answers not listed, such as OK, give an empty word in the log.
QString answerWord(int respuesta)
{
    switch (respuesta) {
    case vb::vbRetry:
        return QStringLiteral("Reintentar");
    case vb::vbIgnore:
        return QStringLiteral("Ignorar");
    case vb::vbAbort:
        return QStringLiteral("Abortar");
    case vb::vbCancel:
        return QStringLiteral("Cancelar");
    case vb::vbYes:
        return QStringLiteral("Sí");
    case vb::vbNo:
        return QStringLiteral("No");
    default:
        return QString();
    }
}

QString messageOf(const VbError& error)
{
    return QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(error.Number()) + QStringLiteral(") ") +
           vb::Trim(error.Description());
}

// For "Cfg" this gives " - Cfg", which follows the error source in the box title; the log trims it
// to "- Cfg". An empty routine adds nothing.
QString routinePart(const QString& Rutina)
{
    return Rutina.isEmpty() ? QString() : QStringLiteral(" - ") + Rutina;
}

// One line of the log. A log that cannot be written does not hide the error from the operator: the box
// has been shown already, so the failure is only noted on the console.
QString appendLine(const QString& rutina, const QString& mensaje, const QString& respuesta)
{
    const QDateTime ahora = vb::Now();
    const QString linea = vb::Format(ahora, QStringLiteral("mm-dd-yyyy")) + QLatin1Char(' ') +
                          vb::Format(ahora, QStringLiteral("hh:mm:ss")) + QStringLiteral(" Rutina: ") +
                          vb::Trim(routinePart(rutina)) + QStringLiteral(" Mensaje ") + vb::Trim(mensaje) +
                          QStringLiteral(" Respondió : ") + respuesta;
    try {
        writeAnsiLines(rutaErrorLog(), {linea}, true);
    } catch (const VbError& e) {
        qWarning("QLERR.LOG: %s", qPrintable(e.Description()));
    }
    // The line is returned even when writing it failed.
    return linea;
}

} // namespace

QString rutaErrorLog()
{
    QString carpeta;
    if (!workstation::environmentVariable("TEMP").isEmpty())
        carpeta = vb::Trim(workstation::environmentVariable("TMP"));
    if (carpeta.isEmpty()) carpeta = InfoEquipo().CarpetaTemporal();
    return UtilCadenas().NormalizarRuta(carpeta) + QStringLiteral("QLERR.LOG");
}

int ManejaError(const VbError& error, const QVariant& Botones, const QString& Rutina)
{
    // Number 0 means no error: no box, no log line, and 0 as the answer.
    if (error.Number() == 0) return 0;
    const QString mensaje = messageOf(error);
    const QString titulo = error.Source() + routinePart(Rutina) + QStringLiteral(" Aviso al operador!!! ");
    // Callers that pass an empty QVariant, as reportedAs does, get Abort, Retry and Ignore.
    const int botones =
        (Botones.isValid() && !Botones.isNull()) ? Botones.toInt() : int(vb::vbAbortRetryIgnore | vb::vbCritical);
    const int respuesta = MsgBox(mensaje, botones, titulo);
    appendLine(Rutina, mensaje, answerWord(respuesta));
    return respuesta;
}

QString logErrorWithoutBox(const VbError& error, const QString& Rutina)
{
    if (error.Number() == 0) return QString();
    return appendLine(Rutina, messageOf(error), QString());
}

OnError reportedAs(const QString& Rutina)
{
    // The name is captured by value, so the handler can outlive the caller's string.
    return OnError([Rutina](const VbError& e) { return ManejaError(e, QVariant(), Rutina); });
}

namespace
{

struct IgnoredErrors {
    bool active = false;
    QSet<QString> descriptions;
    bool refusals = false; // the operator ignored a refusal of the database: every refusal is ignored
};

IgnoredErrors& ignoredErrors()
{
    static IgnoredErrors errors;
    return errors;
}

// Surrounding blanks do not make a different error, but letter case does.
QString errorKey(const QString& description)
{
    return vb::Trim(description);
}

} // namespace

// The outer state is copied before the body clears it, so a nested scope starts with nothing
// ignored and asks again even about errors ignored outside it.
IgnoredDatabaseErrors::Scope::Scope()
    : m_wasActive(ignoredErrors().active), m_saved(ignoredErrors().descriptions),
      m_savedRefusals(ignoredErrors().refusals)
{
    ignoredErrors().active = true;
    ignoredErrors().descriptions.clear();
    ignoredErrors().refusals = false;
}

// Puts back the state saved at construction, forgetting what was ignored inside. Nested scopes
// must therefore end in reverse order of their creation.
IgnoredDatabaseErrors::Scope::~Scope()
{
    ignoredErrors().active = m_wasActive;
    ignoredErrors().descriptions = m_saved;
    ignoredErrors().refusals = m_savedRefusals;
}

bool IgnoredDatabaseErrors::ignored(const QString& description)
{
    const IgnoredErrors& errors = ignoredErrors();
    if (!errors.active) return false;
    // Matches either the exact description or, once one refusal has been ignored, any description
    // that isDatabaseRefusal accepts.
    return errors.descriptions.contains(errorKey(description)) || (errors.refusals && isDatabaseRefusal(description));
}

// Only ProviderError numbers can be ignored silently; other errors reach `ask` each time. Within a
// scope, answering Ignore to "X" makes a later "X " return vbIgnore without calling `ask`.
int answerUnlessIgnored(const VbError& error, const std::function<int(const VbError&)>& ask)
{
    const bool database = error.Number() == VbError::ProviderError;
    if (database && IgnoredDatabaseErrors::ignored(error.Description())) return vb::vbIgnore;
    const int answer = ask(error);
    IgnoredErrors& errors = ignoredErrors();
    // Outside a scope an Ignore holds for this one error only, since nothing is stored.
    if (database && answer == vb::vbIgnore && errors.active) {
        errors.descriptions.insert(errorKey(error.Description()));
        if (isDatabaseRefusal(error.Description())) errors.refusals = true;
    }
    return answer;
}
