// F2 over a field or a payment cell left open: committed as Enter commits it, with the dialogs Enter brings; when
// that moved a figure or a row, the dialog stays open and shows it, and the next F2 accepts what is shown.

#include "TotalsDialogFixture.h"
#include "erplib/UtilCadenas.h"
#include "payments/FrmCotiz.h"
#include "payments/FrmCuotas.h"
#include "platform/Vb.h"

namespace
{

namespace col = PaymentColumn;

// A text as a figure: its value where it reads as a number, else the text.
QString figure(const QString& text)
{
    const QString t = text.trimmed();
    return UtilCadenas().EsNumero(t) && amountFits(t) ? UtilCadenas().TextoACurrency(t).toString() : t;
}

// What the cashier sees that F2 hands back: every totals field, the payments' sums and every row that holds
// anything, the text open in a field or a cell in its place. (The voucher total and the surcharge box are left out:
// an acceptance adds the card surcharge to the one and empties the other.)
QStringList screen(const Totales& d)
{
    QStringList s;
    for (const EntryField* field : d.TxtFields.members())
        s << field->DataField() + QLatin1Char('=') + figure(field->text());
    s << QStringLiteral("cobrado=") + figure(d.TxtTot_Cobrado->text())
      << QStringLiteral("anticipo=") + figure(d.TxtAnticipo->text());
    const FlexGridWidget* grid = d.MSFlexGrid2;
    for (int r = 1; r < grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c) {
            const bool open = !d.txtEdit2->isHidden() && r == grid->Row() && c == grid->Col();
            const QString cell = figure(open ? d.txtEdit2->text() : grid->TextMatrix(r, c));
            // No amount is a zero amount.
            cells << (c == col::Importe && cell.isEmpty() ? figure(QStringLiteral("0")) : cell);
        }
        QStringList rest = cells;
        rest.removeAt(col::Importe);
        if (!rest.join(QString()).isEmpty() || cells.at(col::Importe) != figure(QStringLiteral("0")))
            s << cells.join(QLatin1Char('|'));
    }
    return s;
}

class F2Commit : public TotalsDialogTest
{
public:
    template <typename F> void operate(std::function<void(F&)> actions)
    {
        modals.play([actions](QDialog& shown) {
            auto* form = dynamic_cast<F*>(&shown);
            ASSERT_NE(form, nullptr) << shown.windowTitle().toStdString();
            actions(*form);
        });
    }

    // F2 until the dialog closes: an F2 that closes it hands back the screen as it was just before that F2; one
    // that keeps it open does so because its commit (or the move to the payments) changed what is shown. Returns
    // how many F2 it took.
    static int acceptAsShown(Totales& d)
    {
        int presses = 0;
        while (d.isVisible() && presses < 4) {
            const QStringList before = screen(d);
            press(Qt::Key_F2);
            ++presses;
            if (!d.isVisible()) {
                EXPECT_EQ(screen(d), before) << "F2 number " << presses;
                EXPECT_TRUE(d.pAcepto.value());
            }
        }
        EXPECT_FALSE(d.isVisible());
        return presses;
    }
};

} // namespace

TEST_F(F2Commit, AFieldTypedAndNotEnteredIsShownBeforeItIsAccepted)
{
    // Every field the clerk can type in, on a sale and on a purchase without the payment tab (F2 closes from the
    // totals tab): the field's amount raised by 7, then F2.
    for (const bool compra : {false, true}) {
        for (int index = 0;; ++index) {
            dialog = std::make_unique<Totales>();
            Totales& d = *dialog;
            compra ? purchase(d) : sale(d);
            d.pNoHabilitarMediosDePago = true;
            load(d);
            if (index >= d.TxtFields.Count()) break;
            EntryField* field = d.TxtFields[index];
            if (!shown(field) || !field->isEnabled() || field->Locked() || field->isReadOnly()) continue;
            const QString name = field->DataField();
            SCOPED_TRACE((compra ? "purchase " : "sale ") + name.toStdString());
            show(d, [&](Totales& d) {
                field->setFocus();
                const Currency typed = UtilCadenas().TextoACurrency(field->text()) + Currency(7);
                retype(typed.toString());
                acceptAsShown(d);
            });
            expectNoBox();
        }
    }
}

TEST_F(F2Commit, APaymentCellTypedAndNotEnteredIsShownBeforeItIsAccepted)
{
    // A cell of each kind typed over and F2 at once: an account (a retention, a foreign currency with its dialog, a
    // card with its instalments), an amount, and on a purchase a portfolio cheque's number.
    struct Case {
        const char* name;
        bool compra;
        std::function<void(F2Commit&, Totales&)> keys;
    };
    const Case cases[] = {
        {"retention", false, [](F2Commit&, Totales&) { type(QStringLiteral("RIB")); }},
        {"currency", false,
         [](F2Commit& t, Totales&) {
             t.operate<FrmCotiz>([](FrmCotiz& f) {
                 type(QStringLiteral("10"));
                 f.CmdOK->click();
             });
             type(QStringLiteral("USD"));
         }},
        {"card", false,
         [](F2Commit& t, Totales&) {
             t.operate<FrmCuotas>([](FrmCuotas&) {
                 type(QStringLiteral("3"));
                 press(Qt::Key_Return);
                 press(Qt::Key_F2);
             });
             type(QStringLiteral("VISA"));
         }},
        {"amount", false,
         [](F2Commit&, Totales& d) {
             clickCell(d.MSFlexGrid2, 1, col::Importe);
             type(QStringLiteral("500"));
         }},
        {"cheque", true,
         [](F2Commit&, Totales&) {
             for (const char* text : {"CHQ", "11", "A"}) {
                 type(QString::fromLatin1(text));
                 press(Qt::Key_Return);
             }
             type(QStringLiteral("1001"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog = std::make_unique<Totales>();
        Totales& d = *dialog;
        c.compra ? purchase(d) : sale(d);
        load(d);
        show(d, [&](Totales& d) {
            c.keys(*this, d);
            EXPECT_GE(acceptAsShown(d), 2); // the commit changed what the screen shows
        });
        EXPECT_EQ(modals.pending(), 0);
        expectNoBox();
    }
}
