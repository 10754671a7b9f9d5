/*
 * Turns a menu command into a command line and starts it: the program path comes from the command,
 * and the connection and session values follow as one parameter string. MenuExes builds the line
 * and starts it as two separately reported steps. The values are read from the shared
 * ConexionDatos and run values at each launch, so both must be filled beforehand.
 */
#include "Launcher.h"

#include "ErrorLog.h"
#include "RunValues.h"
#include "erplib/ConexionDatos.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/Vb.h"
#include "platform/Workstation.h"

namespace
{

// The access token that the ERP's programs expect among their launch parameters.
const QString TokenAcceso = QStringLiteral("zuve@");

} // namespace

QString launchParameters(const QString& ParametroExtra)
{
    clsConexionDatos& cn = ConexionDatos();
    const RunValues& rv = runValues();
    // The leading blank is what separates this string from the program, as menuExesCommandLine
    // appends it directly.
    return QStringLiteral(" ; @server=") + cn.Servidor + QStringLiteral("; @dbname=") + cn.BaseDeDatos +
           QStringLiteral("; @usuario=") + cn.Usuario + QStringLiteral("; @Password=") + cn.Password +
           QStringLiteral("; @ParametroAdicional=") + ParametroExtra + QStringLiteral("; ") + TokenAcceso +
           QStringLiteral(" ; @UsuarioLogeado = ") + rv.UsuarioLogeado + QStringLiteral("; @Caja=") + rv.Caja +
           QStringLiteral(";");
}

QString menuExesCommandLine(const QString& Comando, const QString& ParametroExtra)
{
    const QString parametros = launchParameters(ParametroExtra);
    // Mid counts from 1, so six characters are dropped: "shell:C:\APP\X.EXE" leaves
    // "C:\APP\X.EXE". A command with a backslash must therefore carry a prefix of that length.
    if (Comando.contains(QLatin1Char('\\'))) return workstation::localPath(vb::Mid(Comando, 7)) + parametros;

    const QString resto = vb::InStr(Comando, QStringLiteral("SHELL"), true) > 0 ? vb::Mid(Comando, 7) : Comando;
    // The program is the program folder and the command's first word; its arguments follow.
    const int blanco = resto.indexOf(QLatin1Char(' '));
    // The folder is joined without a separator, so it must end in one. "SHELL VENTAS.EXE /A" gives
    // the program VENTAS.EXE and the arguments " /A", which keep their blank; only the program is
    // quoted, so the arguments stay apart from it.
    const QString programa = runValues().CarpetaPrograma + (blanco < 0 ? resto : resto.left(blanco));
    const QString argumentos = blanco < 0 ? QString() : resto.mid(blanco);
    return workstation::quotedWhenBlanks(programa) + argumentos + parametros;
}

void MenuExes(const QString& Comando, const QString& ParametroExtra, qint64& Proceso)
{
    QString linea;
    const OnError onError = reportedAs(QStringLiteral("MenuExes"));
    // When the procedure ends here, Proceso keeps the value the caller gave it.
    if (!onError([&] { linea = menuExesCommandLine(Comando, ParametroExtra); })) return;
    if (!onError([&] { Proceso = workstation::Shell(linea, workstation::WindowStyle::NormalFocus); })) return;
    if (Proceso == 0)
        MsgBox(QStringLiteral("Opcion no Implementada!\nComuniquese con su proveedor de sistemas"), vb::vbCritical,
               QStringLiteral("Atención"));
}
