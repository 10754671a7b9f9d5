/*
 * Plays the currency dialog FrmCotiz through PideCotizacion, which takes currency, rate, quantity,
 * amount and date as texts and hands the accepted values back in the same variables. Each test
 * queues an operator, the call opens the dialog, the operator types and clicks in it, and the
 * results are compared once the call has returned. The amount follows rate times quantity, written
 * with two decimals. OK lets through only a rate above zero and a quantity that gives an amount;
 * cancelling leaves the caller's texts as they were.
 */
#include <QApplication>

#include "PaymentDialogsFixture.h"
#include "payments/FrmCotiz.h"

namespace
{

// What PideCotizacion hands back, and whether the operator accepted the rate.
struct Cotizacion {
    QString moneda, cotizacion, cantidad, importe, fecha;
    // Starts false, so a true afterwards can only have come from PideCotizacion.
    bool acepto = false;
};

class CurrencyDialog : public PaymentDialogs
{
protected:
    // The operator must be queued before PideCotizacion, because the dialog is modal and is played
    // inside that call. `c` is a copy, so the result holds what came back, and on a cancel what
    // went in.
    Cotizacion pide(Cotizacion c, std::function<void(FrmCotiz&)> operador)
    {
        operate<FrmCotiz>(std::move(operador));
        PideCotizacion(c.moneda, c.cotizacion, c.cantidad, c.importe, c.fecha, &c.acepto);
        return c;
    }
};

TEST_F(CurrencyDialog, ProposesTheDaysRateOfTheCurrencyAndKeepsTheAmountAtRateTimesQuantity)
{
    QStringList seen;
    // The rate and amount passed in give way to the day's rate, 991, and to 991 x 100 = 99100.00.
    const Cotizacion r = pide({"2", "ignored", "100", "1", "07/11/2024"}, [&](FrmCotiz& f) {
        // Read before any key is pressed, since the first keystroke in the quantity already
        // changes the amount.
        seen << f.windowTitle() << f.CmbMoneda->currentText() << QString::number(f.CmbMoneda->count())
             << (f.CmbMoneda->isEnabled() ? "enabled" : "disabled") << f.TxtCotiz->text() << f.TxtImporte->text();
        EXPECT_EQ(QApplication::focusWidget(), f.TxtCantidad.get()); // the dialog opens on the quantity
        EXPECT_EQ(f.TxtCantidad->BackColor(), 0xC0FFFFu);            // with the focus colours
        EXPECT_EQ(f.FechaAsiento.date(), QDate(2024, 11, 7));
        // Every keystroke in the quantity recomputes the amount.
        key(f.TxtCantidad, Qt::Key_Backspace);
        // Backspace turns 100 into 10: 991 x 10 = 9910.00. Typing "05" then gives 1005, and 991 x
        // 1005 = 995955.00.
        EXPECT_EQ(f.TxtImporte->text(), QStringLiteral("9910.00"));
        type(f.TxtCantidad, QStringLiteral("05"));
        EXPECT_EQ(f.TxtImporte->text(), QStringLiteral("995955.00"));
        click(f.CmdOK);
        EXPECT_FALSE(f.isVisible());
        // The form is hidden by now but not yet released, so its members can still be read here
        // and no later.
        EXPECT_EQ(f.Moneda, QStringLiteral("2"));
        EXPECT_EQ(f.Cotizacion, Currency(991));
    });
    EXPECT_EQ(seen, (QStringList{"Ingrese Moneda y Cotización", "DOLARES", "3", "disabled", "991", "99100.00"}));
    EXPECT_EQ(r.moneda, QStringLiteral("2"));
    EXPECT_EQ(r.cotizacion, QStringLiteral("991"));
    EXPECT_EQ(r.cantidad, QStringLiteral("1005"));
    EXPECT_EQ(r.importe, QStringLiteral("995955.00"));
    EXPECT_TRUE(r.acepto);
    expectNoBox();
    EXPECT_FALSE(sharedFormExists<FrmCotiz>()); // unloaded and released: the next call starts afresh
}

TEST_F(CurrencyDialog, WithoutACurrencyNothingIsSelectedTheRateIsOneAndCurrencyZeroComesBack)
{
    const Cotizacion r = pide({"", "", "", "", "07/11/2024"}, [](FrmCotiz& f) {
        EXPECT_EQ(f.CmbMoneda->ListIndex(), -1);
        EXPECT_EQ(f.TxtCotiz->text(), QStringLiteral("1"));
        EXPECT_EQ(f.TxtImporte->text(), QStringLiteral("0.00")); // an empty quantity
        // OK refuses an empty quantity, so one has to be typed before the dialog can be accepted.
        retype(f.TxtCantidad, QStringLiteral("1"));
        click(f.CmdOK);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(r.moneda, QStringLiteral("0"));
    EXPECT_EQ(r.cotizacion, QStringLiteral("1"));
}

TEST_F(CurrencyDialog, OkRefusesAZeroNegativeOrNonNumericRateAndKeepsTheDialogOpen)
{
    pide({"3", "", "10", "", "07/11/2024"}, [this](FrmCotiz& f) {
        const struct {
            const char* rate;
            const char* message;
        } cases[] = {{"0", "La cotización no puede ser un Cero (0)"},
                     {"abc", "El campo cotización debe ser numérico"},
                     {"-2", "El campo cotización debe ser numérico"},
                     {"-0.01", "El campo cotización debe ser numérico"},
                     {"99999999999999999999", "El campo cotización debe ser numérico"}};
        // The quantity of 10 is valid, so only the rate can stop OK. Zero has a message of its
        // own; text, negatives and a number too large share the other. -0.01 and the 0.01 below
        // mark the limit on both sides of zero.
        for (const auto& c : cases) {
            retype(f.TxtCotiz, QString::fromLatin1(c.rate));
            click(f.CmdOK);
            EXPECT_TRUE(f.isVisible()) << c.rate;
            // Clears the record as well, so each refusal has to show exactly one box of its own.
            expectBox(QString::fromUtf8(c.message), vb::vbCritical, QStringLiteral("Aviso al operador"));
        }
        // A rate above zero passes.
        retype(f.TxtCotiz, QStringLiteral("0.01"));
        click(f.CmdOK);
        EXPECT_FALSE(f.isVisible());
    });
    expectNoBox();
}

TEST_F(CurrencyDialog, OkRefusesAQuantityThatGivesNoAmountOfCurrency)
{
    const Cotizacion r = pide({"2", "", "10", "", "07/11/2024"}, [this](FrmCotiz& f) {
        // No quantity, or one that is no number, or too large a quantity, or one whose product with the rate is:
        // OK keeps the dialog open on the quantity instead of handing back an amount of nothing for it.
        const struct {
            const char* cantidad;
            const char* importe; // shown
        } cases[] = {
            {"", "0.00"}, {"  ", "0.00"}, {"abc", "0.00"}, {"99999999999999999999", ""}, {"9999999999999", ""}};
        // Blank or non-numeric text counts as zero in the amount, while an overflow empties it.
        // 9999999999999 fits by itself; it is the product with 991, about 9.9 quadrillion, that
        // does not.
        for (const auto& [cantidad, importe] : cases) {
            retype(f.TxtCantidad, QLatin1String(cantidad));
            EXPECT_EQ(f.TxtImporte->text(), QLatin1String(importe)) << cantidad;
            click(f.CmdOK);
            EXPECT_TRUE(f.isVisible()) << cantidad;
            expectBox(QStringLiteral("El campo cantidad debe ser numérico"), vb::vbCritical,
                      QStringLiteral("Aviso al operador"));
            // The click on OK must not leave the focus on the button: the operator can correct the
            // quantity at once.
            EXPECT_EQ(QApplication::focusWidget(), f.TxtCantidad.get()) << cantidad;
        }
        retype(f.TxtCantidad, QStringLiteral("10"));
        click(f.CmdOK);
        EXPECT_FALSE(f.isVisible());
    });
    expectNoBox();
    EXPECT_TRUE(r.acepto);
    EXPECT_EQ(r.cantidad, QStringLiteral("10"));
    EXPECT_EQ(r.importe, QStringLiteral("9910.00"));
}

TEST_F(CurrencyDialog, TheAmountIsWrittenWithTheConfiguredDecimalsInTheWorkstationFormat)
{
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), LocaleGuard::spanishArgentina()}) {
        // Made before the dialog opens, because the amount is formatted while it is shown, and
        // dropped at the end of each turn so that the locales do not mix.
        LocaleGuard guard(locale);
        const Cotizacion r = pide({"3", "", "100", "", "07/11/2024"}, [](FrmCotiz& f) {
            retype(f.TxtCotiz, QStringLiteral("3"));
            key(f.TxtCotiz, Qt::Key_Return); // Enter moves on, and leaving the rate recomputes
            click(f.CmdOK);
        });
        // 3 x 100 in both turns; only the decimal sign differs.
        EXPECT_EQ(r.importe,
                  locale.decimalPoint() == QLatin1String(",") ? QStringLiteral("300,00") : QStringLiteral("300.00"))
            << locale.name().toStdString();
    }
}

TEST_F(CurrencyDialog, TheAmountPassedInSurvivesOnlyWhenRateAndQuantityTextsAreEqual)
{
    // Gives currency 2 a rate of 5 on 2 December, the day that "02/12/2024" names with the day
    // first.
    db.exec(QStringLiteral("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('2024-12-02 00:00:00', 5)"));
    const struct {
        const char* cantidad;
        const char* shown;    // when the dialog opens
        const char* returned; // after the focus has left the quantity
    } cases[] = {{"10", "50.00", "50.00"}, {"5", "55", "25.00"}};
    // With quantity 10 the texts differ and the dialog opens on 5 x 10 = 50.00. With quantity 5
    // both texts are "5", so the 55 passed in is shown until the focus leaves the quantity, and 5
    // x 5 = 25.00 replaces it.
    for (const auto& c : cases) {
        QString shown;
        const Cotizacion r = pide({"2", "", c.cantidad, "55", "02/12/2024"}, [&shown](FrmCotiz& f) {
            shown = f.TxtImporte->text();
            // This click also takes the focus from the quantity, which is what triggers the second
            // computation.
            click(f.CmdOK);
        });
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.cantidad;
        EXPECT_EQ(r.importe, QString::fromLatin1(c.returned)) << c.cantidad;
    }
}

TEST_F(CurrencyDialog, CancelHandsBackNothingOfWhatWasTyped)
{
    // By the cancel button, the close box, or Esc in a field or on the keypad.
    for (const int way : {0, 1, 2, 3}) {
        const Cotizacion r = pide({"2", "", "10", "7", "07/11/2024"}, [way](FrmCotiz& f) {
            retype(f.TxtCantidad, QStringLiteral("50"));
            // A rate that OK would refuse: cancelling must close without checking it, hence no box
            // at the end.
            retype(f.TxtCotiz, QStringLiteral("-5"));
            if (way == 0)
                click(f.CmdCancelar);
            else if (way == 1)
                f.close();
            else if (way == 2)
                key(f.TxtCotiz, Qt::Key_Escape);
            else {
                click(f.UCTecladoNum1->CmbBoton[5]);
                // Goes to whichever widget holds the focus after the keypad click, so Esc has to
                // work from there too.
                key(QApplication::focusWidget(), Qt::Key_Escape);
            }
            EXPECT_TRUE(f.Cancelar) << way;
            EXPECT_FALSE(f.isVisible()) << way;
        });
        EXPECT_FALSE(r.acepto) << way;
        EXPECT_EQ(r.cantidad, QStringLiteral("10")) << way;
        // The day's rate proposed by the dialog is not handed back either: the empty text passed
        // in stays empty.
        EXPECT_EQ(r.cotizacion, QString()) << way;
        EXPECT_EQ(r.importe, QStringLiteral("7")) << way;
        EXPECT_EQ(r.moneda, QStringLiteral("2"));
        EXPECT_FALSE(sharedFormExists<FrmCotiz>());
    }
    expectNoBox();
}

TEST_F(CurrencyDialog, WithoutCurrenciesTheListStaysEmptyAndNothingIsReported)
{
    // The quantity of 1 passed in is enough for OK, so an empty currency list does not block
    // accepting.
    db.exec(QStringLiteral("DELETE FROM TA_MONEDAS"));
    const Cotizacion r = pide({"", "", "1", "", "07/11/2024"}, [](FrmCotiz& f) {
        EXPECT_EQ(f.CmbMoneda->count(), 0);
        EXPECT_EQ(f.CmbMoneda->ListIndex(), -1);
        click(f.CmdOK);
    });
    EXPECT_EQ(r.moneda, QStringLiteral("0"));
    expectNoBox();
}

TEST_F(CurrencyDialog, TheKeypadTypesIntoTheActiveFieldButNotOverTheAmount)
{
    pide({"2", "", "", "", "07/11/2024"}, [](FrmCotiz& f) {
        UCTecladoNum* keypad = f.UCTecladoNum1;
        // The quantity has the focus: the keypad's digits go there.
        click(keypad->CmbBoton[2]);
        click(keypad->CmbBoton[0]);
        // Each index of CmbBoton types its own digit, 2 and then 0, and the amount follows: 991 x
        // 20 = 19820.00.
        EXPECT_EQ(f.TxtCantidad->text(), QStringLiteral("20"));
        EXPECT_EQ(f.TxtImporte->text(), QStringLiteral("19820.00"));
        click(keypad->CmdAceptar); // OK moves on; the next digits start a new number
        click(f.TxtImporte);
        click(keypad->CmbBoton[7]);
        // The 7 is dropped, because the amount is computed and not typed.
        EXPECT_EQ(f.TxtImporte->text(), QStringLiteral("19820.00"));
        // No new number until OK: the rate pushed in gets the digit appended.
        click(f.TxtCotiz);
        click(keypad->CmbBoton[1]);
        // 991 with a 1 appended is 9911, and 9911 x 20 = 198220.00.
        EXPECT_EQ(f.TxtCotiz->text(), QStringLiteral("9911"));
        EXPECT_EQ(f.TxtImporte->text(), QStringLiteral("198220.00"));
        click(f.CmdOK);
    });
}

TEST_F(CurrencyDialog, TheKeypadsOkRefusesANumberTheAmountTypeCannotHold)
{
    const QString enorme = QStringLiteral("99999999999999999999");
    const Cotizacion r = pide({"2", "", "", "", "07/11/2024"}, [&](FrmCotiz& f) {
        UCTecladoNum* keypad = f.UCTecladoNum1;
        // Typed on the keyboard into the quantity, or on the keypad's own keys into the rate: OK says why, leaves
        // the number as typed in its field, moves nowhere, and the next key still adds to it.
        type(f.TxtCantidad, enorme);
        click(keypad->CmdAceptar);
        expectBox(QStringLiteral("El campo cantidad debe ser numérico"), vb::vbCritical,
                  QStringLiteral("Aviso al operador"));
        EXPECT_EQ(QApplication::focusWidget(), f.TxtCantidad.get());
        EXPECT_EQ(f.TxtCantidad->text(), enorme);
        // The amount is empty, not 0.00, while the quantity is too large to compute with.
        EXPECT_EQ(f.TxtImporte->text(), QString());
        click(f.TxtCotiz);
        // The first of these digits replaces the proposed 991, so the field ends as exactly twenty
        // nines.
        for (int i = 0; i < 20; ++i)
            click(keypad->CmbBoton[9]);
        click(keypad->CmdAceptar);
        expectBox(QStringLiteral("El campo cotización debe ser numérico"), vb::vbCritical,
                  QStringLiteral("Aviso al operador"));
        EXPECT_EQ(QApplication::focusWidget(), f.TxtCotiz.get());
        EXPECT_EQ(f.TxtCotiz->text(), QString(20, QLatin1Char('9')));
        // After a refused OK the digit is appended, giving 21 digits, instead of starting a new
        // number.
        click(keypad->CmbBoton[1]);
        EXPECT_EQ(f.TxtCotiz->text(), QString(20, QLatin1Char('9')) + QLatin1Char('1'));
        EXPECT_TRUE(f.isVisible());

        // A number that fits is taken as OK always took it.
        retype(f.TxtCotiz, QStringLiteral("991"));
        // Typed after the rate so that the quantity has the focus when the keypad's OK is clicked.
        // That OK rewrites 2.50 as 2.5, while the amount keeps its two decimals: 991 x 2.5 =
        // 2477.50.
        retype(f.TxtCantidad, QStringLiteral("2.50"));
        click(keypad->CmdAceptar);
        EXPECT_EQ(f.TxtCantidad->text(), QStringLiteral("2.5"));
        EXPECT_EQ(f.TxtImporte->text(), QStringLiteral("2477.50"));
        click(f.CmdOK);
    });
    expectNoBox();
    EXPECT_EQ(r.cantidad, QStringLiteral("2.5"));
    EXPECT_EQ(r.importe, QStringLiteral("2477.50"));
}

TEST_F(CurrencyDialog, AFailingStepGoesToTheOperatorUnderTheRoutinesLabel)
{
    // Queued beforehand, since the error box asks for its answer during the call.
    boxes.queueAnswer(vb::vbAbort);
    QString moneda = QStringLiteral("7"), cotizacion, cantidad = QStringLiteral("1"), importe,
            fecha = QStringLiteral("07/11/2024");
    // Called directly instead of through pide: the routine fails before it opens a dialog, so a
    // queued operator would never be played.
    PideCotizacion(moneda, cotizacion, cantidad, importe, fecha); // no seventh currency: the routine leaves
    ASSERT_EQ(boxes.boxes().size(), 1);
    // The box carries this label, not the name PideCotizacion.
    EXPECT_TRUE(boxes.boxes()[0].prompt.contains(QStringLiteral("PideDatosTarjetaCredito")))
        << boxes.boxes()[0].prompt.toStdString();
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_EQ(moneda, QStringLiteral("7"));
}

} // namespace
