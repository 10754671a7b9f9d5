#include "StartupWindow.h"

#include "sync/FrmTornavel.h"

QWidget* createStartupWindow()
{
    // The console is the start-up window; its load connects, loads the configuration, records the entry
    // and prepares the exchange folder.
    auto* window = new FrmTornavel;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    return window;
}
