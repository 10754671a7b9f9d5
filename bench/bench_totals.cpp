// The sales totals dialog on the demo database, on the offscreen platform: opening a voucher (the set-up from
// Load to the dialog shown) and one keystroke (Enter in PorcentDescuento holding a new percentage: the check,
// the recalculation of every total and the move to the next field). The floor of the keystroke is what any
// recalculation costs at the least: one configuration value read and 38 texts written into plain line edits.
// The runs take turns on one processor. The last line prints keystroke time / floor time (medians).

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "core/Configuration.h"
#include "core/RunValues.h"
#include "platform/ModalSeam.h"
#include "totals/FrmMvVentasTotales.h"

#include "BenchSupport.h"

namespace
{

using bench::fail;
using bench::RatioReporter;

constexpr int kRepetitions = 9;

// A sale of two VAT rates with a perception and internal taxes, as the engine hands it in.
void fill(FrmMvVentasTotales& d)
{
    d.pCondicionIVA = QStringLiteral("1");
    d.pParcial = Currency(100000);
    d.pNetoGravado = Currency(95000);
    d.pNetoGravado1 = Currency(80000);
    d.pNetoGravado2 = Currency(15000);
    d.pNetoNoGravado = Currency(5000);
    d.pAlicIVA = QStringLiteral("21.00");
    d.pImporteIVA = Currency(16800);
    d.pAlicIVA2 = QStringLiteral("10.50");
    d.pImporteIVA2 = Currency::fromDouble(1575);
    d.pAlicIVA3 = QStringLiteral("0.00");
    d.pImpuestoInterno = Currency(320);
    d.pPercepcionIBrutos = Currency(2500);
    d.pRepuestosSinIVA = Currency(100000);
    d.pCotizacion = Currency(1);
    d.pTotalCobrarComanda = Currency();
}

FrmMvVentasTotales* g_dialog = nullptr;
std::vector<std::unique_ptr<QLineEdit>> g_plain;
int g_turn = 0;

void openRun(benchmark::State& state)
{
    for (auto _ : state) {
        fill(*g_dialog);
        g_dialog->Load();
        g_dialog->Show();
        QApplication::processEvents(); // the dialog is painted
        state.PauseTiming();
        g_dialog->Hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void keystrokeRun(benchmark::State& state)
{
    FrmMvVentasTotales& d = *g_dialog;
    fill(d);
    d.Load();
    d.Show();
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    EntryField* descuento = d.TxtFields[1];
    for (auto _ : state) {
        state.PauseTiming();
        // A new percentage typed in the field, as the operator leaves it before pressing Enter.
        descuento->setFocus();
        QApplication::processEvents();
        descuento->setText(QString::number(1 + (++g_turn % 9)));
        state.ResumeTiming();
        QTest::keyClick(descuento, Qt::Key_Return);
    }
    d.Hide();
    QApplication::processEvents();
    if (QApplication::focusWidget() == descuento) fail(QStringLiteral("Enter did not move on"));
}

void floorRun(benchmark::State& state)
{
    for (auto _ : state) {
        const bool usa =
            Cfg(QStringLiteral("UsaMultiplesDescuentosCompras")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
        const QString texto = QString::number(++g_turn % 2 + (usa ? 2 : 0)) + QStringLiteral(".00");
        for (const std::unique_ptr<QLineEdit>& edit : g_plain)
            edit->setText(texto);
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::Application app(argc, argv);
    bench::initializeTakingTurns(argc, argv);
    bench::connectTo(bench::demoDatabase(app.folder()));
    runValues().CantidadDecimales = QStringLiteral("2");
    runValues().MaxDto = Currency(10);

    FrmMvVentasTotales dialog;
    g_dialog = &dialog;
    QWidget plainWindow;
    for (int i = 0; i < 38; ++i)
        g_plain.push_back(std::make_unique<QLineEdit>(&plainWindow));
    plainWindow.show();
    QApplication::processEvents();

    bench::registerTimedRuns({{"open", &openRun}, {"keystroke", &keystrokeRun}, {"floor", &floorRun}}, kRepetitions,
                             0.1);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_dialog = nullptr;
    g_plain.clear();

    const double open = reporter.median("open");
    const double keystroke = reporter.median("keystroke");
    const double floor = reporter.median("floor");
    std::printf("opening (Load to shown): %.0f us (median of %d)\n", open, kRepetitions);
    std::printf("keystroke (Enter in PorcentDescuento with a new value): %.0f us (median of %d)\n", keystroke,
                kRepetitions);
    std::printf("floor (one configuration read, 38 texts into plain line edits): %.0f us (median of %d)\n", floor,
                kRepetitions);
    return app.finish(keystroke, floor);
}
