#pragma once

#include <QString>
#include <QStringList>

#include "Links.h"

class PageWriter;
class Recordset;

// The sections of the voucher page (VoucherPage.h), each written only when the voucher's header row was
// found. They share the page being written, the voucher's key as the window passed it, its family and the
// header row, which stays on its one row while the page is written.
struct VoucherPageParts {
    PageWriter& page;
    VoucherKey key;
    bool EsVenta;
    Recordset& header;

    // Branch, number and letter joined: the voucher's identifier in the tables.
    QString idComprobante() const { return key.branch + key.number + key.letter; }
};

// The customer block (name, account, address, remarks, contact; for sales the complement, start date,
// vehicle, seller and sale condition), one line per write.
void writeCustomerBlock(const VoucherPageParts& parts);

// INSUMOS, TAREAS and OBSERVACIONES, each only when it has rows.
void writeLineSections(const VoucherPageParts& parts);
// The statements of the three sections: the voucher's rows by type (padded to 4), identifier and, for a sales
// voucher, the header's complement (a number; Null as 0).
QString insumosQuery(const VoucherPageParts& parts);
QString tareasQuery(const VoucherPageParts& parts);
QString observacionesQuery(const VoucherPageParts& parts);
// The row lines of the current row of a section's recordset.
QString insumosRow(Recordset& rs, bool EsVenta);
QString tareasRow(Recordset& rs);
QString observacionesRow(Recordset& rs);

// The totals footer: three lines from the header row. `caption` is the currency caption after "TOTAL".
void writeTotalsFooter(const VoucherPageParts& parts);
QString currencyCaption(Recordset& header, bool EsVenta);
QStringList totalsFooterLines(Recordset& header, bool EsVenta, const QString& caption);
