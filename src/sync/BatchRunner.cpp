#include "BatchRunner.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include "ConsoleState.h"
#include "DailyLog.h"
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
    return glyphs[((counter % kWaitGlyphCount) + kWaitGlyphCount) % kWaitGlyphCount];
}

void setPollIntervalForTests(int milliseconds)
{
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
        active = workstation::processActive(process);
        pause(g_pollMs);
        status(glyph + QStringLiteral("  archivos ") + Archivo);
    }
    status(QStringLiteral("..."));
}

bool EjecutarYEsperar(const ConsoleState& state, const QString& Archivo, const StatusLine& status, QString* failure)
{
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
        if (code != 0) message = batchFailure(Archivo, code);
    }
    if (failure) *failure = message;
    if (message.isEmpty()) return true;
    GuardaTestigo(state, errorLogEntry(message));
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
