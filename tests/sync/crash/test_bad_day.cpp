// Receptions in processes of their own (reception_runner, the console with its real batch file and platform client)
// on an ERP database having a bad day: two workstations that receive into it at once, and a disk that fills up in
// the middle of a reception. Whatever happens, every order of the day ends stored once and whole, or named as not
// stored or incomplete; the next reception completes what was left.

#include <QFileInfo>
#include <QRandomGenerator>

#include "ReceptionProcess.h"
#include "platform/AnsiFile.h"
#include "platform/Dialogs.h"
#include "../WriteLock.h"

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
    // Whatever the answer to the refusal, it is asked once.
    for (const int answer : {int(vb::vbIgnore), int(vb::vbAbort)}) {
        SCOPED_TRACE(answer == vb::vbIgnore ? "Ignore" : "Abort");
        world.freshDatabase();

        // The process may write no file beyond 400 KB: the database's log fills up after a few dozen orders, as on a
        // volume with little room left (the order files the client writes are smaller).
        RunnerOptions full;
        full.answer = answer;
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
        EXPECT_TRUE(end.contains(QStringLiteral("Pedidos no grabados : %1").arg(orders - s.vouchers)))
            << end.toStdString();
        const QStringList log = readAnsiLines(world.dailyLog());
        const QStringList interno = log.filter("  |||  Pedido Interno ");
        EXPECT_EQ(interno.size(), s.vouchers);
        QSet<QString> numbers;
        for (const QString& line : interno)
            numbers << line.mid(line.lastIndexOf(' ') + 1);
        EXPECT_EQ(numbers.size(), s.vouchers);
        // Every order not stored whole is named in the log with what was left out.
        QSet<QString> named;
        const QRegularExpression entry(
            "^\\t.* \\| demo \\| Pedido WEB (T\\d+): (no grabado|\\d+ items? no grabados?)\\b");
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

namespace
{

// A day on the platform of each console: `count` orders of three lines, numbered from 810001; the lines of the
// orders in `odd` have `second` as their second line.
void seedOrders(const ReceptionWorld& world, int consoles, int count, const QSet<int>& odd = {},
                const QStringList& second = {})
{
    QStringList orders;
    QStringList items;
    for (int o = 0; o < count; ++o) {
        const QString pedido = QString::number(810001 + o);
        orders << platformOrder(pedido, "1", QString::number(1 + o % 25), "PEDIDO " + pedido).join(u'\t');
        items << platformItem(pedido, "1", "1001", "1").join(u'\t');
        items << (odd.contains(o) ? second : platformItem(pedido, "2", "1003", "2")).join(u'\t');
        items << platformItem(pedido, "3", "1018", "1").join(u'\t');
    }
    for (int c = 0; c < consoles; ++c) {
        writeAnsiLines(world.platform(c) + "/PEDIDOS.txt", orders);
        writeAnsiLines(world.platform(c) + "/PEDIDOSITEMS.txt", items);
        QFile::remove(world.platform(c) + "/transmitidos.lst");
    }
}

// The orders of the day stored whole (three lines, the total their sum), by number.
QSet<QString> wholeOrders(const ReceptionWorld& world)
{
    const Sqlite db(world.database());
    QSet<QString> whole;
    for (const QStringList& row :
         db.table("SELECT c.NROCOMPROBANTEASOCIADO FROM V_MV_CPTE c WHERE c.NROCOMPROBANTEASOCIADO LIKE '8100%' AND "
                  "(SELECT count(*) FROM V_MV_CPTEINSUMOS i WHERE i.TC = c.TC AND i.IDCOMPROBANTE = c.IDCOMPROBANTE) = "
                  "3 AND c.IMPORTE = (SELECT sum(TOTAL) FROM V_MV_CPTEINSUMOS i WHERE i.TC = c.TC AND "
                  "i.IDCOMPROBANTE = c.IDCOMPROBANTE)"))
        whole << row[0];
    return whole;
}

// Makes the file that holds a runner while it exists.
void createFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

// Console A waits at a box about an order (its first line already read and priced) while the operator is away;
// console B is started on the same database meanwhile. B starts and says why it cannot receive, while A's box is
// still up: no write transaction of A waits with the box. A then ends with every order whole or named.
TEST(TwoConsoles, ASecondConsoleStartsWhileTheFirstWaitsAtABox)
{
    ASSERT_TRUE(QFile::exists(binPath("reception_runner"))) << "reception_runner is not built";
    const struct {
        const char* box;
        QStringList second; // the second line of order 810002
        int answer;
        const char* refusal; // a trigger that makes the database refuse a row
    } cases[] = {
        {"El Articulo ZZZ8 no Existe!", platformItem("810002", "2", "ZZZ8", "2"), 0, ""},
        {"la cantidad del item 2 del pedido 810002", platformItem("810002", "2", "1003", "12,50"), vb::vbIgnore, ""},
        // The box of a header the database refused, whose number is used all the same.
        {"cabecera bloqueada", platformItem("810002", "2", "1003", "2"), 0,
         "CREATE TRIGGER cabecera BEFORE INSERT ON V_MV_CPTE WHEN NEW.NROCOMPROBANTEASOCIADO = '810002' BEGIN SELECT "
         "RAISE(ABORT, 'cabecera bloqueada'); END"},
    };
    ReceptionWorld world(2);
    const QString box = world.file("box");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        world.freshDatabase();
        if (*c.refusal) Sqlite(world.database()).table(c.refusal);
        seedOrders(world, 2, 4, {1}, c.second);
        createFile(box);
        RunnerOptions first;
        first.boxHold = c.box;
        first.boxHoldFile = box;
        first.answer = c.answer;
        RunningReception a = world.start(first);
        ASSERT_TRUE(ReceptionWorld::waitFor(a, "box held")) << a.early.toStdString();

        RunnerOptions second;
        second.console = 1;
        RunningReception b = world.start(second);
        const bool started = b.process->waitForFinished(60000);
        EXPECT_TRUE(started) << "the second console waited for the first one's box";
        if (!started) ReceptionWorld::kill(b);
        EXPECT_EQ(a.process->state(), QProcess::Running) << "the first console's box was no longer up";
        const Reception refused = ReceptionWorld::finish(b);
        if (started) {
            EXPECT_TRUE(refused.output.contains(kBusy)) << refused.output.toStdString();
        }

        QFile::remove(box);
        const Reception done = ReceptionWorld::finish(a);
        EXPECT_TRUE(done.output.contains("box: Recepcion incompleta")) << done.output.toStdString();
        const QSet<QString> whole = wholeOrders(world);
        EXPECT_EQ(whole, (QSet<QString>{"810001", "810003", "810004"})) << done.output.toStdString();
    }
}

// Another workstation holds the database's write lock past the time-out in the middle of a reception. The refusal is
// asked about once; whatever the answer, the reception does not write again, nor wait for the database again,
// though the other workstation let go meanwhile: the later orders are named as not stored, and the next reception
// stores them whole.
TEST(TwoConsoles, ADatabaseRefusalLetGoIsAskedOnceAndNotWaitedForAgain)
{
    ASSERT_TRUE(QFile::exists(binPath("reception_runner"))) << "reception_runner is not built";
    const int orders = 20;
    ReceptionWorld world;
    const QString hold = world.file("hold");
    const QString box = world.file("box");
    for (const int answer : {int(vb::vbIgnore), int(vb::vbAbort)}) {
        SCOPED_TRACE(answer == vb::vbIgnore ? "Ignore" : "Abort");
        world.freshDatabase();
        seedOrders(world, 1, orders);
        createFile(hold);
        createFile(box);
        // Held when every header is stored; the other workstation then takes the database.
        RunnerOptions options;
        options.point = "BetweenPasses";
        options.after = 1;
        options.holdFile = hold;
        options.boxHold = "Error -2147217900: database is locked";
        options.boxHoldFile = box;
        options.answer = answer;
        options.commandTimeout = 1;
        RunningReception run = world.start(options);
        ASSERT_TRUE(ReceptionWorld::waitFor(run, "held")) << run.early.toStdString();
        auto lock = std::make_unique<WriteLock>(world.database());
        QFile::remove(hold);
        ASSERT_TRUE(ReceptionWorld::waitFor(run, "box held")) << run.early.toStdString();
        // The other workstation lets go while the operator is asked.
        lock.reset();
        QFile::remove(box);
        const Reception first = ReceptionWorld::finish(run);

        const QStringList boxes = first.output.split('\n').filter(QRegularExpression("^box: "));
        EXPECT_EQ(boxes.filter(QRegularExpression("^box: Error .*database is locked")).size(), 1)
            << first.output.toStdString();
        EXPECT_TRUE(wholeOrders(world).isEmpty()) << first.output.toStdString();
        EXPECT_TRUE(boxes.last().contains(QStringLiteral("Pedidos incompletos : %1").arg(orders)))
            << boxes.last().toStdString();

        const Reception second = world.receive();
        EXPECT_TRUE(second.output.contains("box: Proceso Finalizado!")) << second.output.toStdString();
        EXPECT_EQ(wholeOrders(world).size(), orders);
    }
}
