#pragma once

#include <QString>
#include <QStringList>

// Starting other programs and watching them (Shell, OpenProcess, GetExitCodeProcess).
namespace workstation
{

// Hidden: the program reads from and writes to nothing (as in a hidden console window); NormalFocus: it
// shares this program's input and output.
enum class WindowStyle { Hidden = 0, NormalFocus = 1 };

// Starts a command line the Windows way: the program (quoted when it holds blanks), then its
// arguments, split as the Windows command line splits them. Returns the process id, or 0 when the
// program could not be started. The process runs on its own. A program path with a drive letter is a
// path under the drive C: root; a batch file (.cmd, .bat) runs through the shell, see ShellProgram.
qint64 Shell(const QString& commandLine, WindowStyle style = WindowStyle::NormalFocus,
             const QString& workingFolder = QString());

// Starts `program` with `arguments` (no splitting). Returns the process id, or 0.
// A batch file runs under /bin/sh: the lines that only matter to cmd ("@echo off", "Rem ...", "pause")
// are left out, and Windows paths in its lines ("C:\CARAVEX\x.txt") become paths of this machine,
// each matched to an existing file without regard to letter case. The batch ends with the exit code of its
// first command that failed (0 when none did), at "exit" or at its last line.
qint64 ShellProgram(const QString& program, const QStringList& arguments, WindowStyle style,
                    const QString& workingFolder = QString());

// The same as a child of this program, so that its exit code can be read (processExitCode) once it ends. A batch
// file run this way also keeps the exit code of each of its commands (batchCommands).
qint64 ShellProgramWatched(const QString& program, const QStringList& arguments, WindowStyle style,
                           const QString& workingFolder = QString());

// One command of a batch file: its line as the batch file holds it, and the exit code it ended with.
struct BatchCommand {
    QString line;
    int exitCode = 0;
    bool operator==(const BatchCommand&) const = default;
};

// The commands of a batch file started by ShellProgramWatched that ran to their end, in the order they ran; empty
// for any other process. Read once the process has ended: the record is handed over once and then forgotten.
QList<BatchCommand> batchCommands(qint64 pid);

// GetExitCodeProcess(...) == STILL_ACTIVE for a process started here.
bool processActive(qint64 pid);

// GetExitCodeProcess: StillActive while the process runs, then its exit code (128 + the signal for one that
// a signal ended). A process not started by ShellProgramWatched gives 0 once it has ended: its code is not
// known here.
inline constexpr int StillActive = 259;
int processExitCode(qint64 pid);

// A Windows command line as its program and arguments: the program runs to the first blank (or is
// quoted), the arguments follow the Windows rules for quotes and back slashes.
QStringList splitCommandLine(const QString& commandLine);

// A path as a command line writes it: in double quotes when it holds a blank and no quote yet.
QString quotedWhenBlanks(const QString& path);

} // namespace workstation
