#include <functional>
#include <memory>

#include <QLabel>
#include <QRegularExpression>

#include "ReceptionFixture.h"
#include "common/WriteLock.h"

namespace
{

const char* const kDayOrders = "select group_concat(idcomprobante, ' ') from (select idcomprobante from v_mv_cpte "
                               "where fecha like '2024-11-05%' order by idcomprobante)";

// An order of 05/11/2024 with an observation and no item, and one with neither.
const QStringList kMoreOrders{
    "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, FECHA, NROCOMPROBANTEASOCIADO, TRANSMISION) VALUES "
    "('000100000007X', 'NP', '112010001', '2024-11-05 00:00:00', '100243', 2), "
    "('000100000008X', 'NP', '112010003', '2024-11-05 00:00:00', '100244', 2)",
    "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, TIPO_OBS, OBSERVACION) VALUES ('NP', '000100000007X', 'NOTA', "
    "'LLAMAR ANTES')",
};

// Answers every input box with the text it proposes.
class AcceptingDefaults : public ScriptedDialogs
{
public:
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        ScriptedDialogs::inputBox(prompt, title, defaultText);
        return defaultText;
    }
};

} // namespace

class HeaderlessOrders : public ReceptionFixture
{
protected:
    void SetUp() override
    {
        ReceptionFixture::SetUp();
        for (const QString& sql : kMoreOrders)
            database.exec(sql);
    }
    QString dayOrders() { return value(kDayOrders); }
};

TEST_F(HeaderlessOrders, DetailIsAnItemOrAnObservation)
{
    const struct {
        const char* tc;
        const char* voucher;
        bool detail;
    } cases[] = {
        {"NP", "000100000004X", true},  // items
        {"NP", "000100000007X", true},  // an observation only
        {"FC", "000100000105B", true},  // both, type stored right-aligned
        {"NP", "000100000006X", false}, // neither
        {"NP", "0001'", false},
        {"", "000100000006X", true}, // cannot be identified
        {"NP", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(console.TieneInsumos(c.tc, c.voucher), c.detail) << c.tc << " " << c.voucher;
}

TEST_F(HeaderlessOrders, TheDaysOrdersWithoutDetailGo)
{
    dialogs.queueInput("ayer");
    dialogs.queueInput("31/11/2024");
    dialogs.queueInput("05/11/2024");
    dialogs.queueAnswer(vb::vbOK);
    dialogs.queueAnswer(vb::vbOK);
    dialogs.queueAnswer(vb::vbYes);
    console.MnuSinDetalle_Click();

    const auto& boxes = dialogs.boxes();
    ASSERT_EQ(boxes.size(), 7);
    // Asked with the server's moment proposed, and again after each text that is not a date.
    for (int i : {0, 2, 4}) {
        EXPECT_EQ(boxes[i].kind, ScriptedDialogs::Box::Input);
        EXPECT_EQ(boxes[i].prompt, "Ingrese la Fecha que quiere comprobar");
        EXPECT_EQ(boxes[i].title, "Ingrese la Fecha");
        EXPECT_TRUE(
            QRegularExpression("^\\d\\d/\\d\\d/\\d{4}( \\d\\d:\\d\\d:\\d\\d)?$").match(boxes[i].defaultText).hasMatch())
            << boxes[i].defaultText.toStdString();
    }
    for (int i : {1, 3}) {
        EXPECT_EQ(boxes[i].prompt, "La Fecha ingresada no es correcta");
        EXPECT_EQ(boxes[i].buttons, vb::vbOKOnly);
        EXPECT_EQ(boxes[i].title, applicationTitle());
    }
    EXPECT_EQ(boxes[5].prompt,
              "Confirma que desea eliminar todos los comprobantes sin insumos de la fecha 05/11/2024 ?");
    EXPECT_EQ(boxes[5].buttons, vb::vbYesNo + vb::vbInformation);
    EXPECT_EQ(boxes[5].title, "Aviso al Operador");
    EXPECT_EQ(boxes[6].prompt, "Proceso Finalizado 05/11/2024\r\nCabeceras sin Detalle Eliminadas : 2");
    EXPECT_EQ(boxes[6].buttons, vb::vbInformation);
    EXPECT_EQ(boxes[6].title, "Aviso al Operador");

    EXPECT_EQ(dayOrders(), "000100000004X 000100000005X 000100000007X");
    // The status line ends on what the run did, not on the last header it deleted.
    EXPECT_EQ(console.LblProceso->text(), boxes[6].prompt);
    // Other days are not looked at.
    EXPECT_EQ(value("select count(*) from v_mv_cpte"), "10");
}

TEST_F(HeaderlessOrders, NoCancelOrTheProposedMomentDeleteNothing)
{
    // No: the end is still shown, with the date and nothing deleted.
    console.LblProceso->setText("ELIMINANDO NP000100000099X");
    dialogs.queueInput("05/11/2024");
    dialogs.queueAnswer(vb::vbNo);
    console.MnuSinDetalle_Click();
    EXPECT_EQ(dialogs.prompts().last(), "Proceso Finalizado 05/11/2024\r\nCabeceras sin Detalle Eliminadas : 0");
    EXPECT_EQ(console.LblProceso->text(), dialogs.prompts().last());
    EXPECT_EQ(dayOrders(), "000100000004X 000100000005X 000100000006X 000100000007X 000100000008X");

    // Cancelled: nothing at all follows.
    dialogs.clear();
    console.MnuSinDetalle_Click();
    EXPECT_EQ(dialogs.boxes().size(), 1);

    // The proposed moment has a time of day, which received orders never have.
    {
        AcceptingDefaults defaults;
        console.MnuSinDetalle_Click();
        ASSERT_EQ(defaults.boxes().size(), 3);
        EXPECT_EQ(defaults.boxes()[2].prompt,
                  "Proceso Finalizado " + defaults.boxes()[0].defaultText + "\r\nCabeceras sin Detalle Eliminadas : 0");
    }
    EXPECT_EQ(dayOrders(), "000100000004X 000100000005X 000100000006X 000100000007X 000100000008X");
}

TEST_F(HeaderlessOrders, AFailedDeleteIsReportedAndTheOthersGoOn)
{
    database.exec("CREATE TRIGGER keep BEFORE DELETE ON V_MV_CPTE WHEN old.IDCOMPROBANTE = '000100000006X' BEGIN "
                  "SELECT RAISE(ABORT, ' pedido bloqueado'); END");
    dialogs.queueInput("5/11/24");
    dialogs.queueAnswer(vb::vbYes);
    console.MnuSinDetalle_Click();

    ASSERT_EQ(dialogs.boxes().size(), 4);
    EXPECT_EQ(dialogs.boxes()[2].prompt, "ERROR; NP 000100000006X pedido bloqueado");
    EXPECT_EQ(dialogs.boxes()[2].buttons, vb::vbOKOnly);
    EXPECT_EQ(dialogs.boxes()[2].title, applicationTitle());
    // The end is a failure, and says what was and was not deleted.
    const QString end = "No se eliminaron todas las Cabeceras sin Detalle del 5/11/24\r\nCabeceras sin Detalle "
                        "Eliminadas : 1\r\nCabeceras que no se Pudieron Eliminar : 1";
    EXPECT_EQ(dialogs.boxes()[3].prompt, end);
    EXPECT_EQ(dialogs.boxes()[3].buttons, vb::vbOKOnly + vb::vbCritical);
    EXPECT_EQ(dialogs.boxes()[3].title, "Aviso al Operador");
    EXPECT_EQ(console.LblProceso->text(), end);
    EXPECT_EQ(dayOrders(), "000100000004X 000100000005X 000100000006X 000100000007X");
}

TEST_F(HeaderlessOrders, ADatabaseThatRefusesTheFirstDeletionIsToldOnceAndNotTriedAgain)
{
    // The day's two headers without detail, on a database that is read-only or whose write lock another workstation
    // holds past the time-out: the first deletion's refusal is shown, the second is not tried (it would wait for the
    // same lock once more), and both are counted as not deleted.
    for (const WriteRefusal& r : writeRefusals(database.path())) {
        SCOPED_TRACE(r.what);
        const QString before = dayOrders();
        dialogs.clear();
        dialogs.queueInput("05/11/2024");
        dialogs.queueAnswer(vb::vbYes);
        r.refuse();
        console.MnuSinDetalle_Click();
        r.undo();

        EXPECT_EQ(dayOrders(), before);
        const QStringList prompts = dialogs.prompts();
        ASSERT_EQ(prompts.size(), 4) << prompts.join("\n").toStdString();
        EXPECT_TRUE(prompts[2].startsWith("ERROR; NP 000100000006X")) << prompts[2].toStdString();
        EXPECT_TRUE(prompts[2].contains(r.reason)) << prompts[2].toStdString();
        EXPECT_EQ(prompts[3], "No se eliminaron todas las Cabeceras sin Detalle del 05/11/2024\r\nCabeceras sin "
                              "Detalle Eliminadas : 0\r\nCabeceras que no se Pudieron Eliminar : 2");
    }
}

TEST_F(HeaderlessOrders, OnlyARunThatDeletedEveryHeaderEndsAsFinished)
{
    // The day's headers without detail are 000100000006X and 000100000008X; the database refuses some of them, or
    // the check for detail fails and the operator leaves.
    const struct {
        QStringList refused;
        bool checkFails;
    } cases[] = {{{}, false},
                 {{"000100000006X"}, false},
                 {{"000100000008X"}, false},
                 {{"000100000006X", "000100000008X"}, false},
                 {{}, true}};
    database.exec("CREATE TABLE SIN_DETALLE AS SELECT * FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE IN "
                  "('000100000006X', '000100000008X')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused.join(' ').toStdString() + (c.checkFails ? "check fails" : ""));
        // The two headers are back for every case.
        database.exec("INSERT INTO V_MV_CPTE SELECT * FROM SIN_DETALLE S WHERE NOT EXISTS (SELECT 1 FROM V_MV_CPTE V "
                      "WHERE V.TC = S.TC AND V.IDCOMPROBANTE = S.IDCOMPROBANTE)");
        database.exec("DROP TRIGGER IF EXISTS keep");
        if (!c.refused.isEmpty())
            database.exec("CREATE TRIGGER keep BEFORE DELETE ON V_MV_CPTE WHEN old.IDCOMPROBANTE IN ('" +
                          c.refused.join("', '") + "') BEGIN SELECT RAISE(ABORT, ' bloqueado'); END");
        if (c.checkFails) database.exec("ALTER TABLE V_MV_CPTE_OBSERV RENAME TO OBSERV_APARTE");
        const QString before = dayOrders();
        dialogs.clear();
        dialogs.queueInput("05/11/2024");
        dialogs.queueAnswer(vb::vbYes);
        console.MnuSinDetalle_Click(); // the box about the failing check: the operator leaves
        if (c.checkFails) database.exec("ALTER TABLE OBSERV_APARTE RENAME TO V_MV_CPTE_OBSERV");

        const qsizetype deleted = before.split(' ').size() - dayOrders().split(' ').size();
        const ScriptedDialogs::Box end = dialogs.boxes().last();
        const bool finished = c.refused.isEmpty() && !c.checkFails;
        const QString counts =
            QString("\r\nCabeceras sin Detalle Eliminadas : %1").arg(deleted) +
            (c.refused.isEmpty() ? QString()
                                 : QString("\r\nCabeceras que no se Pudieron Eliminar : %1").arg(c.refused.size()));
        if (finished) {
            EXPECT_EQ(end.prompt, "Proceso Finalizado 05/11/2024" + counts);
            EXPECT_EQ(end.buttons, vb::vbInformation);
        } else {
            EXPECT_EQ(end.prompt, "No se eliminaron todas las Cabeceras sin Detalle del 05/11/2024" + counts +
                                      (c.checkFails ? "\r\nProceso detenido por el operador." : ""));
            EXPECT_EQ(end.buttons, vb::vbOKOnly + vb::vbCritical);
        }
        EXPECT_EQ(end.title, "Aviso al Operador");
        EXPECT_EQ(console.LblProceso->text(), end.prompt);
        // Every refused header is still there.
        for (const QString& voucher : c.refused)
            EXPECT_TRUE(dayOrders().contains(voucher)) << voucher.toStdString();
    }
}

TEST_F(HeaderlessOrders, AStepTheOperatorIgnoresLeavesARunThatFailed)
{
    // A step fails and the operator answers Ignore to each box: the day's orders cannot be read, or no header can be
    // checked for detail. Headers were left behind unchecked: the end is a failure that says why.
    const struct {
        const char* name;
        const char* breakIt;
        const char* mendIt;
        const char* why;
        int questions; // the boxes about the failing step
    } cases[] = {
        {"the check for detail", "ALTER TABLE V_MV_CPTE_OBSERV RENAME TO OBSERV_APARTE",
         "ALTER TABLE OBSERV_APARTE RENAME TO V_MV_CPTE_OBSERV", "Cabeceras que no se Pudieron Comprobar : 5", 5},
        {"the day's orders", "ALTER TABLE V_MV_CPTE RENAME TO CPTE_APARTE",
         "ALTER TABLE CPTE_APARTE RENAME TO V_MV_CPTE", "No se pudieron leer las Cabeceras del 05/11/2024", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = dayOrders();
        dialogs.clear();
        dialogs.queueInput("05/11/2024");
        dialogs.queueAnswer(vb::vbYes);
        for (int i = 0; i < c.questions; ++i)
            dialogs.queueAnswer(vb::vbIgnore);
        database.exec(c.breakIt);
        EXPECT_NO_THROW(console.MnuSinDetalle_Click());
        database.exec(c.mendIt);

        EXPECT_EQ(dayOrders(), before);
        ASSERT_EQ(dialogs.boxes().size(), 2 + c.questions + 1) << dialogs.prompts().join("\n").toStdString();
        const ScriptedDialogs::Box end = dialogs.boxes().last();
        EXPECT_EQ(end.prompt.toStdString(), (QString("No se eliminaron todas las Cabeceras sin Detalle del 05/11/2024"
                                                     "\r\nCabeceras sin Detalle Eliminadas : 0\r\n") +
                                             c.why)
                                                .toStdString());
        EXPECT_EQ(end.buttons, vb::vbOKOnly + vb::vbCritical);
        EXPECT_EQ(console.LblProceso->text(), end.prompt);
    }
}
