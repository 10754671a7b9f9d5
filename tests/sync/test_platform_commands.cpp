#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include "SyncTestSupport.h"
#include "common/ScopedEnv.h"
#include "sync/FrmTornavel.h"

namespace
{

// The commands that talk to the platform, each with what its end says when it did not do its work.
struct PlatformCommand {
    const char* name;
    void (FrmTornavel::*run)();
    QString notDone;
    QString batch;
};

const PlatformCommand kCommands[] = {
    {"recibir", &FrmTornavel::CmdRecibePedido_Click, "No se recibieron pedidos.", "LeePedidos.cmd"},
    {"articulos", &FrmTornavel::CmdEnviaArt_Click, "No se enviaron los articulos y precios.", "enviaProductos.cmd"},
    {"clientes", &FrmTornavel::CmdEnviaClientes_Click, "No se enviaron los clientes.", "enviaNegocios.cmd"},
    {"transmitidos", &FrmTornavel::mnu_elimina_Click, "No se marcaron los pedidos de la plataforma como transmitidos.",
     "BACKUP.cmd"},
};

int storedOrders(const TestDatabase& database)
{
    return database.scalar("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP'").toInt();
}

} // namespace

TEST(PlatformCommands, WithoutItsExchangeFolderTheConsoleSaysSoAndEachCommandSaysWhyItCannotRun)
{
    for (const int answer : {vb::vbAbort, vb::vbIgnore}) {
        SCOPED_TRACE(answer);
        // Drive C: cannot hold the exchange folder: a file stands in its place.
        ConsoleFixture fixture(false);
        QDir(fixture.exchange.root()).removeRecursively();
        writeBytes(fixture.exchange.root(), "no es una carpeta");
        FrmTornavel console;
        fixture.dialogs.queueAnswer(answer);
        console.Form_Load();

        // One box about the folder, none about the batch files; the status line keeps the failure.
        ASSERT_EQ(fixture.dialogs.boxes().size(), 1) << fixture.dialogs.prompts().join("\n").toStdString();
        EXPECT_TRUE(fixture.dialogs.boxes()[0].prompt.contains("Path not found"));
        EXPECT_TRUE(console.LblProceso->text().startsWith("No se pudo crear la carpeta de intercambio C:\\CARAVEX\\\r\n"
                                                          "Path not found: "))
            << console.LblProceso->text().toStdString();

        const int orders = storedOrders(fixture.database);
        for (const PlatformCommand& command : kCommands) {
            SCOPED_TRACE(command.name);
            fixture.dialogs.clear();
            (console.*command.run)();
            const QString end = command.notDone + "\r\nNo existe la carpeta de intercambio C:\\CARAVEX\\";
            EXPECT_EQ(fixture.dialogs.prompts(), QStringList{end});
            EXPECT_EQ(fixture.dialogs.boxes()[0].buttons, vb::vbOKOnly + vb::vbCritical);
            EXPECT_EQ(console.LblProceso->text(), end);
            EXPECT_TRUE(console.CmdRecibePedido->isEnabled());
        }
        EXPECT_EQ(storedOrders(fixture.database), orders);
        EXPECT_TRUE(QFileInfo(fixture.exchange.root()).isFile());
    }
}

TEST(PlatformCommands, AMissingBatchFileOrClientIsNamedBeforeAnythingRuns)
{
    const struct {
        const char* name;
        bool client;        // the client in the exchange folder
        bool batch;         // the command's batch file in it
        QString why;        // %1: the batch file
        bool markIsRefused; // "Eliminar Movimientos" writes its batch itself and runs it
    } worlds[] = {
        {"no client", false, true, "No se encuentra el cliente de la plataforma C:\\CARAVEX\\CaravexWS3.jar", false},
        {"no batch file", true, false, "No existe el archivo C:\\CARAVEX\\%1", false},
    };
    for (const auto& world : worlds) {
        for (const PlatformCommand& command : kCommands) {
            SCOPED_TRACE(std::string(world.name) + ", " + command.name);
            ConsoleFixture fixture;
            PlatformBesideClient platform;
            FrmTornavel console;
            console.Form_Load();
            ASSERT_EQ(console.LblProceso->text(), "Listo.");
            if (world.client) {
                ASSERT_NO_FATAL_FAILURE(putClient(fixture.exchange));
            }
            if (!world.batch) QFile::remove(fixture.exchange.file(command.batch));
            const QStringList before = fixture.exchange.names();
            fixture.dialogs.queueAnswer(vb::vbYes); // "Eliminar Movimientos" asks first

            (console.*command.run)();

            const QString why = world.why.contains("%1") ? world.why.arg(command.batch) : world.why;
            const QString last = fixture.dialogs.prompts().value(fixture.dialogs.prompts().size() - 1);
            if (command.run == &FrmTornavel::mnu_elimina_Click) {
                // It runs: without the client, its end names the client after the batch's failure.
                if (world.client) {
                    EXPECT_EQ(last, "Proceso finalizado!!");
                } else {
                    EXPECT_EQ(last,
                              command.notDone + "\r\nError al Ejecutar el : BACKUP.cmd (codigo de salida 1)\r\n" + why);
                    EXPECT_EQ(console.LblProceso->text(), last);
                }
                continue;
            }
            // Refused at once: one box, nothing written in the exchange folder (no daily log either).
            EXPECT_EQ(fixture.dialogs.prompts(), QStringList{command.notDone + "\r\n" + why});
            EXPECT_EQ(console.LblProceso->text(), command.notDone + "\r\n" + why);
            EXPECT_EQ(fixture.exchange.names(), before);
        }
    }
}

TEST(PlatformCommands, APlatformThatCannotBeReachedIsAFailedDownloadOrSend)
{
    for (const PlatformCommand& command : kCommands) {
        SCOPED_TRACE(command.name);
        ConsoleFixture fixture;
        FrmTornavel console;
        console.Form_Load();
        ASSERT_NO_FATAL_FAILURE(putClient(fixture.exchange));
        const QString platform = fixture.exchange.file("no-existe");
        ScopedEnv platformDir("TORNAVEL_PLATFORM_DIR", QFile::encodeName(platform));
        const int orders = storedOrders(fixture.database);
        fixture.dialogs.queueAnswer(vb::vbYes); // "Eliminar Movimientos" asks first

        (console.*command.run)();

        // The client fails where the platform would not answer; the end is the failure, and the status line keeps it.
        const QStringList prompts = fixture.dialogs.prompts();
        ASSERT_FALSE(prompts.isEmpty());
        EXPECT_TRUE(prompts.last().startsWith(command.notDone + "\r\nError al Ejecutar el : " + command.batch +
                                              " (codigo de salida 3)"))
            << prompts.last().toStdString();
        EXPECT_EQ(fixture.dialogs.boxes().last().buttons, vb::vbOKOnly + vb::vbCritical);
        EXPECT_EQ(console.LblProceso->text(), prompts.last());
        EXPECT_FALSE(QFileInfo::exists(platform)) << "the client made the platform";
        EXPECT_EQ(storedOrders(fixture.database), orders);
    }
}

TEST(PlatformCommands, AnExchangeFolderThatCannotBeWrittenIsNamedBeforeAnythingRuns)
{
    ConsoleFixture fixture;
    FrmTornavel console;
    console.Form_Load();
    ASSERT_EQ(console.LblProceso->text(), "Listo.");
    // The folder without write permission (not for root), or with the immutable attribute (root, on a file system
    // that has it): whichever really keeps a file from being made in it.
    const QString folder = fixture.exchange.path();
    const auto writable = [&] {
        QFile probe(folder + "/prueba");
        const bool made = probe.open(QIODevice::WriteOnly);
        probe.remove();
        return made;
    };
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    bool immutable = false;
    if (writable()) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        immutable = QProcess::execute("chattr", {"+i", folder}) == 0;
    }
    const bool locked = !writable();
    const QStringList before = fixture.exchange.names();
    for (const PlatformCommand& command : kCommands) {
        if (!locked) break;
        SCOPED_TRACE(command.name);
        fixture.dialogs.clear();
        (console.*command.run)();
        const QString end = command.notDone + "\r\nNo se puede escribir en la carpeta de intercambio C:\\CARAVEX\\";
        EXPECT_EQ(fixture.dialogs.prompts(), QStringList{end});
        EXPECT_EQ(console.LblProceso->text(), end);
    }
    // A console started on it says so at once, without a box about each batch file it could not write.
    if (locked) {
        fixture.dialogs.clear();
        FrmTornavel started;
        started.Form_Load();
        EXPECT_EQ(started.LblProceso->text(), "No se puede escribir en la carpeta de intercambio C:\\CARAVEX\\");
        EXPECT_TRUE(fixture.dialogs.boxes().isEmpty()) << fixture.dialogs.prompts().join("\n").toStdString();
    }
    if (immutable) QProcess::execute("chattr", {"-i", folder});
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!locked) GTEST_SKIP() << "no way to keep files from being made in a folder here";
    EXPECT_EQ(fixture.exchange.names(), before);
}

TEST(PlatformCommands, ABatchFileThatCouldNotBeWrittenNeverRunsInItsPlace)
{
    // An earlier copy of the command's batch file, which leaves a mark when it runs, cannot be replaced: it can be
    // neither deleted nor written (immutable), or only appended to (its old lines would run before the new ones).
    const struct {
        const char* name;
        const char* attribute;
        int failures; // the failing steps of one writing of the file: the deletion, and the writing when it fails too
    } ways[] = {{"immutable", "+i", 2}, {"append only", "+a", 1}};
    for (const auto& way : ways) {
        for (const PlatformCommand& command : kCommands) {
            SCOPED_TRACE(std::string(way.name) + ", " + command.name);
            ConsoleFixture fixture;
            PlatformBesideClient platform;
            ASSERT_NO_FATAL_FAILURE(putClient(fixture.exchange));
            const QString ran = fixture.exchange.file("anterior.ran");
            const QString batch = fixture.exchange.file(command.batch);
            writeBytes(batch, "@echo off\r\ntouch C:\\CARAVEX\\anterior.ran\r\nexit\r\n");
            if (QProcess::execute("chattr", {way.attribute, batch}) != 0 || QFile::remove(batch))
                GTEST_SKIP() << "no way to keep a file from being replaced here";
            const auto attributeGoes = qScopeGuard([&] {
                QProcess::execute("chattr", {QString(way.attribute).replace('+', '-'), batch});
            });
            FrmTornavel console;
            for (int i = 0; i < way.failures; ++i)
                fixture.dialogs.queueAnswer(vb::vbIgnore);
            console.Form_Load();
            ASSERT_EQ(fixture.dialogs.boxes().size(), way.failures)
                << fixture.dialogs.prompts().join("\n").toStdString();
            const QString unwritten = "No se pudo escribir el archivo C:\\CARAVEX\\" + command.batch;
            EXPECT_EQ(console.LblProceso->text(), unwritten);

            // The command writes its batch file again (in one step, "Eliminar Movimientos" after its question),
            // the operator lets the failure go again, and the file is not run.
            fixture.dialogs.clear();
            const bool asks = command.run == &FrmTornavel::mnu_elimina_Click;
            if (asks) fixture.dialogs.queueAnswer(vb::vbYes);
            for (int i = 0; i < (asks ? 1 : way.failures); ++i)
                fixture.dialogs.queueAnswer(vb::vbIgnore);
            (console.*command.run)();

            EXPECT_FALSE(QFileInfo::exists(ran)) << "the earlier batch file ran";
            const QStringList prompts = fixture.dialogs.prompts();
            ASSERT_EQ(prompts.size(), (asks ? 2 : way.failures) + 1) << prompts.join("\n").toStdString();
            EXPECT_TRUE(prompts.last().startsWith(command.notDone + "\r\n" + unwritten))
                << prompts.last().toStdString();
            EXPECT_FALSE(prompts.last().contains("Proceso finalizado"));
            EXPECT_EQ(fixture.dialogs.boxes().last().buttons, vb::vbOKOnly + vb::vbCritical);
            EXPECT_EQ(console.LblProceso->text(), prompts.last());
        }
    }
}

TEST(PlatformCommands, AnExchangeFolderMendedAfterStartUpGetsTheBatchFileOfEachCommandWrittenWhenItRuns)
{
    for (const PlatformCommand& command : kCommands) {
        SCOPED_TRACE(command.name);
        // At start-up a plain file stands where the exchange folder goes; the operator lets that go.
        ConsoleFixture fixture(false);
        PlatformBesideClient platform;
        writeBytes(fixture.exchange.path(), "no es una carpeta");
        FrmTornavel console;
        fixture.dialogs.queueAnswer(vb::vbIgnore);
        console.Form_Load();
        ASSERT_TRUE(console.LblProceso->text().startsWith("No se pudo crear la carpeta de intercambio"));

        // Then the file goes and the folder is made, with the client in it.
        ASSERT_TRUE(QFile::remove(fixture.exchange.path()));
        ASSERT_TRUE(QDir().mkpath(fixture.exchange.path()));
        ASSERT_NO_FATAL_FAILURE(putClient(fixture.exchange));
        fixture.dialogs.clear();
        if (command.run == &FrmTornavel::mnu_elimina_Click) fixture.dialogs.queueAnswer(vb::vbYes);
        (console.*command.run)();

        EXPECT_TRUE(QFileInfo::exists(fixture.exchange.file(command.batch)));
        const QString ended = console.LblProceso->text() + "\n" + fixture.dialogs.prompts().join("\n");
        EXPECT_FALSE(ended.contains("No se pudo escribir")) << ended.toStdString();
        EXPECT_FALSE(ended.contains(command.notDone)) << ended.toStdString();
    }
}
