// The checks of the payment grid's cells (CampoValida for the "MP_" names): the account, its bank, cheque,
// card and currency, the amount, the cheque number against chequebooks and the portfolio, the bank, the due date
// and the clearing; and the card instalment surcharge (VerCuotas).
//
// A check reads and writes the cells of the grid's current row. While an acceptance re-checks the rows, the
// account is only checked and no card, instalment or currency dialog opens.

#include <optional>

#include "FrmMvVentasTotales.h"
#include "FrmMvVentasTotalesFieldCheck.h"
#include "TotalsDialogSupport.h"
#include "core/Formatting.h"
#include "core/Lookups.h"
#include "erplib/Recordset.h"
#include "erplib/SqlLiterals.h"
#include "erplib/UtilControles.h"
#include "payments/Cheques.h"
#include "payments/FrmCotiz.h"
#include "payments/FrmCuotas.h"
#include "payments/FrmDatosTarjeta.h"
#include "payments/ModMediosDePago.h"
#include "payments/PaymentKinds.h"
#include "platform/Vb.h"
#include "pricing/EngineText.h"
#include "vouchers/GroupAccounts.h"

namespace
{

using namespace totals;

QString field(Recordset& rs, const char* column)
{
    return UtilCadenas().ValorCampo(rs.Fields(QString::fromLatin1(column))).toString();
}

bool chequeAccount(const QString& cuenta)
{
    QString descripcion;
    return EsCuentaCheque(cuenta, descripcion);
}

} // namespace

void FrmMvVentasTotales::runPaymentRule(FieldCheck& c)
{
    const QString& n = c.name;
    // A value a cheque account requires.
    auto required = [&](const char* message) {
        return c.step([&] {
            if (chequeAccount(vb::Trim(celda(PaymentColumn::Cpte)))) c.refuse(QString::fromUtf8(message));
        });
    };

    if (is(n, "MP_IMPORTE")) {
        checkAmount(c);
    } else if (is(n, "MP_CLEARING")) {
        if (!c.step([&] {
                if (!c.text.isEmpty() && !UtilCadenas().EsNumero(c.text))
                    c.refuse(QStringLiteral("Campo Clearing: Se requiere un valor numerico"));
            }))
            return;
        if (!c.step([&] {
                if (c.text.isEmpty()) return;
                const double horas = vb::Val(c.text);
                for (double valida : {24, 48, 72, 96, 120, 144, 168}) {
                    if (horas == valida) return;
                }
                c.refuse(QStringLiteral("Campo Clearing: Valor incorrecto"));
            }))
            return;
        c.step([&] {
            if (c.text.isEmpty() && !vb::Trim(celda(PaymentColumn::CodBanco)).isEmpty()) {
                // The editor holds it too: the cell takes the editor's text when it is left.
                setCelda(PaymentColumn::Clearing, QStringLiteral("48"));
                c.field->setText(QStringLiteral("48"));
            }
        });
    } else if (is(n, "MP_COMPROBANTE")) {
        if (c.text.isEmpty()) {
            required("Numero Comprobante: Se requiere un valor");
            return;
        }
        if (!c.step([&] {
                if (!UtilCadenas().EsNumero(c.text))
                    c.refuse(QStringLiteral("Numero Comprobante: Se requiere un valor numerico"));
            }))
            return;
        if (pEsProveedores) checkNumber(c);
    } else if (is(n, "MP_BANCO")) {
        if (c.text.isEmpty()) {
            required("Codigo de Banco: Se requiere un valor");
            return;
        }
        checkBank(c);
    } else if (is(n, "MP_VENCIMIENTO")) {
        if (c.text.isEmpty()) {
            required("Campo Vencimiento: Se requiere una Fecha");
            return;
        }
        if (!c.step([&] {
                if (!vb::IsDate(c.text)) c.refuse(QStringLiteral("Campo Vencimiento: Se requiere una Fecha"));
            }))
            return;
        c.step([&] {
            const QString fecha = vb::Trim(pFechaCpte);
            if (fecha.isEmpty() || !vb::IsDate(fecha)) return;
            if (vb::CDate(fecha) > vb::CDate(c.text))
                c.refuse(QStringLiteral("Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (") +
                         pFechaCpte + QStringLiteral(")"));
        });
    } else if (is(n, "MP_CUENTA")) {
        checkAccount(c);
    }
    // MP_SERIE and MP_Descripcion have no rule: any value is taken as typed.
}

// --- The amount ----------------------------------------------------------------------------------------------

void FrmMvVentasTotales::checkAmount(FieldCheck& c)
{
    if (!c.step([&] {
            if (c.text.isEmpty()) c.refuse(QStringLiteral("Debe informar el Importe"));
        }))
        return;
    // One leading minus makes a number (a sale's negative amount), as on purchases; "5-5" does not, nor a number
    // the amount type cannot hold. A number the payments cannot be summed with is too large.
    if (!c.step([&] {
            if (!isTypedNumber(c.text) || !amountFits(c.text))
                c.refuse(QStringLiteral("Campo Importe: Se requiere un valor numerico"));
            else if (!importeCabe(typedAmount(c.text)))
                c.refuse(QStringLiteral("Campo Importe: El importe es demasiado grande"));
        }))
        return;
    // The acceptance checks the cell's own amount again: the cell keeps it as shown.
    const QString anterior = celda(PaymentColumn::Importe);
    if (!mAceptando && !c.step([&] { setCelda(PaymentColumn::Importe, c.text); })) return;
    bool tarjeta = false;
    if (!c.step([&] {
            QString descripcion;
            tarjeta = !mAceptando && EsCuentaTarjeta(vb::Trim(celda(PaymentColumn::Cpte)), descripcion);
        }))
        return;
    if (tarjeta) {
        repriceCardSurcharge(c, anterior);
        askCardData(c);
    }
    c.step([&] { PintarImportes(); });
}

void FrmMvVentasTotales::askCardData(FieldCheck& c)
{
    Recordset cuenta;
    if (!c.step([&] {
            ConexionDatos().AbrirRecordset(QStringLiteral("SELECT CODIGO,Descripcion FROM MA_CUENTAS WHERE "
                                                          "CODIGOOPCIONAL = ") +
                                               sqlText(vb::Trim(celda(PaymentColumn::Cpte))),
                                           cuenta);
        }))
        return;
    QString socio, cupon, cuotas, autorizacion;
    CardNote nota;
    if (!c.step([&] {
            socio = vb::Trim(celda(PaymentColumn::SocioNro));
            cupon = vb::Trim(celda(PaymentColumn::CuponNro));
            cuotas = vb::Trim(celda(PaymentColumn::Cuotas));
            autorizacion = vb::Trim(celda(PaymentColumn::Autorizacion));
            nota = readCardNote(celda(PaymentColumn::Observaciones));
        }))
        return;
    QString noPide;
    if (!c.step([&] {
            noPide = vb::CStr(ConexionDatos().BuscarValor(QStringLiteral("MA_CUENTAS"), celda(PaymentColumn::Cpte),
                                                          QStringLiteral("NoPideDatosTarjeta"),
                                                          QStringLiteral("CodigoOpcional")));
        }))
        return;
    if (is(noPide, "Falso") || is(noPide, "False") || is(noPide, "0")) {
        // The dialog shows and hands back the card's remarks; the row's surcharge stays beside them. A cancelled
        // dialog leaves the row as it was.
        bool acepto = false;
        if (!c.step([&] {
                QString codigo = field(cuenta, "Codigo");
                QString descripcion = field(cuenta, "Descripcion");
                PideDatosTarjetaCredito(codigo, descripcion, socio, cupon, cuotas, autorizacion, nota.remarks, &acepto);
            }))
            return;
        if (!acepto) return;
        // Other instalments are charged their own plan's surcharge within the amount; a count no plan covers is not
        // taken, and the row keeps the instalments its surcharge was priced on.
        if (!nota.surcharge.isEmpty() && vb::Trim(cuotas) != vb::Trim(celda(PaymentColumn::Cuotas)) && !c.step([&] {
                const std::optional<Currency> recargo =
                    planSurcharge(vb::CInt(UtilCadenas().TextoACurrency(cuotas).toDouble()));
                if (recargo)
                    nota.surcharge = plainText(*recargo);
                else
                    cuotas = celda(PaymentColumn::Cuotas);
            }))
            return;
    } else {
        // The card data are not asked: a surcharge and the instalments stay.
        const QString uno = QStringLiteral("1");
        socio = cupon = autorizacion = uno;
        if (nota.surcharge.isEmpty()) cuotas = nota.remarks = uno;
    }
    c.step([&] {
        setCelda(PaymentColumn::SocioNro, vb::Trim(socio));
        setCelda(PaymentColumn::CuponNro, vb::Trim(cupon));
        setCelda(PaymentColumn::Cuotas, vb::Trim(cuotas));
        setCelda(PaymentColumn::Autorizacion, vb::Trim(autorizacion));
        setCelda(PaymentColumn::Observaciones, cardNoteText(nota));
    });
}

void FrmMvVentasTotales::repriceCardSurcharge(FieldCheck& c, const QString& importeAnterior)
{
    CardNote nota = readCardNote(celda(PaymentColumn::Observaciones));
    if (nota.surcharge.isEmpty()) return;
    clsUtilCadenas& u = UtilCadenas();
    if (amountFits(importeAnterior) && u.TextoACurrency(importeAnterior) == c.amount()) return;
    c.step([&] {
        const std::optional<Currency> recargo =
            planSurcharge(vb::CInt(u.TextoACurrency(celda(PaymentColumn::Cuotas)).toDouble()));
        if (!recargo) return;
        nota.surcharge = plainText(*recargo);
        setCelda(PaymentColumn::Observaciones, cardNoteText(nota));
    });
}

std::optional<Currency> FrmMvVentasTotales::planSurcharge(int cuotas) const
{
    const QString cuenta =
        vb::CStr(ConexionDatos().BuscarValor(QStringLiteral("MA_CUENTAS"), celda(PaymentColumn::Cpte),
                                             QStringLiteral("Codigo"), QStringLiteral("CodigoOpcional")));
    const std::optional<Currency> tasa = instalmentPlanRate(cuenta, cuotas);
    if (!tasa) return std::nullopt;
    // The amount is what the card is charged, its surcharge included: the surcharge is the part of it at the plan's
    // rate. A row that charges nothing, or gives money back, carries no surcharge.
    const QString importe = celda(PaymentColumn::Importe);
    Currency cobrado = amountFits(importe) ? UtilCadenas().TextoACurrency(importe) : Currency();
    if (cobrado < Currency()) cobrado = Currency();
    return pricing::rounded(Currency::fromDouble(surchargeWithin(cobrado, *tasa)));
}

// --- Cheques and banks (purchases) -----------------------------------------------------------------------------

void FrmMvVentasTotales::checkNumber(FieldCheck& c)
{
    Recordset cuenta;
    bool encontrada = false;
    if (!c.step([&] {
            encontrada = BuscaRegistro(QStringLiteral("ma_cuentas"), vb::Trim(celda(PaymentColumn::Cpte)),
                                       QStringLiteral("CodigoOpcional"), &cuenta, 8, QString(), true);
        }))
        return;
    if (!encontrada) return;
    QString medio, vista;
    if (!c.step([&] {
            medio = vb::Trim(field(cuenta, "MedioDePago"));
            vista = vb::Trim(field(cuenta, "TipoVista"));
        }))
        return;
    if (!is(medio, "CH") && !is(medio, "DB")) return;
    const QString banco = vb::Trim(celda(PaymentColumn::CodBanco));
    const QString serie = vb::Trim(celda(PaymentColumn::Serie));
    const QString cheque = serie + QLatin1Char('-') + c.text;
    if (is(vista, "BC")) {
        // An own cheque: inside an enabled chequebook, not signed yet, not in another row.
        if (!c.step([&] {
                if (!ChequeEnChequera(celda(PaymentColumn::CodBanco), celda(PaymentColumn::Serie),
                                      UtilCadenas().TextoADouble(c.text), true))
                    c.refuse(QStringLiteral("El Numero informado no es valido, verifique el control de Chequeras"));
            }))
            return;
        // Signed already on the account the row pays from, or on the bank's deferred account (the chequebook
        // serves both).
        if (!c.step([&] {
                const QString diferida = ObtieneCuentaBanco(celda(PaymentColumn::CodBanco), 1, false);
                if (ChequeFirmado(field(cuenta, "Codigo"), cheque) || ChequeFirmado(diferida, cheque))
                    c.refuse(QStringLiteral("El Numero de Cheque ya se encuentra registrado"));
            }))
            return;
        c.step([&] {
            int fila = 0;
            if (PagoCpteMPDuplicado(vb::Trim(celda(PaymentColumn::Cpte)), banco, cheque, fila))
                c.refuse(QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila ") + QString::number(fila));
        });
        return;
    }
    // A cheque of the portfolio, handed on to the supplier: its row is filled from the portfolio.
    Recordset cartera;
    bool enCartera = false;
    if (!c.step([&] { enCartera = BuscaChequeEnCartera(banco, cheque, cartera, Currency()); })) return;
    if (!enCartera) {
        c.refuse(QStringLiteral("El Cheque Informado es Inexistente!!"));
        return;
    }
    ChequeCartera elegido;
    bool hay = false;
    if (!c.step([&] { hay = chequeDeCartera(banco, cheque, cartera, elegido); })) return;
    // The operator chose none of the cheques of that number: nothing is loaded, the number stays to be typed.
    if (!hay) {
        c.refuse(QString());
        return;
    }
    c.step([&] { AgregaCheque(banco, cheque, &elegido); });
}

void FrmMvVentasTotales::checkBank(FieldCheck& c)
{
    if (!c.step([&] {
            setCelda(PaymentColumn::Banco,
                     vb::CStr(ConexionDatos().BuscarValor(QStringLiteral("V_TA_BANCOS"), c.text,
                                                          QStringLiteral("DESCRIPCION"), QStringLiteral("IDBANCO"))));
        }))
        return;
    if (!c.step([&] {
            if (vb::Trim(celda(PaymentColumn::Banco)).isEmpty())
                c.refuse(QStringLiteral("Codigo de Banco Inexistente!!1"));
        }))
        return;
    if (!pEsProveedores) return;
    // On a purchase, an own bank account pays from a bank whose ledger account exists.
    bool banco = false;
    if (!c.step([&] {
            QString codigo, descripcion;
            banco = EsCuentaBanco(vb::Trim(celda(PaymentColumn::Cpte)), codigo, QString(), descripcion);
        }))
        return;
    if (!banco) return;
    c.step([&] {
        const QString cuenta = ObtieneCuentaBanco(c.text, 0, false);
        if (!BuscaRegistro(QStringLiteral("MA_CUENTAS"), cuenta, QStringLiteral("Codigo"), nullptr, 8, QString(), true))
            c.refuse(QStringLiteral("El Banco Informado no es correcto!!"));
    });
}

bool FrmMvVentasTotales::PagoCpteMPDuplicado(const QString& Cuenta, const QString& Banco, const QString& Cheque,
                                             int& Enfila)
{
    Q_UNUSED(Cuenta);
    // The cheque's key is its series, "-" and its number; each part is compared on its own, so that bank 1
    // series 23 and bank 12 series 3 are two cheques.
    const int guion = vb::InStr(Cheque, QStringLiteral("-"));
    const QString serie = vb::Trim(guion > 0 ? vb::Left(Cheque, guion - 1) : QString());
    const QString numero = vb::Trim(guion > 0 ? vb::Mid(Cheque, guion + 1) : Cheque);
    const QString banco = vb::Trim(Banco);
    FlexGridWidget* grid = MSFlexGrid2;
    auto same = [](const QString& a, const QString& b) { return vb::Trim(a).compare(b, Qt::CaseInsensitive) == 0; };
    // Two rows that both hold a cheque loaded from the portfolio hold the same one only when all that the
    // portfolio's list shows of them is the same.
    const std::optional<ChequeCartera> cheque = chequeDeLaFila(grid->Row());
    auto sameKey = [&](int fila) {
        const std::optional<ChequeCartera> otro = chequeDeLaFila(fila);
        return !cheque || !otro || *otro == *cheque;
    };
    for (int fila = 1; fila <= grid->Rows() - 1; ++fila) {
        if (fila == grid->Row()) continue;
        if (same(grid->TextMatrix(fila, PaymentColumn::CodBanco), banco) &&
            same(grid->TextMatrix(fila, PaymentColumn::Serie), serie) &&
            same(grid->TextMatrix(fila, PaymentColumn::Numero), numero) && sameKey(fila)) {
            Enfila = fila;
            return true;
        }
    }
    return false;
}

// --- The account -------------------------------------------------------------------------------------------------

void FrmMvVentasTotales::checkAccount(FieldCheck& c)
{
    if (c.text.isEmpty()) {
        c.step([&] {
            QString lineas, codigos;
            ListaCuentasMedioPago(lineas, codigos);
            c.refuse(QStringLiteral("Debe informar el Medio de Pago\r") + lineas);
        });
        return;
    }
    Recordset cuenta;
    bool encontrada = false;
    if (!c.step([&] {
            encontrada = BuscaRegistro(QStringLiteral("ma_cuentas"), c.text, QStringLiteral("CodigoOpcional"), &cuenta,
                                       8, QString(), true);
        }))
        return;
    if (!encontrada) {
        c.step([&] {
            QString lineas, codigos;
            if (!ListaCuentasMedioPago(lineas, codigos).isEmpty())
                c.refuse(QStringLiteral("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r") + lineas);
            else
                c.refuse(QStringLiteral("No se ha definido las cuentas a utilizar para medios de Pago"));
        });
        return;
    }
    if (!c.step([&] {
            QString codigo = c.text;
            if (!CuentaHabilitadaGrupo(codigo))
                c.refuse(QStringLiteral("No esta Autorizado para utilizar este Medio de Pago"));
        }))
        return;
    if (mAceptando) return;

    // The row as it was before the account, and whether its amount is the proposed cash amount.
    FlexGridWidget* grid = MSFlexGrid2;
    const int fila = grid->Row();
    QStringList antes;
    for (int col = 0; col < grid->Cols(); ++col)
        antes << grid->TextMatrix(fila, col);
    const bool propuesta = proposalRow() == fila;

    // The row takes the account (so that a default payment the currency step proposes goes to another row),
    // its description, payment kind, bank, instalments and currency.
    QString vista, medio;
    if (!c.step([&] {
            setCelda(PaymentColumn::Cpte, c.text);
            setCelda(PaymentColumn::Descripcion, field(cuenta, "Descripcion"));
            setCelda(PaymentColumn::AuxMedioDePago, field(cuenta, "MedioDePago"));
            vista = vb::Trim(field(cuenta, "TipoVista"));
            medio = vb::Trim(field(cuenta, "MedioDePago"));
        }))
        return;
    // A card surcharge the row carried belongs to the card it was charged on: an account that charges none takes it
    // off the row, and off the amount the instalments worked out with it; an amount the cashier typed stays as typed,
    // unless the card's instalments are priced again (`siempre`).
    auto quitaRecargo = [&](bool siempre) {
        return c.step([&] {
            const CardNote previa = readCardNote(antes.value(PaymentColumn::Observaciones));
            const std::optional<Currency> calculado = m_cargosTarjeta.take(fila);
            if (previa.surcharge.isEmpty()) return;
            CardNote nota = readCardNote(celda(PaymentColumn::Observaciones));
            nota.surcharge.clear();
            setCelda(PaymentColumn::Observaciones, cardNoteText(nota));
            const QString importe = antes.value(PaymentColumn::Importe);
            if (!amountFits(importe) || !amountFits(previa.surcharge)) return;
            clsUtilCadenas& u = UtilCadenas();
            if (siempre || (calculado && *calculado == u.TextoACurrency(importe)))
                setCelda(PaymentColumn::Importe,
                         plainText(u.TextoACurrency(importe) - u.TextoACurrency(previa.surcharge)));
        });
    };
    const bool tarjeta =
        vista.isEmpty() && is(medio, "TJ") && !cuenta.Fields(QStringLiteral("NoPideDatosTarjeta")).IsNull();
    if (!tarjeta && !quitaRecargo(false)) return;
    if (is(vista, "BC")) {
        if (!c.step([&] {
                setCelda(PaymentColumn::CodBanco,
                         ObtieneIdBanco(field(cuenta, "Codigo"), QStringLiteral("NOENVIADA"), 0));
            }))
            return;
    } else if (tarjeta) {
        bool hayRecargos = false;
        bool acepto = false;
        Currency ofrecido;
        // Each card row starts without the instalments and surcharge of an earlier one.
        if (!c.step([&] {
                ofrecido = cardOffer();
                mCuotas = 0;
                mImporteTJT = Currency();
                mImporteRecargoTJT = Currency();
                VerCuotas(field(cuenta, "Codigo"), mCuotas, mImporteTJT, mImporteRecargoTJT, hayRecargos, &acepto);
                if (mCuotas == 0) mCuotas = 1;
            }))
            return;
        // No plan of the card surcharges, or the one chosen does not: no surcharge stays in the row.
        if ((!hayRecargos || (acepto && mImporteRecargoTJT <= Currency())) && !quitaRecargo(hayRecargos)) return;
        if (!c.step([&] {
                if (vb::CDbl(cuenta.Fields(QStringLiteral("NoPideDatosTarjeta")).Value()) != 0) {
                    for (int col : {PaymentColumn::SocioNro, PaymentColumn::CuponNro, PaymentColumn::Autorizacion,
                                    PaymentColumn::Observaciones})
                        setCelda(col, QStringLiteral("1"));
                }
            }))
            return;
        if (!c.step([&] {
                clsUtilCadenas& u = UtilCadenas();
                if (mImporteRecargoTJT > Currency()) {
                    CardNote nota = readCardNote(celda(PaymentColumn::Observaciones));
                    nota.surcharge = plainText(mImporteRecargoTJT);
                    setCelda(PaymentColumn::Observaciones, cardNoteText(nota));
                    setCelda(PaymentColumn::Cuotas, QString::number(mCuotas));
                    setCelda(PaymentColumn::Importe, plainText(mImporteTJT));
                    // The amount the instalments worked out, not one lowered there by the cashier.
                    if (mImporteTJT == ofrecido + mImporteRecargoTJT)
                        m_cargosTarjeta.set(fila, mImporteTJT);
                    else
                        m_cargosTarjeta.take(fila);
                } else if (hayRecargos && acepto) {
                    // A plan without surcharge: an amount to pay lowered in the dialog is the row's; else an
                    // amount the operator typed in the row stays; else the row takes what is still owed apart
                    // from its own amount, as the totals show it. The instalments cancelled, the row keeps its
                    // amount.
                    const QString importe = celda(PaymentColumn::Importe);
                    const bool tecleado =
                        !propuesta && (!amountFits(importe) || u.TextoACurrency(importe) != Currency());
                    if (mImporteTJT != ofrecido) {
                        setCelda(PaymentColumn::Importe, plainText(mImporteTJT));
                    } else if (!tecleado) {
                        const Currency cobrado = u.TextoACurrency(TxtTot_Cobrado->text()) - u.TextoACurrency(importe);
                        setCelda(
                            PaymentColumn::Importe,
                            plainText(debitosSinRecargo() - (cobrado + u.TextoACurrency(TxtTot_Descuentos->text()))));
                    }
                }
            }))
            return;
    }
    QString moneda;
    bool extranjera = false;
    if (!c.step([&] {
            setCelda(PaymentColumn::Cotizacion, QStringLiteral("1"));
            const Field campoMoneda = cuenta.Fields(QStringLiteral("Moneda"));
            moneda = vb::CStr(UtilCadenas().ValorCampo(campoMoneda));
            setCelda(PaymentColumn::Moneda, moneda);
            extranjera = !campoMoneda.IsNull() && vb::Val(moneda) > 1;
        }))
        return;
    if (!extranjera) return;
    // A foreign currency: the rate and the quantity give the amount.
    QString cotizacion, cantidad, importe;
    QString fecha = vb::CStr(QVariant(vb::Date()));
    bool acepto = false;
    if (!c.step([&] { PideCotizacion(moneda, cotizacion, cantidad, importe, fecha, &acepto); })) return;
    if (!acepto) {
        // Cancelled: the row is left as it was, and the account typed stays in the cell's editor.
        c.step([&] {
            for (int col = 0; col < antes.size(); ++col)
                grid->setTextMatrix(fila, col, antes[col]);
        });
        c.refuse(QString());
        return;
    }
    if (!c.step([&] {
            setCelda(PaymentColumn::Moneda, moneda);
            setCelda(PaymentColumn::Cotizacion, cotizacion);
            setCelda(PaymentColumn::Importe, importe);
        }))
        return;
    // The amount's colour follows the amount (the default row below may write nothing, and paint nothing); the
    // painting leaves the cursor on the row checked, from where the default row is placed.
    if (!c.step([&] { PintarImportes(); })) return;
    c.step([&] { MediosPagoDefault(); });
}

// --- Card instalments ----------------------------------------------------------------------------------------

Currency FrmMvVentasTotales::cardTotal() const
{
    return enMonedaDePago(pricing::rounded(UtilCadenas().TextoACurrency(campo(QStringLiteral("TOTAL"))->text())));
}

Currency FrmMvVentasTotales::cardOffer() const
{
    // What the row pays already (the rest of a sale partly paid otherwise, say), without a card surcharge it holds;
    // else the whole voucher.
    clsUtilCadenas& u = UtilCadenas();
    const QString importe = vb::Trim(celda(PaymentColumn::Importe));
    const QString recargo = readCardNote(celda(PaymentColumn::Observaciones)).surcharge;
    if (amountFits(importe) && u.EsNumero(importe) && (recargo.isEmpty() || amountFits(recargo))) {
        const Currency fila = pricing::rounded(u.TextoACurrency(importe) - u.TextoACurrency(recargo));
        if (fila > Currency()) return fila;
    }
    return cardTotal();
}

void FrmMvVentasTotales::VerCuotas(const QString& pCuenta, int& Cuotas, Currency& ImporteTJT,
                                   Currency& ImporteRecargoTJT, bool& HayRecargos, bool* Acepto)
{
    if (Acepto) *Acepto = false;
    const OnError onError([](const VbError& e) { return UtilCadenas().InformarError(e); });
    clsUtilCadenas& u = UtilCadenas();
    clsConexionDatos& cn = ConexionDatos();
    if (!onError([&] { HayRecargos = false; })) return;
    Recordset planes;
    if (!onError([&] { openInstalmentPlans(pCuenta, planes); })) return;
    // The first plan with a surcharge ends the scan. A plan that cannot be read, when the operator goes on,
    // counts as one.
    bool fin = false;
    if (!onError([&] { fin = planes.EOF(); })) return;
    while (!fin) {
        bool leido = false;
        bool positivo = false;
        if (!onError([&] {
                positivo =
                    u.TextoACurrency(vb::CStr(u.ValorCampo(planes.Fields(QStringLiteral("Recargo"))))) > Currency();
                leido = true;
            }))
            return;
        if (positivo || !leido) {
            HayRecargos = true;
            break;
        }
        if (!onError([&] {
                planes.MoveNext();
                fin = planes.EOF();
            }))
            return;
    }
    if (!onError([&] { cn.CerrarRecordset(planes); })) return;
    if (!HayRecargos) return;

    FrmCuotas& cuotas = sharedForm<FrmCuotas>();
    if (!onError([&] { cuotas.pTotalTjt = cardOffer(); })) return;
    if (!onError([&] { cuotas.pCuenta = pCuenta; })) return;
    if (!onError([&] { cuotas.Show(vbModal); })) return;
    if (Acepto) *Acepto = cuotas.pAceptar;
    if (cuotas.pAceptar) {
        auto texto = [&](const char* dataField) {
            return UtilControles().ControlPorDataField(QString::fromLatin1(dataField), cuotas.TxtFields)->text();
        };
        if (!onError([&] { ImporteRecargoTJT = cuotas.pRecargoTjt; })) return;
        if (!onError([&] { ImporteTJT = typedAmount(texto("IMPORTE")); })) return;
        if (!onError([&] {
                ImporteRecargoTJT = pricing::rounded(ImporteRecargoTJT);
                ImporteTJT = pricing::rounded(ImporteTJT);
            }))
            return;
        if (!onError([&] { Cuotas = vb::CInt(u.TextoACurrency(texto("CUOTAS")).toDouble()); })) return;
    }
    onError([&] { releaseSharedForm<FrmCuotas>(); });
}
