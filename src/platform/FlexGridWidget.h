#pragma once

#include <functional>

#include <QPointer>
#include <QTableWidget>

#include "FlexGrid.h"

// The flex grid control (MSFlexGrid) of a form: the grid model (MemoryFlexGrid) shown through a QTableWidget,
// row 0 as its header. The table never edits a cell by itself; the operator moves the current cell with a
// click or the keys, and every move goes through the model, so LeaveCell and EnterCell are raised exactly as
// for a move by code. Measures are in twips (Twips.h), colours &H00BBGGRR (VbColor.h).
//
// Keys: KeyDown(KeyCode, Shift) comes first (Keys.h codes); a handler that sets KeyCode to 0 consumes the key.
// Otherwise the arrow keys, Home, End (with Ctrl: first and last cell), Page Up and Page Down move the current
// cell and scroll it into view (a current cell set by code scrolls nothing: TopRow does); they pass over the
// columns of width 0, which the cursor never enters. A key that types a character (Enter 13, Backspace 8 and
// Escape 27 included) raises KeyPress(KeyAscii, Windows-1252 code). A handler that sets KeyAscii to 0 cancels the
// key; a key left as it is, and any key the grid does not use (F5, say), goes on to the parent widget as Qt passes
// on unused keys. Tab leaves the grid for the next control.
//
// GotFocus is raised when the focus arrives from another control (or with its window the first time), not when
// it comes back with its window after a message box or a menu. An error that a handler leaves untrapped during
// the operator's action (a key, a click, the focus) is shown ("Error <number>: <description>") and the grid goes
// on; during a change made by code it reaches the code that made it.
class FlexGridWidget : public QTableWidget, public MemoryFlexGrid
{
    Q_OBJECT

public:
    explicit FlexGridWidget(QWidget* parent = nullptr, int rows = 2, int cols = 2);

    // Events, one handler each (the owning form's); none set, nothing happens. LeaveCell and EnterCell come
    // from the model.
    std::function<void()> GotFocus;
    std::function<void()> DblClick;
    std::function<void(int& KeyCode, int& Shift)> KeyDown;
    std::function<void(int& KeyAscii)> KeyPress;

    // The control's name (its objectName).
    QString Name() const { return objectName(); }

    // Position in the parent and size, in twips. A width or height set in twips reads back as set while the
    // control keeps the size in pixels it was given.
    int Left() const;
    int Top() const;
    int Width() const override;
    void setWidth(int twips) override;
    int Height() const;
    void setHeight(int twips);

    // The first non-fixed row shown; setting it scrolls the grid (as far as the rows allow).
    int TopRow() const;
    void setTopRow(int row);

    // The current cell's place and size in twips, relative to the control's top-left corner (the cell may
    // lie outside the part shown).
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    // The same in pixels, in the parent's coordinates: where a floating cell editor goes.
    QRect cellGeometry() const { return currentCellRect().translated(pos()); }

    // Repaints the grid.
    void Refresh();

    // Whether every change of the current cell, by code as by the operator, scrolls it into view. Off, a current
    // cell set by code scrolls nothing (TopRow decides what is shown), as the control does.
    bool followsCurrent() const { return m_followCurrent; }
    void setFollowCurrent(bool on);
    // Scrolls the current cell into view, the part under a scroll bar counting as out of view.
    void scrollToCurrent();

    // While one is alive, the view's current cell stays where it is as code walks the grid with the cursor, and
    // follows once when the last one ends. LeaveCell and EnterCell are raised for every move all the same.
    class HoldView
    {
    public:
        explicit HoldView(FlexGridWidget& grid);
        ~HoldView();
        HoldView(const HoldView&) = delete;
        HoldView& operator=(const HoldView&) = delete;

    private:
        QPointer<FlexGridWidget> m_grid;
    };

protected:
    void gridChanged(int firstRow) override;
    void cellChanged(int row, int col) override;
    void columnWidthChanged(int col) override;
    void currentCellChanged() override;

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showCell(int row, int col);
    void showCurrent();
    bool navigate(int KeyCode, int Shift);
    int rowsPerPage() const;
    QRect currentCellRect() const; // pixels, in the control's coordinates

    int m_widthTwips = -1;
    int m_heightTwips = -1;
    bool m_focusKeptByWindow = false; // the focus went with its window (a box, a menu), not to another control
    int m_viewHeld = 0;               // HoldView objects alive
    bool m_viewBehind = false;        // the view's current cell is not the grid's
    bool m_followCurrent = false;
};
