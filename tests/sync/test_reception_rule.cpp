// The rule of a reception, over generated downloads of a bad day: every order of the download is stored whole
// (its header and each of its item lines once) or named, in the end box and in the daily log, with what was left
// out of it; the end box is "Proceso Finalizado!" only when no order is named. A day's faults: amounts and
// quantities that are not wholly numbers ("12,50" among them), a date that is none, unknown articles, a line total
// beyond any amount, a header missing, headers and lines the device sent twice, a second header of an order for
// another customer, a download cut inside its last line (after a TAB, before a lone CR, inside the order number, or
// anywhere), marks that are no data (a byte-order mark, an end-of-file mark), lines the database refuses, rejects or
// ends the transaction of, lines of orders an earlier reception stored (copies, and lines the device added since),
// and orders whose numbers the database takes as another order's of the day (another letter case). Each box is
// answered Ignore or Abort at random. After each bad day a second bad download of the same orders is received, then
// the sound download: every order ends stored once and whole (but for its lines of articles that do not exist, and
// the lines added to orders received before, which no download can mend), and an order whose number the database
// takes as another's is never stored.

#include <QRandomGenerator>

#include "ReceptionFixture.h"

namespace
{

// Quantities the database refuses (a full disk), rejects (a rule of its own) or ends the transaction of while a bad
// download is received.
const QString kRefused = QStringLiteral("77");
const QString kRejected = QStringLiteral("78");
const QString kEnded = QStringLiteral("79");

struct DayOrder {
    QString pedido;
    QStringList header;            // its 14 fields as the device meant them
    QList<QStringList> lines;      // its lines as the device meant them
    bool received = false;         // an earlier reception stored it, with its lines
    bool twin = false;             // its number is another order's of the day in another letter case
    QList<QStringList> addedLines; // lines the device added after it was received
};

// The line as it is stored: "article x quantity".
QString stored(const QStringList& line)
{
    return line[2] + " x " + vb::CStr(vb::Val(line[3]));
}

// What the order holds once stored whole: its lines, but those of articles that do not exist; an order received
// before keeps the lines it was stored with.
QStringList wholeLines(const DayOrder& order)
{
    QStringList lines;
    for (const QStringList& line : order.lines)
        if (line[2] != "9999") lines << stored(line);
    lines.sort();
    return lines;
}

QByteArray crlf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

QString headerText(const QStringList& fields)
{
    return fields.join(u'\t') + "\t3.2";
}

QString itemText(const QStringList& fields)
{
    return fields.join(u'\t') + u'\t';
}

// The orders of a day: numbered "R<day>-<n>", some of them received before the day, some with a twin.
QList<DayOrder> generateOrders(quint32 seed)
{
    QRandomGenerator random(seed);
    const auto chance = [&](int percent) { return int(random.bounded(100)) < percent; };
    const auto pick = [&](const QStringList& from) { return from[int(random.bounded(int(from.size())))]; };
    QList<DayOrder> orders;
    const int count = 4 + int(random.bounded(6));
    for (int o = 0; o < count; ++o) {
        DayOrder order;
        order.pedido = QStringLiteral("R%1-%2").arg(seed).arg(o, 2, 10, QLatin1Char('0'));
        order.header = {order.pedido, "PDA01",
                        "2",          pick({"0001", "0004", "0014", "0003"}),
                        "0001",       "1",
                        "1",          "1",
                        "100.00",     "2024-11-08 09:05:00",
                        "-31.4",      "-64.1",
                        "2",          "PEDIDO " + order.pedido};
        order.received = chance(15);
        const bool sameNumbers = chance(30); // some devices number every line 1
        const int lineCount = 1 + int(random.bounded(4));
        for (int l = 0; l < lineCount; ++l) {
            QStringList line{order.pedido,
                             sameNumbers ? "1" : QString::number(l + 1),
                             pick({"1001", "1003", "1018", "1019", "1010"}),
                             QString::number(1 + random.bounded(5)),
                             "0",
                             "0",
                             "0",
                             ""};
            if (chance(6)) line[2] = "9999";
            if (!order.received && chance(6)) line[3] = pick({kRefused, kRejected, kEnded});
            if (!order.lines.contains(line)) order.lines << line;
        }
        if (order.received && chance(40))
            order.addedLines << QStringList{order.pedido, "8", "1003", "6", "0", "0", "0", ""};
        orders << order;
        // Its twin: the same number in small letters, for another customer.
        if (!order.received && chance(10)) {
            DayOrder twin = order;
            twin.pedido = order.pedido.toLower();
            twin.twin = true;
            twin.header[0] = twin.pedido;
            twin.header[3] = "0020";
            for (QStringList& line : twin.lines)
                line[0] = twin.pedido;
            orders << twin;
        }
    }
    return orders;
}

// What a download does to each order, for the checks.
struct Fate {
    bool headerOut = false; // no header line of it can be stored (bad, cut, or missing)
    bool lineBad = false;   // a line of it cannot be stored
    bool headerCut = false; // its header line is the one the download cut, after its number
    bool conflict = false;  // a second header line says otherwise
    bool named = false;     // named whatever becomes of it (a line of an unknown article, lines added, a twin)
};

// A download of the day's orders: the two files as the client would have left them (raw bytes), and what it does to
// each order. A sound download is every order once, as its device meant it.
struct Download {
    QByteArray headers;
    QByteArray items;
    QHash<QString, Fate> fates;
    bool refusal = false; // the database may refuse a write: the orders after it are left for later
};

// A sound download of the orders; `received` for the reception that stored them before the day, without the lines
// their devices added later.
Download soundDownload(const QList<DayOrder>& orders, bool received = false)
{
    Download day;
    QStringList headerLines;
    QStringList itemLines;
    for (const DayOrder& order : orders) {
        headerLines << headerText(order.header);
        for (const QStringList& line : received ? order.lines : order.lines + order.addedLines)
            itemLines << itemText(line);
        Fate& fate = day.fates[order.pedido];
        fate.named = order.twin || !order.addedLines.isEmpty();
        for (const QStringList& line : order.lines)
            fate.named = fate.named || line[2] == "9999";
    }
    day.headers = crlf(headerLines);
    day.items = crlf(itemLines);
    return day;
}

Download badDownload(const QList<DayOrder>& orders, quint32 seed)
{
    QRandomGenerator random(seed);
    const auto chance = [&](int percent) { return int(random.bounded(100)) < percent; };
    const auto pick = [&](const QStringList& from) { return from[int(random.bounded(int(from.size())))]; };
    Download day;
    QStringList headerLines;
    QStringList itemLines;
    // Orders whose number another of the day has in another letter case keep their header first in the file.
    QSet<QString> withTwin;
    for (const DayOrder& order : orders)
        if (order.twin) withTwin << order.pedido.toUpper();
    for (const DayOrder& order : orders) {
        Fate& fate = day.fates[order.pedido];
        fate.named = order.twin;
        QStringList header = order.header;
        if (chance(12)) {
            header[8] = pick({"12,50", "12abc", "1e"});
            fate.headerOut = !order.received;
        } else if (chance(6)) {
            header[9] = "AYER";
            fate.headerOut = !order.received;
        }
        if (!order.twin && !withTwin.contains(order.pedido) && chance(8)) {
            fate.headerOut = !order.received;
        } else {
            headerLines << headerText(header);
            if (chance(15)) headerLines << headerText(header); // sent twice
            if (!fate.headerOut && !order.received && !order.twin && chance(8)) {
                QStringList other = header;
                other[3] = header[3] == "0004" ? "0014" : "0004";
                headerLines << headerText(other);
                fate.conflict = true;
            }
        }
        QList<QStringList> lines = order.lines + order.addedLines;
        fate.named = fate.named || !order.addedLines.isEmpty();
        for (QStringList& line : lines) {
            if (chance(8)) {
                line[3] = pick({"2,5", "12,50", "UNO", "12abc", "1e", "8e12"});
                fate.lineBad = true;
            }
            fate.named = fate.named || line[2] == "9999";
            day.refusal = day.refusal || (!order.received && !order.twin && line[3] == kRefused);
            fate.lineBad = fate.lineBad || line[3] == kRejected || line[3] == kEnded;
            itemLines << itemText(line);
            if (chance(15)) itemLines << itemText(line); // sent twice
        }
    }
    // The device's lines come in any order; each order's lines are imported together.
    for (qsizetype i = itemLines.size() - 1; i > 0; --i)
        itemLines.swapItemsAt(i, qsizetype(random.bounded(quint32(i + 1))));
    day.headers = crlf(headerLines);
    day.items = crlf(itemLines);

    // Where the download may end inside its last line: in the item file or in the header file, and how.
    const int cut = chance(50) ? 0 : chance(60) ? 1 : 2;
    QList<const DayOrder*> plain;
    for (const DayOrder& order : orders)
        if (!order.twin && !withTwin.contains(order.pedido)) plain << &order;
    if (cut == 1) {
        const DayOrder& order = orders[int(random.bounded(int(orders.size())))];
        const QString line = itemText({order.pedido, "9", "1003", "1", "0", "0", "0", ""});
        const int how = int(random.bounded(4));
        if (how == 0) {
            day.items += line.left(line.indexOf("\t1\t0") + 1).toLatin1(); // after a TAB
        } else if (how == 1) {
            day.items += line.toLatin1() + "\r"; // a lone CR
        } else if (how == 2) {
            day.items += line.left(line.size() - 1 - int(random.bounded(6))).toLatin1(); // anywhere after its number
        } else {
            // Inside its number: every order whose number begins so may have lost the line.
            const QString partial = order.pedido.left(1 + int(random.bounded(quint32(order.pedido.size() - 1))));
            day.items += partial.toLatin1();
            for (const DayOrder& other : orders)
                if (other.pedido.startsWith(partial)) day.fates[other.pedido].lineBad = true;
        }
        if (how != 3) day.fates[order.pedido].lineBad = true;
    } else if (cut == 2 && !plain.isEmpty()) {
        // The header file ends inside a header of its own, after its customer field or inside its number; the
        // order's other header lines are not in the file.
        const DayOrder& order = *plain[int(random.bounded(int(plain.size())))];
        QStringList kept;
        for (const QString& line : QString::fromLatin1(day.headers).split("\r\n", Qt::SkipEmptyParts))
            if (!line.startsWith(order.pedido + u'\t')) kept << line;
        const bool wholeNumber = random.bounded(2) == 0;
        const QString cutHeader = wholeNumber
                                      ? QStringList(order.header.mid(0, 4)).join(u'\t') + "\t00"
                                      : order.pedido.left(1 + int(random.bounded(quint32(order.pedido.size() - 1))));
        day.headers = crlf(kept) + cutHeader.toLatin1();
        Fate& fate = day.fates[order.pedido];
        fate.headerOut = true;
        // A header line, with its number, of an order stored before is named for review.
        fate.headerCut = wholeNumber;
    }
    // Marks that are no data.
    if (chance(20)) day.headers.prepend("\xEF\xBB\xBF");
    if (chance(20)) day.items.prepend("\xEF\xBB\xBF");
    if (cut != 2 && chance(20)) day.headers += "\x1A";
    if (cut != 1 && chance(20)) day.items += "\x1A";
    return day;
}

// Boxes that ask (Abort, Retry, Ignore) are answered Abort or Ignore at random; the others with their default.
class RandomAnswers : public ScriptedDialogs
{
public:
    explicit RandomAnswers(quint32 seed) : m_random(seed) {}
    int msgBox(const QString& prompt, int buttons, const QString& title) override
    {
        if ((buttons & 7) == vb::vbAbortRetryIgnore)
            queueAnswer(m_random.bounded(2) == 0 ? int(vb::vbAbort) : int(vb::vbIgnore));
        return ScriptedDialogs::msgBox(prompt, buttons, title);
    }

private:
    QRandomGenerator m_random;
};

// The order's number as a condition that tells letter cases apart.
QString sameNumber(const QString& column, const QString& pedido)
{
    return "cast(" + column + " as blob) = cast('" + pedido + "' as blob)";
}

} // namespace

class ReceptionRule : public ReceptionFixture
{
protected:
    // The order's stored lines, "article x quantity", sorted.
    QStringList storedLines(const QString& pedido)
    {
        QStringList lines;
        Recordset rs;
        ConexionDatos().AbrirRecordset("select trim(i.idarticulo), i.cantidad from v_mv_cpteinsumos i join v_mv_cpte c "
                                       "on c.tc = i.tc and c.idcomprobante = i.idcomprobante where c.tc = 'NP' and " +
                                           sameNumber("c.nrocomprobanteasociado", pedido),
                                       rs);
        for (; !rs.EOF(); rs.MoveNext())
            lines << vb::CStr(rs.Fields(0).Value()) + " x " + vb::CStr(rs.Fields(1).Value());
        lines.sort();
        return lines;
    }
    int vouchersOf(const QString& pedido)
    {
        return value("select count(*) from v_mv_cpte where tc = 'NP' and " +
                     sameNumber("nrocomprobanteasociado", pedido))
            .toInt();
    }
    // Vouchers of the day whose amount is not the sum of their lines: with lines, or without any (an order left for
    // later has none, and an amount of 0), but for those a refusing database left with the header's amount.
    int wrongTotals(const QString& seed, bool refusal)
    {
        return value("select count(*) from v_mv_cpte c where tc = 'NP' and nrocomprobanteasociado like 'R" + seed +
                     "-%' and round(importe - (select coalesce(sum(total), 0) from v_mv_cpteinsumos i where i.tc = "
                     "c.tc and i.idcomprobante = c.idcomprobante), 4) <> 0" +
                     (refusal ? QString(" and exists (select 1 from v_mv_cpteinsumos i where i.tc = c.tc and "
                                        "i.idcomprobante = c.idcomprobante)")
                              : QString()))
            .toInt();
    }
    // The triggers of a bad database, while a bad download is received.
    void badDatabase(bool bad)
    {
        const struct {
            const char* name;
            const QString& quantity;
            const char* raise;
        } triggers[] = {{"disco_lleno", kRefused, "ABORT, 'database or disk is full'"},
                        {"regla_propia", kRejected, "ABORT, 'el pedido no cumple una regla de la base'"},
                        {"interbloqueo", kEnded, "ROLLBACK, 'elegida como victima de un interbloqueo'"}};
        for (const auto& t : triggers) {
            database.exec(QString("DROP TRIGGER IF EXISTS ") + t.name);
            if (bad)
                database.exec(QString("CREATE TRIGGER %1 BEFORE INSERT ON V_MV_CPTEINSUMOS WHEN NEW.CANTIDAD = %2 "
                                      "BEGIN SELECT RAISE(%3); END")
                                  .arg(t.name, t.quantity, t.raise));
        }
    }
    void receive(const QByteArray& headers, const QByteArray& items, quint32 seed)
    {
        writeBytes(exchange.file("PEDIDOS.txt"), headers);
        writeBytes(exchange.file("PEDIDOSITEMS.txt"), items);
        RandomAnswers answers(seed);
        const qsizetype logBefore = log().size();
        console.CmdRecibePedido_Click();
        ASSERT_FALSE(answers.boxes().isEmpty());
        m_end = answers.boxes().last().prompt;
        m_endButtons = answers.boxes().last().buttons;
        m_log = log().mid(logBefore);
    }
    // What the daily log names of the last reception.
    QSet<QString> namedOrders() const
    {
        static const QRegularExpression namedEntry(
            "^\\t\\d\\d:\\d\\d:\\d\\d \\| demo \\| Pedido WEB (\\S+): (no grabado|\\d+ items? (no grabados?|de un "
            "pedido ya recibido))|^\\t.* \\| demo \\| Pedido WEB ([^\\s:]+):? .*Revisar el pedido$");
        QSet<QString> named;
        for (const QString& entry : m_log) {
            const QRegularExpressionMatch m = namedEntry.match(entry);
            if (m.hasMatch()) named << (m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(4));
        }
        return named;
    }

    QString m_end;
    int m_endButtons = 0;
    QStringList m_log;
};

TEST_F(ReceptionRule, EveryOrderIsStoredWholeOrNamedOverGeneratedBadDays)
{
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    const int days =
        qEnvironmentVariableIsSet("TORNAVEL_RULE_DAYS") ? qEnvironmentVariableIntValue("TORNAVEL_RULE_DAYS") : 24;
    int named = 0;
    int whole = 0;
    for (int d = 1; d <= days; ++d) {
        const quint32 seed = quint32(d);
        SCOPED_TRACE("day " + std::to_string(d));
        const QList<DayOrder> orders = generateOrders(seed);

        // An earlier reception stored some of the orders with their lines.
        QList<DayOrder> earlier;
        for (const DayOrder& order : orders)
            if (order.received) earlier << order;
        if (!earlier.isEmpty()) {
            const Download before = soundDownload(earlier, true);
            ASSERT_NO_FATAL_FAILURE(receive(before.headers, before.items, seed + 3000));
        }
        QHash<QString, QStringList> before;
        for (const DayOrder& order : orders)
            before[order.pedido] = storedLines(order.pedido);

        // Two bad downloads of the day, then the sound one.
        bool refusal = false;
        for (int b = 0; b < 2; ++b) {
            SCOPED_TRACE(b == 0 ? "the first bad download" : "the second bad download");
            const Download bad = badDownload(orders, seed * 7 + quint32(b));
            badDatabase(true);
            ASSERT_NO_FATAL_FAILURE(receive(bad.headers, bad.items, seed + 1000 * quint32(b + 1)));
            badDatabase(false);

            const QSet<QString> namedNow = namedOrders();
            const QString transmision = QString::number(state().mTransmision);
            EXPECT_EQ(value("select count(*) from v_mv_cpte where transmision = '" + transmision + "'"),
                      QString::number(state().mNuevos));
            refusal = refusal || bad.refusal;
            EXPECT_EQ(wrongTotals(QString::number(seed), refusal), 0);
            for (const DayOrder& order : orders) {
                SCOPED_TRACE(order.pedido.toStdString());
                const Fate fate = bad.fates.value(order.pedido);
                const int vouchers = vouchersOf(order.pedido);
                const QStringList lines = storedLines(order.pedido);
                EXPECT_LE(vouchers, order.twin ? 0 : 1);
                // An order's lines are stored all or none; what was stored whole stays as it was.
                EXPECT_TRUE(lines.isEmpty() || lines == wholeLines(order)) << lines.join(", ").toStdString();
                const bool wholeBefore = !before[order.pedido].isEmpty();
                if (wholeBefore) {
                    EXPECT_EQ(lines, before[order.pedido]);
                }
                const bool storedWhole = vouchers == 1 && lines == wholeLines(order);
                // Stored whole, or named; named too when its download says so (a line of an unknown article, lines
                // added to an order received before, a twin, its header line cut), when a second header of an order
                // not stored before says otherwise, and when a line of an order stored before cannot be read. Once the
                // database refused a write, the orders after it are named without being looked up: it is not waited for
                // again.
                if (!storedWhole || fate.named || fate.headerCut || (fate.conflict && !wholeBefore) ||
                    (fate.lineBad && wholeBefore)) {
                    EXPECT_TRUE(namedNow.contains(order.pedido)) << lines.join(", ").toStdString();
                } else if (!bad.refusal) {
                    EXPECT_FALSE(namedNow.contains(order.pedido)) << lines.join(", ").toStdString() << "\n"
                                                                  << m_end.toStdString();
                }
                // An order its download gives sound is stored whole, unless the database refused a write.
                if (!order.twin && !fate.headerOut && !fate.lineBad && !bad.refusal) {
                    EXPECT_TRUE(storedWhole)
                        << lines.join(", ").toStdString() << " for " << wholeLines(order).join(", ").toStdString();
                }
                // Never logged under a voucher number unless it has one.
                EXPECT_LE(m_log.filter("Pedido WEB " + order.pedido + "  |||  Pedido Interno").size(), vouchers);
                if (b == 0) {
                    named += namedNow.contains(order.pedido);
                    whole += storedWhole;
                }
                before[order.pedido] = storedWhole ? lines : QStringList();
            }
            // The end box: the plain "Proceso Finalizado!" only when no order is named, and never a failure when
            // an order was stored.
            if (namedNow.isEmpty()) {
                EXPECT_TRUE(m_end.startsWith("Proceso Finalizado!")) << m_end.toStdString();
                EXPECT_TRUE(console.LblUltimaSincro->text().startsWith("Proceso Finalizado "));
            } else {
                EXPECT_FALSE(m_end.startsWith("Proceso Finalizado")) << m_end.toStdString();
                EXPECT_NE(m_endButtons & vb::vbInformation, vb::vbInformation);
                for (const QString& pedido : namedNow)
                    EXPECT_TRUE(m_end.contains("Pedido WEB " + pedido)) << m_end.toStdString();
                EXPECT_FALSE(console.LblUltimaSincro->text().startsWith("Proceso Finalizado"));
                EXPECT_FALSE(m_log.last(2).first().endsWith("Recibe Pedidos Proceso Finalizado"));
            }
        }

        // The sound download of the same orders: each ends stored once and whole; a twin is never stored.
        const Download sound = soundDownload(orders);
        ASSERT_NO_FATAL_FAILURE(receive(sound.headers, sound.items, seed + 5000));
        const QSet<QString> namedNow = namedOrders();
        for (const DayOrder& order : orders) {
            SCOPED_TRACE("after the sound download, " + order.pedido.toStdString());
            EXPECT_EQ(vouchersOf(order.pedido), order.twin ? 0 : 1);
            if (!order.twin) {
                EXPECT_EQ(storedLines(order.pedido), wholeLines(order));
            }
            EXPECT_EQ(namedNow.contains(order.pedido), sound.fates.value(order.pedido).named);
        }
        EXPECT_EQ(wrongTotals(QString::number(seed), false), 0);
        EXPECT_EQ(namedNow.isEmpty(), m_end.startsWith("Proceso Finalizado!")) << m_end.toStdString();
    }
    std::printf("%d generated days: %d orders stored whole, %d named after the first bad download\n", days, whole,
                named);
}
