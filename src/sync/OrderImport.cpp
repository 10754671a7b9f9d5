#include "OrderImport.h"

#include <optional>

#include <QRegularExpression>

#include "ConsoleState.h"
#include "DailyLog.h"
#include "OrderImportSteps.h"
#include "OrderLineReader.h"
#include "core/Configuration.h"
#include "core/ErrorLog.h"
#include "core/Formatting.h"
#include "core/RunValues.h"
#include "core/SqlBatch.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SqlLiterals.h"
#include "erplib/UtilCadenas.h"
#include "platform/Currency.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "vouchers/Chequebooks.h"
#include "vouchers/VoucherNumbering.h"

using namespace orderimport;

namespace
{

// The order's date, and its short form "dd/mm/yy" as FECHA keeps it.
struct OrderDate {
    QDateTime fecha;
    QString corta;
};

// A text that is no date is refused, and so is one whose day the short form would store as another day: a time
// without its day, a year beyond the two digits' century.
OrderDate orderDate(const QString& campo, const QString& pedido)
{
    const auto refused = [&](const QString& why) {
        return VbError(VbError::TypeMismatch,
                       QStringLiteral("Type mismatch: la fecha del pedido %1 (\"%2\") %3").arg(pedido, campo, why));
    };
    if (!vb::IsDate(campo)) throw refused(QStringLiteral("no es una fecha"));
    const QDateTime fecha = vb::CDate(campo);
    const QString corta = vb::Format(fecha, FormatoFecha());
    const QDateTime guardada = vb::CDate(corta);
    if (guardada.date() != fecha.date())
        throw refused(QStringLiteral("no tiene un dia que se pueda grabar: se grabaria como ") +
                      vb::Format(guardada, QStringLiteral("dd/mm/yyyy")));
    return {fecha, corta};
}

// The date as FECHAESTINICIO keeps it: as the client writes it ("2024-11-08 09:05:00"); a date written year
// first in another way ("2024-11-08", "2024-11-08T09:05") is written so, any other date as it came.
QString clientOrderDate(const QString& campo, const QDateTime& fecha)
{
    static const QRegularExpression yearFirst(QStringLiteral("^\\d{4}-"));
    return yearFirst.match(campo).hasMatch() ? fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : campo;
}

// A code the ERP keeps in four characters, right-aligned; a longer one is refused, naming the order.
QString fourCharacterCode(const QString& codigo, const QString& que, const QString& pedido)
{
    constexpr int kWidth = 4;
    if (codigo.size() > kWidth)
        throw VbError(VbError::InvalidProcedureCall,
                      QStringLiteral("Invalid procedure call or argument: %1 \"%2\" del pedido %3 tiene %4 caracteres; "
                                     "el ERP guarda %5")
                          .arg(que, codigo, pedido)
                          .arg(codigo.size())
                          .arg(kWidth));
    return UtilCadenas().Rellenar(codigo, kWidth);
}

// Sets the last number of the chequebook and letter the numbering used to the number just used; a counter
// already beyond it stays.
void advanceChequebook(short talonario, const QString& letra, const QString& numero)
{
    const QString l = vb::UCase(vb::Trim(letra));
    if (l.size() != 1 || l[0] < u'A' || l[0] > u'Z')
        throw VbError(VbError::InvalidProcedureCall, QStringLiteral("Letra de comprobante no valida: ") + letra);
    const QString col = l + QStringLiteral("_ULTIMO_NRO");
    const QString n = QString::number(qint64(vb::Val(numero)));
    clsConexionDatos& cn = ConexionDatos();
    cn.EjecutarSQL(
        QStringLiteral("UPDATE V_TA_CPTE SET %1 = %2 WHERE CODIGO = %3 AND TALONARIO = %4 AND (%1 IS NULL OR "
                       "%1 < %2)")
            .arg(col, n, sqlText(UtilCadenas().Rellenar(kNP, 4)))
            .arg(talonario));
    cn.Conexion().Errors().raiseFirst(QStringLiteral("avanzaTalonario"));
}

// The order is in mYaRecibidos: its items are skipped.
void markReceived(ConsoleState& state, const QString& pedido)
{
    ++state.mCantYaRecibidos;
    state.mYaRecibidos.append(pedido);
}

// A header line of an order the download listed before: the order stays as its first line made it, and the
// repeat is counted and named in the log and at the end, with what it says otherwise.
void reportRepeat(ConsoleState& state, const QString& pedido, const QStringList& primera, const QStringList& f)
{
    static const struct {
        int campo;
        const char* nombre;
    } campos[] = {{2, "vendedor"}, {3, "cliente"}, {6, "condicion de venta"},
                  {8, "importe"},  {9, "fecha"},   {13, "comentario"}};
    QStringList otros;
    for (const auto& c : campos)
        if (primera.value(c.campo).compare(f.value(c.campo), Qt::CaseInsensitive) != 0)
            otros << QString::fromLatin1(c.nombre) + u' ' + f.value(c.campo);
    const QString texto =
        QStringLiteral("Pedido WEB ") + pedido + QStringLiteral(" repetido en el archivo") +
        (otros.isEmpty() ? QStringLiteral(": se grabo una vez")
                         : QStringLiteral(" con otros datos (") + otros.join(QStringLiteral(", ")) +
                               QStringLiteral("): se grabo una vez, con los datos de la primera linea"));
    ++state.mErrores;
    state.repeatedOrders << texto;
    logNotice(state, texto);
}

} // namespace

OnError orderLineErrors(ConsoleState& state, const QString& Registro)
{
    return OnError([&state, Registro](const VbError& error) {
        ++state.mErrores;
        GuardaTestigo(state, errorLogEntry(error.Description() + QStringLiteral(" | ") + Registro));
        return answerUnlessIgnored(error, [](const VbError& e) { return UtilCadenas().InformarError(e); });
    });
}

void ProcesaRegistro(ConsoleState& state, const QString& Registro, bool Cabecera)
{
    giveTheWindowItsTurn();
    if (Registro.isEmpty()) return;
    if (!Cabecera && isClientErrorLine(Registro)) return;
    const OnError onError = orderLineErrors(state, Registro);
    QStringList fields = splitOrderLine(Registro, Cabecera ? kHeaderFieldCount : kItemFieldCount);
    if (Cabecera) {
        importOrderHeader(state, fields, onError);
    } else if (state.holdOrders) {
        importOrderItem(state, fields, onError);
    } else {
        // A line on its own is an order of its own.
        ItemPass single(state);
        importOrderItem(state, fields, onError);
        single.endOrder();
    }
}

void importOrderHeader(ConsoleState& state, QStringList& f, const OnError& onError)
{
    clsConexionDatos& cn = ConexionDatos();
    clsUtilCadenas& uc = UtilCadenas();

    if (!requireOrderFields(onError, f, kHeaderFieldsNeeded)) return;
    const QString pedido = vb::Trim(f[0]);
    const QString clavePedido = orderKey(pedido);

    // An order needs its number: the items find it by it, and a later reception recognises it by it.
    const bool sinNumero = pedido.isEmpty() || pedido.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
    if (sinNumero) {
        onError([&] {
            throw VbError(VbError::InvalidUseOfNull,
                          QStringLiteral("Invalid use of Null: el pedido no tiene numero (\"%1\")").arg(pedido));
        });
        return;
    }

    // Came twice in the download: stored once, from its first line, and its items go to that voucher once.
    if (const auto primera = state.storedOrders.constFind(clavePedido); primera != state.storedOrders.constEnd()) {
        reportRepeat(state, pedido, primera->cabecera, f);
        return;
    }
    // Stored by an earlier reception: with its lines it is done, and its items are skipped too; without any
    // line its reception was interrupted, and it takes its lines from this download.
    EarlierOrder anterior;
    if (!onError([&] { anterior = findEarlierOrder(pedido); })) return;
    if (anterior.found == EarlierOrder::WithLines) {
        markReceived(state, pedido);
        return;
    }
    if (anterior.found == EarlierOrder::WithoutLines) {
        anterior.voucher.cabecera = f;
        state.storedOrders.insert(clavePedido, anterior.voucher);
        return;
    }

    QString letra;
    if (!onError([&] {
            const QString letras =
                vb::Trim(vb::CStr(cn.BuscarValor(QStringLiteral("V_TA_CPTE"), kNP, QStringLiteral("LETRAS"),
                                                 QStringLiteral("CODIGO"), 8, QString(), true, false)));
            letra = letras.isEmpty() ? QStringLiteral("X") : vb::Left(letras, 1);
        }))
        return;

    // The number: one more than the last one of the chequebook the numbering chose. Without a chequebook
    // there is no number to store the order under.
    QString sucursal;
    QString numero;
    short talonario = 0;
    if (!onError([&] {
            sucursal.clear();
            numero.clear();
            TalonarioComprobante = 0;
            bool modifica = false;
            Obtener_Nro_Comprobante(kNP, sucursal, numero, letra, &modifica, true, QString(),
                                    runValues().UnidadNegocio);
            talonario = TalonarioComprobante;
            if (talonario == 0)
                throw VbError(VbError::InvalidProcedureCall,
                              QStringLiteral("No hay un talonario disponible para el comprobante NP; el pedido ") +
                                  pedido + QStringLiteral(" no se grabo"));
            numero = vb::Format(vb::Val(numero) + 1, QStringLiteral("00000000"));
        }))
        return;
    if (talonario == 0) return;
    const QString clave = sucursal + numero + letra;
    ConsoleState::StoredOrder guardado;
    guardado.pedido = pedido;
    guardado.cabecera = f;

    if (!addColumns(onError,
                    {{"IDCOMPROBANTE", "'", [&] { return clave; }},
                     {"IDCOMPLEMENTO", "@", [] { return QStringLiteral("0"); }},
                     {"TC", "'", [] { return kNP; }}},
                    true))
        return;

    // The customer; an unknown one gives the order to the final-consumer account.
    QString cuenta;
    Recordset cliente;
    bool clienteEncontrado = false;
    if (!onError([&] {
            cuenta = QStringLiteral("11201") + vb::Format(QVariant(f[3]), QStringLiteral("0000"));
            cn.AbrirRecordset(QStringLiteral("SELECT * FROM VT_CLIENTES WHERE CTACODIGO =") + sqlText(cuenta), cliente,
                              nullptr, 0, 1);
            clienteEncontrado = !cliente.EOF();
        }))
        return;
    if (!clienteEncontrado) {
        if (!onError([&] {
                cuenta = vb::Trim(Cfg(QStringLiteral("CuentaConsunmidorFinal")));
                state.mClientesInexistentes += QLatin1Char(',') + clave;
            }))
            return;
        if (!onError([&] {
                cn.CerrarRecordset(cliente);
                cn.AbrirRecordset(QStringLiteral("SELECT * FROM VT_CLIENTES WHERE CTACODIGO =") + sqlText(cuenta),
                                  cliente, nullptr, 0, 1);
            }))
            return;
    }

    if (!addColumns(onError,
                    {{"CUENTA", "'", [&] { return cuenta; }},
                     {"NOMBRE", "'", [&] { return uc.Truncar(vb::Trim(columnText(cliente, "razon_social")), 50); }},
                     {"DOMICILIO", "'",
                      [&] {
                          return uc.Truncar(columnText(cliente, "Calle") + u' ' + columnText(cliente, "Numero") + u' ' +
                                                columnText(cliente, "PISO") + u' ' +
                                                columnText(cliente, "DEPARTAMENTO"),
                                            50);
                      }},
                     {"TELEFONO", "'", [&] { return uc.Truncar(columnText(cliente, "TELEFONO"), 100); }},
                     {"LOCALIDAD", "'", [&] { return uc.Truncar(columnText(cliente, "Localidad"), 50); }},
                     {"IDPROVINCIA", "'",
                      [&] {
                          const QString provincia = columnText(cliente, "PROVINCIA");
                          return vb::Trim(provincia).isEmpty() ? QStringLiteral("NULL") : provincia;
                      }},
                     {"CODIGOPOSTAL", "'", [&] { return uc.Truncar(vb::Trim(columnText(cliente, "CPostal")), 10); }},
                     {"DOCUMENTOTIPO", "'", [&] { return uc.Rellenar(columnText(cliente, "DOCUMENTO_TIPO"), 4); }},
                     {"DOCUMENTONUMERO", "'", [&] { return uc.Truncar(columnText(cliente, "NUMERO_DOCUMENTO"), 13); }},
                     {"CONDICIONIVA", "'",
                      [&] {
                          guardado.CondicionIva = uc.Rellenar(columnText(cliente, "iva"), 4);
                          return guardado.CondicionIva;
                      }},
                     {"IDPALM", "'", [&] { return uc.Truncar(columnText(cliente, "Zona"), 50); }}}))
        return;

    // The salesman: the customer's own, else the one of the device.
    QString vendedor;
    if (!onError([&] {
            const QString propio =
                vb::Trim(vb::CStr(cn.BuscarValor(QStringLiteral("MA_CUENTASADIC"), cuenta, QStringLiteral("IdVendedor"),
                                                 QStringLiteral("Codigo"), 8, QString(), true, false)));
            vendedor = fourCharacterCode(propio.isEmpty() ? vb::Trim(f[2]) : propio,
                                         QStringLiteral("el codigo de vendedor"), pedido);
        }))
        return;

    // The order's amount, rounded to cents; the lines' total replaces it as they arrive.
    QString importe = QStringLiteral("0");
    if (!onError([&] {
            importe = Currency::fromDouble(readNumber(f[8], QStringLiteral("el importe del pedido ") + pedido))
                          .round(2)
                          .toString();
        }))
        return;

    // The order's date, read once; going on without it leaves the voucher's dates Null.
    std::optional<OrderDate> fecha;
    if (!onError([&] { fecha = orderDate(f[9], pedido); })) return;
    const QString nulo = QStringLiteral("NULL");
    const QString fechaCorta = fecha ? fecha->corta : nulo;
    const QString fechaInicio = fecha ? clientOrderDate(f[9], fecha->fecha) : nulo;

    if (!addColumns(onError, {{"IDVENDEDOR", "'", [&] { return vendedor; }},
                              {"FECHA", "'", [&] { return fechaCorta; }},
                              {"IDCOND_CPRA_VTA", "'",
                               [&] {
                                   const QString condicion = vb::Trim(f[6]);
                                   if (condicion.isEmpty() ||
                                       condicion.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                                       return QStringLiteral("   1");
                                   return fourCharacterCode(condicion, QStringLiteral("la condicion de venta"), pedido);
                               }},
                              {"NROCOMPROBANTEASOCIADO", "'", [&] { return storedOrderNumber(pedido); }},
                              {"FECHAESTFIN", "'", [&] { return fechaCorta; }},
                              {"FECHAESTINICIO", "'", [&] { return fechaInicio; }},
                              {"COMENTARIOS", "'", [&] { return uc.Truncar(vb::Trim(f[13]), 100); }},
                              {"SUCURSAL", "'", [&] { return sucursal; }},
                              {"NUMERO", "'", [&] { return numero; }},
                              {"LETRA", "'", [&] { return letra; }},
                              {"MONEDA", "'", [] { return QStringLiteral("   1"); }},
                              {"COTIZACION", "@", [] { return QStringLiteral("1"); }},
                              {"TRANSMISION", "'", [&] { return QString::number(state.mTransmision); }},
                              {"UNEGOCIO", "'", [] { return runValues().UnidadNegocio; }},
                              {"CLASEPRECIO", "'",
                               [&] {
                                   const QString clase = columnText(cliente, "Clase");
                                   guardado.ClasePrecio = short(vb::CInt(vb::Val(clase)));
                                   return clase;
                               }},
                              {"IDLISTA", "'",
                               [&] {
                                   guardado.IdLista = columnText(cliente, "IdLista");
                                   return guardado.IdLista;
                               }},
                              {"ALICIVA", "@", [] { return QStringLiteral("0"); }},
                              {"IMPORTE_S_IVA", "@", [&] { return importe; }},
                              {"IMPORTE", "@", [&] { return importe; }},
                              {"IMPORTEIVA", "@", [] { return QStringLiteral("0"); }},
                              {"NETOGRAVADO", "@", [] { return QStringLiteral("0"); }},
                              {"IMPORTEINSUMOS", "@", [&] { return importe; }}}))
        return;

    // The voucher and the advance of its chequebook in one transaction: stored or not, its number is used,
    // and a voucher is never stored without its number being counted.
    bool grabado = false;
    BatchFailure error;
    std::optional<SqlTransaction> transaccion;
    if (!onError([&] { transaccion.emplace(); })) return;
    if (!onError([&] { grabado = insertRow(QStringLiteral("V_MV_CPTE"), error); })) return;
    passing(ReceptionPoint::HeaderInserted);
    if (!onError([&] { advanceChequebook(talonario, letra, numero); })) return;
    if (!onError([&] { transaccion->commit(); })) return;
    passing(ReceptionPoint::HeaderCommitted);

    GuardaTestigo(
        state, userLogEntry(QStringLiteral("Pedido WEB ") + f[0] + QStringLiteral("  |||  Pedido Interno ") + clave));
    if (grabado) {
        guardado.IdComprobante = clave;
        state.storedOrders.insert(clavePedido, guardado);
        ++state.mNuevos;
        state.mNuevosPedidos += QLatin1Char(',') + vb::Trim(clave) + vb::Trim(vendedor);
    } else {
        ++state.mErrores;
        state.mNuevosPedidos.clear();
        state.failedOrders.insert(clavePedido, error.description);
        GuardaTestigo(state, batchFailureEntry(error, QStringLiteral("1")));
    }
}
