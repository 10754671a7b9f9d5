// Orders that hold every control byte and every byte above ASCII, received as an operator receives them: a real
// reception in a process of its own (reception_runner, the console with its real batch file and platform
// client). Each byte stands at the start, in the middle and at the end of each field the import reads, one
// order or item per case. The reception must end as any reception ends, and every line of the downloaded files
// must be stored or reported: a stored order keeps its number and its comment as they came; a line that is not
// stored is named in the daily log.

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdio>

#include "ReceptionProcess.h"
#include "platform/AnsiFile.h"
#include "platform/Vb.h"
#include "sync/OrderLineReader.h"

namespace
{

QList<unsigned char> hostileBytes()
{
    QList<unsigned char> bytes;
    for (int b = 0x00; b <= 0xFF; ++b)
        if (b < 0x20 || b >= 0x7F) bytes.append(static_cast<unsigned char>(b));
    return bytes;
}

// `base` with the character of `byte` (as the order files are read) at its start, in its middle or at its end.
QString placed(const QString& base, unsigned char byte, int position)
{
    const QString c = ansi::decode(QByteArray(1, char(byte)));
    if (position == 0) return c + base;
    if (position == 1) return base.left(base.size() / 2) + c + base.mid(base.size() / 2);
    return base + c;
}

struct Field {
    int index;
    QString base; // empty: the order number
};

// The day: an order per case, of customer 14 (who has no salesman of its own, so the device's is stored). The
// orders whose number holds the byte have an item under that number, and the item cases ride on the first
// orders whose byte is elsewhere, one each.
void seedHostileDay(const QString& platform, int& orderCount)
{
    const QList<Field> headerFields{
        {0, {}}, {2, "12"}, {3, "14"}, {6, "11"}, {8, "100.00"}, {9, "2024-11-08 09:05:00"}, {13, "PEDIDO DE PRUEBA"}};
    const QList<Field> itemFields{{2, "1001"}, {3, "25"}};
    const QList<unsigned char> bytes = hostileBytes();

    QList<QStringList> itemCases;
    for (const Field& field : itemFields)
        for (const unsigned char byte : bytes)
            for (int position = 0; position < 3; ++position) {
                QStringList item = platformItem(QString(), "1", "1001", "25");
                item[field.index] = placed(field.base, byte, position);
                itemCases << item;
            }

    QStringList orders;
    QStringList items;
    int n = 0;
    qsizetype nextItemCase = 0;
    for (const Field& field : headerFields)
        for (const unsigned char byte : bytes)
            for (int position = 0; position < 3; ++position) {
                const QString pedido = QStringLiteral("9%1").arg(++n, 5, 10, QLatin1Char('0'));
                QStringList header = platformOrder(pedido, "12", "14", "PEDIDO DE PRUEBA");
                header[field.index] =
                    field.base.isEmpty() ? placed(pedido, byte, position) : placed(field.base, byte, position);
                orders << header.join(u'\t');
                QStringList item;
                if (field.index == 0)
                    item = platformItem(QString(), "1", "1001", "25");
                else if (nextItemCase < itemCases.size())
                    item = itemCases[nextItemCase++];
                else
                    continue;
                item[0] = header[0];
                items << item.join(u'\t');
            }
    writeAnsiLines(platform + "/PEDIDOS.txt", orders);
    writeAnsiLines(platform + "/PEDIDOSITEMS.txt", items);
    QFile::remove(platform + "/transmitidos.lst");
    orderCount = n;
}

// The lines of a file of the exchange folder, named without regard to case.
QStringList downloaded(const QString& folder, const QString& name)
{
    for (const QString& file : QDir(folder).entryList(QDir::Files))
        if (file.compare(name, Qt::CaseInsensitive) == 0) return readAnsiLines(folder + u'/' + file);
    ADD_FAILURE() << name.toStdString() << " was not downloaded";
    return {};
}

// A line as a test failure shows it: control characters as \xNN.
std::string shown(const QString& line)
{
    QString out;
    for (const QChar c : line)
        out += (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
                   ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                   : QString(c);
    return out.toStdString();
}

} // namespace

TEST(HostileOrders, EveryByteOfAReceivedTextIsStoredOrReportedAndNeverEndsTheReception)
{
    ASSERT_TRUE(QFile::exists(binPath("reception_runner"))) << "reception_runner is not built";
    ASSERT_TRUE(QFile::exists(binPath("CaravexWS3.jar"))) << "CaravexWS3.jar is not built";
    ReceptionWorld world;
    int orders = 0;
    seedHostileDay(world.platform(), orders);
    world.freshDatabase();

    const Reception run = world.receive();
    ASSERT_FALSE(run.killed) << "the reception ended on a signal after: " << run.output.toStdString();
    // It ends as a reception that could not store every order ends: naming them.
    ASSERT_TRUE(run.output.contains("summary: Recepcion Incompleta")) << run.output.toStdString();

    // What the daily log names: the lines of the error entries (their last part), the orders it logged as
    // stored and those whose insert failed (logged as not stored), the orders whose voucher is missing, the
    // missing articles and the repeated orders.
    QSet<QString> loggedLines, insertedOrders, failedOrders, repeatedOrders, missingVouchers, missingArticles;
    const QRegularExpression named("^(?:Pedido WEB (.*)  \\|\\|\\|  (?:Pedido Interno .*|NO GRABADO  \\|\\|\\|  Numero "
                                   "usado .*)|Pedido WEB (.*) repetido en el "
                                   "archivo.*|comprobante cabecera (.*) NO EXISTE|IDARTICULO (.*) NO EXISTE)$");
    const QStringList entries = readAnsiLines(world.dailyLog());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString last = entries[i].mid(entries[i].lastIndexOf(" | ") + 3);
        loggedLines.insert(last);
        const QRegularExpressionMatch m = named.match(last);
        if (!m.hasMatch()) continue;
        const bool failed = last.contains("  |||  NO GRABADO  |||  ");
        QSet<QString>* sets[] = {failed ? &failedOrders : &insertedOrders, &repeatedOrders, &missingVouchers,
                                 &missingArticles};
        for (int k = 1; k <= 4; ++k)
            if (m.capturedStart(k) >= 0) sets[k - 1]->insert(m.captured(k));
    }

    // The orders of this reception: number, comment and lines.
    QHash<QString, QStringList> stored;
    {
        const Sqlite db(world.database());
        for (const QStringList& row :
             db.table("SELECT c.NROCOMPROBANTEASOCIADO, c.COMENTARIOS, (SELECT count(*) FROM V_MV_CPTEINSUMOS i WHERE "
                      "i.TC = c.TC AND i.IDCOMPROBANTE = c.IDCOMPROBANTE) FROM V_MV_CPTE c WHERE c.TC = 'NP' AND "
                      "c.TRANSMISION = (SELECT max(TRANSMISION) FROM V_MV_CPTE)"))
            stored.insert(row[0], row);
        EXPECT_EQ(db.rows("PRAGMA integrity_check"), "ok");
    }

    int headersStored = 0;
    for (const QString& line : downloaded(world.exchange(), "Pedidos.txt")) {
        if (line.isEmpty()) continue;
        const QStringList f = splitOrderLine(line, kHeaderFieldCount);
        const QString pedido = f.value(0);
        if (stored.contains(pedido)) {
            ++headersStored;
            if (f.size() > 13) {
                EXPECT_EQ(stored[pedido][1], f[13]) << shown(line);
            }
            continue;
        }
        EXPECT_FALSE(insertedOrders.contains(pedido)) << "logged as stored, stored as another: " << shown(line);
        EXPECT_TRUE(loggedLines.contains(line) || failedOrders.contains(pedido))
            << "neither stored nor reported: " << shown(line);
    }
    int itemsStored = 0;
    for (const QString& line : downloaded(world.exchange(), "PedidosItems.txt")) {
        if (line.isEmpty() || isClientErrorLine(line)) continue;
        const QStringList f = splitOrderLine(line, kItemFieldCount);
        const QString pedido = f.value(0);
        if (stored.contains(pedido) && stored[pedido][2] != "0") {
            ++itemsStored;
            continue;
        }
        // An item without an order number is passed over (its header was reported); the others are named.
        const bool reported = pedido.isEmpty() || loggedLines.contains(line) ||
                              missingVouchers.contains(vb::Trim(pedido)) ||
                              missingArticles.contains(vb::Trim(f.value(2))) || repeatedOrders.contains(pedido);
        EXPECT_TRUE(reported) << "neither stored nor reported: " << shown(line);
    }
    std::printf("%d orders with hostile bytes received in %lld ms: %d headers and %d items stored, the rest reported\n",
                orders, static_cast<long long>(run.ms), headersStored, itemsStored);
    EXPECT_GT(headersStored, orders / 2);
}
