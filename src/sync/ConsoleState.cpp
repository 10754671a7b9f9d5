#include "ConsoleState.h"

#include <QDir>
#include <QFile>

#include "platform/AnsiFile.h"
#include "platform/VbError.h"
#include "platform/Workstation.h"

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
