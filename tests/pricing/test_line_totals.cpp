// One grid row of services, articles or other concepts recomputed.

#include "PricingFixture.h"
#include "pricing/clsTotales.h"

// Writes one grid row as a user would type it, lets the engine recompute it and reads the results
// back from the same row. The engine takes its inputs from the cells and its mode from the
// arguments and the configuration, and may rewrite the letter. The tests further down do the same
// for services and other concepts, then cover the rows that are skipped, fixed by hand or out of
// range.
TEST(LineTotals, Articles)
{
    // The row as typed and the call's arguments.
    struct Input {
        const char* what;
        bool preciosFinales;
        const char* letra;
        const char* cantidad;
        const char* precio;
        const char* dto;
        const char* tasa;
        const char* exentoCelda;
        const char* impuestos;
        bool exento;
        bool compras;
        // Rounding is applied to what is shown, not to what is multiplied: 3 * 33.333 = 99.999
        // shows as 100.00 beside a unit price of 33.33. Without it the cells keep up to four
        // decimals and no padding zeros.
        bool redondear;
    };
    struct Case {
        Input in;
        // Results: unit price without VAT, discount, net, VAT, total; the letter afterwards.
        QStringList expected;
        const char* letraDespues;
    };
    // Two units at 100 less 10 % leave 180, with VAT of 37.80. The VAT cell is filled on A as
    // well, but just B adds it to the total, giving 217.80. Internal taxes count per unit: 2 * 1.5
    // brings that to 220.80. Final prices turn 121 into 100 and the letter into B, unless the row
    // is a purchase.
    const Case cases[] = {
        {{"letter A", false, "A", "2", "100", "10", "", "", "", false, false, true},
         {"100.00", "20.00", "180.00", "37.80", "180.00"},
         "A"},
        {{"letter B adds VAT", false, "B", "2", "100", "10", "", "", "", false, false, true},
         {"100.00", "20.00", "180.00", "37.80", "217.80"},
         "B"},
        {{"letter C has none", false, "c", "2", "100", "10", "", "", "", false, false, true},
         {"100.00", "20.00", "180.00", "0.00", "180.00"},
         "c"},
        {{"exempt row", false, "B", "2", "100", "10", "", "-1", "", false, false, true},
         {"100.00", "20.00", "180.00", "0.00", "180.00"},
         "B"},
        {{"exempt section", false, "B", "2", "100", "10", "", "", "", true, false, true},
         {"100.00", "20.00", "180.00", "0.00", "180.00"},
         "B"},
        {{"rate of the row", false, "B", "2", "100", "10", "10.5", "", "", false, false, true},
         {"100.00", "20.00", "180.00", "18.90", "198.90"},
         "B"},
        {{"internal taxes on B", false, "B", "2", "100", "10", "", "", "1.5", false, false, true},
         {"100.00", "20.00", "180.00", "37.80", "220.80"},
         "B"},
        {{"final prices", true, "A", "2", "121", "", "", "", "", false, false, true},
         {"100.00", "0.00", "200.00", "42.00", "242.00"},
         "B"},
        {{"final prices, purchase", true, "A", "2", "121", "", "", "", "", false, true, true},
         {"121.00", "0.00", "242.00", "50.82", "242.00"},
         "A"},
        {{"exact amounts", false, "A", "3", "33.333", "", "", "", "", false, false, false},
         {"33.333", "0", "99.999", "20.9998", "99.999"},
         "A"},
        {{"same, rounded", false, "A", "3", "33.333", "", "", "", "", false, false, true},
         {"33.33", "0.00", "100.00", "21.00", "100.00"},
         "A"},
    };
    for (const Case& c : cases) {
        PricingDatabase db;
        db.setConfig("PreciosFinales", c.in.preciosFinales ? "SI" : "NO");
        clsTotales totales;
        MemoryFlexGrid grid(3, ArticleColumn::Count);
        grid.setTextMatrix(1, ArticleColumn::Article, pad25("P1"));
        grid.setTextMatrix(1, ArticleColumn::Quantity, c.in.cantidad);
        grid.setTextMatrix(1, ArticleColumn::UnitPrice, c.in.precio);
        grid.setTextMatrix(1, ArticleColumn::DiscountPercent, c.in.dto);
        grid.setTextMatrix(1, ArticleColumn::VatRate, c.in.tasa);
        grid.setTextMatrix(1, ArticleColumn::Exempt, c.in.exentoCelda);
        grid.setTextMatrix(1, ArticleColumn::InternalTaxes, c.in.impuestos);
        QString letra = QString::fromLatin1(c.in.letra);
        // The letter goes in by reference; with final prices an A comes back as B, which is
        // checked after the cells.
        totales.TotalizaLineaArticulos(&grid, 1, letra, pad25("P1"), false, c.in.compras, c.in.exento, c.in.redondear);
        const QStringList got = {grid.TextMatrix(1, ArticleColumn::NetUnitPrice),
                                 grid.TextMatrix(1, ArticleColumn::DiscountAmount),
                                 grid.TextMatrix(1, ArticleColumn::Net), grid.TextMatrix(1, ArticleColumn::Vat),
                                 grid.TextMatrix(1, ArticleColumn::Total)};
        EXPECT_EQ(got, c.expected) << c.in.what;
        EXPECT_EQ(letra, QString::fromLatin1(c.letraDespues)) << c.in.what;
        // Row 2 was never filled, so a total there would mean the engine wrote outside the row it
        // was given.
        EXPECT_TRUE(grid.TextMatrix(2, ArticleColumn::Total).isEmpty()) << c.in.what;
    }
}

TEST(LineTotals, ArticlesRowChoiceAndFixedTotals)
{
    PricingDatabase db;
    clsTotales totales;
    MemoryFlexGrid grid(3, ArticleColumn::Count);
    for (int fila : {1, 2}) {
        grid.setTextMatrix(fila, ArticleColumn::Quantity, "1");
        grid.setTextMatrix(fila, ArticleColumn::UnitPrice, "10");
    }
    grid.setRow(2);
    // Row 0 stands for the grid's current row, which is why row 2 is selected first. The total is
    // 10 * 1.21 = 12.10.
    totales.TotalizaLineaArticulos(&grid, 0, QStringLiteral("B"), pad25("P1"));
    EXPECT_EQ(grid.TextMatrix(2, ArticleColumn::Total), "12.10");
    EXPECT_TRUE(grid.TextMatrix(1, ArticleColumn::Total).isEmpty());

    // A total fixed by hand, or a row without an article, is left alone.
    grid.setTextMatrix(1, ArticleColumn::Total, "99.00");
    // Both calls would replace 99.00 with 12.10 if they computed anything. The first is stopped by
    // the fixed-total flag, the second by the blank article alone, since it leaves the flag at its
    // default.
    totales.TotalizaLineaArticulos(&grid, 1, QStringLiteral("B"), pad25("P1"), true);
    totales.TotalizaLineaArticulos(&grid, 1, QStringLiteral("B"), "  ");
    EXPECT_EQ(grid.TextMatrix(1, ArticleColumn::Total), "99.00");
}

TEST(LineTotals, Services)
{
    PricingDatabase db;
    struct Case {
        const char* what;
        const char* letra;
        const char* tarea;
        const char* horas;
        const char* minutos;
        const char* valor;
        bool exento;
        // net, VAT, exempt mark, total
        QStringList expected;
    };
    // The time becomes hours times the value: 2 h 30 min is 2.5 * 1000 = 2500, "1:30" is 1500 and
    // 45 minutes are 750. With no time at all the value itself is the amount. An exempt task or
    // section writes "1" in the exempt cell and no VAT. The apostrophe in the unknown task must
    // not break its lookup, and the task is taxed as usual.
    const Case cases[] = {
        {"hours and minutes", "B", "ENTREGA", "2", "30", "1000", false, {"2500.00", "525.00", "0", "3025.00"}},
        {"H:MM", "A", "ENTREGA", "1:30", "", "1000", false, {"1500.00", "315.00", "0", "1500.00"}},
        {"only minutes", "B", "ENTREGA", "", "45", "1000", false, {"750.00", "157.50", "0", "907.50"}},
        {"no time: a fixed amount", "B", "ENTREGA", "", "", "800", false, {"800.00", "168.00", "0", "968.00"}},
        {"exempt task", "B", "ARMADO", "1", "", "2000", false, {"2000.00", "0.00", "1", "2000.00"}},
        {"exempt section", "B", "ENTREGA", "1", "", "2000", true, {"2000.00", "0.00", "1", "2000.00"}},
        {"unknown task", "B", "O'NEIL", "1", "", "100", false, {"100.00", "21.00", "0", "121.00"}},
    };
    clsTotales totales;
    for (const Case& c : cases) {
        MemoryFlexGrid grid(2, ServiceColumn::Count);
        grid.setTextMatrix(1, ServiceColumn::Task, c.tarea);
        grid.setTextMatrix(1, ServiceColumn::Hours, c.horas);
        grid.setTextMatrix(1, ServiceColumn::Minutes, c.minutos);
        grid.setTextMatrix(1, ServiceColumn::HourValue, c.valor);
        totales.TotalizaLineaTareas(&grid, 1, c.letra, c.tarea, false, c.exento);
        const QStringList got = {grid.TextMatrix(1, ServiceColumn::Net), grid.TextMatrix(1, ServiceColumn::Vat),
                                 grid.TextMatrix(1, ServiceColumn::Exempt), grid.TextMatrix(1, ServiceColumn::Total)};
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(LineTotals, OtherConcepts)
{
    PricingDatabase db;
    struct Case {
        const char* importe;
        const char* marca;
        bool exento;
        bool totalFinal;
        const char* importeDespues;
        const char* conIva;
    };
    // The mark exempts a row at "-1" but not at "1". VAT is added even though the call passes
    // letter A. With a final total both cells stay as typed, so "100" isn't even reformatted.
    // 10.125 is a half and goes to the even digit, 10.12.
    const Case cases[] = {
        {"100", "", false, false, "100.00", "121.00"},  {"100", "-1", false, false, "100.00", "100.00"},
        {"100", "1", false, false, "100.00", "121.00"}, {"100", "", true, false, "100.00", "100.00"},
        {"100", "", false, true, "100", "x"},           {"10.125", "", false, false, "10.12", "12.25"},
    };
    clsTotales totales;
    for (const Case& c : cases) {
        MemoryFlexGrid grid(2, OtherConceptColumn::Count);
        grid.setTextMatrix(1, OtherConceptColumn::Amount, c.importe);
        // The "x" can't come from a calculation, so finding it afterwards proves that the cell was
        // not written.
        grid.setTextMatrix(1, OtherConceptColumn::WithVat, "x");
        grid.setTextMatrix(1, OtherConceptColumn::Exempt, c.marca);
        totales.TotalizaLineaOtrosConceptos(&grid, 1, "A", c.totalFinal, false, c.exento);
        EXPECT_EQ(grid.TextMatrix(1, OtherConceptColumn::Amount), c.importeDespues) << c.importe << c.marca;
        EXPECT_EQ(grid.TextMatrix(1, OtherConceptColumn::WithVat), c.conIva) << c.importe << c.marca;
    }
}

TEST(LineTotals, ARowOutsideTheGridIsReported)
{
    PricingDatabase db;
    clsTotales totales;
    ScriptedDialogs dialogs;
    // The error box expects a button, so the answer is queued before the call that opens it.
    dialogs.queueAnswer(vb::vbAbort);
    MemoryFlexGrid grid(2, OtherConceptColumn::Count);
    // The grid has rows 0 and 1, so row 5 fails on the first cell access. The error ends in a box
    // and doesn't reach the caller as an exception.
    totales.TotalizaLineaOtrosConceptos(&grid, 5, "A");
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_TRUE(dialogs.boxes()[0].prompt.contains("Subscript out of range"))
        << dialogs.boxes()[0].prompt.toStdString();
}
