#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class Recordset;

// Cells and headings that the viewers' pages write alike. Values go in escaped.
namespace viewercells
{

// An amount or quantity cell of a value (report/VoucherSections.h's detailRightCell, the value escaped).
QString rightCell(const QVariant& value);

// The article lines' heading: CODIGO, DESCRIPCION, UNIDAD, CANTIDAD, then the right-aligned `amounts`.
QString articlesHeading(const QStringList& amounts);
// An article line: trimmed code (written as a sales voucher does, or as a purchase voucher does), trimmed
// description, unit and quantity, then the cells of the fields `amounts`.
enum class CodeCell { Sales, Purchase };
QString articleRow(Recordset& rs, CodeCell code, const QStringList& amounts);

} // namespace viewercells
