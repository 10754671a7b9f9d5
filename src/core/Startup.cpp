#include "Startup.h"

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

QString& carpetaAplicacion()
{
    static QString carpeta;
    return carpeta;
}

std::function<void(int)>& finPrograma()
{
    static std::function<void(int)> handler;
    return handler;
}

void terminaPrograma(int status)
{
    if (finPrograma()) {
        finPrograma()(status);
        return;
    }
    std::_Exit(status);
}

// The process command line after the program name (Command$).
QString lineaComandos()
{
    if (!QCoreApplication::instance()) return QString();
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

bool esCaracterPalabra(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Position of the first whole-word occurrence of `clave`, or -1.
qsizetype buscaClave(const QString& texto, const QString& clave)
{
    qsizetype desde = 0;
    while (true) {
        const qsizetype pos = texto.indexOf(clave, desde, Qt::CaseInsensitive);
        if (pos < 0) return -1;
        const qsizetype fin = pos + clave.size();
        if (fin >= texto.size() || !esCaracterPalabra(texto.at(fin))) return pos;
        desde = pos + 1;
    }
}

bool valorDeClave(const QString& texto, const QString& clave, QString& valor)
{
    const qsizetype pos = buscaClave(texto, clave);
    if (pos < 0) return false;
    const qsizetype inicio = pos + clave.size();
    const qsizetype puntoYComa = texto.indexOf(QLatin1Char(';'), inicio);
    QString v = vb::LTrim(texto.mid(inicio, puntoYComa < 0 ? -1 : puntoYComa - inicio));
    if (v.startsWith(QLatin1Char('='))) v.remove(0, 1);
    valor = vb::Trim(v);
    return true;
}

// "COMPUTER|USER": the workstation's section of the INI file.
QString seccionDelEquipo()
{
    return vb::UCase(InfoEquipo().NombreEquipo()) + QLatin1Char('|') + vb::UCase(InfoEquipo().NombreUsuario());
}

// The source text from the workstation INI (only when the caller allows it and gave no parameters).
QString textoDesdeIni()
{
    const QString seccion = seccionDelEquipo() + QStringLiteral("BaseDeDatos");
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
    return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + base +
           QStringLiteral("; @usuario= ") + usuario + QStringLiteral("; @Password= ") + password +
           QStringLiteral("; @ParametroAdicional=; @Caja=1;") + QStringLiteral("zuve@");
}

QString texto(const QVariant& v)
{
    return UtilCadenas().ValorCampo(v).toString();
}

bool activo(const QString& clave)
{
    return vb::UCase(vb::Trim(Cfg(clave))) == QLatin1String("SI");
}

} // namespace

QString statisticsDatabaseName()
{
    return QStringLiteral("QL_ESTADISTICAS");
}

QString statisticsPassword()
{
    return QStringLiteral("Qe7!Estadist#24");
}

QString applicationPath()
{
    if (!carpetaAplicacion().isEmpty()) return carpetaAplicacion();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void setApplicationPath(const QString& path)
{
    carpetaAplicacion() = path;
}

void setEndProgramHandler(std::function<void(int)> handler)
{
    finPrograma() = std::move(handler);
}

LaunchParameters parseLaunchParameters(const QString& Texto)
{
    LaunchParameters p;
    valorDeClave(Texto, QStringLiteral("@ParametroAdicional"), p.ParametroAdicional);
    valorDeClave(Texto, QStringLiteral("@Menu"), p.Menu);
    valorDeClave(Texto, QStringLiteral("@Server"), p.Servidor);
    valorDeClave(Texto, QStringLiteral("@DbName"), p.BaseDeDatos);
    valorDeClave(Texto, QStringLiteral("@Usuario"), p.Usuario);
    valorDeClave(Texto, QStringLiteral("@Password"), p.Password);
    valorDeClave(Texto, QStringLiteral("@UsuarioLogeado"), p.UsuarioLogeado);
    valorDeClave(Texto, QStringLiteral("@Caja"), p.Caja);
    return p;
}

QString ExtraeNombreServidor(const QString& Servidor)
{
    QString s = Servidor;
    const int barra = vb::InStr(s, QStringLiteral("/"));
    if (barra > 0) s = vb::Mid(s, barra + 1);
    const int dosPuntos = vb::InStr(s, QStringLiteral(":"));
    if (dosPuntos > 0) s = vb::Left(s, dosPuntos - 1);
    return s;
}

void ConfiguraTimeOut()
{
    RunValues& rv = runValues();
    clsConexionDatos& est = ConexionEstadisticas();
    const OnError sigue = OnError::resumeNext();

    rv.TimeOutConsultas = 360;
    sigue([&] {
        if (est.Conectado()) est.Conexion().Close();
    });
    sigue([&] {
        QString base = statisticsDatabaseName();
        QString usuario = statisticsDatabaseName();
        QString password = statisticsPassword();
        clsConexionDatos* conexion = nullptr;
        CreaLoginYBase(base, usuario, password, conexion);
    });
    sigue([&] {
        clsConexionDatos& cn = ConexionDatos();
        est.Proveedor = cn.ObtenerProveedor();
        est.Servidor = cn.Servidor;
        est.BaseDeDatos = statisticsDatabaseName();
        est.Usuario = statisticsDatabaseName();
        est.Password = statisticsPassword();
    });
    sigue([&] { est.Conectar(false, 3, QString(), true, false); });
    if (est.Conectado()) {
        sigue([&] { est.Conexion().DefaultDatabase = statisticsDatabaseName(); });
        sigue([&] { rv.TimeOutConsultas = vb::CInt(vb::Val(CfgQL(QStringLiteral("TimeOut")))); });
        sigue([&] {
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

    const long fondo = long(vb::Val(Cfg(QStringLiteral("CFondo"))));
    rv.ColorFondo = fondo == 0 ? 0xFFFF00 : fondo;
    rv.ColorLetra = long(vb::Val(Cfg(QStringLiteral("CLetra"))));
    rv.CantidadDecimales = vb::Trim(Cfg(QStringLiteral("CantidadDecimales")));
    rv.AsignaLoteAutomatico = activo(QStringLiteral("AsignacionAutomaticaDeLoteING"));
    rv.RazonSocialPorUneg = activo(QStringLiteral("RazonSocialPorUneg"));
    rv.MostrarStockenConsultas = activo(QStringLiteral("MostrarStockenConsultas"));
    rv.CondicionIvaEmpresa = vb::CInt(vb::Val(Cfg(QStringLiteral("CONDIVAEMPRESA"))));

    rv.MaxDto = UtilCadenas().TextoACurrency(vb::Trim(Cfg(QStringLiteral("MaxDto"))));

    // The logged user's business unit.
    rv.UnidadNegocio.clear();
    Recordset rs;
    if (BuscaRegistro(QStringLiteral("TA_USUARIOS"), rv.UsuarioLogeado, QStringLiteral("Nombre"), &rs))
        rv.UnidadNegocio = texto(rs(QStringLiteral("UNEGOCIO")));
    ConexionDatos().CerrarRecordset(rs);
    if (vb::Trim(rv.UnidadNegocio).isEmpty()) rv.UnidadNegocio = QStringLiteral("   1");

    // Chart-of-accounts widths: a width sum out of range is a configuration fault that the viewers
    // report when they use them; here it only leaves a line in the error log.
    try {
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
    const QString proceso = Proceso.isEmpty() ? QCoreApplication::applicationName() : Proceso;
    const QString sql =
        QStringLiteral("INSERT INTO Control_Acceso (Fecha, Usuario, PC, Proceso, Caja) VALUES (GETDATE(), ") +
        cn.ValorSQL(rv.UsuarioLogeado, QStringLiteral("'")) + QStringLiteral(", ") +
        cn.ValorSQL(InfoEquipo().NombreEquipo(), QStringLiteral("'")) + QStringLiteral(", ") +
        cn.ValorSQL(proceso, QStringLiteral("'")) + QStringLiteral(", ") + cn.ValorSQL(rv.Caja, QStringLiteral("'")) +
        QStringLiteral(")");
    cn.EjecutarSQL(sql);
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
    const OnError paso([](const VbError& e) {
        if (e.Number() == VbError::InvalidProcedureCall) return ErrorAnswer::Ignore;
        logErrorWithoutBox(e, QStringLiteral("IniciaSistema"));
        return 0;
    });

    const bool sigue = paso([&] {
                           carpeta = UtilCadenas().NormalizarRuta(applicationPath());
                           rv.CarpetaPrograma = carpeta;
                           rv.ArchivoAyuda = carpeta + QStringLiteral("htmlhelp/velmora.chm");
                       }) &&
                       paso([&] {
                           rv.ColorLetra = 0;
                           rv.ColorFondo = 0xFFFFFF;
                       }) &&
                       paso([&] { fuente = Parametros.isEmpty() ? lineaComandos() : Parametros; }) && paso([&] {
                           if (UsarIni && vb::Trim(fuente).isEmpty()) fuente = textoDesdeIni();
                       }) &&
                       paso([&] {
                           QString seccion = seccionDelEquipo();
                           if (vb::Len(vb::Trim(seccion)) > 50) seccion = vb::Left(seccion, 50);
                           rv.SeccionEquipo = seccion;
                       }) &&
                       paso([&] {
                           rv.EstiloBarras =
                               vb::Val(ArchivoIni().LeerClave(ArchivoIniEquipo, rv.SeccionEquipo,
                                                              QStringLiteral("FlatToolbars"), QStringLiteral("1")));
                       });
    if (!sigue) return;

    if (!cn.Conectado()) {
        LaunchParameters p;
        const bool conectado =
            paso([&] {
                p = parseLaunchParameters(fuente);
                rv.ParametroAdicional = p.ParametroAdicional;
                rv.MenuInicial = p.Menu;
                rv.UsuarioLogeado = p.UsuarioLogeado;
                rv.Caja = p.Caja;
            }) &&
            paso([&] {
                if (p.Servidor.startsWith(QLatin1Char('#'))) {
                    p.Servidor.remove(0, 1);
                    if (CadenaConexion.isEmpty())
                        CadenaConexion = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + p.BaseDeDatos +
                                         QStringLiteral(";User Id=") + p.Usuario + QStringLiteral(";Password=") +
                                         p.Password + QStringLiteral(";");
                }
            }) &&
            paso([&] {
                cn.Usuario = p.Usuario;
                cn.BaseDeDatos = p.BaseDeDatos;
                cn.Password = p.Password;
                cn.Servidor = ExtraeNombreServidor(p.Servidor);
            }) &&
            paso([&] {
                clsConexionDatos::setSqlServerDriver(ArchivoIni().LeerClave(
                    ArchivoIniEquipo, rv.SeccionEquipo, QStringLiteral("DriverODBC"), QStringLiteral("FreeTDS")));
            }) &&
            paso([&] {
                const bool incompletos = vb::Trim(p.Servidor).isEmpty() || vb::Trim(p.Usuario).isEmpty();
                cn.Conectar(incompletos, int(Tipo), CadenaConexion, true, true);
            });
        if (!conectado) return;
        if (!cn.Conectado()) {
            terminaPrograma(1);
            return;
        }
        try {
            ConfiguraTimeOut();
        } catch (...) {
        }
        const bool listo = paso([&] { rv.UsuarioLogeado = cn.Usuario; }) && paso([&] {
                               cn.Conexion().CommandTimeout = rv.TimeOutConsultas;
                               cn.Conexion().IsolationLevel = 256;
                           });
        if (!listo) return;
    }

    if (!cn.BaseDeDatos.isEmpty()) {
        const bool listo = paso([&] {
                               DatosAplicacion().CarpetaAplicacion = carpeta;
                               cn.Conexion().DefaultDatabase = cn.BaseDeDatos;
                           }) &&
                           paso([&] {
                               VentanaConsulta().CadenaConexion = cn.CadenaConexion();
                               VentanaConsulta().Activa = true;
                           }) &&
                           paso([&] {
                               VentanaConsulta().ArchivoConsultas = carpeta + QStringLiteral("consultas.qlr");
                               if (!catalogueFileExists(VentanaConsulta().ArchivoConsultas)) CreaArchivoConsultas();
                           }) &&
                           paso([&] { cn.Conexion().DefaultDatabase = cn.BaseDeDatos; }) &&
                           paso([&] { CargaConfiguracion(carpeta); });
        if (!listo) return;
    }
    paso([&] { RegistraControlAcceso(QString()); });
}
