/*
 * Drives the card instalments dialog as an operator would and checks the surcharge and amount it
 * shows, the messages it raises and the results it leaves on the form. A test sets the total and
 * the account on the shared form, registers a lambda of keystrokes and clicks, and shows the form
 * modally; the lambda runs while the dialog is open and has to close it. Results are read from the
 * same form after it closes, so they must be read before the form is unloaded or released. A
 * release between two runs makes the next one start from an empty dialog.
 */
#include <QApplication>
#include <QLabel>

#include "PaymentDialogsFixture.h"
#include "erplib/UtilCadenas.h"
#include "payments/FrmCuotas.h"

namespace
{

const QString kTitulo = QStringLiteral("Aviso al operador...");
const QString kMayorACero = QStringLiteral("Debe ingresar un valor mayor a cero!!!");
const QString kCuotasIncorrecto = QStringLiteral("Cantidad de Cuotas incorrecto");

// Keeps no state of its own: what passes between a test and the dialog lives on the shared
// FrmCuotas, so the reference handed back by muestra is good only until releaseSharedForm.
class InstalmentsDialog : public PaymentDialogs
{
protected:
    // Shows the instalments dialog of a card account for a total, as the totals dialog does, and plays
    // `operador` on it.
    FrmCuotas& muestra(const QString& cuenta, Currency total, std::function<void(FrmCuotas&)> operador)
    {
        FrmCuotas& dialogo = sharedForm<FrmCuotas>();
        // The total and the account go in before Show, because the dialog already displays both
        // when the operator's first step runs.
        dialogo.pTotalTjt = total;
        dialogo.pCuenta = cuenta;
        // The operator has to be registered before the modal Show, which returns only once the
        // dialog has closed. An operator that leaves the dialog open would keep the test waiting
        // here.
        operate<FrmCuotas>(std::move(operador));
        dialogo.Show(FormBase::vbModal);
        return dialogo;
    }
    static EntryField* campo(FrmCuotas& f, int index) { return f.TxtFields[index]; }
    // The plans marked yellow.
    static QList<int> marcados(FrmCuotas& f)
    {
        QList<int> yellow;
        for (int i = 0; i < FrmCuotas::kPlanes; ++i) {
            // 0xFFFF is yellow in the blue-green-red order of VB colours: red and green full, blue
            // zero.
            if (f.TxtBilletes[i]->BackColor() == 0xFFFF) {
                // Both boxes of a marked plan carry the colour, so one index can stand for the
                // pair.
                EXPECT_EQ(f.TxtCantidad[i]->BackColor(), 0xFFFFu) << i;
                yellow << i;
            }
        }
        return yellow;
    }
};

TEST_F(InstalmentsDialog, TheSmallestPlanCoveringTheInstalmentsSetsTheSurcharge)
{
    // With a total of 1000, 4 instalments exceed the plan at index 0 and fall to index 1, whose 10
    // % gives 100 and 1100 to pay, while 3 still fit index 0 at 5 %. 12 is the last count covered
    // and 13 has no plan. A refused case expects no mark and both boxes empty; a null mensaje
    // means the value is taken.
    const struct {
        const char* cuotas;
        QList<int> marcados;
        const char* recargo;
        const char* importe;
        const char* mensaje;
    } cases[] = {
        {"4", {1}, "100", "1100", nullptr},
        {"3", {0}, "50", "1050", nullptr},
        {"12", {2}, "200", "1200", nullptr},
        {"13", {}, "", "", "Cantidad de Cuotas incorrecto"},
        {"0", {}, "", "", "Debe ingresar un valor mayor a cero!!!"},
        {"-1", {}, "", "", "Debe ingresar un valor mayor a cero!!!"},
    };
    for (const auto& c : cases) {
        // The inner f hides the outer one, which is bound only when muestra returns, after the
        // operator has finished. Capturing c by reference is fine for the same reason: the lambda
        // runs within this pass of the loop.
        FrmCuotas& f = muestra(QStringLiteral("111080001"), Currency(1000), [&](FrmCuotas& f) {
            EXPECT_EQ(f.lblTarjeta->text(), QStringLiteral("TARJETA DE CREDITO 111080001"));
            EXPECT_EQ(f.TxtFields[3]->text(), QStringLiteral("1000"));
            EXPECT_EQ(QApplication::focusWidget(), campo(f, 0)) << "the focus starts on the instalments";
            type(campo(f, 0), QString::fromLatin1(c.cuotas));
            key(campo(f, 0), Qt::Key_Return);
            EXPECT_EQ(marcados(f), c.marcados) << c.cuotas;
            EXPECT_EQ(campo(f, 2)->text(), QString::fromLatin1(c.recargo)) << c.cuotas;
            EXPECT_EQ(campo(f, 1)->text(), QString::fromLatin1(c.importe)) << c.cuotas;
            if (c.mensaje) {
                expectBox(QString::fromLatin1(c.mensaje), vb::vbCritical, kTitulo);
                EXPECT_EQ(QApplication::focusWidget(), campo(f, 0)) << "a refused value keeps the focus";
                // Nor does the accept button take it.
                click(f.CmdAceptar);
                expectBox(QString::fromLatin1(c.mensaje), vb::vbCritical, kTitulo);
                EXPECT_TRUE(f.isVisible()) << c.cuotas;
                // Esc closes the dialog with the refused value still in the field; without it the
                // modal Show would not return.
                key(campo(f, 0), Qt::Key_Escape);
            } else {
                expectNoBox();
                EXPECT_EQ(QApplication::focusWidget(), campo(f, 1)) << "Enter moves on to the amount";
                click(f.CmdAceptar);
            }
        });
        // The pointer serves as a flag: no expected message means the dialog was accepted.
        EXPECT_EQ(f.pAceptar, !c.mensaje) << c.cuotas;
        // For a refused case the expected text is empty, which reads as 0, the surcharge a
        // cancelled dialog leaves.
        EXPECT_EQ(f.pRecargoTjt, UtilCadenas().TextoACurrency(QString::fromLatin1(c.recargo))) << c.cuotas;
        // The next case expects an unmarked, empty dialog with the focus on the instalments, so
        // this one's form must go first.
        releaseSharedForm<FrmCuotas>();
    }
}

// Follows one dialog through three refused amounts and one taken, then reads the results from the
// form, first closed and then unloaded. The ceiling for the amount is the total plus the surcharge
// of the plan in force.
TEST_F(InstalmentsDialog, ALowerAmountHoldsItsSurchargeAndAHigherOneIsRefused)
{
    muestra(QStringLiteral("111080001"), Currency(1000), [this](FrmCuotas& f) {
        type(campo(f, 0), QStringLiteral("4"));
        key(campo(f, 0), Qt::Key_Return);
        // Four instalments put 10 % on 1000, so 1100 is the most that can be paid and 1200 is over
        // it.
        retype(campo(f, 1), QStringLiteral("1200"));
        key(campo(f, 1), Qt::Key_Return);
        expectBox(QStringLiteral("Importe Incorrecto, no puede superar el total mas recargos"), vb::vbCritical,
                  kTitulo);
        // An amount the amount type cannot hold is refused the same way, and a negative one as any below zero.
        retype(campo(f, 1), QStringLiteral("99999999999999999999"));
        key(campo(f, 1), Qt::Key_Return);
        expectBox(QStringLiteral("Importe Incorrecto, no puede superar el total mas recargos"), vb::vbCritical,
                  kTitulo);
        // The sign decides the message even when the number is too large to hold: this one is
        // reported as not above zero, not as over the total.
        retype(campo(f, 1), QStringLiteral("-99999999999999999999"));
        key(campo(f, 1), Qt::Key_Return);
        expectBox(kMayorACero, vb::vbCritical, kTitulo);
        EXPECT_EQ(QApplication::focusWidget(), campo(f, 1));
        // 500 to pay at the 10 % plan holds its surcharge: 500 x 10 / 110 (45.4545...) to the cent, not 10 % of the
        // 500 that holds it.
        retype(campo(f, 1), QStringLiteral("500"));
        key(campo(f, 1), Qt::Key_Return);
        expectNoBox();
        EXPECT_EQ(campo(f, 2)->text(), QStringLiteral("45.45"));
        EXPECT_EQ(campo(f, 1)->text(), QStringLiteral("500"));
        // Enter has already worked out the surcharge for 500, so nothing is pending and a single
        // F2 closes the dialog. It goes to whichever widget Enter left focused.
        key(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_FALSE(f.isVisible());
    });
    // Closing the dialog leaves the form loaded, so the shared instance still holds the surcharge
    // and the field texts.
    FrmCuotas& f = sharedForm<FrmCuotas>();
    EXPECT_EQ(f.pRecargoTjt, Currency::fromString(QStringLiteral("45.45")));
    EXPECT_EQ(f.TxtFields[1]->text(), QStringLiteral("500"));
    f.Unload(); // unloading resets the results
    EXPECT_FALSE(f.pAceptar);
    EXPECT_EQ(f.pRecargoTjt, Currency());
}

// A value the check refuses must be stopped on both ways of accepting, whether or not Enter has
// already reported it. The second half shows that the refusal leaves no trace once the field is
// corrected, and that Esc remains a way out.
TEST_F(InstalmentsDialog, AValueRefusedIsNeverAccepted)
{
    const QString kSuperaTotal = QStringLiteral("Importe Incorrecto, no puede superar el total mas recargos");
    const struct {
        int campo; // 0 the instalments, 1 the amount
        const char* texto;
        QString mensaje;
        bool enter; // checked by Enter before the acceptance, or only by it
    } cases[] = {
        {1, "1200", kSuperaTotal, true},
        {1, "1200", kSuperaTotal, false},
        {1, "99999999999999999999", kSuperaTotal, true},
        {0, "13", kCuotasIncorrecto, true},
        {0, "40000", kCuotasIncorrecto, true}, // beyond what the instalments count holds
        {0, "99999999999999999999", kCuotasIncorrecto, false},
        {0, "-99999999999999999999", kMayorACero, true},
    };
    for (const auto& c : cases) {
        FrmCuotas& f = muestra(QStringLiteral("111080001"), Currency(1000), [&](FrmCuotas& f) {
            // A valid plan comes first, leaving a surcharge of 100 and an amount of 1100 on the
            // form. The acceptance must not fall back on these good figures when the field now
            // holds a bad one.
            type(campo(f, 0), QStringLiteral("4"));
            key(campo(f, 0), Qt::Key_Return);
            EntryField* field = campo(f, c.campo);
            retype(field, QString::fromLatin1(c.texto));
            if (c.enter) {
                key(field, Qt::Key_Return);
                expectBox(c.mensaje, vb::vbCritical, kTitulo);
            }
            // Neither F2 nor the accept button takes it: its message again, and the dialog stays on it.
            key(field, Qt::Key_F2);
            // In the cases without Enter this is the first check of the value, so the acceptance
            // itself must run it.
            expectBox(c.mensaje, vb::vbCritical, kTitulo);
            EXPECT_TRUE(f.isVisible()) << c.texto;
            EXPECT_EQ(QApplication::focusWidget(), field) << c.texto;
            // Here the accept button is worked by its Return key instead of a click, and the
            // refusal must be the same.
            key(f.CmdAceptar, Qt::Key_Return);
            expectBox(c.mensaje, vb::vbCritical, kTitulo);
            EXPECT_TRUE(f.isVisible()) << c.texto;
            // Put right, it is accepted.
            retype(campo(f, 0), QStringLiteral("4"));
            key(campo(f, 0), Qt::Key_Return);
            key(campo(f, 1), Qt::Key_F2);
            expectNoBox();
            EXPECT_FALSE(f.isVisible()) << c.texto;
        });
        EXPECT_TRUE(f.pAceptar) << c.texto;
        // The cases share one outcome, 10 % of 1000, because they are all put right with the same
        // 4 instalments.
        EXPECT_EQ(f.pRecargoTjt, Currency(100)) << c.texto;
        EXPECT_EQ(f.TxtFields[1]->text(), QStringLiteral("1100")) << c.texto;
        releaseSharedForm<FrmCuotas>();
    }
    // Esc on a refused amount cancels, as ever.
    FrmCuotas& f = muestra(QStringLiteral("111080001"), Currency(1000), [this, &kSuperaTotal](FrmCuotas& f) {
        type(campo(f, 0), QStringLiteral("4"));
        key(campo(f, 0), Qt::Key_Return);
        retype(campo(f, 1), QStringLiteral("1200"));
        key(campo(f, 1), Qt::Key_Return);
        expectBox(kSuperaTotal, vb::vbCritical, kTitulo);
        // The 1200 is still in the field and has just been refused; cancelling does not depend on
        // it being valid.
        key(campo(f, 1), Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_FALSE(f.pAceptar);
    EXPECT_EQ(f.pRecargoTjt, Currency());
}

TEST_F(InstalmentsDialog, TheSurchargeIsShownAtTheConfiguredDecimalsInTheWorkstationFormat)
{
    // 3 % of 100.01 is 3.0003: the card is charged 3.00 more, 103.01, as the dialog shows and hands back. 10 % of
    // 100.05 is 10.005, to the even cent 10.00: 110.05 to pay.
    db.exec(QStringLiteral("INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, Recargo) VALUES ('T3', 1, 3), "
                           "('T10', 1, 10)"));
    const struct {
        const char* cuenta;
        const char* total;
        const char* recargo;
        const char* importe;
    } casos[] = {{"T3", "100.01", "3", "103.01"}, {"T10", "100.05", "10", "110.05"}};
    // One locale writes decimals with a point and the other with a comma, so a text built with a
    // fixed separator would fail in one of the two passes.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), LocaleGuard::spanishArgentina()}) {
        LocaleGuard guard(locale);
        const QString d = locale.decimalPoint();
        // Turns an expected figure into the workstation's form: 103.01 is looked for as 103,01
        // under the Argentine locale.
        auto texto = [d](const char* t) { return QString::fromLatin1(t).replace(QLatin1Char('.'), d); };
        for (const auto& caso : casos) {
            muestra(QLatin1String(caso.cuenta), Currency::fromString(QLatin1String(caso.total)), [&](FrmCuotas& f) {
                EXPECT_EQ(f.TxtFields[3]->text(), texto(caso.total));
                type(campo(f, 0), QStringLiteral("1"));
                key(campo(f, 0), Qt::Key_Return);
                // The surcharge appears without trailing zeros: 3.0003 is rounded to 3.00 and
                // shown as 3.
                EXPECT_EQ(campo(f, 2)->text(), texto(caso.recargo)) << caso.total;
                EXPECT_EQ(campo(f, 1)->text(), texto(caso.importe)) << caso.total;
                click(f.CmdAceptar);
            });
            // The amount handed back is compared as a number built from the text with the point,
            // so the same expectation holds under both locales.
            EXPECT_EQ(sharedForm<FrmCuotas>().pRecargoTjt, Currency::fromString(QLatin1String(caso.recargo)));
            releaseSharedForm<FrmCuotas>();
        }
    }
}

// The dialog has room for 24 plans, and a count is looked up among those it lists. Index i holds
// the plan of i + 1 instalments for this account, so the last box, 23, is the plan of 24.
TEST_F(InstalmentsDialog, OnlyTheFirst24PlansAreShownAndSearched)
{
    muestra(QStringLiteral("111080002"), Currency(100), [this](FrmCuotas& f) {
        EXPECT_EQ(f.TxtBilletes[0]->text(), QStringLiteral("1"));
        EXPECT_EQ(f.TxtBilletes[23]->text(), QStringLiteral("24"));
        EXPECT_EQ(f.TxtCantidad[23]->text(), QStringLiteral("36"));
        // One more than the last listed plan covers, so it is refused just as a count with no plan
        // is; 24 itself is then found at index 23.
        type(campo(f, 0), QStringLiteral("25"));
        key(campo(f, 0), Qt::Key_Return);
        expectBox(kCuotasIncorrecto, vb::vbCritical, kTitulo);
        retype(campo(f, 0), QStringLiteral("24"));
        key(campo(f, 0), Qt::Key_Return);
        EXPECT_EQ(marcados(f), QList<int>{23});
        key(campo(f, 1), Qt::Key_Escape);
    });
    // The second account needs a dialog without the plans, marks and texts of the first.
    releaseSharedForm<FrmCuotas>();
    muestra(QStringLiteral("NOPLANS"), Currency(100), [this](FrmCuotas& f) {
        for (int i = 0; i < FrmCuotas::kPlanes; ++i)
            EXPECT_TRUE(f.TxtBilletes[i]->text().isEmpty() && f.TxtCantidad[i]->text().isEmpty()) << i;
        // With no plan listed even a single instalment is refused, and as an incorrect count, not
        // as a value below zero.
        type(campo(f, 0), QStringLiteral("1"));
        key(campo(f, 0), Qt::Key_Return);
        expectBox(kCuotasIncorrecto, vb::vbCritical, kTitulo);
        key(campo(f, 0), Qt::Key_Escape);
    });
}

TEST_F(InstalmentsDialog, F2AcceptsAtOnceAndEscOrTheCloseBoxCancel)
{
    // Nothing is typed here, so F2 has no pending value to check: untouched instalments are let
    // through, although a typed 0 is refused.
    FrmCuotas& f =
        muestra(QStringLiteral("111080001"), Currency(1000), [](FrmCuotas& f) { key(campo(f, 0), Qt::Key_F2); });
    EXPECT_TRUE(f.pAceptar);
    EXPECT_EQ(f.pRecargoTjt, Currency()); // nothing chosen: the empty surcharge reads 0
    releaseSharedForm<FrmCuotas>();

    for (const bool byCloseBox : {false, true}) {
        FrmCuotas& g = muestra(QStringLiteral("111080001"), Currency(1000), [byCloseBox](FrmCuotas& f) {
            // A surcharge of 100 is worked out first, so the zero expected after cancelling shows
            // that it was dropped and not merely never set.
            type(campo(f, 0), QStringLiteral("4"));
            key(campo(f, 0), Qt::Key_Return);
            if (byCloseBox)
                f.close();
            else
                key(f.CmdAceptar, Qt::Key_Escape); // anywhere in the dialog
        });
        EXPECT_FALSE(g.isVisible());
        EXPECT_FALSE(g.pAceptar);
        EXPECT_EQ(g.pRecargoTjt, Currency());
        releaseSharedForm<FrmCuotas>();
    }
}

// The click takes the focus from a field changed but not entered, which runs that field's check
// before the cancel. The message appears, yet it does not hold the dialog open: the cancel still
// goes through.
TEST_F(InstalmentsDialog, ClickingCancelWhileLeavingAChangedFieldChecksItFirst)
{
    FrmCuotas& f = muestra(QStringLiteral("111080001"), Currency(1000), [this](FrmCuotas& f) {
        type(campo(f, 0), QStringLiteral("13"));
        click(f.CmdCancelar);
        expectBox(kCuotasIncorrecto, vb::vbCritical, kTitulo);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_FALSE(f.pAceptar);
}

} // namespace

// The fixture belongs to the unnamed namespace closed just above, whose names remain usable in the
// rest of this source file.
TEST_F(InstalmentsDialog, F2OverAFieldTypedAndNotEnteredShowsWhatItsCheckWorksOutFirst)
{
    // Instalments, or (after 4 instalments entered) an amount, typed and not entered, then F2: the plan's surcharge
    // and the amount their check works out are shown, and the next F2 accepts them as shown.
    const struct {
        int campo;
        const char* texto;
        const char* recargo;
        const char* importe;
    } cases[] = {{0, "3", "50", "1050"}, {0, "4", "100", "1100"}, {0, "12", "200", "1200"}, {1, "500", "45.45", "500"}};
    for (const auto& c : cases) {
        FrmCuotas& f = muestra(QStringLiteral("111080001"), Currency(1000), [&](FrmCuotas& f) {
            // An amount can be checked only against a plan, so 4 instalments are entered first;
            // 500 then holds 45.45 of surcharge at 10 %.
            if (c.campo == 1) {
                type(campo(f, 0), QStringLiteral("4"));
                key(campo(f, 0), Qt::Key_Return);
            }
            retype(campo(f, c.campo), QString::fromLatin1(c.texto));
            // This F2 runs the pending check and stops there, because the figures on screen have
            // just changed and the operator has not seen them yet.
            key(campo(f, c.campo), Qt::Key_F2);
            EXPECT_TRUE(f.isVisible()) << c.texto;
            EXPECT_EQ(campo(f, 2)->text(), QString::fromLatin1(c.recargo)) << c.texto;
            EXPECT_EQ(campo(f, 1)->text(), QString::fromLatin1(c.importe)) << c.texto;
            // Nothing is pending now, so this F2 accepts. It is sent to the focused widget because
            // the check may have moved the focus.
            key(QApplication::focusWidget(), Qt::Key_F2);
            EXPECT_FALSE(f.isVisible()) << c.texto;
        });
        expectNoBox();
        EXPECT_TRUE(f.pAceptar) << c.texto;
        EXPECT_EQ(f.pRecargoTjt, UtilCadenas().TextoACurrency(QString::fromLatin1(c.recargo))) << c.texto;
        releaseSharedForm<FrmCuotas>();
    }
}
