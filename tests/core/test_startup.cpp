#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "common/TestSupport.h"
#include "core/Configuration.h"
#include "core/RunValues.h"
#include "core/Startup.h"
#include "erplib/ConexionDatos.h"
#include "erplib/DatosAplicacion.h"
#include "erplib/InfoEquipo.h"
#include "erplib/SharedObjects.h"
#include "erplib/VentanaConsulta.h"
#include "platform/Dialogs.h"

namespace
{

// The parameter string of a start on the test database.
QString demoParameters(const QString& dbPath, const QString& extra = QString())
{
    return QStringLiteral("@Server=sqlite;@DbName=") + dbPath +
           QStringLiteral(";@Usuario=demo;@Password=;@UsuarioLogeado=demo;@Caja=1;@Menu=;@ParametroAdicional=") +
           extra + QStringLiteral(";");
}

// Records the end of the program instead of ending the test process.
struct EndRecorder {
    EndRecorder()
    {
        setEndProgramHandler([this](int status) { statuses << status; });
    }
    ~EndRecorder() { setEndProgramHandler({}); }
    QList<int> statuses;
};

// A test database whose shared objects are dropped again, so that IniciaSistema makes the first
// connection of the "process" itself.
struct StartFixture {
    StartFixture() { resetSharedObjects(); }
    ~StartFixture() { resetSharedObjects(); }
    void start(const QString& parameters)
    {
        QString cadena;
        IniciaSistema(false, parameters, cadena, 3);
    }
    int accessRows() const { return db.scalar(QStringLiteral("SELECT count(*) FROM Control_Acceso")).toInt(); }
    QString statisticsPath() const { return QDir(db.folder()).filePath(QStringLiteral("QL_ESTADISTICAS.db")); }

    TestDatabase db;
    ScopedErrorLog log;
    ScopedProgramFolder program;
    ScriptedDialogs dialogs;
    EndRecorder end;
};

// The error log holds one line of the start-up, which says `said`.
void expectOneStartLine(const ScopedErrorLog& log, const QString& said)
{
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(" Rutina: - IniciaSistema Mensaje Ha ocurrido el Siguiente Error ("))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(said)) << lines[0].toStdString();
}

void writeBytesTo(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

} // namespace

struct ParameterCase {
    const char* name;
    QString text;
    LaunchParameters expected;
};

LaunchParameters params(QString server, QString db, QString user, QString password, QString logged, QString caja,
                        QString extra = QString(), QString menu = QString())
{
    LaunchParameters p;
    p.Servidor = server;
    p.BaseDeDatos = db;
    p.Usuario = user;
    p.Password = password;
    p.UsuarioLogeado = logged;
    p.Caja = caja;
    p.ParametroAdicional = extra;
    p.Menu = menu;
    return p;
}

TEST(LaunchParameters, ParsesTheStringsTheErpAndTheLauncherWrite)
{
    const ParameterCase cases[] = {
        {"demo command", demoParameters(QStringLiteral("/data/erp.db"), QStringLiteral("X1")),
         params("sqlite", "/data/erp.db", "demo", "", "demo", "1", "X1")},
        {"any letter case, blanks around the separator",
         QStringLiteral("@SERVER = srv1 ; @dbname=  ERP ;@usuario =sa;@PASSWORD= pw ;@menu= M1;"),
         params("srv1", "ERP", "sa", "pw", "", "1", "", "M1")},
        {"key without \"=\"", QStringLiteral("@Server srv;@Caja 7;@Usuario sa;"), params("srv", "", "sa", "", "", "7")},
        {"absent @Caja is 1, empty @Caja stays empty", QStringLiteral("@Server=s;@Caja=;@Usuario=u;"),
         params("s", "", "u", "", "", "")},
        {"logged user named before the database user", QStringLiteral("@UsuarioLogeado=ana;@Usuario=sa;@Server=s;"),
         params("s", "", "sa", "", "ana", "1")},
        {"only the logged user: no database user", QStringLiteral("@Server=s;@UsuarioLogeado=ana;"),
         params("s", "", "", "", "ana", "1")},
        {"a password holding \"=\" keeps it", QStringLiteral("@Server=s;@Password=a=b=;@Usuario=u;"),
         params("s", "", "u", "a=b=", "", "1")},
        {"a password beginning with \"=\"", QStringLiteral("@Password = =x;"), params("", "", "", "=x", "", "1")},
        {"the launcher's own string",
         QStringLiteral(" ; @server=srv; @dbname=ERP; @usuario=sa; @Password=p; @ParametroAdicional=EXTRA; zuve@ ; "
                        "@UsuarioLogeado = ana; @Caja=2;"),
         params("srv", "ERP", "sa", "p", "ana", "2", "EXTRA")},
        {"last value without \";\"", QStringLiteral("@Server=s;@Caja=3"), params("s", "", "", "", "", "3")},
        {"Oracle server text", QStringLiteral("@Server=#ORA1;@DbName=ORCL;"), params("#ORA1", "ORCL", "", "", "", "1")},
        {"no keys at all", QStringLiteral("whatever"), params("", "", "", "", "", "1")},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchParameters p = parseLaunchParameters(c.text);
        EXPECT_EQ(p.Servidor, c.expected.Servidor);
        EXPECT_EQ(p.BaseDeDatos, c.expected.BaseDeDatos);
        EXPECT_EQ(p.Usuario, c.expected.Usuario);
        EXPECT_EQ(p.Password, c.expected.Password);
        EXPECT_EQ(p.UsuarioLogeado, c.expected.UsuarioLogeado);
        EXPECT_EQ(p.Caja, c.expected.Caja);
        EXPECT_EQ(p.ParametroAdicional, c.expected.ParametroAdicional);
        EXPECT_EQ(p.Menu, c.expected.Menu);
    }
}

TEST(LaunchParameters, ServerNameOutOfTheServerText)
{
    const std::pair<QString, QString> cases[] = {
        {"tcp/dbhost:1433", "dbhost"},          {"dbhost:1433", "dbhost"}, {"np/dbhost", "dbhost"},
        {"HOST\\INSTANCIA", "HOST\\INSTANCIA"}, {"sqlite", "sqlite"},      {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ExtraeNombreServidor(text), expected) << text.toStdString();
}

TEST(Startup, FirstStartConnectsLoadsTheConfigurationAndRecordsTheEntry)
{
    StartFixture f;
    f.start(demoParameters(f.db.path(), QStringLiteral("P9")));

    EXPECT_TRUE(f.end.statuses.isEmpty());
    ASSERT_TRUE(ConexionDatos().Conectado());
    const RunValues& rv = runValues();
    EXPECT_EQ(rv.UsuarioLogeado, "demo");
    EXPECT_EQ(rv.Caja, "1");
    EXPECT_EQ(rv.ParametroAdicional, "P9");
    EXPECT_EQ(rv.CarpetaPrograma, f.program.path() + "/");
    EXPECT_FALSE(rv.SeccionEquipo.isEmpty());
    EXPECT_LE(rv.SeccionEquipo.size(), 50);
    EXPECT_TRUE(rv.SeccionEquipo.contains('|'));
    EXPECT_EQ(rv.EstiloBarras, 1.0);

    // Time-out from the statistics database, which did not exist before.
    EXPECT_TRUE(QFileInfo::exists(f.statisticsPath()));
    EXPECT_EQ(rv.TimeOutConsultas, 360);
    EXPECT_EQ(ConexionDatos().Conexion().CommandTimeout, 360);
    EXPECT_EQ(ConexionDatos().Conexion().IsolationLevel, 256);
    EXPECT_EQ(CfgQL("TimeOut"), "0");

    // Run values from the demo configuration and the user's row.
    EXPECT_EQ(rv.CantidadDecimales, "2");
    EXPECT_EQ(rv.ColorFondo, 12648447);
    EXPECT_EQ(rv.ColorLetra, 0);
    EXPECT_EQ(rv.UnidadNegocio, "   1");
    EXPECT_TRUE(rv.MostrarStockenConsultas);
    EXPECT_FALSE(rv.AsignaLoteAutomatico);
    EXPECT_FALSE(rv.RazonSocialPorUneg);
    EXPECT_EQ(rv.CondicionIvaEmpresa, 1);
    EXPECT_EQ(rv.MaxDto, Currency(10));
    EXPECT_EQ(rv.NivelSubCuenta, 12);
    EXPECT_EQ(rv.DigitosTotal, 12);

    // The catalogue, in the program folder, and one access row.
    EXPECT_EQ(VentanaConsulta().ArchivoConsultas, f.program.filePath("consultas.qlr"));
    EXPECT_EQ(QFileInfo(f.program.filePath("consultas.qlr")).size(), 11 * 1202);
    EXPECT_EQ(f.accessRows(), 1);
    EXPECT_EQ(f.db.scalar("SELECT Usuario || '|' || Caja FROM Control_Acceso").toString(), "demo|1");
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
    EXPECT_TRUE(f.log.lines().isEmpty());
}

TEST(Startup, TheConnectionsUserIsTheLoggedUserWithItsBusinessUnit)
{
    StartFixture f;
    f.start(QStringLiteral("@Server=sqlite;@DbName=") + f.db.path() +
            QStringLiteral(";@Usuario=ventas;@Password=;@UsuarioLogeado=demo;@Caja=2;"));
    ASSERT_TRUE(ConexionDatos().Conectado());
    EXPECT_EQ(runValues().UsuarioLogeado, "ventas");
    EXPECT_EQ(runValues().UnidadNegocio, "   2");
    EXPECT_EQ(f.db.scalar("SELECT Usuario || '|' || Caja FROM Control_Acceso").toString(), "ventas|2");
}

// The catalogue is a side file: a program folder where it cannot be written (a directory in its place stands
// for an install the user may not write, which root could) leaves a line in the error log, and the start goes
// on to the configuration, the user's business unit and the access row, at the first start and at a later one.
TEST(Startup, ACatalogueThatCannotBeWrittenIsLoggedAndTheStartGoesOn)
{
    StartFixture f;
    ASSERT_TRUE(QDir().mkpath(f.program.filePath("consultas.qlr")));
    f.start(QStringLiteral("@Server=sqlite;@DbName=") + f.db.path() +
            QStringLiteral(";@Usuario=ventas;@Password=;@UsuarioLogeado=ventas;@Caja=2;"));

    EXPECT_TRUE(f.end.statuses.isEmpty());
    ASSERT_TRUE(ConexionDatos().Conectado());
    const RunValues& rv = runValues();
    EXPECT_EQ(rv.CantidadDecimales, "2");
    EXPECT_EQ(rv.MaxDto, Currency(10));
    EXPECT_EQ(rv.UnidadNegocio, "   2");
    EXPECT_EQ(f.accessRows(), 1);
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
    expectOneStartLine(f.log, f.program.filePath("consultas.qlr"));

    // The next window tries again, says so again, and goes on.
    f.db.exec("UPDATE TA_CONFIGURACION SET VALOR = '3' WHERE CLAVE = 'CantidadDecimales'");
    f.start(QString());
    EXPECT_EQ(runValues().CantidadDecimales, "3");
    EXPECT_EQ(f.accessRows(), 2);
    EXPECT_EQ(f.log.lines().size(), 2);
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

TEST(Startup, LaterWindowsReloadTheConfigurationAndAddOneAccessRowEach)
{
    StartFixture f;
    f.start(demoParameters(f.db.path()));
    ASSERT_EQ(f.accessRows(), 1);
    const QString connection = ConexionDatos().connectionName();

    // The next window: the configuration changed meanwhile; the parameter string is not read again.
    f.db.exec("UPDATE TA_CONFIGURACION SET VALOR = '255' WHERE CLAVE = 'CFondo'");
    f.db.exec("UPDATE TA_CONFIGURACION SET VALOR = '3' WHERE CLAVE = 'CantidadDecimales'");
    f.start(QStringLiteral("@Server=sqlite;@DbName=/nowhere.db;@Caja=9;"));
    EXPECT_EQ(ConexionDatos().connectionName(), connection);
    EXPECT_EQ(runValues().ColorFondo, 255);
    EXPECT_EQ(runValues().CantidadDecimales, "3");
    EXPECT_EQ(runValues().Caja, "1");
    EXPECT_EQ(f.accessRows(), 2);

    // The catalogue that is there is kept as it is.
    f.start(QString());
    EXPECT_EQ(QFileInfo(f.program.filePath("consultas.qlr")).size(), 11 * 1202);
    EXPECT_EQ(f.accessRows(), 3);
    EXPECT_TRUE(f.end.statuses.isEmpty());
}

TEST(Startup, StatisticsDatabaseIsCreatedOnceAndKeepsItsTimeOut)
{
    StartFixture f;
    f.start(demoParameters(f.db.path()));
    ASSERT_EQ(CfgQL("TimeOut"), "0");
    ConexionEstadisticas().EjecutarSQL("UPDATE TA_CONFIGURACION SET VALOR = '120' WHERE CLAVE = 'TIMEOUT'");

    // A new run of the program on the same database.
    resetSharedObjects();
    f.start(demoParameters(f.db.path()));
    EXPECT_EQ(runValues().TimeOutConsultas, 120);
    EXPECT_EQ(ConexionDatos().Conexion().CommandTimeout, 120);
    Recordset rs;
    ConexionEstadisticas().AbrirRecordset("SELECT count(*) FROM TA_CONFIGURACION", rs);
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 1);
}

TEST(Startup, TimeOutRules)
{
    StartFixture f;
    f.start(demoParameters(f.db.path()));
    const std::pair<QString, int> cases[] = {
        {"", 360}, {"0", 360}, {"abc", 360}, {"120", 120}, {" 45 ", 45}, {"1.5", 2}, {"-5", 360}, {"99999", 360},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.toStdString());
        ConexionEstadisticas().EjecutarSQL("DELETE FROM TA_CONFIGURACION");
        ConexionEstadisticas().EjecutarSQL("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TIMEOUT', '" + value +
                                           "')");
        ConfiguraTimeOut();
        EXPECT_EQ(runValues().TimeOutConsultas, expected);
    }
    // A missing key is stored as 0, which still means the default.
    ConexionEstadisticas().EjecutarSQL("DELETE FROM TA_CONFIGURACION");
    ConfiguraTimeOut();
    EXPECT_EQ(runValues().TimeOutConsultas, 360);
    EXPECT_EQ(CfgQL("TIMEOUT"), "0");
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

// A start that cannot go on ends before any window, with status 1 and no box: one line in the error log says
// why (a database without the ERP's tables says so once, instead of a box for every configuration read).
TEST(Startup, AStartThatCannotGoOnEndsWithOneLineThatSaysWhy)
{
    const struct {
        const char* name;
        const char* database; // in the test's folder; "" for none
        bool emptyFile;       // the file exists and holds no table
        const char* said;
    } cases[] = {
        {"missing file", "missing/erp.db", false, "missing/erp.db does not exist"},
        {"no tables", "vacia.db", true, "no such table: TA_CONFIGURACION"},
        {"no database named", "", false, "No database file was given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartFixture f;
        const QString path = QString(c.database).isEmpty() ? QString() : QDir(f.db.folder()).filePath(c.database);
        if (c.emptyFile) writeBytesTo(path, QByteArray());
        f.start(demoParameters(path));
        EXPECT_EQ(f.end.statuses, QList<int>{1});
        EXPECT_FALSE(ConexionDatos().Conectado());
        EXPECT_TRUE(f.dialogs.boxes().isEmpty());
        expectOneStartLine(f.log, c.said);
        EXPECT_FALSE(QFileInfo::exists(f.program.filePath("consultas.qlr")));
        EXPECT_EQ(f.accessRows(), 0);
    }
}

TEST(Startup, OracleServerTextBuildsTheProviderTextUnlessTheCallerGaveOne)
{
    StartFixture f;
    QString cadena;
    IniciaSistema(false, "@Server=#ORAHOST;@DbName=ORCL;@Usuario=scott;@Password=ti=ger;", cadena, 3);
    EXPECT_EQ(cadena, "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=scott;Password=ti=ger;");
    EXPECT_EQ(ConexionDatos().Servidor, "ORAHOST");
    EXPECT_EQ(f.end.statuses, QList<int>{1}); // no Oracle server here

    // A caller's own connection text is used as it is, whatever the server text says.
    resetSharedObjects();
    cadena = "Provider=SQLite;Data Source=" + f.db.path() + ";";
    const QString own = cadena;
    IniciaSistema(false, "@Server=#ORAHOST;@DbName=ORCL;@Usuario=demo;", cadena, 3);
    EXPECT_EQ(cadena, own);
    EXPECT_TRUE(ConexionDatos().Conectado());
    EXPECT_EQ(f.end.statuses, QList<int>{1});
    EXPECT_EQ(f.accessRows(), 1);
}

TEST(Startup, AnErrorThatEndsTheStartIsLoggedWithoutABox)
{
    StartFixture f;
    f.db.exec("DROP TABLE Control_Acceso");
    f.start(demoParameters(f.db.path()));
    EXPECT_TRUE(ConexionDatos().Conectado());
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
    expectOneStartLine(f.log, "Control_Acceso");
}

// The real program: a start that cannot go on ends the process at once, before any window opens (so before
// the event loop would keep it running), with status 1; the error log's line is printed on standard error too.
TEST(Startup, ProgramThatCannotStartEndsWithStatusOneAndSaysWhy)
{
    const struct {
        const char* database;
        bool emptyFile;
        const char* said;
    } cases[] = {
        {"missing.db", false, "missing.db does not exist"},
        {"vacia.db", true, "TA_CONFIGURACION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        QTemporaryDir dir;
        ScopedErrorLog log;
        if (c.emptyFile) writeBytesTo(dir.filePath(c.database), QByteArray());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TEMP", log.folder());
        env.insert("TMP", log.folder());
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(dir.path());
        program.start(binPath("tornavel"), {demoParameters(dir.filePath(c.database))});
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_TRUE(program.waitForFinished(60000)) << "the program kept running";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const QStringList lines = log.lines();
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(c.said)) << lines[0].toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(program.readAllStandardError()).contains(lines[0]));
        EXPECT_EQ(QFileInfo::exists(dir.filePath(c.database)), c.emptyFile);
    }
}

TEST(Startup, WorkstationSettingsComeFromTheIniSectionOfThisComputerAndUser)
{
    StartFixture f;
    QString section = InfoEquipo().NombreEquipo().toUpper() + "|" + InfoEquipo().NombreUsuario().toUpper();
    section = section.left(50);
    DatosAplicacion().CarpetaAplicacion = f.program.path();
    writeAnsiLines(f.program.filePath("CN000pr.INI"), {"[OTRA|SECCION]", "FlatToolbars=5", "[" + section + "]",
                                                       "FlatToolbars=0", "DriverODBC=ODBC Driver 18"});
    f.start(demoParameters(f.db.path()));
    EXPECT_EQ(runValues().SeccionEquipo, section);
    EXPECT_EQ(runValues().EstiloBarras, 0.0);
    EXPECT_EQ(clsConexionDatos::sqlServerDriver(), "ODBC Driver 18");
    clsConexionDatos::setSqlServerDriver("FreeTDS");
}
