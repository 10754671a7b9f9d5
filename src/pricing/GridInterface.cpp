/*
 * Keeps a grid of texts in memory with a current row and column; reading or writing a cell and
 * moving the current position go through check first, while resizing pulls that position back
 * inside the grid.
 */
#include "GridInterface.h"

#include "platform/VbError.h"

MemoryFlexGrid::MemoryFlexGrid(int rows, int cols)
{
    // Columns come first so that setRows creates its rows at full width.
    setCols(cols);
    setRows(rows);
}

void MemoryFlexGrid::setRows(int rows)
{
    if (rows < 0) throw VbError(VbError::SubscriptOutOfRange, QStringLiteral("Invalid Rows value: %1").arg(rows));
    m_cells.resize(rows, QStringList(m_cols));
    // Shrinking to 3 rows while row 4 is current makes row 2 current; an emptied grid falls back
    // to 0.
    if (m_row >= rows) m_row = rows > 0 ? rows - 1 : 0;
}

void MemoryFlexGrid::setCols(int cols)
{
    if (cols < 0) throw VbError(VbError::SubscriptOutOfRange, QStringLiteral("Invalid Cols value: %1").arg(cols));
    m_cols = cols;
    for (QStringList& row : m_cells)
        row.resize(cols);
    if (m_col >= cols) m_col = cols > 0 ? cols - 1 : 0;
}

void MemoryFlexGrid::setRow(int row)
{
    // Column 0 fills the other index, so a grid without columns refuses every row.
    check(row, 0);
    m_row = row;
}

void MemoryFlexGrid::setCol(int col)
{
    check(0, col);
    m_col = col;
}

QString MemoryFlexGrid::TextMatrix(int row, int col) const
{
    check(row, col);
    return m_cells[row][col];
}

void MemoryFlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    check(row, col);
    m_cells[row][col] = text;
}

void MemoryFlexGrid::check(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= m_cols)
        throw VbError(VbError::SubscriptOutOfRange,
                      QStringLiteral("Subscript out of range: cell (%1, %2) of a grid of %3 x %4")
                          .arg(row)
                          .arg(col)
                          .arg(Rows())
                          .arg(m_cols));
}
