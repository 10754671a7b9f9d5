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

} // namespace

OnError consoleErrors()
{
    return OnError(informarError);
}

OnError loggedConsoleErrors(ConsoleState& state, bool countErrors)
{
    return OnError([&state, countErrors](const VbError& error) {
        if (countErrors) ++state.mErrores;
        GuardaTestigo(state, errorLogEntry(error.Description()));
        return informarError(error);
    });
}

void GuardaTestigo(const ConsoleState& state, const QString& Dato)
{
    consoleErrors()([&] {
        // The day is taken at every entry: an operation running past midnight goes on in the next day's file.
        appendToExchangeFile(state, dailyLogName(vb::Now().date()), Dato);
    });
}
