#include "ConsoleState.h"

#include "platform/Workstation.h"

QString exchangeFilePath(const ConsoleState& state, const QString& name)
{
    return workstation::findPathNoCase(workstation::localPath(state.mCarpeta + name));
}
