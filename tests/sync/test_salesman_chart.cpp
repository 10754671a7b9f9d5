/*
 * Checks the bar chart of order totals per salesman against rows written to a test database. Each
 * test fills the database through a fixture, lets the console draw, and reads the Qt chart back as
 * plain lists, so that names, values and column labels can be compared whole. The last test also
 * calls the data function directly, to check its limit without drawing.
 */
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>

#include "SyncTestSupport.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "sync/FrmTornavel.h"
#include "sync/SalesmanChart.h"

namespace
{

QString order(int number, const QString& salesman, const QString& amount, const QString& reference = "'1'")
{
    // The three text arguments are SQL fragments, so a caller supplies the quotes itself and can
    // pass NULL. Number 1 gives the key '000100000001X'.
    return QString("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, IDVENDEDOR, IMPORTE, NROCOMPROBANTEASOCIADO) VALUES "
                   "('0001%1X', 'NP', %2, %3, %4)")
        .arg(number, 8, 10, QChar('0'))
        .arg(salesman, amount, reference);
}

// The chart as a grid: per bar set its name and its values.
QList<QPair<QString, QList<qreal>>> grid(QChart* chart)
{
    QList<QPair<QString, QList<qreal>>> rows;
    for (QAbstractSeries* series : chart->series()) {
        // The cast is unchecked: it holds only while the chart has nothing but bar series.
        for (QBarSet* set : static_cast<QBarSeries*>(series)->barSets()) {
            QList<qreal> values;
            for (int i = 0; i < set->count(); ++i)
                values << set->at(i);
            rows.append({set->label(), values});
        }
    }
    return rows;
}

// The column labels as they read (without the invisible marks that keep equal labels apart).
QStringList columns(QChart* chart)
{
    const auto axes = chart->axes(Qt::Horizontal);
    QStringList labels = axes.isEmpty() ? QStringList() : static_cast<QBarCategoryAxis*>(axes.first())->categories();
    for (QString& label : labels)
        label.remove(QChar(0x200B));
    return labels;
}

} // namespace

TEST(SalesmanChart, OneSeriesPerSalesmanWithItsTotalOnTheDiagonal)
{
    ConsoleFixture fixture(true, false,
                           {order(1, "'   1'", "100"), order(2, "'   1'", "50.5"), order(3, "'   2'", "20"),
                            order(4, "'  12'", "7.25"), order(5, "'   2'", "1000", "''"),
                            order(6, "'   2'", "1000", "NULL")});
    FrmTornavel console;
    console.CargarGrafico();
    QChart* chart = console.MSChart1->chart();
    EXPECT_EQ(chart->series().size(), 1);
    // Orders 1 and 2 add up to 150.5. Orders 5 and 6, with an empty and a NULL reference, would
    // lift salesman 2 far above 20 if they counted.
    EXPECT_EQ(grid(chart), (QList<QPair<QString, QList<qreal>>>{
                               {"   1", {150.5, 0, 0}}, {"   2", {0, 20, 0}}, {"  12", {0, 0, 7.25}}}));
    EXPECT_EQ(columns(chart), (QStringList{"150.5", "20", "7.25"}));
    EXPECT_TRUE(chart->legend()->isVisible());

    // Called again, it shows the grid anew.
    fixture.database.exec(order(7, "'   3'", "7.25"));
    console.CargarGrafico();
    EXPECT_EQ(grid(chart).size(), 4);
    // Two salesmen with the same total must keep two columns, though a QBarCategoryAxis takes a
    // category only once; hence the marks that columns() strips.
    EXPECT_EQ(columns(chart), (QStringList{"150.5", "20", "7.25", "7.25"}));
    console.ConsultaTotalesVendedor();
    EXPECT_EQ(grid(chart).size(), 4);
    EXPECT_TRUE(fixture.dialogs.boxes().isEmpty());
}

TEST(SalesmanChart, NoReceivedOrdersLeaveTheDesign)
{
    ConsoleFixture fixture(true, false, {order(1, "'   1'", "100", "''")});
    FrmTornavel console;
    QChart* chart = console.MSChart1->chart();
    chart->setTitle("design");
    console.CargarGrafico();
    EXPECT_EQ(chart->title(), "design");
    EXPECT_TRUE(chart->series().isEmpty());
}

TEST(SalesmanChart, NullsReadAsEmptyOrZeroAndTheSalesmenAreBounded)
{
    ConsoleFixture fixture(true, false,
                           {order(1, "NULL", "NULL"), order(2, "'   1'", "NULL"), order(3, "'   2'", "5")});
    FrmTornavel console;
    console.CargarGrafico();
    QChart* chart = console.MSChart1->chart();
    EXPECT_EQ(grid(chart),
              (QList<QPair<QString, QList<qreal>>>{{"", {0, 0, 0}}, {"   1", {0, 0, 0}}, {"   2", {0, 0, 5}}}));
    EXPECT_EQ(columns(chart), (QStringList{"", "", "5"}));

    QStringList more;
    // Order numbers go on from 4, since 1 to 3 are taken. With the NULL salesman and codes 1 to
    // kChartSalesmen + 5 there are kChartSalesmen + 6 groups, more than the data may hold.
    for (int i = 3; i <= kChartSalesmen + 5; ++i)
        more << order(i + 1, QString("'%1'").arg(i, 4), "1");
    fixture.database.exec(more.join(";\n"));
    Recordset rs;
    ConexionDatos().AbrirRecordset(salesmanTotalsStatement(), rs);
    EXPECT_EQ(salesmanChartData(rs).size(), kChartSalesmen);
}
