#include <QApplication>
#include <QWidget>

#include <unistd.h>

#include "StartupWindow.h"
#include "totals/FrmMvVentasTotales.h"

int main(int argc, char* argv[])
{
    // The embedded browser runs without its sandbox only when started as root.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tornavel"));
    // The pricing engine's totals dialog, for the ERP components that total a voucher (the console does not).
    installSalesTotalsDialog();

    QWidget* window = createStartupWindow();
    window->show();
    return app.exec();
}
