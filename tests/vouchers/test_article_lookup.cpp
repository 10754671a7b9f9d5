/*
 * Looks up articles by typed or scanned text and checks what BuscaArticulo finds and which of its
 * arguments it changes. The busca helper fills a Lookup with marker values, passes its fields to
 * the call and returns them, so a test can tell an untouched field from one that was written. The
 * automatic-lot option travels outside the arguments, in the shared run values, and has to be set
 * before the lookup. The database rows come from the voucher fixture, and errors are answered
 * through its scripted dialogs.
 */
#include <QString>

#include <gtest/gtest.h>

#include "VoucherFixture.h"
#include "core/RunValues.h"
#include "erplib/Recordset.h"
#include "platform/Vb.h"
#include "vouchers/ArticleLookup.h"

namespace
{

// The initial values are markers that no fixture article yields: a description still reading "(sin
// cambio)" or a quantity of -1 means the lookup left it alone.
struct Lookup {
    bool found = false;
    // Holds the typed text before the call and the stored article id after a successful one.
    QString codigo;
    QString descripcion = QStringLiteral("(sin cambio)");
    QString unidad;
    QString lote = QStringLiteral("(sin lote)");
    double cantidad = -1;
    bool porBarra = false;
};

// Runs one lookup and adds two checks that hold for all callers, whether or not an article is
// found: the amount is left as it was, and the recordset state agrees with the result.
Lookup busca(const QString& codigo, bool porBarra, const QString& cuenta = QString(), const QString& lista = QString())
{
    Lookup r;
    r.codigo = codigo;
    r.porBarra = porBarra;
    Recordset rs;
    // Starts at -1 so that even a write of zero would be noticed.
    Currency importe = Currency(-1);
    int aviso = 0;
    r.found = BuscaArticulo(r.codigo, rs, true, r.porBarra, r.descripcion, cuenta, r.unidad, lista, r.cantidad, importe,
                            r.lote, QString(), aviso);
    EXPECT_EQ(importe, Currency(-1));
    // A successful lookup hands back an open recordset standing on a row, so a caller may read
    // further fields from it. After a failed one it is closed or at its end.
    EXPECT_EQ(rs.IsOpen() && !rs.EOF(), r.found);
    return r;
}

} // namespace

using ArticleLookupTest = VoucherTest;

TEST_F(ArticleLookupTest, ResolvesTypedAndScannedCodes)
{
    // A table of inputs and outcomes; a null id marks a text that must find nothing.
    const struct {
        const char* typed;
        bool porBarra;
        // Decides whether an A splits the text: 12A345 is lot 12 of article 345 with the option
        // on, and an unknown code with it off.
        bool lotOption;
        // Supplier account and purchase list. PRV-77 isn't in list 0005 but is still found through
        // the article master under account 211010001; PRV-99 comes from the list although account
        // 211010009 has no such article. A blank account finds neither.
        const char *cuenta, *lista;
        const char *id, *descripcion, *unidad;
        // Three outcomes: -1 when there is no asterisk, the number before it when that is usable
        // (2.5 in 2.5*7790001000012), and 0 when the prefix is rejected, as in ab*123.
        double cantidad;
        // An empty lot differs from the marker: a345 is split and has no lot number, while XA345
        // isn't split because X is not a number. In 3*12A345 the quantity is taken off first, then
        // the lot.
        const char* lote;
    } cases[] = {
        {"123", false, false, "", "", "123", "YERBA", "UN", -1, "(sin lote)"},
        // Three characters never search the barcode first: 123 is AZUCAR's barcode but YERBA's id.
        {"123", true, false, "", "", "123", "YERBA", "UN", -1, "(sin lote)"},
        {"7790001000012", true, false, "", "", "123", "YERBA", "UN", -1, "(sin lote)"},
        {"7790001000012", false, false, "", "", "123", "YERBA", "UN", -1, "(sin lote)"},
        // Quantity prefix; a zero or non-numeric one keeps the whole text.
        {"3*123", false, false, "", "", "123", "YERBA", "UN", 3, "(sin lote)"},
        {"2.5*7790001000012", true, false, "", "", "123", "YERBA", "UN", 2.5, "(sin lote)"},
        {"0*123", false, false, "", "", nullptr, nullptr, "", 0, "(sin lote)"},
        {"ab*123", false, false, "", "", nullptr, nullptr, "", 0, "(sin lote)"},
        // Lot prefix, only with the automatic-lot option.
        {"12A345", false, true, "", "", "345", "AZUCAR", "KG", -1, "12"},
        {"a345", false, true, "", "", "345", "AZUCAR", "KG", -1, ""},
        {"3*12A345", false, true, "", "", "345", "AZUCAR", "KG", 3, "12"},
        {"XA345", false, true, "", "", nullptr, nullptr, "", -1, "(sin lote)"},
        {"12A345", false, false, "", "", nullptr, nullptr, "", -1, "(sin lote)"},
        // Bulk and alternative barcodes.
        {"17790001000019", false, false, "", "", "123", "YERBA", "UN", -1, "(sin lote)"},
        {"1111111111116", false, false, "", "", "ACEITE", "ACEITE", "LT", -1, "(sin lote)"},
        {"2222222222223", false, false, "", "", "7790002", "GALLETAS", "UN", -1, "(sin lote)"},
        {"3333333333331", false, false, "", "", "ACEITE", "ACEITE", "LT", -1, "(sin lote)"},
        {"4444444444448", false, false, "", "", "ACEITE", "ACEITE", "LT", -1, "(sin lote)"},
        // Supplier codes: in the purchase list when given, else in the article master.
        {"PRV-77", false, false, "211010001", "", "FIDEOS", "FIDEOS", "UN", -1, "(sin lote)"},
        {"PRV-77", false, false, "211010001", "0005", "FIDEOS", "FIDEOS", "UN", -1, "(sin lote)"},
        {"PRV-99", false, false, "211010009", "0005", "ACEITE", "ACEITE", "LT", -1, "(sin lote)"},
        {"PRV-77", false, false, "211010009", "", nullptr, nullptr, "", -1, "(sin lote)"},
        {"PRV-77", false, false, " ", "0005", nullptr, nullptr, "", -1, "(sin lote)"},
        // Codes with apostrophes are plain text: one is an article, the other finds nothing.
        {"D'ANGELO", false, false, "", "", "D'ANGELO", "VINO", "UN", -1, "(sin lote)"},
        {"X' OR '1'='1", true, false, "O'BRIEN", "1'", nullptr, nullptr, "", -1, "(sin lote)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 lot %2 supplier %3 list %4")
                         .arg(c.typed)
                         .arg(c.lotOption)
                         .arg(c.cuenta, c.lista)
                         .toStdString());
        // Set on every pass, since the value is shared and would otherwise carry over from the
        // previous case.
        runValues().AsignaLoteAutomatico = c.lotOption;
        const Lookup r = busca(c.typed, c.porBarra, c.cuenta, c.lista);
        EXPECT_EQ(r.found, c.id != nullptr);
        if (c.id) {
            // Success replaces the typed text with the id as stored, right-aligned in 25, even
            // when the match was made by barcode or supplier code.
            EXPECT_EQ(r.codigo, pad(c.id, 25));
            EXPECT_EQ(r.descripcion, QString(c.descripcion));
        } else {
            EXPECT_EQ(r.descripcion, "(sin cambio)");
        }
        // Units are stored with leading blanks, such as "  UN", so they are trimmed before
        // comparing; a failed lookup leaves the unit empty.
        EXPECT_EQ(vb::Trim(r.unidad), QString(c.unidad));
        EXPECT_DOUBLE_EQ(r.cantidad, c.cantidad);
        EXPECT_EQ(r.lote, QString(c.lote));
    }
    // Covers the codes with apostrophes above all: one that broke its SQL statement would have
    // opened an error box.
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join('\n').toStdString();
}

// The limit lies between three and four characters. Neither code exists in the fixture, so the
// flag follows from the length and not from a match.
TEST_F(ArticleLookupTest, ShortTextsClearTheBarcodeFlag)
{
    EXPECT_FALSE(busca("999", true).porBarra);
    EXPECT_TRUE(busca("9999", true).porBarra);
}

TEST_F(ArticleLookupTest, ADatabaseErrorIsReportedAndGivesFalse)
{
    // Takes away the views the lookup reads, so its query fails. The test owns its copy of the
    // database, so other tests keep theirs.
    db->exec("DROP VIEW STK_MA_ARTICULOS; DROP VIEW V_MA_ARTICULOS");
    dialogs.queueAnswer(vb::vbAbort);
    const Lookup r = busca("123", false);
    EXPECT_FALSE(r.found);
    // After an error the code stays as typed, without the padding to 25 that a successful lookup
    // adds.
    EXPECT_EQ(r.codigo, "123");
    // Stops here if no box was recorded, since the next line reads the first one.
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbAbortRetryIgnore | vb::vbCritical);
}
