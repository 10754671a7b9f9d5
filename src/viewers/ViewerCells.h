#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class Recordset;

// Cells and headings that the viewers' pages write alike. Values go in escaped.
namespace viewercells
{

// "<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>" + the value + "</TD>": an amount or quantity cell.
QString rightCell(const QVariant& value);
inline const QString RightCellOpener = QStringLiteral("<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>");

// A detail section's opening line: its row and wide cell, its title, its table and the column titles'
// row (BGCOLOR aeaaea) begun with `columns`, which end it.
QString detailHeading(const QString& title, const QString& columns);

// The article lines' heading: CODIGO, DESCRIPCION, UNIDAD, CANTIDAD, then the right-aligned `amounts`.
QString articlesHeading(const QStringList& amounts);
// An article line: trimmed code (written as a sales voucher does, or as a purchase voucher does), trimmed
// description, unit and quantity, then the cells of the fields `amounts`.
enum class CodeCell { Sales, Purchase };
QString articleRow(Recordset& rs, CodeCell code, const QStringList& amounts);

} // namespace viewercells
