#pragma once

#include <QString>

// The workstation around the program: drive C:, the temporary folder, file names without regard to
// case, the message loop, the locale's currency digits.
namespace workstation
{

// Root folder standing for drive C: ($TORNAVEL_DRIVE_C, default ~/.tornavel/C); created on demand.
QString driveCRoot();
// Whether a path begins with a drive letter ("C:").
bool hasDriveLetter(const QString& path);
// A Windows path ("C:\CARAVEX\LeePedidos.cmd") as a path of this machine: drive C: under the root,
// "\" as "/". Paths without a drive letter only get their separators turned.
QString localPath(const QString& windowsPath);

// The existing file or folder whose name matches `path` without regard to letter case (each component
// is matched in its folder); `path` itself when nothing matches, so that it can be created.
QString findPathNoCase(const QString& path);

// Whether this user may make and remove files in the folder `folder` (write and search permission).
bool folderWritable(const QString& folder);

// An environment variable read without regard to the case of its name, as Windows reads it: the
// upper-case name when it is set, else the lower-case one.
QString environmentVariable(const char* name);

// The temporary folder, without a trailing separator.
QString tempFolder();

// Lets pending window messages run (DoEvents).
void DoEvents();

// Currency digits of the workstation locale (GetLocaleInfo LOCALE_ICURRDIGITS).
int localeCurrencyDigits();

// Names of this computer and of the operating-system user.
QString computerName();
QString userName();

} // namespace workstation
