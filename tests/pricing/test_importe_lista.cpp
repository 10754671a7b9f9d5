// Article prices from price lists.

#include "PricingFixture.h"
#include "pricing/clsTotales.h"

namespace
{

// These texts are compared whole with the boxes the engine opens, accents included, so rewording a
// message there has to be repeated here.
const QString kClase = "La Clase de Precio informada no es válida!!! (Debe ser de 1 a 8) y 0 para el costo";
const QString kNoExiste = "El Artículo informado no existe!!!";
const QString kFueraDeLista = "El Artículo informado no existe en la lista de precios especificada";
// This text begins with the whole of kFueraDeLista. A check for contained text could not tell the
// fallback to the base list from a plain refusal.
const QString kListaBase =
    "El Artículo informado no existe en la lista de precios especificada, se tomaran los precios de la lista base";

} // namespace

TEST(ImporteLista, PricesByListClassDateAndQuantity)
{
    PricingDatabase db;
    struct Case {
        const char* what;
        const char* lista;
        short clase;
        const char* codigo;
        // A window includes its last day to the end: P3 on 31/12/2023 at 18:30 still costs 500,
        // and on 01/01/2024 it is back to 100.
        const char* fecha;
        // The quantity picks the offer step. For P4, 9.99 units cost 100 each, 10 and 11 cost 90,
        // and 12 or 24.9 cost 80. A threshold below one unit, as on P5, gives no offer.
        double cantidad;
        const char* precio;
        // The class charged, which can differ from the one asked for: 5 for a dated offer, 9 or 10
        // for a quantity offer. Class 9 is refused as a request, so this value can't simply be
        // passed back in.
        short claseDespues;
        // The boxes expected, in the order they open. An article missing everywhere opens two:
        // first the fallback to the base list, then the failure there.
        QStringList prompts;
    };
    // A dollar list is converted at the voucher date's rate, 10 * 988.25 = 9882.5. Unlike
    // ImporteMoneda, a day without a rate is no error while an earlier one exists: 03/11/2024
    // gives 9855, a rate of 985.5. With nothing earlier the price is 0 and a box opens. On a list
    // with VAT, 121 comes back as 100, but an exempt article keeps its 121.
    const Case cases[] = {
        {"blank code", "0009", 1, "   ", "05/11/2024", 0, "0", 1, {}},
        {"class 0 is the cost", "0009", 0, "P1", "05/11/2024", 0, "50", 0, {}},
        {"class 8", "0009", 8, "P1", "05/11/2024", 0, "800", 8, {}},
        {"class 9 refused", "0009", 9, "P1", "05/11/2024", 0, "0", 9, {kClase}},
        {"class -1 refused", "0009", -1, "P1", "05/11/2024", 0, "0", -1, {kClase}},
        {"no list: the master's base list", "", 1, "P1", "05/11/2024", 0, "110", 1, {}},
        {"no list: cost from the master", "", 0, "P1", "05/11/2024", 0, "50", 0, {}},
        {"missing from the list: base list", "0009", 2, "P6", "05/11/2024", 0, "211", 2, {kListaBase}},
        {"missing everywhere", "0009", 1, "NOPE", "05/11/2024", 0, "0", 1, {kListaBase, kNoExiste}},
        {"no list, missing", "", 1, "NOPE", "05/11/2024", 0, "0", 1, {kNoExiste}},
        // Codes from the devices' files are plain text: an apostrophe finds nothing and changes nothing.
        {"apostrophe in a list lookup", "0009", 1, "X' OR '1'='1", "05/11/2024", 0, "0", 1, {kListaBase, kNoExiste}},
        {"apostrophe, no list", "", 1, "X' OR '1'='1", "05/11/2024", 0, "0", 1, {kNoExiste}},
        {"open offer window", "0009", 1, "P2", "05/11/2024", 0, "500", 5, {}},
        {"open offer window, years later", "0009", 3, "P2", "01/01/2035", 0, "500", 5, {}},
        {"before the offer window", "0009", 1, "P2", "31/12/2023", 0, "100", 1, {}},
        {"last day of a window, late", "0009", 1, "P3", "31/12/2023 18:30:00", 0, "500", 5, {}},
        {"after a window", "0009", 1, "P3", "01/01/2024", 0, "100", 1, {}},
        {"the cost is never an offer", "0009", 0, "P2", "05/11/2024", 0, "50", 0, {}},
        {"one unit", "0009", 1, "P4", "05/11/2024", 1, "100", 1, {}},
        {"below the quantity offer", "0009", 1, "P4", "05/11/2024", 9.99, "100", 1, {}},
        {"from 10 units", "0009", 1, "P4", "05/11/2024", 10, "90", 9, {}},
        {"11 units", "0009", 1, "P4", "05/11/2024", 11, "90", 9, {}},
        {"a dozen", "0009", 1, "P4", "05/11/2024", 12, "80", 10, {}},
        {"two dozen and a bit", "0009", 1, "P4", "05/11/2024", 24.9, "80", 10, {}},
        {"threshold under one unit", "0009", 1, "P5", "05/11/2024", 3, "100", 1, {}},
        {"dollar list", "0010", 1, "P7", "05/11/2024", 0, "9882.5", 1, {}},
        {"dollar list, day without rate", "0010", 1, "P7", "03/11/2024", 0, "9855", 1, {}},
        {"dollar list before any rate",
         "0010",
         1,
         "P7",
         "01/01/2020",
         0,
         "0",
         1,
         {"No se ha informado la cotización de DOLARES, para el dia 01/01/2020 por favor carguelo y vuelvalo a "
          "intentar!!!"}},
        {"internal taxes taken off", "0009", 1, "P8", "05/11/2024", 0, "95", 1, {}},
        {"list with VAT", "0011", 1, "P1", "05/11/2024", 0, "100", 1, {}},
        {"list with VAT, exempt article", "0011", 1, "P9", "05/11/2024", 0, "121", 1, {}},
    };
    clsTotales totales;
    ScriptedDialogs dialogs;
    for (const Case& c : cases) {
        dialogs.clear();
        short clase = c.clase;
        // A blank code is passed as it stands, to reach the early return of 0 without a box. The
        // other codes go through pad25, the form the tables are filled with.
        const QString codigo = QString::fromLatin1(c.codigo).trimmed().isEmpty() ? QString::fromLatin1(c.codigo)
                                                                                 : pad25(QString::fromLatin1(c.codigo));
        // The quantity is the last argument, so the ones before it are spelled out: no surcharge,
        // no grid to write to and no silencing of the boxes.
        const Currency precio = totales.ImporteLista(c.lista, clase, codigo, false, Currency(), "V", 0, c.fecha, 0, "1",
                                                     QString(), Currency(), false, nullptr, false, c.cantidad);
        EXPECT_EQ(precio, money(c.precio)) << c.what;
        EXPECT_EQ(clase, c.claseDespues) << c.what;
        EXPECT_EQ(dialogs.prompts(), c.prompts) << c.what;
    }
}

TEST(ImporteLista, MessagesTitlesAndSilence)
{
    PricingDatabase db;
    clsTotales totales;
    ScriptedDialogs dialogs;
    short clase = 12;
    totales.ImporteLista("0009", clase, pad25("P1"));
    clase = 1;
    totales.ImporteLista("0009", clase, "NOPE");
    // The refused class opens one box and the unknown article two, one for the list and one for
    // the base list. The assertion guards the indexing below.
    ASSERT_EQ(dialogs.boxes().size(), 3);
    EXPECT_EQ(dialogs.boxes()[0].title, "Error de Carga!!!");
    // The button value can combine several flags, so just the critical icon's bits are compared.
    EXPECT_EQ(dialogs.boxes()[0].buttons & vb::vbCritical, vb::vbCritical);
    EXPECT_EQ(dialogs.boxes()[1].title, "Aviso al operador");
    EXPECT_EQ(dialogs.boxes()[2].title, "Error de Carga!!!");

    // Silenced: the same outcomes without a box.
    dialogs.clear();
    clase = 12;
    // The argument after the null grid silences the boxes. The caller then has nothing but the
    // returned 0 to tell that the class was refused.
    EXPECT_EQ(totales.ImporteLista("0009", clase, pad25("P1"), false, Currency(), "V", 0, "05/11/2024", 0, "1",
                                   QString(), Currency(), false, nullptr, true),
              Currency());
    clase = 2;
    // Silencing doesn't switch off the fallback: P6 is still priced from the base list at 211.
    EXPECT_EQ(totales.ImporteLista("0009", clase, pad25("P6"), false, Currency(), "V", 0, "05/11/2024", 0, "1",
                                   QString(), Currency(), false, nullptr, true),
              Currency(211));
    clase = 1;
    EXPECT_EQ(totales.ImporteLista("0010", clase, pad25("P7"), false, Currency(), "V", 0, "01/01/2020", 0, "1",
                                   QString(), Currency(), false, nullptr, true),
              Currency());
    // Nothing clears the boxes between the three silenced calls, so this one check covers them
    // all.
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST(ImporteLista, WritesBackWhatItFound)
{
    PricingDatabase db;
    clsTotales totales;
    ScriptedDialogs dialogs;
    struct Case {
        const char* lista;
        const char* codigo;
        double recargo;
        double tasa;
        const char* precio;
        bool tieneIva;
        const char* conIva;
        const char* lista_;
        const char* codArtPro;
    };
    // List 0011 holds 121 with VAT. At the general rate that is 121 / 1.21 = 100; a surcharge of
    // 10 makes it 110, and 133.1 with VAT, while the list price stays at 100. With the article's
    // rate of 10 it is 121 / 1.10 = 110. Where the list carries no VAT, the amount with VAT is
    // written as 0.
    const Case cases[] = {
        {"0009", "P1", 0, 0, "100", false, "0", "100", "LP-P1"},
        {"0009", "P1", 10, 0, "110", false, "0", "100", "LP-P1"},
        {"", "P1", 0, 0, "110", false, "0", "110", "PROV-P1"},
        {"0011", "P1", 0, 0, "100", true, "121", "100", ""},
        {"0011", "P1", 10, 0, "110", true, "133.1", "100", ""},
        {"0011", "P1", 0, 10, "110", true, "121", "110", ""}, // the article's own rate takes the VAT off
    };
    for (const Case& c : cases) {
        short clase = 1;
        // The outputs start with values no case expects: the opposite flag, -1 and "old". An
        // output the engine left untouched would therefore fail, even where the expected value is
        // 0 or empty.
        bool tieneIva = !c.tieneIva;
        Currency conIva(-1), precioLista(-1);
        QString codArtPro = "old", fecha = "05/11/2024";
        const Currency precio = totales.ImporteLista(c.lista, clase, pad25(c.codigo), tieneIva, conIva, "V", c.tasa,
                                                     fecha, c.recargo, "1", codArtPro, precioLista);
        EXPECT_EQ(precio, money(c.precio)) << c.lista << " surcharge " << c.recargo;
        EXPECT_EQ(tieneIva, c.tieneIva) << c.lista;
        EXPECT_EQ(conIva, money(c.conIva)) << c.lista << " surcharge " << c.recargo;
        EXPECT_EQ(precioLista, money(c.lista_)) << c.lista;
        EXPECT_EQ(codArtPro, c.codArtPro) << c.lista;
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());

    // An empty voucher date is the server's.
    short clase = 1;
    QString fecha;
    totales.ImporteLista("0009", clase, pad25("P1"), false, Currency(), "V", 0, fecha);
    EXPECT_TRUE(vb::IsDate(fecha)) << fecha.toStdString();
}

TEST(ImporteLista, SettingsOfVatIncludedPricesAndPurchases)
{
    PricingDatabase db;
    ScriptedDialogs dialogs;
    // The setting marks one price class as carrying VAT, so class 2 of P1 gives 200 / 1.21 =
    // 165.2893. Class 1 of the same list stays at 100 and must set the flag back to false, because
    // the same variable is used for both calls.
    db.setConfig("Clase2ConIVA", "SI");
    {
        clsTotales totales;
        short clase = 2;
        bool tieneIva = false;
        EXPECT_EQ(totales.ImporteLista("0009", clase, pad25("P1"), tieneIva, Currency(), "V", 0, "05/11/2024"),
                  money("165.2893"));
        EXPECT_TRUE(tieneIva);
        clase = 1;
        EXPECT_EQ(totales.ImporteLista("0009", clase, pad25("P1"), tieneIva, Currency(), "V", 0, "05/11/2024"),
                  Currency(100));
        EXPECT_FALSE(tieneIva);
    }
    db.setConfig("Clase2ConIVA", "NO");
    db.setConfig("MaestroArticuloConIVA", "SI");
    {
        clsTotales totales;
        short clase = 1;
        // Sales list and master: prices with VAT; a purchase list or a return to a supplier: without.
        EXPECT_EQ(totales.ImporteLista("", clase, pad25("P1"), false, Currency(), "V", 0, "05/11/2024"),
                  money("90.9091"));
        EXPECT_EQ(totales.ImporteLista("0012", clase, pad25("P1"), false, Currency(), "C", 0, "05/11/2024"),
                  Currency(60));
        // The flag acts on the next call without Inicializa. The same request that gave 90.9091
        // now returns the full 110.
        totales.gDevolucionProveedor = true;
        EXPECT_EQ(totales.ImporteLista("", clase, pad25("P1"), false, Currency(), "V", 0, "05/11/2024"), Currency(110));
    }
    db.setConfig("MaestroArticuloConIVA", "NO");

    // Purchases: an article missing from the supplier's list falls back to the base list unless the
    // settings say to buy only from the list (or at its gross prices).
    struct Case {
        const char* setting;
        const char* precio;
        QString prompt;
    };
    const Case cases[] = {{"", "111", kListaBase},
                          {"CompraSoloLoDeLista", "0", kFueraDeLista},
                          {"CompraImporteListaBruto", "0", kFueraDeLista}};
    for (const Case& c : cases) {
        // The first case has an empty name and changes no setting. The others switch theirs on
        // before the engine is built and off again at the end, so the last case proves its own
        // setting and not the one before it.
        if (*c.setting) db.setConfig(c.setting, "SI");
        clsTotales totales;
        dialogs.clear();
        short clase = 1;
        EXPECT_EQ(totales.ImporteLista("0012", clase, pad25("P6"), false, Currency(), "C", 0, "05/11/2024", 0, "1",
                                       QString(), Currency(), true),
                  money(c.precio))
            << c.setting;
        EXPECT_EQ(dialogs.prompts(), QStringList{c.prompt}) << c.setting;
        if (*c.setting) db.setConfig(c.setting, "NO");
    }
}

TEST(ImporteLista, WritesTheDatedDiscountsIntoTheGrid)
{
    PricingDatabase db;
    clsTotales totales;
    MemoryFlexGrid grid(4, ArticleColumn::Count);
    // The discounts go to the grid's current row, since the call gets no row number. Row 1 is
    // checked below to have stayed empty.
    grid.setRow(2);
    struct Case {
        const char* fecha;
        QStringList dto;
        QStringList rec;
    };
    // The discounts hold through 30/11/2024, evening included. From the next day zeros are written
    // instead of leaving the cells alone; otherwise the row would keep the 5.00 of the case
    // before.
    const Case cases[] = {
        {"05/11/2024", {"5.00", "0.00", "0.00", "0.00", "0.00", "2.50"}, {"1.50", "0.00", "3.00"}},
        {"30/11/2024 20:00:00", {"5.00", "0.00", "0.00", "0.00", "0.00", "2.50"}, {"1.50", "0.00", "3.00"}},
        {"01/12/2024", {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}, {"0.00", "0.00", "0.00"}},
    };
    for (const Case& c : cases) {
        short clase = 1;
        totales.ImporteLista("0009", clase, pad25("P1"), false, Currency(), "V", 0, c.fecha, 0, "1", QString(),
                             Currency(), false, &grid);
        QStringList dto, rec;
        // The loops count up from Dto4 and Rec1, so the six discount columns and the three
        // surcharge columns must each stay consecutive in ArticleColumn.
        for (int k = 0; k < 6; ++k)
            dto << grid.TextMatrix(2, ArticleColumn::Dto4 + k);
        for (int k = 0; k < 3; ++k)
            rec << grid.TextMatrix(2, ArticleColumn::Rec1 + k);
        EXPECT_EQ(dto, c.dto) << c.fecha;
        EXPECT_EQ(rec, c.rec) << c.fecha;
        EXPECT_TRUE(grid.TextMatrix(1, ArticleColumn::Dto4).isEmpty());
    }
}

// The order reception prices every line with one engine: the list's price without VAT, then VAT by
// letter at the rate the engine loaded.
TEST(ImporteLista, AsTheOrderReceptionCallsIt)
{
    // Adds article 1018 to list 0009. Its two prices differ so that the class 2 case proves which
    // column is read: 900, not 1000.
    PricingDatabase db({"INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1, PRECIO2) VALUES"
                        " ('0009', 'V', '" +
                        pad25("1018") + "', 1000, 900)"});
    ScriptedDialogs dialogs;
    clsTotales totales;
    struct Case {
        const char* lista;
        short clase;
        const char* articulo;
        double tasa;
        const char* letra;
        const char* sinIva;
        const char* conIva;
    };
    const Case cases[] = {
        {"0009", 1, "P1", 21, "B", "100", "121"},         {"0009", 1, "P1", 21, "A", "100", "100"},
        {"0009", 2, "1018", 0, "B", "900", "1089"}, // an exempt article gets the general rate on "B"
        {"0002", 1, "1010", 21, "C", "897.92", "897.92"}, {"0002", 1, "1001", 10.5, "B", "3408.6", "4124.406"},
    };
    for (const Case& c : cases) {
        short clase = c.clase;
        // The empty date means today's, so these cases suit articles whose price doesn't hang on
        // an offer window or a day's exchange rate.
        const Currency sinIva = totales.ImporteLista(c.lista, clase, pad25(c.articulo), false, 0, "V", c.tasa, "", 0,
                                                     "1", "", 0, false, nullptr, false, 0);
        EXPECT_EQ(sinIva, money(c.sinIva)) << c.articulo;
        // The rate passed is 0 and not the article's, so the general rate applies. Article 1001
        // has 10.5, yet its 3408.6 becomes 3408.6 * 1.21 = 4124.406.
        EXPECT_EQ(totales.ImporteConIvaSegunLetra(sinIva, c.letra, false, false, 0), money(c.conIva)) << c.articulo;
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}
