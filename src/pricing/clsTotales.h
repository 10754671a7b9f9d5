#pragma once

#include <memory>

#include <QString>

#include "ByRef.h"
#include "LineGridLayout.h"
#include "TotalsDialog.h"
#include "platform/Currency.h"

class QLabel;
class QStatusBar;

// The pricing and totals engine: article prices from price lists, VAT by voucher letter, currency
// conversion, line and voucher totals, and the driver of the sales totals dialog.
//
// Creating an instance reads the pricing settings and the VAT rates from the configuration; a caller
// keeps one instance for a run (the order reception prices every line with the same one).
class clsTotales
{
public:
    clsTotales();
    ~clsTotales();
    clsTotales(const clsTotales&) = delete;
    clsTotales& operator=(const clsTotales&) = delete;

    Currency mTotalCobrarComanda;
    double mDescuento = 0;
    double mDescuento1 = 0;
    double mDescuento2 = 0;
    double mDescuento3 = 0;
    Currency mImporteFCAnticipo;
    Currency mImporteDescuento;
    Currency mImporteDescuento1;
    Currency mImporteDescuento2;
    Currency mImporteDescuento3;
    bool mNoTrasladarDtoACosto = false;
    Currency mSubtotal;
    QString mAlicIVA;
    QString mAlicIVARec;
    QString mAlicIVA2;
    QString mAlicIVA3;
    Currency mImporteIVA;
    Currency mImporteIVARec;
    Currency mImporteIVA2;
    Currency mImporteIVA3;
    Currency mImporteIVAInsumos;
    Currency mPercepcionIVA;
    Currency mPercepcionIBrutos;
    Currency mRetencionGanancias;
    Currency mImpuestoInterno;
    Currency mImpuestoITC;
    Currency mNetoGravado;
    Currency mNetoNoGravado;
    Currency mTotal;
    Currency mServiciosSinIVA;
    Currency mRepuestosSinIVA;
    Currency mOtrosSinIVA;
    Currency mTotalM3;
    Currency mTotalBL;
    Currency mTotalKG;
    bool Aceptar = false;
    bool NoCalculaDescuentos = false;
    std::shared_ptr<TotalsDialog> FrmMvVTotales;
    bool mNoMostrarMediosDePago = false;
    bool mEsProveedores = false;
    bool mEsFacturaContado = false;
    Currency mTotalDebitos;
    Currency mTotalCobrado;
    Currency mTotalCreditos;
    Currency mTotalDescuentos;
    Currency mTotalRetGan;
    Currency mTotalRetIB;
    Currency mTotalRetIVA;
    Currency mTotalAnticipo;
    bool mTienePagos = false;
    bool mImprimirRecibo = false;
    Currency mPorcentajeRetGan;
    Currency mPorcentajeRetIB;
    Currency mPorcentajeRetIVA;
    double MPorcRecargo = 0;
    double MPorcMDescuento1 = 0;
    double MPorcMDescuento2 = 0;
    double MPorcMDescuento3 = 0;
    double MPorcMDescuento4 = 0;
    double MPorcMDescuento5 = 0;
    Currency MImpMDescuento1;
    Currency MImpMDescuento2;
    Currency MImpMDescuento3;
    Currency MImpMDescuento4;
    Currency MImpMDescuento5;
    bool mOcultarTotales = false;
    QString mFechaCpte;
    double gAlicIVA = 0;    // general VAT rate, percent
    double gAlicIvaRec = 0; // VAT surcharge rate, percent
    bool gDevolucionProveedor = false;
    QString MpNombreEfectivo;
    QString MpNombreTarjeta;
    Currency mCotizacion;

    // Reloads the VAT rates and clears the voucher's discounts, taxes and totals.
    void Inicializa();

    // --- Totals and the totals dialog -----------------------------------------------------------------

    // The voucher total of the three grids, without the dialog.
    Currency ObtieneImporte(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3,
                            const QString& CondivaCliente = QString(), const QString& letra = QString(),
                            const QString& IDPercIB = QString(), const QString& IDPercIVA = QString(),
                            bool ExIvaServicios = false, bool ExIvaArticulos = false, bool ExIvaOtros = false);
    // Amount times the rate / 100; a rate of 0 is the general rate.
    double ImporteIVA(Currency Importe, double TasaIVA = 0);
    // The perceptions and the income-tax retention spread over the lines with a positive amount.
    Currency ImporteProporcionalPercep(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3);
    // VAT surcharge of an amount for a customer in VAT condition "2" or "6" (as the totals dialog holds
    // it); 0 for any other condition.
    Currency ImporteIVAREC(Currency Importe, Currency AlicuotaIREC = Currency());
    // Totals the three grids (services, articles, other concepts) into the engine's fields and, unless
    // only totals are asked for, hands them to the totals dialog and takes its results back:
    //  - SoloTotalizar: the totals only; the dialog is not filled.
    //  - MuestraFormTotales: the dialog is shown; its answer goes to Aceptar, and the results are read
    //    back only when the operator accepted.
    //  - otherwise the dialog computes without being shown and its results are taken as accepted.
    // `Proveedor` "NOENVIADO" means no supplier. `Sucursal` and `TotalizaTarjeta` are accepted for the
    // callers' sake and not used.
    void Totalizar(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3, const QString& CondivaCliente,
                   const QString& letra, bool ExIvaServicios = false, bool ExIvaArticulos = false,
                   bool ExIvaOtros = false, bool MuestraFormTotales = false,
                   const QString& Proveedor = QStringLiteral("NOENVIADO"), const QString& CondicionCpra = QString(),
                   bool SoloTotalizar = false, const QString& IDPercIB = QString(),
                   const QString& IDPercIVA = QString(), bool Totalmanual = false, const QString& TcCtrol = QString(),
                   const QString& Sucursal = QString(), bool TotalizaTarjeta = false);

    // --- Line totals (the column layouts are in LineGridLayout.h) --------------------------------------

    // Recomputes a services row: the time at the hour value, the task's exemption, VAT and the total.
    void TotalizaLineaTareas(FlexGrid* MSFlexGrid1, int Linea, const QString& letra, const QString& IDTAREA,
                             bool TotalFinal = false, bool EsExentoDeIvaServicios = false);
    // Recomputes an articles row: quantity times the unit price without VAT, discount, VAT, total.
    // `Redondear` writes the amounts with the configured decimals, otherwise exactly. A row given as 0
    // is the grid's current row. With final prices on a sale the typed price is taken without its VAT
    // by letter, which may turn `letra` into "B".
    void TotalizaLineaArticulos(FlexGrid* MSFlexGrid2, int Linea, ByRef<QString> letra, const QString& IdArticulo,
                                bool TotalFinal = false, bool Compras = false, bool EsExentoDeIvaArticulos = false,
                                bool Redondear = true);
    // Recomputes an other-concepts row: the amount and the amount with VAT.
    void TotalizaLineaOtrosConceptos(FlexGrid* MSFlexGrid3, int Linea, const QString& letra, bool TotalFinal = false,
                                     bool Compras = false, bool ExentoIva = false);

    // --- VAT by letter, prices and currencies ---------------------------------------------------------

    // The amount without VAT for letters "B" and "C" (an exempt line, or an exempt customer without final
    // prices, keeps it); with final prices any other letter is taken as "B". A rate of 0 is the general
    // rate; the rates are read from the configuration again first.
    Currency ImporteSinIvaSegunLetra(Currency Importe, ByRef<QString> letra, bool Exento = false,
                                     bool ClienteExento = false, double Alic = 0);
    // The amount with VAT for letter "B" unless the customer is exempt; otherwise the amount. A rate of 0
    // is the general rate loaded when the instance was created.
    Currency ImporteConIvaSegunLetra(Currency Importe, const QString& letra, bool Exento = false,
                                     bool ClienteExentoIVA = false, double Alic = 0);
    // The unit price without VAT of an article from a price list (or from the article master when no
    // list is named) for a price class: 0 is the cost, 1 to 8 the list's prices; dated and quantity
    // offers move the class. See ImporteLista.cpp for the rules.
    Currency ImporteLista(const QString& IdLista, ByRef<short> ClasePR, const QString& CodArticulo,
                          ByRef<bool> TieneIVA = false, ByRef<Currency> PrecioConIVA = Currency(),
                          const QString& TipoLista = QStringLiteral("V"), double TasaIVA = 0,
                          ByRef<QString> FechaCPte = QString(), double MPorcRecargo = 0,
                          const QString& MonedaCpte = QStringLiteral("1"), ByRef<QString> CodArtPro = QString(),
                          ByRef<Currency> Precio_Lista = Currency(), bool esproveedores = false,
                          FlexGrid* MsFlexGrid = nullptr, bool SinMensajeError = false, double CantidadOferta = 0);
    // The amount in local currency: currency "1" has rate 1; another currency takes the given rate, or
    // the rate stored for the day of `Fecha` (today when empty). A day without a rate is reported and
    // sets `lHayError`; the result is then 0.
    Currency ImporteMoneda(Currency Importe, ByRef<bool> lHayError, const QString& Moneda = QStringLiteral("1"),
                           ByRef<Currency> Cotizacion = Currency(-1), ByRef<qint32> IdCotizacion = qint32(0),
                           ByRef<QString> Fecha = QString());
    Currency ImporteConIva(Currency Importe, double Alic);
    Currency ImporteSinAlicIva(Currency Importe, double Alic); // Alic -100 raises VbError 11
    // Shows an amount in the last panel of a status bar (panels are its QLabel children in order; a
    // panel keyed "M3", "BL" or "KG" by its objectName shows that quantity total) and in a label.
    void MuestraImporte(const QString& Importe, QStatusBar* StatB = nullptr, QLabel* LblBlack = nullptr);
    // The share of an amount at a percentage (0 for a 0 amount or percentage; else the amount times the
    // percentage / 100 in double precision, back to an amount, halves to even), and the amount less it.
    static Currency ImportePorcentajeDto(Currency Importe, double PorcDto);
    static Currency ImporteMenosPorcDto(Currency Importe, double PorcDto);

    // The executable names of the ERP's purchase-voucher program and point-of-sale program, an
    // installation setting (empty: none). The engine compares them with the running program's name,
    // without regard to case and to an ".exe" suffix: the purchase program keeps its VAT rates in
    // companies that charge none on sales and works without final prices; the point-of-sale program
    // works with final prices.
    static void setErpPrograms(const QString& purchaseProgram, const QString& pointOfSaleProgram);

private:
    void CargaAlicuotasIVA();
    bool isPurchaseProgram() const;
    bool isPointOfSaleProgram() const;
    TotalsDialog& dialog();

    struct VoucherTotals;
    VoucherTotals computeVoucherTotals(FlexGrid* services, FlexGrid* articles, FlexGrid* others, const QString& letra,
                                       bool exServicios, bool exArticulos, bool exOtros, const QString& idPercIB,
                                       const QString& idPercIVA);

    short mClasePrecioOferta = 0;
    bool mUsaMultiplesDescuentosCompras = false;
    bool mClase2ConIVA = false;
    bool mPreciosFinales = false;
    bool mMaestroArticuloConIVA = false;
    bool mCompraSoloLoDeLista = false;
    bool mCompraImporteListaBruto = false;
};
