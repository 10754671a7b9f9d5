#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ReceptionFixture.h"
#include "common/TestSupport.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SharedObjects.h"
#include "platform/ProcessLock.h"
#include "sync/ReceptionLock.h"

namespace
{

void makeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST(ReceptionLock, ASecondHolderIsRefusedAndToldWhoHoldsItUntilTheFirstLetsGo)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("erp.db");
    ASSERT_NO_FATAL_FAILURE(makeFile(file));
    const QString note = dir.filePath("erp.db-recepcion.lock");
    ProcessLock first;
    ProcessLock second;
    QString holder;
    ASSERT_EQ(first.tryLock(file, note, "en el equipo A", holder), ProcessLock::Result::Taken);
    EXPECT_EQ(second.tryLock(file, note, "en el equipo B", holder), ProcessLock::Result::Held);
    EXPECT_EQ(holder, "en el equipo A");
    EXPECT_FALSE(second.locked());

    first.unlock();
    ASSERT_EQ(second.tryLock(file, note, "en el equipo B", holder), ProcessLock::Result::Taken);
    EXPECT_EQ(first.tryLock(file, note, "en el equipo A", holder), ProcessLock::Result::Held);
    EXPECT_EQ(holder, "en el equipo B");
    // Nothing of the file itself is touched.
    EXPECT_EQ(QFileInfo(file).size(), 0);
}

TEST(ReceptionLock, ASecondReceptionOnTheSameDatabaseFileIsRefusedWithWhereTheFirstRuns)
{
    TestDatabase database;
    ASSERT_EQ(ReceptionLock::kindFor(ConexionDatos()), ReceptionLock::Kind::File);
    ReceptionLock first;
    QString why;
    ASSERT_TRUE(first.take(ReceptionLock::Kind::File, why)) << why.toStdString();
    ReceptionLock second;
    EXPECT_FALSE(second.take(ReceptionLock::Kind::File, why));
    EXPECT_TRUE(why.contains(QRegularExpression("^Hay otra recepcion de pedidos en curso en esta base de datos, en el "
                                                "equipo .+ \\(usuario demo, desde las \\d\\d:\\d\\d:\\d\\d\\)\\.$")))
        << why.toStdString();
    first.release();
    EXPECT_TRUE(second.take(ReceptionLock::Kind::File, why)) << why.toStdString();
}

TEST(ReceptionLock, OnSqlServerItIsAnApplicationLockOfTheSession)
{
    resetSharedObjects();
    QStringList sent;
    bool held = false;
    ConexionDatos().executorForTests = [&](const QString& sql, AdoErrors& errors) {
        sent << sql;
        if (held && sql.contains("sp_getapplock")) {
            AdoError e;
            e.NativeError = 50000;
            e.Description = "[FreeTDS][SQL Server]Hay otra recepcion de pedidos en curso en esta base de datos.";
            errors.Add(e);
        }
    };
    const QString take = "DECLARE @Resultado int; EXEC @Resultado = sp_getapplock @Resource = 'Tornavel Recibe "
                         "Pedidos', @LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = 0; IF @Resultado "
                         "< 0 RAISERROR('Hay otra recepcion de pedidos en curso en esta base de datos.', 16, 1)";
    const QString release = "EXEC sp_releaseapplock @Resource = 'Tornavel Recibe Pedidos', @LockOwner = 'Session'";
    QString why;
    {
        ReceptionLock lock;
        EXPECT_TRUE(lock.take(ReceptionLock::Kind::ServerSession, why));
    }
    EXPECT_EQ(sent, (QStringList{take, release}));

    // Held by another session: refused, and nothing to release.
    sent.clear();
    held = true;
    {
        ReceptionLock lock;
        EXPECT_FALSE(lock.take(ReceptionLock::Kind::ServerSession, why));
    }
    EXPECT_EQ(why, "Hay otra recepcion de pedidos en curso en esta base de datos.");
    EXPECT_EQ(sent, QStringList{take});
    resetSharedObjects();
}

TEST(ReceptionLock, ADatabaseFileReachedByAnotherPathHasTheSameLock)
{
    // One database file, named by a link to it, by a path through another folder and by hard links (other names of
    // the same file, in its folder and in another): a console on each name holds the other off. The note that says
    // who holds it lies beside the name it was taken by.
    QTemporaryDir dir;
    const QString database = dir.filePath("erp.db");
    ASSERT_NO_FATAL_FAILURE(makeFile(database));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("otra")));
    ASSERT_TRUE(QFile::link(database, dir.filePath("otra/enlace.db")));
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("carpeta")));
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(dir.filePath("otro.db")).constData()),
              0);
    ASSERT_EQ(
        ::link(QFile::encodeName(database).constData(), QFile::encodeName(dir.filePath("otra/duro.db")).constData()),
        0);
    ProcessLock first;
    QString holder;
    ASSERT_EQ(first.tryLock(database, ReceptionLock::lockFileOf(database), "en el equipo A", holder),
              ProcessLock::Result::Taken);
    const struct {
        const char* name;
        const char* holder;
    } names[] = {{"otra/enlace.db", "en el equipo A"},
                 {"carpeta/erp.db", "en el equipo A"},
                 {"otra/../erp.db", "en el equipo A"},
                 {"otro.db", ""},
                 {"otra/duro.db", ""}};
    for (const auto& name : names) {
        SCOPED_TRACE(name.name);
        const QString path = dir.filePath(QString::fromLatin1(name.name));
        ProcessLock second;
        EXPECT_EQ(second.tryLock(path, ReceptionLock::lockFileOf(path), "en el equipo B", holder),
                  ProcessLock::Result::Held);
        EXPECT_EQ(holder, QString::fromLatin1(name.holder));
    }
}

namespace
{

// Two users of the workstation besides this one (no account is needed to run as one).
constexpr uid_t kUser = 65534;
constexpr uid_t kOtherUser = 65533;

// Why this machine cannot start the test's processes as other users, "" when it can.
QString cannotSwitchUsers()
{
    if (::geteuid() != 0) return "starting processes as other users needs root";
    if (QStandardPaths::findExecutable("setpriv").isEmpty()) return "setpriv is not installed";
    return QString();
}

// lock_taker on `database`: as this user, or as the user `uid` with the umask 077 (a user who keeps the files he
// makes to himself); while `hold` exists, it holds the lock.
std::unique_ptr<QProcess> startTaker(const QString& database, uid_t uid = 0, const QString& hold = QString())
{
    auto process = std::make_unique<QProcess>();
    QStringList arguments{binPath("lock_taker"), database};
    if (!hold.isEmpty()) arguments << hold;
    if (uid == 0) {
        const QString program = arguments.takeFirst();
        process->start(program, arguments);
    } else {
        const QString id = QString::number(uid);
        process->start("setpriv", QStringList{"--reuid=" + id, "--regid=" + id, "--clear-groups", "sh", "-c",
                                              "umask 077; exec \"$0\" \"$@\""} +
                                      arguments);
    }
    EXPECT_TRUE(process->waitForStarted());
    return process;
}

// What lock_taker said once it ended.
std::string takeLock(const QString& database, uid_t uid = 0)
{
    const auto process = startTaker(database, uid);
    EXPECT_TRUE(process->waitForFinished(60000));
    return (process->readAllStandardOutput() + process->readAllStandardError()).trimmed().toStdString();
}

// A folder every user of the machine reaches (the test's own temporary folder is its user's alone).
class SharedFolder : public QTemporaryDir
{
public:
    SharedFolder() : QTemporaryDir(QStringLiteral("/tmp/tornavel-XXXXXX")) {}
};

// The demo's schema in `folder` as "erp.db", closed; the folder and the file open to every user.
QString sharedDatabase(const QTemporaryDir& folder)
{
    const QString database = folder.filePath("erp.db");
    {
        TestDatabase schema(false);
        resetSharedObjects(); // copied closed
        EXPECT_TRUE(QFile::copy(schema.path(), database));
    }
    ::chmod(QFile::encodeName(folder.path()).constData(), 0777);
    ::chmod(QFile::encodeName(database).constData(), 0666);
    return database;
}

mode_t modeOf(const QString& path)
{
    struct stat status {
    };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

const std::string kHeldHere = "refused: Hay otra recepcion de pedidos en curso en esta base de datos";

} // namespace

TEST(ReceptionLock, EveryNameOfTheDatabaseFileMeetsTheLockOfTheConsoleThatHoldsIt)
{
    // Consoles in processes of their own, one holding the lock through the file's own name, the others on a hard
    // link to it in its folder and in another (other names of the same file) and on a link.
    ASSERT_TRUE(QFile::exists(binPath("lock_taker"))) << "lock_taker is not built";
    QTemporaryDir dir;
    const QString database = sharedDatabase(dir);
    ASSERT_TRUE(QDir().mkpath(dir.filePath("otra")));
    for (const char* name : {"otro.db", "otra/duro.db"})
        ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(dir.filePath(name)).constData()),
                  0);
    ASSERT_TRUE(QFile::link(database, dir.filePath("simbolico.db")));
    const QString hold = dir.filePath("hold");
    ASSERT_NO_FATAL_FAILURE(makeFile(hold));
    const auto holder = startTaker(database, 0, hold);
    QByteArray said;
    while (!said.contains("held\n") && holder->waitForReadyRead(60000))
        said += holder->readAllStandardOutput();
    ASSERT_TRUE(said.contains("held\n")) << said.toStdString();

    const QRegularExpression where(" en el equipo .+ \\(usuario demo, desde las \\d\\d:\\d\\d:\\d\\d\\)\\.$");
    for (const char* name : {"otro.db", "otra/duro.db", "simbolico.db"}) {
        SCOPED_TRACE(name);
        const QString refused = QString::fromStdString(takeLock(dir.filePath(name)));
        EXPECT_TRUE(refused.startsWith(QString::fromStdString(kHeldHere))) << refused.toStdString();
        // Who holds it is said where the note beside the name says so: a link's name leads to the file's own.
        if (QByteArray(name) == "simbolico.db") {
            EXPECT_TRUE(refused.contains(where)) << refused.toStdString();
        }
    }

    QFile::remove(hold);
    EXPECT_TRUE(holder->waitForFinished(60000));
    EXPECT_EQ(takeLock(dir.filePath("otra/duro.db")), "taken");
}

TEST(ReceptionLock, AnyUserMayTakeTheLockWhateverNoteAnotherUserLeftBesideTheDatabase)
{
    if (const QString why = cannotSwitchUsers(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(QFile::exists(binPath("lock_taker"))) << "lock_taker is not built";
    SharedFolder dir;
    const QString database = sharedDatabase(dir);
    const QString note = ReceptionLock::lockFileOf(database);
    {
        SCOPED_TRACE("a user who keeps his files to himself takes the lock and lets it go");
        EXPECT_EQ(takeLock(database, kUser), "taken");
        EXPECT_EQ(modeOf(note), mode_t(0664));
        EXPECT_EQ(takeLock(database, kOtherUser), "taken");
    }
    {
        SCOPED_TRACE("a note another user left for himself alone");
        QFile::remove(note);
        ASSERT_NO_FATAL_FAILURE(makeFile(note));
        ASSERT_EQ(::chown(QFile::encodeName(note).constData(), kUser, kUser), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(note).constData(), 0600), 0);
        EXPECT_EQ(takeLock(database, kOtherUser), "taken");
        EXPECT_EQ(takeLock(database, kUser), "taken");
    }
}

TEST(ReceptionLock, AFolderThatTakesNoNewFileKeepsNoConsoleFromTheLockAndARefusalSaysItsRealReason)
{
    if (const QString why = cannotSwitchUsers(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(QFile::exists(binPath("lock_taker"))) << "lock_taker is not built";
    SharedFolder dir;
    const QString database = sharedDatabase(dir);
    // The database open here keeps its log files, which another user of a folder he cannot add to needs.
    clsConexionDatos& cn = ConexionDatos();
    cn.Servidor = "sqlite";
    cn.BaseDeDatos = database;
    cn.Conectar(false, 3, QString(), false, false);
    ASSERT_TRUE(cn.Conectado());
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);

    // No note can be made beside the database: the lock holds all the same.
    EXPECT_EQ(takeLock(database, kUser), "taken");
    EXPECT_FALSE(QFile::exists(ReceptionLock::lockFileOf(database)));

    // A database the user cannot write: the refusal names the file and the system's reason.
    ::chmod(QFile::encodeName(database).constData(), 0644);
    EXPECT_EQ(takeLock(database, kUser), "refused: No se pudo reservar la base de datos para la recepcion (" +
                                             database.toStdString() + ": Permission denied).");
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    resetSharedObjects();
}

class ReceptionLockAtTheEnd : public ReceptionFixture
{
};

TEST_F(ReceptionLockAtTheEnd, TheReceptionLetsTheLockGoBeforeItsEndBoxWaitsForTheOperator)
{
    // A download of one order; the client fetches nothing more.
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    downloaded({orderLine({"200001", "PDA01", "1", "0001", "0001", "1", "2", "1", "13680.00", "2024-11-08 09:05:00",
                           "-31.4", "-64.1", "2", ""})},
               {"200001\t1\t1001\t3\t4560.00\t0\t13680.00\t"});
    // While each box is up, another console tries the lock.
    ActingDialogs boxes;
    QStringList takenAt;
    boxes.onBox = [&](const QString& prompt) {
        ReceptionLock other;
        QString why;
        if (other.take(ReceptionLock::Kind::File, why)) takenAt << prompt;
    };
    console.CmdRecibePedido_Click();
    EXPECT_EQ(takenAt, QStringList{"Proceso Finalizado!"}) << boxes.prompts().join("\n").toStdString();
}
