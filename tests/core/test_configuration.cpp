/*
 * Checks how configuration values are read by key with Cfg, and how the statistics configuration
 * is written with GrabaCfgQL and read back with CfgQL. Tests that need data build their own
 * TestDatabase, and where dialogs matter they put a ScriptedDialogs in place before the first
 * read, so that a message box is recorded or answered from a queue. A value comes back as the
 * result, and the second value through an optional output parameter.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "common/TestSupport.h"
#include "core/Configuration.h"
#include "core/Startup.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/SharedObjects.h"
#include "platform/Dialogs.h"

TEST(Cfg, WithoutAConnectionIsEmpty)
{
    resetSharedObjects();
    ScriptedDialogs dialogs;
    QString aux = "kept";
    EXPECT_EQ(Cfg("PIVA", &aux), "");
    // Without a connection the output parameter is left as it was; with one it is overwritten,
    // even for a key that has no row.
    EXPECT_EQ(aux, "kept");
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST(Cfg, ValuesByKeyAsTheDatabaseMatchesThem)
{
    TestDatabase db(true, {"INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX) VALUES ('ConAux', 'v', 'segundo')",
                           "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX) VALUES ('Nula', NULL, NULL)",
                           "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('O''Brien', 'irlanda')"});
    ScopedErrorLog log;
    ScriptedDialogs dialogs;
    struct Case {
        QString key;
        QString value;
        QString aux;
    } cases[] = {
        {"PIVA", "21", ""},         {" PIVA ", "21", ""}, {"piva", "21", ""},         {"NoExiste", " ", ""},
        {"ConAux", "v", "segundo"}, {"Nula", "", ""},     {"O'Brien", "irlanda", ""}, {"' OR '1'='1", " ", ""},
    };
    for (const Case& c : cases) {
        QString aux = "previous";
        EXPECT_EQ(Cfg(c.key, &aux), c.value) << c.key.toStdString();
        EXPECT_EQ(aux, c.aux) << c.key.toStdString();
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST(Cfg, ThemeDefaultsToOne)
{
    TestDatabase db;
    EXPECT_EQ(Cfg("THEME"), "1");
    // A stored value wins over the default; a blank value and a deleted row both fall back to "1",
    // not to the single blank other absent keys give.
    db.exec("UPDATE TA_CONFIGURACION SET VALOR = '3' WHERE CLAVE = 'THEME'");
    EXPECT_EQ(Cfg("theme"), "3");
    db.exec("UPDATE TA_CONFIGURACION SET VALOR = '  ' WHERE CLAVE = 'THEME'");
    EXPECT_EQ(Cfg("THEME"), "1");
    db.exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'THEME'");
    EXPECT_EQ(Cfg("THEME"), "1");
}

TEST(Cfg, AFailedReadGoesToTheOperator)
{
    TestDatabase db(true, {"DROP TABLE TA_CONFIGURACION"});
    ScopedErrorLog log;
    ScriptedDialogs dialogs;
    // Retry runs the read again, which fails again on the dropped table; Abort then ends it with
    // an empty result. That makes two boxes and two log lines.
    dialogs.queueAnswer(vb::vbRetry);
    dialogs.queueAnswer(vb::vbAbort);
    EXPECT_EQ(Cfg("PIVA"), "");
    ASSERT_EQ(dialogs.boxes().size(), 2);
    EXPECT_TRUE(dialogs.boxes()[0].title.endsWith(" - Cfg Aviso al operador!!! "));
    EXPECT_EQ(log.lines().size(), 2);
}

TEST(CfgQL, WritesAndReadsTheStatisticsConfiguration)
{
    TestDatabase db;
    ScopedErrorLog log;
    ScopedProgramFolder program;
    ScriptedDialogs dialogs;
    ConfiguraTimeOut();
    ASSERT_TRUE(ConexionEstadisticas().Conectado());

    // With both flags true " 5 " reads back as "5"; with both false, further down, " 7 " keeps its
    // blanks. The key is stored trimmed and in capitals either way.
    GrabaCfgQL(" Nueva ", " 5 ", "aux", true, "GRUPO", true);
    QString aux;
    EXPECT_EQ(CfgQL("NUEVA", &aux), "5");
    EXPECT_EQ(aux, "aux");

    // The same key again: the row is changed; an empty second value keeps the stored one.
    GrabaCfgQL("nueva", " 7 ", "", false, "OTRO", false);
    EXPECT_EQ(CfgQL("Nueva", &aux), " 7 ");
    EXPECT_EQ(aux, "aux");
    Recordset rs;
    ConexionEstadisticas().AbrirRecordset(
        "SELECT CLAVE, Grupo, PoliticaNegocio, count(*) AS n FROM TA_CONFIGURACION WHERE CLAVE = 'NUEVA'", rs);
    EXPECT_EQ(rs.Fields("CLAVE").toString(), "NUEVA");
    EXPECT_EQ(rs.Fields("Grupo").toString(), "OTRO");
    EXPECT_EQ(rs.Fields("PoliticaNegocio").Value().toInt(), 0);
    // A count of 1 shows that the second write changed the row instead of adding another.
    EXPECT_EQ(rs.Fields("n").Value().toInt(), 1);
    EXPECT_EQ(CfgQL("Falta"), " ");
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}
