// Receptions in processes of their own (reception_runner, the console with its real batch file and platform client)
// on an ERP database having a bad day: two workstations that receive into it at once, and a disk that fills up in
// the middle of a reception. Whatever happens, every order of the day ends stored once and whole, or named as not
// stored or incomplete; the next reception completes what was left.

#include <QFileInfo>
#include <QRandomGenerator>

#include "ReceptionProcess.h"
#include "platform/AnsiFile.h"
#include "platform/Dialogs.h"

namespace
{

// The day's orders carry numbers that begin "T".
const QString kOurs = QStringLiteral("NROCOMPROBANTEASOCIADO LIKE 'T%'");

// The same day on the platform of every console; the first order comes again after order `repeatFirstAfter`.
void seedDay(const ReceptionWorld& world, int consoles, int orders, int lines, int repeatFirstAfter = -1)
{
    const PlatformDay day = platformDay(QStringLiteral("T"), 800001, orders, lines, repeatFirstAfter);
    for (int c = 0; c < consoles; ++c) {
        writeAnsiLines(world.platform(c) + "/PEDIDOS.txt", day.orders);
        writeAnsiLines(world.platform(c) + "/PEDIDOSITEMS.txt", day.items);
        QFile::remove(world.platform(c) + "/transmitidos.lst");
    }
}

// The day as the database holds it.
struct Stored {
    int vouchers = 0;
    int orders = 0;        // distinct order numbers
    int whole = 0;         // vouchers with all their lines, their total the sum of them
    int receptions = 0;    // distinct reception numbers among them
    int doubleNumbers = 0; // voucher numbers used twice
    QSet<QString> wholeOrders;
};

Stored stored(const ReceptionWorld& world, int lines)
{
    const Sqlite db(world.database());
    Stored s;
    s.vouchers = db.number("SELECT count(*) FROM V_MV_CPTE WHERE " + kOurs);
    s.orders = db.number("SELECT count(DISTINCT NROCOMPROBANTEASOCIADO) FROM V_MV_CPTE WHERE " + kOurs);
    s.receptions = db.number("SELECT count(DISTINCT TRANSMISION) FROM V_MV_CPTE WHERE " + kOurs);
    s.doubleNumbers = db.number("SELECT count(*) FROM (SELECT SUCURSAL, NUMERO, LETRA FROM V_MV_CPTE WHERE TC = 'NP' "
                                "GROUP BY 1, 2, 3 HAVING count(*) > 1)");
    for (const QStringList& row : db.table(
             "SELECT c.NROCOMPROBANTEASOCIADO FROM V_MV_CPTE c WHERE c." + kOurs +
             QStringLiteral(" AND (SELECT count(*) FROM V_MV_CPTEINSUMOS i WHERE i.TC = c.TC AND i.IDCOMPROBANTE = "
                            "c.IDCOMPROBANTE) = %1 AND round(c.IMPORTE - (SELECT sum(TOTAL) FROM V_MV_CPTEINSUMOS "
                            "i WHERE i.TC = c.TC AND i.IDCOMPROBANTE = c.IDCOMPROBANTE), 4) = 0")
                 .arg(lines)))
        s.wholeOrders << row[0];
    s.whole = int(s.wholeOrders.size());
    EXPECT_EQ(db.rows("PRAGMA integrity_check"), "ok");
    return s;
}

// Every order of the day stored once and whole, by one reception.
void expectDayStoredOnceAndWhole(const ReceptionWorld& world, int orders, int lines)
{
    const Stored s = stored(world, lines);
    EXPECT_EQ(s.vouchers, orders);
    EXPECT_EQ(s.orders, orders);
    EXPECT_EQ(s.whole, orders);
    EXPECT_EQ(s.receptions, 1);
    EXPECT_EQ(s.doubleNumbers, 0);
}

// A file for a runner held at its point to wait on while it exists.
void holdOn(const QString& hold)
{
    QFile file(hold);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

const QRegularExpression kBusy(
    "box: No se recibieron pedidos\\. / Hay otra recepcion de pedidos en curso en esta base de datos, en el equipo "
    ".+ \\(usuario demo, desde las \\d\\d:\\d\\d:\\d\\d\\)\\.\n");

} // namespace

TEST(TwoConsoles, OneReceptionAtATimeOnADatabaseTheOtherSaysSoAndStoresNothing)
{
    const int orders = 150;
    const int lines = 10;
    ASSERT_TRUE(QFile::exists(binPath("reception_runner"))) << "reception_runner is not built";
    ReceptionWorld world(2);
    seedDay(world, 2, orders, lines);
    const QString hold = world.file("hold");

    {
        SCOPED_TRACE("the second presses the button while the first stores its headers");
        world.freshDatabase();
        ASSERT_NO_FATAL_FAILURE(holdOn(hold));
        RunnerOptions first;
        first.point = "HeaderCommitted";
        first.after = orders / 2;
        first.holdFile = hold;
        RunningReception running = world.start(first);
        ASSERT_TRUE(ReceptionWorld::waitFor(running, "held")) << running.early.toStdString();

        RunnerOptions second;
        second.console = 1;
        const Reception refused = world.receiveWith(second);
        EXPECT_TRUE(refused.output.contains(kBusy)) << refused.output.toStdString();
        EXPECT_TRUE(refused.output.contains("summary: Recepcion Fallida")) << refused.output.toStdString();
        EXPECT_TRUE(refused.output.contains(QRegularExpression("status: No se recibieron pedidos\\. / Hay otra")))
            << refused.output.toStdString();
        EXPECT_EQ(stored(world, lines).vouchers, orders / 2);

        QFile::remove(hold);
        const Reception done = ReceptionWorld::finish(running);
        EXPECT_TRUE(done.output.contains(QStringLiteral("Nuevos: %1 / Errores : 0").arg(orders)))
            << done.output.toStdString();
        expectDayStoredOnceAndWhole(world, orders, lines);
    }
    {
        SCOPED_TRACE("the first is killed while it holds the database: the lock goes with it");
        world.freshDatabase();
        ASSERT_NO_FATAL_FAILURE(holdOn(hold));
        RunnerOptions first;
        first.point = "LineInserted";
        first.after = orders * lines / 2;
        first.holdFile = hold;
        RunningReception running = world.start(first);
        ASSERT_TRUE(ReceptionWorld::waitFor(running, "held")) << running.early.toStdString();
        ReceptionWorld::kill(running);
        EXPECT_TRUE(ReceptionWorld::finish(running).killed);
        QFile::remove(hold);

        RunnerOptions second;
        second.console = 1;
        const Reception recovery = world.receiveWith(second);
        EXPECT_FALSE(recovery.output.contains("Hay otra recepcion")) << recovery.output.toStdString();
        EXPECT_TRUE(recovery.output.contains("Completados (recepcion interrumpida): "))
            << recovery.output.toStdString();
        expectDayStoredOnceAndWhole(world, orders, lines);
    }
    // Both press the button at the same moment: one receives, the other is refused (or, when the first was done
    // before the second began, finds every order stored).
    int refusals = 0;
    for (int trial = 1; trial <= 4; ++trial) {
        SCOPED_TRACE("at once, trial " + std::to_string(trial));
        world.freshDatabase();
        RunnerOptions second;
        second.console = 1;
        RunningReception a = world.start();
        RunningReception b = world.start(second);
        const Reception ra = ReceptionWorld::finish(a);
        const Reception rb = ReceptionWorld::finish(b);
        const bool aRefused = ra.output.contains(kBusy);
        const bool bRefused = rb.output.contains(kBusy);
        EXPECT_FALSE(aRefused && bRefused);
        refusals += aRefused || bRefused;
        // Never both showing the plain end over the same orders: each order is stored by one of them.
        const QRegularExpression nuevos("Nuevos: (\\d+) ");
        const int storedByBoth =
            nuevos.match(ra.output).captured(1).toInt() + nuevos.match(rb.output).captured(1).toInt();
        EXPECT_EQ(storedByBoth, orders) << ra.output.toStdString() << rb.output.toStdString();
        expectDayStoredOnceAndWhole(world, orders, lines);
    }
    std::printf("two consoles at once: %d of 4 trials had one of them refused\n", refusals);
}

TEST(TwoConsoles, ADeletionWhileAReceptionRunsIsRefusedAndDeletesNoneOfItsOrders)
{
    // The first console receives and waits between its passes (its headers stored, their lines not yet), as at a
    // box; the second presses each command that deletes what receptions write.
    const int orders = 12;
    const int lines = 3;
    ASSERT_TRUE(QFile::exists(binPath("reception_runner"))) << "reception_runner is not built";
    ReceptionWorld world(2);
    seedDay(world, 2, orders, lines);
    world.freshDatabase();
    const QString hold = world.file("hold");
    ASSERT_NO_FATAL_FAILURE(holdOn(hold));
    RunnerOptions first;
    first.point = "BetweenPasses";
    first.after = 1;
    first.holdFile = hold;
    RunningReception running = world.start(first);
    ASSERT_TRUE(ReceptionWorld::waitFor(running, "held")) << running.early.toStdString();
    ASSERT_EQ(stored(world, lines).vouchers, orders);

    const struct {
        const char* command;
        const char* yesNo; // the operator says Yes to the deletion, No to receiving again
        const char* input;
        const char* notDone;
    } deletions[] = {
        {"MnuSinDetalle_Click", "Y", "8/11/24", "No se eliminaron las Cabeceras sin Detalle del 8/11/24."},
        {"MnElimina_Click", "Y", "", "No se eliminó la última sincronización."},
        {"CmdEliminar_Click", "Y,N", "", "No se eliminó la última sincronización."},
    };
    for (const auto& deletion : deletions) {
        SCOPED_TRACE(deletion.command);
        RunnerOptions second;
        second.console = 1;
        second.command = deletion.command;
        second.yesNo = deletion.yesNo;
        second.input = deletion.input;
        const Reception refused = world.receiveWith(second);
        const QRegularExpression box(
            "box: " + QRegularExpression::escape(deletion.notDone) +
            " / Hay otra recepcion de pedidos en curso en esta base de datos, en el equipo .+ \\(usuario demo, desde "
            "las \\d\\d:\\d\\d:\\d\\d\\)\\.\n");
        EXPECT_TRUE(refused.output.contains(box)) << refused.output.toStdString();
        EXPECT_FALSE(refused.output.contains("Va a eliminar")) << refused.output.toStdString();
        EXPECT_EQ(stored(world, lines).vouchers, orders);
    }

    // The reception goes on to its end with every order whole.
    QFile::remove(hold);
    const Reception done = ReceptionWorld::finish(running);
    EXPECT_TRUE(done.output.contains(QStringLiteral("Nuevos: %1 / Errores : 0").arg(orders)))
        << done.output.toStdString();
    expectDayStoredOnceAndWhole(world, orders, lines);

    // Once it has ended, the second console deletes that reception.
    RunnerOptions second;
    second.console = 1;
    second.command = "CmdEliminar_Click";
    second.yesNo = "Y,N";
    const Reception deleted = world.receiveWith(second);
    EXPECT_TRUE(deleted.output.contains("box: Va a eliminar la sincronización nº 3 ,")) << deleted.output.toStdString();
    EXPECT_TRUE(deleted.output.contains("box: Eliminado satisfactoriamente!")) << deleted.output.toStdString();
    EXPECT_EQ(stored(world, lines).vouchers, 0);
}

TEST(FullDisk, AFullDatabaseIsOneFailureAndEveryOrderIsStoredWholeOrNamed)
{
    const int orders = 300;
    const int lines = 10;
    ASSERT_TRUE(QFile::exists(binPath("reception_runner"))) << "reception_runner is not built";
    ReceptionWorld world;
    seedDay(world, 1, orders, lines);
    world.freshDatabase();

    // The process may write no file beyond 400 KB: the database's log fills up after a few dozen orders, as on a
    // volume with little room left (the order files the client writes are smaller).
    RunnerOptions full;
    full.answer = vb::vbIgnore;
    full.fileSizeLimit = 400 * 1024;
    const Reception run = world.receiveWith(full);
    ASSERT_FALSE(run.killed) << run.output.toStdString();

    // One question about the refusal, then the end: no box per order or per line.
    const QStringList boxes = run.output.split('\n').filter(QRegularExpression("^box: "));
    ASSERT_FALSE(boxes.isEmpty()) << run.output.toStdString();
    EXPECT_LE(boxes.size(), 3) << run.output.toStdString();
    EXPECT_TRUE(boxes.filter("no existe el comprobante").isEmpty()) << run.output.toStdString();
    EXPECT_TRUE(boxes.filter("FOREIGN KEY").isEmpty()) << run.output.toStdString();
    const QString end = boxes.last();
    EXPECT_TRUE(end.startsWith("box: Recepcion incompleta") || end.startsWith("box: No se grabo ningun pedido."))
        << end.toStdString();

    // "Nuevos" counts the orders stored, and the log names only them under a voucher number, each its own.
    const Stored s = stored(world, lines);
    EXPECT_GT(s.vouchers, 0);
    EXPECT_LT(s.vouchers, orders);
    EXPECT_TRUE(run.output.contains(QStringLiteral("Nuevos: %1 /").arg(s.vouchers))) << run.output.toStdString();
    EXPECT_TRUE(end.contains(QStringLiteral("Pedidos no grabados : %1").arg(orders - s.vouchers))) << end.toStdString();
    const QStringList log = readAnsiLines(world.dailyLog());
    const QStringList interno = log.filter("  |||  Pedido Interno ");
    EXPECT_EQ(interno.size(), s.vouchers);
    QSet<QString> numbers;
    for (const QString& line : interno)
        numbers << line.mid(line.lastIndexOf(' ') + 1);
    EXPECT_EQ(numbers.size(), s.vouchers);
    // Every order not stored whole is named in the log with what was left out.
    QSet<QString> named;
    const QRegularExpression entry("^\\t.* \\| demo \\| Pedido WEB (T\\d+): (no grabado|\\d+ items? no grabados?)\\b");
    for (const QString& line : log)
        if (const QRegularExpressionMatch m = entry.match(line); m.hasMatch()) named << m.captured(1);
    for (int o = 0; o < orders; ++o) {
        const QString pedido = QStringLiteral("T%1").arg(800001 + o);
        EXPECT_TRUE(s.wholeOrders.contains(pedido) != named.contains(pedido)) << pedido.toStdString();
    }

    // With room again, the next reception stores the rest and completes what was left.
    const Reception recovery = world.receive();
    ASSERT_FALSE(recovery.killed);
    const Stored after = stored(world, lines);
    EXPECT_EQ(after.vouchers, orders);
    EXPECT_EQ(after.orders, orders);
    EXPECT_EQ(after.whole, orders);
    EXPECT_EQ(after.doubleNumbers, 0);
    std::printf("a full disk: %d of %d orders stored (%d whole) before it filled, the rest named; all whole after "
                "the next reception; the boxes:\n%s\n",
                s.vouchers, orders, s.whole, qPrintable(boxes.join('\n').left(1500)));
}

TEST(FullDisk, AReceptionKilledWhileTheDiskIsFullLosesNothingAndDoublesNothingAfterTheNextOne)
{
    // The day lists its first order twice, its header and its lines, as from a device that sent it again.
    const int orders = 150;
    const int lines = 10;
    ASSERT_TRUE(QFile::exists(binPath("reception_runner"))) << "reception_runner is not built";
    ReceptionWorld world;
    seedDay(world, 1, orders, lines, orders / 2);
    RunnerOptions full;
    full.answer = vb::vbIgnore;
    full.fileSizeLimit = 400 * 1024;

    // How long a reception on the full disk takes, to aim the kills within it.
    world.freshDatabase();
    const Reception clean = world.receiveWith(full);
    ASSERT_FALSE(clean.killed) << clean.output.toStdString();
    ASSERT_LT(stored(world, lines).whole, orders) << "the disk did not fill up";

    QRandomGenerator random(quint32(QDateTime::currentSecsSinceEpoch() % 100000));
    for (int trial = 1; trial <= 4; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        world.freshDatabase();
        RunningReception run = world.start(full);
        ASSERT_TRUE(ReceptionWorld::waitFor(run, "storing")) << run.early.toStdString();
        const qint64 at = qint64(random.bounded(quint32(qMax<qint64>(clean.ms - clean.importBegan, 1))));
        if (!run.process->waitForFinished(int(at))) ReceptionWorld::kill(run);
        const Reception killed = ReceptionWorld::finish(run);

        // With room again, the next reception stores every order once and whole.
        const Reception recovery = world.receive();
        ASSERT_FALSE(recovery.killed);
        EXPECT_TRUE(recovery.output.contains("box: Proceso Finalizado!")) << recovery.output.toStdString();
        const Stored s = stored(world, lines);
        EXPECT_EQ(s.vouchers, orders) << "killed after " << at << " ms: " << killed.killed;
        EXPECT_EQ(s.orders, orders);
        EXPECT_EQ(s.whole, orders);
        EXPECT_EQ(s.doubleNumbers, 0);
    }
}
