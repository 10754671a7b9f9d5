/*
 * Checks the main window: its start-up, its keys and the rule that one operation runs at a time.
 * The start-up tests use a ConsoleFixture with database, exchange folder and scripted dialogs; the
 * others mostly use RecordingConsole, which counts the handlers reached and can run a test's own
 * work inside an operation. A click takes the lock, calls the handler and gives the commands back
 * when it ends, even by an error, so the tests look at the window before, during and after.
 */
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "SyncTestSupport.h"
#include "platform/VbError.h"
#include "sync/FrmTornavel.h"

namespace
{

// The console with its operations recording their calls.
class RecordingConsole : public FrmTornavel
{
public:
    // Keyed by method name. A handler that was not reached has no entry at all, so comparing the
    // whole map also proves that nothing else ran.
    QMap<QString, int> calls;
    std::function<void()> reception; // what the reception does, if anything
    std::function<void()> articles;

    // The call is counted before the hook runs, so it counts even when the hook throws.
    void CmdRecibePedido_Click() override
    {
        ++calls["CmdRecibePedido_Click"];
        if (reception) reception();
    }
    void CmdEnviaArt_Click() override
    {
        ++calls["CmdEnviaArt_Click"];
        if (articles) articles();
    }
    void MnElimina_Click() override { ++calls["MnElimina_Click"]; }
    void mnu_elimina_Click() override { ++calls["mnu_elimina_Click"]; }
    void cmdConsultar() override { ++calls["cmdConsultar"]; }
    void LstPedidos_DblClick() override { ++calls["LstPedidos_DblClick"]; }
    void TxtFields_KeyDown(int Index, int KeyCode, int Shift) override
    {
        Q_UNUSED(Index);
        Q_UNUSED(KeyCode);
        Q_UNUSED(Shift);
        ++calls["TxtFields_KeyDown"];
    }
};

// The buttons the lock has to cover; menu entries are checked separately, as they are not widgets
// of this list.
QList<QWidget*> commandsOf(FrmTornavel& f)
{
    return {f.CmdEnviaArt,   f.CmdEnviaClientes, f.CmdEnviaTablas, f.CmdRecibePedido,
            f.CmdActualizar, f.CmdEliminar,      f.CmdSalir};
}

} // namespace

TEST(Console, StartUpPreparesTheExchangeFolderAndTheBatchFiles)
{
    ConsoleFixture fixture(false);
    {
        // First start on a machine without the exchange folder.
        FrmTornavel console;
        // A caption that start-up must overwrite, so that "Listo." cannot have been there already.
        console.LblProceso->setText("x");
        console.Form_Load();
        EXPECT_EQ(console.LblProceso->text(), "Listo.");
        EXPECT_EQ(console.windowTitle(), "Tornavel");
        const ConsoleState& s = console.state();
        EXPECT_EQ(s.mCarpeta, "C:\\CARAVEX\\");
        EXPECT_EQ(s.mPIVA, 21);
        EXPECT_EQ(s.mCONDIVA, "1");
        // A list of one empty entry, which is not the same as an empty list.
        EXPECT_EQ(s.mYaRecibidos, QStringList{QString()});
        // The folder was made by start-up and holds the five batch files and nothing more.
        EXPECT_EQ(fixture.exchange.names().size(), 5);
    }
    // A batch file left by an earlier version with another account is replaced at the next start.
    writeBytes(fixture.exchange.file("BACKUP.cmd"),
               "java -jar C:\\CARAVEX\\CaravexWS3.jar OP:3 EMP:1 US:a PW:b SRV:c\r\n");
    FrmTornavel console;
    console.Form_Load();
    EXPECT_EQ(readBytes(fixture.exchange.file("BACKUP.cmd")),
              "java -jar C:\\CARAVEX\\CaravexWS3.jar OP:3 EMP:112010001 US:admin PW:kw8053 "
              "SRV:http://caravex.local/ws\r\nexit\r\n");
    EXPECT_TRUE(fixture.dialogs.boxes().isEmpty());
}

TEST(Console, AStartUpStoppedAtAVatRateThatCannotBeReadSaysSoAndReceivesNothing)
{
    // The configuration's VAT rate is beyond a whole number ("Overflow"): the operator stops there, or lets it go.
    // Either way no order is stored at a rate the configuration does not give.
    for (const int answer : {vb::vbAbort, vb::vbIgnore}) {
        SCOPED_TRACE(answer);
        // Built anew for each answer, so the second round does not see the first one's database or
        // boxes. The value 99999999999 is far above 2147483647, the largest 32-bit whole number.
        ConsoleFixture fixture(true, true, {"UPDATE TA_CONFIGURACION SET VALOR = '99999999999' WHERE CLAVE = 'PIVA'"});
        FrmTornavel console;
        fixture.dialogs.queueAnswer(answer);
        console.Form_Load();
        ASSERT_EQ(fixture.dialogs.boxes().size(), 1);
        EXPECT_TRUE(fixture.dialogs.boxes()[0].prompt.contains("Overflow"));
        // The same sentence is expected twice: in the caption after a stop, and in the box when a
        // reception is refused.
        const QString unread = "No se leyo la alicuota de IVA de la configuracion (PIVA): Overflow: 99999999999";
        if (answer == vb::vbIgnore) {
            // Let go, start-up goes on to the end, without a rate.
            EXPECT_EQ(console.LblProceso->text(), "Listo.");
            // Zero here means that no rate was read, and the reception below must not take it for
            // a rate of 0 percent.
            EXPECT_EQ(console.state().mPIVA, 0);
        } else {
            EXPECT_EQ(console.LblProceso->text().toStdString(),
                      (unread + "\r\nProceso detenido por el operador.").toStdString());
        }

        // A download is there: nothing of it is stored at a rate the console does not have.
        writeBytes(fixture.exchange.file("LeePedidos.cmd"), "exit\r\n");
        writeBytes(fixture.exchange.file("PEDIDOS.txt"), "200001\tPDA01\t1\t0001\t0001\t1\t2\t1\t13680.00\t2024-11-08 "
                                                         "09:05:00\t-31.4\t-64.1\t2\t\t3.2\r\n");
        writeBytes(fixture.exchange.file("PEDIDOSITEMS.txt"), "200001\t1\t1001\t3\t4560.00\t0\t13680.00\t\r\n");
        // The count is compared with itself later, so the test does not depend on how many orders
        // the database starts with.
        const QVariant orders = fixture.database.scalar("SELECT COUNT(*) FROM V_MV_CPTE");
        // Removes the start-up box, so that the prompts below are those of the reception alone.
        fixture.dialogs.clear();
        console.CmdRecibePedido_Click();
        EXPECT_EQ(fixture.dialogs.prompts().join("\n").toStdString(),
                  ("No se recibieron pedidos.\r\n" + unread).toStdString());
        EXPECT_EQ(fixture.dialogs.boxes()[0].buttons, vb::vbOKOnly + vb::vbCritical);
        EXPECT_EQ(fixture.database.scalar("SELECT COUNT(*) FROM V_MV_CPTE"), orders);
    }
}

TEST(Console, F5RunsTheLookupAndOtherKeysDoNothing)
{
    const struct {
        int key;
        int lookups;
    } cases[] = {{Qt::Key_F5, 1}, {Qt::Key_F4, 0}, {Qt::Key_F6, 0}, {Qt::Key_Return, 0}, {Qt::Key_A, 0}};
    for (const auto& c : cases) {
        // A new window for each key, so the counts start from nothing.
        RecordingConsole console;
        // Pressed in a filter box: the box's own handler sees it, then the window.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        // The event is delivered at once, so the counts can be read without running the event
        // loop.
        QCoreApplication::sendEvent(console.TxtFields[1], &press);
        EXPECT_EQ(console.calls.value("cmdConsultar"), c.lookups) << c.key;
        EXPECT_EQ(console.calls.value("TxtFields_KeyDown"), 1) << c.key;
    }
}

TEST(Console, AnOperationBlocksEveryOtherCommandUntilItEnds)
{
    ConsoleFixture fixture;
    writeBytes(fixture.exchange.file("long.cmd"),
               "@echo off\r\nwhile [ ! -e C:\\CARAVEX\\go.flag ]; do sleep 0.01; done\r\nexit\r\n");
    RecordingConsole console;
    // Form_Load is not called here, so the window gets the folder and account directly.
    console.state() = fixture.exchange.state;
    console.LstPedidos->addTopLevelItem(new QTreeWidgetItem(QStringList{"0001000012345X"}));
    console.CmdEliminar->setEnabled(false); // stays as it was
    console.show();

    // These three start at the values that fail the test, so it cannot pass if the queued work
    // never runs.
    bool commandsDisabled = false;
    bool menuDisabled = false;
    bool closed = true;
    console.reception = [&] {
        // While the client runs, the window works: this queued work arrives during the wait.
        QTimer::singleShot(0, &console, [&] {
            commandsDisabled = true;
            for (QWidget* command : commandsOf(console))
                commandsDisabled = commandsDisabled && !command->isEnabled();
            menuDisabled = !console.MnElimina->isEnabled() && !console.MnuSinDetalle->isEnabled() &&
                           !console.mnu_elimina->isEnabled();
            // Disabled buttons and menu entries ignore click and trigger by themselves. The key
            // handler and the list's signal below are not held back by that, so the window has to
            // refuse them by its own check.
            console.CmdRecibePedido->click();
            console.CmdEnviaArt->click();
            console.MnElimina->trigger();
            console.mnu_elimina->trigger();
            console.Form_KeyDown(116, 0);
            Q_EMIT console.LstPedidos->itemDoubleClicked(console.LstPedidos->topLevelItem(0), 0);
            // Kept in a variable and checked after the operation; closing must be refused while
            // the batch runs.
            closed = console.close();
            // Comes last because it lets the batch end. Without it the wait would go on forever.
            writeBytes(fixture.exchange.file("go.flag"), "");
        });
        // This wait has to handle window events, or the work queued above would never get its
        // turn.
        EXPECT_TRUE(console.EjecutarYEsperar("long.cmd"));
    };
    // Returns once the whole operation is over, so all the results can be checked right after it.
    console.CmdRecibePedido->click();

    EXPECT_TRUE(commandsDisabled);
    EXPECT_TRUE(menuDisabled);
    EXPECT_FALSE(closed);
    // One entry with a count of one: the refused commands were dropped, not kept for later.
    EXPECT_EQ(console.calls, (QMap<QString, int>{{"CmdRecibePedido_Click", 1}}));
    EXPECT_EQ(console.LblProceso->text(), "...");
    EXPECT_FALSE(console.operationRunning());
    // The lock restores what it found. CmdEliminar was off before the operation and must still be
    // off, while the others come back on.
    for (QWidget* command : commandsOf(console))
        EXPECT_EQ(command->isEnabled(), command != console.CmdEliminar) << command->objectName().toStdString();
    EXPECT_TRUE(console.MnElimina->isEnabled());

    // Once it has ended, the others run again.
    console.Form_KeyDown(116, 0);
    Q_EMIT console.LstPedidos->itemDoubleClicked(console.LstPedidos->topLevelItem(0), 0);
    EXPECT_EQ(console.calls.value("cmdConsultar"), 1);
    EXPECT_EQ(console.calls.value("LstPedidos_DblClick"), 1);
    console.hide();
}

TEST(Console, AnOperationThatFailsGivesTheCommandsBackAndIsReported)
{
    ScriptedDialogs dialogs;
    RecordingConsole console;
    console.CmdEliminar->setEnabled(false);
    console.articles = [&] {
        // Asked for inside a running operation, the lock gives back something that tests as false.
        EXPECT_FALSE(console.beginOperation()); // one at a time
        // Leaves the handler in the middle of a button's signal, so the window has to catch it
        // there and turn it into one box; Qt does not carry exceptions through its event handling.
        throw VbError(VbError::PathFileAccess, "Path/File access error: C:\\CARAVEX\\PRODUCTOS.txt");
    };
    console.CmdEnviaArt->click();

    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_TRUE(dialogs.boxes()[0].prompt.contains("PRODUCTOS.txt")) << dialogs.boxes()[0].prompt.toStdString();
    EXPECT_FALSE(console.operationRunning());
    EXPECT_TRUE(console.CmdEnviaArt->isEnabled());
    EXPECT_FALSE(console.CmdEliminar->isEnabled());
    {
        // The lock lasts as long as this object: the commands are off while it lives and come back
        // at the closing brace.
        auto busy = console.beginOperation();
        EXPECT_TRUE(busy);
        EXPECT_FALSE(console.CmdRecibePedido->isEnabled());
    }
    EXPECT_TRUE(console.CmdRecibePedido->isEnabled());
}
