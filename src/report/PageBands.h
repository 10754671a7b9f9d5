#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

#include "Links.h"

class PageWriter;
class Recordset;

// The pieces that the voucher detail page and the viewers' pages write alike. Values go in escaped (Html.h),
// link values encoded (Links.h); the markup is the pages' own, byte for byte.

// "<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 BORDER=0>", the pages' table opener.
extern const QString TableOpener;
// "<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61><br>", which opens a list section's line.
extern const QString SectionOpener;
// "<FONT SIZE=1 FACE=' Times New Roman '><B>" + title + "</B>", a section's title (`title` is markup).
QString sectionTitle(const QString& title);
// The heading line of a list section: SectionOpener, its title, a table and its heading row (of colour
// `colour`) opened with the column headings `headings` (markup).
QString sectionHeading(const QString& title, const QString& headings, const QString& colour = QStringLiteral("aeaaea"));

// The company and date band, one line: the company name (Cfg "NOMBRE") and today's date (short date).
QString companyBand(const QString& company);

// The title band, one line. With the type's description: description, " - ", branch and number, a blank
// and the letter, "(Detallado)" and spacer rows, the table left open for the sections that follow. Without
// it: type, a blank, branch and number, a blank and the letter, "(Detallado)", and the table closed
// (TitleEnd::Closed) or, as the receipt page has it, the spacer rows with the table left open.
enum class TitleEnd { Closed, Open };
QString titleBand(const VoucherKey& key, const std::optional<QVariant>& description,
                  TitleEnd withoutDescription = TitleEnd::Closed);

// The statement of a voucher type's description, by its code as given.
QString voucherTypeQuery(const QString& TC);

// The company band as one line of `page`, the company name read from the configuration ("NOMBRE").
void writeCompanyBand(PageWriter& page);
// The title band as one line of `page`, the description being the first row's DESCRIPCION of
// `descriptionSql`; without a row, the band of a type without description.
void writeTitleBand(PageWriter& page, const VoucherKey& key, const QString& descriptionSql,
                    TitleEnd withoutDescription = TitleEnd::Closed);

// A detail row's cell: "<TD CLASS=TableRowdETALLE>" text "</TD>" (`text` is markup).
QString detailRowCell(const QString& text);
// A table cell holding a voucher link: "<TD CLASS=TableRowdETALLE><A HREF=" target ">" text "</TD>" (the
// anchor left open). `text` is markup (escape its values).
QString voucherLinkCell(const QString& target, const QString& text);

// The action history of a voucher: the heading line, and the row of the recordset's current row (action
// word, SYSTEMUSER under "COMENTARIO", FECHAHORA, USUARIO, PC).
QString historyHeading();
QString historyRow(Recordset& rs);
// "ALTA", "BAJA", "MODIFICACION" for "A", "B", "M" in any letter case; any other value as stored.
QString actionWord(const QVariant& tipoAccion);
// The statement of a voucher page's history: by type (padded to 4), identifier and, for a sales voucher, the
// header row's complement.
QString voucherHistoryQuery(const VoucherKey& key, bool EsVenta, const QVariant& IdComplemento);
// The history section: nothing when the voucher has no actions.
void writeHistory(PageWriter& page, Recordset& rs, const QString& sql);
// The history section of a voucher page: its statement built as a step of its own (a sales voucher's complement
// read from the page's `header` row), then the section.
void writeVoucherHistory(PageWriter& page, const VoucherKey& key, bool EsVenta, Recordset& header);

// The business-unit line, from the header row's UNegocio and unegociodescripcion.
QString businessUnitLine(Recordset& header);

// The entry link line that ends a page: "<br> <HR NOSHADE> <A HREF=" the entry link "> [VER ASIENTO] <HR
// NOSHADE>", with an account part when `account` is given.
QString entryLinkLine(const VoucherKey& key, const std::optional<QString>& account = std::nullopt);
// The closing lines of a voucher page, written whether or not the voucher was found: `tableEnd`, the entry
// link line, "</body></html>"; then the page file is closed.
void writeClosingLines(PageWriter& page, const VoucherKey& key, const std::optional<QString>& account = std::nullopt,
                       const QString& tableEnd = QStringLiteral("</TABLE>"));

// The list pages (the sales voucher list and the difference-control list). Their top: the head, the title band
// with `title` (the caller's text, escaped), the list table and its heading row of `headings`, one line each.
void writeListTop(PageWriter& page, const QString& title, const QStringList& headings);
// Their rows: `rs` opened on `sql`; per row, `beforeRow`, then "<TR>" and the row line; then "</TABLE>". Without
// rows the table stays open.
void writeListRows(PageWriter& page, Recordset& rs, const QString& sql, const std::function<QString()>& row,
                   const std::function<void()>& beforeRow = {});
