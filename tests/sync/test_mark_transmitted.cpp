/*
 * Drives the menu action that marks the platform's orders as transmitted. The console asks first,
 * then writes BACKUP.cmd into the exchange folder, runs it behind the wait window, and closes with
 * a box. The tests take that path step by step: refused, completed, the batch not startable, the
 * client failing, and the batch not writable. Answers are queued before the click, since the
 * handler has run to its end when the call returns, and each test checks that the wait window is
 * gone by then.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include "ReceptionFixture.h"
#include "erplib/VentanaEspera.h"

namespace
{

const QString kQuestion = "Este proceso marcara todos los pedidos actuales como transmitidos. Asegurese que ya "
                          "sincronizo todos los existentes antes de realizar este proceso.\r\n¿Continuar?";
const QString kNotMarked = "No se marcaron los pedidos de la plataforma como transmitidos.";
// The complete batch expected, compared byte for byte: the client's command with this console's
// account, then exit, each ended by CR LF.
const QByteArray kBackup = "java -jar C:\\CARAVEX\\CaravexWS3.jar OP:3 EMP:112010001 US:admin PW:kw8053 "
                           "SRV:http://caravex.local/ws\r\nexit\r\n";
// Same form but another account, so a file that was rewritten can be told from one left alone.
const QByteArray kOlderBackup = "java -jar C:\\CARAVEX\\CaravexWS3.jar OP:3 EMP:999 US:otro PW:x SRV:y\r\nexit\r\n";

const QStringList kOrders{
    orderLine(
        {"300001", "PDA01", "1", "0001", "0001", "1", "2", "1", "100.00", "2024-11-08 09:05:00", "0", "0", "2", ""}),
    orderLine(
        {"300002", "PDA01", "1", "0003", "0001", "1", "2", "1", "100.00", "2024-11-08 09:10:00", "0", "0", "2", ""}),
};

// What the wait window shows whenever the window gets its turn: the title and the three lines, each change
// once (the window opening before its lines are set is not counted).
class WaitWindowWatch
{
public:
    // The interval of 0 makes the timer fire on every turn of the event loop, so it sees the wait
    // window only when the console lets events through. The lambda holds this object's address,
    // and the connection ends with m_timer, a member of the same object.
    WaitWindowWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* window = VentanaEspera().window();
            if (!window) return;
            QStringList seen{window->windowTitle()};
            for (const char* name : {"Linea1", "Linea2", "Linea3"})
                seen << window->findChild<QLabel*>(name)->text();
            const QString shown = seen.join(" | ");
            // Only the last state is compared, so a repeat in a row is dropped while a text that
            // comes back later is recorded again.
            if (!seen[1].isEmpty() && (states.isEmpty() || states.last() != shown)) states << shown;
            // Runs on each turn with a window open, even when nothing new was recorded.
            if (onTurn) onTurn();
        });
        m_timer.start(0);
    }
    QStringList states;
    std::function<void()> onTurn;

private:
    QTimer m_timer;
};

} // namespace

class MarkTransmitted : public ReceptionFixture
{
protected:
    QString backup() { return exchange.file("BACKUP.cmd"); }
};

TEST_F(MarkTransmitted, NoLeavesEverythingAsItWas)
{
    writeBytes(backup(), kOlderBackup);
    dialogs.queueAnswer(vb::vbNo);
    console.mnu_elimina_Click();
    // The question is the only box: after No there is no closing message.
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].prompt, kQuestion);
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbYesNo + vb::vbInformation);
    EXPECT_EQ(dialogs.boxes()[0].title, "Aviso al Operador");
    EXPECT_EQ(readBytes(backup()), kOlderBackup);
    EXPECT_EQ(VentanaEspera().window(), nullptr);
}

TEST_F(MarkTransmitted, ThePlatformMarksItsOrdersWithThisConsolesAccount)
{
    platformHolds(kOrders, {});
    writeBytes(backup(), kOlderBackup);
    WaitWindowWatch watch;
    dialogs.queueAnswer(vb::vbYes);
    console.mnu_elimina_Click();

    EXPECT_EQ(readBytes(backup()), kBackup);
    // The platform's own list shows that the client really ran, and that it marked both orders
    // held there.
    EXPECT_EQ(readAnsiLines(exchange.file("plataforma/transmitidos.lst")), (QStringList{"300001", "300002"}));
    EXPECT_EQ(watch.states, (QStringList{"Procesando | Leyendo Pedidos | ... | Espere por favor",
                                         "Procesando | Ejecutando | ... | Espere por favor"}));
    EXPECT_EQ(VentanaEspera().window(), nullptr);
    EXPECT_EQ(console.LblProceso->text(), "...");
    ASSERT_EQ(dialogs.boxes().size(), 2);
    EXPECT_EQ(dialogs.boxes()[1].prompt, "Proceso finalizado!!");
    EXPECT_EQ(dialogs.boxes()[1].buttons, vb::vbOKOnly + vb::vbInformation);
    EXPECT_EQ(dialogs.boxes()[1].title, "Aviso al Operador");
}

TEST_F(MarkTransmitted, AClientThatCannotStartIsReported)
{
    // The batch file is taken away just after it has been written (while the window has its turn), and a
    // folder of that name is left where it was: nothing can be started.
    WaitWindowWatch watch;
    watch.onTurn = [this] {
        const QFileInfo file(backup());
        // Once the folder has taken the name, isFile() is false, so the swap happens a single
        // time.
        if (file.isFile() && file.size() == 0) {
            QFile::remove(backup());
            QDir().mkdir(backup());
        }
    };
    dialogs.queueAnswer(vb::vbYes);
    console.mnu_elimina_Click();

    // Makes sure the swap took place; otherwise the messages below would be about some other
    // outcome.
    ASSERT_TRUE(QFileInfo(backup()).isDir());
    EXPECT_EQ(VentanaEspera().window(), nullptr);
    ASSERT_EQ(dialogs.boxes().size(), 2);
    EXPECT_EQ(dialogs.boxes()[1].prompt, kNotMarked + "\r\nError al Generar el : BACKUP.cmd");
    EXPECT_EQ(dialogs.boxes()[1].buttons, vb::vbOKOnly + vb::vbCritical);
    EXPECT_EQ(dialogs.boxes()[1].title, "Aviso al Operador");
    EXPECT_EQ(console.LblProceso->text(), dialogs.boxes()[1].prompt);
}

TEST_F(MarkTransmitted, AClientThatFailsIsReportedWithItsExitCode)
{
    // No client in the exchange folder: the batch ends with the error of its run.
    dialogs.queueAnswer(vb::vbYes);
    console.mnu_elimina_Click();

    EXPECT_EQ(VentanaEspera().window(), nullptr);
    ASSERT_EQ(dialogs.boxes().size(), 2);
    // Only the start is compared, which leaves the exit code itself open.
    EXPECT_TRUE(dialogs.boxes()[1].prompt.startsWith(kNotMarked + "\r\nError al Ejecutar el : BACKUP.cmd (codigo de "
                                                                  "salida "))
        << dialogs.boxes()[1].prompt.toStdString();
    EXPECT_EQ(dialogs.boxes()[1].buttons, vb::vbOKOnly + vb::vbCritical);
}

TEST_F(MarkTransmitted, AFailingStepClosesTheWaitWindowBeforeTheOperatorIsAsked)
{
    // A folder where the batch file goes: it cannot be written.
    QFile::remove(backup());
    QDir().mkdir(backup());
    // The boxes of this test reach this object, so the answers are queued on it and not on the
    // fixture's dialogs.
    ActingDialogs acting;
    // Starts as true so that the test also fails if the box about the failing step never appears.
    bool windowOpen = true;
    acting.onBox = [&](const QString& prompt) {
        // Looked up while the box is being shown, because after the click the window would be gone
        // in either case.
        if (prompt.contains("ValidaTCRegistraciones")) windowOpen = VentanaEspera().window() != nullptr;
    };
    acting.queueAnswer(vb::vbYes);
    acting.queueAnswer(vb::vbAbort);
    console.mnu_elimina_Click();

    // The question and the failed write: after Abort there is no closing box.
    ASSERT_EQ(acting.boxes().size(), 2);
    EXPECT_TRUE(acting.boxes()[1].prompt.contains("BACKUP.cmd")) << acting.boxes()[1].prompt.toStdString();
    EXPECT_EQ(acting.boxes()[1].buttons, vb::vbAbortRetryIgnore + vb::vbCritical);
    EXPECT_FALSE(windowOpen);
    EXPECT_EQ(VentanaEspera().window(), nullptr);
}

TEST_F(MarkTransmitted, ABatchThatCouldNotBeWrittenIsNotRunAndSaysSo)
{
    // A folder stands where BACKUP.cmd goes: it cannot be written, and nothing runs in its place.
    QFile::remove(exchange.file("BACKUP.cmd"));
    QDir().mkdir(exchange.file("BACKUP.cmd"));
    console.show();
    // Lets the layout settle first, so that the width measured next is a fair base for the
    // comparison at the end.
    QCoreApplication::processEvents();
    const int width = console.centralWidget()->minimumSizeHint().width();
    dialogs.queueAnswer(vb::vbYes);
    dialogs.queueAnswer(vb::vbIgnore); // the write
    console.mnu_elimina_Click();

    // The question, the failed write and the end: Ignore lets the action go on to its closing
    // message, which must still be a failure.
    ASSERT_EQ(dialogs.boxes().size(), 3);
    EXPECT_TRUE(dialogs.boxes()[1].prompt.contains("BACKUP.cmd")) << dialogs.boxes()[1].prompt.toStdString();
    const QStringList end = dialogs.boxes()[2].prompt.split("\r\n");
    ASSERT_EQ(end.size(), 2) << dialogs.boxes()[2].prompt.toStdString();
    EXPECT_EQ(end[0], kNotMarked);
    EXPECT_TRUE(end[1].startsWith("No se pudo escribir el archivo C:\\CARAVEX\\BACKUP.cmd (")) << end[1].toStdString();
    EXPECT_EQ(dialogs.boxes()[2].buttons, vb::vbOKOnly + vb::vbCritical);
    EXPECT_EQ(dialogs.boxes()[2].title, "Aviso al Operador");
    EXPECT_EQ(console.LblProceso->text(), dialogs.boxes()[2].prompt);
    // The status line keeps the whole text without widening the window.
    QCoreApplication::processEvents();
    EXPECT_EQ(console.centralWidget()->minimumSizeHint().width(), width);
    EXPECT_EQ(VentanaEspera().window(), nullptr);
}
