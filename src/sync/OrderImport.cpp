#include "OrderImport.h"

#include <functional>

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
#include "erplib/DatabaseRefusal.h"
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

// What a repeated header line says otherwise than the first line of its order ("cliente 3, fecha ..."); "" when
// it says the same.
QString differences(const QStringList& primera, const QStringList& f)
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
    return otros.join(QStringLiteral(", "));
}

// One header line on its way to a voucher: the line, its handler, and what its steps read and build.
struct HeaderLine {
    HeaderLine(ConsoleState& s, QStringList& fields, const OnError& handler) : state(s), f(fields), onError(handler) {}

    ConsoleState& state;
    QStringList& f;
    const OnError& onError;

    QString pedido; // the order number, trimmed
    QString key;    // the same as a key (orderKey)

    QString letra;
    QString sucursal;
    QString numero;
    short talonario = 0;
    QString clave; // the voucher key: branch, number and letter
    QString cuenta;
    Recordset cliente;
    QString vendedor;
    QString importe;
    QString fechaCorta;
    QString fechaInicio;
    ConsoleState::StoredOrder guardado;
    // A first line of the order that could not be stored and said otherwise: stored from this line, the order is
    // named for review (the text that names it).
    QString otherFirstLine;

    // A step of the line: false when it did not run to its end, whatever the operator answered: going on would
    // store what the line does not say.
    bool step(const std::function<void()>& statement) const { return ran(onError, statement); }

    // The line is not stored: the order is named at the end with why.
    void notStored(const QString& why) const { state.report.headerNotStored(key, pedido, f, why); }
    void notStored() const { notStored(state.lineError); }
};

// The line's fields and its order number. A line with too few fields (cut short, or no header at all) and one
// without an order number are not stored, whatever the answer: the items find an order by its number, and a
// later reception recognises it by it.
bool readOrderNumber(HeaderLine& h)
{
    h.pedido = vb::Trim(h.f.value(0));
    h.key = orderKey(h.pedido);
    const bool whole = h.step([&] {
        requireFields(h.f, kHeaderFieldsNeeded, QStringLiteral("la linea de la cabecera del pedido ") + h.pedido);
    });
    const bool sinNumero = h.pedido.isEmpty() || h.pedido.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
    if (whole && sinNumero)
        h.step([&] {
            throw VbError(VbError::InvalidUseOfNull,
                          QStringLiteral("Invalid use of Null: el pedido no tiene numero (\"%1\")").arg(h.pedido));
        });
    // A number the voucher cannot hold whole, or that the database takes as another order's, would store the order
    // under the other's: it is refused.
    if (whole && !sinNumero) {
        if (h.step([&] {
                checkOrderNumber(h.pedido);
                const QString other = otherOrderOfTheSameNumber(h.state, h.pedido);
                if (!other.isEmpty())
                    throw VbError(VbError::InvalidProcedureCall,
                                  QStringLiteral("Invalid procedure call or argument: el pedido %1 no se graba: %2")
                                      .arg(h.pedido, sameNumberAs(other)));
            }))
            return true;
        h.notStored();
        return false;
    }
    if (sinNumero)
        h.state.report.headerWithoutNumber(h.pedido.isEmpty() ? QStringLiteral("(sin numero)") : h.pedido,
                                           h.state.lineError);
    else
        h.notStored();
    return false;
}

// A header line of an order this download gave before. When the first line was stored, the order stays as it
// made it and takes its items once; a line that says otherwise is a conflict, named at the end for the operator
// to review. A line the same as a first one that could not be stored is not tried again; one that says
// otherwise is a header of its own (false: the line goes on), and the order it stores is to review too, since
// its items cannot be told from the first line's. Each repeat is logged, and counted as an error unless it is the
// same as a first line that was stored.
bool repeatedInDownload(HeaderLine& h)
{
    const auto stored = h.state.storedOrders.constFind(h.key);
    const bool grabado = stored != h.state.storedOrders.constEnd();
    const auto primera = h.state.report.firstHeader(h.key);
    if (!grabado && (!primera || primera->stored)) return false;
    const QString otros = differences(grabado ? stored->cabecera : primera->fields, h.f);
    if (!grabado && !otros.isEmpty()) {
        h.otherFirstLine =
            QStringLiteral("Pedido WEB %1 repetido en el archivo con otros datos (%2): se grabo una vez, con los datos "
                           "de otra linea (la primera no se grabo: %3)")
                .arg(h.pedido, otros, primera->why);
        return false;
    }
    const QString texto =
        QStringLiteral("Pedido WEB ") + h.pedido + QStringLiteral(" repetido en el archivo") +
        (otros.isEmpty() ? (grabado ? QStringLiteral(": se grabo una vez") : QStringLiteral(": no se grabo"))
                         : QStringLiteral(" con otros datos (") + otros +
                               QStringLiteral("): se grabo una vez, con los datos de la primera linea"));
    // A repeat stored once is a note; one that says otherwise, or of an order not stored, is an error.
    if (!grabado || !otros.isEmpty()) ++h.state.mErrores;
    if (grabado) h.state.report.repeatedHeader(h.key, h.pedido, texto, !otros.isEmpty());
    logNotice(h.state, texto);
    return true;
}

// An order an earlier reception stored: with its lines it is done, and its items are skipped too; without any
// line its reception was interrupted, and it takes its lines from this download. When this cannot be told, the
// header is not stored: it might be there already. An order whose number the database takes as an earlier order's
// written otherwise is refused: stored, it would be that order's.
enum class Earlier { New, Done, Unknown };
Earlier earlierReception(HeaderLine& h)
{
    EarlierOrder anterior;
    if (!h.step([&] {
            anterior = findEarlierOrder(h.pedido);
            if (anterior.found == EarlierOrder::OtherNumber)
                throw VbError(VbError::InvalidProcedureCall,
                              QStringLiteral("Invalid procedure call or argument: el pedido %1 no se graba: %2")
                                  .arg(h.pedido, sameNumberAsAnEarlierOrder(anterior.otherNumber)));
        }))
        return Earlier::Unknown;
    if (anterior.found == EarlierOrder::WithLines) {
        markReceived(h.state, h.pedido);
        return Earlier::Done;
    }
    if (anterior.found == EarlierOrder::WithoutLines) {
        anterior.voucher.cabecera = h.f;
        h.state.storedOrders.insert(h.key, anterior.voucher);
        h.state.report.headerStored(h.key, h.pedido, h.f);
        return Earlier::Done;
    }
    return Earlier::New;
}

// The letter, and the number: one more than the last one of the chequebook the numbering chose. Without a
// chequebook there is no number to store the order under.
bool numberVoucher(HeaderLine& h)
{
    clsConexionDatos& cn = ConexionDatos();
    const bool lettered = h.step([&] {
        const QString letras =
            vb::Trim(vb::CStr(cn.BuscarValor(QStringLiteral("V_TA_CPTE"), kNP, QStringLiteral("LETRAS"),
                                             QStringLiteral("CODIGO"), 8, QString(), true, false)));
        h.letra = letras.isEmpty() ? QStringLiteral("X") : vb::Left(letras, 1);
    });
    if (!lettered) return false;
    const bool numbered = h.step([&] {
        h.sucursal.clear();
        h.numero.clear();
        TalonarioComprobante = 0;
        bool modifica = false;
        Obtener_Nro_Comprobante(kNP, h.sucursal, h.numero, h.letra, &modifica, true, QString(),
                                runValues().UnidadNegocio);
        h.talonario = TalonarioComprobante;
        if (h.talonario == 0)
            throw VbError(VbError::InvalidProcedureCall,
                          QStringLiteral("No hay un talonario disponible para el comprobante NP; el pedido ") +
                              h.pedido + QStringLiteral(" no se grabo"));
        h.numero = vb::Format(vb::Val(h.numero) + 1, QStringLiteral("00000000"));
    });
    if (!numbered) return false;
    h.clave = h.sucursal + h.numero + h.letra;
    h.guardado.pedido = h.pedido;
    h.guardado.cabecera = h.f;
    return true;
}

// The customer of the line; an unknown one gives the order to the final-consumer account.
bool readCustomer(HeaderLine& h)
{
    clsConexionDatos& cn = ConexionDatos();
    const auto open = [&] {
        cn.CerrarRecordset(h.cliente);
        cn.AbrirRecordset(QStringLiteral("SELECT * FROM VT_CLIENTES WHERE CTACODIGO =") + sqlText(h.cuenta), h.cliente,
                          nullptr, 0, 1);
    };
    bool found = false;
    if (!h.step([&] {
            h.cuenta = QStringLiteral("11201") + vb::Format(QVariant(h.f[3]), QStringLiteral("0000"));
            open();
            found = !h.cliente.EOF();
        }))
        return false;
    if (found) return true;
    return h.step([&] {
        h.cuenta = vb::Trim(Cfg(QStringLiteral("CuentaConsunmidorFinal")));
        open();
        h.state.mClientesInexistentes += QLatin1Char(',') + h.clave;
    });
}

// The values the line gives: the salesman (the customer's own, else the one of the device), the amount rounded
// to cents (the lines' total replaces it as they arrive), and the date, read once.
bool readOrderValues(HeaderLine& h)
{
    clsConexionDatos& cn = ConexionDatos();
    return h.step([&] {
        const QString propio =
            vb::Trim(vb::CStr(cn.BuscarValor(QStringLiteral("MA_CUENTASADIC"), h.cuenta, QStringLiteral("IdVendedor"),
                                             QStringLiteral("Codigo"), 8, QString(), true, false)));
        h.vendedor = fourCharacterCode(propio.isEmpty() ? vb::Trim(h.f[2]) : propio,
                                       QStringLiteral("el codigo de vendedor"), h.pedido);
    }) && h.step([&] {
        h.importe = Currency::fromDouble(readNumber(h.f[8], QStringLiteral("el importe del pedido ") + h.pedido))
                        .round(2)
                        .toString();
    }) && h.step([&] {
        const OrderDate fecha = orderDate(h.f[9], h.pedido);
        h.fechaCorta = fecha.corta;
        h.fechaInicio = clientOrderDate(h.f[9], fecha.fecha);
    });
}

// The voucher's columns, in the order of the row.
bool addHeaderColumns(HeaderLine& h)
{
    clsUtilCadenas& uc = UtilCadenas();
    Recordset& cliente = h.cliente;
    const QStringList& f = h.f;
    return addColumns(
        h.onError,
        {{"IDCOMPROBANTE", "'", [&] { return h.clave; }},
         {"IDCOMPLEMENTO", "@", [] { return QStringLiteral("0"); }},
         {"TC", "'", [] { return kNP; }},
         {"CUENTA", "'", [&] { return h.cuenta; }},
         {"NOMBRE", "'", [&] { return uc.Truncar(vb::Trim(columnText(cliente, "razon_social")), 50); }},
         {"DOMICILIO", "'",
          [&] {
              return uc.Truncar(columnText(cliente, "Calle") + u' ' + columnText(cliente, "Numero") + u' ' +
                                    columnText(cliente, "PISO") + u' ' + columnText(cliente, "DEPARTAMENTO"),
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
              h.guardado.CondicionIva = uc.Rellenar(columnText(cliente, "iva"), 4);
              return h.guardado.CondicionIva;
          }},
         {"IDPALM", "'", [&] { return uc.Truncar(columnText(cliente, "Zona"), 50); }},
         {"IDVENDEDOR", "'", [&] { return h.vendedor; }},
         {"FECHA", "'", [&] { return h.fechaCorta; }},
         {"IDCOND_CPRA_VTA", "'",
          [&] {
              const QString condicion = vb::Trim(f[6]);
              if (condicion.isEmpty() || condicion.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                  return QStringLiteral("   1");
              return fourCharacterCode(condicion, QStringLiteral("la condicion de venta"), h.pedido);
          }},
         {"NROCOMPROBANTEASOCIADO", "'", [&] { return storedOrderNumber(h.pedido); }},
         {"FECHAESTFIN", "'", [&] { return h.fechaCorta; }},
         {"FECHAESTINICIO", "'", [&] { return h.fechaInicio; }},
         {"COMENTARIOS", "'", [&] { return uc.Truncar(vb::Trim(f[13]), 100); }},
         {"SUCURSAL", "'", [&] { return h.sucursal; }},
         {"NUMERO", "'", [&] { return h.numero; }},
         {"LETRA", "'", [&] { return h.letra; }},
         {"MONEDA", "'", [] { return QStringLiteral("   1"); }},
         {"COTIZACION", "@", [] { return QStringLiteral("1"); }},
         {"TRANSMISION", "'", [&] { return QString::number(h.state.mTransmision); }},
         {"UNEGOCIO", "'", [] { return runValues().UnidadNegocio; }},
         {"CLASEPRECIO", "'",
          [&] {
              const QString clase = columnText(cliente, "Clase");
              h.guardado.ClasePrecio = short(vb::CInt(vb::Val(clase)));
              return clase;
          }},
         {"IDLISTA", "'",
          [&] {
              h.guardado.IdLista = columnText(cliente, "IdLista");
              return h.guardado.IdLista;
          }},
         {"ALICIVA", "@", [] { return QStringLiteral("0"); }},
         {"IMPORTE_S_IVA", "@", [&] { return h.importe; }},
         {"IMPORTE", "@", [&] { return h.importe; }},
         {"IMPORTEIVA", "@", [] { return QStringLiteral("0"); }},
         {"NETOGRAVADO", "@", [] { return QStringLiteral("0"); }},
         {"IMPORTEINSUMOS", "@", [&] { return h.importe; }}},
        true);
}

// The voucher and the advance of its chequebook in one transaction, run again whole when the operator retries:
// stored or not, its number is used, and a voucher is never stored without its number being counted. The
// database's refusal of any of it (full, read-only, locked, ...) leaves neither. Every box comes after the
// transaction has ended.
enum class HeaderStored { Stored, Refused, Failed };
HeaderStored storeHeader(HeaderLine& h, BatchFailure& error)
{
    bool grabado = false;
    const QStringList sentencias = insertStatements(QStringLiteral("V_MV_CPTE"));
    const bool done = h.step([&] {
        SqlTransaction transaccion;
        grabado = runInsert(sentencias, error);
        passing(ReceptionPoint::HeaderInserted);
        advanceChequebook(h.talonario, h.letra, h.numero);
        transaccion.commit();
    });
    if (!done) return HeaderStored::Failed;
    passing(ReceptionPoint::HeaderCommitted);
    if (grabado) return HeaderStored::Stored;
    showBatchFailure(error);
    return HeaderStored::Refused;
}

// The header's outcome in the log, the reception's counts and lists, and the end's report. An order that was not
// stored is never logged under a voucher number.
void reportHeader(HeaderLine& h, HeaderStored stored, const BatchFailure& error)
{
    ConsoleState& state = h.state;
    if (stored == HeaderStored::Stored) {
        GuardaTestigo(state, userLogEntry(QStringLiteral("Pedido WEB ") + h.f[0] +
                                          QStringLiteral("  |||  Pedido Interno ") + h.clave));
        h.guardado.IdComprobante = h.clave;
        state.storedOrders.insert(h.key, h.guardado);
        ++state.mNuevos;
        state.mNuevosPedidos += QLatin1Char(',') + vb::Trim(h.clave) + vb::Trim(h.vendedor);
        state.report.headerStored(h.key, h.pedido, h.f);
        if (!h.otherFirstLine.isEmpty()) {
            ++state.mErrores;
            state.report.repeatedHeader(h.key, h.pedido, h.otherFirstLine, true);
            logNotice(state, h.otherFirstLine);
        }
        return;
    }
    if (stored == HeaderStored::Refused) {
        // The batch's own box told the operator; its number is used all the same, and the log keeps it.
        GuardaTestigo(state, userLogEntry(QStringLiteral("Pedido WEB ") + h.f[0] + QStringLiteral("  |||  NO GRABADO") +
                                          QStringLiteral("  |||  Numero usado ") + h.clave));
        ++state.mErrores;
        state.mNuevosPedidos.clear();
        GuardaTestigo(state, batchFailureEntry(error, QStringLiteral("1")));
        h.notStored(error.description);
        return;
    }
    h.notStored();
}

// A header line the download ended inside of (its file's last line, without its line end) is refused whatever the
// answer, counted, logged and named at the end.
void refuseCutHeader(ConsoleState& state, const QStringList& f, const std::optional<QString>& cutNumber,
                     const OnError& onError)
{
    if (cutNumber) {
        // Cut inside its number: named by what the number holds.
        ran(onError, [&] { throw cutNumberError(*cutNumber); });
        state.report.headerWithoutNumber(cutNumberName(*cutNumber), state.lineError);
        return;
    }
    QStringList fields = f;
    HeaderLine h(state, fields, onError);
    h.pedido = vb::Trim(f.value(0));
    h.key = orderKey(h.pedido);
    ran(onError, [&] { throw cutLineError(h.pedido); });
    const QString why = state.lineError;
    // An order an earlier reception stored is as it was, named for review: the line changes nothing of it, and its
    // items are taken as those of any order stored before (a repeat of a header this download stored is that
    // header's).
    const bool lookUp = !h.key.isEmpty() && !state.storedOrders.contains(h.key) && state.refusedWrites.isEmpty();
    if (lookUp && earlierReception(h) == Earlier::Done) {
        state.report.headerLineNotRead(h.key, h.pedido,
                                       QStringLiteral("Pedido WEB %1: su linea de cabecera no se leyo (%2); el pedido "
                                                      "ya estaba grabado")
                                           .arg(h.pedido, why));
        return;
    }
    h.notStored(why);
}

} // namespace

OnError orderLineErrors(ConsoleState& state, const QString& Registro)
{
    return OnError([&state, Registro](const VbError& error) {
        ++state.mErrores;
        state.lineError = error.Description();
        state.lineRefused = error.Number() == VbError::ProviderError && isDatabaseRefusal(error.Description());
        GuardaTestigo(state, errorLogEntry(error.Description() + QStringLiteral(" | ") + Registro));
        const int answer = answerUnlessIgnored(error, [](const VbError& e) { return UtilCadenas().InformarError(e); });
        // Asked once, whatever the answer: a database that refused is not written to, nor waited for, again.
        if (state.lineRefused && answer != ErrorAnswer::Retry) state.refusedWrites = error.Description();
        return answer;
    });
}

void ProcesaRegistro(ConsoleState& state, const QString& Registro, bool Cabecera, bool lineEnded)
{
    giveTheWindowItsTurn();
    if (Registro.isEmpty()) return;
    if (!Cabecera && isClientErrorLine(Registro)) return;
    const OnError onError = orderLineErrors(state, Registro);
    QStringList fields = splitOrderLine(Registro, Cabecera ? kHeaderFieldCount : kItemFieldCount);
    const bool cut = !lineEnded;
    const std::optional<QString> cutNumber = cut ? numberCutShort(Registro) : std::nullopt;
    if (Cabecera) {
        if (cut)
            refuseCutHeader(state, fields, cutNumber, onError);
        else
            importOrderHeader(state, fields, onError);
    } else if (cutNumber) {
        importItemCutInItsNumber(state, *cutNumber, onError);
    } else if (state.holdOrders) {
        importOrderItem(state, fields, onError, cut);
    } else {
        // A line on its own is an order of its own.
        ItemPass single(state);
        importOrderItem(state, fields, onError, cut);
        single.endOrder();
    }
}

void importOrderHeader(ConsoleState& state, QStringList& f, const OnError& onError)
{
    HeaderLine h(state, f, onError);
    if (!readOrderNumber(h) || repeatedInDownload(h)) return;
    // A database that refused writes is not waited for again: the order is left for the next reception.
    if (!state.refusedWrites.isEmpty()) {
        h.notStored(state.refusedWrites);
        return;
    }
    switch (earlierReception(h)) {
    case Earlier::Done:
        return;
    case Earlier::Unknown:
        h.notStored();
        return;
    case Earlier::New:
        break;
    }
    if (!numberVoucher(h) || !readCustomer(h) || !readOrderValues(h) || !addHeaderColumns(h)) {
        h.notStored();
        return;
    }
    BatchFailure error;
    const HeaderStored stored = storeHeader(h, error);
    reportHeader(h, stored, error);
}
