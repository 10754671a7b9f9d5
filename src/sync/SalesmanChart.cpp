/*
 * Draws the totals per salesman as a bar chart: the statement's rows are read into a grid that
 * holds only its diagonal, and the grid is then drawn. The three lists of the grid grow together,
 * one entry per row, and the drawing relies on their equal length.
 */
#include "SalesmanChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QValueAxis>

#include "erplib/Recordset.h"
#include "platform/Vb.h"

QString salesmanTotalsStatement()
{
    return QStringLiteral("select Idvendedor,sum(importe) as Total from v_mv_cpte where nrocomprobanteasociado<>''  "
                          "group by idvendedor");
}

SalesmanChartData salesmanChartData(Recordset& rows, int limit)
{
    SalesmanChartData data;
    Field code = rows.Fields(QStringLiteral("IdVendedor"));
    Field total = rows.Fields(QStringLiteral("Total"));
    for (int i = 0; i < limit && !rows.EOF(); ++i, rows.MoveNext()) {
        data.rowLabels << vb::CStr(code.Value());
        data.columnLabels << vb::CStr(total.Value());
        data.totals << (total.IsNull() ? 0.0 : vb::CDbl(total.Value()));
    }
    return data;
}

void showSalesmanChart(QChart& chart, const SalesmanChartData& data)
{
    chart.removeAllSeries();
    // Removing the series leaves the axes, which would otherwise pile up with each drawing.
    for (QAbstractAxis* axis : chart.axes())
        chart.removeAxis(axis);

    auto* series = new QBarSeries;
    for (int i = 0; i < data.size(); ++i) {
        auto* set = new QBarSet(data.rowLabels[i]);
        // Every set spans all columns: of three salesmen, the second gets 0, total, 0.
        QList<qreal> values(data.size(), 0.0);
        values[i] = data.totals[i];
        set->append(values);
        series->append(set);
    }
    chart.addSeries(series);

    // The category axis takes neither an empty label nor one it already has: such labels get invisible marks,
    // so that every salesman keeps his column.
    QStringList categories;
    for (const QString& label : data.columnLabels) {
        QString unique = label;
        // Three labels "10" become "10", "10" with one mark and "10" with two.
        while (unique.isEmpty() || categories.contains(unique))
            unique += QChar(0x200B);
        categories << unique;
    }
    auto* columns = new QBarCategoryAxis;
    columns->append(categories);
    chart.addAxis(columns, Qt::AlignBottom);
    // An axis can be attached only once the series and the axis both belong to the chart.
    series->attachAxis(columns);
    auto* amounts = new QValueAxis;
    chart.addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);

    chart.setTitle(QString());
    chart.legend()->setVisible(true);
}
