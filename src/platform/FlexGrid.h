#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

// A flex grid (MSFlexGrid) as the voucher forms and the pricing engine use it: text cells by row and column
// (both from 0), row 0 the one fixed (header) row, no fixed column, column widths in twips and a current cell
// (Row, Col). Reading or writing a cell outside the grid raises VbError 9; assigning a Row or Col outside it
// raises VbError 30009 ("Invalid Row value") or 30010 ("Invalid Col value").
class FlexGrid
{
public:
    enum : long { InvalidRowValue = 30009, InvalidColValue = 30010, CannotRemoveLastRow = 30015 };

    virtual ~FlexGrid() = default;

    virtual int Rows() const = 0;
    virtual void setRows(int rows) = 0;
    virtual int Cols() const = 0;
    virtual void setCols(int cols) = 0;
    int FixedRows() const { return 1; }
    virtual int Row() const = 0;
    virtual void setRow(int row) = 0;
    virtual int Col() const = 0;
    virtual void setCol(int col) = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
    virtual void setTextMatrix(int row, int col, const QString& text) = 0;
    // The cells numbered row after row: TextArray(row * Cols + col) is TextMatrix(row, col).
    QString TextArray(int index) const;
    void setTextArray(int index, const QString& text);
    virtual int ColWidth(int col) const = 0; // twips
    virtual void setColWidth(int col, int twips) = 0;
    virtual int Width() const = 0; // twips
    // Empties the text of every cell (and the memory grid's row data); rows, columns, widths, colours and the
    // current cell stay.
    virtual void Clear() = 0;
    // Inserts a row before row `index` (-1: after the last one), its cells taken from `item` split at TABs.
    virtual void AddItem(const QString& item, int index = -1) = 0;
    // Removes row `index`; a fixed row, a row outside the grid (30009) and the last non-fixed row (30015)
    // cannot be removed.
    virtual void RemoveItem(int index) = 0;
};

// The grid kept in memory: the engine's grid for callers without a window, and the model behind the grid
// control (FlexGridWidget), which shows it.
//
// The current cell: every change of it, by code or by the operator, raises LeaveCell while the old cell is still
// current, then EnterCell on the new one; an assignment that leaves it where it is raises nothing. Rows and
// columns added or removed before the current cell carry it along with its row; removing its row (RemoveItem,
// or Rows / Cols shrunk past it) is a change: LeaveCell is raised before the row goes, and the cell then moves
// to the same position, or to the last row or column when the grid has become too small. A fresh grid starts
// on the first cell after the fixed row.
class MemoryFlexGrid : public FlexGrid
{
public:
    explicit MemoryFlexGrid(int rows = 2, int cols = 2);

    // Events, one handler each (the owning form's); none set, nothing happens.
    std::function<void()> LeaveCell;
    std::function<void()> EnterCell;

    int Rows() const override { return int(m_rows.size()); }
    void setRows(int rows) override;
    int Cols() const override { return m_cols; }
    void setCols(int cols) override;
    int Row() const override { return m_row; }
    void setRow(int row) override;
    int Col() const override { return m_col; }
    void setCol(int col) override;
    QString TextMatrix(int row, int col) const override;
    void setTextMatrix(int row, int col, const QString& text) override;
    int ColWidth(int col) const override;
    void setColWidth(int col, int twips) override;
    int Width() const override { return m_width; }
    virtual void setWidth(int twips);
    void Clear() override;
    void AddItem(const QString& item, int index = -1) override;
    void RemoveItem(int index) override;

    // A number the code keeps with a row (0 until set): it goes with its row when rows are added or removed
    // before it, and goes away with its row. Clear sets every row's back to 0. A row outside the grid raises
    // VbError 30009.
    qint64 RowData(int row) const;
    void setRowData(int row, qint64 value);

    // Colours of the current cell, &H00BBGGRR (or a system colour &H800000nn). A cell never coloured reads
    // BackColor (the window background) and ForeColor (the window text).
    quint32 CellBackColor() const;
    void setCellBackColor(quint32 colour);
    quint32 CellForeColor() const;
    void setCellForeColor(quint32 colour);
    static constexpr quint32 BackColor = 0x80000005;
    static constexpr quint32 ForeColor = 0x80000008;

    static constexpr int DefaultColWidth = 960; // twips

protected:
    // A cell's colours as set, or nothing when never coloured.
    struct CellColours {
        std::optional<quint32> back;
        std::optional<quint32> fore;
    };
    CellColours cellColours(int row, int col) const;

    // Moves the current cell as the operator does: one LeaveCell / EnterCell pair when it changes.
    void moveTo(int row, int col);

    // For a view of the grid, called after each change: rows or columns added, removed or emptied (the rows from
    // `firstRow` on may hold other cells now, the rows above it are as they were); one cell's text or colours; one
    // column's width; the current cell.
    virtual void gridChanged(int firstRow) { Q_UNUSED(firstRow); }
    virtual void cellChanged(int row, int col)
    {
        Q_UNUSED(row);
        Q_UNUSED(col);
    }
    virtual void columnWidthChanged(int col) { Q_UNUSED(col); }
    virtual void currentCellChanged() {}

private:
    struct GridRow {
        QStringList text;
        QList<CellColours> colours; // empty until a cell of the row is coloured
        qint64 data = 0;
    };

    void checkCell(int row, int col) const;
    void paintCurrentCell(std::optional<quint32> CellColours::*which, quint32 colour);
    void resizeRow(GridRow& row) const;
    // Runs `change` between LeaveCell and EnterCell when it takes the current cell away (`leaves`), else alone;
    // afterwards the current cell is brought back inside the grid. The change leaves the rows above `firstRow` as
    // they were.
    void changeUnderCursor(bool leaves, int firstRow, const std::function<void()>& change);
    void clampCurrent();
    void raise(const std::function<void()>& event) const;

    QList<GridRow> m_rows;
    QList<int> m_widths;
    int m_cols = 0;
    int m_row = 0;
    int m_col = 0;
    int m_width = 0;
};
