#include "DailyLog.h"

#include "ConsoleState.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

QString dailyLogName(const QDate& day)
{
    return vb::Replace(vb::Format(QDateTime(day, QTime(0, 0)), QStringLiteral("dd/mm/yyyy")), QStringLiteral("/"),
                       QString()) +
           QStringLiteral(".txt");
}

QString logTime()
{
    return vb::Format(vb::Now(), QStringLiteral("hh:mm:ss"));
}

QString errorLogEntry(const QString& description)
{
    return logTime() + QStringLiteral(" | ") + QStringLiteral(" | ") + description;
}

QString userLogEntry(const QString& text)
{
    return logTime() + QStringLiteral(" | ") + ConexionDatos().Usuario + QStringLiteral(" | ") + text;
}

QString logSeparator()
{
    return QString(65, QLatin1Char('-'));
}

namespace
{

int informarError(const VbError& error)
{
    return UtilCadenas().InformarError(error, QVariant(), QStringLiteral("ValidaTCRegistraciones"));
}

// The operator's answer, where an answer that leaves ends the operation.
int answerOrStop(int answer)
{
    if (answer != ErrorAnswer::Retry && answer != ErrorAnswer::Ignore) throw OperationStopped();
    return answer;
}

} // namespace

OnError consoleErrors()
{
    return OnError(informarError);
}

OnError operationErrors()
{
    return OnError([](const VbError& error) { return answerOrStop(informarError(error)); });
}

OnError loggedConsoleErrors(ConsoleState& state, bool countErrors)
{
    return OnError([&state, countErrors](const VbError& error) {
        if (countErrors) ++state.mErrores;
        GuardaTestigo(state, errorLogEntry(error.Description()));
        return answerOrStop(informarError(error));
    });
}

void logOperationStopped(const ConsoleState& state, const QString& operation)
{
    const OnError quietly = OnError::resumeNext();
    quietly([&] {
        appendToExchangeFile(state, dailyLogName(vb::Now().date()),
                             userLogEntry(operation + QStringLiteral(" Proceso Detenido por el Operador")));
    });
    quietly([&] { appendToExchangeFile(state, dailyLogName(vb::Now().date()), logSeparator()); });
}

void GuardaTestigo(const ConsoleState& state, const QString& Dato)
{
    operationErrors()([&] {
        // The day is taken at every entry: an operation running past midnight goes on in the next day's file.
        appendToExchangeFile(state, dailyLogName(vb::Now().date()), Dato);
    });
}
