#include "TestSupport.h"

QString sourcePath(const QString& relative)
{
    return QStringLiteral(TORNAVEL_SOURCE_DIR "/") + relative;
}

QString binPath(const QString& relative)
{
    return QStringLiteral(TORNAVEL_BINARY_DIR "/bin/") + relative;
}
