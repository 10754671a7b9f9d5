/*
 * Builds the entries of the daily log, writes them, and supplies the error handlers that the
 * console's operations wrap around their steps. Each handler passes an error to the operator's
 * dialog and maps the answer: retry and ignore go back to the step, while the handlers for
 * operations turn any other answer into OperationStopped. Writes to the log use such a handler
 * themselves, so logging can also stop an operation. What the operator ignored is collected in
 * state.ignoredWrites and worded here for the end of the operation.
 */
#include "DailyLog.h"

#include "ConsoleState.h"
#include "core/ErrorLog.h"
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
    // The user's place between the two bars stays empty, which keeps the description in the same
    // column as the text of userLogEntry.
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

// The operator's answer to `error`, where an answer that leaves ends the operation.
int answerOrStop(int answer, const VbError& error)
{
    // Throwing from inside the handler leaves the helper and its callers at once, up to the catch
    // that ends the operation.
    if (answer != ErrorAnswer::Retry && answer != ErrorAnswer::Ignore) throw OperationStopped(error.Description());
    return answer;
}

} // namespace

OnError consoleErrors()
{
    return OnError(informarError);
}

OnError operationErrors()
{
    return OnError([](const VbError& error) { return answerOrStop(answerUnlessIgnored(error, informarError), error); });
}

OnError loggedConsoleErrors(ConsoleState& state, bool countErrors)
{
    // The state is held by reference, so it must outlive the handler. The error is counted and
    // logged before the operator is asked, so neither depends on the answer; a log write that the
    // operator leaves throws from here and the question for the first error is not reached.
    return OnError([&state, countErrors](const VbError& error) {
        if (countErrors) ++state.mErrores;
        GuardaTestigo(state, errorLogEntry(error.Description()));
        return answerOrStop(answerUnlessIgnored(error, informarError), error);
    });
}

OnError fileWriteErrors(const ConsoleState& state, const QString& name, const std::function<qint64()>& lines)
{
    return OnError([&state, name, lines](const VbError& error) {
        IgnoredWrites& ignored = state.ignoredWrites;
        // A file already given up gets the Ignore answer without a dialog, and its lines are added
        // to the count.
        if (ignored.active() && ignored.ignored(name)) {
            ignored.lose(name, lines());
            return ErrorAnswer::Ignore;
        }
        const int answer = answerOrStop(informarError(error), error);
        // Outside an operation nothing is counted, since no scope would clear the counts again.
        if (answer == ErrorAnswer::Ignore && ignored.active()) ignored.lose(name, lines());
        return answer;
    });
}

qint64 linesOf(const QString& text)
{
    // One line more than the breaks inside: "a\r\nb" counts 2, and an empty text counts 1 because
    // its line end is still written.
    return text.count(QStringLiteral("\r\n")) + 1;
}

namespace
{

QString unwrittenText(const ConsoleState& state, const IgnoredWrites::File& file)
{
    const QString count = QString::number(file.lines);
    return (file.lines == 1 ? QStringLiteral("No se escribio ") + count + QStringLiteral(" linea")
                            : QStringLiteral("No se escribieron ") + count + QStringLiteral(" lineas")) +
           QStringLiteral(" en el archivo ") + state.mCarpeta + file.name;
}

} // namespace

QStringList unwrittenLines(const ConsoleState& state)
{
    QStringList texts;
    for (const IgnoredWrites::File& file : state.ignoredWrites.files())
        texts << unwrittenText(state, file);
    return texts;
}

void logUnwrittenLines(const ConsoleState& state)
{
    const QString log = dailyLogName(vb::Now().date());
    // Taken before writing: the entries may add to the daily log's own count.
    const QList<IgnoredWrites::File> files = state.ignoredWrites.files();
    for (const IgnoredWrites::File& file : files)
        if (file.name.compare(log, Qt::CaseInsensitive) != 0)
            GuardaTestigo(state, errorLogEntry(unwrittenText(state, file)));
}

void logOperationStopped(const ConsoleState& state, const QString& operation)
{
    // Bypasses GuardaTestigo, whose handler could ask again or throw a second OperationStopped.
    // The two writes are separate steps, so a failure of the first does not skip the separator.
    const OnError quietly = OnError::resumeNext();
    quietly([&] {
        appendToExchangeFile(state, dailyLogName(vb::Now().date()),
                             userLogEntry(operation + QStringLiteral(" Proceso Detenido por el Operador")));
    });
    quietly([&] { appendToExchangeFile(state, dailyLogName(vb::Now().date()), logSeparator()); });
}

QString stoppedText(const QString& notDone)
{
    return notDone + QStringLiteral("\r\nProceso detenido por el operador.");
}

void GuardaTestigo(const ConsoleState& state, const QString& Dato)
{
    // The day is taken at every entry: an operation running past midnight goes on in the next day's file.
    const QString name = dailyLogName(vb::Now().date());
    // The name is fixed before the write, so a retry goes to the same file even if midnight passes
    // while the operator decides. The lambdas refer to locals, which is sound because the handler
    // is used up within this statement.
    fileWriteErrors(state, name, [&] { return linesOf(Dato); })([&] { appendToExchangeFile(state, name, Dato); });
}
