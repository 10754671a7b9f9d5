/*
 * Calls PideDatosTarjetaCredito with seven texts and plays an operator on the dialog it opens,
 * then checks what came back in those texts. The call blocks until the dialog closes, so the
 * operator is registered first and must end by accepting or cancelling. Fields are found by their
 * data name, not by position. Unlike a shared form that stays loaded, this dialog is gone after
 * the call, so the texts are the one way its results come out.
 */
#include <QApplication>
#include <QLabel>

#include "PaymentDialogsFixture.h"
#include "payments/FrmDatosTarjeta.h"

namespace
{

// Asked when a mandatory field is empty at acceptance; Yes goes back to the dialog and No closes
// it as it is.
const QString kPregunta = QStringLiteral(
    "Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son Obligatorios, deberá completarlos "
    "antes de iniciar la grabación en caso contrario se abortará la misma. ¿Desea completarlos ahora?");

// The seven texts PideDatosTarjetaCredito takes and hands back.
struct Datos {
    QString cuenta, descripcion, socio, cupon, cuotas, autorizacion, observaciones;
};

class CardDataDialog : public PaymentDialogs
{
protected:
    // Takes the texts by value, so the call writes into this copy and the caller compares the
    // returned one with what it passed in.
    Datos pide(Datos d, std::function<void(FrmDatosTarjeta&)> operador)
    {
        operate<FrmDatosTarjeta>(std::move(operador));
        PideDatosTarjetaCredito(d.cuenta, d.descripcion, d.socio, d.cupon, d.cuotas, d.autorizacion, d.observaciones);
        return d;
    }
    static EntryField* campo(FrmDatosTarjeta& f, const char* dataField)
    {
        // The comparison is exact, case included, so a name must be written just as the field's
        // DataField has it.
        for (EntryField* field : f.TxtFields) {
            if (field->DataField() == QLatin1String(dataField)) return field;
        }
        return nullptr;
    }
};

TEST_F(CardDataDialog, TheFieldsArePrefilledAndTheDataComeBackTrimmed)
{
    // Trimming happens on both sides: " 4509 " is already shown without its blanks, and the blank
    // typed after the coupon number is gone from the result.
    const Datos d = pide({"111080001", "TARJETA DEL NORTE", " 4509 ", "77", "3", "A1", "nota"}, [](FrmDatosTarjeta& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Datos Tarjeta de Crédito"));
        EXPECT_EQ(f.lblTarjeta->text(), QStringLiteral("111080001 - TARJETA DEL NORTE"));
        EXPECT_EQ(campo(f, "SOCIO")->text(), QStringLiteral("4509"));
        // The box must have room for a whole card reading, although a long number is later cut to
        // 10 characters.
        EXPECT_EQ(campo(f, "SOCIO")->maxLength(), 200);
        EXPECT_EQ(campo(f, "OBSERVACIONES")->text(), QStringLiteral("nota"));
        EXPECT_EQ(f.CmdCancelar->text(), QStringLiteral("[ESC] &Cancelar"));
        // Typing adds to the prefilled text: 77 and "8 " make "778 ", which comes back as 778.
        type(campo(f, "CUPONNRO"), QStringLiteral("8 "));
        click(f.CmdAceptar);
    });
    EXPECT_EQ(d.socio, QStringLiteral("4509"));
    EXPECT_EQ(d.cupon, QStringLiteral("778"));
    EXPECT_EQ(d.cuenta, QStringLiteral("111080001"));
    expectNoBox(); // only the remarks may stay empty, and they are not
    EXPECT_FALSE(sharedFormExists<FrmDatosTarjeta>());
}

TEST_F(CardDataDialog, EnterInTheMemberNumberSplitsACardReadersTrack)
{
    // In the notes n is the number of characters between the opening %B, in either case, and the
    // first "&". From two up, that part becomes the member number and the text to the next "&" the
    // holder's name. The 10-character cut is not applied to a split number: the first case keeps
    // its 16 digits.
    const struct {
        const char* lectura;
        const char* socio;         // the field after Enter
        const char* observaciones; // the holder's name
        const char* foco;          // where the focus is then
    } cases[] = {
        {"%B4509123412341234&PEREZ/JUAN&2512101000", "4509123412341234", "PEREZ/JUAN", "CUPONNRO"},
        {"%b12&ANA&X", "12", "ANA", "CUPONNRO"},                   // n = 2: split
        {"%b12&&X", "12", "", "CUPONNRO"},                         // an empty name
        {"%b45&SOLO NOMBRE", "45", "SOLO NOMBRE", "CUPONNRO"},     // one "&": the rest is the name
        {"%b1&ANA&X", "%b1&ANA&X", "", "SOCIO"},                   // n = 1: left as typed
        {"%b&ANA&X", "%b&ANA&X", "", "SOCIO"},                     // n = 0
        {"1234567890", "1234567890", "", "CUPONNRO"},              // 10 characters stay as typed
        {"12345678901", "1234567890", "", "CUPONNRO"},             // 11 are cleaned and cut to 10
        {";4509123412341234=2512?", "4509123412", "", "CUPONNRO"}, // a track 2 reading, cleaned
    };
    for (const auto& c : cases) {
        pide({}, [&](FrmDatosTarjeta& f) {
            EntryField* socio = campo(f, "SOCIO");
            EXPECT_EQ(QApplication::focusWidget(), socio);
            type(socio, QString::fromLatin1(c.lectura)); // the reader types like a keyboard
            key(socio, Qt::Key_Return);
            EXPECT_EQ(socio->text(), QString::fromLatin1(c.socio)) << c.lectura;
            EXPECT_EQ(campo(f, "OBSERVACIONES")->text(), QString::fromLatin1(c.observaciones)) << c.lectura;
            // A reading left as typed also keeps the focus, so the operator can correct it; in the
            // other cases Enter moves on to the coupon.
            EXPECT_EQ(QApplication::focusWidget(), campo(f, c.foco)) << c.lectura;
            key(QApplication::focusWidget(), Qt::Key_Escape);
        });
    }
    expectNoBox();
}

TEST_F(CardDataDialog, EnterMovesOnExceptInTheRemarks)
{
    pide({}, [](FrmDatosTarjeta& f) {
        click(campo(f, "CUOTAS"));
        key(campo(f, "CUOTAS"), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), campo(f, "AUTORIZACION"));
        key(campo(f, "AUTORIZACION"), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), campo(f, "OBSERVACIONES"));
        key(campo(f, "OBSERVACIONES"), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), campo(f, "OBSERVACIONES"));
        f.close(); // the close box cancels
    });
}

TEST_F(CardDataDialog, AnEmptyMandatoryFieldAsksWhetherToCompleteIt)
{
    // Yes: the dialog stays open with the focus where it was; No: it closes with the field empty.
    boxes.queueAnswer(vb::vbYes);
    // Answers are used in the order queued, and both must be waiting before the dialog opens: the
    // first acceptance gets Yes, the second No.
    boxes.queueAnswer(vb::vbNo);
    const Datos d = pide({"C", "D", "4509", "", "3", "A1", ""}, [this](FrmDatosTarjeta& f) {
        click(campo(f, "AUTORIZACION"));
        click(f.CmdAceptar);
        expectBox(kPregunta, vb::vbYesNo | vb::vbQuestion, QStringLiteral("Confirmación"));
        EXPECT_TRUE(f.isVisible());
        // Clicking the button took the focus from the authorisation field, and answering Yes
        // leaves it there instead of moving it to the empty coupon.
        EXPECT_EQ(QApplication::focusWidget(), f.CmdAceptar.get());
        click(f.CmdAceptar);
        expectBox(kPregunta, vb::vbYesNo | vb::vbQuestion, QStringLiteral("Confirmación"));
        EXPECT_FALSE(f.isVisible());
    });
    // A null QString equals an empty one, so this holds whichever of the two comes back.
    EXPECT_EQ(d.cupon, QString());
    EXPECT_EQ(d.socio, QStringLiteral("4509"));
}

TEST_F(CardDataDialog, CancelHandsBackNothingOfWhatWasTyped)
{
    for (const bool byEscape : {false, true}) {
        const Datos d = pide({"C", "D", "4509", "77", "3", "A1", "@25"}, [byEscape](FrmDatosTarjeta& f) {
            type(campo(f, "SOCIO"), QStringLiteral("99"));
            // Emptying a mandatory field would raise the question on acceptance; cancelling must
            // close without asking.
            retype(campo(f, "CUOTAS"), QString());
            if (byEscape)
                key(campo(f, "CUOTAS"), Qt::Key_Escape);
            else
                click(f.CmdCancelar);
        });
        // The seven texts are compared as one list, so a change in any of them fails the test.
        EXPECT_EQ(QStringList({d.cuenta, d.descripcion, d.socio, d.cupon, d.cuotas, d.autorizacion, d.observaciones}),
                  QStringList({"C", "D", "4509", "77", "3", "A1", "@25"}))
            << byEscape;
    }
    expectNoBox();
}

} // namespace
