#include "PaymentMeansFixture.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "payments/Cheques.h"

namespace
{

const QString kRangos = "Rangos Habilitados: \r\nSerie: A Desde: 201 Hasta: 300";
const QString kChequerasDel7 =
    "Chequeras Habilitadas:\r\nSerie: A Desde: 201 Hasta: 300\r\nSerie: A Desde: 1 Hasta: 100\r\n";

} // namespace

// The demo's chequebooks of bank 7: series A, 1-100 and 201-300.
TEST_F(PaymentMeansTest, ChequeEnChequera)
{
    const struct {
        const char *banco, *serie;
        double numero;
        bool mostrar;
        bool expected;
        QString box;
    } cases[] = {
        {"7", "A", 150, true, false, kRangos},
        {"7", "A", 150, false, false, ""},
        {"7", "A", 1, true, true, ""},
        {"7", "A", 100, true, true, ""},
        {"7", "A", 201, true, true, ""},
        {" 7 ", " A ", 300, true, true, ""},
        {"7", "A", 300.5, true, false, kRangos},
        {"7", "Z", 50, false, false, kChequerasDel7},
        {"7", "O'X", 50, false, false, kChequerasDel7},
        {"17", "A", 50, false, false, "No hay Chequeras Habilitadas "},
        {"1'7", "A", 50, true, false, "No hay Chequeras Habilitadas "},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        EXPECT_EQ(ChequeEnChequera(c.banco, c.serie, c.numero, c.mostrar), c.expected)
            << c.banco << c.serie << c.numero;
        if (c.box.isEmpty()) {
            EXPECT_TRUE(dialogs.boxes().isEmpty()) << c.serie << c.numero;
            continue;
        }
        ASSERT_EQ(dialogs.boxes().size(), 1) << c.serie << c.numero;
        EXPECT_EQ(dialogs.boxes()[0].prompt, c.box);
        EXPECT_EQ(dialogs.boxes()[0].title, "Atención!");
        EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbInformation | vb::vbOKOnly);
    }
}

// Demo: TituloBancos "111020" and TITULOBANCOSDIFERIDO "111030" end on the sub-heading level (6 digits); the
// bank's part is an account level of 3 digits. Bank 7 has chequebooks on 111020001 and 111030001.
TEST_F(PaymentMeansTest, ObtieneCuentaBanco)
{
    const struct {
        const char* texto;
        int diferido;
        bool esCuenta;
        const char* expected;
    } cases[] = {
        {"7", 0, false, "111020001"},         {"7", 1, false, "111030001"},
        {"   7", 0, false, "111020001"},      {"11", 0, false, "111020011"},
        {"11", 1, false, "111030011"},        {"1234", 0, false, "111020234"},
        {"111020001", 0, false, "111020001"}, {"111030001", 0, false, "111030001"},
        {"111099999", 0, false, ""},          {"7", 0, true, ""},
        {"1110'20001", 0, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObtieneCuentaBanco(c.texto, c.diferido, c.esCuenta), c.expected) << c.texto << " " << c.diferido;
    EXPECT_TRUE(dialogs.boxes().isEmpty());

    // A title that ends on the heading level (4 digits) with a sub-heading level of 3 digits, and a bank
    // without chequebooks: the title and the bank code zero-filled to 3.
    db->exec("UPDATE TA_CONFIGURACION SET VALOR = '3' WHERE CLAVE = 'Digitos_SubRubro';"
             "UPDATE TA_CONFIGURACION SET VALOR = '1110' WHERE CLAVE = 'TituloBancos';"
             "DELETE FROM TA_CTRL_CHEQUERAS");
    EXPECT_EQ(ObtieneCuentaBanco("7", 0), "1110007");
    EXPECT_TRUE(dialogs.boxes().isEmpty());

    // A title that ends on no level: the operator is told, and the bank's part is empty.
    db->exec("UPDATE TA_CONFIGURACION SET VALOR = '111' WHERE CLAVE = 'TituloBancos'");
    EXPECT_EQ(ObtieneCuentaBanco("7", 0), "111");
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].prompt, "Incoherencia en la configuracion del Total de Digitos del Plan de Cuentas!, "
                                         "detectado al intentar asignar la cuenta Banco");
    EXPECT_EQ(dialogs.boxes()[0].title, "Atención");
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbCritical | vb::vbOKOnly);
}

TEST_F(PaymentMeansTest, ObtieneIdBanco)
{
    // A chequebook that names the short account "12": shorter than the bank's part, it is not looked up.
    db->exec("INSERT INTO TA_CTRL_CHEQUERAS (IDBANCO, SERIE, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO) VALUES"
             " ('  99', 'X', 1, 10, '12')");
    const struct {
        const char *cuenta, *expected;
    } cases[] = {
        {"111020001", "   7"}, {"111030001", "   7"}, {"111099999", "111099999"}, {"12", "12"}, {"1110'2", "1110'2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObtieneIdBanco(c.cuenta, "NOENVIADA", 0), c.expected) << c.cuenta;

    // With a title that ends on no level the width is 0 and every text is looked up.
    db->exec("UPDATE TA_CONFIGURACION SET VALOR = '11102' WHERE CLAVE = 'TituloBancos'");
    EXPECT_EQ(ObtieneIdBanco("12"), "  99");
    EXPECT_EQ(dialogs.boxes().size(), 1);
}

// The demo's portfolio has the shape of the ERP's view: no column of its own that the ERP's lacks, so that what
// finds a cheque on the demo finds it on the ERP.
TEST_F(PaymentMeansTest, ThePortfoliosViewHasTheErpsColumnsOnly)
{
    Recordset rs;
    ConexionDatos().AbrirRecordset("SELECT * FROM V_ChequesEnCartera", rs);
    EXPECT_EQ(rs.FieldNames(), QStringList({"IdBanco", "NroComprobanteBancario", "Importe", "Vencimiento", "Clearing",
                                            "Cuenta", "CuentaOrigen", "ChPropio"}));
}

TEST_F(PaymentMeansTest, BuscaChequeEnCarteraWalksByAmount)
{
    const struct {
        const char *banco, *numero;
        int importe;
        bool found;
        int importeElegido;
        const char* origen;
    } cases[] = {
        {"7", "B-452189", 0, true, 20000, "112010007"},
        {"11", " A-1001 ", 0, true, 12500, ""}, // no CuentaOrigen
        {"11", "A-1000", 0, false, 0, ""},      // deposited: no longer in portfolio
        {"17", "C-777", 0, true, 5000, "112010002"},
        {"17", "C-777", 7500, true, 7500, "112010004"},
        {"17", "C-777", 9999, true, 5000, "112010002"}, // no cheque of that amount: back to the first
        {"7", "C-777", 0, false, 0, ""},
        {"7", "O'X-1", 0, false, 0, ""},
    };
    for (const auto& c : cases) {
        Recordset rs;
        ASSERT_EQ(BuscaChequeEnCartera(c.banco, c.numero, rs, Currency(c.importe)), c.found) << c.banco << c.numero;
        if (!c.found) continue;
        EXPECT_EQ(Currency::fromVariant(rs.Fields("Importe").Value()), Currency(c.importeElegido)) << c.numero;
        EXPECT_EQ(rs.Fields("CuentaOrigen").toString(), c.origen) << c.numero;
    }
}

TEST_F(PaymentMeansTest, ChequeFirmado)
{
    const struct {
        const char *cuenta, *numero;
        bool expected;
    } cases[] = {
        {"111020001", "A-50", true},      {" 111020001 ", " A-50 ", true}, {"111020001", "A-51", false},
        {"111040001", "B-452189", false}, {"111020001", "O'X-50", false},  {"1110'20001", "A-50", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChequeFirmado(c.cuenta, c.numero), c.expected) << c.cuenta << c.numero;
}

// Where leading blanks count (as on SQL Server), bank codes stored right-aligned in 4 are found only when
// looked up right-aligned in 4.
TEST_F(PaymentMeansTest, BankCodesAreLookedUpRightAligned)
{
    reopen({"DROP TABLE TA_CTRL_CHEQUERAS",
            "CREATE TABLE TA_CTRL_CHEQUERAS (IDBANCO VARCHAR(4) COLLATE BINARY, SERIE VARCHAR(8), NUMERO_DESDE INTEGER,"
            " NUMERO_HASTA INTEGER, CUENTABANCO VARCHAR(20), CUENTABANCODIFERIDO VARCHAR(20), HABILITADA SMALLINT)",
            "INSERT INTO TA_CTRL_CHEQUERAS VALUES ('   7', 'A', 1, 100, '111020001', '111030001', 1)",
            "DROP TABLE MV_CHEQUES",
            "CREATE TABLE MV_CHEQUES (ID INTEGER PRIMARY KEY, IDBANCO VARCHAR(4) COLLATE BINARY,"
            " NROCOMPROBANTEBANCARIO VARCHAR(20), IMPORTE NUMERIC(18,4), VENCIMIENTO DATETIME, CLEARING SMALLINT,"
            " CUENTA VARCHAR(20), CUENTAORIGEN VARCHAR(20), CHPROPIO SMALLINT, ESTADO VARCHAR(1))",
            "INSERT INTO MV_CHEQUES VALUES (1, '   7', 'B-1', 100, NULL, 48, '111040001', NULL, 0, 'C')"});
    EXPECT_TRUE(ChequeEnChequera("7", "A", 50, true));
    EXPECT_EQ(ObtieneCuentaBanco("7", 1), "111030001");
    Recordset rs;
    EXPECT_TRUE(BuscaChequeEnCartera("7", "B-1", rs, Currency()));
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join('\n').toStdString();
}
