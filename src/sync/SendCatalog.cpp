/*
 * Builds the article, price and customer records for the devices and writes them as tab-separated
 * lines. A record class looks up its columns once, and build() then adds the current row's fields
 * to a RecordLine, whose text is what ExchangeFileWriter::append() takes. Customer records also
 * draw on a BalanceLookup, which answers from memory after load() and by single queries otherwise.
 * The writer gathers lines in memory and writes them in blocks, with the rest going out in close()
 * or the destructor. uploadedFiles() judges afterwards, from the commands' exit codes, which files
 * arrived.
 */
#include "SendCatalog.h"

#include <algorithm>
#include <exception>

#include <QDir>
#include <QFileInfo>

#include "ConsoleState.h"
#include "DailyLog.h"
#include "core/Configuration.h"
#include "core/Formatting.h"
#include "erplib/ConexionDatos.h"
#include "erplib/SqlLiterals.h"
#include "erplib/UtilCadenas.h"
#include "platform/AnsiFile.h"
#include "platform/Vb.h"

namespace
{

// The size is tested after a line is added, so the buffer can pass this by part of a line.
constexpr qsizetype kFlushBytes = 256 * 1024;

QString caption(const QString& what, int value, int maximum)
{
    return QStringLiteral("Creando ") + what + QStringLiteral("\r\nCreados ") + QString::number(value) +
           QLatin1Char('/') + QString::number(maximum);
}

// The balances of the customer query's accounts, each as BuscarValor looks it up (the first row of
// VE_SALDOSCTA whose CUENTA equals the code), keyed by the code as the customer query returns it.
const QString BalancesQuery = QStringLiteral(
    "SELECT dbo.MA_CUENTAS.CODIGO, (SELECT TOP 1 SALDO FROM VE_SALDOSCTA WHERE CUENTA = dbo.MA_CUENTAS.CODIGO) "
    "AS SALDO FROM dbo.MA_CUENTAS INNER JOIN dbo.MA_CUENTASADIC ON dbo.MA_CUENTAS.CODIGO = dbo.MA_CUENTASADIC.CODIGO");

} // namespace

QString articleQuery(const QString& deposito)
{
    return QStringLiteral("Select * from stk_ma_articulos where deposito = '' or deposito is null or deposito = ") +
           sqlText(deposito);
}

QString priceQuery()
{
    return QStringLiteral("SELECT IdArticulo, IdLista, Precio4, COSTO From V_MA_Precios where idlista='0001' and "
                          "tipolista='v'");
}

QString customerQuery()
{
    return QStringLiteral("SELECT     dbo.MA_CUENTAS.CODIGO, dbo.MA_CUENTAS.DESCRIPCION, dbo.MA_CUENTASADIC.CALLE + "
                          "dbo.MA_CUENTASADIC.NUMERO AS Direccion, ") +
           QStringLiteral(" dbo.MA_CUENTASADIC.LOCALIDAD, dbo.MA_CUENTASADIC.TELEFONO, dbo.MA_CUENTASADIC.ZONA, "
                          "dbo.MA_CUENTASADIC.IdVendedor, ") +
           QStringLiteral("  dbo.MA_CUENTASADIC.CPOSTAL, dbo.MA_CUENTASADIC.NUMERO_DOCUMENTO, "
                          "dbo.MA_CUENTASADIC.PROVINCIA ") +
           QStringLiteral(" FROM         dbo.MA_CUENTAS INNER JOIN dbo.MA_CUENTASADIC ON dbo.MA_CUENTAS.CODIGO = "
                          "dbo.MA_CUENTASADIC.CODIGO");
}

QString defaultDepot()
{
    return UtilCadenas().Rellenar(vb::Trim(Cfg(QStringLiteral("DEPOSITODEFAULT"))), 4);
}

QString fieldText(QString text)
{
    const auto breaks = [](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; };
    // The scan uses const iterators, so a value without breaks goes back without the copy that
    // begin() makes of shared text.
    if (std::none_of(text.cbegin(), text.cend(), breaks)) return text;
    std::replace_if(text.begin(), text.end(), breaks, QChar(u' '));
    return text;
}

std::int32_t ValosAscci(QString& Dato)
{
    if (Dato.isEmpty()) return 0;
    Dato = vb::UCase(Dato);
    // The characters are counted in a 16-bit counter.
    if (Dato.size() > 32767) throw VbError(VbError::Overflow, QStringLiteral("Overflow"), QStringLiteral("ValosAscci"));
    // One code per character; a character that Windows-1252 lacks counts as "?".
    QByteArray codes = ansi::encode(Dato);
    if (codes.size() != Dato.size()) { // a surrogate pair is encoded as one "?": count each half
        codes.clear();
        for (const QChar c : std::as_const(Dato))
            codes += ansi::encode(QString(c));
    }
    std::int32_t sum = 0;
    // Plain char may be signed, so the cast keeps codes above 127 positive: "Ñ" adds 209, not -47.
    // "ab" is summed as "AB", 65 + 66 = 131. The longest text allowed, at 255 per character, still
    // fits 32 bits.
    for (const char code : std::as_const(codes))
        sum += static_cast<unsigned char>(code);
    return sum;
}

bool isCustomerCode(const QString& Codigo)
{
    return vb::Left(vb::Trim(Codigo), 5) == QLatin1String("11201");
}

// Each command overwrites the outcome of earlier ones for the same file name, so a failed upload
// followed by a good one counts as uploaded, and the reverse does not. The result keeps the order
// and spelling of `files`; a file that no command names is left out.
QStringList uploadedFiles(const QList<workstation::BatchCommand>& commands, const QStringList& files)
{
    QHash<QString, bool> lastOutcome; // by file name in upper case
    for (const workstation::BatchCommand& command : commands) {
        for (const QString& argument : workstation::splitCommandLine(command.line)) {
            if (!argument.startsWith(QLatin1String("AR:"), Qt::CaseInsensitive)) continue;
            const QString path = argument.mid(3);
            const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
            // Only the name after the last separator counts: "AR:C:\out\precios.txt" is kept as
            // "PRECIOS.TXT". Without a separator `slash` is -1 and the whole path is the name.
            lastOutcome.insert(path.mid(slash + 1).toUpper(), command.exitCode == 0);
        }
    }
    QStringList uploaded;
    for (const QString& file : files)
        if (lastOutcome.value(file.toUpper(), false)) uploaded << file;
    return uploaded;
}

// A missing name gives -1 instead of an error, so that constructing a record does not fail. The
// first match wins when a result has the same name twice.
int RowReader::column(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString RowReader::value(int column, const QString& name) const
{
    // For -1 the lookup by name raises the error here, where a field read through
    // RecordLine::add() has its handler.
    const Field field = column < 0 ? m_rs.Fields(name) : m_rs.Fields(column);
    return vb::CStr(UtilCadenas().ValorCampo(field.Value()));
}

bool RecordLine::add(const std::function<QString()>& field)
{
    // The separator goes first: a field the operator lets go is sent empty and the next fields keep their
    // columns, as the devices read them by position.
    if (!m_first) m_text += QLatin1Char('\t');
    m_first = false;
    // field() delivers its whole text before anything is appended. If it throws, m_text holds just
    // the separator, and a retry adds the value once without a second TAB.
    return m_onError([&] { m_text += field(); });
}

// m_row is declared before the column numbers and so is initialised first, which these lookups
// need. The names are taken from the recordset at this moment, so it must already hold the query's
// result.
ProductosRecord::ProductosRecord(Recordset& rs)
    : m_row(rs), m_IdArticulo(m_row.column(QStringLiteral("IdArticulo"))),
      m_Descripcion(m_row.column(QStringLiteral("Descripcion"))),
      m_IdFamilia(m_row.column(QStringLiteral("IdFamilia"))),
      m_descfamilia(m_row.column(QStringLiteral("descfamilia"))), m_IdTipo(m_row.column(QStringLiteral("IdTipo"))),
      m_descmarca(m_row.column(QStringLiteral("descmarca"))), m_stock(m_row.column(QStringLiteral("stock")))
{
}

// The record has eleven fields in fixed order, some of them constants. The && chain stops at the
// first add() that returns false, which leaves `line` unfinished.
bool ProductosRecord::build(RecordLine& line) const
{
    const RowReader& r = m_row;
    const QString one = QStringLiteral("1");
    return line.add([&] { return vb::Trim(r.text(m_IdArticulo, QStringLiteral("IdArticulo"))); }) &&
           line.add([&] { return vb::Trim(r.text(m_Descripcion, QStringLiteral("Descripcion"))); }) &&
           line.add([&] { return one; }) && line.add([&] {
               const QString familia = vb::Trim(r.text(m_IdFamilia, QStringLiteral("IdFamilia")));
               // The test comes after trimming, so a Null or blank family is sent as "0" too.
               return familia.isEmpty() ? QStringLiteral("0") : familia;
           }) &&
           line.add([&] { return vb::Trim(r.text(m_descfamilia, QStringLiteral("descfamilia"))); }) &&
           line.add([&] { return one; }) && line.add([&] { return QStringLiteral("Varios"); }) &&
           line.add([&] { return vb::Trim(r.text(m_IdTipo, QStringLiteral("IdTipo"))); }) &&
           line.add([&] { return vb::Trim(r.text(m_descmarca, QStringLiteral("descmarca"))); }) &&
           line.add([&] { return vb::Trim(r.text(m_stock, QStringLiteral("stock"))); }) &&
           line.add([&] { return one; });
}

QString ProductosRecord::caption(int value, int maximum) const
{
    // The "::" is needed because the member hides the free function of the same name. These reads
    // run outside RecordLine, so a failure raises straight to the caller.
    return ::caption(vb::Trim(m_row.text(m_IdArticulo, QStringLiteral("IdArticulo"))) + QStringLiteral(" - ") +
                         vb::Trim(m_row.text(m_Descripcion, QStringLiteral("Descripcion"))),
                     value, maximum);
}

PreciosRecord::PreciosRecord(Recordset& rs)
    : m_row(rs), m_IdArticulo(m_row.column(QStringLiteral("IdArticulo"))),
      m_IdLista(m_row.column(QStringLiteral("IdLista"))), m_precio4(m_row.column(QStringLiteral("precio4")))
{
}

// Four fields, the last a constant "0". The price is the one database value here that goes out
// untrimmed.
bool PreciosRecord::build(RecordLine& line) const
{
    const RowReader& r = m_row;
    return line.add([&] { return vb::Trim(r.text(m_IdArticulo, QStringLiteral("IdArticulo"))); }) &&
           line.add([&] { return vb::Trim(r.text(m_IdLista, QStringLiteral("IdLista"))); }) &&
           line.add([&] { return r.text(m_precio4, QStringLiteral("precio4")); }) &&
           line.add([&] { return QStringLiteral("0"); });
}

QString PreciosRecord::caption(int value, int maximum) const
{
    return ::caption(vb::Trim(m_row.text(m_IdArticulo, QStringLiteral("IdArticulo"))), value, maximum);
}

void BalanceLookup::load()
{
    m_balances.clear();
    // Cleared first, so that a failed reload falls back to single lookups.
    m_loaded = false;
    Recordset rs;
    try {
        ConexionDatos().AbrirRecordset(BalancesQuery, rs, nullptr, 0, 1);
    } catch (const VbError&) {
        return; // each account is looked up on its own
    }
    m_balances.reserve(rs.RecordCount());
    while (!rs.EOF()) {
        const QString codigo = vb::CStr(UtilCadenas().ValorCampo(rs.Fields(0).Value()));
        QVariant saldo = rs.Fields(1).Value();
        // A missing balance is stored as an empty text, so balance() finds the account and needs
        // no further query for it.
        if (!saldo.isValid() || saldo.isNull()) saldo = QString();
        if (!m_balances.contains(codigo)) m_balances.insert(codigo, saldo);
        rs.MoveNext();
    }
    // Set only after the last row: if a read raises midway, balance() ignores the partly filled
    // table.
    m_loaded = true;
}

// The code must match exactly as the query returned it, blanks and letter case included. A code
// not in the table is looked up in the database, even after a successful load().
QVariant BalanceLookup::balance(const QString& Codigo) const
{
    if (m_loaded) {
        const auto it = m_balances.constFind(Codigo);
        if (it != m_balances.constEnd()) return it.value();
    }
    return ConexionDatos().BuscarValor(QStringLiteral("VE_SALDOSCTA"), Codigo, QStringLiteral("SALDO"),
                                       QStringLiteral("CUENTA"), 8, QString(), true, false);
}

// Keeps a reference to `balances`, which must outlive this record. It should be loaded before the
// first build(), or each customer costs a query.
NegociosRecord::NegociosRecord(Recordset& rs, const BalanceLookup& balances)
    : m_row(rs), m_balances(balances), m_Codigo(m_row.column(QStringLiteral("Codigo"))),
      m_Descripcion(m_row.column(QStringLiteral("Descripcion"))),
      m_Direccion(m_row.column(QStringLiteral("Direccion"))), m_Zona(m_row.column(QStringLiteral("Zona"))),
      m_TELEFONO(m_row.column(QStringLiteral("TELEFONO"))),
      m_NUMERO_DOCUMENTO(m_row.column(QStringLiteral("NUMERO_DOCUMENTO"))),
      m_PROVINCIA(m_row.column(QStringLiteral("PROVINCIA")))
{
}

// build() does not test this itself, so the choice of rows lies with the caller.
bool NegociosRecord::isCustomer() const
{
    return isCustomerCode(m_row.value(m_Codigo, QStringLiteral("Codigo")));
}

// The record has fifteen fields in fixed order. The first is the last four characters of the
// trimmed code, "112010045" giving "0045", and the second joins the description and the balance,
// as in "Kiosco [150]".
bool NegociosRecord::build(RecordLine& line) const
{
    const RowReader& r = m_row;
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");
    return line.add([&] { return vb::Right(vb::Trim(r.text(m_Codigo, QStringLiteral("Codigo"))), 4); }) &&
           line.add([&] {
               // The raw value is used because the balances are keyed by the untrimmed code. The
               // lookup runs inside the field, so if it fails the description is retried or
               // dropped with it.
               const QString codigo = r.value(m_Codigo, QStringLiteral("Codigo"));
               return vb::Trim(r.text(m_Descripcion, QStringLiteral("Descripcion"))) + QStringLiteral(" [") +
                      fieldText(vb::CStr(m_balances.balance(codigo))) + QLatin1Char(']');
           }) &&
           line.add([&] { return vb::Trim(r.text(m_Direccion, QStringLiteral("Direccion"))); }) &&
           line.add([&] { return vb::Trim(vb::UCase(r.text(m_Zona, QStringLiteral("Zona")))); }) &&
           line.add([&] { return vb::Trim(r.text(m_TELEFONO, QStringLiteral("TELEFONO"))); }) &&
           line.add([&] { return one; }) && line.add([&] { return zero; }) && line.add([&] { return one; }) &&
           line.add([&] { return one; }) && line.add([&] {
               // ValosAscci() changes its argument, hence the local copy. The zone is summed
               // untrimmed, unlike the zone field above: " a" gives 32 + 65 = 97.
               QString zona = r.value(m_Zona, QStringLiteral("Zona"));
               return QString::number(ValosAscci(zona));
           }) &&
           line.add([&] { return one; }) && line.add([&] {
               // Dashes are removed, so "20-123-4" is sent as "201234".
               return vb::Replace(vb::Trim(r.text(m_NUMERO_DOCUMENTO, QStringLiteral("NUMERO_DOCUMENTO"))),
                                  QStringLiteral("-"), QString());
           }) &&
           line.add([&] { return vb::Trim(r.text(m_PROVINCIA, QStringLiteral("PROVINCIA"))); }) &&
           line.add([&] { return zero; }) && line.add([&] { return one; });
}

QString NegociosRecord::caption(int value, int maximum) const
{
    return ::caption(vb::Trim(m_row.text(m_Codigo, QStringLiteral("Codigo"))) + QStringLiteral(" - ") +
                         vb::Trim(m_row.text(m_Descripcion, QStringLiteral("Descripcion"))),
                     value, maximum);
}

ExchangeFileWriter::ExchangeFileWriter(const ConsoleState& state, const QString& Nombre)
    : m_state(state), m_name(Nombre + QStringLiteral(".txt"))
{
}

ExchangeFileWriter::~ExchangeFileWriter()
{
    // Left early (a stopped operation): the lines written so far go to the file if they can, without asking
    // the operator again.
    if (std::uncaught_exceptions() > 0) {
        // An exception leaving a destructor during unwinding would end the program, so errors of
        // this last write are passed over.
        if (m_file.isOpen()) OnError::resumeNext()([&] { writePending(); });
        m_pending.clear();
    }
    // close() can report a failure and throw OperationStopped, which must not leave a destructor.
    // A caller that has to learn of the stop calls close() itself beforehand.
    try {
        close();
    } catch (const OperationStopped&) {
        // the operation ends here anyway
    }
}

// Does nothing while the file is open. After a failure the next append() tries again, since only
// isOpen() is remembered as success.
bool ExchangeFileWriter::open()
{
    if (m_file.isOpen()) return true;
    // Set before the attempt, so earlierFileLeft() stays silent even when the opening fails.
    m_needed = true;
    // The line that needs the file is lost when the operator gives it up.
    return fileWriteErrors(m_state, m_name, [] { return qint64(1); })([&] {
               const QString path = exchangeFilePath(m_state, m_name);
               const QFileInfo info(path);
               if (!info.absoluteDir().exists())
                   throw VbError(VbError::PathNotFound,
                                 QStringLiteral("Path not found: %1").arg(QDir::toNativeSeparators(path)));
               m_file.setFileName(path);
               // Unbuffered leaves m_pending as the only buffer, so a failed write shows up in
               // writePending(), while the bytes are still there to be retried.
               if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
                   throw VbError(VbError::PathFileAccess,
                                 QStringLiteral("Path/File access error: %1 (%2)")
                                     .arg(QDir::toNativeSeparators(path), m_file.errorString()));
           }) &&
           m_file.isOpen();
}

// Gives a useful answer only once the run has appended all its lines, because m_needed is still
// false before the first.
QString ExchangeFileWriter::earlierFileLeft() const
{
    if (m_needed || !QFileInfo::exists(exchangeFilePath(m_state, m_name))) return QString();
    return QStringLiteral("No se pudo eliminar el archivo ") + m_state.mCarpeta + m_name;
}

void ExchangeFileWriter::append(const QString& Dato)
{
    if (!open()) return; // the line is lost, as with CreaTxt
    // Plain ASCII goes straight into the buffer; anything else through the code page.
    const char16_t* text = reinterpret_cast<const char16_t*>(Dato.constData());
    const qsizetype size = Dato.size();
    const qsizetype start = m_pending.size();
    // Room is made for one byte per character, which is exact as long as the text is ASCII.
    m_pending.resize(start + size);
    char* out = m_pending.data() + start;
    qsizetype i = 0;
    while (i < size && text[i] < 0x80) {
        out[i] = char(text[i]);
        ++i;
    }
    if (i < size) {
        // From the first other character on, the reserved tail is cut off and the rest encoded in
        // one piece: for "AÑO" the "A" stays and "ÑO" is encoded. A surrogate pair is therefore
        // never split.
        m_pending.truncate(start + i);
        m_pending += ansi::encode(Dato.mid(i));
    }
    m_pending += "\r\n";
    if (m_pending.size() >= kFlushBytes) flush();
}

void ExchangeFileWriter::writePending()
{
    while (!m_pending.isEmpty()) {
        const qint64 written = m_file.write(m_pending);
        // Zero bytes written counts as a failure too, as the loop would otherwise never end.
        if (written <= 0)
            throw VbError(VbError::PathFileAccess,
                          QStringLiteral("Path/File access error: could not write %1 (%2)")
                              .arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString()));
        // Only what was written is removed, so a retry continues there: of 100 bytes with 60
        // written, 40 remain.
        m_pending.remove(0, written);
    }
}

void ExchangeFileWriter::flush()
{
    if (m_pending.isEmpty() || !m_file.isOpen()) return;
    // Retry writes what is still pending; ignore drops it; an answer that leaves ends the operation.
    fileWriteErrors(m_state, m_name, [this] { return qint64(m_pending.count("\r\n")); })([&] { writePending(); });
    // After a full write this is already empty; after an ignored failure it drops the rest, which
    // would otherwise be tried again with the next block.
    m_pending.clear();
}

// A second call does nothing. No append() may follow, because it would reopen the file and
// truncate the lines already written.
void ExchangeFileWriter::close()
{
    flush();
    if (m_file.isOpen()) m_file.close();
}
