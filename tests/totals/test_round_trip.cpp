// The engine's Totalizar with the real dialog and an operator playing it.

#include <QRegularExpression>

#include "TotalsCaller.h"
#include "TotalsDialogFixture.h"
#include "erplib/UtilCadenas.h"
#include "payments/FrmCotiz.h"
#include "payments/FrmCuotas.h"
#include "pricing/EngineText.h"
#include "pricing/LineGridLayout.h"
#include "pricing/clsTotales.h"

namespace
{

// A voucher of article lines, each "net:rate" (rate 0 is the general rate).
struct Lines {
    MemoryFlexGrid servicios{2, ServiceColumn::Count};
    MemoryFlexGrid articulos{1, ArticleColumn::Count};
    MemoryFlexGrid otros{2, OtherConceptColumn::Count};

    explicit Lines(std::initializer_list<const char*> nets)
    {
        for (const char* net : nets) {
            const int row = articulos.Rows();
            articulos.setRows(row + 1);
            articulos.setTextMatrix(row, ArticleColumn::Article, QStringLiteral("%1").arg(row, 25));
            articulos.setTextMatrix(row, ArticleColumn::Quantity, QStringLiteral("1"));
            articulos.setTextMatrix(row, ArticleColumn::Net, QLatin1String(net));
            articulos.setTextMatrix(row, ArticleColumn::Total, QLatin1String(net));
        }
    }
    void totalizar(clsTotales& t, bool muestra = true)
    {
        t.Totalizar(&servicios, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A"), false, false, false,
                    muestra, QStringLiteral("NOENVIADO"), QString(), false, QString(), QString(), false,
                    QStringLiteral("FC"), QStringLiteral("0001"), false);
    }
};

// An amount as the payment tab shows it.
QString shown(Currency amount)
{
    return pricing::money(amount);
}

QString shown(const QString& text)
{
    return shown(UtilCadenas().TextoACurrency(text));
}

// Each payment row with an account, as "account amount".
QStringList paymentRows(const FrmMvVentasTotales& d)
{
    QStringList rows;
    const FlexGridWidget* grid = d.MSFlexGrid2;
    for (int fila = 1; fila < grid->Rows(); ++fila) {
        const QString cuenta = grid->TextMatrix(fila, PaymentColumn::Cpte).trimmed();
        if (!cuenta.isEmpty())
            rows << cuenta + QLatin1Char(' ') + shown(grid->TextMatrix(fila, PaymentColumn::Importe));
    }
    return rows;
}

// The payment tab as the cashier sees it: the rows, then the voucher total, the payments and the advance.
QStringList screenOf(const FrmMvVentasTotales& d)
{
    return paymentRows(d) << QStringLiteral("Comprobantes ") + shown(d.TxtTot_Debitos->text())
                          << QStringLiteral("Total Medios de Pago ") + shown(d.TxtTot_Cobrado->text())
                          << QStringLiteral("Anticipo a Generar ") + shown(d.TxtAnticipo->text());
}

// What the calling program has after F2, in the same shape: the rows it reads from the dialog, and the totals
// the engine read back.
QStringList handedBack(const clsTotales& t)
{
    EXPECT_TRUE(t.Aceptar);
    return paymentRows(static_cast<const FrmMvVentasTotales&>(*t.FrmMvVTotales))
           << QStringLiteral("Comprobantes ") + shown(t.mTotalDebitos)
           << QStringLiteral("Total Medios de Pago ") + shown(t.mTotalCobrado)
           << QStringLiteral("Anticipo a Generar ") + shown(t.mTotalAnticipo);
}

class RoundTrip : public TotalsDialogTest
{
protected:
    RoundTrip() : m_previous(TotalsDialog::factory()) { installSalesTotalsDialog(); }
    ~RoundTrip() override { TotalsDialog::setFactory(m_previous); }

    // Plays the next dialog the engine shows.
    void operate(std::function<void(FrmMvVentasTotales&)> operador)
    {
        modals.play([operador](QDialog& shown) { operador(dynamic_cast<FrmMvVentasTotales&>(shown)); });
    }

    // What the engine reads back after the operator accepted a 5 % discount on the lines 600 and 400 at 21 %.
    void expectFivePercentAccepted(const clsTotales& t)
    {
        EXPECT_EQ(modals.pending(), 0);
        expectNoBox();
        EXPECT_TRUE(t.Aceptar);
        EXPECT_EQ(t.mDescuento, 5);
        EXPECT_EQ(t.mImporteDescuento, money("50"));
        EXPECT_EQ(t.mSubtotal, money("950"));
        EXPECT_EQ(t.mNetoGravado, money("950"));
        EXPECT_EQ(t.mImporteIVA, money("199.5"));
        EXPECT_EQ(t.mTotal, money("1149.5"));
        EXPECT_EQ(t.mTotalDebitos, money("1149.5"));
    }

    // Plays `keys` on the dialog the engine shows, then F2: what the engine and the program have afterwards is what
    // the payment tab showed just before F2, which is returned. `dialogs` queues the players of the dialogs the keys
    // open.
    QStringList keysThenF2(clsTotales& t, Lines& voucher, const std::function<void(FrmMvVentasTotales&)>& keys,
                           const std::function<void()>& dialogs = {})
    {
        QStringList screen;
        operate([&](FrmMvVentasTotales& d) {
            keys(d);
            screen = screenOf(d);
            press(Qt::Key_F2);
        });
        if (dialogs) dialogs();
        voucher.totalizar(t);
        expectNoBox();
        EXPECT_EQ(handedBack(t), screen);
        return screen;
    }
    QStringList keysThenF2(clsTotales& t, Lines& voucher, const std::function<void()>& keys)
    {
        return keysThenF2(t, voucher, [&](FrmMvVentasTotales&) { keys(); });
    }
    // The card's dialogs answered: 3 instalments, 1000 of the total paid by card (the 5 % surcharge it holds is
    // 1000 x 5 / 105, 47.62), its data.
    void cardOf1000InThreeInstalments()
    {
        modals.play([](QDialog&) {
            type(QStringLiteral("3"));
            press(Qt::Key_Return);
            retype(QStringLiteral("1000"));
            press(Qt::Key_Return);
            press(Qt::Key_F2);
        });
        cardData();
    }
    // The card's data filled in and accepted.
    void cardData()
    {
        modals.play([](QDialog& tarjeta) {
            for (EntryField* campo : tarjeta.findChildren<EntryField*>()) {
                if (campo->text().isEmpty())
                    campo->setText(campo->DataField() == QLatin1String("SOCIO") ? "4509" : "1");
            }
            for (QPushButton* boton : tarjeta.findChildren<QPushButton*>()) {
                if (boton->text() == QLatin1String("&Aceptar")) boton->click();
            }
        });
    }
    // The card typed over the proposed cash row: Enter on its account (its instalments), then twice on its amount
    // (its card data).
    static void cardOverTheCashRow()
    {
        type(QStringLiteral("VISA"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
    }
    // The one box shown since the last look begins with `text`.
    void expectRefusal(const char* text)
    {
        ASSERT_EQ(prompts().size(), 1);
        EXPECT_TRUE(prompts().first().startsWith(QString::fromUtf8(text))) << prompts().first().toStdString();
        boxes.clear();
    }
    // A discount typed on the totals tab; then back to the payments.
    static void discount(const char* percent)
    {
        press(Qt::Key_Return, Qt::ShiftModifier);
        type(QString::fromLatin1(percent));
        press(Qt::Key_Return);
        press(Qt::Key_Return, Qt::ShiftModifier);
    }

private:
    TotalsDialog::Factory m_previous;
};

} // namespace

TEST_F(RoundTrip, TheOperatorsDiscountAndPaymentGoBackToTheEngine)
{
    clsTotales t;
    Lines voucher({"600", "400"});
    operate([](FrmMvVentasTotales& d) {
        ASSERT_EQ(d.SSTab1->currentIndex(), 1); // the dialog opens on the payments
        EXPECT_EQ(d.MSFlexGrid2->TextMatrix(1, PaymentColumn::Importe), QStringLiteral("1210.00"));
        press(Qt::Key_Return, Qt::ShiftModifier);
        type(QStringLiteral("5"));
        press(Qt::Key_Return);
        press(Qt::Key_Return, Qt::ShiftModifier);
        press(Qt::Key_F2);
        EXPECT_FALSE(d.isVisible());
    });
    voucher.totalizar(t);
    expectFivePercentAccepted(t);
    // The cash row proposed when the dialog opened followed the discount: nothing is handed back as an advance.
    EXPECT_EQ(t.mTotalCobrado, money("1149.5"));
    EXPECT_EQ(t.mTotalAnticipo, Currency());
    EXPECT_TRUE(t.mTienePagos);

    // The next voucher on the same dialog starts from its own values; the operator cancels.
    Lines otro({"100"});
    operate([](FrmMvVentasTotales& d) {
        EXPECT_EQ(d.TxtFields[1]->text(), QStringLiteral("0.00"));
        EXPECT_EQ(d.TxtFields[12]->text(), QStringLiteral("121.00"));
        EXPECT_EQ(d.MSFlexGrid2->Rows(), 2);
        EXPECT_EQ(d.MSFlexGrid2->TextMatrix(1, PaymentColumn::Importe), QStringLiteral("121.00"));
        press(Qt::Key_Return, Qt::ShiftModifier);
        type(QStringLiteral("10"));
        press(Qt::Key_Return);
        press(Qt::Key_Escape);
    });
    t.mDescuento = 0;
    otro.totalizar(t);
    EXPECT_EQ(modals.pending(), 0);
    EXPECT_FALSE(t.Aceptar);
    EXPECT_EQ(t.mTotal, money("121")); // the engine's own totals
    EXPECT_EQ(t.mDescuento, 0);
    EXPECT_EQ(t.FrmMvVTotales.get(), t.FrmMvVTotales.get());
}

TEST_F(RoundTrip, AcceptingFromTheTotalsTabAndThenOnThePaymentsTakesTheDiscountOnce)
{
    // F2 on the totals tab copies the fields and goes to the payments; F2 there checks the discount again,
    // which recalculates the nets: they start from the voucher's own, not from the ones already discounted.
    clsTotales t;
    Lines voucher({"600", "400"});
    operate([](FrmMvVentasTotales& d) {
        press(Qt::Key_Return, Qt::ShiftModifier);
        type(QStringLiteral("5"));
        press(Qt::Key_Return);
        press(Qt::Key_F2);
        ASSERT_TRUE(d.isVisible());
        ASSERT_EQ(d.SSTab1->currentIndex(), 1);
        EXPECT_EQ(d.TxtTot_Debitos->text(), QStringLiteral("1149.50"));
        press(Qt::Key_F2);
        EXPECT_FALSE(d.isVisible());
    });
    voucher.totalizar(t);
    expectFivePercentAccepted(t);
}

TEST_F(RoundTrip, AVoucherThatCarriesADiscountProposesItsDiscountedTotal)
{
    clsTotales t;
    t.mDescuento = 10;
    Lines voucher({"1000"});
    operate([](FrmMvVentasTotales& d) {
        EXPECT_EQ(d.TxtTot_Debitos->text(), QStringLiteral("1089.00"));
        EXPECT_EQ(d.MSFlexGrid2->TextMatrix(1, PaymentColumn::Importe), QStringLiteral("1089.00"));
        press(Qt::Key_F2);
    });
    voucher.totalizar(t);
    EXPECT_TRUE(t.Aceptar);
    EXPECT_EQ(t.mTotal, money("1089"));
    EXPECT_EQ(t.mTotalDebitos, money("1089"));
    EXPECT_EQ(t.mTotalCobrado, money("1089"));
    EXPECT_EQ(t.mTotalAnticipo, Currency());
    // The caller's own amount to collect is the one proposed.
    t.mTotalCobrarComanda = money("500");
    operate([](FrmMvVentasTotales& d) {
        EXPECT_EQ(d.MSFlexGrid2->TextMatrix(1, PaymentColumn::Importe), QStringLiteral("500.00"));
        EXPECT_EQ(d.TxtTot_Debitos->text(), QStringLiteral("500.00"));
        // The acceptance checks the discount again, which shows the voucher's own total in place of the amount to
        // collect: shown first, accepted by the next F2.
        press(Qt::Key_F2);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.TxtTot_Debitos->text(), QStringLiteral("1089.00"));
        press(Qt::Key_F2);
    });
    voucher.totalizar(t);
    EXPECT_TRUE(t.Aceptar);
    EXPECT_EQ(t.mTotalDebitos, money("1089"));
    EXPECT_EQ(t.mTotalCobrado, money("500"));
}

TEST_F(RoundTrip, WithoutShowingTheDialogTheEngineTakesItsFigures)
{
    clsTotales t;
    t.mDescuento = 10;
    Lines voucher({"1000"});
    voucher.totalizar(t, false);
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_TRUE(t.Aceptar);
    EXPECT_EQ(t.mTotal, money("1089"));
    EXPECT_EQ(t.mImporteDescuento, money("100"));
    EXPECT_EQ(t.mTotalCobrado, money("1089"));
    expectNoBox();
}

TEST_F(RoundTrip, ACardWithInstalmentsAndCashForTheRestGoBackToTheEngineWithTheSurchargeOnce)
{
    clsTotales t;
    Lines voucher({"600", "400"});
    // The cash row proposed is replaced by the card: 3 instalments, 1000 of the total paid by card (a surcharge
    // of 47.62 in it), the card's data; the rest, 1210 + 47.62 - 1000, is proposed in cash; F2.
    operate([](FrmMvVentasTotales& d) {
        ASSERT_EQ(d.MSFlexGrid2->TextMatrix(1, PaymentColumn::Cpte), QStringLiteral("CAJA"));
        type(QStringLiteral("VISA"));
        press(Qt::Key_Return);
        EXPECT_EQ(d.MSFlexGrid2->Col(), PaymentColumn::Importe);
        press(Qt::Key_Return); // the amount's editor
        press(Qt::Key_Return);
        EXPECT_EQ(d.MSFlexGrid2->TextMatrix(2, PaymentColumn::Cpte), QStringLiteral("CAJA"));
        EXPECT_EQ(d.MSFlexGrid2->TextMatrix(2, PaymentColumn::Importe), QStringLiteral("257.62"));
        EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("47.62"));
        press(Qt::Key_F2);
        EXPECT_FALSE(d.isVisible());
    });
    cardOf1000InThreeInstalments();
    voucher.totalizar(t);
    EXPECT_EQ(modals.pending(), 0);
    EXPECT_EQ(modals.shown(), (QStringList{"Totales - Carga de Medios de Pago", "Cobranzas con Tarjetas de Crédito. ",
                                           "Datos Tarjeta de Crédito"}));
    expectNoBox();
    EXPECT_TRUE(t.Aceptar);
    EXPECT_EQ(t.mTotal, money("1210"));
    EXPECT_EQ(t.mTotalDebitos, money("1257.62")); // the voucher's total with the card's surcharge, once
    EXPECT_EQ(t.mTotalCobrado, money("1257.62"));
    EXPECT_EQ(t.mTotalAnticipo, Currency());
    EXPECT_TRUE(t.mTienePagos);
}

TEST_F(RoundTrip, TheCardSurchargeStaysInTheTotalOfAnAcceptanceThatClosesFromTheTotalsTab)
{
    // A card of 1000 in 3 instalments (a surcharge of 47.62 in it), then F2 from the totals tab three times: the first
    // two go to the payments and stay open, the third closes. The voucher total handed back carries the surcharge
    // once, in the local currency (1210 + 47.62) as in a foreign one (1815 + 47.62).
    const struct {
        const char* cotizacion;
        const char* comprobantes;
    } cases[] = {{"1", "1257.62"}, {"1.5", "1862.62"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cotizacion);
        clsTotales t;
        t.mCotizacion = money(c.cotizacion);
        Lines voucher({"600", "400"});
        operate([](FrmMvVentasTotales& d) {
            cardOverTheCashRow();
            for (int vez = 1; vez <= 3; ++vez) {
                press(Qt::Key_Return, Qt::ShiftModifier);
                press(Qt::Key_F2);
            }
            EXPECT_FALSE(d.isVisible());
        });
        cardOf1000InThreeInstalments();
        voucher.totalizar(t);
        expectNoBox();
        EXPECT_TRUE(t.Aceptar);
        EXPECT_EQ(shown(t.mTotalDebitos), QLatin1String(c.comprobantes));
        EXPECT_EQ(t.mTotalAnticipo, Currency());
    }
}

TEST_F(RoundTrip, AForeignCurrencyVoucherIsCollectedAtItsRateAndPaidExactlyLeavesNoAdvance)
{
    // The voucher's 1210 at a rate of 1.5 is 1815 to collect; after a 5 % discount, 1149.50 at 1.5 is 1724.25.
    const struct {
        const char* descuento;
        const char* cobrar;
    } cases[] = {{"", "1815.00"}, {"5", "1724.25"}};
    for (const auto& c : cases) {
        clsTotales t;
        t.mCotizacion = money("1.5");
        Lines voucher({"600", "400"});
        const QStringList screen = keysThenF2(t, voucher, [&] {
            if (*c.descuento) discount(c.descuento);
        });
        const QString cobrar = QLatin1String(c.cobrar);
        EXPECT_EQ(screen, (QStringList{"CAJA " + cobrar, "Comprobantes " + cobrar, "Total Medios de Pago " + cobrar,
                                       "Anticipo a Generar 0.00"}))
            << c.descuento;
    }
}

TEST_F(RoundTrip, TheProposalFollowsOnScreenAsRowsAreDeletedInsertedOrCommittedAndF2TakesWhatIsShown)
{
    const struct {
        const char* what;
        std::function<void()> keys;
        QStringList screen;
    } cases[] = {
        {"the card row above the proposal deleted",
         [] {
             type(QStringLiteral("MAST"));
             press(Qt::Key_Return);
             type(QStringLiteral("500"));
             press(Qt::Key_Return); // the rest, 710, proposed on row 2
             press(Qt::Key_Up);
             press(Qt::Key_Delete);
         },
         {"CAJA 1210.00", "Comprobantes 1210.00", "Total Medios de Pago 1210.00", "Anticipo a Generar 0.00"}},
        {"a row inserted, its card amount committed when the payments come back",
         [] {
             press(Qt::Key_Insert);
             press(Qt::Key_Down);
             type(QStringLiteral("MAST"));
             press(Qt::Key_Return);
             type(QStringLiteral("500"));
             press(Qt::Key_Return, Qt::ShiftModifier);
             press(Qt::Key_Return, Qt::ShiftModifier);
         },
         {"CAJA 710.00", "MAST 500.00", "Comprobantes 1210.00", "Total Medios de Pago 1210.00",
          "Anticipo a Generar 0.00"}},
        // With no amount typed in the grid, the cash row comes back for what is left to collect.
        {"the only row, a card's, deleted",
         [] {
             type(QStringLiteral("MAST"));
             press(Qt::Key_Return);
             press(Qt::Key_Delete);
         },
         {"CAJA 1210.00", "Comprobantes 1210.00", "Total Medios de Pago 1210.00", "Anticipo a Generar 0.00"}},
        {"a discount of 100 % taken back to 5 %",
         [] {
             discount("100");
             press(Qt::Key_Return, Qt::ShiftModifier);
             retype(QStringLiteral("5"));
             press(Qt::Key_Return);
             press(Qt::Key_Return, Qt::ShiftModifier);
         },
         {"CAJA 1149.50", "Comprobantes 1149.50", "Total Medios de Pago 1149.50", "Anticipo a Generar 0.00"}},
    };
    for (const auto& c : cases) {
        clsTotales t;
        Lines voucher({"600", "400"});
        EXPECT_EQ(keysThenF2(t, voucher, c.keys), c.screen) << c.what;
    }
}

TEST_F(RoundTrip, TheAdvanceBoxFollowsANewTotalUnderACardTakenForTheWholeAmount)
{
    clsTotales t;
    Lines voucher({"600", "400"});
    const QStringList screen = keysThenF2(t, voucher, [] {
        type(QStringLiteral("MAST")); // over the proposed cash row: the card takes its 1210
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        discount("5");
    });
    EXPECT_EQ(screen, (QStringList{"MAST 1210.00", "Comprobantes 1149.50", "Total Medios de Pago 1210.00",
                                   "Anticipo a Generar 60.50"}));
}

TEST_F(RoundTrip, WithThePaymentTabDisabledOnlyACashInvoiceHasAPayment)
{
    for (const bool contado : {false, true}) {
        clsTotales t;
        t.mNoMostrarMediosDePago = true;
        t.mEsFacturaContado = contado;
        Lines voucher({"600", "400"});
        operate([](FrmMvVentasTotales& d) {
            EXPECT_FALSE(d.SSTab1->isTabEnabled(1));
            press(Qt::Key_F2);
            EXPECT_FALSE(d.isVisible());
        });
        voucher.totalizar(t);
        expectNoBox();
        EXPECT_TRUE(t.Aceptar);
        EXPECT_EQ(t.mTienePagos, contado);
        EXPECT_EQ(paymentRows(static_cast<const FrmMvVentasTotales&>(*t.FrmMvVTotales)),
                  contado ? QStringList{"CAJA 1210.00"} : QStringList())
            << contado;
        EXPECT_EQ(t.mTotalCobrado, contado ? money("1210") : Currency()) << contado;
        EXPECT_EQ(t.mTotalAnticipo, Currency()) << contado;
    }
}

TEST_F(RoundTrip, F2TakesAnAmountLeftOpenInItsCellAsLeavingTheCellWould)
{
    // 500 typed in a card row's amount and F2 at once: the amount is the card's, the rest the cash row's, shown
    // before the next F2 accepts them; nothing is recorded as an advance that the payment tab never showed.
    clsTotales t;
    Lines voucher({"600", "400"});
    operate([](FrmMvVentasTotales& d) {
        press(Qt::Key_Insert);
        press(Qt::Key_Down);
        type(QStringLiteral("MAST"));
        press(Qt::Key_Return);
        type(QStringLiteral("500"));
        press(Qt::Key_F2);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(screenOf(d), (QStringList{"CAJA 710.00", "MAST 500.00", "Comprobantes 1210.00",
                                            "Total Medios de Pago 1210.00", "Anticipo a Generar 0.00"}));
        press(Qt::Key_F2);
    });
    voucher.totalizar(t);
    expectNoBox();
    EXPECT_EQ(handedBack(t), (QStringList{"CAJA 710.00", "MAST 500.00", "Comprobantes 1210.00",
                                          "Total Medios de Pago 1210.00", "Anticipo a Generar 0.00"}));
}

TEST_F(RoundTrip, AcceptingTwiceFromTheTotalsTabTakesTheDiscountOnce)
{
    // Each F2 on the totals tab copies the fields and goes to the payments; the second leaves the discount's own
    // field, whose check recalculates: from the voucher's nets, not from the ones the fields show discounted.
    clsTotales t;
    Lines voucher({"600", "400"});
    keysThenF2(t, voucher, [] {
        discount("5");
        press(Qt::Key_Return, Qt::ShiftModifier);
        press(Qt::Key_F2);
        press(Qt::Key_Return, Qt::ShiftModifier);
        press(Qt::Key_F2);
    });
    expectFivePercentAccepted(t);
}

TEST_F(RoundTrip, AnAccountLeftOpenInItsCellIsCheckedAsEnterChecksIt)
{
    // An account typed over the proposed cash row and taken by switching tabs, by a click on another cell or by F2,
    // is the row's as Enter would make it: a retention is counted as one. Taken by F2, the row is shown first and
    // the next F2 accepts it.
    const std::function<void(FrmMvVentasTotales&)> leaving[] = {
        [](FrmMvVentasTotales&) {
            press(Qt::Key_Return, Qt::ShiftModifier);
            press(Qt::Key_Return, Qt::ShiftModifier);
        },
        [](FrmMvVentasTotales& d) { clickCell(d.MSFlexGrid2, 1, PaymentColumn::Descripcion); },
        [](FrmMvVentasTotales&) {}};
    for (const auto& leave : leaving) {
        clsTotales t;
        Lines voucher({"600", "400"});
        operate([&](FrmMvVentasTotales& d) {
            type(QStringLiteral("RIB"));
            leave(d);
            press(Qt::Key_F2);
            if (d.isVisible()) {
                EXPECT_EQ(d.MSFlexGrid2->TextMatrix(1, PaymentColumn::Descripcion),
                          QStringLiteral("RETENCION DE INGRESOS BRUTOS"));
                press(Qt::Key_F2);
            }
        });
        voucher.totalizar(t);
        expectNoBox();
        EXPECT_EQ(handedBack(t), (QStringList{"RIB 1210.00", "Comprobantes 1210.00", "Total Medios de Pago 1210.00",
                                              "Anticipo a Generar 0.00"}));
        EXPECT_EQ(t.mTotalRetIB, money("1210"));
    }
    // An account the ledger does not know is refused where it was typed: the tab stays, the cell keeps its account.
    clsTotales t;
    Lines voucher({"600", "400"});
    operate([this](FrmMvVentasTotales& d) {
        type(QStringLiteral("ZZZ"));
        press(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(d.SSTab1->currentIndex(), 1);
        EXPECT_TRUE(d.txtEdit2->isVisible());
        EXPECT_EQ(d.MSFlexGrid2->TextMatrix(1, PaymentColumn::Cpte), QStringLiteral("CAJA"));
        expectRefusal("Tipo de Movimiento Incorrecto!!!");
        press(Qt::Key_F2);
        EXPECT_TRUE(d.isVisible());
        expectRefusal("Tipo de Movimiento Incorrecto!!!");
        press(Qt::Key_Escape);
        press(Qt::Key_F2);
    });
    voucher.totalizar(t);
    expectNoBox();
    EXPECT_EQ(handedBack(t), (QStringList{"CAJA 1210.00", "Comprobantes 1210.00", "Total Medios de Pago 1210.00",
                                          "Anticipo a Generar 0.00"}));
}

TEST_F(RoundTrip, AnAmountTypedOnARowWithoutAccountStaysAndF2AsksForTheAccount)
{
    // A row inserted below the cash row and 500 typed in its amount: the 500 stays as typed and the rest is proposed
    // in the cash row. F2 does not hand back money without an account: it asks for it, on that row.
    clsTotales t;
    Lines voucher({"600", "400"});
    const QStringList screen = keysThenF2(t, voucher, [this](FrmMvVentasTotales& d) {
        type(QStringLiteral("CAJA"));
        press(Qt::Key_Return);
        press(Qt::Key_Insert);
        clickCell(d.MSFlexGrid2, 2, PaymentColumn::Importe);
        type(QStringLiteral("500"));
        press(Qt::Key_Return);
        EXPECT_EQ(d.MSFlexGrid2->TextMatrix(2, PaymentColumn::Importe), QStringLiteral("500.00"));
        EXPECT_EQ(screenOf(d), (QStringList{"CAJA 710.00", "Comprobantes 1210.00", "Total Medios de Pago 1210.00",
                                            "Anticipo a Generar 0.00"}));
        press(Qt::Key_F2);
        EXPECT_TRUE(d.isVisible());
        expectRefusal("Debe informar el Medio de Pago\r");
        EXPECT_EQ(d.MSFlexGrid2->Row(), 2);
        EXPECT_EQ(d.MSFlexGrid2->Col(), PaymentColumn::Cpte);
        type(QStringLiteral("MAST"));
        press(Qt::Key_Return);
    });
    EXPECT_EQ(screen, (QStringList{"CAJA 710.00", "MAST 500.00", "Comprobantes 1210.00", "Total Medios de Pago 1210.00",
                                   "Anticipo a Generar 0.00"}));
}

TEST_F(RoundTrip, ACardSurchargeTakenBackLeavesTheVoucherTotalWithoutIt)
{
    // A card of 1000 in 3 instalments (a surcharge of 47.62 in it) and the rest in cash; F2 on the totals tab goes to
    // the payments, the voucher total as it was, where the card row is deleted: the surcharge goes with it, and F2
    // hands back what the payments show.
    clsTotales t;
    Lines voucher({"600", "400"});
    const auto keys = [](FrmMvVentasTotales& d) {
        cardOverTheCashRow();
        press(Qt::Key_Return, Qt::ShiftModifier);
        press(Qt::Key_Return); // past the discount
        press(Qt::Key_F2);
        EXPECT_EQ(d.TxtTot_Debitos->text(), QStringLiteral("1210.00"));
        EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("47.62"));
        clickCell(d.MSFlexGrid2, 1, PaymentColumn::Descripcion);
        press(Qt::Key_Delete);
    };
    EXPECT_EQ(keysThenF2(t, voucher, keys, [this] { cardOf1000InThreeInstalments(); }),
              (QStringList{"CAJA 1210.00", "Comprobantes 1210.00", "Total Medios de Pago 1210.00",
                           "Anticipo a Generar 0.00"}));
}

TEST_F(RoundTrip, AfterAnAcceptanceThatStayedOpenTheCashProposedCountsTheCardSurchargeOnce)
{
    // The demo's sale of 85,145.28: VISA for 50,000 in 12 instalments (the 18 % surcharge it holds is 50,000 x 18 /
    // 118, 7,627.12) with its card data; F2 on the totals tab goes to the payments, the voucher total and the
    // surcharge each in its box; then 1,000 dollars at a rate of 50 over the cash proposed. The cash proposed then is
    // the total and the surcharge, once, less the card and the dollars: -7,227.60; F2 hands back what the payment tab
    // shows, and the voucher total with the surcharge, 92,772.40.
    clsTotales t;
    Lines voucher({"70368"});
    QStringList screen;
    operate([&screen](FrmMvVentasTotales& d) {
        FlexGridWidget* grid = d.MSFlexGrid2;
        type(QStringLiteral("VISA"));
        press(Qt::Key_Return);
        press(Qt::Key_Return); // the amount's editor, entered: the card's data
        press(Qt::Key_Return);
        press(Qt::Key_Return, Qt::ShiftModifier);
        press(Qt::Key_F2);
        ASSERT_TRUE(d.isVisible());
        ASSERT_EQ(d.SSTab1->currentIndex(), 1);
        EXPECT_EQ(shown(d.TxtTot_Debitos->text()), QStringLiteral("85145.28"));
        EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("7627.12"));
        ASSERT_EQ(grid->TextMatrix(2, PaymentColumn::Cpte), QStringLiteral("CAJA"));
        clickCell(grid, 2, PaymentColumn::Cpte);
        type(QStringLiteral("USD"));
        press(Qt::Key_Return);
        EXPECT_EQ(paymentRows(d), (QStringList{"VISA 50000.00", "USD 50000.00", "CAJA -7227.60"}));
        screen = screenOf(d);
        for (int vez = 0; vez < 3 && d.isVisible(); ++vez)
            press(Qt::Key_F2);
        EXPECT_FALSE(d.isVisible());
    });
    modals.play([](QDialog&) {
        type(QStringLiteral("12"));
        press(Qt::Key_Return);
        retype(QStringLiteral("50000"));
        press(Qt::Key_Return);
        press(Qt::Key_F2);
    });
    cardData();
    modals.play([](QDialog& cotizacion) {
        auto& f = dynamic_cast<FrmCotiz&>(cotizacion);
        f.TxtCotiz->setFocus();
        retype(QStringLiteral("50"));
        f.TxtCantidad->setFocus();
        retype(QStringLiteral("1000"));
        f.CmdOK->click();
    });
    voucher.totalizar(t);
    EXPECT_EQ(modals.pending(), 0);
    expectNoBox();
    EXPECT_EQ(paymentRows(static_cast<const FrmMvVentasTotales&>(*t.FrmMvVTotales)), screen.mid(0, 3));
    EXPECT_EQ(t.mTotalDebitos, money("92772.40"));
    EXPECT_EQ(t.mTotalCobrado, money("92772.40"));
    EXPECT_EQ(t.mTotalAnticipo, Currency());
}

TEST_F(RoundTrip, EachRetentionTotalHandedBackSumsEveryRowOfItsKind)
{
    // Two retentions of one kind, 5,000 and 50,000, on the demo's sale of 85,145.28 (the rest in cash): the program
    // gets 55,000 for that kind and nothing for the others.
    const struct {
        const char* cuenta;
        const char* iva;
        const char* brutos;
        const char* ganancias;
    } cases[] = {{"RIVA", "55000", "0", "0"}, {"RIB", "0", "55000", "0"}, {"RGAN", "0", "0", "55000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cuenta);
        clsTotales t;
        Lines voucher({"70368"});
        operate([&c](FrmMvVentasTotales& d) {
            for (const char* importe : {"5000", "50000"}) {
                type(QString::fromLatin1(c.cuenta));
                press(Qt::Key_Return);
                type(QString::fromLatin1(importe));
                press(Qt::Key_Return);
            }
            EXPECT_EQ(paymentRows(d), (QStringList{QStringLiteral("%1 5000.00").arg(QLatin1String(c.cuenta)),
                                                   QStringLiteral("%1 50000.00").arg(QLatin1String(c.cuenta)),
                                                   QStringLiteral("CAJA 30145.28")}));
            press(Qt::Key_F2);
            EXPECT_FALSE(d.isVisible());
        });
        voucher.totalizar(t);
        expectNoBox();
        ASSERT_TRUE(t.Aceptar);
        EXPECT_EQ(t.mTotalRetIVA, money(c.iva));
        EXPECT_EQ(t.mTotalRetIB, money(c.brutos));
        EXPECT_EQ(t.mTotalRetGan, money(c.ganancias));
        EXPECT_EQ(t.mTotalCobrado, money("85145.28"));
    }
}

TEST_F(RoundTrip, AnOrderOfTwoRatesShowsAndHandsBackEachRatesVatOnce)
{
    // Order 000100000002X: 27600 at 21 % (VAT 5796), 100000 at 10.5 % (VAT 10500) and 34176 exempt, 178072 in all;
    // order 000100000004X: 43296 at 21 % (9092.16) and 40960 at 10.5 % (4300.80), 97648.96. Shown so from the first
    // screen, and handed back by F2 at once.
    const struct {
        const char* comprobante;
        QStringList screen; // ImporteIVA, ImpIVA2, TOTAL
    } cases[] = {{"000100000002X", {"5796.00", "10500.00", "178072.00"}},
                 {"000100000004X", {"9092.16", "4300.80", "97648.96"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comprobante);
        QStringList screen;
        operate([&](FrmMvVentasTotales& d) {
            for (const char* f : {"ImporteIVA", "ImpIVA2", "TOTAL"})
                screen << d.campo(QLatin1String(f))->text();
            press(Qt::Key_F2);
            EXPECT_FALSE(d.isVisible());
        });
        CallerOptions options;
        options.comprobante = QLatin1String(c.comprobante);
        QString error;
        const QStringList lines = totalizeVoucher(options, error);
        expectNoBox();
        EXPECT_EQ(screen, c.screen);
        auto figure = [&](const char* name) {
            const QStringList found = lines.filter(QRegularExpression(QStringLiteral("^%1: ").arg(name)));
            return found.isEmpty() ? QString() : shown(found.first().section(QStringLiteral(": "), 1));
        };
        EXPECT_TRUE(lines.contains(QStringLiteral("Aceptar: SI"))) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ((QStringList{figure("mImporteIVA"), figure("mImporteIVA2"), figure("mTotal")}), c.screen);
    }
}

TEST_F(RoundTrip, TheInstalmentsAreOfferedWhatTheCardRowPays)
{
    // Cash of 1000 typed on the sale of 1210, then the card over the 210 proposed for the rest, in 3 instalments at
    // 5 %: the instalments are offered 210, and the card is charged 220.50, 10.50 of it the surcharge; nothing is
    // paid beyond the total and the surcharge. A card on a row without an amount is offered the whole voucher.
    clsTotales t;
    Lines voucher({"600", "400"});
    QList<Currency> ofrecidos;
    auto instalments = [&] {
        modals.play([&](QDialog& shown) {
            ofrecidos << dynamic_cast<FrmCuotas&>(shown).pTotalTjt;
            type(QStringLiteral("3"));
            press(Qt::Key_Return);
            press(Qt::Key_F2);
        });
    };
    operate([&](FrmMvVentasTotales& d) {
        type(QStringLiteral("CAJA"));
        press(Qt::Key_Return);
        type(QStringLiteral("1000"));
        press(Qt::Key_Return);
        ASSERT_EQ(paymentRows(d), (QStringList{"CAJA 1000.00", "CAJA 210.00"}));
        instalments();
        type(QStringLiteral("VISA"));
        press(Qt::Key_Return);
        EXPECT_EQ(paymentRows(d), (QStringList{"CAJA 1000.00", "VISA 220.50"}));
        EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("10.50"));
        EXPECT_EQ(d.TxtAnticipo->text(), QStringLiteral("0.00"));
        // A row inserted below, its account a card: no amount of its own, the whole voucher is offered.
        press(Qt::Key_Insert);
        clickCell(d.MSFlexGrid2, 3, PaymentColumn::Cpte);
        instalments();
        type(QStringLiteral("VISA"));
        press(Qt::Key_Return);
        d.CmdCancelar->click();
    });
    voucher.totalizar(t);
    expectNoBox();
    EXPECT_EQ(ofrecidos, (QList<Currency>{money("210"), money("1210")}));
}

TEST_F(RoundTrip, F2OnTheTotalsTabWithACardSurchargeShowsThePaymentsAsTheyAreAndTheNextF2Accepts)
{
    // The whole sale of 1210 by card in 3 instalments at 5 % (1270.50, 60.50 of it the surcharge), then F2 from the
    // totals tab: the payments show the voucher total and the surcharge each in its box, as before; the next F2
    // accepts, and the voucher total handed back carries the surcharge once.
    clsTotales t;
    Lines voucher({"600", "400"});
    operate([](FrmMvVentasTotales& d) {
        cardOverTheCashRow();
        const QStringList antes = screenOf(d) << d.TxtImporteRecargo->text();
        press(Qt::Key_Return, Qt::ShiftModifier);
        press(Qt::Key_F2);
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(d.SSTab1->currentIndex(), 1);
        EXPECT_EQ(screenOf(d) << d.TxtImporteRecargo->text(), antes);
        EXPECT_EQ(d.TxtTot_Debitos->text(), QStringLiteral("1210.00"));
        EXPECT_EQ(d.TxtImporteRecargo->text(), QStringLiteral("60.50"));
        press(Qt::Key_F2);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.TxtTot_Debitos->text(), QStringLiteral("1270.50"));
    });
    modals.play([](QDialog&) {
        type(QStringLiteral("3"));
        press(Qt::Key_Return);
        press(Qt::Key_F2);
    });
    cardData();
    voucher.totalizar(t);
    expectNoBox();
    EXPECT_TRUE(t.Aceptar);
    EXPECT_EQ(t.mTotalDebitos, money("1270.5"));
    EXPECT_EQ(t.mTotalCobrado, money("1270.5"));
    EXPECT_EQ(t.mTotalAnticipo, Currency());
}

TEST_F(RoundTrip, ARowWhoseAmountIsZeroIsNotHandedBackAsAPayment)
{
    // 0 typed over the cash proposed: the rest is proposed on the next row, and F2 hands back that row alone.
    clsTotales t;
    Lines voucher({"600", "400"});
    QStringList screen;
    operate([&](FrmMvVentasTotales& d) {
        type(QStringLiteral("CAJA"));
        press(Qt::Key_Return);
        type(QStringLiteral("0"));
        press(Qt::Key_Return);
        screen = paymentRows(d);
        press(Qt::Key_F2);
        EXPECT_FALSE(d.isVisible());
    });
    voucher.totalizar(t);
    expectNoBox();
    EXPECT_EQ(screen, (QStringList{"CAJA 0.00", "CAJA 1210.00"}));
    EXPECT_EQ(paymentRows(static_cast<const FrmMvVentasTotales&>(*t.FrmMvVTotales)), QStringList{"CAJA 1210.00"});
    EXPECT_EQ(t.mTotalCobrado, money("1210"));
    EXPECT_TRUE(t.mTienePagos);
}
