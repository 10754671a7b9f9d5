#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "ReceptionFixture.h"

namespace
{

// A small day on the platform: an order of a known customer, one of an unknown customer (0031), one with
// an article that does not exist (9999).
const QStringList kOrders{
    orderLine({"200001", "PDA01", "1", "0001", "0001", "1", "2", "1", "19680.00", "2024-11-08 09:05:00", "-31.4",
               "-64.1", "2", "ENTREGAR TEMPRANO"}),
    orderLine({"200002", "PDA01", "1", "0031", "0001", "1", "null", "1", "4560.00", "2024-11-08 10:00:00", "-31.4",
               "-64.1", "1", ""}),
    orderLine({"200003", "PDA02", "3", "0005", "0001", "1", "1", "1", "1424.00", "2024-11-08 11:30:00", "-31.4",
               "-64.1", "2", "PAGA, EN EFECTIVO"}),
};
const QStringList kItems{
    "200001\t1\t1001\t3\t4560.00\t0\t13680.00\t", "200001\t2\t1003\t4\t1500.00\t0\t6000.00\t",
    "200002\t1\t1001\t1\t4560.00\t0\t4560.00\t",  "200003\t1\t9999\t1\t100.00\t0\t100.00\t",
    "200003\t2\t1018\t1\t1424.00\t0\t1424.00\t",
};

const char* const kTimePattern = "\\d\\d:\\d\\d:\\d\\d";

} // namespace

class Reception : public ReceptionFixture
{
protected:
    QString voucherOf(const QString& pedido)
    {
        return value("select idcomprobante from v_mv_cpte where tc='NP' and nrocomprobanteasociado='" + pedido + "'");
    }
    // Vouchers whose total is not the sum of their lines.
    QString wrongTotals()
    {
        return value(
            "select count(*) from v_mv_cpte c where tc='NP' and round(importe - (select coalesce(sum(total), 0) "
            "from v_mv_cpteinsumos i where i.tc = c.tc and i.idcomprobante = c.idcomprobante), 4) <> 0 and exists "
            "(select 1 from v_mv_cpteinsumos i where i.tc = c.tc and i.idcomprobante = c.idcomprobante)");
    }
    QList<QStringList> lastReceptionRows()
    {
        QList<QStringList> rows;
        for (int i = 0; i < console.LstUltimaSincro->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << console.LstUltimaSincro->topLevelItem(i)->text(c);
            rows << cells;
        }
        return rows;
    }
};

TEST_F(Reception, TheClientsOrdersBecomeVouchers)
{
    platformHolds(kOrders, kItems);
    console.CmdRecibePedido_Click();

    // Demo data holds receptions 1 and 2.
    EXPECT_EQ(state().mTransmision, 3);
    EXPECT_EQ(voucherOf("200001"), "000100000007X");
    EXPECT_EQ(voucherOf("200002"), "000100000008X");
    EXPECT_EQ(voucherOf("200003"), "000100000009X");
    EXPECT_EQ(value("select cuenta from v_mv_cpte where idcomprobante = '000100000008X'"), "112019999");
    EXPECT_EQ(value("select comentarios from v_mv_cpte where idcomprobante = '000100000009X'"), "PAGA, EN EFECTIVO");
    EXPECT_EQ(value("select importe from v_mv_cpte where idcomprobante = '000100000007X'"),
              "19952"); // 3 x 4560 + 4 x 1568
    EXPECT_EQ(value("select importe from v_mv_cpte where idcomprobante = '000100000009X'"),
              "1290.5"); // the customer's price class 3
    EXPECT_EQ(value("select count(*) from v_mv_cpteinsumos where idcomprobante in ('000100000007X', "
                    "'000100000008X', '000100000009X')"),
              "4");
    EXPECT_EQ(wrongTotals(), "0");
    EXPECT_EQ(value("select X_ULTIMO_NRO from V_TA_CPTE where CODIGO = 'NP'"), "9");

    // The operator is told of the missing article, the unknown customer and the end, in that order. The order
    // that lost its line is named: the end says the reception is incomplete, and the status line keeps how many.
    const QString status = "Recepcion incompleta: hay pedidos que no se grabaron enteros.\r\nPedidos grabados : "
                           "3\r\nPedidos incompletos : 1\r\nErrores : 1";
    const QString end = status + "\r\nPedido WEB 200003: 1 item no grabado (el articulo 9999 no existe)";
    EXPECT_EQ(dialogs.prompts(),
              (QStringList{"El Articulo 9999 no Existe!",
                           "Los Siguientes Pedidos Cotenian un Cliente Inexistente. Han sido Transferidos al Cliente "
                           "Consumidor Fianl (112019999)\r\nPorfavor Asigneles el Cliente Correcto.\r\nComprobantes : "
                           "000100000008X",
                           end}));
    EXPECT_EQ(dialogs.boxes().last().buttons, vb::vbOKOnly + vb::vbExclamation);
    EXPECT_TRUE(console.LblUltimaSincro->text().contains(QRegularExpression(
        QString("^Recepcion Incompleta %1\r\nPedidos Procesados : 3\r\nNuevos: 3\r\nErrores : 1$").arg(kTimePattern))))
        << console.LblUltimaSincro->text().toStdString();
    EXPECT_EQ(console.LblProceso->text(), status);
    EXPECT_EQ(console.PicBar->maximum(), 5);
    EXPECT_EQ(console.PicBar->value(), 5);
    EXPECT_EQ(lastReceptionRows(), (QList<QStringList>{{"000100000007X", "1", "CENTRO", "08/11/2024 09:05:00"},
                                                       {"000100000008X", "1", "CENTRO", "08/11/2024 10:00:00"},
                                                       {"000100000009X", "3", "SUR", "08/11/2024 11:30:00"}}));

    // The log, with the times taken out.
    QStringList entries = log();
    entries.replaceInStrings(QRegularExpression(kTimePattern), "T");
    EXPECT_EQ(entries, (QStringList{QString(65, '-'), "T | demo | Recibe Pedidos | Transmision : 3",
                                    "T | demo | Pedido WEB 200001  |||  Pedido Interno 000100000007X",
                                    "T | demo | Pedido WEB 200002  |||  Pedido Interno 000100000008X",
                                    "T | demo | Pedido WEB 200003  |||  Pedido Interno 000100000009X",
                                    "\tT | demo | IDARTICULO 9999 NO EXISTE",
                                    "\tT | demo | Pedido WEB 200003: 1 item no grabado (el articulo 9999 no existe)",
                                    "T | Total Errores : 1 | ", "T | demo | Recibe Pedidos Proceso Incompleto",
                                    QString(65, '-')}));
}

TEST_F(Reception, ReceivingTheSameOrdersAgainStoresNothingTwice)
{
    platformHolds(kOrders, kItems);
    console.CmdRecibePedido_Click();
    const QString vouchers = value("select count(*) from v_mv_cpte");
    const QString lines = value("select count(*) from v_mv_cpteinsumos");
    const QString totals = value("select sum(importe) from v_mv_cpte");
    dialogs.clear();

    // The platform still holds them (nobody marked them transmitted).
    console.CmdRecibePedido_Click();
    EXPECT_EQ(state().mTransmision, 4);
    EXPECT_EQ(value("select count(*) from v_mv_cpte"), vouchers);
    EXPECT_EQ(value("select count(*) from v_mv_cpteinsumos"), lines);
    EXPECT_EQ(value("select sum(importe) from v_mv_cpte"), totals);
    EXPECT_EQ(state().mNuevos, 0);
    EXPECT_TRUE(lastReceptionRows().isEmpty());
    EXPECT_EQ(state().mYaRecibidos, QStringList{QString()});
    // Order 200003's line of the unknown article was never stored: it is named for review again, and nothing else.
    // No order went to the final consumer this time: the first reception's voucher is not named again.
    EXPECT_TRUE(console.LblUltimaSincro->text().endsWith("Pedidos Procesados : 3\r\nNuevos: 0\r\nErrores : 1"));
    EXPECT_EQ(dialogs.prompts(),
              QStringList{"Recepcion incompleta: hay pedidos que no se grabaron enteros.\r\nPedidos a revisar : "
                          "1\r\nErrores : 1\r\nPedido WEB 200003: 1 item de un pedido ya recibido no grabado: no "
                          "esta entre los items que grabo una recepcion anterior. Revisar el pedido"});
}

TEST_F(Reception, AnOrderListedTwiceIsStoredOnceWithItsLinesAndTheEndNamesTheRepeat)
{
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    downloaded({kOrders[0], kOrders[0]}, {kItems[0], kItems[1]});
    console.CmdRecibePedido_Click();

    const QString repeat = "Pedido WEB 200001 repetido en el archivo: se grabo una vez";
    EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado = '200001'"), "1");
    EXPECT_EQ(value("select count(*) from v_mv_cpteinsumos where idcomprobante = '" + voucherOf("200001") + "'"), "2");
    EXPECT_EQ(value("select importe from v_mv_cpte where nrocomprobanteasociado = '200001'"), "19952");
    EXPECT_EQ(dialogs.prompts(), QStringList{"Proceso Finalizado!\r\n" + repeat});
    EXPECT_TRUE(console.LblUltimaSincro->text().endsWith("Pedidos Procesados : 2\r\nNuevos: 1\r\nErrores : 0"))
        << console.LblUltimaSincro->text().toStdString();
    EXPECT_EQ(
        log().filter(QRegularExpression("^\\t.* \\| demo \\| " + QRegularExpression::escape(repeat) + "$")).size(), 1);

    // Received again, the order is done: nothing is stored twice and nothing is reported.
    dialogs.clear();
    console.CmdRecibePedido_Click();
    EXPECT_EQ(value("select count(*) from v_mv_cpteinsumos where idcomprobante = '" + voucherOf("200001") + "'"), "2");
    EXPECT_EQ(wrongTotals(), "0");
    EXPECT_EQ(dialogs.prompts(), QStringList{"Proceso Finalizado!"});
    EXPECT_TRUE(console.LblUltimaSincro->text().endsWith("Nuevos: 0\r\nErrores : 0"));
}

TEST_F(Reception, AReceptionDoesNotSkipTheLinesOfOrdersAStoppedOneFoundRepeated)
{
    platformHolds(kOrders, kItems);
    // What a reception stopped before its closing steps leaves behind: an order it had found stored already.
    state().mYaRecibidos << QStringLiteral("200001");
    state().mCantYaRecibidos = 1;
    console.CmdRecibePedido_Click();
    EXPECT_EQ(value("select count(*) from v_mv_cpteinsumos where idcomprobante = '000100000007X'"), "2");
    EXPECT_EQ(wrongTotals(), "0");
}

TEST_F(Reception, TwoReceptionsInOneRun)
{
    platformHolds(kOrders, kItems);
    console.CmdRecibePedido_Click();
    dialogs.clear();

    platformHolds({orderLine({"200010", "PDA03", "4", "0077", "0001", "1", "1", "1", "10", "2024-11-09 08:00:00", "0",
                              "0", "1", ""})},
                  {"200010\t1\t1001\t2\t4560\t0\t9120\t", "200010\t2\t1003\t1\t1568\t0\t1568\t"});
    console.CmdRecibePedido_Click();
    EXPECT_EQ(state().mTransmision, 4);
    EXPECT_EQ(voucherOf("200010"), "000100000010X");
    EXPECT_EQ(value("select importe from v_mv_cpte where idcomprobante = '000100000010X'"),
              "11810.24"); // final consumer: letter B, each line at its article's 10.5 %: 2 x 5038.8 + 1732.64
    // The bar starts again with this download's lines.
    EXPECT_EQ(console.PicBar->maximum(), 2);
    EXPECT_EQ(console.PicBar->value(), 2);
    // The missing-customer box names this reception's voucher only.
    EXPECT_TRUE(dialogs.prompts()[0].endsWith("Comprobantes : 000100000010X")) << dialogs.prompts()[0].toStdString();
    EXPECT_EQ(lastReceptionRows().size(), 1);
    EXPECT_EQ(wrongTotals(), "0");
}

TEST_F(Reception, TheLastReceptionListShowsEachOrdersOwnZoneAndDate)
{
    // The order takes the number of another voucher type's voucher: the receipt 0001-00000045-X (zone ESTE, no
    // date) or the payment 0001-00000052-X (neither).
    for (const int number : {45, 52}) {
        SCOPED_TRACE(number);
        database.exec(QString("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = %1 WHERE CODIGO = 'NP'").arg(number - 1));
        platformHolds({kOrders[0]}, {kItems[0]});
        console.CmdRecibePedido_Click();
        const QString voucher = QString("0001%1X").arg(number, 8, 10, QChar('0'));
        ASSERT_EQ(voucherOf("200001"), voucher);
        EXPECT_EQ(lastReceptionRows(), (QList<QStringList>{{voucher, "1", "CENTRO", "08/11/2024 09:05:00"}}));
        database.exec("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '" + voucher + "'");
        database.exec("DELETE FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '" + voucher + "'");
    }
}

TEST_F(Reception, AnOrderThatWasNotStoredIsNotNamedAsMovedToTheFinalConsumer)
{
    // The unknown customer's order cannot be stored.
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    downloaded({kOrders[0], kOrders[1]}, {});
    database.exec("CREATE TRIGGER refused BEFORE INSERT ON V_MV_CPTE WHEN NEW.NROCOMPROBANTEASOCIADO = '200002' "
                  "BEGIN SELECT RAISE(ABORT, 'pedido bloqueado'); END");
    console.CmdRecibePedido_Click();

    EXPECT_EQ(voucherOf("200002"), "<no row>");
    ASSERT_EQ(dialogs.prompts().size(), 2); // the failed insert's box and the end
    EXPECT_TRUE(dialogs.prompts()[0].contains("pedido bloqueado")) << dialogs.prompts()[0].toStdString();
    EXPECT_EQ(dialogs.prompts()[1],
              "Recepcion incompleta: hay pedidos que no se grabaron enteros.\r\nPedidos grabados : "
              "1\r\nPedidos no grabados : 1\r\nErrores : 1\r\nPedido WEB 200002: no grabado "
              "(pedido bloqueado)");
}

TEST_F(Reception, TheFilesInTheFolderAreWhatIsRead)
{
    // A client that fetches nothing: the console reads the order files the folder holds.
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    QFile::remove(exchange.file("PEDIDOS.txt"));
    writeAnsiLines(exchange.file("PEDIDOSITEMS.txt"), {"200001\t1\t1001\t3\t4560.00\t0\t13680.00\t"});
    console.CmdRecibePedido_Click();
    // No header: the item has no voucher, and nothing is stored.
    EXPECT_EQ(dialogs.prompts(),
              (QStringList{"Error en archivo detalle, no existe el comprobante 200001",
                           "No se grabo ningun pedido.\r\nPedidos no grabados : 1\r\nErrores : 1\r\nPedido WEB 200001: "
                           "no grabado, ni su item (su cabecera no esta en el archivo)"}));
    EXPECT_TRUE(console.LblUltimaSincro->text().endsWith("Pedidos Procesados : 0\r\nNuevos: 0\r\nErrores : 1"));
    dialogs.clear();

    // A header file ending in an empty line: the line is counted but not imported.
    downloaded({kOrders[0], ""}, {});
    console.CmdRecibePedido_Click();
    EXPECT_TRUE(console.LblUltimaSincro->text().endsWith("Pedidos Procesados : 2\r\nNuevos: 1\r\nErrores : 0"));
    EXPECT_EQ(dialogs.prompts(), QStringList{"Proceso Finalizado!"});
    EXPECT_EQ(console.PicBar->maximum(), 100); // no item line
}

TEST_F(Reception, ABoxALineRaisesIsShownUnderThatLinesCaptionAndBar)
{
    // The boxes the operator sees, each with the caption and the bar the window shows at that moment.
    struct CaptionAtBox : ScriptedDialogs {
        QLabel* label = nullptr;
        QProgressBar* bar = nullptr;
        QStringList captions;
        QList<int> bars;
        int msgBox(const QString& prompt, int buttons, const QString& title) override
        {
            captions << label->text();
            bars << bar->value();
            return ScriptedDialogs::msgBox(prompt, buttons, title);
        }
    } boxes;
    boxes.label = console.LblProceso;
    boxes.bar = console.PicBar;
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    downloaded({kOrders[0], kOrders[2]}, {kItems[0], kItems[1], kItems[3], kItems[4]});
    console.CmdRecibePedido_Click();

    ASSERT_EQ(boxes.prompts().size(), 2);
    EXPECT_EQ(boxes.prompts()[0], "El Articulo 9999 no Existe!");
    EXPECT_EQ(boxes.captions[0], "Actualizando Detalle...\r\nProcesando 3 de 3") << boxes.captions[0].toStdString();
    EXPECT_EQ(boxes.bars[0], 3);
}

TEST_F(Reception, ALineTheDatabaseRefusesLeavesItsWholeOrderForLaterAndTheOtherOrdersAreStored)
{
    // Lines of article 1003 cannot be stored: the order that has one keeps none of its lines; the others are stored.
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    downloaded({kOrders[0], kOrders[1]}, {kItems[0], kItems[1], kItems[2]});
    database.exec("CREATE TRIGGER refused BEFORE INSERT ON V_MV_CPTEINSUMOS WHEN trim(NEW.IDARTICULO) = '1003' "
                  "BEGIN SELECT RAISE(ABORT, 'articulo bloqueado'); END");
    dialogs.queueAnswer(vb::vbIgnore);
    console.CmdRecibePedido_Click();

    EXPECT_EQ(value("select count(*) from v_mv_cpteinsumos where idcomprobante = '" + voucherOf("200001") + "'"), "0");
    EXPECT_EQ(value("select importe from v_mv_cpte where idcomprobante = '" + voucherOf("200001") + "'"), "0");
    EXPECT_EQ(value("select importe from v_mv_cpte where idcomprobante = '" + voucherOf("200002") + "'"),
              "5038.8"); // letter B, at the article's 10.5 %
    EXPECT_EQ(wrongTotals(), "0");
    EXPECT_EQ(value("select count(*) from AUX_ERR"), "1");
    // The question, after the order's transaction was rolled back; the unknown customer's; the end.
    ASSERT_EQ(dialogs.boxes().size(), 3);
    EXPECT_TRUE(dialogs.boxes()[0].prompt.contains("articulo bloqueado")) << dialogs.boxes()[0].prompt.toStdString();
    EXPECT_EQ(dialogs.boxes()[0].buttons & 7, vb::vbAbortRetryIgnore);
    EXPECT_TRUE(dialogs.boxes()[2].prompt.contains("Pedido WEB 200001: 2 items no grabados (articulo bloqueado)"))
        << dialogs.boxes()[2].prompt.toStdString();
    EXPECT_TRUE(console.LblUltimaSincro->text().endsWith("Nuevos: 2\r\nErrores : 1"))
        << console.LblUltimaSincro->text().toStdString();
}

TEST_F(Reception, AFailedDownloadIsAFailureAndNothingIsReceived)
{
    const struct {
        const char* what;
        std::function<void()> setUp;
        const char* reason; // a pattern
        int answer;         // to the error box of a batch that cannot be run, 0 for none
        bool refused;       // the command says why it cannot run before the reception begins
    } cases[] = {
        {"no client in the folder", [] {},
         "No se encuentra el cliente de la plataforma C:\\\\CARAVEX\\\\CaravexWS3\\.jar", 0, true},
        {"a client that fails after an earlier download",
         [&] {
             writeBytes(exchange.file("LeePedidos.cmd"), "sh -c 'exit 3'\r\nexit\r\n");
             downloaded(kOrders, kItems);
         },
         "Error al Ejecutar el : LeePedidos\\.cmd \\(codigo de salida 3\\)", 0, false},
        {"nothing that can be started",
         [&] {
             QFile::remove(exchange.file("LeePedidos.cmd"));
             QDir().mkdir(exchange.file("LeePedidos.cmd"));
             downloaded(kOrders, kItems);
         },
         "No existe el archivo C:\\\\CARAVEX\\\\LeePedidos\\.cmd", 0, true},
        {"no batch file",
         [&] {
             QDir(exchange.file("LeePedidos.cmd")).removeRecursively();
             QFile::remove(exchange.file("LeePedidos.cmd"));
             downloaded(kOrders, kItems);
         },
         "No existe el archivo C:\\\\CARAVEX\\\\LeePedidos\\.cmd", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        dialogs.clear();
        if (c.answer) dialogs.queueAnswer(c.answer);
        const QStringList logBefore = log();
        // The bar as the last reception left it, full.
        console.PicBar->setMaximum(5);
        console.PicBar->setValue(5);
        console.CmdRecibePedido_Click();

        // One critical box with the reason, after the error box of a batch that could not be run.
        ASSERT_EQ(dialogs.boxes().size(), c.answer ? 2 : 1) << dialogs.prompts().join("\n").toStdString();
        const ScriptedDialogs::Box& end = dialogs.boxes().last();
        const QRegularExpression failure(QString("^No se recibieron pedidos\\.\r\n(%1)$").arg(c.reason));
        const QRegularExpressionMatch reason = failure.match(end.prompt);
        ASSERT_TRUE(reason.hasMatch()) << end.prompt.toStdString();
        EXPECT_EQ(end.buttons, vb::vbOKOnly + vb::vbCritical);
        EXPECT_EQ(end.title, "Aviso al Operador");
        // The status line keeps it and the bar shows nothing done; the summary says nothing was received, and why.
        EXPECT_EQ(console.LblProceso->text(), end.prompt);
        EXPECT_EQ(console.PicBar->value(), 0);
        if (c.refused) {
            // No reception began: nothing logged, the last reception's summary stays.
            EXPECT_EQ(log(), logBefore);
            EXPECT_EQ(voucherOf("200001"), "<no row>");
            continue;
        }
        EXPECT_TRUE(console.LblUltimaSincro->text().contains(
            QRegularExpression(QString("^Recepcion Fallida %1\r\nNo se recibieron pedidos\\.\r\n%2\r\nErrores : 1$")
                                   .arg(kTimePattern, QRegularExpression::escape(reason.captured(1))))))
            << console.LblUltimaSincro->text().toStdString();
        // The order files an earlier download left are not taken for this one's.
        EXPECT_EQ(voucherOf("200001"), "<no row>");
        EXPECT_EQ(console.LstUltimaSincro->topLevelItemCount(), 0);

        // The log names the failure and closes the reception as always.
        QStringList entries = log().mid(logBefore.size());
        entries.replaceInStrings(QRegularExpression(kTimePattern), "T");
        ASSERT_EQ(entries.size(), 6) << entries.join("\n").toStdString();
        EXPECT_TRUE(entries[1].startsWith("T | demo | Recibe Pedidos | Transmision : "));
        EXPECT_TRUE(entries[2].startsWith("T |  | ")) << entries[2].toStdString();
        EXPECT_EQ(entries.mid(3), (QStringList{"T | Total Errores : 1 | ", "T | demo | Recibe Pedidos Proceso Fallido",
                                               QString(65, '-')}));
    }
}

TEST_F(Reception, TheOperatorsAbortWhenTheLogCannotBeWrittenEndsTheReception)
{
    platformHolds(kOrders, kItems);
    // Today's log cannot be written: a folder has its name.
    QDir().mkpath(exchange.file(dailyLogName(QDate::currentDate())));
    console.CmdRecibePedido->click();

    // One box; nothing fetched, nothing stored, no closing box; the commands are back. The status line keeps
    // what stopped the reception, and the summary says it was stopped.
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_TRUE(dialogs.boxes()[0].prompt.contains("ValidaTCRegistraciones"))
        << dialogs.boxes()[0].prompt.toStdString();
    EXPECT_FALSE(QFile::exists(exchange.file("PEDIDOS.txt")));
    EXPECT_EQ(voucherOf("200001"), "<no row>");
    const QString stopped = "Recepcion detenida por el operador.\r\n";
    ASSERT_TRUE(console.LblProceso->text().startsWith(stopped)) << console.LblProceso->text().toStdString();
    const QString why = console.LblProceso->text().mid(stopped.size());
    EXPECT_TRUE(!why.isEmpty() && dialogs.boxes()[0].prompt.contains(why)) << why.toStdString();
    EXPECT_TRUE(console.LblUltimaSincro->text().contains(QRegularExpression(
        QString("^Recepcion Detenida %1\r\nPedidos Procesados : 0\r\nNuevos: 0\r\nErrores : 0$").arg(kTimePattern))))
        << console.LblUltimaSincro->text().toStdString();
    EXPECT_TRUE(console.CmdRecibePedido->isEnabled());
    EXPECT_TRUE(console.MnElimina->isEnabled());
}

TEST_F(Reception, ALogThatCannotBeWrittenIsAskedAboutOnceAndTheEndSaysWhatWasLost)
{
    platformHolds(kOrders, kItems);
    QDir().mkpath(exchange.file(dailyLogName(QDate::currentDate())));
    dialogs.queueAnswer(vb::vbIgnore);
    console.CmdRecibePedido->click();

    // The reception goes on without asking again about the log; its end names the entries lost, under the order
    // that lost its line.
    EXPECT_EQ(voucherOf("200003"), "000100000009X");
    const QStringList prompts = dialogs.prompts();
    ASSERT_EQ(prompts.size(), 4) << prompts.join("\n").toStdString();
    EXPECT_TRUE(prompts[0].contains("ValidaTCRegistraciones")) << prompts[0].toStdString();
    EXPECT_EQ(prompts[1], "El Articulo 9999 no Existe!");
    EXPECT_TRUE(prompts[2].startsWith("Los Siguientes Pedidos Cotenian un Cliente Inexistente"));
    EXPECT_EQ(prompts[3], "Recepcion incompleta: hay pedidos que no se grabaron enteros.\r\nPedidos grabados : "
                          "3\r\nPedidos incompletos : 1\r\nErrores : 1\r\nPedido WEB 200003: 1 item no grabado (el "
                          "articulo 9999 no existe)\r\nNo se escribieron 10 lineas en el archivo C:\\CARAVEX\\" +
                              dailyLogName(QDate::currentDate()));
    EXPECT_EQ(dialogs.boxes()[3].buttons, vb::vbOKOnly + vb::vbExclamation);
    EXPECT_TRUE(console.LblUltimaSincro->text().endsWith("Nuevos: 3\r\nErrores : 1"));
    EXPECT_EQ(console.LblProceso->text(), prompts[3].section("\r\nPedido WEB", 0, 0) +
                                              "\r\nNo se escribieron 10 lineas en el archivo C:\\CARAVEX\\" +
                                              dailyLogName(QDate::currentDate()));
}

TEST_F(Reception, AReceptionThatStoredEveryOrderButLostLogLinesKeepsTheLossOnTheStatusLine)
{
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    downloaded({kOrders[0]}, {kItems[0], kItems[1]});
    QDir().mkpath(exchange.file(dailyLogName(QDate::currentDate())));
    dialogs.queueAnswer(vb::vbIgnore);
    console.CmdRecibePedido_Click();

    // Every order is stored; the end names the entries the log lost, and the status line keeps it, as a send's does.
    EXPECT_FALSE(voucherOf("200001").isEmpty());
    const QStringList prompts = dialogs.prompts();
    ASSERT_EQ(prompts.size(), 2) << prompts.join("\n").toStdString();
    EXPECT_TRUE(prompts[1].startsWith("Proceso Finalizado!\r\nNo se escribieron ")) << prompts[1].toStdString();
    EXPECT_EQ(dialogs.boxes()[1].buttons, vb::vbOKOnly + vb::vbCritical);
    EXPECT_EQ(console.LblProceso->text().toStdString(), prompts[1].toStdString());
}

TEST_F(Reception, AnOrderFileTheOperatorLetGoIsNeverHeadedAsFinished)
{
    // An order file that cannot be read (it reads as a device that fails), and the operator ignores the error: no
    // order names what was lost, and the end says the reception did not do its work, and why.
    const struct {
        const char* file;
        QString heading;  // of the summary label
        QString headline; // of the end box and the status line
        QString closing;  // the reception's last words in the daily log
        int order;        // the day's order downloaded (with its items, the first one)
    } cases[] = {
        {"PEDIDOSITEMS.txt", "Recepcion Incompleta ",
         "Recepcion incompleta: fallaron pasos que no corresponden a ningun pedido.", "Proceso Incompleto", 0},
        {"PEDIDOS.txt", "Recepcion Fallida ", "No se grabo ningun pedido.", "Proceso Fallido", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
        const QString pedido = kOrders[c.order].section(u'\t', 0, 0);
        downloaded({kOrders[c.order]},
                   c.order == 0 ? kItems.filter(QRegularExpression("^" + pedido + "\t")) : QStringList());
        QFile::remove(exchange.file(c.file));
        ASSERT_TRUE(QFile::link("/proc/self/mem", exchange.file(c.file)));
        dialogs.clear();
        dialogs.queueAnswer(vb::vbIgnore);
        console.CmdRecibePedido_Click();

        const QStringList prompts = dialogs.prompts();
        ASSERT_GE(prompts.size(), 2) << prompts.join("\n").toStdString();
        EXPECT_TRUE(prompts[0].contains(c.file)) << prompts[0].toStdString();
        const QString end = prompts.last();
        EXPECT_FALSE(end.startsWith("Proceso Finalizado")) << end.toStdString();
        EXPECT_TRUE(end.startsWith(c.headline + "\r\n")) << end.toStdString();
        EXPECT_TRUE(end.contains("Errores : 1\r\n")) << end.toStdString();
        // Why: the read's own error, which names the file.
        EXPECT_TRUE(end.section("Errores : 1\r\n", 1).contains(c.file)) << end.toStdString();
        EXPECT_NE(dialogs.boxes().last().buttons & vb::vbInformation, vb::vbInformation);
        EXPECT_EQ(console.LblProceso->text(), end);
        EXPECT_TRUE(console.LblUltimaSincro->text().startsWith(c.heading))
            << console.LblUltimaSincro->text().toStdString();
        EXPECT_TRUE(log().last(2).first().endsWith("Recibe Pedidos " + c.closing)) << log().join("\n").toStdString();
        QFile::remove(exchange.file(c.file));
    }
}

TEST_F(Reception, AnIncompleteOrFailedReceptionKeepsTheLostLogLinesOnTheStatusLine)
{
    // The daily log cannot be written, and the operator ignores it: the status line keeps the lines lost beside
    // the counts, as the end box shows them, whether some orders or none were stored.
    const struct {
        const char* name;
        QStringList orders;
        QStringList items;
    } cases[] = {
        {"incomplete", {kOrders[2]}, {kItems[3], kItems[4]}},
        {"failed", {}, {kItems[0]}},
    };
    QDir().mkpath(exchange.file(dailyLogName(QDate::currentDate())));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
        downloaded(c.orders, c.items);
        dialogs.clear();
        dialogs.queueAnswer(vb::vbIgnore);
        console.CmdRecibePedido_Click();

        const QString end = dialogs.prompts().last();
        const QString lost = "No se escribieron ";
        ASSERT_TRUE(end.contains(lost)) << end.toStdString();
        EXPECT_FALSE(end.startsWith("Proceso Finalizado")) << end.toStdString();
        const QString status = console.LblProceso->text();
        EXPECT_EQ(status.section("\r\n" + lost, 1), end.section("\r\n" + lost, 1)) << status.toStdString();
        EXPECT_TRUE(status.startsWith(end.section("\r\n", 0, 0))) << status.toStdString();
    }
}

TEST_F(Reception, TheLinesOfAnOrderAreStoredTogetherWhereverTheFileHasThem)
{
    EXPECT_EQ(itemLinesByOrder({kItems[0], kItems[2], "", kItems[1], kItems[3], "x"}),
              (QList<QList<qsizetype>>{{0, 3}, {1}, {4}, {5}}));

    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    downloaded({kOrders[0], kOrders[1]}, {kItems[0], kItems[2], kItems[1]});
    console.CmdRecibePedido_Click();
    EXPECT_EQ(value("select group_concat(trim(idarticulo), ',') from (select idarticulo from v_mv_cpteinsumos where "
                    "idcomprobante = '" +
                    voucherOf("200001") + "' order by id)"),
              "1001,1003");
    EXPECT_EQ(wrongTotals(), "0");
    EXPECT_EQ(console.PicBar->maximum(), 3);
    EXPECT_TRUE(console.LblUltimaSincro->text().endsWith("Nuevos: 2\r\nErrores : 0"));
}

TEST_F(Reception, ADatabaseThatRefusesEveryWriteIsOneFailureAndTheEndSaysNothingWasStored)
{
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    downloaded(kOrders, kItems);
    // From here on SQLite itself refuses every write of the connection, as it does on a read-only file.
    ConexionDatos().EjecutarSQL("PRAGMA query_only = 1");

    for (int reception = 0; reception < 2; ++reception) {
        SCOPED_TRACE(reception);
        dialogs.clear();
        dialogs.queueAnswer(vb::vbIgnore);
        const qsizetype logBefore = log().size();
        console.CmdRecibePedido_Click();

        // The first order's failure is asked about once, after its transaction was rolled back; the reception then
        // writes nothing more and names the later orders as not stored (every reception asks anew).
        const auto& boxes = dialogs.boxes();
        ASSERT_EQ(boxes.size(), 2) << dialogs.prompts().join("\n").toStdString();
        EXPECT_TRUE(boxes[0].prompt.contains("readonly")) << boxes[0].prompt.toStdString();
        EXPECT_EQ(boxes[0].buttons & 7, vb::vbAbortRetryIgnore);

        // Nothing was stored: the end is a critical box that says so and names each order, and the status line
        // keeps how many.
        const QString why = "(attempt to write a readonly database)";
        const QString status = "No se grabo ningun pedido.\r\nPedidos no grabados : 3\r\nErrores : 1";
        const QString end = status + "\r\nPedido WEB 200001: no grabado, ni sus 2 items " + why +
                            "\r\nPedido WEB 200002: no grabado, ni su item " + why +
                            "\r\nPedido WEB 200003: no grabado, ni sus 2 items " + why;
        EXPECT_EQ(boxes[1].prompt, end) << boxes[1].prompt.toStdString();
        EXPECT_EQ(boxes[1].buttons, vb::vbOKOnly + vb::vbCritical);
        EXPECT_EQ(boxes[1].title, "Aviso al Operador");
        EXPECT_EQ(console.LblProceso->text(), status);
        EXPECT_TRUE(console.LblUltimaSincro->text().endsWith("Pedidos Procesados : 3\r\nNuevos: 0\r\nErrores : 1"))
            << console.LblUltimaSincro->text().toStdString();
        EXPECT_EQ(console.LstUltimaSincro->topLevelItemCount(), 0);

        // The refusal is logged with the line it fell on; the end names the orders in the log too. No order is logged
        // under a voucher number, and no line is tried.
        const QStringList entries = log().mid(logBefore);
        EXPECT_EQ(entries.filter("readonly").size(), 4) << entries.join("\n").toStdString();
        EXPECT_EQ(entries.filter("| attempt to write a readonly database | 200001\t").size(), 1)
            << entries.join("\n").toStdString();
        EXPECT_TRUE(entries.filter("NO EXISTE").isEmpty());
        EXPECT_TRUE(entries.filter("Pedido Interno").isEmpty());
    }
    EXPECT_EQ(voucherOf("200001"), "<no row>");
}

TEST_F(Reception, AReceptionStoppedAmongTheItemsWritesNothingOfItsOpenOrderAndNamesTheFinalConsumersOrders)
{
    // Order 200003's second line names an unknown article; while its box is up the log's folder goes, and the
    // operator, asked about the log, mends it and answers Abort.
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    const QStringList items{kItems[0], kItems[1], kItems[2], "200003\t1\t1001\t1\t0\t0\t0\t", kItems[3], kItems[4]};
    downloaded(kOrders, items);
    const QString logPath = exchange.file(dailyLogName(QDate::currentDate()));
    ActingDialogs acting;
    bool stopping = true;
    acting.onBox = [&](const QString& prompt) {
        if (!stopping) return;
        if (prompt == "El Articulo 9999 no Existe!") {
            QFile::rename(logPath, logPath + ".bak");
            QDir().mkpath(logPath);
        } else if (prompt.contains("ValidaTCRegistraciones")) {
            QDir(logPath).removeRecursively();
            QFile::rename(logPath + ".bak", logPath);
            stopping = false;
        }
    };
    acting.queueAnswer(vb::vbOK);
    acting.queueAnswer(vb::vbAbort);
    console.CmdRecibePedido_Click();

    // The orders stored before the stop are whole; the order it stopped in keeps no line.
    EXPECT_FALSE(ConexionDatos().inTransaction());
    EXPECT_EQ(value("select count(*) from v_mv_cpteinsumos where idcomprobante = '" + voucherOf("200001") + "'"), "2");
    EXPECT_EQ(value("select count(*) from v_mv_cpteinsumos where idcomprobante = '" + voucherOf("200003") + "'"), "0");
    EXPECT_EQ(wrongTotals(), "0");
    // The order moved to the final consumer is named as at any end, and the log keeps the reception's errors.
    const QStringList prompts = acting.prompts();
    ASSERT_EQ(prompts.size(), 3) << prompts.join("\n").toStdString();
    EXPECT_TRUE(prompts[2].startsWith("Los Siguientes Pedidos Cotenian un Cliente Inexistente"));
    EXPECT_TRUE(prompts[2].endsWith("Comprobantes : " + voucherOf("200002"))) << prompts[2].toStdString();
    EXPECT_TRUE(console.LblProceso->text().startsWith("Recepcion detenida por el operador."));
    const QStringList entries = log();
    ASSERT_GE(entries.size(), 3);
    EXPECT_TRUE(
        entries[entries.size() - 3].contains(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d \\| Total Errores : 1 \\| $")))
        << entries.join("\n").toStdString();
    EXPECT_TRUE(entries[entries.size() - 2].endsWith("| demo | Recibe Pedidos Proceso Detenido por el Operador"));

    // The next reception stores order 200003 whole, each of its lines once.
    acting.clear();
    console.CmdRecibePedido_Click();
    EXPECT_EQ(value("select group_concat(trim(idarticulo), ', ') from (select idarticulo from v_mv_cpteinsumos where "
                    "idcomprobante = '" +
                    voucherOf("200003") + "' order by id)"),
              "1001, 1018");
    EXPECT_EQ(value("select count(*) from v_mv_cpteinsumos where idcomprobante = '" + voucherOf("200001") + "'"), "2");
    EXPECT_EQ(wrongTotals(), "0");
}

TEST_F(Reception, ADownloadCutOrMarkedThenASoundOneLeaveEveryOrderStoredOnceAndWhole)
{
    // Each case is a day of two orders, the first with two lines, the second with one, downloaded twice: first as
    // the case has the files, then sound. A cut file names its last line's order; marks that are no data change
    // nothing. After the sound download every order is stored once, with all its lines.
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    const struct {
        const char* name;
        QByteArray headersBefore, headersAfter; // around the sound headers
        QByteArray itemsBefore, itemsAfter;
        bool cutItems;   // the items file ends inside the second order's line
        bool cutHeaders; // the headers file ends inside the second order's header
        bool finished;   // the first reception ends "Proceso Finalizado!"
    } cases[] = {
        {"items cut after a TAB", "", "", "", "", true, false, false},
        {"items cut between CR and LF", "", "", "", "\r", true, false, false},
        {"headers cut after a TAB", "", "", "", "", false, true, false},
        {"an end-of-file mark", "", "\x1A", "", "\x1A", false, false, true},
        {"a byte-order mark", "\xEF\xBB\xBF", "", "\xEF\xBB\xBF", "", false, false, true},
    };
    int day = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++day;
        const QString first = QString::number(300001 + 10 * day);
        const QString second = QString::number(300002 + 10 * day);
        const auto header = [](const QString& pedido, const char* amount, const char* time) {
            return orderLine({pedido, "PDA01", "1", "0001", "0001", "1", "2", "1", amount,
                              QString("2024-11-08 ") + time, "-31.4", "-64.1", "2", "ENTREGAR TEMPRANO"});
        };
        const QByteArray headers =
            (header(first, "19680.00", "09:05:00") + "\r\n" + header(second, "13680.00", "10:05:00") + "\r\n")
                .toLatin1();
        const QByteArray items =
            (first + "\t1\t1001\t3\t4560.00\t0\t13680.00\t\r\n" + first + "\t2\t1003\t4\t1500.00\t0\t6000.00\t\r\n" +
             second + "\t1\t1001\t3\t4560.00\t0\t13680.00\t\r\n")
                .toLatin1();
        QByteArray badHeaders = c.headersBefore + headers + c.headersAfter;
        QByteArray badItems = c.itemsBefore + items + c.itemsAfter;
        // Cut after the last TAB: without the client's last field and the line end (a lone CR stays).
        if (c.cutHeaders) badHeaders.chop(QByteArray("3.2\r\n").size());
        if (c.cutItems) badItems.replace(items.size() - 2, 2, "");
        writeBytes(exchange.file("PEDIDOS.txt"), badHeaders);
        writeBytes(exchange.file("PEDIDOSITEMS.txt"), badItems);
        dialogs.clear();
        console.CmdRecibePedido_Click();
        const QString end = dialogs.prompts().value(dialogs.prompts().size() - 1);
        if (c.finished) {
            EXPECT_EQ(end.toStdString(), "Proceso Finalizado!");
        } else {
            EXPECT_TRUE(end.startsWith("Recepcion incompleta")) << end.toStdString();
            EXPECT_TRUE(end.contains("Pedido WEB " + second)) << end.toStdString();
        }

        writeBytes(exchange.file("PEDIDOS.txt"), headers);
        writeBytes(exchange.file("PEDIDOSITEMS.txt"), items);
        dialogs.clear();
        console.CmdRecibePedido_Click();
        EXPECT_EQ(dialogs.prompts().value(dialogs.prompts().size() - 1).toStdString(), "Proceso Finalizado!");
        const QString stored = value("select group_concat(n, ' ') from (select nrocomprobanteasociado || ':' || "
                                     "(select count(*) from v_mv_cpteinsumos i where i.tc = c.tc and i.idcomprobante "
                                     "= c.idcomprobante) as n from v_mv_cpte c where tc = 'NP' and "
                                     "nrocomprobanteasociado like '%" +
                                     first.left(5) + "_' order by 1)");
        EXPECT_EQ(stored.toStdString(), (first + ":2 " + second + ":1").toStdString());
    }
    EXPECT_EQ(wrongTotals(), "0");
}

TEST_F(Reception, AnItemsFileCutNamesEveryOrderWhoseLinesItMayHaveLost)
{
    // Three orders; the items file ends inside the first order's second line: the lines of the other two were in
    // what the cut took. None of them is taken for an order without lines: each is named, and the sound download
    // that follows completes them.
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    const auto header = [](const QString& pedido) {
        return orderLine({pedido, "PDA01", "1", "0001", "0001", "1", "2", "1", "4560.00", "2024-11-08 09:05:00",
                          "-31.4", "-64.1", "2", ""});
    };
    const QByteArray headers = (header("310001") + "\r\n" + header("310002") + "\r\n" + header("310003") + "\r\n").toLatin1();
    const QByteArray items = "310001\t1\t1001\t1\t4560.00\t0\t4560.00\t\r\n310001\t2\t1003\t4\t1500.00\t0\t6000.00\t\r\n"
                             "310002\t1\t1001\t2\t4560.00\t0\t9120.00\t\r\n310003\t1\t1003\t1\t1500.00\t0\t1500.00\t\r\n";
    writeBytes(exchange.file("PEDIDOS.txt"), headers);
    writeBytes(exchange.file("PEDIDOSITEMS.txt"), items.left(items.indexOf("310001\t2") + 12));
    console.CmdRecibePedido_Click();
    const QString end = dialogs.prompts().value(dialogs.prompts().size() - 1);
    EXPECT_TRUE(end.startsWith("Recepcion incompleta")) << end.toStdString();
    for (const char* pedido : {"310001", "310002", "310003"})
        EXPECT_TRUE(end.contains(QStringLiteral("Pedido WEB %1: ").arg(pedido))) << pedido << " " << end.toStdString();
    EXPECT_TRUE(end.contains("Pedidos incompletos : 3")) << end.toStdString();
    EXPECT_TRUE(log().filter("310003").size() > 0) << log().join("\n").toStdString();

    writeBytes(exchange.file("PEDIDOSITEMS.txt"), items);
    dialogs.clear();
    console.CmdRecibePedido_Click();
    EXPECT_EQ(dialogs.prompts().value(dialogs.prompts().size() - 1).toStdString(), "Proceso Finalizado!");
    EXPECT_EQ(value("select group_concat(n, ' ') from (select nrocomprobanteasociado || ':' || (select count(*) from "
                    "v_mv_cpteinsumos i where i.tc = c.tc and i.idcomprobante = c.idcomprobante) as n from v_mv_cpte c "
                    "where tc = 'NP' and nrocomprobanteasociado like '31000_' order by 1)")
                  .toStdString(),
              "310001:2 310002:1 310003:1");
    EXPECT_EQ(wrongTotals(), "0");
}

TEST_F(Reception, TheOrderFilesReadAreTheOnesTheDownloadWroteWhateverOtherLetterCaseTheFolderHolds)
{
    // An earlier download left its files; beside them lie order files of another day, named in the console's letter
    // case.
    writeAnsiLines(exchange.file("PEDIDOS.txt"), {});
    writeAnsiLines(exchange.file("PEDIDOSITEMS.txt"), {});
    writeAnsiLines(exchange.file("Pedidos.txt"),
                   {orderLine({"100399", "PDA01", "1", "0001", "0001", "1", "2", "1", "4560.00", "2024-11-07 09:05:00",
                               "-31.4", "-64.1", "2", ""})});
    writeAnsiLines(exchange.file("PedidosItems.txt"), {"100399\t1\t1001\t1\t4560.00\t0\t4560.00\t"});
    const QString order100401 = orderLine({"100401", "PDA01", "1", "0001", "0001", "1", "2", "1", "4560.00",
                                           "2024-11-08 09:05:00", "-31.4", "-64.1", "2", ""});
    const QString order100402 = orderLine({"100402", "PDA01", "1", "0005", "0001", "1", "2", "1", "4560.00",
                                           "2024-11-08 10:05:00", "-31.4", "-64.1", "2", ""});
    platformHolds({order100401}, {"100401\t1\t1001\t1\t4560.00\t0\t4560.00\t"});
    console.CmdRecibePedido_Click();
    EXPECT_EQ(dialogs.prompts().join("\n").toStdString(), "Proceso Finalizado!");
    EXPECT_TRUE(console.LblUltimaSincro->text().endsWith("Nuevos: 1\r\nErrores : 0"))
        << console.LblUltimaSincro->text().toStdString();
    EXPECT_EQ(value("select group_concat(nrocomprobanteasociado, ' ') from v_mv_cpte where tc = 'NP' and "
                    "nrocomprobanteasociado in ('100399', '100401')")
                  .toStdString(),
              "100401");

    // A second download brings one more order.
    platformHolds({order100401, order100402},
                  {"100401\t1\t1001\t1\t4560.00\t0\t4560.00\t", "100402\t1\t1001\t1\t4560.00\t0\t4560.00\t"});
    dialogs.clear();
    console.CmdRecibePedido_Click();
    EXPECT_EQ(dialogs.prompts().join("\n").toStdString(), "Proceso Finalizado!");
    EXPECT_EQ(value("select group_concat(n, ' ') from (select nrocomprobanteasociado || ':' || (select count(*) from "
                    "v_mv_cpteinsumos i where i.tc = c.tc and i.idcomprobante = c.idcomprobante) as n from v_mv_cpte c "
                    "where tc = 'NP' and (nrocomprobanteasociado like '1004%' or nrocomprobanteasociado = '100399') "
                    "order by 1)")
                  .toStdString(),
              "100401:1 100402:1");
}
