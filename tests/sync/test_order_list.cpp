/*
 * Drives the reception console's order list through its boxes, keys and buttons, and checks the
 * rows, labels, colours and messages that result. A test fills the boxes and runs the console's
 * handlers, directly or by keystrokes, then reads the list back as text. Windows that would wait
 * for an operator go through the modal seam: a test first stores what to do in one of two globals,
 * and the installed operator runs it when the dialog opens. Those globals outlive a test, so the
 * fixture empties them at its end.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "platform/ModalSeam.h"
#include "ReceptionFixture.h"
#include "core/RunValues.h"
#include "erplib/UtilCadenas.h"
#include "erplib/VentanaConsulta.h"
#include "platform/VbColor.h"
#include "sync/OrderList.h"

namespace
{

// The demo's received orders as the list shows them.
const QList<QStringList> kDemoOrders{
    {"000100000001X", "112010007", "1", "04/11/2024", "ESTE"},
    {"000100000002X", "112010001", "1", "04/11/2024", "CENTRO"},
    {"000100000003X", "112010003", "2", "04/11/2024", "CENTRO"},
    {"000100000004X", "112010012", "3", "05/11/2024", "OESTE"},
    {"000100000005X", "112019999", "4", "05/11/2024", "CENTRO"},
    {"000100000006X", "112010015", "2", "05/11/2024", "SUR"},
};

// What the operator does in the lookup window and in the date picker, played through the modal seam.
std::function<void(QDialog&)> g_lookupWindow;
// Left null, the operator does nothing to the picker: it neither chooses a day nor closes it.
std::function<void(QDialog&)> g_datePicker;

// The installed function reads the two globals when a dialog opens, not when it is installed. A
// test can therefore swap the action later without installing again, and installing twice just
// replaces one function with an equal one.
void installOperator()
{
    workstation::setModalOperator([](QDialog& dialog) {
        // The date picker is told apart by its child named "Calendario"; a dialog without one is
        // treated as a lookup window.
        if (dialog.findChild<QCalendarWidget*>(QStringLiteral("Calendario"))) {
            if (g_datePicker) g_datePicker(dialog);
        } else if (g_lookupWindow) {
            g_lookupWindow(dialog);
        }
    });
}

// Picks, in the lookup window, the row that shows `text`; an empty `text` closes it without a choice.
void pickRow(const QString& text)
{
    installOperator();
    g_lookupWindow = [text](QDialog& dialog) {
        auto* list = dialog.findChild<QTableView*>(QStringLiteral("Lista"));
        // A failed ASSERT returns from this lambda alone: the failure is recorded, but the test
        // goes on and the dialog is neither accepted nor rejected here.
        ASSERT_TRUE(list);
        // The text must equal a whole cell, in whichever column, and the first such row from the
        // top wins. An empty text skips the search and falls through to the rejection.
        for (int row = 0; !text.isEmpty() && row < list->model()->rowCount(); ++row) {
            for (int column = 0; column < list->model()->columnCount(); ++column) {
                if (list->model()->index(row, column).data().toString() == text) {
                    list->selectRow(row);
                    dialog.accept();
                    return;
                }
            }
        }
        // Also reached when no row shows the text, so a misspelt name looks to the console like a
        // lookup closed without a choice.
        dialog.reject();
    };
}

// Picks `day` on the date picker's calendar, or closes it without a choice.
void pickDate(const QDate& day)
{
    installOperator();
    g_datePicker = [day](QDialog& dialog) {
        // An invalid date, such as QDate(), stands for closing without a choice.
        if (!day.isValid()) {
            dialog.reject();
            return;
        }
        // The calendar needs no null check: the operator runs this action after finding a child of
        // the same name.
        dialog.findChild<QCalendarWidget*>(QStringLiteral("Calendario"))->setSelectedDate(day);
        dialog.accept();
    };
}

} // namespace

// Names the console's boxes by their index in TxtFields: 0 is the account, 1 the day and 2 the
// salesman.
class OrderList : public ReceptionFixture
{
protected:
    void TearDown() override
    {
        // Some tests store lambdas that capture their locals by reference. Dropping the operator
        // and both actions here keeps a later dialog from calling into variables that no longer
        // exist.
        workstation::setModalOperator(nullptr);
        g_lookupWindow = nullptr;
        g_datePicker = nullptr;
    }

    QLineEdit* salesman() { return console.TxtFields[2]; }
    QLineEdit* day() { return console.TxtFields[1]; }
    QLineEdit* account() { return console.TxtFields[0]; }

    // Rows come in the order shown and with each column's text, so comparing the result with
    // kDemoOrders checks order and formatting as well as content.
    QList<QStringList> listed()
    {
        QList<QStringList> rows;
        for (int i = 0; i < console.LstPedidos->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < console.LstPedidos->columnCount(); ++c)
                cells << console.LstPedidos->topLevelItem(i)->text(c);
            rows << cells;
        }
        return rows;
    }
    // Takes the first cell of each row, which is the voucher's identifier.
    QStringList listedVouchers()
    {
        QStringList vouchers;
        for (const QStringList& row : listed())
            vouchers << row.first();
        return vouchers;
    }
    // The arguments go salesman, day, account, which is neither the order of the box indexes nor
    // that of orderListFilter (salesman, account, date). As they are all strings, a swap would
    // compile.
    void load(const QString& salesmanText, const QString& dayText, const QString& accountText)
    {
        salesman()->setText(salesmanText);
        day()->setText(dayText);
        account()->setText(accountText);
        console.CmdActualizar_Click();
    }
    // The handler takes an index, so the box must be one of TxtFields; for another one indexOf
    // would give -1.
    void pressEnter(QLineEdit* box) { console.TxtFields_KeyDown(int(console.TxtFields.indexOf(box)), 13, 0); }
};

TEST_F(OrderList, TheFilterOfTheBoxes)
{
    // An empty filter and no filter differ: "" means that no box restricts the list, nullopt that
    // the date could not be read. Three spaces count as an unreadable date, not as an empty box.
    // Conditions come in the order salesman, account, date, and an apostrophe inside a value is
    // doubled.
    const struct {
        const char* salesman;
        const char* account;
        const char* date;
        std::optional<QString> filter;
    } cases[] = {
        {"12", "", "05/03/2016",
         QString("idvendedor='12' and (fecha>='05/03/2016 00:00:00' and fecha<='05/03/2016 23:59:59')")},
        {"", "112010001", "", QString("cuenta='112010001'")},
        {"", "", "5/11/24", QString("(fecha>='05/11/2024 00:00:00' and fecha<='05/11/2024 23:59:59')")},
        {"2", "112010015", "05/11/2024",
         QString("idvendedor='2' and cuenta='112010015' and (fecha>='05/11/2024 00:00:00' and "
                 "fecha<='05/11/2024 23:59:59')")},
        {"O'Neil", "11'2", "", QString("idvendedor='O''Neil' and cuenta='11''2'")},
        // A time typed with the day moves the start only: the end is still the day's last second.
        {"", "", "05/11/2024 10:30", QString("(fecha>='05/11/2024 10:30:00' and fecha<='05/11/2024 23:59:59')")},
        {"", "", "", QString("")},
        {"", "", "mañana", std::nullopt},
        {"", "", "   ", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orderListFilter(c.salesman, c.account, c.date), c.filter)
            << c.salesman << " | " << c.account << " | " << c.date;
    }
}

TEST_F(OrderList, EmptyAfterStartThenLoadedByTheBoxes)
{
    // Starting the console loads nothing; the list waits for the button.
    EXPECT_EQ(console.LstPedidos->topLevelItemCount(), 0);

    load("", "", "");
    EXPECT_EQ(listed(), kDemoOrders);

    // The cases combine boxes as well as using them singly. Salesman 2 has orders 3 and 6, and the
    // 5th leaves just 6; salesman 1 has orders 1 and 2, both of the 4th, so the 5th leaves none.
    // The blanks around " 2 " do not count.
    const struct {
        const char* salesman;
        const char* date;
        const char* account;
        QStringList vouchers;
    } cases[] = {
        {"1", "", "", {"000100000001X", "000100000002X"}},
        {"", "05/11/2024", "", {"000100000004X", "000100000005X", "000100000006X"}},
        {"", "", "112010007", {"000100000001X"}},
        {" 2 ", "05/11/2024", "", {"000100000006X"}},
        {"1", "05/11/2024", "", {}},
        {"", "", "112010007'", {}},
    };
    for (const auto& c : cases) {
        load(c.salesman, c.date, c.account);
        EXPECT_EQ(listedVouchers(), c.vouchers) << c.salesman << " | " << c.date << " | " << c.account;
    }
    // Neither an empty result nor an apostrophe in the account raises a message.
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(OrderList, OnlyOrdersReceivedFromTheDevicesAreListed)
{
    // Order vouchers typed in the ERP carry no device order reference (empty or Null).
    database.exec("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, IDVENDEDOR, FECHA, NROCOMPROBANTEASOCIADO) VALUES "
                  "('000100000007X', 'NP', '112010007', '   1', '2024-11-05 00:00:00', ''), "
                  "('000100000008X', 'NP', '112010007', '   1', '2024-11-05 00:00:00', NULL)");
    load("", "", "");
    EXPECT_EQ(listed(), kDemoOrders);
    // Both inserted rows match these three boxes, while the demo's order for that account is of
    // the 4th. An empty list thus shows that the missing device reference is what keeps them out.
    load("1", "05/11/2024", "112010007");
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(OrderList, AnApostropheInAnAccountFindsItsOrders)
{
    // In SQL a doubled apostrophe is one, so the account is D'ANGELO and the salesman 1' padded
    // with blanks to four characters. The reference 100250 makes the row count as received, and
    // the Null IDPALM shows as an empty last cell.
    database.exec("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, IDVENDEDOR, FECHA, NROCOMPROBANTEASOCIADO, "
                  "IDPALM) VALUES ('000100000007X', 'NP', 'D''ANGELO', '  1''', '2024-11-06 00:00:00', '100250', "
                  "NULL)");
    load("", "", "D'ANGELO");
    EXPECT_EQ(listed(), (QList<QStringList>{{"000100000007X", "D'ANGELO", "1'", "06/11/2024", ""}}));
    // The unpadded code has to find the padded one that is stored.
    load("1'", "", "");
    EXPECT_EQ(listedVouchers(), QStringList{"000100000007X"});
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(OrderList, NoDateOrARejectedFilterLeavesTheListEmptyWithoutAMessage)
{
    load("", "", "");
    // Without a full list beforehand, the zero below could not show that a bad date empties it.
    ASSERT_EQ(console.LstPedidos->topLevelItemCount(), 6);
    load("", "ayer", "");
    EXPECT_EQ(console.LstPedidos->topLevelItemCount(), 0);

    load("", "", "");
    // Calls the loader directly because the boxes can't produce a filter on an unknown column. The
    // query's failure has to end in an empty list, not in the six rows shown before.
    console.CargaPedidos("no_such_column = 1");
    EXPECT_EQ(console.LstPedidos->topLevelItemCount(), 0);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(OrderList, EnterValidatesABox)
{
    // The label starts as "x" to tell one left alone from one written to. An unknown account
    // leaves the "x", while an unknown salesman writes "...". Validation may also rewrite the box:
    // "donpepe" becomes 112010001 and " 2 " becomes "2", but " 5/11/24" stays as typed.
    const struct {
        int box; // index in TxtFields
        const char* text;
        const char* message; // "" for none
        const char* textAfter;
        const char* label; // LblCuenta or lblVendedor afterwards
    } cases[] = {
        {1, "", "Debe informar la fecha!!!", "", ""},
        {1, "31/02/2024", "La Fecha Ingresada no es válida!!!", "31/02/2024", ""},
        {1, " 5/11/24", "", " 5/11/24", ""},
        {0, "", "", "", "x"},
        {0, "112010003", "", "112010003", "KIOSCO LA ESQUINA"},
        {0, "donpepe", "", "112010001", "ALMACEN DON PEPE"},
        {0, "999", "La Cuenta Informada no Existe!!!", "999", "x"},
        {0, "1'", "La Cuenta Informada no Existe!!!", "1'", "x"},
        {2, "", "", "", "x"},
        {2, " 2 ", "", "2", "MARÍA GÓMEZ"},
        {2, "77", "El Vendedor Informado no Existe!!!", "77", "..."},
        {2, "'", "El Vendedor Informado no Existe!!!", "'", "..."},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        QLineEdit* box = console.TxtFields[c.box];
        // The day box has no name label; it gets LblCuenta here just to have one, and the label
        // check below skips it.
        QLabel* label = c.box == 2 ? console.lblVendedor : console.LblCuenta;
        box->setText(QString::fromUtf8(c.text));
        // Set after the box's text, so that "x" is in place when Enter is pressed, whatever the
        // change of text did to the label.
        label->setText("x");
        pressEnter(box);
        const QString context = QString::number(c.box) + " " + QString::fromUtf8(c.text);
        if (*c.message) {
            // Must be an ASSERT: the lines below read box 0, which has to exist.
            ASSERT_EQ(dialogs.boxes().size(), 1) << context.toStdString();
            EXPECT_EQ(dialogs.boxes()[0].prompt, QString::fromUtf8(c.message));
            EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbOKOnly + vb::vbCritical);
            EXPECT_EQ(dialogs.boxes()[0].title, "Aviso al operador...");
        } else {
            EXPECT_TRUE(dialogs.boxes().isEmpty()) << context.toStdString();
        }
        EXPECT_EQ(box->text(), QString::fromUtf8(c.textAfter)) << context.toStdString();
        if (c.box != 1) {
            EXPECT_EQ(label->text(), QString::fromUtf8(c.label)) << context.toStdString();
        }
    }
    // Other keys validate nothing.
    dialogs.clear();
    // An empty day box gives a message on Enter, so silence here shows that key 9 was ignored
    // rather than that the box was valid.
    day()->clear();
    console.TxtFields_KeyDown(1, 9, 0);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(OrderList, TheNameLabelsFollowTheirBoxes)
{
    console.show();
    QApplication::setActiveWindow(&console);
    // What the operator types over the box's whole text.
    const auto typeOver = [](QLineEdit* box, const QString& text) {
        // Real keystrokes make the line edit emit textEdited, which setText does not. Ctrl+A
        // selects the old text so that the first key replaces it; an empty text needs Backspace,
        // since typing no keys would leave the old one.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    };
    const struct {
        QLineEdit* box;
        QLabel* label;
        const char* code;
        const char* name;
        const char* missing; // a code that does not exist
    } boxes[] = {
        {salesman(), console.lblVendedor, "2", "MARÍA GÓMEZ", "77"},
        {account(), console.LblCuenta, "112010003", "KIOSCO LA ESQUINA", "999"},
    };
    for (const auto& b : boxes) {
        const std::string context = b.box->property("DataField").toString().toStdString();
        // Emptied by the operator.
        typeOver(b.box, QString::fromUtf8(b.code));
        pressEnter(b.box);
        // The name has to be there first, or the empty label checked next would prove nothing.
        ASSERT_EQ(b.label->text(), QString::fromUtf8(b.name)) << context;
        typeOver(b.box, QString());
        EXPECT_EQ(b.label->text(), QString()) << context;

        // Emptied by Escape in its lookup.
        typeOver(b.box, QString::fromUtf8(b.code));
        pressEnter(b.box);
        ASSERT_EQ(b.label->text(), QString::fromUtf8(b.name)) << context;
        installOperator();
        g_lookupWindow = [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };
        // F5 reaches this box because typeOver gave it the focus.
        console.Form_KeyDown(116, 0);
        EXPECT_EQ(b.box->text(), QString()) << context;
        EXPECT_EQ(b.label->text(), QString()) << context;

        // Another code typed: the name of the one before goes, and the new one's comes with Enter.
        typeOver(b.box, QString::fromUtf8(b.code));
        pressEnter(b.box);
        // No Enter follows, so the unknown code is never validated: the label empties from the
        // typing alone, and no message is counted after the loop.
        typeOver(b.box, QString::fromUtf8(b.missing));
        EXPECT_EQ(b.label->text(), QString()) << context;
    }
    EXPECT_EQ(dialogs.boxes().size(), 0);

    // A failed check's "..." goes when a valid code is typed.
    typeOver(salesman(), "77");
    pressEnter(salesman());
    ASSERT_EQ(console.lblVendedor->text(), "...");
    typeOver(salesman(), "2");
    EXPECT_EQ(console.lblVendedor->text(), QString());
    pressEnter(salesman());
    EXPECT_EQ(console.lblVendedor->text(), QString::fromUtf8("MARÍA GÓMEZ"));
    // Validation that rewrites the box (an optional account code) keeps the name it found.
    typeOver(account(), "donpepe");
    // Here the program changes the text, from "donpepe" to 112010001, after finding the name. Were
    // that treated like typing, the name would be wiped at once.
    pressEnter(account());
    EXPECT_EQ(account()->text(), "112010001");
    EXPECT_EQ(console.LblCuenta->text(), "ALMACEN DON PEPE");
    console.hide();
}

TEST_F(OrderList, F5LooksUpTheBoxThatLastHadTheFocus)
{
    // No box has had the focus yet: nothing to look up.
    pickRow("JUAN PÉREZ");
    // A choice is ready in the lookup, so a salesman's box still empty means that none was taken.
    console.Form_KeyDown(116, 0);
    EXPECT_TRUE(salesman()->text().isEmpty());
    EXPECT_TRUE(dialogs.boxes().isEmpty());

    console.show();
    QApplication::setActiveWindow(&console);
    salesman()->setFocus();
    // Lets pending focus events arrive before mCampoActivo is read.
    QApplication::processEvents();
    ASSERT_EQ(console.mCampoActivo, salesman());
    // The focus moves on to a button: F5 still looks up for the salesman's box.
    console.CmdActualizar->setFocus();
    QApplication::processEvents();
    console.Form_KeyDown(116, 0);
    EXPECT_EQ(salesman()->text(), "1");
    EXPECT_EQ(console.lblVendedor->text(), QString::fromUtf8("JUAN PÉREZ"));
    // Closed without a choice: the box is emptied, and an empty box passes silently.
    pickRow(QString());
    console.cmdConsultar();
    EXPECT_TRUE(salesman()->text().isEmpty());

    // The lookup goes by mCampoActivo, so setting it selects the box without moving the focus.
    console.mCampoActivo = account();
    account()->setText("don");
    pickRow("ALMACEN DON PEPE");
    console.cmdConsultar();
    // The row was picked by its name, yet the box receives the account's code and the label the
    // name.
    EXPECT_EQ(account()->text(), "112010001");
    EXPECT_EQ(console.LblCuenta->text(), "ALMACEN DON PEPE");
    pickRow(QString());
    console.cmdConsultar();
    EXPECT_TRUE(account()->text().isEmpty());

    console.mCampoActivo = day();
    day()->setText("01/01/2024");
    pickDate(QDate(2024, 11, 5));
    console.cmdConsultar();
    EXPECT_EQ(day()->text(), "05/11/2024");
    pickDate(QDate());
    console.cmdConsultar();
    // Unlike the two lookups, the picker closed without a choice keeps what the box held.
    EXPECT_EQ(day()->text(), "05/11/2024");

    EXPECT_TRUE(dialogs.boxes().isEmpty());
    console.hide();
}

TEST_F(OrderList, TheDatePickerOpensOnTheDayTheBoxHolds)
{
    // Filled in while the picker is open, since its calendar can be read only then. An empty box
    // is expected to open it on today.
    QDate opensOn;
    installOperator();
    g_datePicker = [&](QDialog& dialog) {
        opensOn = dialog.findChild<QCalendarWidget*>(QStringLiteral("Calendario"))->selectedDate();
        dialog.reject();
    };
    console.mCampoActivo = day();
    for (const auto& [text, expected] :
         {std::pair{QStringLiteral("05/11/2024"), QDate(2024, 11, 5)}, std::pair{QString(), QDate::currentDate()}}) {
        day()->setText(text);
        console.cmdConsultar();
        EXPECT_EQ(opensOn, expected) << text.toStdString();
        EXPECT_EQ(day()->text(), text); // closed without a choice: the box keeps its day
    }
}

TEST_F(OrderList, TheFocusedBoxTakesTheConfiguredColours)
{
    // The demo's colours: CFondo 12648447 (&HC0FFFF), CLetra 0.
    ASSERT_EQ(runValues().ColorFondo, 12648447);
    console.show();
    QApplication::setActiveWindow(&console);
    account()->setText("  112010001 ");
    account()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(console.mCampoActivo, account());
    EXPECT_EQ(account()->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(account()->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(account()->selectionStart(), 0);
    // The trimmed text has 9 characters, but the selection starts at 0 of the untrimmed one: two
    // blanks and seven digits.
    EXPECT_EQ(account()->selectedText(), "  1120100"); // as long as the trimmed text

    // Changed while the account box has the focus; the day box must pick it up on gaining the
    // focus, so the colour is read at that moment. In this byte order 0x0000FF is red.
    runValues().ColorLetra = 0x0000FF;
    day()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(account()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(day()->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(console.mCampoActivo, day());
    console.hide();
}

TEST_F(OrderList, AWindowOverTheConsoleLeavesTheFocusedBoxItsColours)
{
    console.show();
    QApplication::setActiveWindow(&console);
    salesman()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(salesman()->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));

    // The salesmen's lookup takes the activation: the box keeps the focus as the console knows it.
    QColor whileLooking;
    installOperator();
    g_lookupWindow = [&](QDialog& dialog) {
        // Sampled inside the dialog: a check after it closes could not tell colours that were kept
        // from colours lost and given back.
        whileLooking = salesman()->palette().color(QPalette::Base);
        dialog.reject();
    };
    console.Form_KeyDown(116, 0);
    EXPECT_EQ(whileLooking, QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(salesman()->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));

    // Leaving it for another control still takes the colours away.
    console.CmdActualizar->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(salesman()->palette().color(QPalette::Base), QColor(Qt::white));

    // The focus moved to another box while the lookup had the activation: the first box loses its colours
    // when the console is active again, the second one gets them.
    salesman()->setFocus();
    QApplication::processEvents();
    g_lookupWindow = [&](QDialog& dialog) {
        // While the dialog is active, Qt only notes the console's new focus widget; the focus
        // events come once the console is active again. The salesman's box therefore has to be
        // whitened then, though it was left during the lookup.
        day()->setFocus();
        dialog.reject();
    };
    console.Form_KeyDown(116, 0);
    EXPECT_EQ(salesman()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(day()->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(console.mCampoActivo, day());
    console.hide();
}
