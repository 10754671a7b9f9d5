#include <QApplication>
#include <QWidget>

#include <unistd.h>

#include "StartupWindow.h"
#include "viewers/ViewerWindows.h"

int main(int argc, char* argv[])
{
    // The embedded browser runs without its sandbox only when started as root.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tornavel"));
    // Links in the report pages open the linked viewers.
    ViewerWindows viewers;
    installViewerOpener(&viewers);

    QWidget* window = createStartupWindow();
    window->show();
    return app.exec();
}
