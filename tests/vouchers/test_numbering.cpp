#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "VoucherFixture.h"
#include "core/RunValues.h"
#include "vouchers/Chequebooks.h"
#include "vouchers/VoucherNumbering.h"

namespace
{

const QString kUsedUp = QStringLiteral("Todos los talonarios del comprobante TK se encuentran utilizados, debe dar "
                                       "de alta un nuevo talonario para el comprobante TK");

} // namespace

TEST(LetraComprobante, FromTheIssuerAndCustomerConditions)
{
    const struct {
        const char *empresa, *cliente, *letra;
    } cases[] = {
        {"1", "1", "A"}, {"1", "2", "A"},   {"1", "3", "B"},   {"2", "1", "C"},
        {"", "", "C"},   {" 1 ", "5", "B"}, {"1abc", "", "A"}, {"4", "3", "C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LetraComprobante(c.empresa, c.cliente), QString(c.letra)) << c.empresa << " / " << c.cliente;
}

using ChequebookTest = VoucherTest;

TEST_F(ChequebookTest, ChoosesTheChequebookForTypeBranchLetterAndUnit)
{
    const struct {
        const char *usuario, *tc, *sucursal, *letra, *unidad;
        const char *sucursalSale, *numeroSale, *letraSale;
        bool modifica;
        short talonario;
    } cases[] = {
        // The user's branch 0003 and letter B.
        {"VEND3", "FC", "", "", "", "0003", "00000021", "B", true, 2},
        {"VEND3", "fc", "", "", "", "0003", "00000021", "B", true, 2},
        // Branch "0000" is no default; the chequebook's first letter replaces "X".
        {"ADMIN", "FC", "", "", "", "0001", "00000057", "A", true, 1},
        // A default branch without a chequebook drops the filter.
        {"ANA", "FC", "", "A", "", "0001", "00000057", "A", true, 1},
        // Letter "A": the first chequebook serves only B and takes its letter; "*A" looks for one serving A.
        {"ADMIN", "NC", "", "A", "", "0001", "00000030", "B", false, 1},
        {"ADMIN", "NC", "", "*A", "", "0002", "00000012", "A", false, 2},
        // No number used yet.
        {"ADMIN", "RM", "", "", "", "0004", "00000001", "X", false, 1},
        // The first chequebook is used up (last = bound): the next one.
        {"ADMIN", "ND", "", "A", "", "0002", "00000007", "A", false, 2},
        // Business units: the unit's own and those of no unit; all when the unit has none.
        {"ADMIN", "PR", "", "", "1", "0001", "00000010", "X", false, 1},
        {"ADMIN", "PR", "", "", "7", "0002", "00000020", "X", false, 2},
        {"ADMIN", "GF", "", "", "7", "0005", "00000005", "X", false, 1},
        // No chequebook at all.
        {"ADMIN", "ZZ", "", "", "", "1", "1", "X", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.usuario, c.tc, c.letra, c.unidad).toStdString());
        runValues().UsuarioLogeado = c.usuario;
        TalonarioComprobante = 0;
        QString sucursal = c.sucursal, numero, letra = c.letra, hasta;
        bool modifica = false;
        Obtener_Nro_Comprobante_Contable(c.tc, sucursal, numero, letra, modifica, QString(), c.unidad, hasta);
        EXPECT_EQ(sucursal, QString(c.sucursalSale));
        EXPECT_EQ(numero, QString(c.numeroSale));
        EXPECT_EQ(letra, QString(c.letraSale));
        EXPECT_EQ(modifica, c.modifica);
        EXPECT_EQ(TalonarioComprobante, c.talonario);
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join('\n').toStdString();
}

TEST_F(ChequebookTest, AllUsedUpTellsTheOperatorAndKeepsTheValues)
{
    QString sucursal = "0009", numero = "00000099", letra = "X", hasta = "00000500";
    bool modifica = true;
    Obtener_Nro_Comprobante_Contable("TK", sucursal, numero, letra, modifica, QString(), QString(), hasta);
    EXPECT_EQ(sucursal, "0009");
    EXPECT_EQ(numero, "00000099");
    EXPECT_EQ(hasta, "00000500");
    EXPECT_EQ(letra, "X");
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].prompt, kUsedUp);
    EXPECT_EQ(dialogs.boxes()[0].buttons, 0);
}

TEST_F(ChequebookTest, ExpiredLettersArePassedOver)
{
    const struct {
        const char *fecha, *sucursal, *numero;
    } cases[] = {
        {"", "0001", "00000003"},
        {"2019-12-31 00:00:00", "0001", "00000003"},
        {"2020-01-01 00:00:00", "0001", "00000003"},
        {"2024-06-01 00:00:00", "0002", "00000009"},
    };
    for (const auto& c : cases) {
        QString sucursal, numero, letra, hasta;
        bool modifica = false;
        Obtener_Nro_Comprobante_Contable("TKFC", sucursal, numero, letra, modifica, c.fecha, QString(), hasta);
        EXPECT_EQ(sucursal, QString(c.sucursal)) << c.fecha;
        EXPECT_EQ(numero, QString(c.numero)) << c.fecha;
        EXPECT_EQ(hasta, "99999999");
    }
    // Every letter expired and none used up: no number and no message.
    db->exec("UPDATE V_TA_CPTE SET XVence = '2020-01-01 00:00:00' WHERE CODIGO = 'TKFC'");
    QString sucursal = "0007", numero = "00000077", letra, hasta;
    bool modifica = false;
    Obtener_Nro_Comprobante_Contable("TKFC", sucursal, numero, letra, modifica, "2024-06-01 00:00:00", QString(),
                                     hasta);
    EXPECT_EQ(sucursal + numero, "000700000077");
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

using NumberingTest = VoucherTest;

TEST_F(NumberingTest, TheFamilyOfTheTypeMovesATakenNumber)
{
    const auto asiento = [](const char* tc, const char* numero, int entry) {
        return QStringLiteral(
                   "INSERT INTO MV_ASIENTOS (Tipo_Reg, Mes_Operativo, [Numero Asiento], RENGLON, TC, SUCURSAL,"
                   " NUMERO, LETRA, [DEBE-HABER]) VALUES ('CB', 11, %3, 1, '%1', '0001', '%2', 'X', 'D')")
            .arg(tc, numero)
            .arg(entry);
    };
    const QString viajes = "INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000015X'),"
                           " ('VJ', '000100000013X'), ('VJ', '000200000040X'), ('VJ', '000100000030A')";
    const struct {
        const char* tc;
        QStringList extra;
        const char* numero;
    } cases[] = {
        // Trips: a free number stays; a taken one follows the highest of the branch and letter.
        {"VJ", {}, "00000015"},
        {"VJ", {viajes}, "00000016"},
        {"vj", {viajes}, "00000016"},
        // Stock vouchers.
        {"AJP",
         {"INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA) VALUES (' AJP', '000100000002X', 1),"
          " (' AJP', '000100000002X', 2), (' AJP', '000100000007X', 1)"},
         "00000008"},
        {"IR", {"INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA) VALUES ('IR', '000100000008X', 1)"}, "00000009"},
        // A voucher with an accounting entry follows the highest entry of its type, branch and letter;
        // the entries keep the type right-aligned in 4, as the ERP stores it.
        {"CB", {asiento("  CB", "00000045", 1), asiento("  CB", "00000050", 2)}, "00000051"},
        {"CB", {asiento("  CB", "00000050", 2)}, "00000045"},
        // Cash receipts also follow the highest stored receipt; an equal number stays.
        {"CBFP",
         {asiento("CBFP", "00000001", 3), asiento("CBFP", "00000003", 4),
          "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC) VALUES ('000100000009X', 'CBFP')"},
         "00000010"},
        {"CBFP",
         {asiento("CBFP", "00000001", 3), asiento("CBFP", "00000003", 4),
          "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC) VALUES ('000100000004X', 'CBFP')"},
         "00000004"},
        // Orders are not checked.
        {"NP", {"INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC) VALUES ('000100000006X', 'NP')"}, "00000006"},
        // Purchase orders: a taken number follows the highest purchase number.
        {"OC", {}, "00000012"},
        {"OC",
         {"INSERT INTO C_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, SUCURSAL, NUMERO, LETRA) VALUES"
          " ('000100000012X', 'OC', '211010001', '0001', '00000012', 'X'),"
          " ('000100000020X', 'OC', '211010002', '0001', '00000020', 'X'),"
          " ('000100000090A', 'OC', '211010002', '0001', '00000090', 'A')"},
         "00000021"},
        // The alias of the numbering series gives the chequebook; the type itself needs no check.
        {"SI", {}, "00000006"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.tc, c.extra.join(' ')).toStdString());
        reopen(c.extra);
        const QString tc = c.tc;
        QString sucursal, numero, letra = "X";
        bool modifica = true;
        Obtener_Nro_Comprobante(tc, sucursal, numero, letra, &modifica, true, QString(), QString());
        EXPECT_EQ(tc, QString(c.tc));
        EXPECT_EQ(sucursal, "0001");
        EXPECT_EQ(numero, QString(c.numero));
        EXPECT_EQ(letra, "X");
        EXPECT_FALSE(modifica);
        EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join('\n').toStdString();
    }

    // Without verification the chequebook's number stands.
    reopen({viajes});
    QString sucursal, numero, letra;
    Obtener_Nro_Comprobante("VJ", sucursal, numero, letra, nullptr, false, QString(), QString());
    EXPECT_EQ(sucursal + numero + letra, "000100000015X");

    // An empty type changes nothing.
    sucursal = "s", numero = "n", letra = "l";
    Obtener_Nro_Comprobante("", sucursal, numero, letra, nullptr, true, QString(), QString());
    EXPECT_EQ(sucursal + numero + letra, "snl");
}

// Where leading blanks count (as on SQL Server), the type of the stored entries, right-aligned in 4,
// must be written the same way in the existence test and in the search for the highest number.
TEST_F(NumberingTest, EntriesKeepingThePaddedTypeNumberPastTheHighest)
{
    reopen({"DROP TABLE MV_ASIENTOS",
            "CREATE TABLE MV_ASIENTOS (Tipo_Reg VARCHAR(4), Mes_Operativo INTEGER, [Numero Asiento] INTEGER,"
            " RENGLON INTEGER, TC VARCHAR(4) COLLATE BINARY, SUCURSAL VARCHAR(4), NUMERO VARCHAR(8),"
            " LETRA VARCHAR(4), CUENTA VARCHAR(20), [DEBE-HABER] VARCHAR(1))",
            "INSERT INTO MV_ASIENTOS (Tipo_Reg, Mes_Operativo, [Numero Asiento], RENGLON, TC, SUCURSAL, NUMERO,"
            " LETRA, [DEBE-HABER]) VALUES ('CB', 11, 1, 1, '  CB', '0001', '00000045', 'X', 'D'),"
            " ('CB', 11, 2, 1, '  CB', '0001', '00000050', 'X', 'D')"});
    QString sucursal, numero, letra = "X";
    Obtener_Nro_Comprobante("CB", sucursal, numero, letra, nullptr, true, QString(), QString());
    EXPECT_EQ(sucursal + numero + letra, "000100000051X");
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join('\n').toStdString();
}

TEST_F(NumberingTest, ExisteAsientoNamesTheEntryOfTheVoucher)
{
    db->exec("INSERT INTO MV_ASIENTOS (Tipo_Reg, Mes_Operativo, [Numero Asiento], RENGLON, TC, SUCURSAL, NUMERO, LETRA,"
             " CUENTA, [DEBE-HABER]) VALUES ('CB', 3, 123, 1, '  CB', '0001', '00000045', 'X', '111010001', 'D')");
    const struct {
        const char *tc, *numero, *cuenta;
        bool existe;
    } cases[] = {
        {"CB", "00000045", "", true},  {"cb", "00000045", "111010001", true}, {"CB", "00000045", "999", false},
        {"CB", "00000046", "", false}, {"OC", "00000045", "", false},
    };
    for (const auto& c : cases) {
        QString asiento = "sin asiento";
        EXPECT_EQ(ExisteAsiento(c.tc, "0001", c.numero, "X", asiento, c.cuenta, true), c.existe) << c.tc << c.cuenta;
        EXPECT_EQ(asiento, c.existe ? "03 - 000123" : "sin asiento");
    }
}

TEST_F(NumberingTest, OtherTypesDropTheControlRowOfTheNumber)
{
    db->exec("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('RC', '0001', '00000210', 'R'),"
             " ('RC', '0001', '00000209', 'R'), ('RM', '0004', '00000001', 'X')");
    QString sucursal, numero, letra;
    Obtener_Nro_Comprobante("rc", sucursal, numero, letra, nullptr, true, QString(), QString());
    EXPECT_EQ(sucursal + numero + letra, "000100000210R");
    EXPECT_EQ(db->scalar("SELECT group_concat(TC || NUMERO, ',') FROM V_MV_CTROL_CPTE").toString(),
              "RC00000209,RM00000001");
    EXPECT_TRUE(dialogs.boxes().isEmpty());

    // A deletion the database refuses is reported, not passed over.
    db->exec("DROP TABLE V_MV_CTROL_CPTE");
    Obtener_Nro_Comprobante("RC", sucursal, numero, letra, nullptr, true, QString(), QString());
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_TRUE(dialogs.boxes()[0].prompt.contains("Obtener_Nro_Comprobante"));
}

// The operator's answer to a failing check: leave with the values set so far, or go on.
TEST_F(NumberingTest, ADatabaseErrorLeavesOrGoesOnAsTheOperatorSays)
{
    const struct {
        int answer;
        const char* controlRows;
    } cases[] = {{vb::vbAbort, "RC00000210"}, {vb::vbIgnore, ""}};
    for (const auto& c : cases) {
        reopen({"INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('RC', '0001', '00000210', 'R')",
                "DROP TABLE MV_ASIENTOS"});
        dialogs.clear();
        dialogs.queueAnswer(c.answer);
        QString tc = "RC", sucursal, numero, letra;
        Obtener_Nro_Comprobante(tc, sucursal, numero, letra, nullptr, true, QString(), QString());
        EXPECT_EQ(tc, "RC");
        EXPECT_EQ(sucursal + numero + letra, "000100000210R");
        ASSERT_EQ(dialogs.boxes().size(), 1);
        EXPECT_TRUE(dialogs.boxes()[0].prompt.contains("Obtener_Nro_Comprobante"))
            << dialogs.boxes()[0].prompt.toStdString();
        EXPECT_EQ(db->scalar("SELECT ifnull(group_concat(TC || NUMERO, ','), '') FROM V_MV_CTROL_CPTE").toString(),
                  QString(c.controlRows));
    }
}

// The numbering alias serves the chequebook only: the caller's voucher type is the one checked, and it
// is still the caller's when the operator leaves after an error.
TEST_F(NumberingTest, TheCallersTypeSurvivesTheAliasOnEveryExit)
{
    reopen({"INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('NUM_RC', 'RM')",
            "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('RC', '0004', '00000001', 'X'),"
            " ('RM', '0004', '00000001', 'X')"});
    QString tc = "RC", sucursal, numero, letra;
    Obtener_Nro_Comprobante(tc, sucursal, numero, letra, nullptr, true, QString(), QString());
    EXPECT_EQ(tc, "RC");
    EXPECT_EQ(sucursal + numero + letra, "000400000001X");
    EXPECT_EQ(db->scalar("SELECT group_concat(TC, ',') FROM V_MV_CTROL_CPTE").toString(), "RM");

    db->exec("DROP TABLE MV_ASIENTOS");
    dialogs.queueAnswer(vb::vbAbort);
    sucursal.clear(), numero.clear(), letra.clear();
    Obtener_Nro_Comprobante(tc, sucursal, numero, letra, nullptr, true, QString(), QString());
    EXPECT_EQ(tc, "RC");
    EXPECT_EQ(sucursal + numero + letra, "000400000001X");
}

// The console's call for every received order, on the demo database.
TEST(NumberingDemo, TheConsoleNumbersOrdersFromTheDemoSeries)
{
    ScriptedDialogs dialogs;
    resetRunValues();
    TestDatabase db;
    QString sucursal, numero, letra = "X";
    Obtener_Nro_Comprobante("NP", sucursal, numero, letra, nullptr, true, QString(), runValues().UnidadNegocio);
    EXPECT_EQ(sucursal + numero + letra, "000100000006X");

    // The demo user's branch and letter for an invoice; invoice 105 B already has its accounting entry.
    runValues().UsuarioLogeado = "demo";
    sucursal.clear(), numero.clear(), letra = "A";
    Obtener_Nro_Comprobante("FC", sucursal, numero, letra, nullptr, true, QString(), QString());
    EXPECT_EQ(sucursal + numero + letra, "000100000106B");
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join('\n').toStdString();
    resetRunValues();
}
