/*
 * Finds, deletes and appends the files of the exchange folder, and keeps count of the lines an
 * operation gave up writing. The file functions all go through exchangeFilePath, which turns the
 * console's Windows-style name into a path of this machine whatever its letter case. The counts
 * live in IgnoredWrites and are bounded by a Scope, which must end before the object it refers to.
 */
#include "ConsoleState.h"

#include <algorithm>

#include <QDir>
#include <QFile>

#include "platform/AnsiFile.h"
#include "platform/VbError.h"
#include "platform/Workstation.h"

// The current counts are copied before they are cleared, so a scope opened inside another starts
// from nothing and its end brings the outer counts back.
IgnoredWrites::Scope::Scope(IgnoredWrites& writes)
    : m_writes(writes), m_wasActive(writes.m_active), m_saved(writes.m_files)
{
    m_writes.m_active = true;
    m_writes.m_files.clear();
}

IgnoredWrites::Scope::~Scope()
{
    m_writes.m_active = m_wasActive;
    m_writes.m_files = m_saved;
}

bool IgnoredWrites::ignored(const QString& name) const
{
    return std::any_of(m_files.cbegin(), m_files.cend(),
                       [&](const File& file) { return file.name.compare(name, Qt::CaseInsensitive) == 0; });
}

void IgnoredWrites::lose(const QString& name, qint64 lines)
{
    for (File& file : m_files) {
        if (file.name.compare(name, Qt::CaseInsensitive) == 0) {
            file.lines += lines;
            return;
        }
    }
    // The first failure fixes the spelling and the place in the list; later ones in another letter
    // case add to the same entry.
    m_files.append({name, lines});
}

QString exchangeFilePath(const ConsoleState& state, const QString& name)
{
    return workstation::findPathNoCase(workstation::localPath(state.mCarpeta + name));
}

QString exchangeFolderPath(const ConsoleState& state)
{
    return exchangeFilePath(state, QString());
}

void deleteExchangeFile(const ConsoleState& state, const QString& name)
{
    const QDir folder(exchangeFolderPath(state));
    // Name filters of QDir ignore letter case unless told otherwise, so one name finds all its
    // spellings. Hidden and System are asked for because entryList leaves such files out by
    // default.
    const QStringList copies = folder.entryList({name}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& copy : copies) {
        QFile file(folder.filePath(copy));
        if (!file.remove())
            throw VbError(VbError::PathFileAccess,
                          QStringLiteral("Path/File access error: %1 (%2)")
                              .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    }
}

void appendToExchangeFile(const ConsoleState& state, const QString& name, const QString& text)
{
    AnsiFile file(exchangeFilePath(state, name), AnsiFile::Append);
    file.PrintLine(text);
    workstation::DoEvents();
    file.Close();
}
