// The payment grid of the sales totals dialog on the demo database, on the offscreen platform: one Enter in the
// amount cell of the last row of a grid of 100 and of 1,000 cash rows (the check of the amount, the commit of the
// cell editor, the move to a new row, the default cash row for what is left, the totals summed and the amounts
// painted again). Every part of it walks the rows, so the time is reported per row; the runs take turns on one
// processor. The last line prints the time per row at 1,000 rows over the time per row at 100 (medians).

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/RunValues.h"
#include "payments/ModMediosDePago.h"
#include "totals/FrmMvVentasTotales.h"

#include "BenchSupport.h"

namespace
{

using bench::fail;
using bench::RatioReporter;

constexpr int kRepetitions = 9;

FrmMvVentasTotales* g_dialog = nullptr;
int g_turn = 0;

// The dialog shown and active, its grid holding `rows` cash rows of 1 each (the voucher's total is far above).
void prepare(int rows)
{
    FrmMvVentasTotales& d = *g_dialog;
    FlexGridWidget* grid = d.MSFlexGrid2;
    grid->setFocus();
    grid->setRows(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        grid->setTextMatrix(r, PaymentColumn::Cpte, QStringLiteral("CAJA"));
        grid->setTextMatrix(r, PaymentColumn::Descripcion, QStringLiteral("CAJA CENTRAL"));
        grid->setTextMatrix(r, PaymentColumn::Importe, QStringLiteral("1.00"));
        for (int c = PaymentColumn::SocioNro; c < PaymentColumn::Count; ++c)
            grid->setTextMatrix(r, c, QString());
    }
    d.ObtieneTotales();
    grid->setRow(rows);
    grid->setCol(PaymentColumn::Importe);
    // The operator types an amount: the editor opens over the cell.
    QTest::keyClick(grid, Qt::Key_2);
    QTest::keyClicks(d.txtEdit2, QString::number(++g_turn % 7));
    if (d.txtEdit2->isHidden()) fail(QStringLiteral("the amount's editor did not open"));
}

void enterRun(benchmark::State& state, int rows)
{
    FrmMvVentasTotales& d = *g_dialog;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(rows);
        state.ResumeTiming();
        QTest::keyClick(d.txtEdit2, Qt::Key_Return);
    }
    if (d.MSFlexGrid2->Rows() != rows + 2 || d.MSFlexGrid2->TextMatrix(rows + 1, PaymentColumn::Cpte).isEmpty())
        fail(QStringLiteral("Enter did not propose the rest in a new row"));
}

void enter100(benchmark::State& state)
{
    enterRun(state, 100);
}

void enter1000(benchmark::State& state)
{
    enterRun(state, 1000);
}

} // namespace

int main(int argc, char** argv)
{
    bench::Application app(argc, argv);
    bench::initializeTakingTurns(argc, argv);
    bench::connectTo(bench::demoDatabase(app.folder()));
    runValues().CantidadDecimales = QStringLiteral("2");
    runValues().UsuarioLogeado = QStringLiteral("demo");

    FrmMvVentasTotales dialog;
    g_dialog = &dialog;
    dialog.pCondicionIVA = QStringLiteral("1");
    dialog.pParcial = Currency(1000000);
    dialog.pNetoGravado = Currency(1000000);
    dialog.pNetoGravado1 = Currency(1000000);
    dialog.pAlicIVA = QStringLiteral("21.00");
    dialog.pImporteIVA = Currency(210000);
    dialog.pRepuestosSinIVA = Currency(1000000);
    dialog.pCotizacion = Currency(1);
    dialog.Load();
    dialog.Show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();

    bench::registerTimedRuns({{"enter_100_rows", &enter100}, {"enter_1000_rows", &enter1000}}, kRepetitions, 0.2);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    dialog.Hide();
    g_dialog = nullptr;

    const double small = reporter.median("enter_100_rows") / 100;
    const double large = reporter.median("enter_1000_rows") / 1000;
    std::printf("Enter in an amount, per row, 100 rows: %.2f us (median of %d)\n", small, kRepetitions);
    std::printf("Enter in an amount, per row, 1,000 rows: %.2f us (median of %d)\n", large, kRepetitions);
    return app.finish(large, small);
}
