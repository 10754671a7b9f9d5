#include "OrderImport.h"

#include <functional>
#include <initializer_list>

#include "ConsoleState.h"
#include "DailyLog.h"
#include "OrderLineReader.h"
#include "platform/ProgressPacer.h"
#include "core/Configuration.h"
#include "core/Formatting.h"
#include "core/RunValues.h"
#include "core/SqlBatch.h"
#include "core/SqlStatements.h"
#include "erplib/ConexionDatos.h"
#include "erplib/UtilCadenas.h"
#include "platform/Currency.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/Workstation.h"
#include "pricing/clsTotales.h"
#include "vouchers/Chequebooks.h"
#include "erplib/SqlLiterals.h"
#include "vouchers/VoucherNumbering.h"

namespace
{

const QString kNP = QStringLiteral("NP");

QString databaseUser()
{
    return ConexionDatos().Usuario;
}

// Device order numbers meet as the database compares them: without regard to case and outer blanks.
QString orderKey(const QString& pedido)
{
    return vb::UCase(vb::Trim(pedido));
}

QString columnText(Recordset& rs, const char* nombre)
{
    return vb::CStr(UtilCadenas().ValorCampo(rs.Fields(QString::fromLatin1(nombre))));
}

// One column of the row being built and how its value is made; `kind` is "'" (text) or "@" (number).
struct ColumnValue {
    const char* column;
    const char* kind;
    std::function<QString()> value;
};

// Adds the pairs to CamposSentencia, each as one step; the first one starts the list when `first`.
// False when the operator chose to leave the line.
bool addColumns(const OnError& onError, std::initializer_list<ColumnValue> pares, bool first = false)
{
    for (const ColumnValue& par : pares) {
        if (!onError([&] {
                QString valor = par.value();
                AgregaCampo(QString::fromLatin1(par.column), valor, QString::fromLatin1(par.kind), first);
            }))
            return false;
        first = false;
    }
    return true;
}

// The first error of a failed batch, as GActualizarDatoScript hands it back ("number : description" lines).
struct BatchFailure {
    int count = 0;
    QString description;
};
BatchFailure batchFailure(const QString& lineas, long numero)
{
    BatchFailure result;
    const QStringList partes = lineas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    result.count = int(partes.size());
    if (partes.isEmpty()) {
        result.count = 1;
        result.description = lineas.isEmpty() ? QStringLiteral("Error %1").arg(numero) : lineas;
        return result;
    }
    const QString primera = partes.first();
    const qsizetype separador = primera.indexOf(QLatin1String(" : "));
    result.description = separador < 0 ? primera : primera.mid(separador + 3);
    return result;
}

// The log's entry of a row the batch did not store: how many errors, the user, the line and the first error.
QString batchFailureEntry(const BatchFailure& error, const QString& linea)
{
    return logTime() + QStringLiteral(" | Errores: ") + QString::number(error.count) + QLatin1Char(' ') +
           databaseUser() + QStringLiteral(" | (LINEA ") + linea + QStringLiteral(") | ") + error.description;
}

// Runs the pairs as one INSERT into `tabla`, in one transaction; the operator is shown a failure.
bool insertRow(const QString& tabla, BatchFailure& error)
{
    QStringList sentencias{QString()};
    QString condicion;
    ArmaSentencia(CamposSentencia, sentencias, tabla, false, condicion, false);
    bool fallo = false;
    long numero = 0;
    QString sql;
    QString lineas;
    GActualizarDatoScript(sentencias, fallo, numero, false, false, sql, lineas, true);
    if (fallo) error = batchFailure(lineas, numero);
    return !fallo;
}

// The order's date as the file gives it; a text that is no date is refused.
QString orderDate(const QString& campo)
{
    if (!vb::IsDate(campo))
        throw VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch: \"%1\" no es una fecha").arg(campo));
    return campo;
}

// The same as "dd/mm/yy".
QString shortOrderDate(const QString& campo)
{
    return vb::Format(vb::CDate(orderDate(campo)), FormatoFecha());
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

// A line with too few fields is an error; going on after it reads the missing fields as empty. False when
// the operator chose to leave the line.
bool requireOrderFields(const OnError& onError, QStringList& f, int necesarios)
{
    if (!onError([&] { requireFields(f, necesarios); })) return false;
    while (f.size() < necesarios)
        f.append(QString());
    return true;
}

// A notice of the import in the daily log: a TAB, the time, the user and the text.
void logNotice(ConsoleState& state, const QString& texto)
{
    GuardaTestigo(state, QStringLiteral("\t") + userLogEntry(texto));
}

// The window gets its turn a few times a second while lines are imported: a pass of the message loop per
// line would cost more than the line on a large download.
void giveTheWindowItsTurn()
{
    static ProgressPacer pacer(40);
    if (pacer.due()) workstation::DoEvents();
}

} // namespace

OnError orderLineErrors(ConsoleState& state, const QString& Registro)
{
    return OnError([&state, Registro](const VbError& error) {
        ++state.mErrores;
        GuardaTestigo(state, errorLogEntry(error.Description() + QStringLiteral(" | ") + Registro));
        return UtilCadenas().InformarError(error);
    });
}

void ProcesaRegistro(ConsoleState& state, const QString& Registro, bool Cabecera)
{
    giveTheWindowItsTurn();
    if (Registro.isEmpty()) return;
    if (!Cabecera && isClientErrorLine(Registro)) return;
    const OnError onError = orderLineErrors(state, Registro);
    QStringList fields = splitOrderLine(Registro, Cabecera ? kHeaderFieldCount : kItemFieldCount);
    if (Cabecera)
        importOrderHeader(state, fields, onError);
    else
        importOrderItem(state, fields, onError);
}

void importOrderHeader(ConsoleState& state, QStringList& f, const OnError& onError)
{
    clsConexionDatos& cn = ConexionDatos();
    clsUtilCadenas& uc = UtilCadenas();

    if (!requireOrderFields(onError, f, kHeaderFieldsNeeded)) return;
    const QString pedido = vb::Trim(f[0]);

    // An order already stored: its items are skipped too. Stored by this very reception, it came twice in
    // the download, which the operator is told of.
    bool yaRecibido = false;
    bool repetido = false;
    if (!onError([&] {
            Recordset rs;
            cn.AbrirRecordset(QStringLiteral("select * from v_mv_Cpte where tc='NP' and nrocomprobanteasociado=") +
                                  sqlText(pedido),
                              rs, nullptr, 0, 1);
            yaRecibido = !rs.EOF();
            for (repetido = false; !rs.EOF() && !repetido; rs.MoveNext())
                repetido = qint64(vb::Val(columnText(rs, "TRANSMISION"))) == state.mTransmision;
        }))
        return;
    if (yaRecibido) {
        ++state.mCantYaRecibidos;
        state.mYaRecibidos.append(pedido);
        if (repetido) {
            ++state.mErrores;
            logNotice(state, QStringLiteral("Pedido WEB ") + pedido +
                                 QStringLiteral(" REPETIDO EN EL ARCHIVO, SUS ITEMS NO SE IMPORTAN"));
        }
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
            vendedor = uc.Rellenar(propio.isEmpty() ? vb::Trim(f[2]) : propio, 4);
        }))
        return;

    // The order's amount, rounded to cents; the lines' total replaces it as they arrive.
    QString importe = QStringLiteral("0");
    if (!onError([&] {
            importe =
                Currency::fromDouble(readNumber(f[8], QStringLiteral("el importe del pedido"))).round(2).toString();
        }))
        return;

    if (!addColumns(onError, {{"IDVENDEDOR", "'", [&] { return vendedor; }},
                              {"FECHA", "'", [&] { return shortOrderDate(f[9]); }},
                              {"IDCOND_CPRA_VTA", "'",
                               [&] {
                                   const QString condicion = vb::Trim(f[6]);
                                   if (condicion.isEmpty() ||
                                       condicion.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                                       return QStringLiteral("   1");
                                   return uc.Rellenar(condicion, 4);
                               }},
                              {"NROCOMPROBANTEASOCIADO", "'", [&] { return uc.Truncar(pedido, 50); }},
                              {"FECHAESTFIN", "'", [&] { return shortOrderDate(f[9]); }},
                              {"FECHAESTINICIO", "'", [&] { return orderDate(f[9]); }},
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

    bool grabado = false;
    BatchFailure error;
    if (!onError([&] { grabado = insertRow(QStringLiteral("V_MV_CPTE"), error); })) return;

    GuardaTestigo(
        state, userLogEntry(QStringLiteral("Pedido WEB ") + f[0] + QStringLiteral("  |||  Pedido Interno ") + clave));
    if (grabado) {
        guardado.IdComprobante = clave;
        state.storedOrders.insert(orderKey(pedido), guardado);
        ++state.mNuevos;
        state.mNuevosPedidos += QLatin1Char(',') + vb::Trim(clave) + vb::Trim(vendedor);
    } else {
        ++state.mErrores;
        state.mNuevosPedidos.clear();
        GuardaTestigo(state, batchFailureEntry(error, QStringLiteral("1")));
    }

    // Stored or not, the number is used.
    onError([&] { advanceChequebook(talonario, letra, numero); });
}

void importOrderItem(ConsoleState& state, QStringList& f, const OnError& onError)
{
    clsConexionDatos& cn = ConexionDatos();
    clsUtilCadenas& uc = UtilCadenas();

    if (!requireOrderFields(onError, f, kItemFieldsNeeded)) return;

    // Items of orders that an earlier reception stored (and of lines without an order number).
    for (const QString& recibido : std::as_const(state.mYaRecibidos))
        if (f[0].compare(recibido, Qt::CaseInsensitive) == 0) return;

    // The order's voucher: only one stored by this reception takes lines.
    QString idComprobante;
    QString idLista;
    short clasePrecio = 0;
    QString condicionIva;
    bool hayComprobante = false;
    bool deEstaRecepcion = false;
    const auto guardado = state.storedOrders.constFind(orderKey(f[0]));
    if (guardado != state.storedOrders.constEnd()) {
        idComprobante = guardado->IdComprobante;
        idLista = guardado->IdLista;
        clasePrecio = guardado->ClasePrecio;
        condicionIva = guardado->CondicionIva;
        hayComprobante = deEstaRecepcion = true;
    } else if (!onError([&] {
                   Recordset cpte;
                   cn.AbrirRecordset(
                       QStringLiteral("SELECT * FROM V_MV_CPTE WHERE  tc='NP' and NROCOMPROBANTEASOCIADO=") +
                           sqlText(f[0]),
                       cpte, nullptr, 0, 1);
                   hayComprobante = !cpte.EOF();
                   deEstaRecepcion = false;
                   for (; !cpte.EOF(); cpte.MoveNext()) {
                       if (qint64(vb::Val(columnText(cpte, "TRANSMISION"))) != state.mTransmision) continue;
                       idComprobante = columnText(cpte, "IdComprobante");
                       idLista = columnText(cpte, "IdLista");
                       clasePrecio = short(vb::CInt(vb::Val(columnText(cpte, "ClasePrecio"))));
                       condicionIva = columnText(cpte, "CondicionIva");
                       deEstaRecepcion = true;
                       break;
                   }
                   cn.CerrarRecordset(cpte);
               }))
        return;
    if (!hayComprobante) {
        ++state.mErrores;
        MsgBox(QStringLiteral("Error en archivo detalle, no existe el comprobante ") + f[0], vb::vbOKOnly);
        logNotice(state, QStringLiteral("comprobante cabecera ") + vb::Trim(f[0]) + QStringLiteral(" NO EXISTE"));
        return;
    }
    if (!deEstaRecepcion) {
        // Its header is not in this download: the order was completed by an earlier reception.
        ++state.mErrores;
        logNotice(state, QStringLiteral("comprobante cabecera ") + vb::Trim(f[0]) +
                             QStringLiteral(" RECIBIDO EN UNA SINCRONIZACION ANTERIOR"));
        return;
    }

    const QString idArticulo = uc.Rellenar(vb::Trim(f[2]), 25);
    if (!addColumns(onError,
                    {{"TC", "'", [] { return kNP; }},
                     {"IDCOMPROBANTE", "'", [&] { return idComprobante; }},
                     {"IDCOMPLEMENTO", "@", [] { return QStringLiteral("0"); }},
                     {"IDARTICULO", "'", [&] { return idArticulo; }}},
                    true))
        return;

    Recordset articulo;
    bool hayArticulo = false;
    if (!onError([&] {
            cn.AbrirRecordset(QStringLiteral("select IdArticulo, Descripcion, IdUnidad, TasaIVA, Exento, costo from "
                                             "V_MA_ARTICULOS where idarticulo=") +
                                  sqlText(idArticulo),
                              articulo, nullptr, 0, 1);
            hayArticulo = !articulo.EOF();
        }))
        return;
    if (!hayArticulo) {
        ++state.mErrores;
        MsgBox(QStringLiteral("El Articulo ") + vb::Trim(f[2]) + QStringLiteral(" no Existe!"), vb::vbInformation,
               QStringLiteral("Aviso al Operador"));
        logNotice(state, QStringLiteral("IDARTICULO ") + vb::Trim(f[2]) + QStringLiteral(" NO EXISTE"));
        return;
    }

    // The VAT rate: none for an exempt article, else its own, else the configured one.
    double tasaIva = 0;
    if (!onError([&] {
            tasaIva = 0;
            if (vb::Val(columnText(articulo, "Exento")) != 0) return;
            tasaIva = vb::CDbl(articulo.Fields(QStringLiteral("TasaIVA")).Value());
            if (tasaIva == 0) tasaIva = double(state.mPIVA);
        }))
        return;

    double quantity = 0;
    if (!onError([&] { quantity = readNumber(f[3], QStringLiteral("la cantidad")); })) return;
    if (!addColumns(onError, {{"DESCRIPCION", "'", [&] { return vb::Trim(columnText(articulo, "Descripcion")); }},
                              {"CANTIDAD", "@", [&] { return sqlNumber(quantity); }},
                              {"CANTIDADUD", "@", [&] { return sqlNumber(quantity); }}}))
        return;

    // The unit price without VAT from the voucher's list and class, and with VAT by the voucher's letter.
    Currency precio;
    if (!onError([&] {
            if (!state.mTotales) state.mTotales = std::make_shared<clsTotales>();
            short clase = clasePrecio;
            precio = state.mTotales->ImporteLista(idLista, clase, columnText(articulo, "IdArticulo"), false, Currency(),
                                                  QStringLiteral("V"), tasaIva, QString(), 0, QStringLiteral("1"),
                                                  QString(), Currency(), false, nullptr, false, 0);
        }))
        return;
    QString letra;
    if (!onError([&] { letra = LetraComprobante(state.mCONDIVA, condicionIva); })) return;
    Currency precioConIva;
    if (!onError([&] { precioConIva = state.mTotales->ImporteConIvaSegunLetra(precio, letra, false, false, 0); }))
        return;

    const auto money = [](Currency importe) { return FmtMoneda(importe.toString(), -1, false); };
    if (!addColumns(onError,
                    {{"AlicIVA", "@", [&] { return sqlNumber(tasaIva); }},
                     {"IMPORTE", "@", [&] { return money(precioConIva); }},
                     {"IMPORTE_S_IVA", "@", [&] { return money(precio); }},
                     {"TOTAL", "@",
                      [&] {
                          const Currency unitario = uc.TextoACurrency(money(precioConIva));
                          return money(Currency::fromDouble(unitario * quantity));
                      }},
                     {"IDUNIDAD", "'", [&] { return columnText(articulo, "IdUnidad"); }},
                     {"IDUNIDADBASE", "'", [&] { return vb::Trim(columnText(articulo, "IdUnidad")); }},
                     {"COSTO", "@",
                      [&] { return sqlNumber(vb::CDbl(uc.ValorCampo(articulo.Fields(QStringLiteral("costo"))))); }},
                     {"EXENTO", "'", [&] { return vb::CStr(vb::Val(columnText(articulo, "Exento"))); }},
                     {"IDCAJA", "'", [] { return UtilCadenas().Rellenar(vb::Trim(runValues().Caja), 4); }}}))
        return;

    bool grabado = false;
    BatchFailure error;
    if (!onError([&] { grabado = insertRow(QStringLiteral("V_MV_CPTEINSUMOS"), error); })) return;
    if (!grabado) {
        ++state.mErrores;
        GuardaTestigo(state, batchFailureEntry(error, f[0] + QLatin1Char(' ') + vb::Trim(f[2])));
    }

    // Stored or not, the voucher's total follows its stored lines.
    onError([&] { ActualizaCabTotal(state, kNP, idComprobante); });
}

void ActualizaCabTotal(ConsoleState& state, const QString& TC, const QString& IdComprobante)
{
    // The sum and the update in one statement: the total cannot miss a line stored in between.
    clsConexionDatos& cn = ConexionDatos();
    const QString clave =
        QStringLiteral("tc=") + sqlText(TC) + QStringLiteral(" and idcomprobante=") + sqlText(IdComprobante);
    cn.EjecutarSQL(QStringLiteral("Update v_mv_cpte set importe=(select coalesce(sum(total), 0) from v_mv_Cpteinsumos "
                                  "where ") +
                   clave + QStringLiteral(") where ") + clave);
    AdoErrors& errores = cn.Conexion().Errors();
    if (errores.Count() == 0) return;
    const QString description = errores.Item(0).Description;
    errores.Clear();
    ++state.mErrores;
    GuardaTestigo(state, errorLogEntry(QStringLiteral("No se actualizo el total del comprobante ") + TC +
                                       QLatin1Char(' ') + IdComprobante + QStringLiteral(": ") + description));
}
