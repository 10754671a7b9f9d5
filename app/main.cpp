#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <unistd.h>

#include "StartupWindow.h"
#include "platform/DesktopLanguage.h"
#include "totals/FrmMvVentasTotales.h"
#include "viewers/ViewerWindows.h"

int main(int argc, char* argv[])
{
    // The embedded browser runs without its sandbox only when started as root.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tornavel"));
    // Qt's own texts (the boxes' buttons, the date picker) in Spanish, as the program's.
    workstation::installSpanishTexts();
    // The pricing engine's totals dialog, for the ERP components that total a voucher (the console does not).
    installSalesTotalsDialog();
    // Links in the report pages open the linked viewers.
    ViewerWindows viewers;
    installViewerOpener(&viewers);

    QWidget* window = createStartupWindow();
    window->show();
    // Closing the console while a page window is open leaves the program running until the last one closes.
    const int result = app.exec();
    // Windows still open when the program ends (the console's exit button) go before the browser engine.
    QList<QPointer<QWidget>> open;
    for (QWidget* topLevel : QApplication::topLevelWidgets())
        if (!topLevel->parentWidget()) open.append(topLevel);
    for (const QPointer<QWidget>& topLevel : std::as_const(open))
        delete topLevel.data();
    return result;
}
