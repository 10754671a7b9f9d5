#include "EntryPage.h"

#include "clsCtrlDiff_HTM.h"
#include "core/Configuration.h"
#include "report/PageBands.h"
#include "report/PageWriter.h"

void GenerarDetalleAsiento(const QString& strArchivo, const VoucherKey& key, const QString& iCuenta, const clsCtrlDiff_HTM& mHTM)
{
    Q_UNUSED(iCuenta);
    PageWriter page(strArchivo);
    page.line(mHTM.getCabeceraHTML(QStringLiteral("ControlDiferenciasCBTEctable"), false));
    page.line([] { return companyBand(Cfg(QStringLiteral("NOMBRE"))); });
    page.line([&] { return titleBand(key, std::nullopt); });
    page.line(QStringLiteral("</body></html>"));
    page.close();
}
