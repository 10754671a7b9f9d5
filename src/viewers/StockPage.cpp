#include "StockPage.h"

#include "clsCtrlDiff_HTM.h"
#include "core/Configuration.h"
#include "report/PageBands.h"
#include "report/PageWriter.h"

void GenerarDetalleStock(const QString& strArchivo, const VoucherKey& key, bool EsVenta, const clsCtrlDiff_HTM& mHTM)
{
    Q_UNUSED(EsVenta);
    PageWriter page(strArchivo);
    page.line(mHTM.getCabeceraHTML(QStringLiteral("BSC001CBTEdetalle"), false));
    page.line([] { return companyBand(Cfg(QStringLiteral("NOMBRE"))); });
    page.line([&] { return titleBand(key, std::nullopt); });
    page.line(QStringLiteral("</body></html>"));
    page.close();
}
