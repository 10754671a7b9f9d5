/*
 * Guards the window's layout: the heights of the two lists and the chart are measured once after
 * the first refresh, then again after a large reception, a failed one and another refresh, and
 * must not move by a pixel.
 */
#include <QChartView>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTreeWidget>

#include "ReceptionFixture.h"

namespace
{

// How tall the console shows its lists and its chart.
struct Heights {
    int lastReception;
    int chart;
    int orders;
    bool operator==(const Heights&) const = default;
};

// GoogleTest finds this by its name and argument type, so it has to stay in the namespace of
// Heights.
void PrintTo(const Heights& h, std::ostream* os)
{
    *os << "last reception " << h.lastReception << ", chart " << h.chart << ", orders " << h.orders;
}

Heights heightsOf(const FrmTornavel& console)
{
    // Lets pending layout work finish first; otherwise the old heights would be read.
    QCoreApplication::processEvents();
    return {console.LstUltimaSincro->height(), console.MSChart1->height(), console.LstPedidos->height()};
}

} // namespace

class ConsoleLayout : public ReceptionFixture
{
};

TEST_F(ConsoleLayout, TheListsKeepTheirShareOfTheWindowThroughTheOperations)
{
    console.show();
    console.CmdActualizar_Click();
    const QSize size = console.size();
    const Heights shown = heightsOf(console);

    // A reception of many orders, then one that fails: long captions and summaries, a full list.
    QStringList orders;
    QStringList items;
    for (int i = 0; i < 80; ++i) {
        const QString pedido = QString::number(300000 + i);
        orders << orderLine({pedido, "PDA01", "1", "0001", "0001", "1", "2", "1", "4560.00", "2024-11-08 09:05:00",
                             "-31.4", "-64.1", "1", ""});
        items << pedido + "\t1\t1001\t1\t4560.00\t0\t4560.00\t";
    }
    platformHolds(orders, items);
    console.CmdRecibePedido_Click();
    ASSERT_EQ(console.LstUltimaSincro->topLevelItemCount(), 80);
    EXPECT_EQ(heightsOf(console), shown);
    // The last reception scrolls in its list.
    EXPECT_GT(console.LstUltimaSincro->verticalScrollBar()->maximum(), 0);

    // Without its batch file the next reception fails, which brings the long error caption into
    // play.
    QFile::remove(exchange.file("LeePedidos.cmd"));
    console.CmdRecibePedido_Click();
    console.CmdActualizar_Click();
    EXPECT_EQ(heightsOf(console), shown);
    EXPECT_EQ(console.size(), size);
}
