// Opening an order's page: a double-click on either order list shows that order in the shared voucher
// detail window.
#include <QTreeWidget>

#include "DailyLog.h"
#include "FrmTornavel.h"
#include "platform/Vb.h"
#include "platform/VbError.h"
#include "report/FrmConsCpteVtasDetalle.h"

namespace
{

// The selected row's text (an order's identifier: branch 4, number 8, letter 1) shown in the detail window
// as a voucher of type "NP". Each step that fails goes to the operator; after an ignore the next step runs,
// so the window is shown all the same.
void showSelectedOrder(QTreeWidget& list)
{
    const OnError onError = consoleErrors();
    QString TC;
    QString K, branch, number, letter;
    if (!onError([&] { TC = QStringLiteral("NP"); })) return;
    if (!onError([&] {
            const QList<QTreeWidgetItem*> selected = list.selectedItems();
            if (selected.isEmpty())
                throw VbError(VbError::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
            K = vb::Trim(selected.first()->text(0));
            branch = vb::Left(K, 4);
            number = vb::Mid(K, 5, 8);
            letter = vb::Right(K, 1);
        }))
        return;
    if (!onError([&] { FrmConsCpteVtasDetalle::instance().Load(); })) return;
    if (!onError([&] {
            // The purchase types would be read from the purchase tables; the console's orders are sales orders.
            static const QStringList purchases = {QStringLiteral("FCC"), QStringLiteral("FPC"), QStringLiteral("NCC"),
                                                  QStringLiteral("NDC"), QStringLiteral("OC"),  QStringLiteral("RMC")};
            const bool EsVenta = !purchases.contains(TC, Qt::CaseInsensitive);
            FrmConsCpteVtasDetalle::instance().Mostrar(TC, branch, number, letter, EsVenta);
        }))
        return;
    onError([&] {
        // A minimised window comes back as it was before (maximised or not): otherwise only its caption would
        // change, out of sight.
        FrmConsCpteVtasDetalle& window = FrmConsCpteVtasDetalle::instance();
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window.show();
        window.raise();
        window.activateWindow();
    });
}

} // namespace

void FrmTornavel::LstPedidos_DblClick()
{
    showSelectedOrder(*LstPedidos);
}

void FrmTornavel::LstUltimaSincro_DblClick()
{
    showSelectedOrder(*LstUltimaSincro);
}
