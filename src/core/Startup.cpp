/*
 * Takes the process from a launch text to a connected and configured session. IniciaSistema drives
 * it: it chooses the text (argument, command line or INI file), splits it with
 * parseLaunchParameters, connects ConexionDatos, and then runs ConfiguraTimeOut,
 * CargaConfiguracion and RegistraControlAcceso. The results are left in the shared runValues() and
 * on the shared connection objects, where later steps read them. So the order matters: the
 * time-out is settled before it is put on the connection, and the user is known before the
 * configuration looks up that user's row. A first connection that fails leaves through
 * endWithoutWindow.
 */
#include "Startup.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QStringList>

#include "Configuration.h"
#include "ErrorLog.h"
#include "Lookups.h"
#include "Provisioning.h"
#include "QueryCatalog.h"
#include "RunValues.h"
#include "erplib/ArchivoIni.h"
#include "erplib/ConexionDatos.h"
#include "erplib/DatosAplicacion.h"
#include "erplib/InfoEquipo.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "erplib/VentanaConsulta.h"
#include "platform/Vb.h"

namespace
{

const QString ArchivoIniEquipo = QStringLiteral("CN000pr.INI");

// The handler sits in a function-local static, built at the first call, so it is ready even if
// another file's global initialiser asks for it. An empty function stands for the default ending.
std::function<void(int)>& endProgramHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

// With a handler installed this returns to its caller, so code that calls it must itself return
// afterwards instead of counting on the process being gone.
void endProgram(int status)
{
    if (endProgramHandler()) {
        endProgramHandler()(status);
        return;
    }
    // _Exit runs no destructors and no atexit functions and need not flush stdio buffers. What has
    // to be finished, such as the flush and the disconnection in endWithoutWindow, must come
    // before it.
    std::_Exit(status);
}

// A start that ends before any window: the reason goes to the error log, and to the standard error stream
// for whoever started the program; the connection is closed and the program ends with status 1.
void endWithoutWindow(const QString& reason)
{
    const QString line = logErrorWithoutBox(VbError(VbError::ProviderError, reason, QStringLiteral("IniciaSistema")),
                                            QStringLiteral("IniciaSistema"));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    ConexionDatos().Desconectar();
    endProgram(1);
}

// The process command line after the program name (Command$).
QString commandLine()
{
    // QCoreApplication::arguments() needs an application object, so without one the command line
    // counts as empty. The arguments are joined with one blank, which puts back together a launch
    // text that the shell split at its blanks.
    if (!QCoreApplication::instance()) return QString();
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Position of the first whole-word occurrence of `clave`, or -1.
qsizetype findKey(const QString& fieldText, const QString& clave)
{
    // The test looks at the character after the key, not the one before it. With
    // "@UsuarioLogeado=ANA;@Usuario=LUIS" and the key "@Usuario", the hit at 0 is followed by "L"
    // and is passed over; the search goes on from 1 and returns 20.
    qsizetype desde = 0;
    while (true) {
        const qsizetype pos = fieldText.indexOf(clave, desde, Qt::CaseInsensitive);
        if (pos < 0) return -1;
        const qsizetype fin = pos + clave.size();
        if (fin >= fieldText.size() || !isWordChar(fieldText.at(fin))) return pos;
        desde = pos + 1;
    }
}

// When the key is absent `valor` is left as it was, which is how the default "1" of Caja survives.
// A key that is present with nothing after it sets `valor` to empty text.
bool keyValue(const QString& fieldText, const QString& clave, QString& valor)
{
    const qsizetype pos = findKey(fieldText, clave);
    if (pos < 0) return false;
    const qsizetype inicio = pos + clave.size();
    const qsizetype puntoYComa = fieldText.indexOf(QLatin1Char(';'), inicio);
    // Leading blanks go first, so that an "=" written after a blank is still found at the start.
    // One "=" is dropped and later ones stay: "@Menu = a=b ;" gives "a=b". Without a ";" the
    // length is -1, which takes the rest of the text.
    QString v = vb::LTrim(fieldText.mid(inicio, puntoYComa < 0 ? -1 : puntoYComa - inicio));
    if (v.startsWith(QLatin1Char('='))) v.remove(0, 1);
    valor = vb::Trim(v);
    return true;
}

// "COMPUTER|USER": the workstation's section of the INI file.
QString workstationSection()
{
    return vb::UCase(InfoEquipo().NombreEquipo()) + QLatin1Char('|') + vb::UCase(InfoEquipo().NombreUsuario());
}

// The source text from the workstation INI (only when the caller allows it and gave no parameters).
QString textFromIni()
{
    // The suffix is joined without a separator: computer PC1 and user ANA read the section
    // "PC1|ANABaseDeDatos".
    const QString seccion = workstationSection() + QStringLiteral("BaseDeDatos");
    const auto clave = [&](const char* nombre, const QString& defecto) {
        return ArchivoIni().LeerClave(ArchivoIniEquipo, seccion, QString::fromLatin1(nombre), defecto);
    };
    clsUtilCadenas& uc = UtilCadenas();
    QString servidor = clave("Servidor", QString());
    QString base = clave("DbName", QString());
    QString usuario = uc.Decodificar(clave("Usuario", uc.Codificar(QStringLiteral("Quillar"))));
    QString password = uc.Decodificar(clave("UserPassWord", uc.Codificar(QStringLiteral("tarnesi"))));
    const QString barra = QStringLiteral("|");
    servidor = uc.QuitarCaracteres(servidor, barra);
    base = uc.QuitarCaracteres(base, barra);
    usuario = uc.QuitarCaracteres(usuario, barra);
    password = uc.QuitarCaracteres(password, barra);
    // The text has the form of a command line so that parseLaunchParameters can read both. The
    // blanks after "=" are trimmed there, and the ending after the last ";" holds no key, so it
    // has no effect. "@Menu" and "@UsuarioLogeado" are not given and stay empty.
    return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + base +
           QStringLiteral("; @usuario= ") + usuario + QStringLiteral("; @Password= ") + password +
           QStringLiteral("; @ParametroAdicional=; @Caja=1;") + QStringLiteral("zuve@");
}

QString fieldText(const QVariant& v)
{
    return UtilCadenas().ValorCampo(v).toString();
}

// "si" and " Si " count as on; any other text, empty text included, is off.
bool isOn(const QString& clave)
{
    return vb::UCase(vb::Trim(Cfg(clave))) == QLatin1String("SI");
}

} // namespace

void setEndProgramHandler(std::function<void(int)> handler)
{
    endProgramHandler() = std::move(handler);
}

LaunchParameters parseLaunchParameters(const QString& Texto)
{
    // Each key is searched for in the whole text, so the pairs may come in any order and unknown
    // keys are passed over. If a key is repeated, its first occurrence wins.
    LaunchParameters p;
    keyValue(Texto, QStringLiteral("@ParametroAdicional"), p.ParametroAdicional);
    keyValue(Texto, QStringLiteral("@Menu"), p.Menu);
    keyValue(Texto, QStringLiteral("@Server"), p.Servidor);
    keyValue(Texto, QStringLiteral("@DbName"), p.BaseDeDatos);
    keyValue(Texto, QStringLiteral("@Usuario"), p.Usuario);
    keyValue(Texto, QStringLiteral("@Password"), p.Password);
    keyValue(Texto, QStringLiteral("@UsuarioLogeado"), p.UsuarioLogeado);
    keyValue(Texto, QStringLiteral("@Caja"), p.Caja);
    return p;
}

void ConfiguraTimeOut()
{
    RunValues& rv = runValues();
    clsConexionDatos& est = ConexionEstadisticas();
    const OnError resumeNext = OnError::resumeNext();

    // The default is set first: the steps below swallow their errors, and one that fails before a
    // value is read leaves 360 in place.
    rv.TimeOutConsultas = 360;
    resumeNext([&] {
        if (est.Conectado()) est.Conexion().Close();
    });
    resumeNext([&] {
        // This comes before the connection is attempted, because the database must exist before it
        // can be opened.
        QString base = statisticsDatabaseName();
        QString usuario = statisticsDatabaseName();
        QString password = statisticsPassword();
        clsConexionDatos* conexion = nullptr;
        CreaLoginYBase(base, usuario, password, conexion);
    });
    resumeNext([&] {
        clsConexionDatos& cn = ConexionDatos();
        // The provider and server come from the main connection, so that one must have been opened
        // first: without an explicit Proveedor, ObtenerProveedor answers with what Conectar worked
        // out. The database name serves as the user name too.
        est.Proveedor = cn.ObtenerProveedor();
        est.Servidor = cn.Servidor;
        est.BaseDeDatos = statisticsDatabaseName();
        est.Usuario = statisticsDatabaseName();
        est.Password = statisticsPassword();
    });
    resumeNext([&] { est.Conectar(false, 3, QString(), true, false); });
    if (est.Conectado()) {
        resumeNext([&] { est.Conexion().DefaultDatabase = statisticsDatabaseName(); });
        resumeNext([&] { rv.TimeOutConsultas = vb::CInt(vb::Val(CfgQL(QStringLiteral("TimeOut")))); });
        // The test sees the value as read, before the replacement by 360 at the end. The entry is
        // therefore written as "0" while this run works with 360.
        resumeNext([&] {
            if (rv.TimeOutConsultas == 0)
                GrabaCfgQL(QStringLiteral("TimeOut"), QStringLiteral("0"), QString(), false,
                           QStringLiteral("BaseDeDatos"), true);
        });
    }
    // A negative time-out would be refused by the connection: it means the default too.
    if (rv.TimeOutConsultas <= 0) rv.TimeOutConsultas = 360;
}

void CargaConfiguracion(const QString& CarpetaPrograma)
{
    RunValues& rv = runValues();
    rv.CarpetaPrograma = CarpetaPrograma;

    // A missing, non-numeric or zero colour gives 0xFFFF00, so 0 cannot be chosen as the
    // background. The letter colour below has no such default and may be 0.
    const long fondo = long(vb::Val(Cfg(QStringLiteral("CFondo"))));
    rv.ColorFondo = fondo == 0 ? 0xFFFF00 : fondo;
    rv.ColorLetra = long(vb::Val(Cfg(QStringLiteral("CLetra"))));
    rv.CantidadDecimales = vb::Trim(Cfg(QStringLiteral("CantidadDecimales")));
    rv.AsignaLoteAutomatico = isOn(QStringLiteral("AsignacionAutomaticaDeLoteING"));
    rv.RazonSocialPorUneg = isOn(QStringLiteral("RazonSocialPorUneg"));
    rv.MostrarStockenConsultas = isOn(QStringLiteral("MostrarStockenConsultas"));
    rv.CondicionIvaEmpresa = vb::CInt(vb::Val(Cfg(QStringLiteral("CONDIVAEMPRESA"))));

    rv.MaxDto = UtilCadenas().TextoACurrency(vb::Trim(Cfg(QStringLiteral("MaxDto"))));

    // The logged user's business unit.
    rv.UnidadNegocio.clear();
    // The row is looked up by the logged user's name, so rv.UsuarioLogeado must be settled before
    // this method runs. The unit was cleared above, so a user without a row does not keep the unit
    // of an earlier load.
    Recordset rs;
    if (BuscaRegistro(QStringLiteral("TA_USUARIOS"), rv.UsuarioLogeado, QStringLiteral("Nombre"), &rs))
        rv.UnidadNegocio = fieldText(rs(QStringLiteral("UNEGOCIO")));
    ConexionDatos().CerrarRecordset(rs);
    // The blanks are part of the value: the default is a 1 right-aligned in four characters. It
    // applies to a user without a row and to a blank unit alike.
    if (vb::Trim(rv.UnidadNegocio).isEmpty()) rv.UnidadNegocio = QStringLiteral("   1");

    // Chart-of-accounts widths: a width sum out of range is a configuration fault that the viewers
    // report when they use them; here it only leaves a line in the error log.
    try {
        // The digits are loaded before the levels; if the first call raises, the second is skipped
        // and the start still goes on.
        CargaDigitosPlanCuentas();
        CargaNivelesPlanCuentas();
    } catch (const VbError& e) {
        logErrorWithoutBox(e, QStringLiteral("CargaConfiguracion"));
    }
}

void RegistraControlAcceso(const QString& Proceso)
{
    clsConexionDatos& cn = ConexionDatos();
    const RunValues& rv = runValues();
    // IniciaSistema passes an empty text, so its row carries the application's name.
    const QString proceso = Proceso.isEmpty() ? QCoreApplication::applicationName() : Proceso;
    const QString sql =
        QStringLiteral("INSERT INTO Control_Acceso (Fecha, Usuario, PC, Proceso, Caja) VALUES (GETDATE(), ") +
        cn.ValorSQL(rv.UsuarioLogeado, QStringLiteral("'")) + QStringLiteral(", ") +
        cn.ValorSQL(InfoEquipo().NombreEquipo(), QStringLiteral("'")) + QStringLiteral(", ") +
        cn.ValorSQL(proceso, QStringLiteral("'")) + QStringLiteral(", ") + cn.ValorSQL(rv.Caja, QStringLiteral("'")) +
        QStringLiteral(")");
    cn.EjecutarSQL(sql);
    // EjecutarSQL does not raise when a statement fails; it leaves the error in Errors. It has to
    // be read here, because the next statement clears the collection.
    AdoErrors& errores = cn.Conexion().Errors();
    if (errores.Count() > 0)
        throw VbError(errores.Item(0).Number, errores.Item(0).Description, QStringLiteral("RegistraControlAcceso"));
}

void IniciaSistema(bool UsarIni, const QString& Parametros, QString& CadenaConexion, long Tipo)
{
    RunValues& rv = runValues();
    clsConexionDatos& cn = ConexionDatos();
    QString carpeta;
    QString fuente;

    // Error 5 goes on with the next step; any other error leaves, with a line in the error log.
    const OnError step([](const VbError& e) {
        if (e.Number() == VbError::InvalidProcedureCall) return ErrorAnswer::Ignore;
        logErrorWithoutBox(e, QStringLiteral("IniciaSistema"));
        return 0;
    });
    // The query catalogue is a side file: one that cannot be written (a program folder the user may not write)
    // leaves its line in the error log, and the start goes on to the configuration and the access row.
    const OnError sideFile([](const VbError& e) {
        logErrorWithoutBox(e, QStringLiteral("IniciaSistema"));
        return ErrorAnswer::Ignore;
    });

    const bool started = step([&] {
                             carpeta = UtilCadenas().NormalizarRuta(applicationPath());
                             rv.CarpetaPrograma = carpeta;
                             rv.ArchivoAyuda = carpeta + QStringLiteral("htmlhelp/velmora.chm");
                         }) &&
                         step([&] {
                             rv.ColorLetra = 0;
                             rv.ColorFondo = 0xFFFFFF;
                         }) &&
                         step([&] { fuente = Parametros.isEmpty() ? commandLine() : Parametros; }) && step([&] {
                             if (UsarIni && vb::Trim(fuente).isEmpty()) fuente = textFromIni();
                         }) &&
                         step([&] {
                             // The section name is held to 50 characters: a computer name of 30
                             // and a user name of 25 make 56 with the bar, and the last 6 are cut.
                             // The toolbar style and the ODBC driver are read from this section.
                             QString seccion = workstationSection();
                             if (vb::Len(vb::Trim(seccion)) > 50) seccion = vb::Left(seccion, 50);
                             rv.SeccionEquipo = seccion;
                         }) &&
                         step([&] {
                             rv.EstiloBarras =
                                 vb::Val(ArchivoIni().LeerClave(ArchivoIniEquipo, rv.SeccionEquipo,
                                                                QStringLiteral("FlatToolbars"), QStringLiteral("1")));
                         });
    if (!started) return;

    // On a later call the connection is already open, so its launch text is not applied and
    // control goes on to the configuration.
    if (!cn.Conectado()) {
        LaunchParameters p;
        const bool conectado =
            step([&] {
                p = parseLaunchParameters(fuente);
                rv.ParametroAdicional = p.ParametroAdicional;
                rv.MenuInicial = p.Menu;
                rv.UsuarioLogeado = p.UsuarioLogeado;
                rv.Caja = p.Caja;
            }) &&
            step([&] {
                // A "#" before the server name selects Oracle and is removed before the name is
                // used. The data source is then the database name: "#srv" with the database VENTAS
                // gives "Data Source=VENTAS". A connection text from the caller is kept, and one
                // built here goes back to the caller through the reference.
                if (p.Servidor.startsWith(QLatin1Char('#'))) {
                    p.Servidor.remove(0, 1);
                    if (CadenaConexion.isEmpty())
                        CadenaConexion = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + p.BaseDeDatos +
                                         QStringLiteral(";User Id=") + p.Usuario + QStringLiteral(";Password=") +
                                         p.Password + QStringLiteral(";");
                }
            }) &&
            step([&] {
                cn.Usuario = p.Usuario;
                cn.BaseDeDatos = p.BaseDeDatos;
                cn.Password = p.Password;
                cn.Servidor = ExtraeNombreServidor(p.Servidor);
            }) &&
            step([&] {
                // The driver must be set before Conectar, which reads it while it builds the
                // connection text.
                clsConexionDatos::setSqlServerDriver(ArchivoIni().LeerClave(
                    ArchivoIniEquipo, rv.SeccionEquipo, QStringLiteral("DriverODBC"), QStringLiteral("FreeTDS")));
            }) &&
            step([&] {
                const bool incompletos = vb::Trim(p.Servidor).isEmpty() || vb::Trim(p.Usuario).isEmpty();
                cn.Conectar(incompletos, int(Tipo), CadenaConexion, true, true);
            });
        if (!conectado) return;
        // Conectar reports a refusal through Errors and not by raising, so the step above succeeds
        // even when there is no connection.
        if (!cn.Conectado()) {
            AdoErrors& errores = cn.Conexion().Errors();
            const QString causa = errores.Count() > 0 ? vb::Trim(errores.Item(0).Description) : QString();
            endWithoutWindow(QStringLiteral("No se pudo conectar a la base de datos") +
                             (causa.isEmpty() ? QString() : QStringLiteral(": ") + causa));
            // Reached when an installed handler lets endWithoutWindow come back; going on would
            // use a closed connection.
            return;
        }
        // A database without the ERP's tables would answer every configuration read with an error.
        try {
            checkConfigurationTable();
        } catch (const VbError& e) {
            endWithoutWindow(QStringLiteral("No se puede leer la configuracion de la base de datos: ") +
                             vb::Trim(e.Description()));
            return;
        }
        // The start does not depend on the statistics database, so an exception of whatever type
        // is dropped here.
        try {
            ConfiguraTimeOut();
        } catch (...) {
        }
        // From here the logged user is the connection's user, replacing what "@UsuarioLogeado"
        // gave. The configuration and the access row use this value.
        const bool listo = step([&] { rv.UsuarioLogeado = cn.Usuario; }) && step([&] {
                               // These are stored values; the connection applies them just before
                               // it runs its next statement.
                               cn.Conexion().CommandTimeout = rv.TimeOutConsultas;
                               cn.Conexion().IsolationLevel = 256;
                           });
        if (!listo) return;
    }

    // This block runs on later calls too. Without a database name the configuration is skipped,
    // but the access row is still attempted.
    if (!cn.BaseDeDatos.isEmpty()) {
        const bool listo =
            step([&] {
                // Until this is set, ArchivoIni looks for a relative file name beside the
                // executable; afterwards it looks in this folder.
                DatosAplicacion().CarpetaAplicacion = carpeta;
                cn.Conexion().DefaultDatabase = cn.BaseDeDatos;
            }) &&
            step([&] {
                VentanaConsulta().CadenaConexion = cn.CadenaConexion();
                VentanaConsulta().Activa = true;
            }) &&
            step([&] { VentanaConsulta().ArchivoConsultas = carpeta + QStringLiteral("consultas.qlr"); }) &&
            sideFile([&] {
                if (!catalogueFileExists(VentanaConsulta().ArchivoConsultas)) CreaArchivoConsultas();
            }) &&
            step([&] { cn.Conexion().DefaultDatabase = cn.BaseDeDatos; }) && step([&] { CargaConfiguracion(carpeta); });
        if (!listo) return;
    }
    // The result is not used: a row that cannot be written is logged by the step's handler and the
    // session stays usable.
    step([&] { RegistraControlAcceso(QString()); });
}
