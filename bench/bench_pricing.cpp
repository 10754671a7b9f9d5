// Pricing order lines as the order reception does: one engine for the run, and for every line the
// list price of the article (ImporteLista with the reception's arguments) and its VAT by letter.
// The list is generated with 100,000 articles (a tenth of them in an open offer window, a seventh with
// quantity offers); the same calls on a list of 1,000 articles are the baseline. The price lookup reads
// one row by the list's key, so a line should cost the same on both: the last line prints the ratio
// large / small of the time per line. "reception" prices 100,000 lines against the large list in one go.

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SharedObjects.h"
#include "platform/Dialogs.h"
#include "pricing/clsTotales.h"

#include "BenchSupport.h"

namespace
{

using bench::fail;
using bench::RatioReporter;
using bench::run;
using bench::series;

struct Size {
    const char* name;
    int articles;
};

const Size kSmall{"small", 1000};
const Size kLarge{"large", 100000};
constexpr int kReceptionLines = 100000;

QString build(const QString& folder, const Size& size)
{
    const QString path = folder + QStringLiteral("/pricing_%1.db").arg(QLatin1String(size.name));
    sqlite3* db = bench::openDatabase(path);
    run(db, bench::readSource("db/schema.sql"));
    run(db, QStringLiteral("BEGIN"));
    run(db, QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('PIVA', '21'), ('PIVARec', '10.5'),"
                           " ('CONDIVA', '1'), ('ClasePrecioOferta', '5'), ('CantidadDecimales', '2')"));
    run(db, series(size.articles) +
                QStringLiteral("INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, TASAIVA, COSTO) SELECT "
                               "printf('%25d', i), 'ARTICULO ' || i, '  UN', CASE WHEN i % 3 = 0 THEN 10.5 ELSE 21 "
                               "END, 50 + i % 100 FROM s"));
    run(db, QStringLiteral("INSERT INTO TA_LISTAS (IDLISTA, TIPOLISTA, DESCRIPCION) VALUES ('0001', 'V', 'BASE'), "
                           "('0002', 'V', 'MAYORISTA')"));
    run(db, QStringLiteral("INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1, PRECIO2, PRECIO5) SELECT "
                           "'0001', 'V', IDARTICULO, COSTO * 2, COSTO * 1.8, COSTO * 1.5 FROM MA_ARTICULOS"));
    run(db, QStringLiteral(
                "INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1, PRECIO2, PRECIO5, PRECIO9, PRECIO10, "
                "FHOFERTADESDE, CANTIDADOF2, CANTIDADOF3) SELECT '0002', 'V', IDARTICULO, COSTO * 1.9, COSTO * 1.7, "
                "COSTO * 1.4, COSTO * 1.6, COSTO * 1.55, CASE WHEN CAST(IDARTICULO AS INTEGER) % 10 = 0 THEN "
                "'2024-01-01 00:00:00' END, CASE WHEN CAST(IDARTICULO AS INTEGER) % 7 = 0 THEN 12 ELSE 0 END, CASE "
                "WHEN CAST(IDARTICULO AS INTEGER) % 7 = 0 THEN 24 ELSE 0 END FROM MA_ARTICULOS"));
    run(db, QStringLiteral("COMMIT"));
    run(db, QStringLiteral("ANALYZE"));
    sqlite3_close(db);
    return path;
}

bench::Databases g_databases; // by size name

void connect(const Size& size)
{
    if (g_databases.connect(QLatin1String(size.name))) runValues().CantidadDecimales = QStringLiteral("2");
}

// The order lines of a reception: articles spread over the whole list, quantities 1 to 30.
struct Line {
    QString article;
    double quantity;
};

QList<Line> orderLines(int count, int articles)
{
    QList<Line> lines;
    lines.reserve(count);
    quint32 seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int article = int((seed >> 8) % quint32(articles)) + 1;
        lines.append({QString::number(article).rightJustified(25, QLatin1Char(' ')), double(1 + (seed >> 4) % 30)});
    }
    return lines;
}

Currency priceLine(clsTotales& totales, const Line& line, Currency& total)
{
    short clase = 1;
    const Currency sinIva = totales.ImporteLista(QStringLiteral("0002"), clase, line.article, false, 0, "V", 21, "", 0,
                                                 "1", "", 0, false, nullptr, false, line.quantity);
    const Currency conIva = totales.ImporteConIvaSegunLetra(sinIva, QStringLiteral("B"), false, false, 0);
    total += conIva;
    return conIva;
}

void perLine(benchmark::State& state, const Size& size)
{
    connect(size);
    clsTotales totales;
    const QList<Line> lines = orderLines(4096, size.articles);
    Currency total;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(priceLine(totales, lines[i], total));
        i = (i + 1) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void reception(benchmark::State& state)
{
    connect(kLarge);
    const QList<Line> lines = orderLines(kReceptionLines, kLarge.articles);
    Currency total;
    for (auto _ : state) {
        clsTotales totales; // one engine per reception, as the console keeps it
        total = Currency();
        for (const Line& line : lines)
            priceLine(totales, line, total);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
    state.SetLabel(qPrintable(QStringLiteral("%1 lines, total %2").arg(lines.size()).arg(total.toString())));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ScriptedDialogs dialogs; // a box would be a fault here: it is counted, never waited for
    benchmark::Initialize(&argc, argv);

    QTemporaryDir folder;
    if (!folder.isValid()) fail(QStringLiteral("no temporary folder"));
    for (const Size& size : {kSmall, kLarge})
        g_databases.add(QLatin1String(size.name), build(folder.path(), size));

    for (const Size& size : {kSmall, kLarge}) {
        const std::string name = std::string("line/") + size.name;
        benchmark::RegisterBenchmark(name.c_str(), perLine, size)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("reception/large", reception)->Iterations(1)->Unit(benchmark::kMillisecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    resetSharedObjects();
    const std::map<std::string, double> times = reporter.medians();

    const auto small = times.find("line/small");
    const auto large = times.find("line/large");
    double ratio = 0;
    if (small != times.end() && large != times.end() && small->second > 0) ratio = large->second / small->second;
    const auto whole = times.find("reception/large");
    if (whole != times.end())
        std::printf("reception of %d lines: %.1f s, %.0f lines/s\n", kReceptionLines, whole->second / 1000,
                    kReceptionLines / (whole->second / 1000));
    const bool clean = bench::noBoxes(dialogs);
    std::printf("ratio: %.2f\n", ratio);
    return clean ? 0 : 1;
}
