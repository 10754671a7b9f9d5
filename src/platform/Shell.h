#pragma once

#include <QString>

// Starting other programs and watching them (Shell, OpenProcess, GetExitCodeProcess).
namespace workstation {

enum class WindowStyle { Hidden = 0, NormalFocus = 1 };

// Starts a command line the Windows way: the program (quoted when it holds blanks), then its
// arguments, split as the Windows command line splits them. Returns the process id, or 0 when the
// program could not be started. The process runs on its own.
qint64 Shell(const QString& commandLine, WindowStyle style = WindowStyle::NormalFocus,
             const QString& workingFolder = QString());

// Starts `program` with `arguments` (no splitting). Returns the process id, or 0.
qint64 ShellProgram(const QString& program, const QStringList& arguments, WindowStyle style,
                    const QString& workingFolder = QString());

// GetExitCodeProcess(...) == STILL_ACTIVE for a process started here.
bool processActive(qint64 pid);

} // namespace workstation
