#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

#include "platform/Dialogs.h"
#include "platform/FlexGridWidget.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"

namespace
{

// A form holding a grid: records the grid's events as "L<row>,<col>:<text>" (LeaveCell, with the cell's text
// as the handler reads it), "E<row>,<col>" (EnterCell), "D" (DblClick), "G" (GotFocus) and the keys that reach
// the form itself.
class GridForm : public QWidget
{
public:
    GridForm()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(other);
        layout->addWidget(grid);
        grid->setObjectName("MSFlexGrid2");
        grid->LeaveCell = [this] {
            events << QStringLiteral("L%1,%2:%3")
                          .arg(grid->Row())
                          .arg(grid->Col())
                          .arg(grid->TextMatrix(grid->Row(), grid->Col()));
        };
        grid->EnterCell = [this] { events << QStringLiteral("E%1,%2").arg(grid->Row()).arg(grid->Col()); };
        grid->DblClick = [this] { events << QStringLiteral("D"); };
        grid->GotFocus = [this] { events << QStringLiteral("G"); };
    }

    QStringList take()
    {
        const QStringList taken = events;
        events.clear();
        return taken;
    }

    void key(int qtKey, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
        QApplication::sendEvent(grid, &press);
    }

    void mouse(QEvent::Type type, int row, int col)
    {
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, col)).center();
        QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &event);
    }

    void click(int row, int col)
    {
        mouse(QEvent::MouseButtonPress, row, col);
        mouse(QEvent::MouseButtonRelease, row, col);
    }

    QLineEdit* other = new QLineEdit(this);
    FlexGridWidget* grid = new FlexGridWidget(this, 5, 4);
    QStringList events;
    QList<int> keysReachingTheForm;

protected:
    void keyPressEvent(QKeyEvent* event) override { keysReachingTheForm << event->key(); }
};

void fill(FlexGrid& grid)
{
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setTextMatrix(r, c, QStringLiteral("%1%2").arg(QChar('a' + r)).arg(c));
}

long errorOf(const std::function<void()>& statement)
{
    try {
        statement();
    } catch (const VbError& e) {
        return e.Number();
    }
    return 0;
}

} // namespace

// Every way the current cell changes, in one run over one grid: each step's events, the cell the grid ends on
// and the one the table shows.
TEST(FlexGrid, EveryChangeOfTheCurrentCellRaisesLeaveThenEnter)
{
    GridForm form;
    FlexGridWidget& grid = *form.grid;
    fill(grid);
    form.resize(600, 400);
    form.show();

    struct Step {
        const char* move;
        std::function<void()> run;
        QStringList events;
        int row, col;
    };
    const Step steps[] = {
        {"fresh grid", [] {}, {}, 1, 0},
        {"Row = 2", [&] { grid.setRow(2); }, {"L1,0:b0", "E2,0"}, 2, 0},
        {"Row = 2 again", [&] { grid.setRow(2); }, {}, 2, 0},
        {"Col = 3", [&] { grid.setCol(3); }, {"L2,0:c0", "E2,3"}, 2, 3},
        {"click on 4,1", [&] { form.click(4, 1); }, {"L2,3:c3", "E4,1"}, 4, 1},
        {"click on the same cell", [&] { form.click(4, 1); }, {}, 4, 1},
        {"Up", [&] { form.key(Qt::Key_Up); }, {"L4,1:e1", "E3,1"}, 3, 1},
        {"Left", [&] { form.key(Qt::Key_Left); }, {"L3,1:d1", "E3,0"}, 3, 0},
        {"Left on the first column", [&] { form.key(Qt::Key_Left); }, {}, 3, 0},
        {"Down", [&] { form.key(Qt::Key_Down); }, {"L3,0:d0", "E4,0"}, 4, 0},
        {"Down on the last row", [&] { form.key(Qt::Key_Down); }, {}, 4, 0},
        {"End", [&] { form.key(Qt::Key_End); }, {"L4,0:e0", "E4,3"}, 4, 3},
        {"Ctrl+Home", [&] { form.key(Qt::Key_Home, {}, Qt::ControlModifier); }, {"L4,3:e3", "E1,0"}, 1, 0},
        {"Up on the first row", [&] { form.key(Qt::Key_Up); }, {}, 1, 0},
        {"Row = 4", [&] { grid.setRow(4); }, {"L1,0:b0", "E4,0"}, 4, 0},
        {"AddItem appended", [&] { grid.AddItem("f0\tf1"); }, {}, 4, 0},
        {"AddItem above the cursor", [&] { grid.AddItem("x0", 1); }, {}, 5, 0},
        {"RemoveItem above the cursor", [&] { grid.RemoveItem(2); }, {}, 4, 0},
        {"RemoveItem of the current row", [&] { grid.RemoveItem(4); }, {"L4,0:e0", "E4,0"}, 4, 0},
        {"RemoveItem of the current last row", [&] { grid.RemoveItem(4); }, {"L4,0:f0", "E3,0"}, 3, 0},
        {"Col = 3, Rows = 2 below the cursor",
         [&] {
             grid.setCol(3);
             form.take();
             grid.setRows(2);
         },
         {"L3,3:d3", "E1,3"},
         1,
         3},
        {"Cols = 2 below the cursor", [&] { grid.setCols(2); }, {"L1,3:", "E1,1"}, 1, 1},
        {"Rows = 6", [&] { grid.setRows(6); }, {}, 1, 1},
    };
    for (const Step& s : steps) {
        s.run();
        EXPECT_EQ(form.take(), s.events) << s.move;
        EXPECT_EQ(grid.Row(), s.row) << s.move;
        EXPECT_EQ(grid.Col(), s.col) << s.move;
        EXPECT_EQ(grid.currentRow(), s.row - 1) << s.move;
        EXPECT_EQ(grid.currentColumn(), s.col) << s.move;
    }
    // The rows the steps left, as the model and the table hold them.
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), "x0");
    EXPECT_EQ(grid.TextMatrix(1, 1), "");
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "a1");
    EXPECT_EQ(grid.item(0, 0)->text(), "x0");
    EXPECT_TRUE(grid.TextMatrix(5, 0).isEmpty());

    // Outside the grid.
    EXPECT_EQ(errorOf([&] { grid.setRow(6); }), FlexGrid::InvalidRowValue);
    EXPECT_EQ(errorOf([&] { grid.setCol(-1); }), FlexGrid::InvalidColValue);
    EXPECT_EQ(errorOf([&] { grid.TextMatrix(0, 2); }), VbError::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { grid.RemoveItem(0); }), FlexGrid::InvalidRowValue);
    grid.setRows(2);
    EXPECT_EQ(errorOf([&] { grid.RemoveItem(1); }), FlexGrid::CannotRemoveLastRow);
    EXPECT_TRUE(form.take() == QStringList{}) << form.events.join(' ').toStdString();
}

// Code that walks the rows with a held view: every move raises its events, the table follows once at the end. Rows
// added and removed in the middle leave the table holding the model's cells.
TEST(FlexGrid, AHeldViewFollowsTheCursorOnceAndTheTableKeepsTheModelsCells)
{
    GridForm form;
    FlexGridWidget& grid = *form.grid;
    fill(grid);
    form.show();
    form.take();
    {
        const FlexGridWidget::HoldView hold(grid);
        grid.setRow(2);
        grid.setRow(3);
        EXPECT_EQ(form.take(), (QStringList{"L1,0:b0", "E2,0", "L2,0:c0", "E3,0"}));
        EXPECT_EQ(grid.currentRow(), 0);
    }
    EXPECT_EQ(grid.currentRow(), 2);

    grid.AddItem("n0\tn1\tn2\tn3", 2);
    grid.RemoveItem(4);
    grid.setRows(grid.Rows() + 1);
    for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c)
            EXPECT_EQ(grid.item(r - 1, c)->text(), grid.TextMatrix(r, c)) << r << "," << c;
    }
}

TEST(FlexGrid, DoubleClickAndFocus)
{
    GridForm form;
    fill(*form.grid);
    form.show();
    QApplication::setActiveWindow(&form);
    form.other->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    form.take();

    form.grid->setFocus(Qt::TabFocusReason);
    form.mouse(QEvent::MouseButtonPress, 3, 2);
    form.mouse(QEvent::MouseButtonRelease, 3, 2);
    form.mouse(QEvent::MouseButtonDblClick, 3, 2);
    EXPECT_EQ(form.take(), (QStringList{"G", "L1,0:b0", "E3,2", "D"}));

    // The focus leaving with the window (a message box) and coming back is no new arrival.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(form.grid, &out);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(form.grid, &back);
    EXPECT_TRUE(form.take().isEmpty());
    form.other->setFocus(Qt::OtherFocusReason);
    form.grid->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(form.take(), QStringList{"G"});
}

// KeyDown comes first and may consume the key; KeyPress gets the typed character by reference and may cancel
// it. A key left as it is goes on to the form; none ever edits a cell or moves the cursor by itself.
TEST(FlexGrid, KeyDownAndKeyPressMayCancelAKey)
{
    GridForm form;
    FlexGridWidget& grid = *form.grid;
    fill(grid);
    QStringList seen;
    int cancelAscii = -1;
    int cancelCode = -1;
    grid.KeyDown = [&](int& KeyCode, int& Shift) {
        seen << QStringLiteral("down %1/%2").arg(KeyCode).arg(Shift);
        if (KeyCode == cancelCode) KeyCode = 0;
    };
    grid.KeyPress = [&](int& KeyAscii) {
        seen << QStringLiteral("press %1").arg(KeyAscii);
        if (KeyAscii == cancelAscii) KeyAscii = 0;
    };

    const struct {
        const char* what;
        int qtKey;
        const char* text;
        int cancelCode, cancelAscii;
        QStringList seen;
        QList<int> reachesForm;
    } cases[] = {
        {"a digit, cancelled", Qt::Key_5, "5", -1, 53, {"down 53/0", "press 53"}, {}},
        {"a digit, left as it is", Qt::Key_5, "5", -1, -1, {"down 53/0", "press 53"}, {Qt::Key_5}},
        {"Enter", Qt::Key_Return, "\r", -1, -1, {"down 13/0", "press 13"}, {Qt::Key_Return}},
        {"Enter, cancelled", Qt::Key_Return, "\r", -1, 13, {"down 13/0", "press 13"}, {}},
        {"an accented letter (Windows-1252)", Qt::Key_Ntilde, "\u00f1", -1, 241, {"down 209/0", "press 241"}, {}},
        {"Down consumed by KeyDown", Qt::Key_Down, "", 40, -1, {"down 40/0"}, {}},
        {"Delete types nothing", Qt::Key_Delete, "\u007f", -1, -1, {"down 46/0"}, {Qt::Key_Delete}},
        {"F5 is passed on", Qt::Key_F5, "", -1, -1, {"down 116/0"}, {Qt::Key_F5}},
    };
    for (const auto& c : cases) {
        seen.clear();
        form.keysReachingTheForm.clear();
        cancelCode = c.cancelCode;
        cancelAscii = c.cancelAscii;
        form.key(c.qtKey, QString::fromUtf8(c.text));
        EXPECT_EQ(seen, c.seen) << c.what;
        EXPECT_EQ(form.keysReachingTheForm, c.reachesForm) << c.what;
        EXPECT_EQ(grid.TextMatrix(1, 0), "b0") << c.what;
        EXPECT_EQ(grid.viewport()->findChild<QWidget*>(), nullptr) << c.what; // no cell editor
        EXPECT_EQ(grid.Row() * 10 + grid.Col(), 10) << c.what;
    }
    EXPECT_TRUE(form.take().isEmpty());
}

TEST(FlexGrid, ClearKeepsRowsWidthsColoursAndTheCursor)
{
    FlexGridWidget grid(nullptr, 4, 3);
    fill(grid);
    grid.setColWidth(1, 0);
    grid.setRow(2);
    grid.setCol(2);
    grid.setCellBackColor(0x0000FF);
    grid.setCellForeColor(0xFFFFFF);
    QStringList events;
    grid.LeaveCell = [&] { events << "L"; };
    grid.EnterCell = [&] { events << "E"; };

    grid.Clear();

    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 3);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(grid.TextMatrix(r, c).isEmpty()) << r << "," << c;
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), "");
    EXPECT_EQ(grid.item(1, 2)->text(), "");
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.CellBackColor(), 0x0000FFu);
    EXPECT_EQ(grid.item(1, 2)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(grid.item(1, 2)->foreground().color(), QColor(255, 255, 255));
    EXPECT_EQ(grid.ColWidth(1), 0);
    grid.setCol(0);
    EXPECT_EQ(grid.CellBackColor(), MemoryFlexGrid::BackColor);
    EXPECT_FALSE(grid.item(1, 0)->data(Qt::BackgroundRole).isValid());
}

// The number kept with a row goes with the row; Clear sets it back to 0.
TEST(FlexGrid, RowDataGoesWithItsRow)
{
    MemoryFlexGrid grid(4, 2);
    for (int r = 1; r < 4; ++r)
        grid.setRowData(r, 10 * r);
    grid.AddItem(QStringLiteral("x"), 1);
    grid.RemoveItem(3);
    grid.setRows(6);
    QList<qint64> data;
    for (int r = 0; r < grid.Rows(); ++r)
        data << grid.RowData(r);
    EXPECT_EQ(data, (QList<qint64>{0, 0, 10, 30, 0, 0}));
    grid.Clear();
    EXPECT_EQ(grid.RowData(3), 0);
    try {
        grid.RowData(6);
        FAIL() << "a row outside the grid";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), long(FlexGrid::InvalidRowValue));
    }
}

// The keys pass over the columns of width 0; a click never lands in one.
TEST(FlexGrid, TheKeysNeverLandOnAColumnOfWidthZero)
{
    GridForm form;
    FlexGridWidget* grid = form.grid;
    grid->setRows(3);
    grid->setCols(5);
    grid->setColWidth(0, 0);
    grid->setColWidth(2, 0);
    grid->setColWidth(4, 0);
    grid->setCol(1);
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int row, col;
    } moves[] = {{Qt::Key_Right, {}, 1, 3},
                 {Qt::Key_Right, {}, 1, 3},
                 {Qt::Key_Left, {}, 1, 1},
                 {Qt::Key_Left, {}, 1, 1},
                 {Qt::Key_End, {}, 1, 3},
                 {Qt::Key_Home, Qt::ControlModifier, 1, 1},
                 {Qt::Key_End, Qt::ControlModifier, 2, 3}};
    for (const auto& m : moves) {
        form.key(m.key, QString(), m.modifiers);
        EXPECT_EQ(grid->Row(), m.row) << m.key;
        EXPECT_EQ(grid->Col(), m.col) << m.key;
    }
    // From a hidden column the code put it in, a key comes back to one shown.
    grid->setCol(2);
    form.key(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 3);
}

// A column 0 twips wide stays hidden whatever happens to the grid, and a click never lands in it.
TEST(FlexGrid, HiddenColumnsStayZeroWide)
{
    FlexGridWidget grid(nullptr, 3, 4);
    grid.resize(500, 200);
    grid.show();
    for (int c = 0; c < 4; ++c)
        grid.setColWidth(c, c == 1 ? 0 : 1500);
    grid.TextArray(1);
    grid.AddItem("a\tb\tc\td");
    grid.setCols(6);
    grid.RemoveItem(1);
    grid.Clear();
    EXPECT_EQ(grid.ColWidth(1), 0);
    EXPECT_EQ(grid.columnWidth(1), 0);
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 0);
    EXPECT_EQ(grid.columnWidth(0), workstation::twipsToPixelsX(1500));
    EXPECT_EQ(grid.ColWidth(5), MemoryFlexGrid::DefaultColWidth);
    // Where column 1 would begin, column 2 does.
    EXPECT_EQ(grid.columnAt(grid.columnViewportPosition(1)), 2);
}

TEST(FlexGrid, CellPlaceAndSizeInTwips)
{
    FlexGridWidget grid(nullptr, 30, 3);
    for (int c = 0; c < 3; ++c)
        grid.setColWidth(c, 1500);
    grid.setWidth(8001);
    grid.setHeight(2400);
    grid.show();
    EXPECT_EQ(grid.Width(), 8001);
    EXPECT_EQ(grid.Height(), 2400);

    grid.setRow(1);
    grid.setCol(1);
    const int left1 = grid.CellLeft(), top1 = grid.CellTop();
    grid.setCol(2);
    EXPECT_EQ(grid.CellLeft() - left1, 1500);
    grid.setRow(2);
    const int rowHeight = grid.CellTop() - top1;
    EXPECT_GT(rowHeight, 0);
    EXPECT_EQ(grid.CellHeight(), rowHeight - 15); // the grid line is not the cell's
    EXPECT_EQ(grid.CellWidth(), 1500 - 15);
    EXPECT_EQ(grid.cellGeometry().topLeft(),
              grid.pos() + grid.viewport()->mapTo(&grid, grid.visualRect(grid.model()->index(1, 2)).topLeft()));
    EXPECT_EQ(grid.cellGeometry().width() * 15, grid.CellWidth());
    grid.setRow(0);
    EXPECT_LT(grid.CellTop(), top1);

    // Scrolling: the first row shown, and a cell below the part shown.
    EXPECT_EQ(grid.TopRow(), 1);
    grid.setRow(20);
    grid.setTopRow(3);
    EXPECT_EQ(grid.TopRow(), 3);
    EXPECT_EQ(grid.CellTop(), top1 + 17 * rowHeight);
    EXPECT_GT(grid.CellTop() + grid.CellHeight(), grid.Height());
    EXPECT_EQ(errorOf([&] { grid.setTopRow(0); }), FlexGrid::InvalidRowValue);
    // A current cell set by code scrolls nothing; the operator's key brings it into view.
    grid.setRow(1);
    EXPECT_EQ(grid.TopRow(), 3);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.TopRow(), 2);

    // A grid that follows its current cell shows it wherever code puts it, the rows and columns under a scroll bar
    // counting as out of view.
    grid.setColWidth(2, 6000); // the columns are wider than the grid: a horizontal scroll bar
    grid.setFollowCurrent(true);
    auto shownWhole = [&grid] {
        const QRect cell = grid.visualRect(grid.model()->index(grid.Row() - 1, grid.Col()));
        return grid.viewport()->rect().contains(cell);
    };
    for (const auto& [row, col] : {std::pair{25, 2}, {2, 1}, {29, 0}, {26, 2}}) {
        grid.setRow(row);
        grid.setCol(col);
        EXPECT_TRUE(shownWhole()) << row << "," << col;
    }
    {
        const FlexGridWidget::HoldView hold(grid);
        grid.setRow(1);
        grid.setRow(27);
    }
    EXPECT_TRUE(shownWhole());

    // A width the layout changes reads back from the pixels.
    grid.resize(600, 160);
    EXPECT_EQ(grid.Width(), 9000);
    EXPECT_EQ(grid.Name(), "");
}

// An error that a handler of the operator's action leaves untrapped is shown; it does not cross the window
// system, and the grid goes on.
TEST(FlexGrid, AnUntrappedErrorOfAHandlerIsShown)
{
    ScriptedDialogs dialogs;
    GridForm form;
    form.grid->EnterCell = [] { throw VbError(VbError::TypeMismatch, "Type mismatch"); };
    form.key(Qt::Key_Down);
    form.grid->DblClick = [] { throw std::runtime_error("broken"); };
    form.mouse(QEvent::MouseButtonDblClick, 2, 1);
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Error 13: Type mismatch", "Error 51: broken"}));
    EXPECT_EQ(form.grid->Row(), 2);
    EXPECT_EQ(errorOf([&] { form.grid->setRow(3); }), VbError::TypeMismatch) << "a change by code reaches its caller";
}
