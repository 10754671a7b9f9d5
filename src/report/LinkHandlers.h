#pragma once

#include <QString>

#include <optional>

#include "ViewerRequest.h"

// The link handlers of the report windows (each window's wbExplorer_BeforeNavigate2), as one table: what a link
// in the pages of the voucher detail window or of one of the four viewers asks for.
enum class LinkHandler {
    Detail,  // FrmConsCpteVtasDetalle
    Stock,   // FrmControlDiferenciasTCSTOCK
    Voucher, // FrmControlDiferenciasCBTEDetalle
    Receipt, // FrmControlDiferenciasRECIBODetalle
    Entry,   // FrmControlDiferenciasCBTECTABLE
};

// What a link asks of its handler: whether the browser's navigation is cancelled, the viewer to open, and the
// article of an article link. Any other address (the page file itself) goes on.
struct LinkAction {
    bool cancel = false;
    std::optional<ViewerRequest> request;
    std::optional<QString> article;
};

// Reads `URL` as the handler reads its links (LinkReading: the voucher viewer reads the account part, the
// receipt and entry viewers take article links) and says what it opens:
// - a voucher link is cancelled and opens, by its type's group: a reception report its stock viewer (from the
//   detail window and the voucher viewer only), a sales voucher or a work order (work orders from the detail
//   window only) the sales voucher viewer, a purchase voucher the purchase voucher viewer, a receipt or payment
//   the receipt viewer (from the entry viewer: its entry, in a new window), an "NCPE" the shared entry viewer
//   (not from the receipt and entry viewers); a type of no group opens nothing. The voucher viewers get the
//   link's account;
// - an entry link is cancelled and opens the shared entry viewer with the link's account, except in the entry
//   viewer, which follows it;
// - an article link is cancelled and names its article;
// - a voucher, entry or article link whose leading marker has no value (no type, no article) is cancelled and
//   opens nothing, like a voucher link of no group.
LinkAction linkAction(LinkHandler handler, const QString& URL);
