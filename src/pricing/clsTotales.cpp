/*
 * Loads the pricing flags and VAT rates from the configuration, and does the arithmetic that adds
 * VAT to an amount, takes it out, discounts it or converts its currency. The constructor reads the
 * flags once, then lets the name of the running program override the final-prices flag.
 * CargaAlicuotasIVA fills the two shared rates, which the by-letter conversions fall back on when
 * given a rate of 0; ImporteSinIvaSegunLetra reloads them first, while ImporteConIvaSegunLetra
 * uses them as they stand. The program names are shared by the whole process, so setErpPrograms
 * has to run before an instance is created for its constructor to see them.
 */
#include "clsTotales.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include "EngineText.h"
#include "core/Configuration.h"
#include "core/Formatting.h"
#include "core/Lookups.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"

namespace
{

// Both names stay empty until setErpPrograms runs, and an empty name matches no program.
struct ErpPrograms {
    QString purchase;
    QString pointOfSale;
};

// Built on the first call, so it does not depend on the order in which static objects of different
// source files are initialised.
ErpPrograms& erpPrograms()
{
    static ErpPrograms programs;
    return programs;
}

// Trims before looking for the suffix, since a trailing blank would hide it: " Caja.EXE " becomes
// "Caja". Letter case is kept, so comparisons have to ignore it.
QString programKey(QString name)
{
    name = name.trimmed();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) name.chop(4);
    return name;
}

bool isRunningProgram(const QString& setting)
{
    const QString wanted = programKey(setting);
    // A setting of blanks, or of just ".exe", also ends up empty here and counts as no program.
    if (wanted.isEmpty()) return false;
    const QString running = programKey(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    return running.compare(wanted, Qt::CaseInsensitive) == 0;
}

// A configuration flag: on when the value is "SI", letter case ignored, not trimmed.
bool flag(const char* key)
{
    return Cfg(QString::fromLatin1(key)).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

// The text becomes a Currency before it becomes a double, so a rate keeps no more decimals than a
// Currency holds.
double rateFromConfiguration(const char* key)
{
    return UtilCadenas().TextoACurrency(Cfg(QString::fromLatin1(key))).toDouble();
}

} // namespace

// Replaces both names together. An existing instance keeps the final-prices flag its constructor
// chose, but its next rate reload already tests the new purchase name.
void clsTotales::setErpPrograms(const QString& purchaseProgram, const QString& pointOfSaleProgram)
{
    erpPrograms() = {purchaseProgram, pointOfSaleProgram};
}

bool clsTotales::isPurchaseProgram() const
{
    return isRunningProgram(erpPrograms().purchase);
}

bool clsTotales::isPointOfSaleProgram() const
{
    return isRunningProgram(erpPrograms().pointOfSale);
}

clsTotales::clsTotales()
{
    mClasePrecioOferta = short(vb::CInt(vb::Val(Cfg(QStringLiteral("ClasePrecioOferta")))));
    // mEsProveedores is still false at this point, so in a company of condition 5 or 7 only the
    // purchase program gets nonzero rates here. A caller that sets the field later needs a reload,
    // for instance through Inicializa, to get the configured rates.
    CargaAlicuotasIVA();
    mUsaMultiplesDescuentosCompras = flag("UsaMultiplesDescuentosCompras");
    mClase2ConIVA = flag("Clase2ConIVA");
    mMaestroArticuloConIVA = flag("MaestroArticuloConIVA");
    mCompraSoloLoDeLista = flag("CompraSoloLoDeLista");
    mPreciosFinales = flag("PreciosFinales");
    // Must follow the reading of PreciosFinales, which it overrides. If both program names match,
    // the purchase rule wins.
    if (isPurchaseProgram())
        mPreciosFinales = false;
    else if (isPointOfSaleProgram())
        mPreciosFinales = true;
    mCompraImporteListaBruto = flag("CompraImporteListaBruto");
}

clsTotales::~clsTotales() = default;

// Overwrites both public rates on each call, so a value that a caller has put in them lasts only
// until the next reload.
void clsTotales::CargaAlicuotasIVA()
{
    gAlicIVA = rateFromConfiguration("PIVA");
    gAlicIvaRec = rateFromConfiguration("PIVARec");
    const double condicion = vb::Val(Cfg(QStringLiteral("condiva")));
    // A company in condition 5 or 7 charges no VAT on sales; purchases keep the configured rates.
    if ((condicion == 5 || condicion == 7) && !isPurchaseProgram() && !mEsProveedores) {
        gAlicIVA = 0;
        gAlicIvaRec = 0;
    }
}

// Set mEsProveedores before calling, because the rate reload depends on it. Fields not named here
// keep their values, among them mTotalCobrarComanda, mCotizacion and the collected and retention
// totals; a new amount that belongs to a single voucher has to join the list.
void clsTotales::Inicializa()
{
    CargaAlicuotasIVA();
    mDescuento = mDescuento1 = mDescuento2 = mDescuento3 = 0;
    for (Currency* amount : {&mImporteFCAnticipo,
                             &mImporteDescuento,
                             &mImporteDescuento1,
                             &mImporteDescuento2,
                             &mImporteDescuento3,
                             &mSubtotal,
                             &mImporteIVA,
                             &mImporteIVARec,
                             &mImporteIVA2,
                             &mImporteIVA3,
                             &mImporteIVAInsumos,
                             &mPercepcionIVA,
                             &mPercepcionIBrutos,
                             &mRetencionGanancias,
                             &mImpuestoInterno,
                             &mImpuestoITC,
                             &mNetoGravado,
                             &mNetoNoGravado,
                             &mTotal,
                             &mServiciosSinIVA,
                             &mRepuestosSinIVA,
                             &mOtrosSinIVA,
                             &mTotalM3,
                             &mTotalBL,
                             &mTotalKG})
        *amount = Currency();
}

// Only the tax goes through double arithmetic; the base amount is added as it is. 100 at 21 gives
// 100 + 21 = 121.
Currency clsTotales::ImporteConIva(Currency Importe, double Alic)
{
    return Importe + Currency::fromDouble(Importe.toDouble() * Alic / 100);
}

// Inverse of ImporteConIva, up to rounding: 121 at 21 is divided by 1.21 and gives 100.
Currency clsTotales::ImporteSinAlicIva(Currency Importe, double Alic)
{
    const double divisor = Alic / 100 + 1;
    // Floating-point division by zero raises nothing by itself; it would pass an infinity or a NaN
    // on to the Currency conversion.
    if (divisor == 0) throw VbError(VbError::DivisionByZero, QStringLiteral("Division by zero"));
    return Currency::fromDouble(Importe.toDouble() / divisor);
}

Currency clsTotales::ImportePorcentajeDto(Currency Importe, double PorcDto)
{
    if (PorcDto == 0 || Importe == Currency()) return Currency();
    return Currency::fromDouble(Importe.toDouble() * PorcDto / 100);
}

// Subtracts the same rounded share that ImportePorcentajeDto returns, so the two results add up to
// the amount: 200 at 15 splits into 30 and 170. A negative percentage raises the amount, so 200 at
// -10 gives 220.
Currency clsTotales::ImporteMenosPorcDto(Currency Importe, double PorcDto)
{
    if (PorcDto == 0 || Importe == Currency()) return Importe;
    return Importe - Currency::fromDouble(Importe.toDouble() * PorcDto / 100);
}

Currency clsTotales::ImporteConIvaSegunLetra(Currency Importe, const QString& letra, bool Exento, bool ClienteExentoIVA,
                                             double Alic)
{
    Q_UNUSED(Exento);
    // As 0 selects the general rate, a zero-rated amount cannot be requested through Alic.
    const double tasa = Alic != 0 ? Alic : gAlicIVA;
    if (letra.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0 && !ClienteExentoIVA)
        return ImporteConIva(Importe, tasa);
    return Importe;
}

Currency clsTotales::ImporteSinIvaSegunLetra(Currency Importe, ByRef<QString> letra, bool Exento, bool ClienteExento,
                                             double Alic)
{
    // Has to come before the rate is chosen, so that a change in configuration or in
    // mEsProveedores counts at once.
    CargaAlicuotasIVA();
    const double tasa = Alic != 0 ? Alic : gAlicIVA;
    auto esLetra = [&](const char* l) { return letra.get().compare(QLatin1String(l), Qt::CaseInsensitive) == 0; };
    // The new letter is written back to the caller's variable. This happens before the exemption
    // tests, so even an exempt line changes the letter.
    if (!esLetra("B") && !esLetra("C") && mPreciosFinales) letra = QStringLiteral("B");
    if (esLetra("B") || esLetra("C")) {
        if (Exento) return Importe;
        // With final prices an exempt customer's amount is divided too. At 21, a "B" amount of 121
        // gives 100; an exempt customer without final prices keeps 121.
        if (!ClienteExento || mPreciosFinales) return ImporteSinAlicIva(Importe, tasa);
        return Importe;
    }
    return Importe;
}

Currency clsTotales::ImporteMoneda(Currency Importe, ByRef<bool> lHayError, const QString& Moneda,
                                   ByRef<Currency> Cotizacion, ByRef<qint32> IdCotizacion, ByRef<QString> Fecha)
{
    // The server's date is written back, so the caller learns which day was used.
    if (vb::Trim(Fecha).isEmpty()) Fecha = vb::CStr(FechaServidor());
    const QString moneda = vb::Trim(Moneda);
    // Overrides whatever rate the caller passed for the local currency.
    if (moneda == QLatin1String("1")) Cotizacion = Currency(1);
    // -1 asks for a lookup. The rate found replaces it in the caller's variable, so a second call
    // with that variable skips the query; reset it to -1 when the currency or the date changes.
    if (moneda != QLatin1String("1") && Cotizacion.get() == Currency(-1)) {
        clsConexionDatos& cn = ConexionDatos();
        // Rates are kept by day: the day of the date is looked up, whatever time it carries.
        QString dia = Fecha;
        if (vb::IsDate(dia)) dia = vb::Format(vb::CDate(dia), QStringLiteral("dd/mm/yyyy"));
        Recordset rs;
        cn.AbrirRecordset(QStringLiteral("SELECT * FROM TA_COTIZACION  with(nolock)  WHERE FECHA_HORA = ") +
                              cn.ValorSQL(dia, QStringLiteral("'")) + QStringLiteral(" "),
                          rs, nullptr, 0, 1);
        // Cotizacion stays at -1 here, so the next call queries again. lHayError is only ever set
        // in this method, so the caller has to clear it beforehand.
        if (rs.EOF()) {
            IdCotizacion = 0;
            MsgBox(pricing::missingRateMessage(moneda, Fecha.get()), vb::vbCritical,
                   QStringLiteral("Aviso al operador!!!"));
            lHayError = true;
            return Currency();
        }
        // The currency code picks the column: "2" reads MONEDA2.
        Currency cotizacion =
            Currency::fromVariant(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("MONEDA") + moneda)));
        // A stored rate of 0 counts as 1 and leaves the amount unchanged; a 0 passed in by the
        // caller is not replaced and gives 0.
        if (cotizacion == Currency()) cotizacion = Currency(1);
        Cotizacion = cotizacion;
        IdCotizacion = UtilCadenas().TextoALong(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("ID"))).toString());
        return Importe * cotizacion;
    }
    return Importe * Cotizacion.get();
}

// Either target may be null, and each is updated independently of the other.
void clsTotales::MuestraImporte(const QString& Importe, QStatusBar* StatB, QLabel* LblBlack)
{
    const QString texto = FmtMoneda(Importe, -1, false);
    if (StatB) {
        // Labels nested inside another child widget are not panels and must not shift which one is
        // last.
        const QList<QLabel*> paneles = StatB->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        if (!paneles.isEmpty()) {
            for (QLabel* panel : paneles) {
                const QString clave = panel->objectName().toUpper();
                if (clave == QLatin1String("M3"))
                    panel->setText(QStringLiteral("M3: ") + pricing::money(mTotalM3));
                else if (clave == QLatin1String("BL"))
                    panel->setText(QStringLiteral("BL: ") + pricing::money(mTotalBL));
                else if (clave == QLatin1String("KG"))
                    panel->setText(QStringLiteral("KG: ") + pricing::money(mTotalKG));
            }
            // Written after the loop, so the amount wins if the last panel is also keyed M3, BL or
            // KG.
            paneles.last()->setText(texto);
        }
    }
    if (LblBlack) LblBlack->setText(texto);
}
