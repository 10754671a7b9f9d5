#include "ConsoleState.h"

#include "platform/AnsiFile.h"
#include "platform/Workstation.h"

QString exchangeFilePath(const ConsoleState& state, const QString& name)
{
    return workstation::findPathNoCase(workstation::localPath(state.mCarpeta + name));
}

QString exchangeFolderPath(const ConsoleState& state)
{
    return exchangeFilePath(state, QString());
}

void appendToExchangeFile(const ConsoleState& state, const QString& name, const QString& text)
{
    AnsiFile file(exchangeFilePath(state, name), AnsiFile::Append);
    file.PrintLine(text);
    workstation::DoEvents();
    file.Close();
}
