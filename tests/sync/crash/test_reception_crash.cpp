// Receptions killed in the middle, then received again as an operator would after restarting the console.
//
// Each trial starts from the same database and the same day on the simulated platform, whose files list one
// order twice, its header and its lines. A real reception process (reception_runner, the console with its real batch
// file and platform client) is killed with SIGKILL at a chosen point of the reception or at a random moment; then, once
// or twice, the operator starts it again and receives again. After the last reception every order of the day
// must be stored exactly once, with all its lines and its total the sum of them, exactly as a reception that
// nobody killed stores it; no voucher number twice; nothing else of the database changed; PRAGMA
// integrity_check "ok"; and the reception that completed orders of an interrupted one says how many in its
// summary and in the daily log.
//
// Sizes and the random seed can be changed for a longer run: TORNAVEL_CRASH_ORDERS, TORNAVEL_CRASH_LINES,
// TORNAVEL_CRASH_RANDOM (random trials), TORNAVEL_CRASH_SEED.

#include <QRandomGenerator>

#include <cstdio>
#include <map>

#include "ReceptionProcess.h"
#include "platform/AnsiFile.h"

namespace
{

int setting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// The orders of the day carry numbers that begin "K": the rest of the database is what earlier receptions
// and the ERP stored.
const QString kOurs = QStringLiteral("NROCOMPROBANTEASOCIADO LIKE 'K%'");

// The day's orders as the reception stores them, one row per voucher: the order, the voucher, its total, and
// its lines in the order they were stored.
QString storedDay(const Sqlite& db)
{
    return db.rows(QStringLiteral("SELECT c.NROCOMPROBANTEASOCIADO, c.IDCOMPROBANTE, c.IMPORTE, (SELECT "
                                  "group_concat(trim(i.IDARTICULO) || 'x' || i.CANTIDAD || '=' || i.TOTAL, ',') FROM "
                                  "(SELECT * FROM V_MV_CPTEINSUMOS i WHERE i.TC = c.TC AND i.IDCOMPROBANTE = "
                                  "c.IDCOMPROBANTE ORDER BY i.ID) i) FROM V_MV_CPTE c WHERE c.") +
                   kOurs + QStringLiteral(" ORDER BY c.NROCOMPROBANTEASOCIADO, c.IDCOMPROBANTE"));
}

// Everything else: the vouchers of earlier receptions and of the ERP with their lines, and the chequebooks
// but for the counter the reception advances.
QString storedBefore(const Sqlite& db)
{
    return db.rows(QStringLiteral("SELECT * FROM V_MV_CPTE WHERE NOT ") + kOurs +
                   QStringLiteral(" OR NROCOMPROBANTEASOCIADO IS NULL ORDER BY TC, IDCOMPROBANTE")) +
           db.rows(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE "
                                  "c.TC = V_MV_CPTEINSUMOS.TC AND c.IDCOMPROBANTE = V_MV_CPTEINSUMOS.IDCOMPROBANTE AND "
                                  "c.") +
                   kOurs + QStringLiteral(") ORDER BY ID")) +
           db.rows(QStringLiteral("SELECT CODIGO, TALONARIO, LETRAS, X_SUC_DEFAULT FROM V_TA_CPTE ORDER BY 1, 2"));
}

// What a killed reception left behind, counted.
struct Left {
    int headers = 0;         // the day's vouchers stored
    int withoutLines = 0;    // of them, those without any line
    int partial = 0;         // of them, those with some lines but not all
    int wrongTotals = 0;     // vouchers with lines whose total is not their sum
    int repeatedOrders = 0;  // orders stored more than once
    int repeatedNumbers = 0; // voucher numbers used twice
};

Left countLeft(const Sqlite& db, int linesPerOrder)
{
    const QString lines = QStringLiteral("(SELECT count(*) FROM V_MV_CPTEINSUMOS i WHERE i.TC = c.TC AND "
                                         "i.IDCOMPROBANTE = c.IDCOMPROBANTE)");
    Left left;
    left.headers = db.number(QStringLiteral("SELECT count(*) FROM V_MV_CPTE c WHERE ") + kOurs);
    left.withoutLines = db.number(QStringLiteral("SELECT count(*) FROM V_MV_CPTE c WHERE ") + kOurs +
                                  QStringLiteral(" AND ") + lines + QStringLiteral(" = 0"));
    left.partial =
        db.number(QStringLiteral("SELECT count(*) FROM V_MV_CPTE c WHERE ") + kOurs + QStringLiteral(" AND ") + lines +
                  QStringLiteral(" BETWEEN 1 AND %1").arg(linesPerOrder - 1));
    left.wrongTotals = db.number(
        QStringLiteral("SELECT count(*) FROM V_MV_CPTE c WHERE ") + kOurs + QStringLiteral(" AND ") + lines +
        QStringLiteral(" > 0 AND round(c.IMPORTE - (SELECT sum(TOTAL) FROM V_MV_CPTEINSUMOS i WHERE i.TC = c.TC AND "
                       "i.IDCOMPROBANTE = c.IDCOMPROBANTE), 4) <> 0"));
    left.repeatedOrders = db.number(QStringLiteral("SELECT count(*) FROM (SELECT NROCOMPROBANTEASOCIADO FROM V_MV_CPTE "
                                                   "c WHERE ") +
                                    kOurs + QStringLiteral(" GROUP BY NROCOMPROBANTEASOCIADO HAVING count(*) > 1)"));
    left.repeatedNumbers = db.number(QStringLiteral("SELECT count(*) FROM (SELECT SUCURSAL, NUMERO, LETRA FROM "
                                                    "V_MV_CPTE WHERE TC = 'NP' GROUP BY 1, 2, 3 HAVING count(*) > 1)"));
    return left;
}

// The order the day's header file lists twice: once first and again in the middle of the file.
const QString kRepeated = QStringLiteral("K700001");

// Drive C: with the exchange folder and the client, the simulated platform holding the day.
class CrashWorld : public ReceptionWorld
{
public:
    CrashWorld(int orders, int linesPerOrder) : m_orders(orders), m_lines(linesPerOrder) { seedPlatform(); }

private:
    // The day: orders of known customers with lines of articles priced in both lists; the first order's header
    // and its lines come again in the middle, as a device that sent it twice.
    void seedPlatform() const
    {
        const PlatformDay day = platformDay(QStringLiteral("K"), 700001, m_orders, m_lines, m_orders / 2);
        writeAnsiLines(platform() + "/PEDIDOS.txt", day.orders);
        writeAnsiLines(platform() + "/PEDIDOSITEMS.txt", day.items);
    }

    int m_orders;
    int m_lines;
};

struct Trial {
    QString name;
    QString point; // "" for a kill at a random moment
    int after = 0;
    int randomKills = 0;
    // Then the operator receives again and that reception is killed too, at this point of it.
    QString thenPoint;
    int thenAfter = 0;
};

} // namespace

TEST(ReceptionCrash, EveryOrderIsStoredOnceAndWholeAfterTheOperatorReceivesAgain)
{
    const int orders = setting("TORNAVEL_CRASH_ORDERS", 100);
    const int lines = setting("TORNAVEL_CRASH_LINES", 8);
    const int randomTrials = setting("TORNAVEL_CRASH_RANDOM", 12);
    const quint32 seed = quint32(setting("TORNAVEL_CRASH_SEED", int(QDateTime::currentSecsSinceEpoch() % 100000)));
    ASSERT_TRUE(QFile::exists(binPath("reception_runner"))) << "reception_runner is not built";
    ASSERT_TRUE(QFile::exists(binPath("CaravexWS3.jar"))) << "CaravexWS3.jar is not built";
    CrashWorld world(orders, lines);

    // The reception nobody killed: what every trial must end with.
    world.freshDatabase();
    QString before;
    {
        const Sqlite db(world.database());
        before = storedBefore(db);
    }
    const Reception clean = world.receive();
    ASSERT_FALSE(clean.killed);
    // The repeated header is noted, no error; its order is stored once, with each of its lines once, and the end
    // says so.
    ASSERT_TRUE(clean.output.contains(QStringLiteral("Nuevos: %1 / Errores : 0").arg(orders)))
        << clean.output.toStdString();
    ASSERT_TRUE(clean.output.contains(QStringLiteral("box: Proceso Finalizado! / Pedido WEB %1 repetido en el archivo: "
                                                     "se grabo una vez / Pedido WEB %1: %2 items repetidos en el "
                                                     "archivo: se grabaron una vez")
                                          .arg(kRepeated)
                                          .arg(lines)))
        << clean.output.toStdString();
    QString expected;
    QString counter;
    {
        const Sqlite db(world.database());
        expected = storedDay(db);
        counter = db.rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'");
        ASSERT_EQ(db.number("SELECT count(*) FROM V_MV_CPTEINSUMOS i JOIN V_MV_CPTE c ON c.TC = i.TC AND "
                            "c.IDCOMPROBANTE = i.IDCOMPROBANTE WHERE c." +
                            kOurs),
                  orders * lines);
    }

    const int middleOrder = orders / 2;
    QList<Trial> trials{
        {"between the passes", "BetweenPasses", 1, 0, {}, 0},
        {"inside the header pass, after the first header", "HeaderCommitted", 1, 0, {}, 0},
        {"inside the header pass", "HeaderCommitted", middleOrder, 0, {}, 0},
        {"between a header and its series advance", "HeaderInserted", middleOrder, 0, {}, 0},
        {"inside the item pass, inside an order", "LineInserted", middleOrder * lines + lines / 2, 0, {}, 0},
        {"between an order's last line and its total", "LinesInserted", middleOrder, 0, {}, 0},
        {"between an order's total and its commit", "TotalUpdated", middleOrder, 0, {}, 0},
        {"inside the item pass, between orders", "OrderCommitted", middleOrder, 0, {}, 0},
        {"after the last order", "OrderCommitted", orders, 0, {}, 0},
        // The orders the first reception left without lines are completed by the next, which is killed inside one.
        {"between the passes, then inside an order it completes", "BetweenPasses", 1, 0, "LineInserted",
         middleOrder * lines + lines / 2},
        {"between the passes, then between an order it completes and its commit", "BetweenPasses", 1, 0,
         "TotalUpdated", middleOrder},
    };
    QRandomGenerator random(seed);
    for (int r = 0; r < randomTrials; ++r)
        trials.append({QStringLiteral("at a random moment %1").arg(r + 1), QString(), 0, r % 4 == 3 ? 2 : 1, {}, 0});

    ASSERT_GT(clean.lastCommit, clean.importBegan) << clean.output.toStdString();
    std::printf("%d orders of %d lines; a clean reception takes %lld ms, storing from %lld ms to %lld ms; random "
                "seed %u\n",
                orders, lines, static_cast<long long>(clean.ms), static_cast<long long>(clean.importBegan),
                static_cast<long long>(clean.lastCommit), seed);
    std::printf("%-48s %7s %8s %8s %8s %9s %9s\n", "trial", "headers", "no lines", "partial", "killed", "completed",
                "stored");
    int killedRuns = 0;
    int completedTotal = 0;
    for (const Trial& trial : trials) {
        SCOPED_TRACE(trial.name.toStdString());
        world.freshDatabase();

        int killed = 0;
        if (!trial.point.isEmpty()) {
            const Reception run = world.receive(trial.point, trial.after);
            killed += run.killed;
            EXPECT_TRUE(run.killed || trial.point == "OrderCommitted") << run.output.toStdString();
            if (!trial.thenPoint.isEmpty()) {
                const Reception again = world.receive(trial.thenPoint, trial.thenAfter);
                killed += again.killed;
                EXPECT_TRUE(again.killed) << again.output.toStdString();
            }
        } else {
            // Killed once, or again while the operator received again: mostly while orders are stored, now and
            // then at any moment of the reception (the client's download included).
            for (int k = 0; k < trial.randomKills; ++k) {
                const bool anyMoment = random.bounded(4) == 0;
                const qint64 span = anyMoment ? clean.ms : clean.lastCommit - clean.importBegan;
                killed += world.receive(QString(), 0, qint64(random.bounded(quint32(span) + 1)), !anyMoment).killed;
            }
        }
        killedRuns += killed;

        Left left;
        {
            const Sqlite db(world.database());
            left = countLeft(db, lines);
            EXPECT_EQ(left.partial, 0) << "an order half stored";
            EXPECT_EQ(left.wrongTotals, 0);
            EXPECT_EQ(left.repeatedOrders, 0);
            EXPECT_EQ(left.repeatedNumbers, 0);
        }

        // The operator starts the console again and receives again.
        QFile::remove(world.dailyLog());
        const Reception recovery = world.receive();
        ASSERT_FALSE(recovery.killed);

        const Sqlite db(world.database());
        EXPECT_EQ(storedDay(db), expected);
        EXPECT_EQ(db.rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'"), counter);
        EXPECT_EQ(storedBefore(db), before);
        const Left after = countLeft(db, lines);
        EXPECT_EQ(after.headers, orders);
        EXPECT_EQ(after.withoutLines + after.partial + after.wrongTotals + after.repeatedOrders + after.repeatedNumbers,
                  0);
        EXPECT_EQ(db.rows("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(db.rows("PRAGMA foreign_key_check"), "");

        // The orders left without lines were completed, and the reception says so.
        const QStringList logLines = QFile::exists(world.dailyLog()) ? readAnsiLines(world.dailyLog()) : QStringList();
        EXPECT_EQ(logLines.filter("COMPLETADO").size(), left.withoutLines);
        if (left.withoutLines > 0) {
            EXPECT_TRUE(recovery.output.contains(
                QStringLiteral("Completados (recepcion interrumpida): %1").arg(left.withoutLines)))
                << recovery.output.toStdString();
            EXPECT_EQ(logLines
                          .filter(QRegularExpression(
                              QStringLiteral(" \\| Pedidos Completados de una Recepcion Interrumpida : %1 \\| $")
                                  .arg(left.withoutLines)))
                          .size(),
                      1);
        } else {
            EXPECT_FALSE(recovery.output.contains("Completados")) << recovery.output.toStdString();
        }
        EXPECT_TRUE(recovery.output.contains(QStringLiteral("Nuevos: %1 / Errores : 0").arg(orders - left.headers)))
            << recovery.output.toStdString();
        completedTotal += left.withoutLines;

        std::printf("%-48s %7d %8d %8d %8d %9d %9d\n", qPrintable(trial.name), left.headers, left.withoutLines,
                    left.partial, killed, left.withoutLines, after.headers);
    }
    std::printf("%lld trials, %d receptions killed, %d orders completed by the next reception; every trial ended "
                "with the %d orders stored once and whole\n",
                static_cast<long long>(trials.size()), killedRuns, completedTotal, orders);
}

// A line the database refuses leaves its whole order for a later reception, and the failed batch's row in AUX_ERR
// once the order's transaction has been rolled back, on the reception's own connection: a kill before that loses the
// row with the order's lines, never one without the other. Once the database takes the lines, receiving again
// stores every order whole and adds no row.
TEST(ReceptionCrash, TheRowOfARefusedLineIsWrittenOnceItsOrderIsRolledBackOrLostWithItByAKill)
{
    const int orders = 8;
    const int lines = 3;
    ASSERT_TRUE(QFile::exists(binPath("reception_runner"))) << "reception_runner is not built";
    CrashWorld world(orders, lines);
    const auto exec = [&](const QString& sql) {
        QString error;
        ASSERT_TRUE(execSqliteFile(world.database(), sql, &error)) << error.toStdString();
    };
    const auto freshRefusingDatabase = [&] {
        world.freshDatabase();
        // Every line after an order's first is refused.
        exec("CREATE TRIGGER una_linea BEFORE INSERT ON V_MV_CPTEINSUMOS WHEN EXISTS (SELECT 1 FROM V_MV_CPTEINSUMOS i "
             "WHERE i.TC = NEW.TC AND i.IDCOMPROBANTE = NEW.IDCOMPROBANTE) BEGIN SELECT RAISE(ABORT, 'una linea por "
             "pedido'); END");
    };
    // Orders with lines, rows, rows that name no voucher of the day, and the most rows naming one voucher.
    struct Stored {
        int withLines = 0;
        int rows = 0;
        int strayRows = 0;
        int mostRowsOfAnOrder = 0;
    };
    const auto stored = [&] {
        const Sqlite db(world.database());
        Stored s;
        const QString ours = QStringLiteral("SELECT c.IDCOMPROBANTE FROM V_MV_CPTE c WHERE c.") + kOurs;
        const QString names = QStringLiteral("instr(a.SQL, '''' || v.IDCOMPROBANTE || '''') > 0");
        s.withLines = db.number("SELECT count(*) FROM (" + ours +
                                " AND EXISTS (SELECT 1 FROM V_MV_CPTEINSUMOS i WHERE i.TC = c.TC AND i.IDCOMPROBANTE = "
                                "c.IDCOMPROBANTE))");
        s.rows = db.number("SELECT count(*) FROM AUX_ERR");
        s.strayRows = db.number("SELECT count(*) FROM AUX_ERR a WHERE NOT EXISTS (SELECT 1 FROM (" + ours +
                                ") v WHERE " + names + ")");
        s.mostRowsOfAnOrder =
            db.number("SELECT coalesce(max(n), 0) FROM (SELECT (SELECT count(*) FROM AUX_ERR a WHERE " + names +
                      ") n FROM (" + ours + ") v)");
        const Left left = countLeft(db, lines);
        EXPECT_EQ(left.partial, 0) << "an order half stored";
        EXPECT_EQ(left.wrongTotals, 0);
        EXPECT_EQ(db.rows("PRAGMA integrity_check"), "ok");
        return s;
    };

    const struct {
        const char* name;
        QString point; // "" for a kill at a random moment
        int after;
        int rowsLeft; // rows after the kill; -1: a random kill
    } trials[] = {
        {"not killed", QString(), 0, orders},       {"after the first line of the third order", "LineInserted", 3, 2},
        {"after the third order was left for later, before its amount follows", "OrderLeft", 3, 3},
        {"at a random moment 1", QString(), 0, -1}, {"at a random moment 2", QString(), 0, -1},
        {"at a random moment 3", QString(), 0, -1},
    };
    QRandomGenerator random(quint32(QDateTime::currentSecsSinceEpoch() % 100000));
    qint64 storingFrom = 0;
    qint64 storingTo = 0;
    for (const auto& trial : trials) {
        SCOPED_TRACE(trial.name);
        freshRefusingDatabase();
        Reception run;
        if (!trial.point.isEmpty()) {
            run = world.receive(trial.point, trial.after);
            EXPECT_TRUE(run.killed) << run.output.toStdString();
        } else if (trial.rowsLeft >= 0) {
            run = world.receive();
            ASSERT_FALSE(run.killed) << run.output.toStdString();
            storingFrom = run.importBegan;
            storingTo = run.ms;
        } else {
            ASSERT_GT(storingTo, storingFrom);
            run =
                world.receive(QString(), 0, storingFrom + qint64(random.bounded(quint32(storingTo - storingFrom + 1))));
        }
        const Stored left = stored();
        EXPECT_EQ(left.withLines, 0);
        EXPECT_EQ(left.strayRows, 0);
        EXPECT_LE(left.mostRowsOfAnOrder, 1);
        if (trial.rowsLeft >= 0) {
            EXPECT_EQ(left.rows, trial.rowsLeft);
        } else {
            EXPECT_LE(left.rows, orders);
        }
        if (trial.point.isEmpty() && trial.rowsLeft >= 0) continue;

        // The database takes the lines again: the next reception stores every order whole, and no row.
        exec("DROP TRIGGER una_linea");
        const Reception recovery = world.receive();
        ASSERT_FALSE(recovery.killed) << recovery.output.toStdString();
        const Stored after = stored();
        EXPECT_EQ(after.withLines, orders);
        EXPECT_EQ(after.rows, left.rows);
        const Sqlite db(world.database());
        const Left whole = countLeft(db, lines);
        EXPECT_EQ(whole.headers, orders);
        EXPECT_EQ(whole.withoutLines + whole.partial + whole.wrongTotals + whole.repeatedOrders, 0);
    }
}
