/*
 * Sets up the statistics database and the logins that use it, partly through script files and
 * partly through statements sent on a connection. CreaLoginYBase chooses the way by engine and
 * provider: a database file for SQLite, one long text for Oracle, system procedures otherwise; it
 * calls CreaBaseDeDatos when the database is missing. CreaBaseDeDatos creates the database, points
 * the shared ConexionEstadisticas at it through reconnectStatistics and then runs the schema
 * script. A result of false marks a missing script or a failed reconnection; an empty result
 * covers both a finished run and one given up at another step.
 */
#include "Provisioning.h"

#include <QDir>
#include <QFileInfo>

#include "core/ErrorLog.h"
#include "core/ScriptRunner.h"
#include "core/Installation.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SqlLiterals.h"
#include "erplib/UtilCadenas.h"
#include "platform/AnsiFile.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/Workstation.h"

namespace
{

const QString kCrLf = QStringLiteral("\r\n");

// Server roles and database roles granted to the login, in this order.
const QStringList kServerRoles = {QStringLiteral("sysadmin"),     QStringLiteral("securityadmin"),
                                  QStringLiteral("serveradmin"),  QStringLiteral(" setupadmin"),
                                  QStringLiteral("processadmin"), QStringLiteral("diskadmin"),
                                  QStringLiteral("dbcreator")};
// Granted after the login has become a user of the database, since these roles belong to the
// database and take its users as members.
const QStringList kDatabaseRoles = {QStringLiteral("db_accessadmin"),  QStringLiteral("db_backupoperator"),
                                    QStringLiteral("db_datareader"),   QStringLiteral("db_datawriter"),
                                    QStringLiteral("db_ddladmin"),     QStringLiteral("db_owner"),
                                    QStringLiteral("db_securityadmin")};

// Oracle roles granted with admin option (CONNECT and RESOURCE are written quoted).
const QStringList kOracleRoles = {
    QStringLiteral("DBA"),
    QStringLiteral("CTXAPP"),
    QStringLiteral("WKUSER"),
    QStringLiteral("\"CONNECT\""),
    QStringLiteral("OLAP_DBA"),
    QStringLiteral("\"RESOURCE\""),
    QStringLiteral("XDBADMIN"),
    QStringLiteral("EJBCLIENT"),
    QStringLiteral("MGMT_USER"),
    QStringLiteral("OLAP_USER"),
    QStringLiteral("JAVAIDPRIV"),
    QStringLiteral("JAVA_ADMIN"),
    QStringLiteral("DMUSER_ROLE"),
    QStringLiteral("JAVASYSPRIV"),
    QStringLiteral("JAVA_DEPLOY"),
    QStringLiteral("OEM_MONITOR"),
    QStringLiteral("AQ_USER_ROLE"),
    QStringLiteral("JAVAUSERPRIV"),
    QStringLiteral("HS_ADMIN_ROLE"),
    QStringLiteral("JAVADEBUGPRIV"),
    QStringLiteral("WM_ADMIN_ROLE"),
    QStringLiteral("DM_CATALOG_ROLE"),
    QStringLiteral("SCHEDULER_ADMIN"),
    QStringLiteral("AUTHENTICATEDUSER"),
    QStringLiteral("EXP_FULL_DATABASE"),
    QStringLiteral("IMP_FULL_DATABASE"),
    QStringLiteral("DELETE_CATALOG_ROLE"),
    QStringLiteral("SELECT_CATALOG_ROLE"),
    QStringLiteral("EXECUTE_CATALOG_ROLE"),
    QStringLiteral("AQ_ADMINISTRATOR_ROLE"),
    QStringLiteral("LOGSTDBY_ADMINISTRATOR"),
    QStringLiteral("RECOVERY_CATALOG_OWNER"),
    QStringLiteral("GATHER_SYSTEM_STATISTICS"),
};

// Oracle packages and procedures the user may execute and grant.
const QStringList kOracleObjects = {
    QStringLiteral("CTXSYS.CTX_VALIDATE"),
    QStringLiteral("CTXSYS.DRI_MOVE_CTXSYS"),
    QStringLiteral("EXFSYS.EXF$CHECK_PRIVILEGE"),
    QStringLiteral("EXFSYS.EXF$EXPCORRCHKOCI"),
    QStringLiteral("EXFSYS.EXF$EXPFUNCLISTCHK"),
    QStringLiteral("EXFSYS.EXF$XPDUMPTAGSINFO"),
    QStringLiteral("EXFSYS.GETDUMMYTAGS"),
    QStringLiteral("EXFSYS.GETTAGSARROCI"),
    QStringLiteral("WKSYS.MOVE_WK"),
    QStringLiteral("OUTLN.ORA$GRANT_SYS_SELECT"),
    QStringLiteral("SYSTEM.ORA$_SYS_REP_AUTH"),
    QStringLiteral("WMSYS.OWM_VALIDATE"),
    QStringLiteral("SYSMAN.SETEMUSERCONTEXT"),
    QStringLiteral("SYSMAN.SETEMVIEWUSERCONTEXT"),
    QStringLiteral("XDB.SETMODFLG"),
    QStringLiteral("ORDSYS.SI_APPENDCLRHSTGR"),
    QStringLiteral("ORDSYS.SI_CHGCONTENT"),
    QStringLiteral("ORDSYS.SI_CONVERTFORMAT"),
    QStringLiteral("ORDSYS.SI_SETAVGCLRFTR"),
    QStringLiteral("ORDSYS.SI_SETCLRHSTGRFTR"),
    QStringLiteral("ORDSYS.SI_SETPSTNLCLRFTR"),
    QStringLiteral("ORDSYS.SI_SETTEXTUREFTR"),
    QStringLiteral("CTXSYS.SYNCRN"),
    QStringLiteral("WKSYS.UPDATE_ACL_CACHE_SIZE"),
    QStringLiteral("DMSYS.VALIDATE_ODM"),
    QStringLiteral("ORDSYS.VALIDATE_ORDIM"),
    QStringLiteral("ORDSYS.VALIDATE_ORDIM_WITH_DETAILS"),
    QStringLiteral("MDSYS.VALIDATE_SDO"),
    QStringLiteral("WKSYS.WK$POST_OPTIMIZE_INDEX"),
    QStringLiteral("WKSYS.WK$PRE_OPTIMIZE_INDEX"),
    QStringLiteral("WKSYS.WK$UPD_INST"),
    QStringLiteral("XDB.XDB$INITXDBSCHEMA"),
    QStringLiteral("XDB.XDB$PATCHUPDELETESCHEMA"),
    QStringLiteral("XDB.XDB$PATCHUPSCHEMA"),
    QStringLiteral("XDB.XDB_DATASTORE_PROC"),
};

// The statistics database's configuration table, for a database that is a file of its own (the same
// table as db/estadisticas.sql).
const QStringList kFileDatabaseSchema = {
    QStringLiteral("CREATE TABLE TA_CONFIGURACION ("),
    QStringLiteral("    CLAVE            VARCHAR(50)  COLLATE ERP NOT NULL PRIMARY KEY,"),
    QStringLiteral("    VALOR            VARCHAR(255) COLLATE ERP,"),
    QStringLiteral("    VALORAUX         VARCHAR(255) COLLATE ERP,"),
    QStringLiteral("    Grupo            VARCHAR(50)  COLLATE ERP,"),
    QStringLiteral("    PoliticaNegocio  SMALLINT     DEFAULT 0"),
    QStringLiteral(")"),
};

// This script is looked for beside the program, while the creation script below is written afresh
// to the temporary folder on each run.
const QString kSchemaScript = QStringLiteral("completoqle.sql");
const QString kCreationScript = QStringLiteral("CDB7.SQL");

// The role may stand without quotes because Transact-SQL reads a bare word in a procedure's
// arguments as text. `prefix` separates statements that are joined into one batch.
QString serverRoleStatement(const QString& role, const QString& login, const QString& prefix)
{
    return prefix + QStringLiteral("EXEC sp_addsrvrolemember N") + sqlText(login) + QStringLiteral(", ") + role;
}

// " EXEC sp_addsrvrolemember N'<login>', <role>" for every server role, joined with nothing between.
QString serverRoleStatements(const QString& login, const QString& prefix)
{
    QString text;
    for (const QString& role : kServerRoles)
        text += serverRoleStatement(role, login, prefix);
    return text;
}

// The database user gets the same name as the login; databaseRoleStatement relies on this when it
// passes the login as the member.
QString grantAccessStatement(const QString& login, const QString& prefix)
{
    return prefix + QStringLiteral("EXEC sp_grantdbaccess @loginame = ") + sqlText(login) +
           QStringLiteral(" , @name_in_db =") + sqlText(login);
}

// Here the role comes before the member, the reverse of sp_addsrvrolemember.
QString databaseRoleStatement(const QString& role, const QString& login, const QString& prefix)
{
    return prefix + QStringLiteral("EXEC sp_addrolemember N") + sqlText(role) + QStringLiteral(", N") + sqlText(login);
}

QString oracleUserText(const QString& user, const QString& password)
{
    QStringList lines;
    // The double quotes keep the password's letter case and allow signs in it. The user name goes
    // in bare, so it has to be a valid Oracle identifier.
    lines << QStringLiteral("CREATE USER ") + user + QStringLiteral(" IDENTIFIED BY \"") + password + QLatin1Char('"');
    lines << QStringLiteral(" DEFAULT TABLESPACE USERS") << QStringLiteral(" TEMPORARY TABLESPACE TEMP")
          << QStringLiteral(" PROFILE Default") << QStringLiteral(" ACCOUNT UNLOCK");
    for (const QString& role : kOracleRoles)
        lines << QStringLiteral(" GRANT ") + role + QStringLiteral(" TO ") + user +
                     QStringLiteral(" WITH ADMIN OPTION");
    // Follows the grants because Oracle accepts as default roles only those the user already
    // holds.
    lines << QStringLiteral(" ALTER USER ") + user + QStringLiteral(" DEFAULT ROLE DBA,\"CONNECT\"");
    lines << QStringLiteral(" GRANT UNLIMITED TABLESPACE TO ") + user + QStringLiteral(" WITH ADMIN OPTION");
    // Execution rights on objects are passed on WITH GRANT OPTION; the roles and the system
    // privilege above take WITH ADMIN OPTION instead.
    for (const QString& object : kOracleObjects)
        lines << QStringLiteral(" GRANT EXECUTE ON ") + object + QStringLiteral(" TO ") + user +
                     QStringLiteral(" WITH GRANT OPTION");
    return lines.join(kCrLf) + kCrLf;
}

QString programFolder()
{
    return UtilCadenas().NormalizarRuta(applicationPath());
}

// The schema script: in the program folder, else in the working folder. Empty when neither has it;
// `lastTried` names the last path looked at.
QString findSchemaScript(QString& lastTried)
{
    const QStringList places = {programFolder(), UtilCadenas().NormalizarRuta(QDir::currentPath())};
    for (const QString& folder : places) {
        // Recorded before the test, so after two misses it names the path in the working folder,
        // which CreaBaseDeDatos shows to the operator. The file name is appended directly, so the
        // folders must end in a separator.
        lastTried = folder + kSchemaScript;
        // The path found is the one returned, because its letter case may differ from the name
        // looked for.
        const QString found = workstation::findPathNoCase(lastTried);
        if (QFileInfo(found).isFile()) return found;
    }
    return QString();
}

// Closes and reopens ConexionEstadisticas on the database `db` with the statistics login.
bool reconnectStatistics(const QString& Servidor, const QString& db, const OnError& onError)
{
    clsConexionDatos& stats = ConexionEstadisticas();
    // What a failure means here depends on the caller's handler: the one in CreaBaseDeDatos
    // ignores ObjectClosed, so a connection that was not open does not stop the reconnection.
    if (!onError([&] { stats.Conexion().Close(); })) return false;
    if (!onError([&] { stats.Desconectar(); })) return false;
    // Login and database share one name, as the creation script sets them up, so `db` serves for
    // both. The values are set after the old connection is gone and before Conectar.
    stats.Usuario = db;
    stats.BaseDeDatos = db;
    stats.Password = statisticsPassword();
    if (!onError([&] { stats.Servidor = ExtraeNombreServidor(Servidor); })) return false;
    if (!onError([&] { stats.Conectar(false, 3, QString(), false, true); })) return false;
    // An ignored error lets Conectar pass without a connection, so the state itself is checked
    // before going on.
    if (!stats.Conectado()) return false;
    return onError([&] { stats.Conexion().DefaultDatabase = db; });
}

// Whether the statistics database answers with its configuration table.
bool statisticsDatabaseReady()
{
    clsConexionDatos& stats = ConexionEstadisticas();
    if (!stats.Conectado()) return false;
    try {
        Recordset rs;
        // The condition is never true, so no row is read; the statement succeeds only if the table
        // and its column exist.
        stats.AbrirRecordset(QStringLiteral("SELECT CLAVE FROM TA_CONFIGURACION WHERE 1 = 0"), rs);
        stats.CerrarRecordset(rs);
        return true;
    } catch (const VbError&) {
        // A failure is an ordinary answer here, so it is not reported, and its entry is removed
        // lest a later reader of the error list take it for its own.
        stats.Conexion().Errors().Clear();
        return false;
    }
}

// The statistics database as a file of its own: created on connecting; its configuration table comes
// from the creation script, then the schema script runs on it when the program carries one.
QVariant createFileDatabase(const QString& Servidor, const QString& db, const OnError& onError)
{
    const QString creationPath = scriptTempFolder() + kCreationScript;
    // Giving up on the file yields an empty result, while a failed reconnection on the next line
    // yields false.
    if (!onError([&] { writeAnsiLines(creationPath, kFileDatabaseSchema); })) return QVariant();
    if (!reconnectStatistics(Servidor, db, onError)) return false;
    bool authorised = false;
    ejecutarScript(ConexionEstadisticas(), creationPath, nullptr, QString(), authorised, false);

    QString lastTried;
    const QString schema = findSchemaScript(lastTried);
    // A missing schema script is accepted here, unlike on a server: the table created above is all
    // that statisticsDatabaseReady asks for.
    if (!schema.isEmpty()) {
        // Reset so that nothing the first script left in it carries over to the second.
        authorised = false;
        ejecutarScript(ConexionEstadisticas(), schema, nullptr, QString(), authorised, false);
    }
    return QVariant();
}

} // namespace

QVariant CreaBaseDeDatos(const QString& Servidor, QString& BaseDeDatos)
{
    // A closed connection being closed again is passed over; anything else goes to the operator.
    const OnError onError([](const VbError& e) {
        if (e.Number() == VbError::ObjectClosed) return ErrorAnswer::Ignore;
        return ManejaError(e);
    });

    // Trimmed in the caller's variable too, so the caller ends up with the name actually used.
    BaseDeDatos = vb::Trim(BaseDeDatos);
    const QString db = BaseDeDatos;
    // Leaves before any server statement is written, as SQLite has no logins, roles or CREATE
    // DATABASE.
    if (ConexionDatos().engine() == Engine::SQLite) return createFileDatabase(Servidor, db, onError);

    QString lastTried;
    // Looked for before anything is created, so a missing script does not leave a database without
    // tables on the server.
    const QString schema = findSchemaScript(lastTried);
    if (schema.isEmpty()) {
        MsgBox(QStringLiteral("No se encuentra el archivo ") + lastTried +
                   QStringLiteral(", Por favor, ingrese la ruta donde se encuentra! "),
               vb::vbOKOnly, QString());
        return false;
    }

    const QString creationPath = scriptTempFolder() + kCreationScript;
    QStringList lines;
    lines << QStringLiteral("Create Database ") + db + QStringLiteral(" COLLATE Latin1_General_CI_AI ") +
                 QLatin1Char('\r');
    // Ends the first batch, so the database exists by the time USE names it.
    lines << QStringLiteral("GO\r");
    // Everything that follows runs inside the new database; the access and database role
    // statements act on the current one and depend on this.
    lines << QStringLiteral("USE ") + db + QLatin1Char('\r');
    // The third argument is the login's default database. The login has to exist before the roles
    // and the access below can name it.
    lines << QStringLiteral("EXEC  sp_addlogin N") + sqlText(db) + QStringLiteral(", ") +
                 sqlText(statisticsPassword()) + QStringLiteral(", ") + sqlText(db);
    for (const QString& role : kServerRoles)
        lines << serverRoleStatement(role, db, QString());
    // Creates the database user that the role statements after it take as their member.
    lines << grantAccessStatement(db, QString());
    for (const QString& role : kDatabaseRoles)
        lines << databaseRoleStatement(role, db, QString());
    if (!onError([&] { writeAnsiLines(creationPath, lines); })) return QVariant();

    bool authorised = false;
    if (!onError([&] { Ejecutar(creationPath, nullptr, QString(), authorised, false); })) return QVariant();

    // Possible only now, since the script just run creates both the database and the login used to
    // connect.
    if (!reconnectStatistics(Servidor, db, onError)) return false;

    authorised = false;
    // An error here goes to the handler but does not change the result, which is empty either way.
    onError([&] { Ejecutar(schema, nullptr, QString(), authorised, false); });
    return QVariant();
}

QVariant CreaLoginYBase(QString& BaseDeDatos, QString& Usuario, QString& Password, clsConexionDatos*& Conexion)
{
    // A statement the server rejects is read from the error list below, not reported.
    const OnError onError([](const VbError& e) {
        if (e.Number() == VbError::ProviderError) return ErrorAnswer::Ignore;
        return ManejaError(e);
    });

    // A null pointer is filled with the main connection, and the caller keeps that pointer after
    // the call.
    if (!Conexion) Conexion = &ConexionDatos();
    clsConexionDatos& main = ConexionDatos();

    if (main.engine() == Engine::SQLite) {
        // No logins here: the statistics database is a file that has its configuration table or is
        // given one.
        if (!reconnectStatistics(main.Servidor, statisticsDatabaseName(), onError)) return QVariant();
        // A database that already has its table is left alone, so repeated calls create it only
        // once.
        if (!statisticsDatabaseReady()) {
            // A variable of its own, because CreaBaseDeDatos takes the name by reference and
            // writes the trimmed text back.
            QString db = statisticsDatabaseName();
            CreaBaseDeDatos(main.Servidor, db);
        }
        return QVariant();
    }

    if (main.Proveedor.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive)) {
        const QString text = oracleUserText(Usuario, Password);
        // A statement the provider rejects is ignored by the handler above, so the operator is
        // asked only about other kinds of error.
        onError([&] { main.EjecutarSQL(text); });
        return QVariant();
    }

    clsConexionDatos& cn = *Conexion;
    // A rejected login counts as passed, which lets the code reach the error list below and choose
    // by the server's own number. The last argument is the login's default language.
    if (!onError([&] {
            cn.EjecutarSQL(QStringLiteral("EXEC  sp_addlogin N") + sqlText(Usuario) + QStringLiteral(", ") +
                           sqlText(Password) + QStringLiteral(", ") + sqlText(BaseDeDatos) +
                           QStringLiteral(",'Spanish'"));
        }))
        return QVariant();

    AdoErrors& errors = cn.Conexion().Errors();
    if (errors.Count() > 0) {
        // Copied, since CreaBaseDeDatos below may run further statements before the number is
        // compared again. Only the first entry decides.
        const AdoError first = errors.Item(0);
        // SQL Server gives this number when Windows' password policy refuses the password, so the
        // operator sees the server's text together with what to change.
        if (first.NativeError == 15116) {
            MsgBox(first.Description + kCrLf + QStringLiteral("Debe cambiar la contraseña del Usuario ") + Usuario +
                       QStringLiteral(" para que cumpla con las directivas de Windows."),
                   vb::vbOKOnly, QString());
        }
        // The server does not know the database named as the login's default. The one created is
        // the fixed statistics database, whatever BaseDeDatos holds.
        if (first.NativeError == 15010) {
            QString db = statisticsDatabaseName();
            CreaBaseDeDatos(ConexionDatos().Servidor, db);
        } else if (first.NativeError == 15025) {
            // The login already exists, so its roles and access are left as they are.
            return QVariant();
        }
    }

    // The blank passed as prefix keeps the statements apart: they are joined with nothing between
    // and sent in one call.
    if (!onError([&] { cn.EjecutarSQL(serverRoleStatements(Usuario, QStringLiteral(" "))); })) return QVariant();
    // Goes before the database roles, which need the login to be a user of the current database.
    if (!onError([&] { cn.EjecutarSQL(grantAccessStatement(Usuario, QStringLiteral(" "))); })) return QVariant();
    QString roles;
    for (const QString& role : kDatabaseRoles)
        roles += databaseRoleStatement(role, Usuario, QStringLiteral(" "));
    // The last step: whether it succeeds or not, the result is empty.
    onError([&] { cn.EjecutarSQL(roles); });
    return QVariant();
}
