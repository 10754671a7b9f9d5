// F5 in the payment grid (the group's accounts, the banks, the cheque portfolio, a table's lookup) and the card
// instalment surcharge, with the lookup lists and the instalments dialog played by a scripted operator.

#include <functional>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "TotalsDialogFixture.h"
#include "erplib/UtilCadenas.h"
#include "payments/FrmCuotas.h"

namespace
{

namespace col = PaymentColumn;

class PaymentLookups : public TotalsDialogTest
{
protected:
    // The next lookup list: `filtro` typed into its filter, then its first row taken; without a filter the list is
    // closed without a choice.
    void pick(const char* filtro)
    {
        modals.play([filtro](QDialog& lista) {
            EXPECT_EQ(lista.windowTitle(), QStringLiteral("Consulta"));
            if (!filtro) {
                lista.reject();
                return;
            }
            QTest::keyClicks(lista.findChild<QLineEdit*>(QStringLiteral("Filtro")), QString::fromLatin1(filtro));
            ASSERT_GT(lista.findChild<QTableView*>(QStringLiteral("Lista"))->model()->rowCount(), 0) << filtro;
            lista.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    }
    // The instalments dialog: the instalments typed and accepted, or cancelled (no instalments).
    void instalments(const char* cuotas, Currency* total = nullptr)
    {
        modals.play([cuotas, total](QDialog& shown) {
            auto& f = dynamic_cast<FrmCuotas&>(shown);
            if (total) *total = f.pTotalTjt;
            if (!cuotas) {
                press(Qt::Key_Escape);
                return;
            }
            type(QString::fromLatin1(cuotas));
            press(Qt::Key_Return);
            press(Qt::Key_F2);
        });
    }
};

} // namespace

TEST_F(PaymentLookups, F5LooksUpTheAccountsAndTheBanksAndGoesOnAsEnter)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        // The group's payment accounts: the one chosen is checked as typed and Enter moves on.
        clickCell(grid, 1, col::Cpte);
        pick("MAST");
        press(Qt::Key_F5);
        expectNoBox();
        EXPECT_EQ(d.cell(1, col::Cpte), QStringLiteral("MAST"));
        EXPECT_EQ(d.cell(1, col::Descripcion), QStringLiteral("TARJETA MASTERCARD"));
        EXPECT_EQ(d.current(), QStringLiteral("1,7"));
        // The list closed without a choice changes nothing: the cell, or the account being typed, stays.
        clickCell(grid, 1, col::Cpte);
        pick(nullptr);
        press(Qt::Key_F5);
        expectNoBox();
        EXPECT_FALSE(d.editorOpen());
        EXPECT_EQ(d.cell(1, col::Cpte), QStringLiteral("MAST"));
        EXPECT_EQ(d.current(), QStringLiteral("1,0"));
        type(QStringLiteral("VI"));
        pick(nullptr);
        press(Qt::Key_F5);
        expectNoBox();
        EXPECT_TRUE(d.editorOpen());
        EXPECT_EQ(focus(), d.txtEdit2.get());
        EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("VI"));
        EXPECT_EQ(d.cell(1, col::Cpte), QStringLiteral("MAST"));
        EXPECT_EQ(d.current(), QStringLiteral("1,0"));

        // The banks, by name: the bank's code.
        d.txtEdit2->hide();
        d.row(1, {{col::Cpte, "CHQ"}});
        clickCell(grid, 1, col::CodBanco);
        pick("NACION");
        press(Qt::Key_F5);
        expectNoBox();
        EXPECT_EQ(d.cell(1, col::CodBanco), QStringLiteral("11"));
        EXPECT_EQ(d.cell(1, col::Banco), QStringLiteral("BANCO DE LA NACION"));
        EXPECT_EQ(d.current(), QStringLiteral("1,4"));
        // "[F5] Consultar" does the same.
        clickCell(grid, 1, col::CodBanco);
        pick("INTERIOR");
        d.CmdConsulta->click();
        EXPECT_EQ(d.cell(1, col::CodBanco), QStringLiteral("17"));

        // The due date has no list: the typed date is checked and Enter moves on.
        const int listas = int(modals.shown().size());
        clickCell(grid, 1, col::Vencimiento);
        type(QStringLiteral("15/11/2024"));
        press(Qt::Key_F5);
        expectNoBox();
        EXPECT_EQ(modals.shown().size(), listas);
        EXPECT_EQ(d.cell(1, col::Vencimiento), QStringLiteral("15/11/2024"));
        EXPECT_EQ(d.current(), QStringLiteral("1,7"));

        // A sale has no cheque lookup.
        clickCell(grid, 1, col::Serie);
        press(Qt::Key_F5);
        EXPECT_EQ(modals.shown().size(), listas);
    });
    EXPECT_EQ(modals.pending(), 0);
}

TEST_F(PaymentLookups, F5OnAPurchasesSeriesLoadsAChequeOfThePortfolioOnce)
{
    Totales& d = *dialog;
    purchase(d);
    load(d);
    show(d, [this](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        d.row(1, {{col::Cpte, "CHQ"}});
        clickCell(grid, 1, col::Serie);
        pick("452189");
        press(Qt::Key_F5);
        expectNoBox();
        const struct {
            int column;
            const char* text;
        } cheque[] = {{col::Cpte, "CHQ"},
                      {col::CodBanco, "7"},
                      {col::Banco, "BANCO PROVINCIAL"},
                      {col::Serie, "B"},
                      {col::Numero, "452189"},
                      {col::Importe, "20000.00"},
                      {col::Clearing, "48"},
                      {col::AuxCuentaOrigen, "112010007"}};
        for (const auto& c : cheque)
            EXPECT_EQ(d.cell(1, c.column), QLatin1String(c.text)) << c.column;
        EXPECT_TRUE(d.cell(1, col::Vencimiento).startsWith(QStringLiteral("07/12/2024")))
            << d.cell(1, col::Vencimiento).toStdString();
        EXPECT_EQ(grid->Rows(), 3);
        EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("CHQ"));
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("20000.00"));

        // The same cheque again in the next row: the earlier row goes, the cheque stays where it was chosen.
        d.row(2, {{col::Cpte, "CHQ"}});
        clickCell(grid, 2, col::Serie);
        pick("452189");
        press(Qt::Key_F5);
        EXPECT_EQ(prompts(), QStringList{QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila 1")});
        boxes.clear();
        EXPECT_EQ(grid->Rows(), 3);
        EXPECT_EQ(d.cell(1, col::Numero), QStringLiteral("452189"));
        EXPECT_EQ(d.cell(2, col::Cpte), QString());
        EXPECT_EQ(grid->Row(), 1);
    });
}

TEST_F(PaymentLookups, TheChequeChosenOrTypedIsTheChequeLoaded)
{
    // The portfolio holds two cheques C-777 of bank 17: 5,000 from one customer and 7,500 from another.
    Totales& d = *dialog;
    purchase(d);
    load(d);
    // The list of the cheques typed: it shows only those two, and the operator takes the one of `importe`.
    auto choose = [this](const char* importe) {
        modals.play([importe](QDialog& lista) {
            QAbstractItemModel* filas = lista.findChild<QTableView*>(QStringLiteral("Lista"))->model();
            EXPECT_EQ(filas->rowCount(), 2);
            QTest::keyClicks(lista.findChild<QLineEdit*>(QStringLiteral("Filtro")), QString::fromLatin1(importe));
            lista.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    };
    auto typeCheque = [&d](int row) {
        clickCell(d.MSFlexGrid2, row, col::Cpte);
        for (const char* typed : {"CHQ", "17", "C", "777"}) {
            type(QString::fromLatin1(typed));
            press(Qt::Key_Return);
        }
    };
    show(d, [&](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        // F5 on the series being typed: the 7,500 one, its series kept.
        clickCell(grid, 1, col::Cpte);
        type(QStringLiteral("CHQ"));
        press(Qt::Key_Return);
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        ASSERT_EQ(d.current(), QStringLiteral("1,4"));
        type(QStringLiteral("C"));
        pick("7500");
        press(Qt::Key_F5);
        expectNoBox();
        EXPECT_FALSE(d.editorOpen());
        EXPECT_EQ(d.cell(1, col::Serie), QStringLiteral("C"));
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("7500.00"));
        EXPECT_EQ(d.cell(1, col::AuxCuentaOrigen), QStringLiteral("112010004"));
        EXPECT_TRUE(d.cell(1, col::Vencimiento).startsWith(QStringLiteral("22/12/2024")));

        // Typed on the next row: the operator says which one; the other cheque of that number is no duplicate.
        choose("5000");
        typeCheque(2);
        expectNoBox();
        EXPECT_EQ(d.cell(2, col::Importe), QStringLiteral("5000.00"));
        EXPECT_EQ(d.cell(2, col::AuxCuentaOrigen), QStringLiteral("112010002"));
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("7500.00"));
        EXPECT_EQ(d.cell(1, col::Serie), QStringLiteral("C"));
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("12500.00"));

        // The list closed without a choice loads nothing: the number stays in the editor.
        modals.play([](QDialog& lista) { lista.reject(); });
        typeCheque(3);
        expectNoBox();
        EXPECT_TRUE(d.editorOpen());
        EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("777"));
        EXPECT_EQ(d.cell(3, col::Numero), QString());
        EXPECT_EQ(d.cell(3, col::Vencimiento), QString());
        EXPECT_EQ(d.current(), QStringLiteral("3,5"));

        // The same cheque again: the row that held it goes.
        choose("7500");
        press(Qt::Key_Return);
        EXPECT_EQ(prompts(), QStringList{QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila 1")});
        boxes.clear();
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("5000.00"));
        EXPECT_EQ(d.cell(2, col::Importe), QStringLiteral("7500.00"));
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("12500.00"));

        // The acceptance checks each row again: each keeps its own cheque, and nobody is asked.
        const int listas = int(modals.shown().size());
        press(Qt::Key_F2);
        expectNoBox();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(modals.shown().size(), listas);
    });
    EXPECT_TRUE(d.pAcepto.value());
    EXPECT_EQ(UtilCadenas().TextoACurrency(d.cell(1, col::Importe)), Currency(5000));
    EXPECT_EQ(d.cell(1, col::AuxCuentaOrigen), QStringLiteral("112010002"));
    EXPECT_EQ(UtilCadenas().TextoACurrency(d.cell(2, col::Importe)), Currency(7500));
    EXPECT_EQ(d.cell(2, col::AuxCuentaOrigen), QStringLiteral("112010004"));
    EXPECT_EQ(modals.pending(), 0);
}

TEST_F(PaymentLookups, AChequeLoadedOverAnotherPaymentLeavesNothingOfIt)
{
    // A row of another account, its cursor moved to the series, and F5: the cheque A-1001 of bank 11 (12,500)
    // takes the row, which keeps nothing of the account it held (its retention, currency or card surcharge).
    const struct {
        const char* cuenta;
        std::function<void(Totales&)> fila;
    } antes[] = {
        {"RIVA",
         [](Totales& d) {
             clickCell(d.MSFlexGrid2, 1, col::Cpte);
             for (const char* typed : {"RIVA", "20000"}) {
                 type(QString::fromLatin1(typed));
                 press(Qt::Key_Return);
             }
         }},
        {"USD",
         [](Totales& d) {
             d.row(1, {{col::Cpte, "USD"},
                       {col::Descripcion, "CAJA DOLARES"},
                       {col::Importe, "991"},
                       {col::AuxMedioDePago, "EF"},
                       {col::Moneda, "2"},
                       {col::Cotizacion, "991"}});
         }},
        {"VISA",
         [](Totales& d) {
             d.row(1, {{col::Cpte, "VISA"},
                       {col::Descripcion, "TARJETA VISA"},
                       {col::Importe, "1050"},
                       {col::SocioNro, "4509"},
                       {col::CuponNro, "1"},
                       {col::Cuotas, "3"},
                       {col::Autorizacion, "1"},
                       {col::Observaciones, "@50"},
                       {col::AuxMedioDePago, "TJ"},
                       {col::Moneda, "1"},
                       {col::Cotizacion, "1"}});
         }},
    };
    for (const auto& a : antes) {
        SCOPED_TRACE(a.cuenta);
        dialog = std::make_unique<Totales>();
        Totales& d = *dialog;
        purchase(d);
        load(d);
        show(d, [&](Totales& d) {
            a.fila(d);
            d.ObtieneTotales();
            clickCell(d.MSFlexGrid2, 1, col::Serie);
            pick("1001");
            press(Qt::Key_F5);
            expectNoBox();
            const struct {
                int column;
                const char* text;
            } cheque[] = {{col::Cpte, "CHQ"},       {col::Descripcion, "CHEQUES EN CARTERA"},
                          {col::CodBanco, "11"},    {col::Serie, "A"},
                          {col::Numero, "1001"},    {col::Importe, "12500.00"},
                          {col::SocioNro, ""},      {col::CuponNro, ""},
                          {col::Cuotas, ""},        {col::Autorizacion, ""},
                          {col::Observaciones, ""}, {col::AuxMedioDePago, "CH"},
                          {col::Moneda, "1"},       {col::Cotizacion, "1"}};
            for (const auto& c : cheque)
                EXPECT_EQ(d.cell(1, c.column), QLatin1String(c.text)) << c.column;
            EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("12500.00"));
            EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("0.00"));
            press(Qt::Key_F2);
            expectNoBox();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(d.pAcepto.value());
        EXPECT_EQ(d.mTotalRetIVA.value(), Currency());
        EXPECT_EQ(d.mTotalRetIB.value(), Currency());
        EXPECT_EQ(d.mTotalRetGan.value(), Currency());
        EXPECT_EQ(UtilCadenas().TextoACurrency(d.TxtTot_Debitos->text()), d.pTotal.value());
    }
    EXPECT_EQ(modals.pending(), 0);
}

TEST_F(PaymentLookups, AnAcceptanceThatStaysOpenLeavesTheChequeRowsAsShown)
{
    Totales& d = *dialog;
    purchase(d);
    load(d);
    show(d, [this](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        clickCell(grid, 1, col::Cpte);
        for (const char* typed : {"CHQ", "7", "B", "452189"}) {
            type(QString::fromLatin1(typed));
            press(Qt::Key_Return);
        }
        expectNoBox();
        ASSERT_EQ(d.cell(1, col::Importe), QStringLiteral("20000.00"));
        ASSERT_EQ(grid->Rows(), 3);
        // Accepted from the totals tab: the dialog goes to the payment tab, its rows as they were.
        press(Qt::Key_Return, Qt::ShiftModifier);
        press(Qt::Key_F2);
        expectNoBox();
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(d.SSTab1->currentIndex(), 1);
        EXPECT_EQ(grid->Rows(), 3);
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("20000.00"));
        EXPECT_EQ(d.cell(1, col::Numero), QStringLiteral("452189"));
        EXPECT_EQ(d.TxtTot_Cobrado->text(), QStringLiteral("20000.00"));
        press(Qt::Key_F2);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(d.pAcepto.value());
    EXPECT_EQ(d.MSFlexGrid2->Rows(), 3);
}

TEST_F(PaymentLookups, F5OnTheAmountOffersNothing)
{
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        const int listas = int(modals.shown().size());
        clickCell(d.MSFlexGrid2, 1, col::Importe);
        press(Qt::Key_F5);
        type(QStringLiteral("500"));
        press(Qt::Key_F5);
        EXPECT_EQ(modals.shown().size(), listas);
        expectNoBox();
        EXPECT_TRUE(d.editorOpen());
        EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("500"));
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("1210.00"));
        press(Qt::Key_Return);
        EXPECT_EQ(d.cell(1, col::Importe), QStringLiteral("500.00"));
    });
}

TEST_F(PaymentLookups, AnAccountCodeLongerThanTheTypingLimitIsNeverCut)
{
    // CAJA01, a cash account of six characters, is the default cash account.
    setConfig(QStringLiteral("MedioDePagoContado"), QStringLiteral("CAJA01"));
    Totales& d = *dialog;
    sale(d);
    load(d);
    show(d, [this](Totales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        EXPECT_EQ(d.cell(1, col::Cpte), QStringLiteral("CAJA01"));
        press(Qt::Key_Return); // opens the cell with its text
        EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("CAJA01"));
        EXPECT_EQ(d.txtEdit2->MaxLength(), 4);
        press(Qt::Key_Return);
        expectNoBox();
        EXPECT_EQ(d.cell(1, col::Cpte), QStringLiteral("CAJA01"));
        EXPECT_EQ(d.current(), QStringLiteral("1,7"));
        // Typing keeps to four characters, the text the cell opened with included.
        clickCell(grid, 1, col::Cpte);
        press(Qt::Key_Return);
        type(QStringLiteral("X"));
        EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("CAJA01"));
        press(Qt::Key_Backspace);
        press(Qt::Key_Backspace);
        type(QStringLiteral("XY"));
        EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("CAJA"));
        retype(QStringLiteral("VISAX"));
        EXPECT_EQ(d.txtEdit2->text(), QStringLiteral("VISA"));
        press(Qt::Key_Escape);

        // The F5 choice goes in whole.
        clickCell(grid, 1, col::Cpte);
        pick("CAJA01");
        press(Qt::Key_F5);
        expectNoBox();
        EXPECT_EQ(d.cell(1, col::Cpte), QStringLiteral("CAJA01"));
        EXPECT_EQ(d.current(), QStringLiteral("1,7"));
        // Accepted as proposed.
        press(Qt::Key_F2);
        expectNoBox();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(d.pAcepto.value());
    EXPECT_TRUE(d.pCargoMediosDePago.value());
}

TEST_F(PaymentLookups, F5BeforeThePaymentGridWasUsedDoesNothing)
{
    Totales& d = *dialog;
    purchase(d);
    d.pNoHabilitarMediosDePago = true;
    load(d);
    show(d, [](Totales& d) {
        EXPECT_EQ(d.mCampoActual, nullptr);
        press(Qt::Key_F5);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(modals.shown().size(), 1); // the dialog itself, no list
    expectNoBox();
}

TEST_F(PaymentLookups, VerCuotasOpensTheInstalmentsOnlyForASurchargedCard)
{
    db.exec(QStringLiteral("INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, Recargo) VALUES ('999', 1, 0), "
                           "('999', 2, -1), ('998', 1, 0), ('998', 2, 4), ('998', 3, 0)"));
    Totales& d = *dialog;
    sale(d);
    load(d);
    d.field("TOTAL")->setText(QStringLiteral("100.01"));
    d.row(1, {{col::Importe, ""}}); // the row pays nothing yet: the voucher's total is offered
    // No plan with a surcharge: no dialog, the results as they came.
    for (const char* cuenta : {"111050002", "999"}) {
        int cuotas = 7;
        Currency importe(9), recargo(5);
        bool hay = true;
        d.VerCuotas(QLatin1String(cuenta), cuotas, importe, recargo, hay);
        EXPECT_FALSE(hay) << cuenta;
        EXPECT_EQ(cuotas, 7) << cuenta;
        EXPECT_EQ(importe, Currency(9)) << cuenta;
        EXPECT_EQ(recargo, Currency(5)) << cuenta;
    }
    EXPECT_TRUE(modals.shown().isEmpty());

    // The first positive surcharge is enough; cancelling leaves the results as they came.
    int cuotas = 7;
    Currency importe(9), recargo(5);
    bool hay = false;
    Currency total;
    instalments(nullptr, &total);
    d.VerCuotas(QStringLiteral("998"), cuotas, importe, recargo, hay);
    EXPECT_TRUE(hay);
    EXPECT_EQ(total, money("100.01")); // the voucher's total is offered to the card
    EXPECT_EQ(cuotas, 7);
    EXPECT_EQ(importe, Currency(9));
    EXPECT_EQ(recargo, Currency(5));
    EXPECT_FALSE(sharedFormExists<FrmCuotas>());

    // Accepted: the surcharge and the amount to the configured decimals, the instalments half to even.
    const struct {
        const char* typed;
        int cuotas;
        const char* importe;
        const char* recargo;
    } accepted[] = {{"2.5", 2, "105.01", "5"}, {"3.5", 4, "110.01", "10"}};
    for (const auto& a : accepted) {
        instalments(a.typed);
        d.VerCuotas(QStringLiteral("111050001"), cuotas, importe, recargo, hay);
        EXPECT_TRUE(hay) << a.typed;
        EXPECT_EQ(cuotas, a.cuotas) << a.typed;
        EXPECT_EQ(importe, money(a.importe)) << a.typed;
        EXPECT_EQ(recargo, money(a.recargo)) << a.typed;
        EXPECT_FALSE(sharedFormExists<FrmCuotas>()) << a.typed;
    }
    expectNoBox();
}

TEST_F(PaymentLookups, TheInstalmentsAreOfferedTheVoucherTotalInTheCurrencyItIsPaidIn)
{
    // A voucher in a foreign currency is paid in the local one: the card's instalments are offered its total at the
    // voucher's rate, to the configured decimals (an exact half to the even cent).
    const struct {
        const char* total;
        const char* cotizacion;
        const char* ofrecido;
    } cases[] = {{"100.01", "1.5", "150.02"},
                 {"100.03", "1.5", "150.04"},
                 {"0.01", "2.5", "0.02"},
                 {"85145.28", "1.5", "127717.92"},
                 {"100.01", "1", "100.01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.total << " at " << c.cotizacion);
        dialog = std::make_unique<Totales>();
        Totales& d = *dialog;
        sale(d);
        d.pCotizacion = money(c.cotizacion);
        load(d);
        d.field("TOTAL")->setText(QString::fromLatin1(c.total));
        d.row(1, {{col::Importe, ""}}); // the row pays nothing yet: the voucher's total is offered
        Currency ofrecido;
        instalments(nullptr, &ofrecido);
        int cuotas = 0;
        Currency importe, recargo;
        bool hay = false;
        d.VerCuotas(QStringLiteral("111050001"), cuotas, importe, recargo, hay);
        EXPECT_EQ(ofrecido, money(c.ofrecido));
    }
    expectNoBox();
}

TEST_F(PaymentLookups, APortfolioChequeChosenIsFoundByItsValuesOncePerVoucher)
{
    // The cheque A-1001 of bank 11 (12500, due 15/12/2024, account 111040001) chosen from a list that writes its
    // values its own way: found by its amount, its due date and its codes, however written; one that the portfolio
    // no longer holds so is reported, and nothing is loaded.
    const struct {
        const char* banco;
        const char* importe;
        const char* vencimiento;
        const char* cuenta;
        bool carga;
    } cases[] = {
        {"11", "12500", "2024-12-15 00:00:00", "111040001", true},
        {"  11", "12,500.00", "15/12/2024", " 111040001 ", true},
        {"11", "12500.0000", "2024-12-15", "111040001", true},
        {"11", "12500.01", "15/12/2024", "111040001", false},
        {"11", "12500", "16/12/2024", "111040001", false},
        {"11", "12500", "15/12/2024", "111040002", false},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.banco) + " " + c.importe + " " + c.vencimiento + " " + c.cuenta;
        dialog = std::make_unique<Totales>();
        Totales& d = *dialog;
        purchase(d);
        load(d);
        const FrmMvVentasTotales::ChequeCartera cheque{
            QString::fromLatin1(c.banco), QStringLiteral("A-1001"), QString::fromLatin1(c.importe),
            QString::fromLatin1(c.vencimiento), QString::fromLatin1(c.cuenta)};
        d.MSFlexGrid2->setRow(1);
        d.AgregaCheque(QStringLiteral("11"), QStringLiteral("A-1001"), &cheque);
        if (c.carga) {
            expectNoBox();
            EXPECT_EQ(d.cell(1, col::Numero), QStringLiteral("1001")) << what;
            EXPECT_EQ(UtilCadenas().TextoACurrency(d.cell(1, col::Importe)), money("12500")) << what;
            // The cheques loaded are the voucher's: the next voucher starts without them.
            EXPECT_EQ(d.m_chequesCargados.size(), 1) << what;
            purchase(d);
            load(d);
            EXPECT_TRUE(d.m_chequesCargados.isEmpty()) << what;
        } else {
            expectBox(QStringLiteral("El Cheque Informado es Inexistente!!"));
            EXPECT_EQ(d.cell(1, col::Numero), QString()) << what;
        }
    }
}
