// F5 in the payment grid: the lookup of the column being edited, and a cheque of the portfolio loaded into a row.

#include <optional>

#include "FrmMvVentasTotales.h"
#include "TotalsDialogSupport.h"
#include "core/Lookups.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/SqlLiterals.h"
#include "erplib/UtilCadenas.h"
#include "erplib/VentanaConsulta.h"
#include "payments/Def_QConsulta.h"
#include "payments/ModMediosDePago.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "vouchers/GroupAccounts.h"

namespace
{

using namespace totals;

// The portfolio by due date, with the account each cheque came from (or else its own) and its description.
const char* const kCarteraDeCheques =
    " SELECT V_ChequesEnCartera.VENCIMIENTO,V_ChequesEnCartera.IMPORTE,V_ChequesEnCartera.IdBanco AS Banco, "
    " ISNULL(V_ChequesEnCartera.CuentaOrigen,V_ChequesEnCartera.CUENTA) AS Cuenta,ISNULL(MA_CUENTAS1.DESCRIPCION, "
    "MA_CUENTAS.DESCRIPCION) AS cDescripcion, "
    " V_ChequesEnCartera.NroComprobanteBancario, V_ChequesEnCartera.ChPropio FROM V_ChequesEnCartera LEFT OUTER "
    "JOIN MA_CUENTAS MA_CUENTAS1 ON V_ChequesEnCartera.CuentaOrigen = MA_CUENTAS1.CODIGO LEFT "
    " Outer Join MA_CUENTAS ON V_ChequesEnCartera.Cuenta = MA_CUENTAS.Codigo";
const char* const kPorVencimiento = " ORDER BY V_ChequesEnCartera.VENCIMIENTO";

// A portfolio cheque as its list shows it, read from a row of the portfolio's view.
FrmMvVentasTotales::ChequeCartera chequeDeLaVista(Recordset& cartera)
{
    auto texto = [&](const char* column) { return cartera.Fields(QString::fromLatin1(column)).toString(); };
    const Field origen = cartera.Fields(QStringLiteral("CuentaOrigen"));
    return {vb::Trim(texto("IdBanco")), vb::Trim(texto("NroComprobanteBancario")), texto("Importe"),
            texto("Vencimiento"), origen.IsNull() ? texto("Cuenta") : origen.toString()};
}

} // namespace

void FrmMvVentasTotales::cmdConsultar()
{
    if (!mCampoActual) return;
    EntryField* campo = mCampoActual;
    QString tabla = campo->Tag();
    const QString condicion =
        is(tabla, "MA_CUENTAS") ? QStringLiteral(" WHERE RTRIM(LTRIM(TIPOVISTA)) = 'PR'") : QString();
    QString valor;
    clsVentanaConsulta& ventana = VentanaConsulta();
    // A list closed without a choice changes nothing: the field keeps what it held, and nothing is checked.
    if (tabla.isEmpty()) {
        // The accounts, for the account column; the other columns without a table have no lookup.
        if (!is(campo->DataField(), "MP_Cuenta")) return;
        valor = SQLCuentasGrupo();
        if (valor.isEmpty()) return;
    } else if (is(tabla, "SERIE")) {
        if (!pEsProveedores) return; // sales have no cheque lookup
        QString banco, numero;
        ChequeCartera cheque;
        if (!elegirCheque(QString(), banco, numero, cheque)) return;
        if (!AgregaCheque(banco, numero, &cheque)) return;
        if (!vb::Trim(numero).isEmpty()) {
            campo->setText(MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), PaymentColumn::Cpte));
            // The row holds the cheque now: an editor open over its series must not write the account there.
            if (editorOpen()) hideEditor();
            int abajo = 40, insertar = 45, shift = 0;
            txtEdit2_KeyDown(abajo, shift);
            txtEdit2_KeyDown(insertar, shift);
            return;
        }
    } else if (is(tabla, "V_TA_BANCOS")) {
        ventana.CampoClave = QStringLiteral("IDBANCO");
        ventana.MostrarLista(QStringLiteral("SELECT DESCRIPCION,IDBANCO FROM V_TA_BANCOS ORDER BY DESCRIPCION"),
                             &ventana.CamposRetorno, QString(), QString(), QString(), QString(), 0, QString());
        valor = ventana.ValorSeleccionado();
        if (valor.isEmpty()) return;
        campo->setText(vb::Trim(valor));
    } else {
        QString descripcion, codigo, extra;
        DefinirConsulta(tabla, descripcion, codigo, extra, false, QString());
        // A table without a code column (the due date's "FECHA") has nothing to choose: the value stays empty.
        if (!vb::Trim(codigo).isEmpty())
            ConexionDatos().MostrarConsulta(tabla, QString(), codigo, extra, descripcion, condicion);
        valor = codigo;
    }
    if (!is(tabla, "Fecha")) {
        if (is(tabla, "COMPROBANTES")) return;
        if (!is(tabla, "SERIE")) campo->setText(vb::Trim(valor));
    }
    if (is(vb::Trim(campo->objectName()), "txtedit2")) {
        // Checked in its column and moved on, as Enter does; the editor shows the value where it last stood.
        campo->show();
        campo->setFocus();
        int enter = 13, shift = 0;
        txtEdit2_KeyDown(enter, shift);
    }
}

bool FrmMvVentasTotales::elegirCheque(const QString& condicion, QString& banco, QString& numero, ChequeCartera& cheque)
{
    clsVentanaConsulta& ventana = VentanaConsulta();
    ventana.CampoClave = QStringLiteral("NROCOMPROBANTEBANCARIO");
    // The bank first; then what tells the cheques of one bank and number apart.
    ventana.CamposRetorno << QStringLiteral("Banco") << QStringLiteral("ChPropio") << QStringLiteral("IMPORTE")
                          << QStringLiteral("VENCIMIENTO") << QStringLiteral("Cuenta");
    ventana.MostrarLista(QString::fromLatin1(kCarteraDeCheques) + condicion + QString::fromLatin1(kPorVencimiento),
                         &ventana.CamposRetorno, QString(), QString(), QString(), QString(), 0, QString());
    numero = ventana.ValorSeleccionado();
    if (numero.isEmpty()) return false;
    // The list shows the bank code as the view keeps it, right-aligned: the row gets it as typed.
    const QStringList valores = ventana.ValoresRetorno();
    banco = vb::Trim(valores.value(0));
    cheque = {banco, vb::Trim(numero), valores.value(2), valores.value(3), valores.value(4)};
    return true;
}

bool FrmMvVentasTotales::chequeDeCartera(const QString& CodBanco, const QString& NroCheque, Recordset& cartera,
                                         ChequeCartera& cheque)
{
    // The cheque the row holds already, when it is one of them (an acceptance checks the row again); else the
    // only one.
    const std::optional<ChequeCartera> delaFila = chequeDeLaFila(MSFlexGrid2->Row());
    QList<ChequeCartera> cheques;
    for (; !cartera.EOF(); cartera.MoveNext())
        cheques << chequeDeLaVista(cartera);
    if (delaFila && cheques.contains(*delaFila)) {
        cheque = *delaFila;
        return true;
    }
    if (cheques.size() == 1) {
        cheque = cheques.first();
        return true;
    }
    // Several cheques of that bank and number: the operator says which, in the portfolio's list of them.
    QString banco, numero;
    const QString condicion =
        QStringLiteral(" WHERE V_ChequesEnCartera.IdBanco = ") + sqlText(UtilCadenas().Rellenar(CodBanco, 4)) +
        QStringLiteral(" AND V_ChequesEnCartera.NroComprobanteBancario = ") + sqlText(vb::Trim(NroCheque));
    return elegirCheque(condicion, banco, numero, cheque);
}

std::optional<FrmMvVentasTotales::ChequeCartera> FrmMvVentasTotales::chequeDeLaFila(int fila) const
{
    const qint64 clave = MSFlexGrid2->RowData(fila);
    if (clave <= 0 || clave > m_chequesCargados.size()) return std::nullopt;
    return m_chequesCargados.at(clave - 1);
}

bool FrmMvVentasTotales::ChequeCartera::operator==(const ChequeCartera& otro) const
{
    auto codigo = [](const QString& a, const QString& b) {
        return vb::Trim(a).compare(vb::Trim(b), Qt::CaseInsensitive) == 0;
    };
    auto importeDe = [](const QString& t) { return amountFits(t) ? UtilCadenas().TextoACurrency(t) : Currency(); };
    auto dia = [](const QString& t) { return vb::IsDate(t) ? vb::CDate(t).date() : QDate(); };
    return codigo(banco, otro.banco) && codigo(numero, otro.numero) && importeDe(importe) == importeDe(otro.importe) &&
           dia(vencimiento) == dia(otro.vencimiento) && codigo(cuenta, otro.cuenta);
}

bool FrmMvVentasTotales::AgregaCheque(const QString& CodBanco, const QString& NroCheque, const ChequeCartera* Cheque)
{
    clsConexionDatos& cn = ConexionDatos();
    clsUtilCadenas& u = UtilCadenas();
    FlexGridWidget* grid = MSFlexGrid2;
    const int guion = vb::InStr(NroCheque, QStringLiteral("-"));
    Recordset cheque;
    cn.AbrirRecordset(QStringLiteral("SELECT * FROM V_ChequesEnCartera  with(nolock)  Where IdBanco = ") +
                          sqlText(u.Rellenar(CodBanco, 4)) + QStringLiteral(" and NroComprobanteBancario = ") +
                          sqlText(vb::Trim(NroCheque)),
                      cheque, nullptr, 0, 1);
    // The cheque chosen, among those of that bank and number; else the first.
    if (Cheque) {
        while (!cheque.EOF() && !(chequeDeLaVista(cheque) == *Cheque))
            cheque.MoveNext();
    }
    const bool hallado = !cheque.BOF() && !cheque.EOF();
    if (!hallado && Cheque)
        MsgBox(QStringLiteral("El Cheque Informado es Inexistente!!"), vb::vbCritical,
               QStringLiteral("Aviso al operador!!"));
    if (hallado) {
        const int fila = grid->Row();
        auto valor = [&](const char* column) {
            return vb::CStr(u.ValorCampo(cheque.Fields(QString::fromLatin1(column))));
        };
        grid->setTextMatrix(fila, PaymentColumn::CodBanco, CodBanco);
        grid->setTextMatrix(fila, PaymentColumn::Serie, vb::Left(NroCheque, guion - 1));
        grid->setTextMatrix(fila, PaymentColumn::Numero, vb::Mid(NroCheque, guion + 1));
        grid->setTextMatrix(fila, PaymentColumn::Importe, valor("Importe"));
        grid->setTextMatrix(fila, PaymentColumn::Vencimiento, valor("Vencimiento"));
        grid->setTextMatrix(fila, PaymentColumn::Clearing, valor("Clearing"));
        grid->setTextMatrix(fila, PaymentColumn::Banco,
                            vb::CStr(cn.BuscarValor(QStringLiteral("V_TA_BANCOS"), CodBanco,
                                                    QStringLiteral("DESCRIPCION"), QStringLiteral("IDBANCO"))));
        // The row is the cheque's now: nothing stays of an account it held before (a retention, a currency, card
        // data, a surcharge); it takes the code, description, payment kind and currency of the cheque's account.
        Recordset cuenta;
        const bool conocida = BuscaRegistro(QStringLiteral("ma_cuentas"), valor("Cuenta"), QStringLiteral("Codigo"),
                                            &cuenta, 8, QString(), true);
        auto deLaCuenta = [&](const char* column) {
            return conocida ? vb::CStr(u.ValorCampo(cuenta.Fields(QString::fromLatin1(column)))) : QString();
        };
        grid->setTextMatrix(fila, PaymentColumn::Cpte, deLaCuenta("CodigoOpcional"));
        grid->setTextMatrix(fila, PaymentColumn::AuxCuentaOrigen, valor("CuentaOrigen"));
        grid->setTextMatrix(fila, PaymentColumn::Descripcion, deLaCuenta("Descripcion"));
        grid->setTextMatrix(fila, PaymentColumn::AuxMedioDePago, deLaCuenta("MedioDePago"));
        for (int col = PaymentColumn::SocioNro; col <= PaymentColumn::Observaciones; ++col)
            grid->setTextMatrix(fila, col, QString());
        grid->setTextMatrix(fila, PaymentColumn::Moneda, deLaCuenta("Moneda"));
        grid->setTextMatrix(fila, PaymentColumn::Cotizacion, QStringLiteral("1"));
        // The row keeps what tells its cheque apart from others of the same bank and number.
        m_chequesCargados << chequeDeLaVista(cheque);
        grid->setRowData(fila, m_chequesCargados.size());
        // The acceptance checks the row again: no row is added then.
        if (!mAceptando) grid->setRows(grid->Rows() + 1);
        int repetida = 0;
        if (PagoCpteMPDuplicado(vb::Trim(grid->TextMatrix(fila, PaymentColumn::Cpte)),
                                vb::Trim(grid->TextMatrix(fila, PaymentColumn::CodBanco)),
                                vb::Trim(grid->TextMatrix(fila, PaymentColumn::Serie)) + QLatin1Char('-') +
                                    vb::Trim(grid->TextMatrix(fila, PaymentColumn::Numero)),
                                repetida)) {
            MsgBox(QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila ") + QString::number(repetida),
                   vb::vbOKOnly);
            PagoCpteMPVaciaLinea(repetida);
        }
        ObtieneTotales(); // the cheque's amount counts at once
    }
    cn.CerrarRecordset(cheque);
    return hallado;
}
