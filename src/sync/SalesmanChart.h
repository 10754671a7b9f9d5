#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Recordset;
class QChart;

// The totals of the received orders per salesman, as the console's chart shows them: a square grid with one
// row and one column per salesman, the salesman's code as the row's label, the total (as text) as the
// column's label, and the total itself where the salesman's row meets its column.
struct SalesmanChartData {
    QStringList rowLabels;
    QStringList columnLabels;
    QList<double> totals; // the diagonal
    int size() const { return int(totals.size()); }
};

// At most this many salesmen are drawn; the rest of the rows are left out.
inline constexpr int kChartSalesmen = 100;

// The statement the chart reads: every voucher with a device order reference, by salesman.
QString salesmanTotalsStatement();

// The grid of the rows of that statement, at most `limit` of them. A Null code reads as "", a Null total as 0
// (its label "").
SalesmanChartData salesmanChartData(Recordset& rows, int limit = kChartSalesmen);

// Draws the grid in `chart`: one bar set per salesman, named after its code, with its total in its own
// column and 0 in the others; the columns are labelled by the totals. What the chart showed before goes.
void showSalesmanChart(QChart& chart, const SalesmanChartData& data);
