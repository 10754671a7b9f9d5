#include "StartupWindow.h"

#include <QMainWindow>

#include "core/Startup.h"

QWidget* createStartupWindow()
{
    // The start-up window's load: connect, load the configuration, record the entry. The console form
    // takes this window's place and makes the same call first in its own load.
    QString cadenaConexion;
    IniciaSistema(false, QString(), cadenaConexion, 3);

    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Tornavel"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(800, 600);
    return window;
}
