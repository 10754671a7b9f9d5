#pragma once

#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "erplib/Recordset.h"
#include "platform/Shell.h"
#include "platform/VbError.h"

struct ConsoleState;

// What "Enviar Articulos/Precios" and "Enviar Clientes" send to the devices: the records of PRODUCTOS.txt,
// PRECIOS.txt and NEGOCIOS.txt, built from one row of their queries, and the exchange file they go to.
// A record is its fields joined by one TAB; each field is one statement of the caller's error handler.

// The article query: the rows of the default depot and the rows without a depot.
QString articleQuery(const QString& deposito);
// The price query: list "0001" of type "v".
QString priceQuery();
// The customer query: every account with customer data.
QString customerQuery();

// The depot code of the article query: "DEPOSITODEFAULT" trimmed and right-aligned in 4 ("1" is "   1").
QString defaultDepot();

// A database value as one field: TAB, CR and LF become one blank each, so that no value splits a record.
QString fieldText(QString text);

// The zone key: the Windows-1252 codes of the upper-cased text added up (blanks count); "" gives 0.
// The argument is upper-cased in place. A text of more than 32,767 characters raises VbError 6.
std::int32_t ValosAscci(QString& Dato);

// An account is a customer when its trimmed code begins "11201".
bool isCustomerCode(const QString& Codigo);

// One send: the batch file that uploads it, the operation's name in the daily log, what the end says when nothing
// went up and when only some of its files did, and the exchange files it uploads.
struct SendJob {
    QString batch;
    QString operation;
    QString notSent;
    QString partlySent;
    QStringList files;
};

// The files of `files` (names in the exchange folder) that the upload commands among `commands` (those with an
// "AR:" argument naming the file, without regard to letter case) took to the platform: the last command naming
// a file ended with 0.
QStringList uploadedFiles(const QList<workstation::BatchCommand>& commands, const QStringList& files);

// Reads the current row's columns by name. Names are looked up once, without regard to letter case; a
// name the result lacks raises VbError 3265 when it is read, as Recordset::Fields does.
class RowReader
{
public:
    explicit RowReader(Recordset& rs) : m_rs(rs), m_names(rs.FieldNames()) {}

    int column(const QString& name) const;
    // The value as the program reads it: Null as "", a number by the default text conversion.
    QString value(int column, const QString& name) const;
    // The same as one field (fieldText).
    QString text(int column, const QString& name) const { return fieldText(value(column, name)); }
    Recordset& recordset() const { return m_rs; }

private:
    Recordset& m_rs;
    QStringList m_names;
};

// Builds one line field by field: each field runs under `onError`, so that a failing field can be tried
// again or sent empty (its TAB stays, so that the fields after it keep their columns). add() is false when the
// operator chose to leave.
class RecordLine
{
public:
    explicit RecordLine(const OnError& onError) : m_onError(onError) { m_text.reserve(160); }

    bool add(const std::function<QString()>& field);
    const QString& text() const { return m_text; }

private:
    const OnError& m_onError;
    QString m_text;
    bool m_first = true;
};

// PRODUCTOS: one record per row of the article query.
class ProductosRecord
{
public:
    explicit ProductosRecord(Recordset& rs);
    // Appends the current row's fields; false when the operator chose to leave.
    bool build(RecordLine& line) const;
    // "Creando <code> - <description>" and the progress, as the status line shows it.
    QString caption(int value, int maximum) const;

private:
    RowReader m_row;
    int m_IdArticulo, m_Descripcion, m_IdFamilia, m_descfamilia, m_IdTipo, m_descmarca, m_stock;
};

// PRECIOS: one record per row of the price query.
class PreciosRecord
{
public:
    explicit PreciosRecord(Recordset& rs);
    bool build(RecordLine& line) const;
    QString caption(int value, int maximum) const;

private:
    RowReader m_row;
    int m_IdArticulo, m_IdLista, m_precio4;
};

// The balance of each account of the customer query, as ConexionDatos.BuscarValor gives it from
// VE_SALDOSCTA by CUENTA: the value, or "" when the account has no balance row.
class BalanceLookup
{
public:
    // Reads the balances of all the query's accounts in one query. When that query cannot run, every
    // account is looked up on its own when asked for, and its failure raises to the caller.
    void load();
    QVariant balance(const QString& Codigo) const;

private:
    QHash<QString, QVariant> m_balances;
    bool m_loaded = false;
};

// NEGOCIOS: one record per customer row of the customer query.
class NegociosRecord
{
public:
    NegociosRecord(Recordset& rs, const BalanceLookup& balances);
    // True when the current row is a customer's.
    bool isCustomer() const;
    bool build(RecordLine& line) const;
    QString caption(int value, int maximum) const;

private:
    RowReader m_row;
    const BalanceLookup& m_balances;
    int m_Codigo, m_Descripcion, m_Direccion, m_Zona, m_TELEFONO, m_NUMERO_DOCUMENTO, m_PROVINCIA;
};

// One exchange file written line by line with the file kept open for the run: `Nombre` + ".txt" in the
// exchange folder, created at the first line (no line, no file), Windows-1252, CR LF. An earlier file still
// there (its deletion failed) is replaced, never appended to.
// A failure to open or write is reported as CreaTxt reports it (UtilCadenas.InformarError): retry tries
// again, ignore loses the line or the lines not yet written (the file's later failures in the operation are
// only counted), and an answer that leaves ends the whole operation (OperationStopped; the lines not yet
// written are dropped).
class ExchangeFileWriter
{
public:
    ExchangeFileWriter(const ConsoleState& state, const QString& Nombre);
    ~ExchangeFileWriter();
    ExchangeFileWriter(const ExchangeFileWriter&) = delete;
    ExchangeFileWriter& operator=(const ExchangeFileWriter&) = delete;

    void append(const QString& Dato);
    // Writes what is pending and closes the file.
    void close();
    // Why the exchange folder holds a file of this name that this run did not write, "" when it holds none:
    // the run wrote no line and an earlier file could not be removed.
    QString earlierFileLeft() const;

private:
    bool open();
    void flush();
    void writePending();

    const ConsoleState& m_state;
    QString m_name;
    QFile m_file;
    QByteArray m_pending;
    bool m_needed = false; // a line was to be written: the file was created or replaced, or its lines lost
};
