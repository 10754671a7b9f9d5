// The rule of a reception, over generated downloads of a bad day: every order of the download is stored whole
// (its header and each of its item lines once) or named, in the end box and in the daily log, with what was left
// out of it; the end box is "Proceso Finalizado!" only when no order is named. A day's faults: amounts and
// quantities that are not wholly numbers, a date that is none, unknown articles, a line total beyond any amount,
// a header missing, headers and lines the device sent twice, a second header of an order for another customer,
// and a download cut inside its last line. Each box is answered Ignore or Abort at random. After each bad day the
// sound download of the same orders is received: every order ends stored once and whole (but for its lines of
// articles that do not exist, which no download can mend).

#include <QRandomGenerator>

#include <map>

#include "ReceptionFixture.h"

namespace
{

struct DayOrder {
    QString pedido;
    QStringList header; // its 14 fields
    QStringList soundHeader;
    QList<QStringList> lines;
    QList<QStringList> soundLines; // its lines as the device meant them
    bool headerBad = false;        // no line of its header can be stored
    bool headerMissing = false;    // the download has no header of it
    bool conflict = false;         // a second header line for another customer
    bool lineBad = false;          // one of its lines cannot be stored
};

// A day of the generator: the orders, and the two files as the client would have left them (raw bytes).
struct Day {
    QList<DayOrder> orders;
    QByteArray headers;
    QByteArray items;
};

QByteArray crlf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

Day generateDay(quint32 seed)
{
    QRandomGenerator random(seed);
    const auto chance = [&](int percent) { return int(random.bounded(100)) < percent; };
    const auto pick = [&](const QStringList& from) { return from[int(random.bounded(int(from.size())))]; };
    // Where the download may end inside its last line: 0 nowhere, 1 in the item file, 2 in the header file.
    const int cut = chance(50) ? 0 : chance(50) ? 1 : 2;
    Day day;
    QStringList headerLines;
    QStringList itemLines;
    QString cutHeader;
    const int count = 4 + int(random.bounded(6));
    for (int o = 0; o < count; ++o) {
        DayOrder order;
        order.pedido = QStringLiteral("R%1%2").arg(seed).arg(o, 2, 10, QLatin1Char('0'));
        order.header = {order.pedido, "PDA01",
                        "2",          pick({"0001", "0004", "0014", "0031"}),
                        "0001",       "1",
                        "1",          "1",
                        "100.00",     "2024-11-08 09:05:00",
                        "-31.4",      "-64.1",
                        "2",          "PEDIDO " + order.pedido};
        order.soundHeader = order.header;
        if (chance(12)) {
            order.header[8] = pick({"12,50", "12abc", "1e"});
            order.headerBad = true;
        } else if (chance(6)) {
            order.header[9] = "AYER";
            order.headerBad = true;
        }
        const bool sameNumbers = chance(30); // some devices number every line 1
        const int lineCount = 1 + int(random.bounded(4));
        for (int l = 0; l < lineCount; ++l) {
            QStringList line{order.pedido,
                             sameNumbers ? "1" : QString::number(l + 1),
                             pick({"1001", "1003", "1018", "1019"}),
                             QString::number(1 + random.bounded(5)),
                             "0",
                             "0",
                             "0",
                             ""};
            QStringList sound = line;
            if (chance(8)) {
                line[3] = pick({"2,5", "UNO", "12abc", "1e", "8e12"});
                order.lineBad = true;
            } else if (chance(6)) {
                line[2] = "9999";
                sound[2] = "9999";
                order.lineBad = true;
            }
            if (!order.lines.contains(line) && !order.soundLines.contains(sound)) {
                order.lines << line;
                order.soundLines << sound;
            }
        }
        const QString headerLine = order.header.join(u'\t') + "\t3.2";
        if (cut == 2 && o == count - 1) {
            // Its only header line is the last of the file, cut after its customer field.
            cutHeader = QStringList(order.header.mid(0, 4)).join(u'\t') + "\t00";
            order.headerBad = true;
        } else if (chance(8)) {
            order.headerMissing = true;
        } else {
            headerLines << headerLine;
            if (chance(15)) headerLines << headerLine; // sent twice
            if (!order.headerBad && chance(8)) {
                QStringList other = order.header;
                other[3] = order.header[3] == "0004" ? "0014" : "0004";
                headerLines << other.join(u'\t') + "\t3.2";
                order.conflict = true;
            }
        }
        for (const QStringList& line : std::as_const(order.lines)) {
            itemLines << line.join(u'\t') + u'\t';
            if (chance(15)) itemLines << line.join(u'\t') + u'\t'; // sent twice
        }
        day.orders << order;
    }
    // The device's lines come in any order; each order's lines are imported together.
    for (qsizetype i = itemLines.size() - 1; i > 0; --i)
        itemLines.swapItemsAt(i, qsizetype(random.bounded(quint32(i + 1))));

    day.headers = crlf(headerLines) + cutHeader.toLatin1();
    day.items = crlf(itemLines);
    if (cut == 1) {
        // A line of its own, cut short: it cannot be stored.
        DayOrder& order = day.orders[int(random.bounded(int(day.orders.size())))];
        const QString line = order.pedido + "\t9\t1003\t1";
        day.items += line.left(line.size() - int(random.bounded(3))).toLatin1();
        order.lineBad = true;
        order.soundLines << QStringList{order.pedido, "9", "1003", "1", "0", "0", "0", ""};
    }
    return day;
}

// The same orders as their devices meant them: every header once, every line whole.
Day soundDay(const Day& bad)
{
    Day day;
    day.orders = bad.orders;
    QStringList headerLines;
    QStringList itemLines;
    for (const DayOrder& order : bad.orders) {
        headerLines << order.soundHeader.join(u'\t') + "\t3.2";
        for (const QStringList& line : order.soundLines)
            itemLines << line.join(u'\t') + u'\t';
    }
    day.headers = crlf(headerLines);
    day.items = crlf(itemLines);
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

} // namespace

class ReceptionRule : public ReceptionFixture
{
protected:
    // The order's stored lines, "article x quantity".
    QStringList storedLines(const QString& pedido)
    {
        QStringList stored;
        Recordset rs;
        ConexionDatos().AbrirRecordset("select trim(i.idarticulo), i.cantidad from v_mv_cpteinsumos i join v_mv_cpte c "
                                       "on c.tc = i.tc and c.idcomprobante = i.idcomprobante where c.tc = 'NP' and "
                                       "c.nrocomprobanteasociado = '" +
                                           pedido + "' order by 1, 2",
                                       rs);
        for (; !rs.EOF(); rs.MoveNext())
            stored << vb::CStr(rs.Fields(0).Value()) + " x " + vb::CStr(rs.Fields(1).Value());
        return stored;
    }
};

TEST_F(ReceptionRule, EveryOrderIsStoredWholeOrNamedOverGeneratedBadDays)
{
    writeBytes(exchange.file("LeePedidos.cmd"), "exit\r\n");
    const int days =
        qEnvironmentVariableIsSet("TORNAVEL_RULE_DAYS") ? qEnvironmentVariableIntValue("TORNAVEL_RULE_DAYS") : 24;
    const QRegularExpression namedEntry(
        "^\\t\\d\\d:\\d\\d:\\d\\d \\| demo \\| Pedido WEB (\\S+): (no grabado|\\d+ "
        "items? no grabados?)|^\\t.* \\| demo \\| Pedido WEB (\\S+) .*Revisar el pedido$");
    int named = 0;
    int whole = 0;
    for (int d = 1; d <= days; ++d) {
        const quint32 seed = quint32(d);
        SCOPED_TRACE("day " + std::to_string(d));
        const Day day = generateDay(seed);
        writeBytes(exchange.file("PEDIDOS.txt"), day.headers);
        writeBytes(exchange.file("PEDIDOSITEMS.txt"), day.items);
        RandomAnswers answers(seed);
        const qsizetype logBefore = log().size();
        console.CmdRecibePedido_Click();

        // What the daily log names.
        QSet<QString> namedOrders;
        for (const QString& entry : log().mid(logBefore)) {
            const QRegularExpressionMatch m = namedEntry.match(entry);
            if (m.hasMatch()) namedOrders << (m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(3));
        }
        const QString transmision = QString::number(state().mTransmision);
        EXPECT_EQ(value("select count(*) from v_mv_cpte where transmision = '" + transmision + "'"),
                  QString::number(state().mNuevos));
        for (const DayOrder& order : day.orders) {
            SCOPED_TRACE(order.pedido.toStdString());
            const QString vouchers =
                value("select count(*) from v_mv_cpte where nrocomprobanteasociado = '" + order.pedido + "'");
            const QString id =
                value("select idcomprobante from v_mv_cpte where tc = 'NP' and nrocomprobanteasociado = '" +
                      order.pedido + "'");
            // Its stored lines, each once, and its total their sum.
            QStringList stored = storedLines(order.pedido);
            EXPECT_LE(vouchers.toInt(), 1);
            EXPECT_EQ(value("select round(importe - (select coalesce(sum(total), 0) from v_mv_cpteinsumos i where "
                            "i.tc = c.tc and i.idcomprobante = c.idcomprobante), 4) from v_mv_cpte c where tc = 'NP' "
                            "and idcomprobante = '" +
                            id + "'"),
                      vouchers == "1" ? "0" : "<no row>")
                << stored.join(", ").toStdString() << " total "
                << value("select importe from v_mv_cpte where tc = 'NP' and idcomprobante = '" + id + "'")
                       .toStdString();
            QStringList expected;
            for (const QStringList& line : order.lines)
                expected << line[2] + " x " + vb::CStr(vb::Val(line[3]));
            expected.sort();
            stored.sort();
            // A line that cannot be stored (one cut short is not among its lines) keeps the order from being whole.
            const bool storedWhole = vouchers == "1" && stored == expected && !order.lineBad;
            const bool shouldBeWhole = !order.headerBad && !order.headerMissing && !order.lineBad;
            if (shouldBeWhole) {
                EXPECT_TRUE(storedWhole) << stored.join(", ").toStdString() << " for "
                                         << expected.join(", ").toStdString();
            }
            // Stored whole, or named; named when not whole, and when its headers disagree.
            EXPECT_EQ(namedOrders.contains(order.pedido), !storedWhole || order.conflict)
                << stored.join(", ").toStdString();
            // Never logged under a voucher number unless it has one.
            EXPECT_EQ(log().mid(logBefore).filter("Pedido WEB " + order.pedido + "  |||  Pedido Interno").size(),
                      vouchers == "1" ? 1 : 0);
            named += namedOrders.contains(order.pedido);
            whole += storedWhole;
        }
        // The end box: the plain "Proceso Finalizado!" only when no order is named.
        ASSERT_FALSE(answers.boxes().isEmpty());
        const ScriptedDialogs::Box& end = answers.boxes().last();
        if (namedOrders.isEmpty()) {
            EXPECT_TRUE(end.prompt.startsWith("Proceso Finalizado!")) << end.prompt.toStdString();
            EXPECT_TRUE(console.LblUltimaSincro->text().startsWith("Proceso Finalizado "));
        } else {
            EXPECT_FALSE(end.prompt.startsWith("Proceso Finalizado")) << end.prompt.toStdString();
            EXPECT_NE(end.buttons & vb::vbInformation, vb::vbInformation);
            for (const QString& pedido : std::as_const(namedOrders))
                EXPECT_TRUE(end.prompt.contains("Pedido WEB " + pedido)) << end.prompt.toStdString();
            EXPECT_FALSE(console.LblUltimaSincro->text().startsWith("Proceso Finalizado"));
            EXPECT_FALSE(log().last(2).first().endsWith("Recibe Pedidos Proceso Finalizado"));
        }

        // The sound download of the same orders: each ends stored once and whole.
        const Day sound = soundDay(day);
        writeBytes(exchange.file("PEDIDOS.txt"), sound.headers);
        writeBytes(exchange.file("PEDIDOSITEMS.txt"), sound.items);
        RandomAnswers secondAnswers(seed + 1000);
        console.CmdRecibePedido_Click();
        for (const DayOrder& order : sound.orders) {
            SCOPED_TRACE("after the sound download, " + order.pedido.toStdString());
            EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado = '" + order.pedido + "'"),
                      "1");
            QStringList expected;
            for (const QStringList& line : order.soundLines)
                if (line[2] != "9999") expected << line[2] + " x " + vb::CStr(vb::Val(line[3]));
            expected.sort();
            QStringList stored = storedLines(order.pedido);
            stored.sort();
            EXPECT_EQ(stored, expected);
            EXPECT_EQ(value("select round(importe - (select coalesce(sum(total), 0) from v_mv_cpteinsumos i where "
                            "i.tc = c.tc and i.idcomprobante = c.idcomprobante), 4) from v_mv_cpte c where tc = 'NP' "
                            "and nrocomprobanteasociado = '" +
                            order.pedido + "'"),
                      "0");
        }
    }
    std::printf("%d generated days: %d orders stored whole, %d named\n", days, whole, named);
}
