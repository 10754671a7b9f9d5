#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SharedObjects.h"
#include "platform/ProcessLock.h"
#include "sync/ReceptionLock.h"

TEST(ReceptionLock, ASecondHolderIsRefusedAndToldWhoHoldsItUntilTheFirstLetsGo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("erp.db-recepcion.lock");
    ProcessLock first;
    ProcessLock second;
    QString holder;
    ASSERT_EQ(first.tryLock(path, "en el equipo A", holder), ProcessLock::Result::Taken);
    EXPECT_EQ(second.tryLock(path, "en el equipo B", holder), ProcessLock::Result::Held);
    EXPECT_EQ(holder, "en el equipo A");
    EXPECT_FALSE(second.locked());

    first.unlock();
    ASSERT_EQ(second.tryLock(path, "en el equipo B", holder), ProcessLock::Result::Taken);
    EXPECT_EQ(first.tryLock(path, "en el equipo A", holder), ProcessLock::Result::Held);
    EXPECT_EQ(holder, "en el equipo B");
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
    // One database file, named by a link to it and by a path through another folder: a console on each name holds
    // the other off.
    QTemporaryDir dir;
    const QString database = dir.filePath("erp.db");
    {
        QFile file(database);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(dir.filePath("otra")));
    ASSERT_TRUE(QFile::link(database, dir.filePath("otra/enlace.db")));
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("carpeta")));
    ProcessLock first;
    QString holder;
    ASSERT_EQ(first.tryLock(ReceptionLock::lockFileOf(database), "en el equipo A", holder),
              ProcessLock::Result::Taken);
    for (const QString& name : {dir.filePath("otra/enlace.db"), dir.filePath("carpeta/erp.db"),
                                dir.filePath("otra/../erp.db")}) {
        SCOPED_TRACE(name.toStdString());
        ProcessLock second;
        EXPECT_EQ(second.tryLock(ReceptionLock::lockFileOf(name), "en el equipo B", holder), ProcessLock::Result::Held);
        EXPECT_EQ(holder, "en el equipo A");
    }
}
