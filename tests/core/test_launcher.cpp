#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "common/TestSupport.h"
#include "core/Launcher.h"
#include "core/RunValues.h"
#include "core/Startup.h"
#include "erplib/ConexionDatos.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/Workstation.h"

namespace
{

// A program folder (with a blank in its name) holding the stand-in program, on the test database, with
// the run values a start would leave.
struct LauncherFixture {
    // The members are built before this body runs, so the database, the folder and the environment
    // variable are already there. The blank in the folder name makes a missing quote around the
    // path show up as a failed start or split arguments.
    LauncherFixture() : program("Mis Programas")
    {
        QFile::copy(binPath("argrecorder"), program.filePath("argrecorder"));
        // Execute permission is set explicitly so that the start does not depend on the mode the
        // copy ends up with.
        QFile(program.filePath("argrecorder")).setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
        // The "=" inside the password checks that reading a parameter splits at the first "=" and
        // keeps the rest.
        ConexionDatos().Password = "se=creta";
        // The closing slash is needed because the folder is put directly in front of the program
        // name.
        runValues().CarpetaPrograma = program.path() + "/";
        runValues().UsuarioLogeado = "ana";
        runValues().Caja = "3";
    }

    // Starts the command and waits for the stand-in to finish; its recorded lines (working folder first).
    QStringList run(const QString& command, const QString& extra = QString())
    {
        // Removed first, so that a start that records nothing cannot pass with the lines of an
        // earlier run.
        QFile::remove(out.filePath("args.txt"));
        qint64 pid = -1;
        MenuExes(command, extra, pid);
        // No process was started, so there is nothing to wait for; callers see the failure as an
        // empty list.
        if (pid <= 0) return {};
        while (workstation::processActive(pid))
            QThread::msleep(20);
        QFile f(out.filePath("args.txt"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    TestDatabase db;
    ScopedProgramFolder program;
    QTemporaryDir out;
    // Uses the path of the temporary folder, so this member must stay declared after it: members
    // are built in declaration order and destroyed in reverse.
    ScopedEnv recorderOut{"ARGRECORDER_OUT", QFile::encodeName(out.filePath("args.txt"))};
    ScopedErrorLog log;
    ScriptedDialogs dialogs;
};

} // namespace

TEST(MenuExes, CommandFormsStartTheProgramWithTheLaunchParameters)
{
    LauncherFixture f;
    const QString params = launchParameters("EXTRA");
    EXPECT_EQ(params, " ; @server=sqlite; @dbname=" + f.db.path() +
                          "; @usuario=demo; @Password=se=creta; @ParametroAdicional=EXTRA; zuve@ ;"
                          " @UsuarioLogeado = ana; @Caja=3;");

    const QString folderPath = f.program.path();
    // The same folder written with back slashes, for the form that names a full path instead of a
    // program in the program folder.
    QString windowsPath = folderPath;
    windowsPath.replace('/', '\\');
    // The 21 blanks after "@idarticulo=" separate arguments, so the started program receives
    // "@idarticulo=" and "1001" as two, not one padded value.
    const struct {
        const char* name;
        QString command;
        QStringList arguments;
    } cases[] = {
        {"shell: and no back slash",
         "shell:argrecorder @idarticulo=" + QString(21, ' ') + "1001",
         {"@idarticulo=", "1001"}},
        {"SHELL in any case", "Shell:argrecorder", {}},
        {"plain program name", "argrecorder -x", {"-x"}},
        {"back slash: the path as given", "shell:" + windowsPath + "\\argrecorder a", {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = f.run(c.command, "EXTRA");
        ASSERT_FALSE(lines.isEmpty());
        const QStringList arguments = lines.mid(1);
        EXPECT_EQ(arguments.mid(0, c.arguments.size()), c.arguments);
        // The rest is the launch parameter string, which the started program reads back whole.
        const LaunchParameters p = parseLaunchParameters(arguments.mid(c.arguments.size()).join(' '));
        EXPECT_EQ(p.Servidor, "sqlite");
        EXPECT_EQ(p.BaseDeDatos, f.db.path());
        EXPECT_EQ(p.Usuario, "demo");
        EXPECT_EQ(p.Password, "se=creta");
        EXPECT_EQ(p.ParametroAdicional, "EXTRA");
        EXPECT_EQ(p.UsuarioLogeado, "ana");
        EXPECT_EQ(p.Caja, "3");
    }
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

TEST(MenuExes, CommandLines)
{
    LauncherFixture f;
    QTemporaryDir driveC;
    // Maps drive C: to a temporary folder, so the Windows path in the last case has a known
    // translation.
    ScopedEnv drive("TORNAVEL_DRIVE_C", QFile::encodeName(driveC.path()));
    const QString params = launchParameters(QString());
    const QString folder = f.program.path() + "/";
    // A name without a back slash is looked up in the program folder and quoted. A full path has
    // its drive and slashes translated and gets no quotes.
    EXPECT_EQ(menuExesCommandLine("shell:Articulos @idarticulo=1", QString()),
              "\"" + folder + "Articulos\" @idarticulo=1" + params);
    EXPECT_EQ(menuExesCommandLine("Compras", QString()), "\"" + folder + "Compras\"" + params);
    EXPECT_EQ(menuExesCommandLine("shell:C:\\VELMORA\\Stock.exe /a", QString()),
              driveC.path() + "/VELMORA/Stock.exe /a" + params);
}

TEST(MenuExes, AProgramThatCannotStartIsNotImplemented)
{
    LauncherFixture f;
    // Starts at -1 so that the 0 expected below must have been set by the call.
    qint64 pid = -1;
    MenuExes("shell:NoExiste", QString(), pid);
    EXPECT_EQ(pid, 0);
    ASSERT_EQ(f.dialogs.boxes().size(), 1);
    EXPECT_EQ(f.dialogs.boxes()[0].prompt, "Opcion no Implementada!\nComuniquese con su proveedor de sistemas");
    EXPECT_EQ(f.dialogs.boxes()[0].title, "Atención");
    EXPECT_EQ(f.dialogs.boxes()[0].buttons, vb::vbCritical);
}
