#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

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
};

// The first three lines of the voucher page and of the purchase request page: the head, the company and date
// band, and the title band (the type's description, when it has one, and the voucher's identifier).
void writePageTop(PageWriter& page, const VoucherKey& key);

// A value read as a Boolean: Null is False.
bool isTrue(const QVariant& value);

// Lines of the customer block, which the purchase request page and the viewers' voucher and receipt pages write
// too (values as markup): the name row up to the voucher's key; the cell that ends it (the complement of a sales
// voucher, empty elsewhere); the address rows; the remarks row (one bold cell per remark) with the contact row
// (left open), `personCaption` being "Contacto:" or "Usuario:"; the date that ends the contact row ("Inicio" on a
// sales voucher, "Comprometido" on a purchase request); and a sales voucher's vehicle row.
QString customerNameLine(const QString& name, const QString& account, const VoucherKey& key);
QString customerComplementLine(const QString& complement);
QString customerAddressLine(const QString& address, const QString& locality, const QString& postalCode,
                            const QString& date);
QString customerRemarksLine(const QStringList& remarks, const QString& personCaption, const QString& person,
                            const QString& telephone);
QString customerDateRowEnd(const QString& caption, const QString& date);
QString customerVehicleLine(Recordset& header);

// The customer block (name, account, address, remarks, contact; for sales the complement, start date,
// vehicle, seller and sale condition), one line per write.
void writeCustomerBlock(const VoucherPageParts& parts);

// Cells of the detail tables: a right-aligned value ("<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>"; as
// markup, or a value escaped), and a column heading ("<TD CLASS=TableCABDetalle" attributes ">" text "</TD>").
QString detailRightCell(const QString& value);
QString detailRightValue(const QVariant& value);
QString detailHeading(const QString& text, const QString& attributes = QString());

// The article lines as the purchase voucher, the purchase request and the viewers write them: the heading line
// (CODIGO, DESCRIPCION, UNIDAD, CANTIDAD, then the right-aligned `amounts`), and the line of the current row:
// trimmed code (its cell as a sales voucher or as a purchase voucher writes it), trimmed description, the unit
// (the field `unit`) and quantity, then the cells of the fields `amounts`.
QString articlesHeading(const QStringList& amounts);
enum class CodeCell { Sales, Purchase };
QString articleRow(Recordset& rs, CodeCell code, const QStringList& amounts,
                   const QString& unit = QStringLiteral("IdUnidad"));

// The heading lines of the TAREAS and OBSERVACIONES sections, which the viewers' voucher page writes too.
QString tareasHeading();
QString observacionesHeading();

// INSUMOS, TAREAS and OBSERVACIONES, each only when it has rows.
void writeLineSections(const VoucherPageParts& parts);
// The statements of the three sections: the voucher's rows by type (padded to 4), identifier and, for a sales
// voucher, the header's complement (a number; Null as 0).
QString insumosQuery(const VoucherKey& key, bool EsVenta, const QVariant& IdComplemento);
QString tareasQuery(const VoucherKey& key, bool EsVenta, const QVariant& IdComplemento);
QString observacionesQuery(const VoucherKey& key, bool EsVenta, const QVariant& IdComplemento);
// The row lines of the current row of a section's recordset. A Null quantity, hours or amount writes an empty
// cell.
QString insumosRow(Recordset& rs, bool EsVenta);
QString tareasRow(Recordset& rs);
QString observacionesRow(Recordset& rs);
// The HORAS cell of a task: its minutes (as their default text, read back taking "." only) in hours, "0.00" in the
// workstation's decimal form; nothing for Null minutes.
QString taskHours(const QVariant& minutes);

// The vouchers this one applies ("COMPROBANTES APLICADOS POR") and those that apply to it ("COMPROBANTES QUE
// APLICAN A"), the work order of a "PR" voucher and the reception reports of an "OC" or "RM" voucher, each
// only when it has rows.
void writeApplications(const VoucherPageParts& parts);
QString appliedByQuery(const VoucherKey& key);
QString applyingQuery(const VoucherKey& key);
QString workOrderQuery(const VoucherKey& key);
QString receptionReportsQuery(const VoucherKey& key);
// The heading line of an application section: its title with the voucher's key, and the column headings TC,
// COMPROBANTE, RECIBO (the detail page's) and IMPORTE.
QString applicationsHeading(const QString& title, const VoucherKey& key, bool receiptColumn);
// The reception reports' section alone, whatever the voucher's type (the viewers' voucher page writes it too).
void writeReceptionReportsSection(PageWriter& page, const VoucherKey& key);
QString appliedByRow(Recordset& rs);
QString applyingRow(Recordset& rs);
QString workOrderRow(Recordset& rs);
QString receptionReportRow(Recordset& rs);

// The totals footer of the voucher pages: three lines of `page` from the header row, the first built with
// `caption` (what follows "TOTAL" in the heading) and `taxes` (the IMPUESTOS value), both markup.
void writeTotalsFooter(PageWriter& page, Recordset& header, bool EsVenta, const std::function<QString()>& caption,
                       const std::function<QString()>& taxes);
// The voucher page's footer: the voucher's currency as the caption, and the internal taxes with, for sales, the
// three retentions added (a Null among them leaves the value empty).
void writeTotalsFooter(const VoucherPageParts& parts);
QString currencyCaption(Recordset& header, bool EsVenta);
QString taxesValue(Recordset& header, bool EsVenta);
QStringList totalsFooterLines(Recordset& header, bool EsVenta, const QString& caption);
