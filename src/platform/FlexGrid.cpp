/*
 * Keeps a text grid in memory as a list of rows with a current cell, and tells a view and the
 * owner's two handlers about changes. Calls that take a row or column check it and throw before
 * altering anything. Resizing the grid and removing the current row share one routine that orders
 * leaving, changing, clamping, notifying the view and entering; plain cursor moves have their own.
 * Each row's text list is kept as long as the column count.
 */
#include "FlexGrid.h"

#include "VbError.h"

namespace
{

VbError outsideTheGrid(int row, int col, int rows, int cols)
{
    return VbError(VbError::SubscriptOutOfRange,
                   QStringLiteral("Subscript out of range: cell (%1, %2) of a grid of %3 x %4")
                       .arg(row)
                       .arg(col)
                       .arg(rows)
                       .arg(cols));
}

VbError invalidRow(int row)
{
    return VbError(FlexGrid::InvalidRowValue, QStringLiteral("Invalid Row value: %1").arg(row));
}

VbError invalidCol(int col)
{
    return VbError(FlexGrid::InvalidColValue, QStringLiteral("Invalid Col value: %1").arg(col));
}

} // namespace

QString FlexGrid::TextArray(int index) const
{
    const int cols = Cols();
    if (cols <= 0 || index < 0) throw outsideTheGrid(index, 0, Rows(), cols);
    // With 3 columns, index 7 is row 2, column 1 (7 / 3 and 7 % 3); an index past the last cell
    // gives a row that TextMatrix rejects.
    return TextMatrix(index / cols, index % cols);
}

void FlexGrid::setTextArray(int index, const QString& text)
{
    const int cols = Cols();
    if (cols <= 0 || index < 0) throw outsideTheGrid(index, 0, Rows(), cols);
    setTextMatrix(index / cols, index % cols, text);
}

MemoryFlexGrid::MemoryFlexGrid(int rows, int cols)
{
    if (rows < 0) throw invalidRow(rows);
    if (cols < 0) throw invalidCol(cols);
    m_cols = cols;
    m_widths = QList<int>(cols, DefaultColWidth);
    m_rows.resize(rows);
    for (GridRow& row : m_rows)
        resizeRow(row);
    // No event is raised for the starting cell; a grid with only the header row, or none, starts
    // on row 0.
    m_row = rows > FixedRows() ? FixedRows() : 0;
}

void MemoryFlexGrid::setRows(int rows)
{
    if (rows < 0) throw invalidRow(rows);
    if (rows == Rows()) return;
    const int before = Rows();
    // Shrinking from 5 rows to 3 with row 3 current takes the cell away (3 <= 3), and clamping
    // puts it on row 2; growing from 5 to 8 reports rows from 5 on.
    changeUnderCursor(rows <= m_row, qMin(before, rows), [&] {
        m_rows.resize(rows);
        for (int r = before; r < rows; ++r)
            resizeRow(m_rows[r]);
    });
}

void MemoryFlexGrid::setCols(int cols)
{
    if (cols < 0) throw invalidCol(cols);
    if (cols == m_cols) return;
    // A column change alters every row, so the view is told from row 0.
    changeUnderCursor(cols <= m_col, 0, [&] {
        m_cols = cols;
        m_widths.resize(cols, DefaultColWidth);
        for (GridRow& row : m_rows)
            resizeRow(row);
    });
}

void MemoryFlexGrid::setRow(int row)
{
    if (row < 0 || row >= Rows()) throw invalidRow(row);
    moveTo(row, m_col);
}

void MemoryFlexGrid::setCol(int col)
{
    if (col < 0 || col >= m_cols) throw invalidCol(col);
    moveTo(m_row, col);
}

QString MemoryFlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    return m_rows[row].text[col];
}

void MemoryFlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    QString& cell = m_rows[row].text[col];
    if (cell == text) return; // a view shows it already
    cell = text;
    cellChanged(row, col);
}

int MemoryFlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= m_cols) throw outsideTheGrid(0, col, Rows(), m_cols);
    return m_widths[col];
}

void MemoryFlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= m_cols) throw outsideTheGrid(0, col, Rows(), m_cols);
    // A negative width brings back the default; 0 is kept as given.
    m_widths[col] = twips < 0 ? DefaultColWidth : twips;
    columnWidthChanged(col);
}

void MemoryFlexGrid::setWidth(int twips)
{
    m_width = qMax(twips, 0);
}

void MemoryFlexGrid::Clear()
{
    for (GridRow& row : m_rows) {
        row.text.fill(QString());
        row.data = 0;
    }
    gridChanged(0);
}

void MemoryFlexGrid::AddItem(const QString& item, int index)
{
    const int rows = Rows();
    if (index == -1) index = rows;
    // Nothing can go above the header row, but an empty grid accepts index 0, since the lower
    // bound is then qMin(1, 0).
    if (index < qMin(FixedRows(), rows) || index > rows) throw invalidRow(index);
    GridRow row;
    row.text = item.split(QLatin1Char('\t'));
    // Surplus TAB fields are dropped and missing ones become empty cells.
    resizeRow(row);
    m_rows.insert(index, row);
    if (rows > 0 && index <= m_row) ++m_row; // the current cell stays with its row
    gridChanged(index);
}

void MemoryFlexGrid::RemoveItem(int index)
{
    if (index < FixedRows() || index >= Rows()) throw invalidRow(index);
    if (Rows() - FixedRows() <= 1)
        throw VbError(CannotRemoveLastRow, QStringLiteral("Cannot remove last non-fixed row"));
    if (index != m_row) {
        m_rows.removeAt(index);
        if (index < m_row) --m_row;
        gridChanged(index);
        return;
    }
    // The next row slides into the removed position; if the last row went, clamping steps back
    // one.
    changeUnderCursor(true, index, [&] { m_rows.removeAt(index); });
}

qint64 MemoryFlexGrid::RowData(int row) const
{
    if (row < 0 || row >= Rows()) throw invalidRow(row);
    return m_rows[row].data;
}

void MemoryFlexGrid::setRowData(int row, qint64 value)
{
    if (row < 0 || row >= Rows()) throw invalidRow(row);
    m_rows[row].data = value;
}

quint32 MemoryFlexGrid::CellBackColor() const
{
    return cellColours(m_row, m_col).back.value_or(BackColor);
}

void MemoryFlexGrid::setCellBackColor(quint32 colour)
{
    paintCurrentCell(&CellColours::back, colour);
}

quint32 MemoryFlexGrid::CellForeColor() const
{
    return cellColours(m_row, m_col).fore.value_or(ForeColor);
}

void MemoryFlexGrid::setCellForeColor(quint32 colour)
{
    paintCurrentCell(&CellColours::fore, colour);
}

void MemoryFlexGrid::paintCurrentCell(std::optional<quint32> CellColours::*which, quint32 colour)
{
    checkCell(m_row, m_col);
    GridRow& row = m_rows[m_row];
    // The whole row gets its colour list when its first cell is painted; from then on the list
    // must stay as long as the column count.
    if (row.colours.isEmpty()) row.colours.resize(m_cols);
    row.colours[m_col].*which = colour;
    cellChanged(m_row, m_col);
}

MemoryFlexGrid::CellColours MemoryFlexGrid::cellColours(int row, int col) const
{
    checkCell(row, col);
    const GridRow& r = m_rows[row];
    return r.colours.isEmpty() ? CellColours() : r.colours[col];
}

void MemoryFlexGrid::moveTo(int row, int col)
{
    if (row == m_row && col == m_col) return;
    raise(LeaveCell);
    m_row = row;
    m_col = col;
    // The view learns of the new position before the EnterCell handler runs.
    currentCellChanged();
    raise(EnterCell);
}

void MemoryFlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= m_cols) throw outsideTheGrid(row, col, Rows(), m_cols);
}

void MemoryFlexGrid::resizeRow(GridRow& row) const
{
    row.text.resize(m_cols);
    if (!row.colours.isEmpty()) row.colours.resize(m_cols);
}

void MemoryFlexGrid::changeUnderCursor(bool leaves, int firstRow, const std::function<void()>& change)
{
    // Judged before the change: a grid with no rows or no columns has no cell to leave.
    const bool hadCell = Rows() > 0 && m_cols > 0;
    if (leaves && hadCell) raise(LeaveCell);
    change();
    clampCurrent();
    gridChanged(firstRow);
    // A change down to zero rows or columns raises LeaveCell with no EnterCell after it.
    if (leaves && hadCell && Rows() > 0 && m_cols > 0) raise(EnterCell);
}

void MemoryFlexGrid::clampCurrent()
{
    // The inner qMax keeps the upper bound at 0 on an empty grid, as qBound needs a minimum no
    // greater than its maximum.
    m_row = qBound(0, m_row, qMax(Rows() - 1, 0));
    m_col = qBound(0, m_col, qMax(m_cols - 1, 0));
}

void MemoryFlexGrid::raise(const std::function<void()>& event) const
{
    const std::function<void()> handler = event; // a handler may replace itself while it runs
    if (handler) handler();
}
