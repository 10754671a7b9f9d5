// One reception in a process of its own, as an operator starts the console and presses "Recibir Pedidos":
// the console starts on the parameter string given as its arguments (drive C: from TORNAVEL_DRIVE_C) and
// receives the orders once. For the crash test, TORNAVEL_STOP_AT names a point of the reception and
// TORNAVEL_STOP_AFTER a count: the n-th time the reception passes that point, the process and the programs it
// started are killed (SIGKILL, as kill -9). With TORNAVEL_HOLD_FILE set instead, the reception prints "held" there
// and waits while that file exists (another console can then try its reception). Without them the reception runs
// to its end. TORNAVEL_ANSWER is the operator's answer to every box that asks (Abort, Retry, Ignore);
// TORNAVEL_FILE_SIZE_LIMIT the largest file, in bytes, the process and its programs may write (RLIMIT_FSIZE: a
// write beyond it fails as on a full disk). It prints "storing" when it begins to store orders, and at the end
// the summary, the status line, when the storing began and ended, and the boxes the operator saw, one per line.
// With TORNAVEL_BOX_HOLD set to a text, a box whose text holds it prints "box held" and stays up while the file
// TORNAVEL_BOX_HOLD_FILE exists, as an operator who leaves it for a while. TORNAVEL_COMMAND_TIMEOUT is the
// configured time-out of the database's statements, in seconds, once the console has started.
// TORNAVEL_COMMAND runs another command of the console instead of "Recibir Pedidos" ("CmdEliminar_Click",
// "MnElimina_Click", "MnuSinDetalle_Click" or "mnu_elimina_Click"), with TORNAVEL_YES_NO the operator's answers to its
// Yes/No questions in turn ("Y,N": the first Yes, the second No; the default button after them) and TORNAVEL_INPUT the
// text typed into its input box.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>

#include "core/Installation.h"
#include "erplib/ConexionDatos.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sync/BatchRunner.h"
#include "sync/FrmTornavel.h"
#include "sync/OrderImport.h"

namespace
{

ReceptionPoint pointNamed(const QByteArray& name, bool& found)
{
    const struct {
        const char* name;
        ReceptionPoint point;
    } points[] = {
        {"BetweenPasses", ReceptionPoint::BetweenPasses},     {"HeaderInserted", ReceptionPoint::HeaderInserted},
        {"HeaderCommitted", ReceptionPoint::HeaderCommitted}, {"LineInserted", ReceptionPoint::LineInserted},
        {"LinesInserted", ReceptionPoint::LinesInserted},     {"TotalUpdated", ReceptionPoint::TotalUpdated},
        {"OrderCommitted", ReceptionPoint::OrderCommitted},   {"OrderLeft", ReceptionPoint::OrderLeft},
    };
    for (const auto& p : points) {
        if (name == p.name) {
            found = true;
            return p.point;
        }
    }
    found = false;
    return ReceptionPoint::BetweenPasses;
}

QByteArray oneLine(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    return line.toUtf8();
}

// The operator's answer to every box that asks (Abort, Retry, Ignore), the given answers to the Yes/No questions in
// turn; the default to the others.
class AnsweringDialogs : public ScriptedDialogs
{
public:
    AnsweringDialogs(int answer, const QByteArray& yesNo) : m_answer(answer)
    {
        for (const QByteArray& word : yesNo.split(','))
            if (!word.isEmpty()) m_yesNo.append(word.trimmed().toUpper() == "Y" ? vb::vbYes : vb::vbNo);
    }
    int msgBox(const QString& prompt, int buttons, const QString& title) override
    {
        if (m_answer != 0 && (buttons & 7) == vb::vbAbortRetryIgnore) queueAnswer(m_answer);
        if ((buttons & 7) == vb::vbYesNo && !m_yesNo.isEmpty()) queueAnswer(m_yesNo.takeFirst());
        holdWhileUp(prompt);
        return ScriptedDialogs::msgBox(prompt, buttons, title);
    }

private:
    // The box the test waits at: up while its file exists.
    static void holdWhileUp(const QString& prompt)
    {
        static const QString text = qEnvironmentVariable("TORNAVEL_BOX_HOLD");
        static const QString file = qEnvironmentVariable("TORNAVEL_BOX_HOLD_FILE");
        if (text.isEmpty() || !prompt.contains(text)) return;
        std::printf("box held\n");
        std::fflush(stdout);
        while (QFile::exists(file))
            QThread::msleep(10);
    }

    int m_answer;
    QList<int> m_yesNo;
};

// The console's command that the process runs.
void (FrmTornavel::*commandNamed(const QByteArray& name))()
{
    const struct {
        const char* name;
        void (FrmTornavel::*command)();
    } commands[] = {
        {"CmdRecibePedido_Click", &FrmTornavel::CmdRecibePedido_Click},
        {"CmdEliminar_Click", &FrmTornavel::CmdEliminar_Click},
        {"MnElimina_Click", &FrmTornavel::MnElimina_Click},
        {"MnuSinDetalle_Click", &FrmTornavel::MnuSinDetalle_Click},
        {"mnu_elimina_Click", &FrmTornavel::mnu_elimina_Click},
    };
    for (const auto& c : commands)
        if (name == c.name) return c.command;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // A group of its own: a kill of the group ends the programs it started with it, and nothing else.
    ::setpgid(0, 0);
    if (const qint64 limit = qEnvironmentVariableIntValue("TORNAVEL_FILE_SIZE_LIMIT"); limit > 0) {
        // A write beyond the limit fails (EFBIG) instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &size);
    }
    QApplication app(argc, argv);
    AnsweringDialogs dialogs(qEnvironmentVariableIntValue("TORNAVEL_ANSWER"), qgetenv("TORNAVEL_YES_NO"));
    if (qEnvironmentVariableIsSet("TORNAVEL_INPUT")) dialogs.queueInput(qEnvironmentVariable("TORNAVEL_INPUT"));
    const QByteArray commandName = qEnvironmentVariableIsSet("TORNAVEL_COMMAND") ? qgetenv("TORNAVEL_COMMAND")
                                                                                 : QByteArray("CmdRecibePedido_Click");
    const auto command = commandNamed(commandName);
    if (!command) {
        std::fprintf(stderr, "no such command: %s\n", commandName.constData());
        return 2;
    }
    setPollIntervalForTests(5);
    QTemporaryDir programFolder;
    setApplicationPath(programFolder.path());

    // When the import began and when its last order was committed (milliseconds since the epoch), for the test
    // to aim its random kills at; and where to stop, when asked.
    static qint64 importBegan = 0;
    static qint64 lastCommit = 0;
    const QByteArray stopAt = qgetenv("TORNAVEL_STOP_AT");
    bool found = true;
    const ReceptionPoint stopPoint = stopAt.isEmpty() ? ReceptionPoint::BetweenPasses : pointNamed(stopAt, found);
    if (!found) {
        std::fprintf(stderr, "no such point: %s\n", stopAt.constData());
        return 2;
    }
    static int left = qEnvironmentVariableIntValue("TORNAVEL_STOP_AFTER");
    static const QString holdFile = qEnvironmentVariable("TORNAVEL_HOLD_FILE");
    setReceptionProbeForTests([stop = !stopAt.isEmpty(), stopPoint](ReceptionPoint passed) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (importBegan == 0 && (passed == ReceptionPoint::HeaderInserted || passed == ReceptionPoint::BetweenPasses)) {
            importBegan = now;
            std::printf("storing\n");
            std::fflush(stdout);
        }
        if (passed == ReceptionPoint::OrderCommitted) lastCommit = now;
        if (!stop || passed != stopPoint || --left > 0) return;
        if (holdFile.isEmpty()) ::kill(0, SIGKILL); // this process and its children
        std::printf("held\n");
        std::fflush(stdout);
        while (QFile::exists(holdFile))
            QThread::msleep(10);
    });

    FrmTornavel console;
    console.Form_Load();
    if (!ConexionDatos().Conectado()) return 3;
    if (const int timeout = qEnvironmentVariableIntValue("TORNAVEL_COMMAND_TIMEOUT"); timeout > 0)
        ConexionDatos().Conexion().CommandTimeout = timeout;
    (console.*command)();

    std::printf("summary: %s\n", oneLine(console.LblUltimaSincro->text()).constData());
    std::printf("status: %s\n", oneLine(console.LblProceso->text()).constData());
    std::printf("import: %lld %lld\n", static_cast<long long>(importBegan), static_cast<long long>(lastCommit));
    for (const QString& prompt : dialogs.prompts())
        std::printf("box: %s\n", oneLine(prompt).constData());
    std::fflush(stdout);
    return 0;
}
