// The chart of the received orders' totals per salesman. Nothing in the console calls it yet: the chart
// keeps its design content until a caller is added.
#include <QChartView>

#include "FrmTornavel.h"
#include "SalesmanChart.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"

void FrmTornavel::CargarGrafico()
{
    Recordset rs;
    ConexionDatos().AbrirRecordset(salesmanTotalsStatement(), rs, nullptr, 2, 3);
    if (rs.EOF()) return;
    const SalesmanChartData data = salesmanChartData(rs);
    showSalesmanChart(*MSChart1->chart(), data);
}

void FrmTornavel::ConsultaTotalesVendedor()
{
    clsConexionDatos& cn = ConexionDatos();
    Recordset salesmen;
    cn.AbrirRecordset(QStringLiteral("select idvendedor from v_mv_cpte where nrocomprobanteasociado<>'' group by "
                                     "idvendedor"),
                      salesmen);
    Recordset totals;
    cn.AbrirRecordset(salesmanTotalsStatement(), totals);
    cn.CerrarRecordset(totals);
    cn.CerrarRecordset(salesmen);
}
