/*
 * Shows a grid model, which counts rows from its first fixed row and measures in twips, through a
 * Qt table that counts rows below the header and measures in pixels. Row numbers are therefore
 * shifted by FixedRows(), and sizes converted, wherever the two meet. Keys and clicks change the
 * model through moveTo, never the table itself; the model's change hooks then bring the table's
 * texts, widths and current cell into line. A counter of live HoldView objects can put off the
 * last of these. Event handlers for keys, clicks and focus run inside runOperatorAction.
 */
#include "FlexGridWidget.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "AnsiFile.h"
#include "Dialogs.h"
#include "FormControls.h"
#include "Keys.h"
#include "Twips.h"
#include "VbColor.h"
#include "VbError.h"

namespace
{

constexpr int kDefaultRowHeight = 240; // twips

// The arguments go by reference, so the caller reads back what the handler wrote into them, such
// as a KeyCode set to 0.
template <typename... Args> void fire(const std::function<void(Args&...)>& event, Args&... args)
{
    const std::function<void(Args & ...)> handler = event; // a handler may replace itself while it runs
    if (handler) handler(args...);
}

// The character a key types, as a Windows-1252 code; 0 for a key that types none (Delete's DEL included).
int keyAscii(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty() || text.at(0) == QChar(0x7F)) return 0;
    const QByteArray ansi = ansi::encode(text.left(1));
    // The cast keeps codes above 127 positive: é is byte E9 and gives 233, not -23.
    return ansi.isEmpty() ? 0 : static_cast<unsigned char>(ansi.at(0));
}

} // namespace

FlexGridWidget::FlexGridWidget(QWidget* parent, int rows, int cols) : QTableWidget(parent), MemoryFlexGrid(rows, cols)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setCornerButtonEnabled(false);
    // A current cell set by code does not scroll the grid (TopRow does); the operator's keys bring it into view.
    setAutoScroll(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    // The taller of the two wins: if the default comes to 16 pixels and the font is 17 high, rows
    // are 19 pixels, so text is not clipped.
    verticalHeader()->setDefaultSectionSize(
        qMax(workstation::twipsToPixelsY(kDefaultRowHeight), fontMetrics().height() + 2));
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // With the style's own minimum, a narrow column would be widened and no longer match its
    // ColWidth.
    header->setMinimumSectionSize(0);
    header->setDefaultSectionSize(workstation::twipsToPixelsX(DefaultColWidth));
    // The model's constructor ran before this class existed, so its hooks could not reach the
    // overrides here; the first fill has to be asked for.
    gridChanged(0);
}

int FlexGridWidget::Left() const
{
    return workstation::pixelsToTwipsX(x());
}

int FlexGridWidget::Top() const
{
    return workstation::pixelsToTwipsY(y());
}

int FlexGridWidget::Width() const
{
    // Pixels are coarser than twips. At 15 twips to a pixel, a width set as 1000 would come back
    // as 990 or 1005, so the value set is returned while the pixel width still matches it. After a
    // resize from elsewhere the pixels count.
    if (m_widthTwips >= 0 && width() == workstation::twipsToPixelsX(m_widthTwips)) return m_widthTwips;
    return workstation::pixelsToTwipsX(width());
}

void FlexGridWidget::setWidth(int twips)
{
    MemoryFlexGrid::setWidth(twips);
    // Clamped at 0 because a negative value in this field means that no width was set.
    m_widthTwips = qMax(twips, 0);
    resize(workstation::twipsToPixelsX(m_widthTwips), height());
}

int FlexGridWidget::Height() const
{
    if (m_heightTwips >= 0 && height() == workstation::twipsToPixelsY(m_heightTwips)) return m_heightTwips;
    return workstation::pixelsToTwipsY(height());
}

void FlexGridWidget::setHeight(int twips)
{
    m_heightTwips = qMax(twips, 0);
    resize(width(), workstation::twipsToPixelsY(m_heightTwips));
}

int FlexGridWidget::TopRow() const
{
    // rowAt gives -1 when the table has no rows, which then reads as the first non-fixed row. With
    // one fixed row, table row 4 at the top is grid row 5.
    return qMax(rowAt(0), 0) + FixedRows();
}

void FlexGridWidget::setTopRow(int row)
{
    if (row < FixedRows() || row >= Rows())
        throw VbError(InvalidRowValue, QStringLiteral("Invalid Row value: %1").arg(row));
    // Qt may put off its layout after rows are added. Without this, the scroll bar would still
    // have its old range and cut the new value down to it.
    updateGeometries();
    // The table scrolls per item, so the scroll bar's value is a row number and not a pixel
    // offset.
    verticalScrollBar()->setValue(row - FixedRows());
}

int FlexGridWidget::CellLeft() const
{
    return workstation::pixelsToTwipsX(currentCellRect().x());
}

int FlexGridWidget::CellTop() const
{
    return workstation::pixelsToTwipsY(currentCellRect().y());
}

int FlexGridWidget::CellWidth() const
{
    return workstation::pixelsToTwipsX(currentCellRect().width());
}

int FlexGridWidget::CellHeight() const
{
    return workstation::pixelsToTwipsY(currentCellRect().height());
}

void FlexGridWidget::Refresh()
{
    viewport()->update();
}

void FlexGridWidget::setFollowCurrent(bool on)
{
    m_followCurrent = on;
    if (on) scrollToCurrent();
}

void FlexGridWidget::scrollToCurrent()
{
    if (Row() < FixedRows() || Row() >= Rows() || Col() >= Cols()) return;
    updateGeometries(); // the scroll bars as the rows and columns stand now
    scrollTo(model()->index(Row() - FixedRows(), Col()));
}

QRect FlexGridWidget::currentCellRect() const
{
    if (Rows() == 0 || Cols() == 0) return QRect();
    // A current cell in a fixed row has no table item behind it; its place is that of the header
    // section over its column.
    if (Row() < FixedRows()) {
        const QHeaderView* header = horizontalHeader();
        return QRect(header->mapTo(this, QPoint(header->sectionViewportPosition(Col()), 0)),
                     QSize(header->sectionSize(Col()), header->height()));
    }
    const QRect cell = visualRect(model()->index(Row() - FixedRows(), Col()));
    return QRect(viewport()->mapTo(this, cell.topLeft()), cell.size());
}

void FlexGridWidget::gridChanged(int firstRow)
{
    // The counts must be set before the cells are filled, since the table takes items only inside
    // its present size. Rows before firstRow keep the texts they have.
    setColumnCount(Cols());
    setRowCount(qMax(Rows() - FixedRows(), 0));
    for (int c = 0; c < Cols(); ++c) {
        setColumnWidth(c, workstation::twipsToPixelsX(ColWidth(c)));
        // Without any rows the loop below never reaches the header, so its old texts are blanked
        // here.
        if (Rows() == 0 && horizontalHeaderItem(c)) horizontalHeaderItem(c)->setText(QString());
    }
    for (int r = firstRow; r < Rows(); ++r) {
        for (int c = 0; c < Cols(); ++c)
            showCell(r, c);
    }
    // Changing the table's size can move or drop its current cell, so it is set again from the
    // model.
    showCurrent();
}

void FlexGridWidget::cellChanged(int row, int col)
{
    showCell(row, col);
}

void FlexGridWidget::columnWidthChanged(int col)
{
    setColumnWidth(col, workstation::twipsToPixelsX(ColWidth(col)));
}

void FlexGridWidget::currentCellChanged()
{
    if (m_viewHeld > 0) {
        m_viewBehind = true;
        return;
    }
    showCurrent();
}

FlexGridWidget::HoldView::HoldView(FlexGridWidget& grid) : m_grid(&grid)
{
    ++grid.m_viewHeld;
}

FlexGridWidget::HoldView::~HoldView()
{
    // The pointer is empty if the grid was deleted during the hold. With two holds alive, the
    // first to end takes the count from 2 to 1 and changes nothing; the second reaches 0 and lets
    // the view catch up, if a move was noted at all.
    if (!m_grid || --m_grid->m_viewHeld > 0) return;
    if (m_grid->m_viewBehind) m_grid->showCurrent();
}

void FlexGridWidget::showCell(int row, int col)
{
    if (row < FixedRows()) {
        QTableWidgetItem* header = horizontalHeaderItem(col);
        if (!header) {
            header = new QTableWidgetItem;
            setHorizontalHeaderItem(col, header);
        }
        header->setText(TextMatrix(row, col));
        return;
    }
    // Items are created on first use and kept; the table owns them.
    QTableWidgetItem* cell = item(row - FixedRows(), col);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row - FixedRows(), col, cell);
    }
    cell->setText(TextMatrix(row, col));
    // A cell without a colour of its own gets an empty value, not a skipped call: the item is
    // reused, and an earlier colour would otherwise stay.
    const CellColours colours = cellColours(row, col);
    cell->setData(Qt::BackgroundRole,
                  colours.back ? QVariant(QBrush(workstation::vbColor(*colours.back))) : QVariant());
    cell->setData(Qt::ForegroundRole,
                  colours.fore ? QVariant(QBrush(workstation::vbColor(*colours.fore))) : QVariant());
}

void FlexGridWidget::showCurrent()
{
    m_viewBehind = false;
    // A current cell among the fixed rows cannot be shown as the table's current cell, so the
    // table is left with none.
    if (Row() >= FixedRows() && Row() < Rows() && Col() < Cols())
        setCurrentCell(Row() - FixedRows(), Col());
    else
        selectionModel()->clear();
    if (m_followCurrent) scrollToCurrent();
}

int FlexGridWidget::rowsPerPage() const
{
    // A viewport 205 pixels high with rows of 20 gives a page of 10. The inner limit prevents a
    // division by zero, the outer one makes a page at least one row.
    return qMax(viewport()->height() / qMax(verticalHeader()->defaultSectionSize(), 1), 1);
}

// Returns true for a navigation key even when the cursor cannot move, so that an arrow at the
// grid's edge is used up here and does not go on to the parent.
bool FlexGridWidget::navigate(int KeyCode, int Shift)
{
    const bool control = (Shift & 2) != 0;
    const int firstRow = Rows() > FixedRows() ? FixedRows() : 0;
    const int lastRow = Rows() - 1;
    const int lastCol = Cols() - 1;
    const bool cells = Rows() > FixedRows() && Cols() > 0;
    // The operator's keys never land on a column of width 0: the cursor goes to the next column shown that way,
    // or stays.
    auto shown = [&](int from, int step) {
        // From column 1 with column 2 of width 0, Right starts at 2, skips it and returns 3. When
        // no column is left in that direction the result is -1, which moveToColumn ignores.
        for (int col = from; col >= 0 && col <= lastCol; col += step) {
            if (ColWidth(col) != 0) return col;
        }
        return -1;
    };
    auto moveToColumn = [&](int row, int col) {
        if (col >= 0) moveTo(row, col);
    };
    switch (KeyCode) {
    case 37: // Left
        if (cells) moveToColumn(Row(), shown(Col() - 1, -1));
        return true;
    case 39: // Right
        if (cells) moveToColumn(Row(), shown(Col() + 1, 1));
        return true;
    case 38: // Up
        if (cells && Row() > FixedRows()) moveTo(Row() - 1, Col());
        return true;
    case 40: // Down
        if (cells && Row() < lastRow) moveTo(Row() + 1, Col());
        return true;
    case 33: // Page Up
        // A page is cut off at the ends: from row 5 with 10 rows to a page and first row 1, 5 - 10
        // = -5 becomes 1.
        if (cells) moveTo(qMax(Row() - rowsPerPage(), firstRow), Col());
        return true;
    case 34: // Page Down
        if (cells) moveTo(qMin(Row() + rowsPerPage(), lastRow), Col());
        return true;
    case 36: // Home
        if (cells) moveToColumn(control ? firstRow : Row(), shown(0, 1));
        return true;
    case 35: // End
        if (cells) moveToColumn(control ? lastRow : Row(), shown(lastCol, -1));
        return true;
    default:
        return false;
    }
}

void FlexGridWidget::keyPressEvent(QKeyEvent* event)
{
    // Stays false when the action ends early, so a key that was consumed or used for moving is
    // accepted.
    bool passedOn = false;
    runOperatorAction([&] {
        const workstation::KeyDown key = workstation::keyDown(*event);
        int KeyCode = key.KeyCode;
        int Shift = key.Shift;
        fire(KeyDown, KeyCode, Shift);
        if (KeyCode == 0) return;
        // Uses the code as the handler left it: a Down (40) changed to 39 moves right.
        if (navigate(KeyCode, Shift)) {
            scrollToCurrent();
            return;
        }
        int KeyAscii = keyAscii(*event);
        if (KeyAscii != 0) fire(KeyPress, KeyAscii);
        // The event is asked again because the handler may have changed KeyAscii. A cancelled "a"
        // gives 0 here and 97 from the event, and stops; F5 gives 0 for both and is passed on.
        passedOn = KeyAscii != 0 || keyAscii(*event) == 0; // not cancelled, or a key the grid has no use for
    });
    event->setAccepted(!passedOn);
}

void FlexGridWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    // The base class is not called, so the table selects nothing by itself. A click beyond the
    // last cell gives an invalid index and moves nothing.
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (cell.isValid()) runOperatorAction([&] { moveTo(cell.row() + FixedRows(), cell.column()); });
}

void FlexGridWidget::mouseMoveEvent(QMouseEvent* event)
{
    event->accept(); // no selection by dragging
}

void FlexGridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void FlexGridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    // Qt delivers the first press of a double click as an ordinary one, so the current cell is
    // already the clicked one when the handler runs.
    if (event->button() == Qt::LeftButton) runOperatorAction([&] { fire(DblClick); });
}

void FlexGridWidget::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // Qt's item view picks a current cell of its own on gaining the focus if it has none; this
    // puts the model's back.
    showCurrent();
    // The focus coming back with its window (after a message box, say) is no new arrival.
    if (windowSwitch(event->reason()) && m_focusKeptByWindow) {
        m_focusKeptByWindow = false;
        return;
    }
    m_focusKeptByWindow = false;
    runOperatorAction([&] { fire(GotFocus); });
}

void FlexGridWidget::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    // Read by the next focusInEvent; a loss to another control clears it, so the next arrival
    // raises GotFocus.
    m_focusKeptByWindow = windowSwitch(event->reason());
}
