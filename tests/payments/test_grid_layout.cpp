#include <gtest/gtest.h>

#include <QWidget>

#include "payments/ModMediosDePago.h"
#include "platform/Dialogs.h"
#include "platform/FlexGridWidget.h"
#include "platform/Twips.h"
#include "platform/VbError.h"

namespace
{

const QStringList kHeaders = {"Cpte",           "Descripción", "Cod.Bco.",     "Banco",         "Serie",
                              "Numero",         "Vencimiento", "Importe",      "Clearing",      "SocioNro",
                              "CuponNro",       "Cuotas",      "Autorizacion", "Observaciones", "AuxCuentaOrigen",
                              "AuxMedioDePago", "Moneda",      "Cotizacion"};

// Letters X of each column's sample, narrow and wide; 0: the column is hidden.
const int kNarrow[] = {6, 23, 4, 4, 4, 5, 7, 10, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const int kWide[] = {6, 23, 6, 16, 4, 8, 10, 10, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0};

QStringList row(const FlexGrid& grid, int r)
{
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c)
        cells << grid.TextMatrix(r, c);
    return cells;
}

// A grid whose width of column 2 (Cod.Bco., the 7th step) fails `failures` times.
class FailingGrid : public MemoryFlexGrid
{
public:
    explicit FailingGrid(int failures) : m_failures(failures) {}
    void setColWidth(int col, int twips) override
    {
        if (col == 2 && m_failures-- > 0) throw VbError(VbError::Overflow, "Overflow");
        MemoryFlexGrid::setColWidth(col, twips);
    }

private:
    int m_failures;
};

} // namespace

// Whatever the grid held, the layout leaves the header row and one empty row; up to 8,000 twips the narrow
// samples, above them the wide ones, columns 9 to 17 hidden either way.
TEST(InicializaGridsMP, LaysOutAnyGridNarrowOrWide)
{
    ScriptedDialogs dialogs;
    QWidget form;
    for (const int width : {8000, 8001}) {
        FlexGridWidget grid(&form, 6, 20);
        grid.setWidth(width);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 20; ++c)
                grid.setTextMatrix(r, c, "full");
        grid.setRow(5);
        grid.setCol(19);

        InicializaGridsMP(grid, form);

        EXPECT_EQ(grid.Rows(), 2) << width;
        EXPECT_EQ(grid.Cols(), 18) << width;
        EXPECT_EQ(row(grid, 0), kHeaders) << width;
        EXPECT_EQ(row(grid, 1), QStringList(18)) << width;
        const int* letters = width > 8000 ? kWide : kNarrow;
        for (int c = 0; c < 18; ++c) {
            EXPECT_EQ(grid.ColWidth(c), workstation::textWidthTwips(form.font(), QString(letters[c], 'X')))
                << width << " column " << c;
            if (c >= 9) {
                EXPECT_EQ(grid.ColWidth(c), 0) << width << " column " << c;
                EXPECT_EQ(grid.columnWidth(c), 0) << width << " column " << c;
            }
        }
        EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "Descripción");
        EXPECT_TRUE(dialogs.boxes().isEmpty());
    }
    // The wide layout widens exactly the bank, number, due date and clearing columns.
    for (int c = 0; c < 18; ++c) {
        const bool widened = c == 2 || c == 3 || c == 5 || c == 6 || c == 8;
        EXPECT_EQ(kWide[c] > kNarrow[c], widened) << c;
        EXPECT_GE(kWide[c], kNarrow[c]) << c;
    }
    EXPECT_LT(workstation::textWidthTwips(form.font(), "XXXX"), workstation::textWidthTwips(form.font(), "XXXXXX"));
}

// Step 7 lays out Cod.Bco.: the operator's answer decides how the layout goes on.
TEST(InicializaGridsMP, AFailingStepGoesToTheOperator)
{
    const struct {
        int answer;
        int failures;
        bool bankWidthSet, bankHeader, restLaidOut;
    } cases[] = {
        {4, 1, true, true, true},     // retry: the width is set the second time
        {5, 10, false, true, true},   // ignore: the header and the columns after it
        {3, 10, false, false, false}, // abort: the grid stays as far as it got
    };
    QWidget form;
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.queueAnswer(c.answer);
        FailingGrid grid(c.failures);
        InicializaGridsMP(grid, form);

        ASSERT_EQ(dialogs.boxes().size(), 1) << c.answer;
        const ScriptedDialogs::Box& box = dialogs.boxes().first();
        EXPECT_TRUE(box.prompt.endsWith("Rutina: InicializaGridsMP NroErr% = 7")) << box.prompt.toStdString();
        EXPECT_TRUE(box.prompt.contains("Overflow")) << box.prompt.toStdString();
        EXPECT_EQ(box.title, "Aviso al Operador");
        EXPECT_EQ(grid.Rows(), 2);
        EXPECT_EQ(grid.TextMatrix(0, 7), "Importe") << "steps before 7 are done";
        EXPECT_EQ(grid.ColWidth(2) != MemoryFlexGrid::DefaultColWidth, c.bankWidthSet) << c.answer;
        EXPECT_EQ(grid.TextMatrix(0, 2) == "Cod.Bco.", c.bankHeader) << c.answer;
        EXPECT_EQ(grid.TextMatrix(0, 17) == "Cotizacion", c.restLaidOut) << c.answer;
        EXPECT_EQ(grid.ColWidth(17) == 0, c.restLaidOut) << c.answer;
    }
}

TEST(CardNote, TheSurchargeAndTheRemarksComeBackAsWritten)
{
    // A card row's remarks cell holds the surcharge and the remarks; whatever the remarks say, each reads back as it
    // was written, and no remark reads as a surcharge.
    const struct {
        const char* surcharge;
        const char* remarks;
    } notes[] = {{"60.5", ""}, {"60.5", "CLIENTE"},  {"", "CLIENTE"},
                 {"", ""},     {"", "@100 CLIENTE"}, {"60.5", "@100 CLIENTE"},
                 {"", "@"},    {"", "@ 100"},        {"3", "PEREZ JUAN & CO"}};
    for (const auto& n : notes) {
        const CardNote written{QLatin1String(n.surcharge), QLatin1String(n.remarks)};
        const QString cell = cardNoteText(written);
        const CardNote read = readCardNote(cell);
        EXPECT_EQ(read.surcharge, written.surcharge) << cell.toStdString();
        EXPECT_EQ(read.remarks, written.remarks) << cell.toStdString();
    }
    // A cell without remarks is the surcharge alone, and one without a surcharge the remarks alone, as before.
    EXPECT_EQ(cardNoteText({QStringLiteral("25"), QString()}), QStringLiteral("@25"));
    EXPECT_EQ(cardNoteText({QString(), QStringLiteral("CLIENTE")}), QStringLiteral("CLIENTE"));
}
