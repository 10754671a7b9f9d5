#pragma once

#include <QString>

#include "Links.h"

// Opening a linked viewer. The link handlers of the report windows (the voucher detail window and the
// viewers themselves) say what to open as a request; the viewers' library implements the opener and the
// program installs it at start-up. Without an opener a link opens nothing.

enum class ViewerKind {
    Stock,           // FrmControlDiferenciasTCSTOCK
    SalesVoucher,    // FrmControlDiferenciasCBTEDetalle, EsVenta True
    PurchaseVoucher, // FrmControlDiferenciasCBTEDetalle, EsVenta False
    Receipt,         // FrmControlDiferenciasRECIBODetalle (receipts and payments)
    Entry,           // FrmControlDiferenciasCBTECTABLE
};

enum class ViewerWindow {
    New,    // a new window for this request
    Shared, // the one shared entry viewer, created when there is none
};

struct ViewerRequest {
    ViewerKind kind = ViewerKind::SalesVoucher;
    VoucherKey key;
    // Cuenta of the voucher viewer, iCuenta of the entry viewer; empty when the link carries none.
    QString account;
    ViewerWindow window = ViewerWindow::New;

    // Mostrar's EsVenta: False only for a purchase voucher.
    bool esVenta() const { return kind != ViewerKind::PurchaseVoucher; }
    bool operator==(const ViewerRequest&) const = default;
};

class ViewerOpener
{
public:
    virtual ~ViewerOpener() = default;
    // Opens (or reloads, for the shared entry viewer) the window the request names: its Mostrar, then its
    // Show. The opener reports its own failures; nothing comes back to the link handler.
    virtual void open(const ViewerRequest& request) = 0;
};

// The caller keeps ownership of an installed opener; nullptr removes it.
void installViewerOpener(ViewerOpener* opener);
ViewerOpener* installedViewerOpener();
// Hands the request to the installed opener; nothing happens without one.
void openViewer(const ViewerRequest& request);

// The groups of voucher types that the link handlers tell apart (type codes compared without regard to
// letter case). Each handler decides what a group opens.
enum class VoucherGroup {
    None,
    ReceptionReport, // "IR", a stock voucher
    Sales,           // "FC", "NC", "DBC", "ND", "NCFP", "FP", "TK", "TKFC", "RM", "NP"
    Purchase,        // "FCC", "FPC", "NCC", "NDC", "NCCP", "OC", "RMC"
    Receipt,         // "CBFP", "CB", "CBCT"
    Payment,         // "PG", "OPG", "PGFP"
    EntryVoucher,    // "NCPE", shown as its accounting entry
    WorkOrder,       // "OT"
};
VoucherGroup voucherGroup(const QString& type);
