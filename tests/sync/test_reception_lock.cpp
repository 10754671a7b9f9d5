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
#include <sqlite3.h>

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

TEST(ReceptionLock, ADatabaseFileWithOtherNamesIsOpenedThroughNoneOfThem)
{
    // SQLite keeps what it has not yet written into the file in a log beside the name it opened: consoles on two
    // names of one file (hard links, in its folder and in another) would each miss the other's recent orders, and
    // one log would later be written over the other's orders. No console opens such a file, by any name, nor by a
    // link to one of them; with one name left, it opens again.
    ASSERT_TRUE(QFile::exists(binPath("lock_taker"))) << "lock_taker is not built";
    QTemporaryDir dir;
    const QString database = sharedDatabase(dir);
    ASSERT_TRUE(QDir().mkpath(dir.filePath("otra")));
    for (const char* name : {"otro.db", "otra/duro.db"})
        ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(dir.filePath(name)).constData()),
                  0);
    ASSERT_TRUE(QFile::link(database, dir.filePath("simbolico.db")));

    for (const char* name : {"erp.db", "otro.db", "otra/duro.db", "simbolico.db"}) {
        SCOPED_TRACE(name);
        const std::string said = takeLock(dir.filePath(name));
        EXPECT_EQ(said.rfind("not connected: La base de datos ", 0), 0u) << said;
        EXPECT_NE(said.find(" tiene otros nombres (3 enlaces duros al mismo archivo)"), std::string::npos) << said;
    }
    EXPECT_FALSE(QFile::exists(database + "-wal"));
    EXPECT_FALSE(QFile::exists(dir.filePath("otro.db-wal")));

    for (const char* name : {"otro.db", "otra/duro.db"})
        ASSERT_TRUE(QFile::remove(dir.filePath(name)));
    EXPECT_EQ(takeLock(dir.filePath("simbolico.db")), "taken");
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

namespace
{

// The operator at every box: another workstation tries the database's write lock without waiting, and each box
// that asks (Abort, Retry, Ignore) is answered Ignore, the others with the answers queued (Yes to questions).
class WorkstationBesideEveryBox : public ScriptedDialogs
{
public:
    explicit WorkstationBesideEveryBox(const QString& database) : m_database(database) {}
    int msgBox(const QString& prompt, int buttons, const QString& title) override
    {
        if (!othersCanWrite()) m_heldAt << prompt;
        if ((buttons & 7) == vb::vbAbortRetryIgnore) queueAnswer(vb::vbIgnore);
        return ScriptedDialogs::msgBox(prompt, buttons, title);
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        if (!othersCanWrite()) m_heldAt << prompt;
        return ScriptedDialogs::inputBox(prompt, title, defaultText);
    }
    // The boxes during which the database's write lock was held.
    const QStringList& heldAt() const { return m_heldAt; }

private:
    bool othersCanWrite() const
    {
        sqlite3* db = nullptr;
        bool can = sqlite3_open(QFile::encodeName(m_database).constData(), &db) == SQLITE_OK &&
                   sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return can;
    }

    QString m_database;
    QStringList m_heldAt;
};

} // namespace

TEST_F(ReceptionLockAtTheEnd, NoBoxOfTheReceptionOrOfTheDeletionsWaitsWithTheDatabasesWriteLock)
{
    // A download with something for every box: an unknown article, an unknown customer (the final consumer's box),
    // a quantity that is no number, a header the database refuses, and the end; then each deletion, one of whose
    // headers the database refuses.
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    const auto header = [](const char* pedido, const char* cliente) {
        return orderLine({pedido, "PDA01", "1", cliente, "0001", "1", "2", "1", "100.00", "2024-11-08 09:05:00",
                          "-31.4", "-64.1", "2", ""});
    };
    downloaded({header("200001", "0001"), header("200002", "0001"), header("200003", "7777"), header("200004", "0002"),
                header("200005", "0003")},
               {"200001\t1\t1001\t3\t4560.00\t0\t13680.00\t", "200002\t1\tZZZ8\t3\t4560.00\t0\t13680.00\t",
                "200002\t2\t1001\t1\t4560.00\t0\t4560.00\t", "200003\t1\t1001\t1\t4560.00\t0\t4560.00\t",
                "200004\t1\t1001\t12,50\t4560.00\t0\t4560.00\t"});
    database.exec("CREATE TRIGGER cabecera BEFORE INSERT ON V_MV_CPTE WHEN NEW.NROCOMPROBANTEASOCIADO = '200005' "
                  "BEGIN SELECT RAISE(ABORT, 'cabecera bloqueada'); END");
    database.exec("CREATE TRIGGER sin_borrar BEFORE DELETE ON V_MV_CPTE WHEN OLD.NROCOMPROBANTEASOCIADO = '200004' "
                  "BEGIN SELECT RAISE(ABORT, 'pedido protegido'); END");
    WorkstationBesideEveryBox boxes(database.path());
    console.CmdRecibePedido_Click();
    boxes.queueInput("08/11/2024");
    boxes.queueAnswer(vb::vbYes);
    console.MnuSinDetalle_Click();
    boxes.queueAnswer(vb::vbYes);
    console.MnElimina_Click();
    boxes.queueAnswer(vb::vbYes);
    boxes.queueAnswer(vb::vbNo);
    console.CmdEliminar_Click();

    const QString shown = boxes.prompts().join("\n");
    for (const char* box :
         {"El Articulo ZZZ8 no Existe!", "Consumidor", "12,50", "cabecera bloqueada", "Recepcion incompleta",
          "Ingrese la Fecha", "ERROR; NP", "Desea eliminar", "No se eliminó la sincronización", "Va a eliminar"})
        EXPECT_TRUE(shown.contains(box)) << box << "\n" << shown.toStdString();
    EXPECT_TRUE(boxes.heldAt().isEmpty()) << boxes.heldAt().join("\n").toStdString();
}
