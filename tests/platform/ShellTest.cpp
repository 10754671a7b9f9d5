/*
 * Starts real programs and batch files through the workstation functions and checks what comes
 * back: the split command line, the process id, the exit code and the files the program wrote. The
 * tests that run something start it, wait on its id until the process is gone, and only then read
 * the exit code or output, which is not final earlier. The programs are run by /bin/sh, so the
 * tests need a Unix-like system.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "DriveC.h"
#include "platform/AnsiFile.h"
#include "platform/Shell.h"

namespace
{

// Waits the way the console does: poll, pause, poll again; no time limit of our own (the test runner
// has one).
void waitForEnd(qint64 pid)
{
    // An id of 0, which a failed start gives, ends the loop at once because processActive is false
    // for it.
    while (workstation::processActive(pid))
        QThread::msleep(50);
}

// The literals hold letters such as ñ and í, so their bytes are decoded as UTF-8.
QString q(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(Shell, SplitsCommandLinesTheWindowsWay)
{
    struct Case {
        const char* line;
        QStringList parts;
    } cases[] = {
        {R"(java -jar C:\CARAVEX\CaravexWS3.jar OP:3 EMP:x)",
         {"java", "-jar", R"(C:\CARAVEX\CaravexWS3.jar)", "OP:3", "EMP:x"}},
        {R"("C:\Program Files\x.exe" a  b)", {R"(C:\Program Files\x.exe)", "a", "b"}},
        {R"(C:\dir\x.exe "a b" c)", {R"(C:\dir\x.exe)", "a b", "c"}},
        {R"(p a\\b "c\\" d)", {"p", R"(a\\b)", R"(c\)", "d"}},
        {R"(p \"x\" "y""z")", {"p", R"("x")", R"(y"z)"}},
        {R"(p a"b c"d)", {"p", "ab cd"}},
        {R"(p "")", {"p", ""}},
        {"  p\t a ", {"p", "a"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(workstation::splitCommandLine(q(c.line)), c.parts) << c.line;
}

TEST(Shell, StartsARealProcessAndSeesItEnd)
{
    // The one-second sleep keeps the process alive long enough for the check that it is active.
    const qint64 pid = workstation::Shell(q("/bin/sh -c \"sleep 1\""), workstation::WindowStyle::Hidden);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(workstation::processActive(pid));
    waitForEnd(pid);
    EXPECT_FALSE(workstation::processActive(pid));
}

TEST(Shell, AWatchedProcessGivesItsExitCodeOnceItHasEnded)
{
    const qint64 running = workstation::ShellProgramWatched(q("/bin/sh"), {q("-c"), q("sleep 0.3; exit 7")},
                                                            workstation::WindowStyle::Hidden);
    ASSERT_GT(running, 0);
    EXPECT_EQ(workstation::processExitCode(running), workstation::StillActive);
    waitForEnd(running);
    EXPECT_EQ(workstation::processExitCode(running), 7);
    EXPECT_EQ(workstation::processExitCode(running), 7); // read again, the same

    // $$ is the shell's own id, so it ends by signal 9 instead of exiting; the code expected is
    // then 128 plus the signal, 137.
    const qint64 killed =
        workstation::ShellProgramWatched(q("/bin/sh"), {q("-c"), q("kill -9 $$")}, workstation::WindowStyle::Hidden);
    waitForEnd(killed);
    EXPECT_EQ(workstation::processExitCode(killed), 128 + 9);
    EXPECT_EQ(
        workstation::ShellProgramWatched(q("tornavel-no-such-program-on-path"), {}, workstation::WindowStyle::Hidden),
        0);
}

TEST(Shell, ArgumentsAndWorkingFolderReachTheProgram)
{
    QTemporaryDir dir;
    // After -c and its script, sh takes the next argument as $0, so "$@" starts at "a b". printf
    // repeats its format for each argument, which shows that the space did not split one. The
    // relative out.txt lands in dir only if the working folder was applied.
    const qint64 pid = workstation::ShellProgram(
        q("/bin/sh"), {q("-c"), q("printf '%s|' \"$@\" > out.txt"), q("sh"), q("a b"), q("ñ")},
        workstation::WindowStyle::Hidden, dir.path());
    ASSERT_GT(pid, 0);
    waitForEnd(pid);
    QFile out(dir.filePath("out.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(out.readAll()), q("a b|ñ|"));
}

TEST(Shell, MissingProgramGivesZero)
{
    QTemporaryDir dir;
    EXPECT_EQ(workstation::Shell(dir.filePath("no-such-program") + " x"), 0);
    EXPECT_EQ(workstation::Shell(q("tornavel-no-such-program-on-path")), 0);
    EXPECT_EQ(workstation::Shell(dir.filePath("missing.cmd")), 0);
    EXPECT_EQ(workstation::Shell(QString()), 0);
    EXPECT_FALSE(workstation::processActive(0));
    EXPECT_FALSE(workstation::processActive(-1));
}

TEST(Shell, RunsABatchFileWithItsWindowsPathsMapped)
{
    DriveC drive;
    const QDir dir(drive.base());
    QDir().mkpath(dir.filePath("C/CARAVEX"));
    // The console writes PRODUCTOS.txt; the batch names it productos.txt.
    writeAnsiLines(dir.filePath("C/CARAVEX/PRODUCTOS.txt"), {q("1\tArtículo")});
    writeAnsiLines(dir.filePath("C/CARAVEX/copia.cmd"), {
                                                            q("@echo off"),
                                                            q("Rem cat C:\\CARAVEX\\nada.txt > C:\\CARAVEX\\rem.txt"),
                                                            q("cat C:\\CARAVEX\\productos.txt> C:\\CARAVEX\\COPIA.txt"),
                                                            q("pause"),
                                                            q("exit"),
                                                        });
    const qint64 pid = workstation::Shell(q("C:\\CARAVEX\\copia.cmd"), workstation::WindowStyle::Hidden);
    ASSERT_GT(pid, 0);
    // The batch contains a pause, and this wait has no limit: a pause that held out for a key
    // would hang the test here.
    waitForEnd(pid);
    EXPECT_EQ(readAnsiLines(dir.filePath("C/CARAVEX/COPIA.txt")), QStringList{q("1\tArtículo")});
    // The redirection would create rem.txt even if cat failed, so its absence shows that the Rem
    // line was not run.
    EXPECT_FALSE(QFile::exists(dir.filePath("C/CARAVEX/rem.txt")));
}

TEST(Shell, AWatchedBatchKeepsTheExitCodeOfEachCommand)
{
    DriveC drive;
    const QDir dir(drive.base());
    QDir().mkpath(dir.filePath("C/CARAVEX"));
    // A bare exit keeps the 3 although a later true gave 0, whereas exit 0 replaces the earlier 2
    // and stops before the next line. Commands are recorded trimmed and with their Windows paths
    // as written, and a line joined by && counts as one.
    const struct {
        QStringList lines;
        QList<workstation::BatchCommand> commands; // as they ran
        int exitCode;
    } cases[] = {
        {{q("@echo off"), q("Rem false"), q("true"), q("sh -c 'exit 3'"), q("  true  "), q("exit")},
         {{q("true"), 0}, {q("sh -c 'exit 3'"), 3}, {q("true"), 0}},
         3},
        {{q("sh -c 'exit 2'"), q("exit 0"), q("true")}, {{q("sh -c 'exit 2'"), 2}}, 0},
        {{q("@echo off"), q("Rem nada")}, {}, 0},
        {{q("touch C:\\CARAVEX\\hecho.txt && true"), q("false")},
         {{q("touch C:\\CARAVEX\\hecho.txt && true"), 0}, {q("false"), 1}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(q(" / ")).toStdString());
        writeAnsiLines(dir.filePath("C/CARAVEX/lote.cmd"), c.lines);
        const qint64 pid =
            workstation::ShellProgramWatched(q("C:\\CARAVEX\\lote.cmd"), {}, workstation::WindowStyle::Hidden);
        ASSERT_GT(pid, 0);
        waitForEnd(pid);
        EXPECT_EQ(workstation::processExitCode(pid), c.exitCode);
        // This has to be the first read, since it empties the list; the exit code can be read
        // repeatedly.
        EXPECT_EQ(workstation::batchCommands(pid), c.commands);
        EXPECT_TRUE(workstation::batchCommands(pid).isEmpty()) << "handed over once";
    }
    // A process that is not a watched batch has no commands.
    const qint64 plain =
        workstation::ShellProgramWatched(q("/bin/sh"), {q("-c"), q("exit 0")}, workstation::WindowStyle::Hidden);
    waitForEnd(plain);
    EXPECT_TRUE(workstation::batchCommands(plain).isEmpty());
}
