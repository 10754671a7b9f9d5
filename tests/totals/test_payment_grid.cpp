// The payment grid edited by the operator on the shown dialog: the floating cell editor, the cells a row's account
// closes, the moves of Enter, Esc, Delete and Insert, the commits and the totals that follow them, the hidden
// columns and the tab order.

#include <QMap>

#include "TotalsDialogFixture.h"
#include "erplib/UtilCadenas.h"
#include "erplib/UtilControles.h"
#include "payments/FrmCuotas.h"
#include "payments/FrmDatosTarjeta.h"
#include "platform/Vb.h"
#include "pricing/EngineText.h"

namespace
{

namespace col = PaymentColumn;

const QString kImporteNoNumerico = QStringLiteral("Campo Importe: Se requiere un valor numerico");
const QString kImporteDemasiadoGrande = QStringLiteral("Campo Importe: El importe es demasiado grande");

// Types an amount into a row's amount cell, each key to the control that has the focus then, and presses Enter.
void enterAmount(FlexGridWidget* grid, int row, const QString& amount)
{
    clickCell(grid, row, col::Importe);
    for (const QChar c : amount)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Records the grid's cell changes, with what the cell being left holds at that moment and whether the editor
// is still open, around the dialog's own handlers.
struct CellLog {
    QStringList events;

    explicit CellLog(Totales& d)
    {
        FlexGridWidget* grid = d.MSFlexGrid2;
        auto leave = grid->LeaveCell;
        auto enter = grid->EnterCell;
        grid->LeaveCell = [this, &d, grid, leave] {
            const int r = grid->Row(), c = grid->Col();
            leave();
            events << QStringLiteral("leave %1,%2 '%3'%4")
                          .arg(r)
                          .arg(c)
                          .arg(grid->TextMatrix(r, c), d.editorOpen() ? QStringLiteral(" editing") : QString());
        };
        grid->EnterCell = [this, grid, enter] {
            enter();
            events << QStringLiteral("enter %1,%2").arg(grid->Row()).arg(grid->Col());
        };
    }
};

QString text(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The grid's current cell, and the cell editor when it is open, lie whole in the part of the grid shown (a scroll
// bar's place is not shown).
::testing::AssertionResult inView(Totales& d)
{
    FlexGridWidget* grid = d.MSFlexGrid2;
    QWidget* shown = grid->viewport();
    const QRect cell = grid->visualRect(grid->model()->index(grid->Row() - 1, grid->Col()));
    if (!shown->rect().contains(cell))
        return ::testing::AssertionFailure()
               << "cell " << d.current().toStdString() << " at " << text(cell).toStdString() << ", shown "
               << text(shown->rect()).toStdString();
    if (d.editorOpen()) {
        const QRect editor(shown->mapFrom(d.txtEdit2->parentWidget(), d.txtEdit2->pos()), d.txtEdit2->size());
        if (!shown->rect().contains(editor))
            return ::testing::AssertionFailure()
                   << "editor at " << text(editor).toStdString() << ", shown " << text(shown->rect()).toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(TotalsDialogTest, TheSetUpOpensTheEditorOnTheFirstCellOfThePaymentTab)
{
    Totales& d = *dialog;
    sale(d);
    d.Load(); // the set-up alone, before the engine's own calls
    EXPECT_TRUE(d.editorOpen());
    EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("CAJA")); // the default cash row's account, as after a blank
    EXPECT_EQ(d.txtEdit2->DataField(), QStringLiteral("MP_Cuenta"));
    EXPECT_EQ(d.txtEdit2->MaxLength(), 4);
    EXPECT_EQ(d.txtEdit2->geometry(), d.MSFlexGrid2->cellGeometry());

    Totales compra;
    purchase(compra);
    compra.Load();
    EXPECT_TRUE(compra.editorOpen());
    EXPECT_EQ(compra.txtEdit2->text(), QString());
    // The engine's own set-up hides the editor again: the dialog opens with the focus on the grid.
    load(compra);
    EXPECT_FALSE(compra.editorOpen());
    show(compra, [](Totales& d) { EXPECT_EQ(focus(), d.MSFlexGrid2.get()); });

    Totales sinPagos;
    sale(sinPagos);
    sinPagos.pNoHabilitarMediosDePago = true;
    sinPagos.Load();
    EXPECT_FALSE(sinPagos.editorOpen());
    sinPagos.pEsFacturaContado = true; // a cash invoice gets its default row and the editor all the same
    sinPagos.Load();
    EXPECT_TRUE(sinPagos.editorOpen());
}

TEST_F(TotalsDialogTest, ATypedKeyOpensTheEditorWithItsCharacterADoubleClickWithTheCellsText)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        ASSERT_FALSE(d.editorOpen()); // the engine's own set-up hid it
        clickCell(grid, 1, col::Importe);
        type(QStringLiteral("5"));
        ASSERT_TRUE(d.editorOpen());
        EXPECT_EQ(focus(), d.txtEdit2.get());
        EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("5"));
        EXPECT_EQ(d.txtEdit2->cursorPosition(), 1);
        EXPECT_EQ(d.txtEdit2->geometry(), grid->cellGeometry());
        EXPECT_EQ(d.txtEdit2->DataField(), QStringLiteral("MP_Importe"));
        EXPECT_EQ(d.txtEdit2->BackColor(), quint32(runValues().ColorFondo));
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("1210.00")); // nothing reaches the cell yet

        // Enter: checked, committed, summed, and the rest proposed in cash on the next row.
        type(QStringLiteral("00"));
        CellLog log(d);
        press(Qt::Key_Return);
        expectNoBox();
        EXPECT_FALSE(d.editorOpen());
        EXPECT_EQ(d.txtEdit2->BackColor(), 0xFFFFFFu);
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("500.00"));
        ASSERT_FALSE(log.events.isEmpty());
        EXPECT_EQ(log.events.first(), QStringLiteral("leave 1,7 '500.00'")); // committed before the cursor moves
        EXPECT_EQ(d.cell(2, col::Cpte), QStringLiteral("CAJA"));
        EXPECT_EQ(d.cell(2, col::Importe), QStringLiteral("710.00"));
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1210.00"));
        EXPECT_EQ(d.current(), QStringLiteral("2,0"));

        // A double-click opens the cell's own text, the caret at its end; leaving the cell by the mouse checks and
        // commits the edit (the check paints the amounts, which walks the cursor), and the totals and the proposed
        // rest follow before the cursor goes where the mouse took it.
        doubleClickCell(grid, 1, col::Importe);
        ASSERT_TRUE(d.editorOpen());
        EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("500.00"));
        EXPECT_EQ(d.txtEdit2->cursorPosition(), 6);
        retype(QStringLiteral("600"));
        log.events.clear();
        clickCell(grid, 2, col::Importe);
        EXPECT_FALSE(d.editorOpen());
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("600.00"));
        EXPECT_EQ(d.cell(2, col::Importe), QStringLiteral("610.00"));
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1210.00"));
        EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00"));
        ASSERT_GE(log.events.size(), 2);
        EXPECT_EQ(log.events.first(), QStringLiteral("leave 1,7 '600'"));
        EXPECT_EQ(log.events.mid(log.events.size() - 2), (QStringList{"leave 1,7 '600.00'", "enter 2,7"}));

        // Enter on a cell opens the editor with the cell's text too.
        press(Qt::Key_Return);
        EXPECT_TRUE(d.editorOpen());
        EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("610.00"));
        // A cell change made by code while the editor is open commits it into the cell being left.
        d.txtEdit2->setText(QStringLiteral("710"));
        log.events.clear();
        grid->setRow(1);
        EXPECT_EQ(log.events, (QStringList{"leave 2,7 '710'", "enter 1,7"}));
        EXPECT_FALSE(d.editorOpen());
    });
}

TEST_F(TotalsDialogTest, EnterMovesOnByTheRowsAccountAndColumn)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    struct Move {
        const char* what;
        std::initializer_list<std::pair<int, const char*>> row;
        int col;
        const char* typed;
        const char* to;
        int rows; // rows of the grid afterwards
    };
    const Move moves[] = {
        // While no amount is typed, the cash row is proposed below for what is left to collect.
        {"a card account goes to its amount", {}, col::Cpte, "MAST", "1,7", 3},
        {"a cheque account goes to its bank", {}, col::Cpte, "CHQ", "1,2", 3},
        {"the bank skips the bank's name", {{col::Cpte, "CHQ"}}, col::CodBanco, "7", "1,4", 3},
        {"the series goes to the number", {{col::Cpte, "CHQ"}}, col::Serie, "B", "1,5", 3},
        {"a cheque's number goes to its due date", {{col::Cpte, "CHQ"}}, col::Numero, "12", "1,6", 3},
        {"a credit note's number goes to its amount", {{col::Cpte, "NC"}}, col::Numero, "12", "1,7", 3},
        {"the due date goes to the amount", {{col::Cpte, "CHQ"}}, col::Vencimiento, "20/11/2024", "1,7", 3},
        {"a cheque's amount goes to its clearing", {{col::Cpte, "CHQ"}}, col::Importe, "10", "1,8", 3},
        {"a cash amount on the last row appends one", {{col::Cpte, "CAJA"}}, col::Importe, "10", "2,0", 3},
        {"the clearing on the last row appends one", {{col::Cpte, "CHQ"}}, col::Clearing, "48", "2,0", 3},
    };
    show(d, [&](Totales& d) {
        for (const Move& m : moves) {
            d.InicializaGrids();
            d.row(1, m.row);
            clickCell(d.MSFlexGrid2, 1, m.col);
            type(QString::fromLatin1(m.typed));
            press(Qt::Key_Return);
            expectNoBox();
            EXPECT_EQ(d.current(), QLatin1String(m.to)) << m.what;
            EXPECT_EQ(d.MSFlexGrid2->Rows(), m.rows) << m.what;
            EXPECT_EQ(d.cell(1, m.col), QLatin1String(m.typed) + QLatin1String(m.col == col::Importe ? ".00" : ""))
                << m.what;
        }
    });
}

TEST_F(TotalsDialogTest, CellsTheRowsAccountClosesDoNotOpen)
{
    struct Row {
        const char* what;
        bool compra;
        std::initializer_list<std::pair<int, const char*>> row;
        QList<int> closed;
    };
    const Row rows[] = {
        {"sale, cash", false, {{col::Cpte, "CAJA"}}, {1, 2, 3, 4, 5, 6, 8}},
        {"sale, card", false, {{col::Cpte, "MAST"}}, {1, 2, 3, 4, 5, 6, 8}},
        {"sale, cheque", false, {{col::Cpte, "CHQ"}}, {1, 3}},
        {"sale, document", false, {{col::Cpte, "CB"}}, {1, 3, 4, 8}},
        {"purchase, cash", true, {{col::Cpte, "CAJA"}}, {1, 2, 3, 4, 5, 6, 8, 15}},
        {"purchase, portfolio cheque", true, {{col::Cpte, "CHQ"}}, {1, 3, 6, 7, 8, 15}},
        {"purchase, own cheque", true, {{col::Cpte, "BCO"}}, {1, 3, 15}},
        {"purchase, document", true, {{col::Cpte, "PG"}}, {1, 3, 4, 8, 15}},
    };
    for (const Row& r : rows) {
        Totales d;
        r.compra ? purchase(d) : sale(d);
        load(d);
        show(d, [&](Totales& d) {
            d.row(1, r.row);
            clickCell(d.MSFlexGrid2, 1, 0);
            for (int c = 0; c <= 15; ++c) {
                d.MSFlexGrid2->setCol(c);
                const QString before = d.cell(1, c);
                press(Qt::Key_1);
                // The columns of width 0 (9 on) never open.
                EXPECT_EQ(d.editorOpen(), !r.closed.contains(c) && c < col::SocioNro) << r.what << " column " << c;
                if (d.editorOpen()) {
                    EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("1")) << r.what << " column " << c;
                    press(Qt::Key_Escape); // back to the grid, the cell as it was
                    EXPECT_EQ(d.cell(1, c), before) << r.what << " column " << c;
                } else {
                    EXPECT_EQ(d.cell(1, c), before) << r.what << " column " << c;
                }
                EXPECT_EQ(focus(), d.MSFlexGrid2.get()) << r.what << " column " << c;
            }
        });
        expectNoBox();
    }
}

TEST_F(TotalsDialogTest, TheAmountOfAForeignCurrencyRowIsNotTypedTheCursorGoesOn)
{
    for (bool contado : {false, true}) {
        Totales d;
        sale(d);
        d.pEsFacturaContado = contado;
        load(d);
        show(d, [&](Totales& d) {
            d.row(1, {{col::Cpte, "USD"}, {col::Importe, "500"}, {col::Moneda, "2"}, {col::Cotizacion, "991"}});
            d.ObtieneTotales();
            clickCell(d.MSFlexGrid2, 1, col::Importe);
            press(Qt::Key_5);
            EXPECT_FALSE(d.editorOpen()) << contado;
            EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("500.00")) << contado;
            EXPECT_EQ(d.MSFlexGrid2->Rows(), 3) << contado;
            // A cash invoice proposes the rest at once.
            EXPECT_EQ(d.cell(2, col::Cpte), QLatin1String(contado ? "CAJA" : "")) << contado;
            EXPECT_EQ(d.cell(2, col::Importe), QLatin1String(contado ? "710.00" : "")) << contado;
            EXPECT_EQ(d.current(), QStringLiteral("2,0")) << contado;
        });
    }
}

TEST_F(TotalsDialogTest, DeleteEmptiesTheOnlyRowOrRemovesOneInsertAddsOneAndTheTotalsFollow)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        // The only row, a card's with its data, is emptied; nothing typed is left in the grid, so the cash row is
        // proposed in it again for the whole total.
        d.row(1, {{col::Cpte, "MAST"}, {col::Importe, "1210"}, {col::SocioNro, "4509"}, {col::Observaciones, "@5"}});
        d.ObtieneTotales();
        clickCell(grid, 1, col::Descripcion);
        press(Qt::Key_Delete);
        EXPECT_EQ(grid->Rows(), 2);
        for (int c = 0; c < col::Count; ++c) {
            const QMap<int, QString> propuesta = {
                {col::Cpte, "CAJA"}, {col::Descripcion, "CAJA CENTRAL"}, {col::Importe, "1210.00"}};
            EXPECT_EQ(d.cell(1, c), propuesta.value(c)) << c;
        }
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1210.00"));
        EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("0.00"));

        d.row(1, {{col::Cpte, "CAJA"}, {col::Importe, "100"}});
        d.row(2, {{col::Cpte, "RIVA"}, {col::Importe, "10"}, {col::AuxMedioDePago, "RI"}});
        d.row(3, {{col::Cpte, "CAJA"}, {col::Importe, "1100"}});
        d.ObtieneTotales();
        EXPECT_EQ(d.mTotalRetIVA.value(), Currency(10));
        clickCell(grid, 2, col::Descripcion);
        press(Qt::Key_Delete);
        EXPECT_EQ(grid->Rows(), 3);
        EXPECT_EQ(d.cell(2, col::Importe), QStringLiteral("1100.00"));
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1200.00"));
        EXPECT_EQ(d.mTotalRetIVA.value(), Currency());

        clickCell(grid, 1, col::Descripcion);
        press(Qt::Key_Insert);
        EXPECT_EQ(grid->Rows(), 4);
        EXPECT_EQ(d.cell(2, col::Cpte), QString());
        EXPECT_EQ(d.cell(3, col::Importe), QStringLiteral("1100.00"));
    });
    expectNoBox();
}

TEST_F(TotalsDialogTest, ANegativeAmountIsPaintedRedWithWhiteText)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        for (const char* importe : {"-20", "0", "20"}) {
            clickCell(grid, 1, col::Importe);
            type(QString::fromLatin1(importe));
            press(Qt::Key_Return);
            grid->setRow(1);
            grid->setCol(col::Importe);
            const bool negativo = importe[0] == '-';
            EXPECT_EQ(grid->CellBackColor(), negativo ? 255u : 0xFFFFFFu) << importe;
            EXPECT_EQ(grid->CellForeColor(), negativo ? 0xFFFFFFu : 0u) << importe;
        }
    });
    expectNoBox();
}

TEST_F(TotalsDialogTest, EscInAnOpenCellDropsOnlyThatCellsEdit)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        clickCell(grid, 1, col::Importe);
        type(QStringLiteral("500"));
        press(Qt::Key_Return); // a second row takes the rest
        clickCell(grid, 2, col::Importe);
        type(QStringLiteral("9"));
        press(Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.editorOpen());
        EXPECT_EQ(focus(), grid);
        EXPECT_EQ(d.current(), QStringLiteral("2,7"));
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("500.00"));
        EXPECT_EQ(d.cell(2, col::Importe), QStringLiteral("710.00"));
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1210.00"));
        // With no cell open, Esc cancels the dialog.
        press(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    expectNoBox();
    EXPECT_FALSE(d.pAcepto.value());
}

TEST_F(TotalsDialogTest, TheCursorNeverEntersAColumnOfWidthZero)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        d.row(1, {{col::Cpte, "CHQ"}});
        clickCell(grid, 1, col::Clearing);
        for (int i = 0; i < 5; ++i)
            press(Qt::Key_Right);
        EXPECT_EQ(d.current(), QStringLiteral("1,8"));
        // What is typed there goes into the clearing, where it is checked.
        type(QStringLiteral("@500"));
        press(Qt::Key_Return);
        expectBox(QStringLiteral("Campo Clearing: Se requiere un valor numerico"));
        press(Qt::Key_Escape);
        EXPECT_EQ(d.cell(1, col::Observaciones), QString());
        EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("0.00"));
        clickCell(grid, 1, col::Cpte);
        press(Qt::Key_End);
        EXPECT_EQ(d.current(), QStringLiteral("1,8"));
        press(Qt::Key_Home);
        press(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(d.current(), QStringLiteral("1,8"));
        // From a hidden column the code went to, the keys come back to the columns shown.
        grid->setCol(col::Cuotas);
        press(Qt::Key_Left);
        EXPECT_EQ(d.current(), QStringLiteral("1,8"));
    });
    expectNoBox();
}

TEST_F(TotalsDialogTest, TheGridIsFirstInTheTabOrderAndTheProposalTakesTheTyping)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        EXPECT_EQ(focus(), grid);
        EXPECT_EQ(d.current(), QStringLiteral("1,0"));
        d.CmdCancelar->setFocus();
        press(Qt::Key_Tab);
        EXPECT_EQ(focus(), grid);
        press(Qt::Key_Backtab);
        EXPECT_EQ(focus(), d.CmdCancelar.get());
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        EXPECT_EQ(focus(), d.CmdConsulta.get());

        // The operator types over the proposed cash row at once.
        d.CmdCancelar->setFocus();
        press(Qt::Key_Tab);
        type(QStringLiteral("MAST"));
        press(Qt::Key_Return);
        expectNoBox();
        EXPECT_EQ(d.cell(1, col::Cpte), QStringLiteral("MAST"));
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("1210.00"));
        EXPECT_EQ(d.current(), QStringLiteral("1,7"));
    });
}

TEST_F(TotalsDialogTest, AfterAChequesAmountTheRestIsProposedOnTheNextRow)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        // The proposed cash row becomes a cheque of 500, typed cell after cell.
        ASSERT_EQ(d.current(), QStringLiteral("1,0"));
        for (const char* typed : {"CHQ", "7", "A", "12", "20/11/2024"}) {
            type(QString::fromLatin1(typed));
            press(Qt::Key_Return);
        }
        ASSERT_EQ(d.current(), QStringLiteral("1,7"));
        type(QStringLiteral("500"));
        press(Qt::Key_Return);
        EXPECT_EQ(d.current(), QStringLiteral("1,8")) << "the cheque's clearing comes next";
        EXPECT_EQ(d.cell(2, col::Cpte), QStringLiteral("CAJA"));
        EXPECT_EQ(d.cell(2, col::Importe), QStringLiteral("710.00"));
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1210.00"));
        press(Qt::Key_Return); // the clearing's editor
        type(QStringLiteral("72"));
        press(Qt::Key_Return);
        EXPECT_EQ(d.cell(1, col::Clearing), QStringLiteral("72"));
        EXPECT_EQ(d.current(), QStringLiteral("2,0"));
        EXPECT_EQ(d.MSFlexGrid2->Rows(), 3);
    });
    expectNoBox();
}

TEST_F(TotalsDialogTest, AClearingLeftEmptyOnAChequeKeepsItsDefault)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [](Totales& d) {
        for (const char* typed : {"CHQ", "7", "A", "12", "20/11/2024", "500"}) {
            type(QString::fromLatin1(typed));
            press(Qt::Key_Return);
        }
        ASSERT_EQ(d.current(), QStringLiteral("1,8"));
        press(Qt::Key_Return); // the clearing's editor, empty
        press(Qt::Key_Return);
        EXPECT_EQ(d.cell(1, col::Clearing), QStringLiteral("48"));
        EXPECT_EQ(d.current(), QStringLiteral("2,0"));
        // Typed, then erased again.
        clickCell(d.MSFlexGrid2, 1, col::Clearing);
        type(QStringLiteral("7"));
        press(Qt::Key_Backspace);
        press(Qt::Key_Return);
        EXPECT_EQ(d.cell(1, col::Clearing), QStringLiteral("48"));
        press(Qt::Key_F2);
        EXPECT_FALSE(d.isVisible());
    });
    expectNoBox();
    EXPECT_TRUE(d.pAcepto.value());
    EXPECT_EQ(d.cell(1, col::Clearing), QStringLiteral("48"));
}

TEST_F(TotalsDialogTest, AnAmountBeyondTheAmountTypeIsRefusedInTheGridAndByTheAcceptance)
{
    const QString enorme = QStringLiteral("99999999999999999999");
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [&](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        enterAmount(grid, 1, enorme);
        expectBox(kImporteNoNumerico);
        EXPECT_TRUE(d.editorOpen());
        // Left by the mouse, it is refused there too, and the cell keeps its amount.
        clickCell(grid, 1, col::Descripcion);
        expectBox(kImporteNoNumerico);
        EXPECT_FALSE(d.editorOpen());
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("1210.00"));
        // A cell that holds it all the same is refused by the acceptance, and the dialog goes on working.
        d.row(1, {{col::Importe, "99999999999999999999"}});
        d.ObtieneTotales();
        press(Qt::Key_F2);
        expectBox(kImporteNoNumerico);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.mAceptando);
        EXPECT_FALSE(d.pAcepto.value());
        press(Qt::Key_Return, Qt::ShiftModifier);
        type(QStringLiteral("5"));
        press(Qt::Key_Return);
        EXPECT_EQ(d.text("TOTAL"), QStringLiteral("1149.50"));
        d.CmdCancelar->click();
    });
    expectNoBox();
}

TEST_F(TotalsDialogTest, TheCursorAndTheCellEditorAreAlwaysInView)
{
    Totales& d = *dialog;
    purchase(d);
    load(d);
    show(d, [this](Totales& d) {
        // Cash rows fill the part of the grid shown: the next lies under its horizontal scroll bar, and the
        // columns from the clearing on lie right of the part shown.
        FlexGridWidget* grid = d.MSFlexGrid2;
        const int filas = grid->viewport()->height() / grid->rowHeight(0);
        for (int r = 1; r <= filas; ++r)
            d.row(r, {{col::Cpte, "CAJA"}, {col::Importe, "10"}});
        clickCell(grid, 1, col::Importe);
        for (int r = 1; r < filas; ++r)
            press(Qt::Key_Down);
        ASSERT_EQ(grid->Row(), filas);
        // Enter on the last amount goes on to a new row.
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        ASSERT_EQ(d.current(), QStringLiteral("%1,0").arg(filas + 1));
        EXPECT_TRUE(inView(d));

        // A card on it, without instalments: its data asked for its amount, then a new row again.
        modals.play([](QDialog& shown) {
            ASSERT_NE(dynamic_cast<FrmCuotas*>(&shown), nullptr);
            press(Qt::Key_Escape);
        });
        type(QStringLiteral("VISA"));
        press(Qt::Key_Return);
        ASSERT_EQ(d.current(), QStringLiteral("%1,7").arg(filas + 1));
        EXPECT_TRUE(inView(d));
        modals.play([](QDialog& shown) {
            auto* f = dynamic_cast<FrmDatosTarjeta*>(&shown);
            ASSERT_NE(f, nullptr);
            for (const char* name : {"SOCIO", "CUPONNRO", "CUOTAS", "AUTORIZACION"})
                UtilControles().ControlPorDataField(QString::fromLatin1(name), f->TxtFields)->setText("1");
            f->CmdAceptar->click();
        });
        type(QStringLiteral("5"));
        press(Qt::Key_Return);
        ASSERT_EQ(d.current(), QStringLiteral("%1,0").arg(filas + 2));
        EXPECT_TRUE(inView(d));

        // An own cheque: its clearing's editor lies over the clearing, in view.
        for (const char* typed : {"BCO", "7", "A", "5", "31/12/2024", "100"}) {
            type(QString::fromLatin1(typed));
            press(Qt::Key_Return);
        }
        expectNoBox();
        ASSERT_EQ(d.current(), QStringLiteral("%1,8").arg(filas + 2));
        EXPECT_TRUE(inView(d));
        type(QStringLiteral("4"));
        ASSERT_TRUE(d.editorOpen());
        EXPECT_TRUE(inView(d));
        EXPECT_EQ(d.txtEdit2->geometry(), grid->cellGeometry());
        press(Qt::Key_Escape);
        d.CmdCancelar->click();
    });
    EXPECT_EQ(modals.pending(), 0);
}

TEST_F(TotalsDialogTest, AnAmountThatMakesThePaymentsTooLargeToAddIsRefusedWhereItIsTypedAndByTheAcceptance)
{
    const QString mitad = QStringLiteral("500000000000000"); // two of them are beyond the amount type
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [&](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        enterAmount(grid, 1, mitad);
        expectNoBox();
        ASSERT_EQ(d.cell(2, col::Importe), QStringLiteral("-499999999998790.00")); // the rest, proposed
        enterAmount(grid, 2, mitad);
        expectBox(kImporteDemasiadoGrande);
        EXPECT_TRUE(d.editorOpen());
        EXPECT_EQ(d.cell(2, col::Importe), QStringLiteral("-499999999998790.00"));
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1210.00"));
        press(Qt::Key_Escape);
        // The first amount the other way round: the proposal then takes what is left, which the type holds.
        doubleClickCell(grid, 1, col::Importe);
        retype(QStringLiteral("-") + mitad);
        press(Qt::Key_Return);
        expectNoBox();
        EXPECT_EQ(d.cell(2, col::Importe), QStringLiteral("500000000001210.00"));
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("1210.00"));
        // Typed over the proposal and left by the mouse, it is refused there; a cell that holds it all the same is
        // refused by the acceptance.
        doubleClickCell(grid, 2, col::Importe);
        retype(QStringLiteral("-") + mitad);
        clickCell(grid, 2, col::Descripcion);
        expectBox(kImporteDemasiadoGrande);
        EXPECT_EQ(d.cell(2, col::Importe), QStringLiteral("500000000001210.00"));
        d.row(2, {{col::Importe, "-500000000000000"}});
        d.ObtieneTotales();
        press(Qt::Key_F2);
        expectBox(kImporteDemasiadoGrande);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.pAcepto.value());
        d.CmdCancelar->click();
    });
    expectNoBox();
}

TEST_F(TotalsDialogTest, ThePaymentBoxesAndTheProposalSumTheGridAlike)
{
    // Rows besides the proposed cash row on a sale of 1210, their amounts and card surcharges drawn from texts of
    // every kind (none, no number, beyond the amount type, negative, more decimals than shown): the payment boxes are
    // the sums of the rows as shown, and the cash proposed is what the others leave of the total and the surcharges.
    struct Fila {
        const char* importe;
        const char* nota;
    };
    const struct {
        QList<Fila> filas;
        const char* propuesta;
        const char* cobrado;
        const char* recargo;
        const char* anticipo;
    } casos[] = {
        {{{"100", ""}}, "1110.00", "1210.00", "0.00", "0.00"},
        {{{"abc", "@10"}, {"12.346", ""}}, "1207.65", "1220.00", "10.00", "0.00"},
        {{{"-50", "@2.5 CLIENTE"}, {"0", "REMARK"}}, "1262.50", "1212.50", "2.50", "0.00"},
        {{{"99999999999999999999", ""}, {"", "@"}}, "1210.00", "1210.00", "0.00", "0.00"},
        {{{"", "@10"}, {"1500", ""}}, "-280.00", "1220.00", "10.00", "0.00"},
        {{{"700", "@20"}, {"600", "@5.25 X"}, {"-100", ""}}, "35.25", "1235.25", "25.25", "0.00"},
    };
    for (const auto& caso : casos) {
        Totales d;
        sale(d);
        load(d);
        int r = 2;
        QStringList what;
        for (const Fila& fila : caso.filas) {
            d.row(r++, {{col::Cpte, "RIB"}, {col::Importe, fila.importe}, {col::Observaciones, fila.nota}});
            what << QString::fromLatin1(fila.importe) + QLatin1Char('/') + QString::fromLatin1(fila.nota);
        }
        SCOPED_TRACE(what.join(QLatin1Char(' ')).toStdString());
        d.MSFlexGrid2->setRow(1);
        d.MediosPagoDefault();
        EXPECT_EQ(d.cell(1, col::Importe), QLatin1String(caso.propuesta));
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QLatin1String(caso.cobrado));
        EXPECT_EQ(d.TxtImporteRecargo->text(), QLatin1String(caso.recargo));
        EXPECT_EQ(d.TxtAnticipo->text(), QLatin1String(caso.anticipo));
    }
}
