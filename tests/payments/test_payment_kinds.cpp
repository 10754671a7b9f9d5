/*
 * Runs the four account-kind checks and the payment account list against the fixture's database,
 * to which a few loosely written accounts are added. The checks go through one table: each row
 * wraps a call in a lambda, and a single loop compares the answer and both output strings. The
 * list test adds accounts that must stay out, compares three parallel texts, then empties the
 * means of payment to see the outputs cleared. No check may open a box on the way.
 */
#include <functional>

#include "PaymentMeansFixture.h"
#include "payments/PaymentKinds.h"

namespace
{

// Accounts whose payment kind is written loosely: cash in lower case between blanks, a bank as "CH " with
// TipoVista "bc", and cheques of a view other than a bank's.
const QStringList kLooseKinds = {
    "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO, TIPOVISTA) VALUES"
    " ('119000001', ' CAJA CHICA ', 'CCH', ' ef ', NULL), ('119000002', 'BANCO NACION', 'BNA', 'CH ', 'bc'),"
    " ('119000003', 'CHEQUES DIFERIDOS', 'CHD', 'CH', 'PR')"};

// Hands kLooseKinds to the base fixture, so both tests see accounts 119000001 to 119000003. The
// expected list further down counts on them too: they are its entries CCH, BNA and CHD.
class PaymentKindsTest : public DatabaseTest
{
protected:
    PaymentKindsTest() : DatabaseTest(true, kLooseKinds) {}
};

} // namespace

// Each check with its arguments, its answer and what it hands back in its outputs (which come in as "x" and
// "y": a check that does not find the account leaves them, except the cash check's description).
TEST_F(PaymentKindsTest, TheFourKinds)
{
    // The lambda gives checks with different signatures one shape. Cash, cheque and card rows use
    // only the first string, for the description, so their second stays "y"; bank rows use the
    // first for the account code, which is input and output at once, and the second for the
    // description.
    struct Case {
        const char* what;
        std::function<bool(QString& a, QString& b)> check;
        bool expected;
        const char *a, *b;
    };
    // In the cash, cheque and card checks an account code, once given, replaces the short code:
    // "VISA" with "111010001" ends at CAJA CENTRAL. A blank code still counts as given, so "CAJA"
    // with " " finds nothing although "CAJA" alone does. The bank check ranks them the other way
    // round.
    const Case cases[] = {
        {"cash by short code", [](QString& d, QString&) { return EsCuentaEfectivo("CAJA", d); }, true, "CAJA CENTRAL",
         "y"},
        {"cash written \" ef \"", [](QString& d, QString&) { return EsCuentaEfectivo(" cch ", d); }, true, "CAJA CHICA",
         "y"},
        {"cash typed as its code", [](QString& d, QString&) { return EsCuentaEfectivo("111010001", d); }, true,
         "CAJA CENTRAL", "y"},
        {"a retention is cash", [](QString& d, QString&) { return EsCuentaEfectivo("RGAN", d); }, true,
         "RETENCION DE GANANCIAS", "y"},
        {"cash in dollars", [](QString& d, QString&) { return EsCuentaEfectivo("USD", d); }, true, "CAJA DOLARES", "y"},
        {"a card is no cash", [](QString& d, QString&) { return EsCuentaEfectivo("VISA", d); }, false, "TARJETA VISA",
         "y"},
        {"cash: the account code wins", [](QString& d, QString&) { return EsCuentaEfectivo("VISA", d, "111010001"); },
         true, "CAJA CENTRAL", "y"},
        {"cash not found", [](QString& d, QString&) { return EsCuentaEfectivo("NADA", d); }, false, "", "y"},
        {"cash: nothing given", [](QString& d, QString&) { return EsCuentaEfectivo("  ", d); }, false, "", "y"},
        {"cash: a blank code given", [](QString& d, QString&) { return EsCuentaEfectivo("CAJA", d, " "); }, false, "",
         "y"},

        {"bank", [](QString& c, QString& d) { return EsCuentaBanco("BCO", c, "", d); }, true, "111020001",
         "BANCO PROVINCIAL CTA. CTE."},
        {"bank written \"CH \" and \"bc\"", [](QString& c, QString& d) { return EsCuentaBanco("bna", c, "", d); }, true,
         "119000002", "BANCO NACION"},
        {"bank by its code",
         [](QString& c, QString& d) {
             // With an empty short code the search falls back to this code. The blanks around it
             // do not matter, and the stored code, without blanks, replaces it.
             c = " 111020001 ";
             return EsCuentaBanco("", c, "", d);
         },
         true, "111020001", "BANCO PROVINCIAL CTA. CTE."},
        {"cheques of another view are no bank", [](QString& c, QString& d) { return EsCuentaBanco("CHD", c, "", d); },
         false, "119000003", "CHEQUES DIFERIDOS"},
        {"bank: the short code wins",
         [](QString& c, QString& d) {
             // This code is a bank's, yet the short code decides and overwrites it with 111010001.
             // The outputs are filled although the answer is false: they tell which account was
             // found, not whether its kind fits.
             c = "111020001";
             return EsCuentaBanco("CAJA", c, "", d);
         },
         false, "111010001", "CAJA CENTRAL"},
        {"bank: a blank short code given",
         [](QString& c, QString& d) {
             // Three blanks are not the same as an empty short code: the search does not fall back
             // to this code, finds nothing and leaves both strings as they came.
             c = "111020001";
             return EsCuentaBanco("   ", c, "", d);
         },
         false, "111020001", "y"},
        {"bank not found", [](QString& c, QString& d) { return EsCuentaBanco("NADA", c, "", d); }, false, "x", "y"},

        {"cheques", [](QString& d, QString&) { return EsCuentaCheque("CHQ", d); }, true, "CHEQUES EN CARTERA", "y"},
        {"a bank is a cheque account", [](QString& d, QString&) { return EsCuentaCheque("BNA", d); }, true,
         "BANCO NACION", "y"},
        {"cheques typed as a code are not found", [](QString& d, QString&) { return EsCuentaCheque("111040001", d); },
         false, "x", "y"},
        {"cheques: the account code wins", [](QString& d, QString&) { return EsCuentaCheque("CHQ", d, "111010001"); },
         false, "CAJA CENTRAL", "y"},
        {"cheques: a blank code given", [](QString& d, QString&) { return EsCuentaCheque("CHQ", d, "  "); }, false, "x",
         "y"},

        {"card", [](QString& d, QString&) { return EsCuentaTarjeta("visa", d); }, true, "TARJETA VISA", "y"},
        {"card: the account code wins", [](QString& d, QString&) { return EsCuentaTarjeta("VISA", d, "111050002"); },
         true, "TARJETA MASTERCARD", "y"},
        {"cash is no card", [](QString& d, QString&) { return EsCuentaTarjeta("CAJA", d); }, false, "CAJA CENTRAL",
         "y"},
        {"card not found", [](QString& d, QString&) { return EsCuentaTarjeta("", d, "999"); }, false, "x", "y"},
        {"an apostrophe finds nothing", [](QString& d, QString&) { return EsCuentaTarjeta("VI'SA", d); }, false, "x",
         "y"},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so that a value left by an earlier case cannot pass for an
        // answer. The check has to run before the two comparisons of a and b, which read what it
        // wrote.
        QString a = "x", b = "y";
        EXPECT_EQ(c.check(a, b), c.expected) << c.what;
        EXPECT_EQ(a, c.a) << c.what;
        EXPECT_EQ(b, c.b) << c.what;
    }
    // Looked at once after the loop, for all cases together: even an unknown account or the
    // apostrophe in "VI'SA" must end in a plain false, not in a message.
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join('\n').toStdString();
}

TEST_F(PaymentKindsTest, TheListOfPaymentAccounts)
{
    // Each of these accounts lacks one thing the list asks for: a short code (empty in one, NULL
    // in the next) or a means of payment. If a condition were dropped from the selection, one of
    // them would show up below.
    db->exec("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO) VALUES"
             " ('119000008', 'SIN CODIGO', '', 'EF'), ('119000009', 'SIN CODIGO NULO', NULL, 'CH'),"
             " ('119000010', 'SIN MEDIO', 'SM', '')");
    QString lineas = "x", codigos = "y";
    // Entries come in order of short code, and each has " , " before it, the first included, so
    // whoever splits this text gets a blank piece at the start.
    EXPECT_EQ(ListaCuentasMedioPago(lineas, codigos),
              " , BCO , BNA , CAJA , CAJA01 , CCH , CHD , CHQ , MAST , RGAN , RIB , RIVA , TJN , TJS , USD , VISA");
    // Replaces the "x" that came in instead of adding to it. Descriptions stand as stored: CCH
    // keeps the blanks around CAJA CHICA that EsCuentaEfectivo strips. The last line ends in CR LF
    // too.
    EXPECT_EQ(lineas, "BCO: BANCO PROVINCIAL CTA. CTE.\r\n"
                      "BNA: BANCO NACION\r\n"
                      "CAJA: CAJA CENTRAL\r\n"
                      "CAJA01: CAJA MOSTRADOR\r\n"
                      "CCH:  CAJA CHICA \r\n"
                      "CHD: CHEQUES DIFERIDOS\r\n"
                      "CHQ: CHEQUES EN CARTERA\r\n"
                      "MAST: TARJETA MASTERCARD\r\n"
                      "RGAN: RETENCION DE GANANCIAS\r\n"
                      "RIB: RETENCION DE INGRESOS BRUTOS\r\n"
                      "RIVA: RETENCION DE IVA\r\n"
                      "TJN: TARJETA DEL NORTE\r\n"
                      "TJS: TARJETA DEL SUR\r\n"
                      "USD: CAJA DOLARES\r\n"
                      "VISA: TARJETA VISA\r\n");
    // Runs parallel to the short codes: the second entry there is BNA and the second here its
    // account 119000002. A change of order in one text has to be made in all three.
    EXPECT_EQ(codigos,
              " , 111020001 , 119000002 , 111010001 , 111010003 , 119000001 , 119000003 , 111040001 , 111050002"
              " , 113020003 , 113020002 , 113020001 , 111080001 , 111080002 , 111010002 , 111050001");

    // With no means of payment left the list is empty, and both outputs must be emptied as well,
    // not keep the texts of the first call.
    db->exec("UPDATE MA_CUENTAS SET MEDIODEPAGO = NULL");
    EXPECT_EQ(ListaCuentasMedioPago(lineas, codigos), "");
    EXPECT_EQ(lineas, "");
    EXPECT_EQ(codigos, "");
}
