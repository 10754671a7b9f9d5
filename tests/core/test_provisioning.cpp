/*
 * Checks how a login and the statistics database are set up on three kinds of provider. For SQL
 * Server and Oracle no server is contacted: RecordingServerTest hooks the main connection's
 * executor, records each statement, and feeds back a native error that decides which branch the
 * provisioning takes. FileDatabaseTest runs the same entry point against SQLite files and then
 * reads the resulting tables and settings. Both fixtures change process-wide state, such as the
 * application path and the run values, and put it back in TearDown.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "CoreTestSupport.h"
#include "core/Configuration.h"
#include "core/Provisioning.h"
#include "core/RunValues.h"
#include "core/Startup.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SharedObjects.h"
#include "platform/Dialogs.h"

// Readable texts in failure messages.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace
{

// These texts are compared whole, so blanks count: each starts with one, and there are two before
// setupadmin. All seven server roles travel as a single statement, which is why a successful run
// sends just four statements: login, server roles, access, database roles.
const QString kServerRoles =
    " EXEC sp_addsrvrolemember N'VENTAS', sysadmin EXEC sp_addsrvrolemember N'VENTAS', securityadmin"
    " EXEC sp_addsrvrolemember N'VENTAS', serveradmin EXEC sp_addsrvrolemember N'VENTAS',  setupadmin"
    " EXEC sp_addsrvrolemember N'VENTAS', processadmin EXEC sp_addsrvrolemember N'VENTAS', diskadmin"
    " EXEC sp_addsrvrolemember N'VENTAS', dbcreator";
const QString kGrantAccess = " EXEC sp_grantdbaccess @loginame = 'VENTAS' , @name_in_db ='VENTAS'";
const QString kDatabaseRoles =
    " EXEC sp_addrolemember N'db_accessadmin', N'VENTAS' EXEC sp_addrolemember N'db_backupoperator', N'VENTAS'"
    " EXEC sp_addrolemember N'db_datareader', N'VENTAS' EXEC sp_addrolemember N'db_datawriter', N'VENTAS'"
    " EXEC sp_addrolemember N'db_ddladmin', N'VENTAS' EXEC sp_addrolemember N'db_owner', N'VENTAS'"
    " EXEC sp_addrolemember N'db_securityadmin', N'VENTAS'";

// A server that is not there: every statement sent to ConexionDatos is recorded, and the login
// statement is answered with a chosen native error.
struct RecordingServerTest : ::testing::Test {
    ScopedErrorLog temp; // TEMP and TMP: the runner's log, CDB7.SQL and QLERR.LOG land here
    QTemporaryDir program;
    ScriptedDialogs dialogs;
    QStringList sent;
    // Zero means the server accepts the login. Another value is added to the error collection as
    // the native error of the login statement alone.
    long loginAnswer = 0;

    // The main connection is a shared object, so its settings are made here for each test. Tests
    // that need another provider change Proveedor afterwards.
    void SetUp() override
    {
        setApplicationPath(program.path());
        runValues().ParametroAdicional = "Automatica";
        clsConexionDatos& cn = ConexionDatos();
        cn.Servidor = "127.0.0.1";
        cn.Proveedor = "SQLOLEDB.1";
        // The lambda holds this fixture's address, so it must not be called once the fixture is
        // gone. TearDown resets the shared objects while the members it writes to still exist.
        cn.executorForTests = [this](const QString& sql, AdoErrors& errors) {
            sent.append(sql);
            // The two blanks after EXEC belong to the text. The creation batch also contains an
            // sp_addlogin, but it starts with USE, so startsWith skips it and the chosen error
            // answers only the first login statement.
            if (sql.startsWith("EXEC  sp_addlogin") && loginAnswer != 0) {
                AdoError e;
                e.NativeError = loginAnswer;
                e.Description = "Error " + QString::number(loginAnswer) + " del servidor";
                errors.Add(e);
            }
        };
    }
    void TearDown() override
    {
        resetSharedObjects();
        resetRunValues();
        setApplicationPath(QString());
    }

    // Named variables are passed because CreaLoginYBase may write to its arguments; the SQLite
    // test below sees it set the connection. Here such changes stay in the locals.
    void createLogin(clsConexionDatos* connection = nullptr)
    {
        QString base = "QL_ESTADISTICAS", user = "VENTAS", password = "clave";
        CreaLoginYBase(base, user, password, connection);
    }
};

// The native error alone steers the flow: 15025 stops after the login, 15116 shows a box and still
// grants the roles, and 2627 is passed over silently. Only the login statement fails in each case.
TEST_F(RecordingServerTest, LoginStatementsByTheServersAnswer)
{
    const QString login = "EXEC  sp_addlogin N'VENTAS', 'clave', 'QL_ESTADISTICAS','Spanish'";
    struct Case {
        long answer;
        QStringList sent;
        bool box;
    };
    const Case cases[] = {
        {0, {login, kServerRoles, kGrantAccess, kDatabaseRoles}, false},
        {15025, {login}, false}, // the login exists: nothing else runs
        {15116, {login, kServerRoles, kGrantAccess, kDatabaseRoles}, true},
        {2627, {login, kServerRoles, kGrantAccess, kDatabaseRoles}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // One fixture serves all four cases, so the records of the previous round have to go
        // first, or the exact list comparison would see them too.
        sent.clear();
        dialogs.clear();
        loginAnswer = c.answer;
        createLogin();
        EXPECT_EQ(sent, c.sent);
        if (c.box) {
            // ASSERT rather than EXPECT, because the next lines index the first box. Its first
            // line is the description built by the executor, so the server's own text must reach
            // the operator.
            ASSERT_EQ(dialogs.boxes().size(), 1);
            EXPECT_EQ(dialogs.boxes()[0].prompt, "Error 15116 del servidor\r\nDebe cambiar la contraseña del Usuario "
                                                 "VENTAS para que cumpla con las directivas de Windows.");
            EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbOKOnly);
        } else {
            EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join("|").toStdString();
        }
    }
}

// Answer 15010 takes the creation branch. Seven statements are expected: the refused login, three
// from the creation script, then the three role statements.
TEST_F(RecordingServerTest, AMissingDefaultDatabaseIsCreatedBeforeTheRolesAreGranted)
{
    // The schema script must be in the program folder, or the creation stops before it writes or
    // sends anything, as WithoutTheSchemaScriptNothingIsCreated shows.
    QFile schema(QDir(program.path()).filePath("completoqle.sql"));
    ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
    schema.write("CREATE TABLE EST_VENTAS (ID INT)\r\n");
    schema.close();
    loginAnswer = 15010;
    createLogin();

    const QString db = "QL_ESTADISTICAS";
    const QString pw = statisticsPassword();
    // The first entry is kept apart from the rest later, because the USE line ends in CR CR LF in
    // the file while the lines after it end in CR LF.
    QStringList creation = {"USE " + db, "EXEC  sp_addlogin N'" + db + "', '" + pw + "', '" + db + "'"};
    // The blank in front of setupadmin gives the same double blank as in the VENTAS role text.
    // Unlike there, every role is a line of its own.
    for (const char* role :
         {"sysadmin", "securityadmin", "serveradmin", " setupadmin", "processadmin", "diskadmin", "dbcreator"})
        creation << "EXEC sp_addsrvrolemember N'" + db + "', " + role;
    creation << "EXEC sp_grantdbaccess @loginame = '" + db + "' , @name_in_db ='" + db + "'";
    for (const char* role : {"db_accessadmin", "db_backupoperator", "db_datareader", "db_datawriter", "db_ddladmin",
                             "db_owner", "db_securityadmin"})
        creation << "EXEC sp_addrolemember N'" + QString(role) + "', N'" + db + "'";

    // The creation script as written: CR before the line end of the first three lines, no final GO.
    QFile script(QDir(temp.folder()).filePath("CDB7.SQL"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // Checks the bytes on disk before the runner's view of them. The doubled CR shows here, but
    // the statements compared below carry plain CR LF, so the runner has normalised it.
    EXPECT_EQ(QString::fromLatin1(script.readAll()), "Create Database " + db +
                                                         " COLLATE Latin1_General_CI_AI \r\r\nGO\r\r\n" + creation[0] +
                                                         "\r\r\n" + QStringList(creation.mid(1)).join("\r\n") + "\r\n");

    // The runner splits it into two batches; the statistics connection cannot reach this server, so
    // the schema script does not run; the login's roles are granted all the same.
    ASSERT_GE(sent.size(), 4);
    EXPECT_EQ(
        sent.mid(0, 4),
        QStringList({"EXEC  sp_addlogin N'VENTAS', 'clave', 'QL_ESTADISTICAS','Spanish'", "SET NOCOUNT ON",
                     "Create Database " + db + " COLLATE Latin1_General_CI_AI \r\n", creation.join("\r\n") + "\r\n"}));
    // Taking everything from the fifth statement on makes an unexpected extra statement fail the
    // test, not just a missing one.
    EXPECT_EQ(sent.mid(4), QStringList({kServerRoles, kGrantAccess, kDatabaseRoles}));
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join("|").toStdString();
}

// Oracle needs no role batches: user, grants and default role go out as one text. The connection
// handed in is a second one with its own recorder, which must stay empty.
TEST_F(RecordingServerTest, OracleGetsOneUserTextThroughTheMainConnection)
{
    clsConexionDatos other("provisioning-other");
    QStringList sentToOther;
    other.executorForTests = [&](const QString& sql, AdoErrors&) { sentToOther.append(sql); };

    // A full provider name and a bare lower-case one must both select the Oracle branch.
    for (const QString& provider : {QString("OraOLEDB.Oracle.1"), QString("oracle")}) {
        SCOPED_TRACE(provider.toStdString());
        sent.clear();
        ConexionDatos().Proveedor = provider;
        createLogin(&other);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_TRUE(sentToOther.isEmpty());
        const QStringList lines = sent[0].split("\r\n");
        ASSERT_EQ(lines.size(), 1 + 4 + 33 + 1 + 1 + 35 + 1); // the last line ends in CR LF too
        EXPECT_EQ(lines[0], "CREATE USER VENTAS IDENTIFIED BY \"clave\"");
        EXPECT_EQ(lines.mid(1, 4), QStringList({" DEFAULT TABLESPACE USERS", " TEMPORARY TABLESPACE TEMP",
                                                " PROFILE Default", " ACCOUNT UNLOCK"}));
        EXPECT_EQ(lines[5], " GRANT DBA TO VENTAS WITH ADMIN OPTION");
        EXPECT_EQ(lines[8], " GRANT \"CONNECT\" TO VENTAS WITH ADMIN OPTION");
        EXPECT_EQ(lines[10], " GRANT \"RESOURCE\" TO VENTAS WITH ADMIN OPTION");
        EXPECT_EQ(lines[37], " GRANT GATHER_SYSTEM_STATISTICS TO VENTAS WITH ADMIN OPTION");
        EXPECT_EQ(lines[38], " ALTER USER VENTAS DEFAULT ROLE DBA,\"CONNECT\"");
        EXPECT_EQ(lines[39], " GRANT UNLIMITED TABLESPACE TO VENTAS WITH ADMIN OPTION");
        EXPECT_EQ(lines[40], " GRANT EXECUTE ON CTXSYS.CTX_VALIDATE TO VENTAS WITH GRANT OPTION");
        EXPECT_EQ(lines[74], " GRANT EXECUTE ON XDB.XDB_DATASTORE_PROC TO VENTAS WITH GRANT OPTION");
        EXPECT_EQ(lines[75], QString());
    }
}

// The file check comes before any work: the result is a false QVariant, one prompt appears, no
// statement is sent and CDB7.SQL is not written. The prompt names the current directory, not the
// program folder.
TEST_F(RecordingServerTest, WithoutTheSchemaScriptNothingIsCreated)
{
    QString db = "QL_ESTADISTICAS";
    const QVariant result = CreaBaseDeDatos("127.0.0.1", db);
    EXPECT_EQ(result, QVariant(false));
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].prompt, "No se encuentra el archivo " + QDir::currentPath() + "/completoqle.sql" +
                                             ", Por favor, ingrese la ruta donde se encuentra! ");
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(temp.folder()).filePath("CDB7.SQL")));
}

// On SQLite the statistics database is a file beside the ERP database.
struct FileDatabaseTest : ::testing::Test {
    TestDatabase db{false};
    ScopedErrorLog temp; // TEMP and TMP: the runner's log, CDB7.SQL and QLERR.LOG land here
    QTemporaryDir program;
    ScriptedDialogs dialogs;

    void SetUp() override { setApplicationPath(program.path()); }
    void TearDown() override
    {
        resetRunValues();
        setApplicationPath(QString());
    }
    // Uses the statistics name as both database and user. The null pointer going in must come back
    // as the main connection, so callers can pass an unset one.
    static void provision()
    {
        QString base = statisticsDatabaseName(), user = statisticsDatabaseName(), password = statisticsPassword();
        clsConexionDatos* connection = nullptr;
        CreaLoginYBase(base, user, password, connection);
        EXPECT_EQ(connection, &ConexionDatos());
    }
    // Asks through the statistics connection, so a table in the ERP database would not count. The
    // result is 0 when the name is absent.
    static int statisticsTables(const QString& name)
    {
        Recordset rs;
        ConexionEstadisticas().AbrirRecordset("SELECT COUNT(*) AS N FROM sqlite_master WHERE name = '" + name + "'",
                                              rs);
        return rs.Fields("N").Value().toInt();
    }
};

TEST_F(FileDatabaseTest, AFirstStartCreatesTheStatisticsFileQuietlyAndALaterOneKeepsIt)
{
    QFile schema(QDir(program.path()).filePath("completoqle.sql"));
    ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
    // The script inserts into TA_CONFIGURACION without creating it, so that table has to exist
    // before the script runs. ORIGEN then proves that the second batch was executed.
    schema.write("CREATE TABLE EST_VENTAS (ID INT)\r\nGO\r\nINSERT INTO TA_CONFIGURACION (CLAVE, VALOR) "
                 "VALUES ('ORIGEN', 'script')\r\n");
    schema.close();

    provision();
    EXPECT_TRUE(QFile::exists(QDir(db.folder()).filePath("QL_ESTADISTICAS.db")));
    ASSERT_TRUE(ConexionEstadisticas().Conectado());
    EXPECT_EQ(statisticsTables("TA_CONFIGURACION"), 1);
    EXPECT_EQ(statisticsTables("EST_VENTAS"), 1);
    EXPECT_EQ(CfgQL("ORIGEN"), "script");
    EXPECT_EQ(CfgQL("TimeOut"), " ");
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join("|").toStdString();

    // A changed setting marks the existing file. If the second start rebuilt the database, TimeOut
    // would fall back to the single blank seen above.
    GrabaCfgQL("TimeOut", "30", QString(), false, "BaseDeDatos", true);
    provision();
    EXPECT_EQ(CfgQL("TimeOut"), "30");
    EXPECT_EQ(CfgQL("ORIGEN"), "script"); // the schema script did not run twice
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

// TA_CONFIGURACION comes from the provisioning itself, not from the script. On SQLite a missing
// script is also passed over without a prompt.
TEST_F(FileDatabaseTest, WithoutASchemaScriptTheConfigurationTableIsStillThere)
{
    provision();
    EXPECT_EQ(statisticsTables("TA_CONFIGURACION"), 1);
    EXPECT_EQ(CfgQL("TimeOut"), " ");
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join("|").toStdString();
}

} // namespace
