/*
 * Drives the console's handlers for deleting received orders against a test database and checks
 * what the operator is asked, which rows remain and what the status line says. Each test queues
 * the operator's answers first, because a handler asks its questions while it runs, then calls the
 * handler and compares the recorded boxes and the tables with exact expected text. The expected
 * values rest on the demo data described below, so a change to those rows changes many strings
 * here. Both ways of deleting a reception are covered, the button and the menu entry, including
 * finished orders, changes made while a question waits, and errors raised by the database.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTreeWidget>

#include "ReceptionFixture.h"
#include "common/WriteLock.h"
#include "common/BoxOnScreen.h"
#include "platform/ModalSeam.h"

namespace
{

// The demo's vouchers: transmission 1 holds orders 1 (finished), 2 and 3; transmission 2 holds orders 4, 5
// and 6 (the last without lines); the invoice, the receipt, the payment and the delivery note belong to no
// transmission.
const char* const kHeaders = "select group_concat(idcomprobante, ' ') from (select idcomprobante from v_mv_cpte "
                             "order by idcomprobante)";
// Sorted by id, as the inner select of kHeaders delivers them. The comparison is of one whole
// string, so a missing, extra or renumbered header shows up at once.
const char* const kAllHeaders = "000100000001X 000100000002X 000100000003X 000100000004X 000100000005X "
                                "000100000006X 000100000045X 000100000052X 000100000105B 000100000210R";
// Gives both counts in one string: "17/3" means 17 rows in v_mv_cpteinsumos and 3 in
// v_mv_cpte_observ.
const char* const kLines = "select (select count(*) from v_mv_cpteinsumos) || '/' || (select count(*) from "
                           "v_mv_cpte_observ)";

// One order on the platform, with one line.
const QStringList kOrder{orderLine({"200001", "PDA01", "1", "0001", "0001", "1", "2", "1", "13680.00",
                                    "2024-11-08 09:05:00", "-31.4", "-64.1", "2", ""})};
// Starts with the number of the order above, 200001, and agrees with its total: 3 x 4560.00 =
// 13680.00.
const QStringList kItem{"200001\t1\t1001\t3\t4560.00\t0\t13680.00\t"};

} // namespace

// Both helpers query the database anew on each call, so a value read before a handler runs must be
// kept in a variable to be compared afterwards.
class DeleteReception : public ReceptionFixture
{
protected:
    QString headers() { return value(kHeaders); }
    QString lines() { return value(kLines); }
};

// Runs the button three times on the same data: answered No, answered Yes, and once more to see
// that the target moves down. The same question text is expected on the first two runs, which
// shows that the No changed nothing.
TEST_F(DeleteReception, TheButtonAsksAboutTheHighestTransmissionAndDeletesItsHeaders)
{
    // Fills the list before any deletion, so that the count of 6 checked after it shows the list
    // still holding the deleted orders.
    console.CmdActualizar_Click();
    ASSERT_EQ(console.LstPedidos->topLevelItemCount(), 6);
    const QString question = "Va a eliminar la sincronización nº 2 , que contiene los siguientes comprobantes : "
                             "\r\n\r\nNP - 000100000004X\r\nNP - 000100000005X\r\nNP - 000100000006X\r\n¿Esta de "
                             "acuerdo?";

    dialogs.queueAnswer(vb::vbNo);
    console.CmdEliminar_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].prompt, question);
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbYesNo + vb::vbCritical);
    EXPECT_EQ(dialogs.boxes()[0].title, "Aviso al Operador");
    EXPECT_EQ(headers(), kAllHeaders);

    dialogs.clear();
    // Answers are used in the order they are queued: Yes to the deletion, then No to receiving
    // again. The No matters, as a Yes would start a reception and change the headers checked
    // below.
    dialogs.queueAnswer(vb::vbYes);
    dialogs.queueAnswer(vb::vbNo);
    console.CmdEliminar_Click();
    ASSERT_EQ(dialogs.boxes().size(), 2);
    EXPECT_EQ(dialogs.boxes()[0].prompt, question);
    EXPECT_EQ(dialogs.boxes()[1].prompt, "Eliminado satisfactoriamente!. ¿Desea Sincronizar nuevamente?");
    EXPECT_EQ(dialogs.boxes()[1].buttons, vb::vbYesNo + vb::vbInformation);
    EXPECT_EQ(dialogs.boxes()[1].title, "Aviso al Operador");
    EXPECT_EQ(headers(), "000100000001X 000100000002X 000100000003X 000100000045X 000100000052X 000100000105B "
                         "000100000210R");
    // The lines of orders 4 and 5 went with their headers.
    EXPECT_EQ(lines(), "17/3");
    // The lists are not refreshed.
    EXPECT_EQ(console.LstPedidos->topLevelItemCount(), 6);

    // Now transmission 1 is the highest.
    dialogs.clear();
    dialogs.queueAnswer(vb::vbNo);
    console.CmdEliminar_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_TRUE(dialogs.boxes()[0].prompt.startsWith("Va a eliminar la sincronización nº 1 ,"));
}

// Covers a transmission that mixes finished and unfinished orders, then one where all are
// finished. In the first case the question lists the two groups apart and only orders 2 and 3 go;
// in the second there is no question, just a notice.
TEST_F(DeleteReception, TheButtonKeepsFinishedOrdersAndSaysSo)
{
    // Transmission 1 is the highest: its order 1 is finished (the invoice 0001-00000105-B applies it), 2 and 3
    // are not. The platform still holds order 1 (a line it stored) and a new one.
    database.exec("DELETE FROM V_MV_CPTE WHERE TRANSMISION = 2");
    // Order 100231 is the platform's number for the stored order 1, so it is offered again and
    // must be recognised; 200001 is unknown to the database and must be stored.
    platformHolds({orderLine({"100231", "PDA01", "1", "0007", "0001", "1", "1", "1", "85145.28", "2024-11-04 09:16:00",
                              "0", "0", "5", ""}),
                   kOrder[0]},
                  {"100231\t1\t1008\t6\t4607.68\t0\t27646.08\t", kItem[0]});
    // Yields "1 4" while order 1 is there, finished, and has its four lines. Losing the header,
    // the flag or a line changes the string, so one comparison before and after covers all three.
    const QString finished = "select count(*) || ' ' || (select count(*) from v_mv_cpteinsumos where idcomprobante = "
                             "'000100000001X') from v_mv_cpte where idcomprobante = '000100000001X' and finalizado = 1";
    ASSERT_EQ(value(finished), "1 4");

    // The second Yes starts a reception at once, inside the same click.
    dialogs.queueAnswer(vb::vbYes);
    dialogs.queueAnswer(vb::vbYes);
    console.CmdEliminar_Click();

    // At least two, not exactly two, because the reception started by the second Yes shows boxes
    // of its own. Its closing message is checked through the last prompt.
    ASSERT_GE(dialogs.boxes().size(), 2);
    EXPECT_EQ(dialogs.boxes()[0].prompt,
              "Va a eliminar la sincronización nº 1 , que contiene los siguientes comprobantes : \r\n\r\nNP - "
              "000100000002X\r\nNP - 000100000003X\r\nSe conserva 1 comprobante finalizado, que otros "
              "comprobantes ya aplican : \r\nNP - 000100000001X\r\n¿Esta de acuerdo?");
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbYesNo + vb::vbCritical);
    EXPECT_EQ(dialogs.boxes()[1].prompt, "Eliminado satisfactoriamente!. ¿Desea Sincronizar nuevamente?");
    EXPECT_EQ(dialogs.prompts().last(), "Proceso Finalizado!");
    // The finished order stays whole, and the reception that followed did not store it again.
    EXPECT_EQ(value(finished), "1 4");
    // One row for each platform number: 100231 was not duplicated and 200001 was stored once.
    EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado = '100231'"), "1");
    EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado = '200001'"), "1");
    // The new order becomes 000100000007X although 2 to 6 are free by now: voucher numbers of
    // deleted orders are not taken again.
    EXPECT_EQ(headers(), "000100000001X 000100000007X 000100000045X 000100000052X 000100000105B 000100000210R");
    // The kept order holds its transmission: the new reception takes the next number.
    EXPECT_EQ(state().mTransmision, 2);

    // Only finished vouchers left in the highest transmission: the operator is told, nothing is deleted.
    database.exec("UPDATE V_MV_CPTE SET TRANSMISION = 1 WHERE TRANSMISION = 2");
    // Must follow the statement above, which moves order 7 into transmission 1; this one then
    // marks orders 1 and 7 finished together, so both are named in the notice.
    database.exec("UPDATE V_MV_CPTE SET FINALIZADO = 1 WHERE TRANSMISION = 1");
    dialogs.clear();
    console.CmdEliminar_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].prompt,
              "La sincronización nº 1 solo contiene comprobantes finalizados, que otros comprobantes ya aplican; no "
              "se elimina ninguno : \r\nNP - 000100000001X\r\nNP - 000100000007X");
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbOKOnly + vb::vbInformation);
    EXPECT_EQ(dialogs.boxes()[0].title, "Aviso al Operador");
    EXPECT_EQ(headers(), "000100000001X 000100000007X 000100000045X 000100000052X 000100000105B 000100000210R");
}

// Follows both answers through to a new reception, then checks that the menu offers that reception
// and not the highest number in the table.
TEST_F(DeleteReception, TheButtonsSecondYesReceivesAgain)
{
    platformHolds(kOrder, kItem);
    dialogs.queueAnswer(vb::vbYes);
    dialogs.queueAnswer(vb::vbYes);
    console.CmdEliminar_Click();

    EXPECT_EQ(dialogs.prompts().last(), "Proceso Finalizado!");
    // The new reception takes the number of the one deleted.
    EXPECT_EQ(state().mTransmision, 2);
    // The transmission number 2 is used again, while the voucher number goes on to 7 after the
    // deleted 4, 5 and 6.
    EXPECT_EQ(value("select idcomprobante || ' ' || transmision from v_mv_cpte where nrocomprobanteasociado = "
                    "'200001'"),
              "000100000007X 2");

    // The menu entry starts at this run's reception.
    database.exec("UPDATE V_MV_CPTE SET TRANSMISION = 9 WHERE TRANSMISION = 1");
    dialogs.clear();
    dialogs.queueAnswer(vb::vbNo);
    console.MnElimina_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1);
    // The rows of transmission 1 now carry 9, above the 2 just received. The box still names order
    // 7 of transmission 2, so the starting point comes from the state and not from the table's
    // maximum.
    EXPECT_EQ(dialogs.boxes()[0].prompt, "Desea eliminar la ultima sincronización con fecha 08/11/2024 que contiene "
                                         "los siguientes comprobantes?\r\nNP 000100000007X de 112010001  ALMACEN DON "
                                         "PEPE");
}

// The other console is played by a callback that changes the table when the question appears,
// before the queued Yes takes effect. The handler must therefore compare what it named with what
// is there after the answer, and not only check that the number still exists: in the first two
// cases transmission 2 exists again with another order in it.
TEST_F(DeleteReception, AYesGivenAfterAnotherConsoleChangedTheReceptionDeletesNothing)
{
    // While the question waits, another console changes what it names: it deletes transmission 2 and receives a new
    // order under its number, or finishes or deletes one of its orders. The Yes that follows deletes nothing and
    // says why; the next attempt asks about what is there now.
    const QString newReception =
        "DELETE FROM V_MV_CPTE WHERE TRANSMISION = 2; INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, "
        "CUENTA, FECHA, NROCOMPROBANTEASOCIADO, TRANSMISION, FINALIZADO) VALUES "
        "('000100000007X', 'NP', '112010001', '2024-11-08 00:00:00', '200001', 2, 0)";
    const struct {
        const char* name;
        void (FrmTornavel::*run)();
        // Statements run while the question waits; an empty string selects newReception, which is
        // a QString and does not fit this field.
        const char* meanwhile;
    } cases[] = {
        {"the button, another reception under its number", &FrmTornavel::CmdEliminar_Click, ""},
        {"the menu, another reception under its number", &FrmTornavel::MnElimina_Click, ""},
        {"the button, an order finished", &FrmTornavel::CmdEliminar_Click,
         "UPDATE V_MV_CPTE SET FINALIZADO = 1 WHERE IDCOMPROBANTE = '000100000005X'"},
        {"the menu, an order finished", &FrmTornavel::MnElimina_Click,
         "UPDATE V_MV_CPTE SET FINALIZADO = 1 WHERE IDCOMPROBANTE = '000100000005X'"},
        {"the menu, an order deleted", &FrmTornavel::MnElimina_Click,
         "DELETE FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000004X'"},
    };
    // Joins each id with its finished flag, so a flag changed in place shows as well as a missing
    // row. The ifnull is needed because joining text with NULL gives NULL, and group_concat would
    // then skip that voucher silently.
    const QString kVouchers =
        "select group_concat(idcomprobante || '/' || ifnull(finalizado, '-'), ' ') from (select * "
        "from v_mv_cpte order by idcomprobante)";
    // Keeps a copy of the headers, from which each case is restored. The tables of lines are not
    // copied, so only headers are compared in this test.
    database.exec("CREATE TABLE ANTES AS SELECT * FROM V_MV_CPTE");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database.exec("DELETE FROM V_MV_CPTE; INSERT INTO V_MV_CPTE SELECT * FROM ANTES");
        const QString meanwhile = *c.meanwhile ? QString(c.meanwhile) : newReception;
        // Created anew in each pass, so the two prompts counted below belong to this case alone.
        ActingDialogs boxes;
        QString left;
        boxes.onBox = [&](const QString& prompt) {
            // Lets only the deletion question trigger the change. Without this test the refusal
            // box would trigger it too, and `left` would be read again after the handler had
            // decided, hiding a wrong deletion.
            if (!prompt.startsWith("Va a eliminar") && !prompt.startsWith("Desea eliminar")) return;
            database.exec(meanwhile);
            left = database.scalar(kVouchers).toString();
        };
        boxes.queueAnswer(vb::vbYes);
        // Clears any number an earlier case may have left, so that the menu starts at the highest
        // transmission, 2, as the expected message requires.
        state().mTransmision = 0;
        const QString before = value(kVouchers);
        (console.*c.run)();

        const QStringList prompts = boxes.prompts();
        // Exactly the question and the refusal: after a refused deletion there is no offer to
        // receive again.
        ASSERT_EQ(prompts.size(), 2) << prompts.join("\n").toStdString();
        EXPECT_EQ(prompts[1],
                  "No se eliminó la sincronización nº 2.\r\nSus comprobantes cambiaron mientras se esperaba "
                  "la respuesta (otro equipo los elimino o recibio pedidos): no se elimino ninguno. Vuelva "
                  "a intentarlo.");
        EXPECT_EQ(boxes.boxes()[1].buttons, vb::vbOKOnly + vb::vbCritical);
        EXPECT_EQ(console.LblProceso->text(), prompts[1]);
        // What the other console left is all there.
        EXPECT_NE(left, before);
        // The inequality above proves that the other console's change really took place; only then
        // does this equality show that the late Yes removed nothing more.
        EXPECT_EQ(value(kVouchers), left);
    }
}

// Uses real message boxes, since scripted answers would never lay one out. The 80 ids run from
// 000100000101X to 000100000180X; 000100000105X does not clash with the receipt 000100000105B, as
// the last letter differs.
TEST_F(DeleteReception, TheQuestionsAboutALargeReceptionFitTheScreenWithTheirButtons)
{
    // Transmission 3: a reception of 80 orders.
    database.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80) INSERT INTO V_MV_CPTE "
                  "(IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, TRANSMISION, FINALIZADO) SELECT printf('0001%08dX', "
                  "100 + i), 'NP', '112010001', 'ALMACEN DON PEPE', '2024-11-08 00:00:00', 3, 0 FROM n");
    const struct {
        const char* what;
        void (FrmTornavel::*handler)();
        // Text from the question itself, handed to the screen check along with the box, so that
        // the wording is looked for as well as the buttons.
        QString question;
    } cases[] = {
        {"button", &FrmTornavel::CmdEliminar_Click, "¿Esta de acuerdo?"},
        {"menu", &FrmTornavel::MnElimina_Click, "que contiene los siguientes comprobantes?"},
    };
    console.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The program's own boxes, answered No where the operator sees them.
        Dialogs::install(nullptr);
        // Starts as a failing value: if the handler shows no box, the callback never overwrites it
        // and the comparison with "" fails.
        QString off = "no box";
        ScriptedModals operatorPlays;
        operatorPlays.play([&](QDialog& box) {
            // Measured before the click below, which closes the box.
            off = offScreenParts(box, c.question);
            auto* question = qobject_cast<QMessageBox*>(&box);
            // Inside the lambda this assertion leaves only the lambda, not the test.
            ASSERT_NE(question, nullptr);
            question->button(QMessageBox::No)->click();
        });
        (console.*c.handler)();
        // Puts the fixture's scripted dialogs back after the real boxes.
        Dialogs::install(&dialogs);
        EXPECT_EQ(off.toStdString(), "");
        EXPECT_EQ(value("select count(*) from v_mv_cpte where transmision = 3"), "80");
    }
}

// A trigger makes the delete fail with a known text, which must reach the operator unchanged
// behind the line naming the transmission. The second half removes the trigger and repeats the
// click, to show that a failure does not block the next attempt.
TEST_F(DeleteReception, TheButtonShowsTheDatabasesErrorAndDeletesNothing)
{
    database.exec("CREATE TRIGGER keep BEFORE DELETE ON V_MV_CPTE BEGIN SELECT RAISE(ABORT, 'pedidos protegidos'); "
                  "END");
    // One answer is enough, as the second box has only an OK button.
    dialogs.queueAnswer(vb::vbYes);
    console.CmdEliminar_Click();
    ASSERT_EQ(dialogs.boxes().size(), 2);
    // The box and the status line say what was not deleted, with the database's text.
    EXPECT_EQ(dialogs.boxes()[1].prompt, "No se eliminó la sincronización nº 2.\r\npedidos protegidos");
    EXPECT_EQ(dialogs.boxes()[1].buttons, vb::vbOKOnly + vb::vbCritical);
    EXPECT_EQ(dialogs.boxes()[1].title, applicationTitle());
    EXPECT_EQ(headers(), kAllHeaders);
    EXPECT_EQ(console.LblProceso->text(), dialogs.boxes()[1].prompt);

    // Once the database lets it, the deletion goes through and the status line no longer holds the failure.
    database.exec("DROP TRIGGER keep");
    dialogs.clear();
    dialogs.queueAnswer(vb::vbYes);
    dialogs.queueAnswer(vb::vbNo);
    console.CmdEliminar_Click();
    ASSERT_EQ(dialogs.boxes().size(), 2);
    EXPECT_EQ(dialogs.boxes()[1].prompt, "Eliminado satisfactoriamente!. ¿Desea Sincronizar nuevamente?");
    EXPECT_EQ(console.LblProceso->text(), "Se eliminó la sincronización nº 2.");
}

// With no transmission to name, the button returns without a box, while the menu entry tells the
// operator that nothing is left.
TEST_F(DeleteReception, TheButtonOnAnEmptyTableSaysNothing)
{
    database.exec("DELETE FROM V_MV_CPTE");
    console.CmdEliminar_Click();
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

// Calls the menu entry three times on the same database: transmission 2 goes, then the unfinished
// orders of transmission 1, then there is nothing to offer. Each call handles one transmission.
TEST_F(DeleteReception, TheMenuWalksBackOneTransmissionAtATimeUntilNoneIsLeft)
{
    console.CmdActualizar_Click();
    // A single Yes per call: unlike the button, the menu does not ask about receiving again.
    dialogs.queueAnswer(vb::vbYes);
    console.MnElimina_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].prompt,
              "Desea eliminar la ultima sincronización con fecha 05/11/2024 que contiene los siguientes "
              "comprobantes?\r\nNP 000100000004X de 112010012  AUTOSERVICIO CARLOS PAZ\r\nNP 000100000005X de "
              "112019999  CONSUMIDOR FINAL\r\nNP 000100000006X de 112010015  ALMACEN RIO CUARTO");
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbYesNo + vb::vbInformation);
    EXPECT_EQ(dialogs.boxes()[0].title, applicationTitle());
    EXPECT_EQ(headers(), "000100000001X 000100000002X 000100000003X 000100000045X 000100000052X 000100000105B "
                         "000100000210R");
    EXPECT_EQ(lines(), "17/3");
    EXPECT_EQ(console.LblProceso->text(), "Proceso Finalizado. Comprobantes Eliminados Correctamente");
    // The state holds the number just deleted. The next call starts from 2, finds no rows there
    // and steps down to 1.
    EXPECT_EQ(state().mTransmision, 2);
    EXPECT_EQ(console.LstPedidos->topLevelItemCount(), 6);

    // Next: transmission 1, whose finished order stays.
    dialogs.clear();
    dialogs.queueAnswer(vb::vbYes);
    console.MnElimina_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1);
    // Order 1 is kept but not mentioned here, whereas the button's question lists the finished
    // orders it keeps.
    EXPECT_EQ(dialogs.boxes()[0].prompt,
              "Desea eliminar la ultima sincronización con fecha 04/11/2024 que contiene los siguientes "
              "comprobantes?\r\nNP 000100000002X de 112010001  ALMACEN DON PEPE\r\nNP 000100000003X de 112010003  "
              "KIOSCO LA ESQUINA");
    EXPECT_EQ(headers(), "000100000001X 000100000045X 000100000052X 000100000105B 000100000210R");
    EXPECT_EQ(state().mTransmision, 1);

    // Nothing left: the operator is told and nothing is deleted.
    dialogs.clear();
    // A marker text: finding it unchanged afterwards shows that the notice leaves the status line
    // alone.
    console.LblProceso->setText("Listo.");
    console.MnElimina_Click();
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].prompt, "No quedan sincronizaciones con pedidos sin finalizar para eliminar.");
    EXPECT_EQ(headers(), "000100000001X 000100000045X 000100000052X 000100000105B 000100000210R");
    EXPECT_EQ(console.LblProceso->text(), "Listo.");
}

// Calls the search directly with a chosen starting number. A start of 0 means the highest
// transmission; from there it goes down past those without an unfinished NP. In the third case
// transmission 2 is all finished, so 1 is tried, and since its order 1 is finished too, the first
// one offered is 000100000002X.
TEST_F(DeleteReception, TheMenuStartsAtThisRunsReceptionAndPassesFinishedOnes)
{
    const struct {
        const char* setUp;
        long start;
        const char* firstOffered; // "" for none
    } cases[] = {
        {"", 1, "NP 000100000002X"},
        {"", 2, "NP 000100000004X"},
        {"UPDATE V_MV_CPTE SET FINALIZADO = 1 WHERE TRANSMISION = 2", 0, "NP 000100000002X"},
        {"UPDATE V_MV_CPTE SET TC = 'FC' WHERE TRANSMISION = 2", 0, "NP 000100000002X"},
        {"UPDATE V_MV_CPTE SET FINALIZADO = 1", 0, ""},
        {"DELETE FROM V_MV_CPTE", 0, ""},
    };
    for (const auto& c : cases) {
        // A new database for each case, so that one case's updates and deletes do not reach the
        // next.
        TestDatabase fresh;
        if (*c.setUp) fresh.exec(c.setUp);
        dialogs.clear();
        dialogs.queueAnswer(vb::vbNo);
        // A variable, not the constant itself, so that the test can check afterwards that a search
        // without result left the number as it was.
        long transmission = c.start;
        console.EliminaUltimaSincro(transmission);
        ASSERT_EQ(dialogs.boxes().size(), 1) << c.setUp << " " << c.start;
        const QString prompt = dialogs.boxes()[0].prompt;
        if (*c.firstOffered) {
            // Section 1 is the second line of the prompt, the first order listed. Its first 16
            // characters are "NP " (3) and the id (13), which drops the customer that follows.
            EXPECT_EQ(prompt.section("\r\n", 1, 1).left(16), c.firstOffered) << c.setUp << " " << c.start;
        } else {
            EXPECT_EQ(prompt, "No quedan sincronizaciones con pedidos sin finalizar para eliminar.") << c.setUp;
            EXPECT_EQ(transmission, c.start);
        }
        const QString total = fresh.scalar("select count(*) from v_mv_cpte").toString();
        // The first letter tells the cases apart: only the DELETE set-up begins with D and leaves
        // 0 rows. The UPDATE set-ups and the empty one, whose first character is the terminator,
        // keep all 10.
        EXPECT_EQ(total, QString(*c.setUp == 'D' ? "0" : "10")) << c.setUp; // No deletes nothing
    }
}

// Makes the deletion fail part of the way: the trigger objects only to the observation of order 5,
// after order 4 has been handled. Everything must come back, so the whole transmission has to be
// deleted as one unit.
TEST_F(DeleteReception, AFailingStatementOfTheMenuLeavesEveryRow)
{
    database.exec("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, TIPO_OBS, OBSERVACION) VALUES ('NP', "
                  "'000100000005X', 'NOTA', 'TOCAR TIMBRE')");
    database.exec("CREATE TRIGGER keep BEFORE DELETE ON V_MV_CPTE_OBSERV WHEN old.IDCOMPROBANTE = '000100000005X' "
                  "BEGIN SELECT RAISE(ABORT, 'observacion protegida'); END");
    // Taken after the observation is inserted, so the expected counts include it.
    const QString before = lines();
    dialogs.queueAnswer(vb::vbYes);
    console.MnElimina_Click();

    ASSERT_EQ(dialogs.boxes().size(), 2);
    EXPECT_EQ(dialogs.boxes()[1].prompt, "No se eliminó la sincronización nº 2.\r\nobservacion protegida");
    EXPECT_EQ(dialogs.boxes()[1].buttons, vb::vbOKOnly + vb::vbCritical);
    EXPECT_EQ(dialogs.boxes()[1].title, applicationTitle());
    // Order 4, deleted before the failure, is back with its lines.
    EXPECT_EQ(headers(), kAllHeaders);
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(console.LblProceso->text(), "No se eliminó la sincronización nº 2.\r\nobservacion protegida");
    // The failure leaves one row in AUX_ERR, which must outlast the undoing of the deletion.
    EXPECT_EQ(value("select count(*) from AUX_ERR"), "1");
}

TEST_F(DeleteReception, EveryDeletionTheDatabaseRefusesEndsOnTheFailure)
{
    // The database is read-only, or another workstation holds its write lock past the time-out: each deletion deletes
    // nothing, and its end is a critical box whose text the status line keeps; nothing says it finished.
    const std::vector<WriteRefusal> refusals = writeRefusals(database.path());
    // Every entry is run under every refusal, so a new kind of deletion needs only a line here to
    // be held to the same ending.
    const struct {
        const char* what;
        void (FrmTornavel::*run)();
    } deletions[] = {
        {"the button", &FrmTornavel::CmdEliminar_Click},
        {"the menu", &FrmTornavel::MnElimina_Click},
        {"headers without detail", &FrmTornavel::MnuSinDetalle_Click},
    };
    for (const auto& r : refusals) {
        for (const auto& d : deletions) {
            SCOPED_TRACE(std::string(r.what) + ", " + d.what);
            // Read before the refusal begins and compared after it is lifted, so both readings are
            // made on a database in its normal state.
            const QString before = headers() + " " + lines();
            // Yes to the question; a box about a failing step is answered with its first button.
            ScriptedDialogs operatorsAnswers;
            // Queued on every pass so that one loop body serves all three deletions. It is the
            // date of transmission 2, whose order 6 has no lines.
            operatorsAnswers.queueInput("05/11/2024");
            operatorsAnswers.queueAnswer(vb::vbYes);
            console.LblProceso->setText("Listo.");
            r.refuse();
            (console.*d.run)();
            // Undone straight after the run, before any check, so that a failed assertion cannot
            // leave the database refusing writes.
            r.undo();

            EXPECT_EQ(headers() + " " + lines(), before);
            const QStringList prompts = operatorsAnswers.prompts();
            ASSERT_FALSE(prompts.isEmpty());
            // The mask keeps only the icon part of the value, so the box may have any buttons:
            // vbYesNo + vbCritical is 4 + 16 = 20, and 20 & 0x70 is 16, vbCritical.
            EXPECT_EQ(operatorsAnswers.boxes().last().buttons & 0x70, vb::vbCritical)
                << prompts.join("\n").toStdString();
            EXPECT_EQ(console.LblProceso->text().toStdString(), prompts.last().toStdString());
            // Looks at all the prompts, not just the last, because a success message followed by
            // an error would also mislead the operator.
            for (const QString& prompt : prompts)
                EXPECT_FALSE(prompt.contains("Finalizado") || prompt.contains("satisfactoriamente"))
                    << prompt.toStdString();
        }
    }
}
