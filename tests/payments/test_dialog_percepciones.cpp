/*
 * Plays an operator on the dialog that collects one perception amount per province, and checks its
 * rows, its messages and the total it leaves on the form. Choosing a province, typing an amount
 * and pressing Enter adds or replaces a row; accepting adds up the rows into pTotalPercepciones.
 * The form is shared and its rows outlive a closing, so showing it again continues the same list,
 * while releasing it starts a new one. Questions are answered from a queue that must be filled
 * before the step that asks.
 */
#include <QApplication>
#include <QToolButton>
#include <QTreeWidget>

#include "PaymentDialogsFixture.h"
#include "payments/FrmCargaPercepciones.h"
#include "platform/Vb.h"

namespace
{

// Shown for an amount that cannot be read and for one that is zero.
const QString kImporte = QStringLiteral("Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!");
// Title of the refusals on adding a row. The one on deleting spells it with a capital O and is
// written out where it is checked.
const QString kAviso = QStringLiteral("Aviso al operador!!!");

class PerceptionsDialog : public PaymentDialogs
{
protected:
    // Shows the shared perceptions dialog, as the totals dialog does, and plays `operador` on it.
    FrmCargaPercepciones& muestra(std::function<void(FrmCargaPercepciones&)> operador)
    {
        // Registered ahead of Show for the same reason as in the other dialogs: the modal call
        // returns only after the operator has closed the form.
        operate<FrmCargaPercepciones>(std::move(operador));
        FrmCargaPercepciones& f = sharedForm<FrmCargaPercepciones>();
        f.Show(FormBase::vbModal);
        return f;
    }
    static int posicion(FrmCargaPercepciones& f, const QString& descripcion)
    {
        for (int i = 0; i < f.CmbProvincias->count(); ++i) {
            // An item's text is the name, 200 blanks and then the code, so its first 200
            // characters hold the name and blanks but no part of the code. For BUENOS AIRES, 12
            // characters long, the code starts after position 212.
            if (vb::Trim(vb::Left(f.CmbProvincias->itemText(i), 200)) == descripcion) return i;
        }
        // -1 is also the list index for no selection, so an unknown name would leave the combo
        // without a province.
        return -1;
    }
    // Picks a province, types the amount and presses Enter (which adds the row).
    static void agrega(FrmCargaPercepciones& f, const QString& descripcion, const QString& importe)
    {
        // Enter on the combo moves to the amount, so the combo must be where the operator stands
        // first.
        f.CmbProvincias->setFocus();
        f.CmbProvincias->setListIndex(posicion(f, descripcion));
        key(f.CmbProvincias, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.txtImporte.get());
        // Typing adds to what the box holds, so it must be empty by now. A row added clears it; a
        // refused amount stays and has to be cleared by the test.
        type(f.txtImporte, importe);
        key(f.txtImporte, Qt::Key_Return);
    }
    static QStringList filas(FrmCargaPercepciones& f)
    {
        QStringList rows;
        for (int i = 0; i < f.LstPercepciones->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = f.LstPercepciones->topLevelItem(i);
            // Joins code, name and amount in list order, so one comparison covers the contents and
            // the sequence of the rows.
            rows << item->text(0) + "|" + item->text(1) + "|" + item->text(2);
        }
        return rows;
    }
};

// Shows the same form three times without releasing it: accepted, cancelled with a new row added,
// and accepted again. The total changes only on acceptance, while the rows carry over from one
// showing to the next.
TEST_F(PerceptionsDialog, OneRowPerProvinceAndTheSumOnAccept)
{
    FrmCargaPercepciones& f = muestra([this](FrmCargaPercepciones& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Carga de Percepciones"));
        EXPECT_EQ(f.CmbProvincias->count(), 14);
        EXPECT_EQ(f.CmbProvincias->itemText(0),
                  QStringLiteral("BUENOS AIRES") + QString(200, QLatin1Char(' ')) + "   1");
        // No province is chosen when the dialog opens: an amount alone adds nothing.
        EXPECT_EQ(f.CmbProvincias->ListIndex(), -1);
        type(f.txtImporte, QStringLiteral("5"));
        key(f.txtImporte, Qt::Key_Return);
        expectBox(QStringLiteral("Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!"),
                  vb::vbCritical, kAviso);
        EXPECT_TRUE(filas(f).isEmpty());
        // The refused 5 is still in the box; left there, the next amount would be typed as 5100.
        f.txtImporte->clear();
        agrega(f, QStringLiteral("CORDOBA"), QStringLiteral("100"));
        EXPECT_EQ(QApplication::focusWidget(), f.CmbProvincias.get()); // back to the provinces
        EXPECT_EQ(f.CmbProvincias->ListIndex(), -1);
        EXPECT_EQ(f.txtImporte->text(), QString());
        agrega(f, QStringLiteral("SANTA FE"), QStringLiteral("20.5"));
        // A second amount for a province replaces the first one in its own row: CORDOBA stays at
        // the top with 150, not 250, and the sum is 150 + 20.5 = 170.5.
        agrega(f, QStringLiteral("CORDOBA"), QStringLiteral("150")); // replaces the province's amount
        expectNoBox();
        EXPECT_EQ(filas(f), (QStringList{"3|CORDOBA|150.00", "12|SANTA FE|20.50"}));
        EXPECT_FALSE(f.LstPercepciones->topLevelItem(0)->icon(0).isNull());
        // The amount box is empty, so there is nothing left to add and F2 accepts at once.
        key(f.CmbProvincias, Qt::Key_F2);
    });
    EXPECT_TRUE(f.pAcepto);
    EXPECT_EQ(f.pTotalPercepciones, Currency::fromString(QStringLiteral("170.5")));

    // The rows live while the form stays loaded: cancel keeps the earlier total, a second accept counts them.
    muestra([](FrmCargaPercepciones& f) {
        EXPECT_EQ(filas(f).size(), 2);
        // The row for 9 stays in the list although the dialog is then cancelled. The next
        // acceptance counts it: 170.5 + 9 = 179.5.
        agrega(f, QStringLiteral("JUJUY"), QStringLiteral("9"));
        click(f.CmdCancelar);
    });
    EXPECT_FALSE(f.pAcepto);
    EXPECT_EQ(f.pTotalPercepciones, Currency::fromString(QStringLiteral("170.5")));
    muestra([](FrmCargaPercepciones& f) { click(f.CmdAceptar); });
    EXPECT_TRUE(f.pAcepto);
    EXPECT_EQ(f.pTotalPercepciones, Currency::fromString(QStringLiteral("179.5")));
    // One entry per Show, so no other modal form was opened along the way.
    EXPECT_EQ(modals.shown().size(), 3);
}

// Text that cannot be read in full is refused, not cut at the first odd character: 12a does not
// become 12. Zero is refused as well, while a negative amount is taken.
TEST_F(PerceptionsDialog, AmountsAreReadWholeOrRefused)
{
    // An amount taken is listed as every money figure is shown: the configured decimals, the workstation's
    // separators, whatever way it was typed.
    const struct {
        // The locale decides what a separator means. Under en_US a comma is refused, even in
        // 12,50; under es_AR both 12,50 and 12.50 read as twelve and a half, and in 1.234,56 the
        // point groups thousands. The listing never shows the grouping: 1234,56.
        const char* locale;
        const char* texto;
        const char* total; // nullptr: refused
        const char* listado;
    } cases[] = {
        {"en_US", "12.50", "12.5", "12.50"},
        {"en_US", "12,50", nullptr, ""},
        {"en_US", "1.234,56", nullptr, ""},
        {"en_US", "abc", nullptr, ""},
        {"en_US", "0", nullptr, ""},
        {"en_US", "0.00", nullptr, ""},
        {"en_US", "-5", "-5", "-5.00"},
        {"en_US", " 7 ", "7", "7.00"},
        {"en_US", "1.2.3", nullptr, ""},
        {"es_AR", "12,50", "12.5", "12,50"},
        {"es_AR", "12.50", "12.5", "12,50"},
        {"es_AR", "1.234,56", "1234.56", "1234,56"},
        {"es_AR", "1234,5", "1234.5", "1234,50"},
        {"es_AR", "500.25", "500.25", "500,25"},
        {"en_US", "12a", nullptr, ""},
        {"en_US", "-", nullptr, ""},
    };
    for (const auto& c : cases) {
        // Set before the dialog is shown and kept until the end of the pass, so reading and
        // listing the amount use the same separators.
        LocaleGuard guard{QLocale(QString::fromLatin1(c.locale))};
        FrmCargaPercepciones& f = muestra([&](FrmCargaPercepciones& f) {
            agrega(f, QStringLiteral("SALTA"), QString::fromLatin1(c.texto));
            if (c.total) {
                expectNoBox();
                EXPECT_EQ(filas(f), QStringList{"9|SALTA|" + QString::fromLatin1(c.listado)}) << c.texto;
            } else {
                expectBox(kImporte, vb::vbCritical, kAviso);
                EXPECT_TRUE(filas(f).isEmpty()) << c.texto;
                f.txtImporte->clear(); // a refused amount is corrected before the dialog is accepted
            }
            click(f.CmdAceptar);
        });
        // With the refused amount cleared the list is empty, and accepting it gives zero.
        EXPECT_EQ(f.pTotalPercepciones, c.total ? Currency::fromString(QString::fromLatin1(c.total)) : Currency())
            << c.locale << " " << c.texto;
        // Rows survive as long as the form is loaded, so without this the SALTA row of one case
        // would still be there for the next.
        releaseSharedForm<FrmCargaPercepciones>();
    }
}

TEST_F(PerceptionsDialog, ProvinceCodesMeetWithoutRegardToCaseAndCountOnTheirLast4Characters)
{
    muestra([this](FrmCargaPercepciones& f) {
        const QString blancos(200, QLatin1Char(' '));
        // The items are built in the combo's own layout, with 200 blanks between name and code,
        // because the dialog takes the code from the end of the text.
        f.CmbProvincias->addItem(QStringLiteral("NORTE") + blancos + QStringLiteral("ab"));
        f.CmbProvincias->addItem(QStringLiteral("NORTE BIS") + blancos + QStringLiteral("AB"));
        f.CmbProvincias->addItem(QStringLiteral("LARGA") + blancos + QStringLiteral("12345"));
        agrega(f, QStringLiteral("NORTE"), QStringLiteral("1"));
        agrega(f, QStringLiteral("NORTE BIS"), QStringLiteral("2"));
        agrega(f, QStringLiteral("LARGA"), QStringLiteral("3"));
        // "ab" and "AB" count as one code, so the second entry replaces the first: the row takes
        // the new name and amount but keeps the code as first written. Of 12345 the last four
        // characters are used, 2345.
        EXPECT_EQ(filas(f), (QStringList{"ab|NORTE BIS|2.00", "2345|LARGA|3.00"}));
        // Without a province nothing is added.
        type(f.txtImporte, QStringLiteral("5"));
        // Adding LARGA cleared the selection, so this amount has no province to go with.
        key(f.txtImporte, Qt::Key_Return);
        expectBox(QStringLiteral("Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!"),
                  vb::vbCritical, kAviso);
        EXPECT_EQ(filas(f).size(), 2);
        click(f.CmdCancelar);
    });
}

TEST_F(PerceptionsDialog, DeleteAsksFirst)
{
    muestra([this](FrmCargaPercepciones& f) {
        agrega(f, QStringLiteral("CORDOBA"), QStringLiteral("100"));
        agrega(f, QStringLiteral("SALTA"), QStringLiteral("50"));
        // Makes sure no row is selected, so that the delete button meets its refusal and not its
        // question.
        f.LstPercepciones->clearSelection();
        click(f.imgEliminar);
        expectBox(QStringLiteral("Debe seleccionar un item para poder eliminarlo"), vb::vbCritical,
                  QStringLiteral("Aviso al Operador!!!"));
        QTreeWidgetItem* salta = f.LstPercepciones->topLevelItem(1);
        // An item view receives its mouse events on the viewport, so the click goes there, at the
        // centre of the row's rectangle.
        QTest::mouseClick(f.LstPercepciones->viewport(), Qt::LeftButton, {},
                          f.LstPercepciones->visualItemRect(salta).center());
        // The answer must be queued first, because the question is raised and answered within the
        // click.
        boxes.queueAnswer(vb::vbNo);
        click(f.imgEliminar);
        expectBox(QStringLiteral("Realmente desea eliminar el item seleccionado?"), vb::vbYesNo | vb::vbQuestion,
                  QStringLiteral(""));
        EXPECT_EQ(filas(f).size(), 2);
        boxes.queueAnswer(vb::vbYes);
        click(f.imgEliminar);
        // The wording of the question was checked after the No, so this second one is simply
        // discarded.
        boxes.clear();
        EXPECT_EQ(filas(f), QStringList{"3|CORDOBA|100.00"});
        f.close(); // the close box cancels
    });
    // The form is still loaded after the close box, so the flag can be read from the shared
    // instance.
    EXPECT_FALSE(sharedForm<FrmCargaPercepciones>().pAcepto);
}

TEST_F(PerceptionsDialog, TheKeyboardDeletesARowAndEscCancels)
{
    FrmCargaPercepciones& f = muestra([this](FrmCargaPercepciones& f) {
        agrega(f, QStringLiteral("CORDOBA"), QStringLiteral("100"));
        agrega(f, QStringLiteral("SALTA"), QStringLiteral("50"));
        // Tab reaches the list past the amount; Delete asks, as the delete button does, for the row the cursor
        // is on.
        key(f.CmbProvincias, Qt::Key_Tab);
        key(f.txtImporte, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), f.LstPercepciones.get());
        key(f.LstPercepciones, Qt::Key_Down);
        boxes.queueAnswer(vb::vbYes);
        key(f.LstPercepciones, Qt::Key_Delete);
        expectBox(QStringLiteral("Realmente desea eliminar el item seleccionado?"), vb::vbYesNo | vb::vbQuestion,
                  QStringLiteral(""));
        // The number of rows is checked, not which one went: that depends on where the cursor
        // stood before Down.
        EXPECT_EQ(filas(f).size(), 1);
        boxes.queueAnswer(vb::vbYes);
        // No arrow key comes in between: after a deletion the cursor is on the remaining row, so
        // Delete works again straight away.
        key(f.LstPercepciones, Qt::Key_Delete);
        boxes.clear();
        EXPECT_TRUE(filas(f).isEmpty());
        // Delete in the amount deletes a character only.
        click(f.txtImporte);
        type(f.txtImporte, QStringLiteral("12"));
        // Home puts the cursor before the 1, so Delete removes it and leaves 2. No question may
        // appear, since the key belongs to the amount box here.
        key(f.txtImporte, Qt::Key_Home);
        key(f.txtImporte, Qt::Key_Delete);
        EXPECT_EQ(f.txtImporte->text(), QStringLiteral("2"));
        expectNoBox();
        // The 2 is still typed when Esc is pressed; cancelling neither adds it nor complains about
        // the missing province.
        key(f.txtImporte, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_FALSE(f.pAcepto);
    EXPECT_EQ(f.pTotalPercepciones, Currency());
}

// An empty list is a valid answer: the dialog reports acceptance with a total of zero and no
// message.
TEST_F(PerceptionsDialog, AnEmptyListAcceptsZero)
{
    FrmCargaPercepciones& f = muestra([](FrmCargaPercepciones& f) { click(f.CmdAceptar); });
    EXPECT_TRUE(f.pAcepto);
    EXPECT_EQ(f.pTotalPercepciones, Currency());
    expectNoBox();
}

TEST_F(PerceptionsDialog, AcceptingAddsTheAmountLeftTypedAsEnterWouldAndShowsItFirst)
{
    // CORDOBA is listed with 100. An amount typed and not added is added by the acceptance as Enter adds it, with
    // Enter's refusals; when that changed the list, the dialog stays open to show it and the next acceptance takes
    // it. Each by F2 and by the button.
    const struct {
        // The cases turn on whether the pending amount alters the list. 40 for CORDOBA replaces
        // 100, so the dialog stays open to show it; 100 again leaves the list as it was and the
        // dialog closes at once. Blanks count as no amount. A refusal also holds the dialog open,
        // and a negative amount lowers the sum: 100 - 5 = 95.
        const char* provincia; // nullptr: none chosen
        const char* importe;
        const char* refusal; // nullptr: added
        QStringList shown;   // the rows after the first acceptance
        bool staysOpen;
        const char* total;
    } cases[] = {
        {"SALTA", "12.50", nullptr, {"3|CORDOBA|100.00", "9|SALTA|12.50"}, true, "112.5"},
        {"CORDOBA", "40", nullptr, {"3|CORDOBA|40.00"}, true, "40"},
        {"CORDOBA", "100", nullptr, {"3|CORDOBA|100.00"}, false, "100"},
        {"SALTA", "-5", nullptr, {"3|CORDOBA|100.00", "9|SALTA|-5.00"}, true, "95"},
        {nullptr,
         "7",
         "Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!",
         {"3|CORDOBA|100.00"},
         true,
         "100"},
        {"SALTA",
         "abc",
         "Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!",
         {"3|CORDOBA|100.00"},
         true,
         "100"},
        {"SALTA",
         "0",
         "Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!",
         {"3|CORDOBA|100.00"},
         true,
         "100"},
        {"SALTA", "  ", nullptr, {"3|CORDOBA|100.00"}, false, "100"},
    };
    for (const auto& c : cases) {
        for (const bool porTecla : {true, false}) {
            // Names the case and the way of accepting in a failure message. A null province is
            // replaced by words because it cannot be streamed as text.
            SCOPED_TRACE(::testing::Message() << (c.provincia ? c.provincia : "no province") << " '" << c.importe << "'"
                                              << (porTecla ? " F2" : " button"));
            auto acepta = [porTecla](FrmCargaPercepciones& f) {
                if (porTecla)
                    key(QApplication::focusWidget(), Qt::Key_F2);
                else
                    click(f.CmdAceptar);
            };
            FrmCargaPercepciones& f = muestra([&](FrmCargaPercepciones& f) {
                agrega(f, QStringLiteral("CORDOBA"), QStringLiteral("100"));
                // Adding CORDOBA left no province chosen, so the case's own is picked here, or -1
                // to keep it without one.
                f.CmbProvincias->setListIndex(c.provincia ? posicion(f, QString::fromLatin1(c.provincia)) : -1);
                f.txtImporte->setFocus();
                type(f.txtImporte, QString::fromLatin1(c.importe));
                acepta(f);
                if (c.refusal)
                    expectBox(QString::fromLatin1(c.refusal), vb::vbCritical, kAviso);
                else
                    expectNoBox();
                EXPECT_EQ(filas(f), c.shown);
                EXPECT_EQ(f.isVisible(), c.staysOpen);
                // Accepted the first time, the dialog is closed and there is nothing left to
                // press.
                if (!f.isVisible()) return;
                // Refused, the amount stays to be corrected; the cashier clears it.
                if (c.refusal) f.txtImporte->clear();
                // Nothing is pending by now: the amount was added, or was refused and then
                // cleared. This acceptance therefore closes the dialog with the rows already
                // shown.
                acepta(f);
                expectNoBox();
                EXPECT_FALSE(f.isVisible());
            });
            EXPECT_TRUE(f.pAcepto);
            EXPECT_EQ(f.pTotalPercepciones, Currency::fromString(QString::fromLatin1(c.total)));
            // Released for both ways of accepting, so that the second starts from a list holding
            // nothing but its own CORDOBA row.
            releaseSharedForm<FrmCargaPercepciones>();
        }
    }
}

} // namespace
