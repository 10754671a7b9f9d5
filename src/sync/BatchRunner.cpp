/*
 * Runs one batch file of the exchange folder as a hidden process and words the reason when it
 * cannot start or ends badly. EjecutarYEsperar finds the file, starts it, lets waitForProcess poll
 * it on the calling thread, and turns the exit code into true or into a message for the caller and
 * the daily log. The checking functions look at the folder, the batch and the jars it names
 * without starting the batch, so a caller can refuse a command beforehand. The one state kept here
 * is the polling period.
 */
#include "BatchRunner.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include "ConsoleState.h"
#include "DailyLog.h"
#include "platform/AnsiFile.h"
#include "platform/Shell.h"
#include "platform/VbError.h"
#include "platform/Workstation.h"

namespace
{

constexpr int kDefaultPollMs = 1000;
int g_pollMs = kDefaultPollMs;

// Lets the window work for `milliseconds`: pending messages first, then short sleeps between passes, so
// that the window keeps painting while the period runs out.
void pause(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    workstation::DoEvents();
    for (;;) {
        // The sleep is cut to what is left of the period, 25 ms at most: with 1000 ms the window
        // gets a turn about forty times, and with 10 ms left it sleeps 10.
        const qint64 left = milliseconds - timer.elapsed();
        if (left <= 0) break;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 25)));
        workstation::DoEvents();
    }
}

} // namespace

QString waitGlyph(int counter)
{
    static const QString glyphs[kWaitGlyphCount] = {QStringLiteral(u"\u00B7"), QStringLiteral(u"\u00B0"),
                                                    QStringLiteral("o"),       QStringLiteral("O"),
                                                    QStringLiteral("0"),       QStringLiteral("@")};
    // The second modulo keeps the index in range for a negative counter too: -1 % 6 is -1 in C++,
    // plus 6 gives 5, the last glyph; 7 gives 1.
    return glyphs[((counter % kWaitGlyphCount) + kWaitGlyphCount) % kWaitGlyphCount];
}

void setPollIntervalForTests(int milliseconds)
{
    // Zero and negative values both restore the default, so the wait never polls without a pause.
    g_pollMs = milliseconds > 0 ? milliseconds : kDefaultPollMs;
}

void waitForProcess(qint64 process, const QString& Archivo, const StatusLine& status)
{
    // At least one period, even for a process that has already ended: its end is seen before the pause.
    int counter = 0;
    bool active = true;
    while (active) {
        const QString glyph = waitGlyph(counter);
        counter = (counter + 1) % kWaitGlyphCount;
        // The state is read before the pause and tested after it, so a process that ends during a
        // pause is noticed one period later.
        active = workstation::processActive(process);
        pause(g_pollMs);
        status(glyph + QStringLiteral("  archivos ") + Archivo);
    }
    status(QStringLiteral("..."));
}

bool EjecutarYEsperar(const ConsoleState& state, const QString& Archivo, const StatusLine& status, QString* failure,
                      QList<workstation::BatchCommand>* commands)
{
    // Emptied before anything can fail, so that a list the caller reuses does not keep the
    // commands of an earlier run when this one throws or starts nothing.
    if (commands) commands->clear();
    const QString path = exchangeFilePath(state, Archivo);
    if (!QFileInfo::exists(path)) {
        const VbError error(VbError::FileNotFound, QStringLiteral("File not found: %1").arg(state.mCarpeta + Archivo),
                            QStringLiteral("EjecutarYEsperar"));
        if (failure) *failure = startFailure(Archivo, error);
        throw error;
    }

    const qint64 process = workstation::ShellProgramWatched(path, {}, workstation::WindowStyle::Hidden);
    QString message;
    if (process == 0) {
        message = QStringLiteral("Error al Generar el : ") + Archivo;
        status(message);
    } else {
        waitForProcess(process, Archivo, status);
        const int code = workstation::processExitCode(process);
        const QList<workstation::BatchCommand> ran = workstation::batchCommands(process);
        // The commands are handed over for a failed batch as well: the caller can see which of
        // them ran before the failure.
        if (commands) *commands = ran;
        if (code != 0) {
            message = batchFailure(Archivo, code);
            const QString client = missingClient(state, Archivo);
            if (!client.isEmpty()) message += QStringLiteral("\r\n") + client;
        }
    }
    // On success this stores an empty string, clearing whatever an earlier run left in the
    // caller's variable.
    if (failure) *failure = message;
    if (message.isEmpty()) return true;
    GuardaTestigo(state, errorLogEntry(message));
    // After a wait the status line already shows "..."; only a process that never started still
    // has its error text there.
    if (process == 0) status(QStringLiteral("..."));
    return false;
}

QString batchFailure(const QString& Archivo, int exitCode)
{
    return QStringLiteral("Error al Ejecutar el : ") + Archivo + QStringLiteral(" (codigo de salida ") +
           QString::number(exitCode) + QLatin1Char(')');
}

QString startFailure(const QString& Archivo, const VbError& error)
{
    return QStringLiteral("Error al Generar el : ") + Archivo + QStringLiteral(" (") + error.Description() +
           QLatin1Char(')');
}

QString exchangeFolderUnusable(const ConsoleState& state)
{
    const QString folder = exchangeFolderPath(state);
    if (!QFileInfo(folder).isDir()) return QStringLiteral("No existe la carpeta de intercambio ") + state.mCarpeta;
    if (!workstation::folderWritable(folder))
        return QStringLiteral("No se puede escribir en la carpeta de intercambio ") + state.mCarpeta;
    return QString();
}

QString missingClient(const ConsoleState& state, const QString& Archivo)
{
    // Matches a line that starts with java -jar, with or without a leading @, and captures the jar
    // either in quotes or up to the next blank. From `@java -jar "C:\A B\x.jar" p` it takes `"C:\A
    // B\x.jar"`, quotes included.
    static const QRegularExpression client(QStringLiteral(R"(^\s*@?java\s+-jar\s+("[^"]+"|\S+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList lines;
    try {
        lines = readAnsiLines(exchangeFilePath(state, Archivo));
    } catch (const VbError&) {
        return QString();
    }
    for (const QString& line : std::as_const(lines)) {
        const QRegularExpressionMatch m = client.match(line);
        if (!m.hasMatch()) continue;
        QString jar = m.captured(1);
        // Drops the two quotes: a capture of 7 characters such as "x.jar" keeps the 5 from
        // position 1.
        if (jar.startsWith(u'"')) jar = jar.mid(1, jar.size() - 2);
        const QString path = workstation::findPathNoCase(workstation::localPath(jar));
        if (!QFileInfo(path).isFile()) return QStringLiteral("No se encuentra el cliente de la plataforma ") + jar;
    }
    return QString();
}

QString batchCannotRun(const ConsoleState& state, const QString& Archivo)
{
    // The folder is tested before the file, so that a missing folder is named as the cause and not
    // the batch that would be in it.
    const QString folder = exchangeFolderUnusable(state);
    if (!folder.isEmpty()) return folder;
    if (!QFileInfo(exchangeFilePath(state, Archivo)).isFile())
        return QStringLiteral("No existe el archivo ") + state.mCarpeta + Archivo;
    return missingClient(state, Archivo);
}
