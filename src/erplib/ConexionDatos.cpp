/*
 * Runs the application's SQL over one connection, through SQLite's own interface or through ODBC.
 * Conectar settles the target, opens a Qt connection and puts a runner over it; the calls that run
 * SQL then go through Impl, which applies the current settings before handing over the text.
 * Errors collects the failures of the last operation: EjecutarSQL leaves them there for the caller
 * to read, while AbrirRecordset and the lookups built on it raise as well. Recordsets opened for
 * updating write back through Impl until Desconectar, which Conectar also calls first.
 */
#include "ConexionDatos.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <atomic>
#include <climits>

#include "ConnectionText.h"
#include "OdbcRunner.h"
#include "RecordsetConnection.h"
#include "SharedConnections.h"
#include "SqlAdapter.h"
#include "SqlLiterals.h"
#include "SqliteRunner.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/Workstation.h"

// Conectar calls this on the handle that Qt's SQLite driver opened and refuses the connection
// unless it answers SQLITE_OK.
extern "C" int tornavel_sqlite_register(sqlite3* db);

namespace
{

// One name for the whole process. A change takes effect at the next Conectar and leaves open
// connections as they are.
QString& sqlServerDriverName()
{
    static QString name = QStringLiteral("FreeTDS");
    return name;
}

// The database file an ODBC connection text for SQLite names.
QString sqliteFileOf(const QString& odbcText)
{
    return firstConnectionValue(parseConnectionText(odbcText), {"DATABASE", "DBQ", "DATA SOURCE"});
}

// True when the query's first value is above 0; a query that fails counts nothing.
bool countsAny(clsConexionDatos& cn, const QString& sql)
{
    // The connection must be open for a real answer, as a closed one also raises and gives false.
    // AbrirRecordset clears Errors and may leave a failure there, so callers lose what the
    // collection held before.
    Recordset rs;
    try {
        cn.AbrirRecordset(sql, rs);
        return !rs.EOF() && rs.Fields(0).Value().toLongLong() > 0;
    } catch (const VbError&) {
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// The object's state, and what its recordsets write through.

struct clsConexionDatos::Impl : RecordsetConnection {
    explicit Impl(clsConexionDatos& owner) : cn(owner) {}

    // The reference stays valid because the owner holds this object in its `d` and so outlives it.
    clsConexionDatos& cn;
    QString name;   // as given
    QString qtName; // the Qt connection, unique in the process
    bool open = false;
    Engine engine = Engine::None;
    bool sqlite = false;                  // the SQLite dialect: AdaptarSQL applies
    std::unique_ptr<SqliteRunner> native; // Qt's SQLite driver holds the connection: SQLite's own interface
    // While `open` is true, one of `native` and `odbc` is set and the other is null. The run
    // methods test `native` alone and otherwise use `odbc` without a check.
    std::unique_ptr<OdbcRunner> odbc;
    QString connectionText;
    QString providerName; // the provider the connection went through
    QString databasePath; // SQLite file
    // The time-out last handed to SQLite, so that it is not set again before each statement; -1
    // means none has been handed to this handle yet.
    int appliedTimeout = -1;
    // Given to each recordset that AbrirRecordset opens and replaced on disconnection, so a
    // recordset from an earlier connection can be told apart from a current one.
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    ErrorSink sink() const { return ErrorSink{cn.m_conexion.Errors(), cn.ObtenerProveedor()}; }

    // Time-out, isolation level and current database as the connection object holds them now.
    void applySettings()
    {
        // The settings are read again before each statement, so a caller may change CommandTimeout
        // or DefaultDatabase on Conexion() at any time and the next statement follows it.
        const AdoConnection& conexion = cn.m_conexion;
        if (native && appliedTimeout != conexion.CommandTimeout) {
            // SQLite's busy time-out is in milliseconds: 360 seconds become 360000. Zero or less
            // stands for the longest wait. The product is made in 64 bits and capped, because
            // 3000000 seconds would be 3000000000 ms, more than an int holds.
            const long long ms = conexion.CommandTimeout <= 0 ? INT_MAX : qint64(conexion.CommandTimeout) * 1000;
            native->setBusyTimeout(int(std::min<long long>(ms, INT_MAX)));
            appliedTimeout = conexion.CommandTimeout;
        }
        if (odbc && engine == Engine::SqlServer)
            odbc->applySqlServerSettings(conexion.IsolationLevel, conexion.DefaultDatabase);
    }

    // The T-SQL text's statements; the first result with columns fills `fill`.
    bool run(const QString& sql, ResultTable* fill, bool stopAtFailure)
    {
        // Precondition: the connection is open. The public methods check this first, since on a
        // closed connection both runners are null.
        applySettings();
        if (native) return native->run(sql, fill, stopAtFailure, sink());
        return odbc->run(sql, fill, stopAtFailure, sink());
    }

    // This overload neither clears Errors nor checks that the connection is open; the
    // three-argument one below does both and then comes here.
    bool runBound(const QString& sql, const QVariantList& values, qint64* changes, ResultTable* fill)
    {
        applySettings();
        if (native) return native->runBound(sql, values, changes, fill, sink());
        return odbc->runBound(sql, values, changes, fill, sink());
    }

    // RecordsetConnection
    bool connected() const override { return open; }
    QString provider() const override { return cn.ObtenerProveedor(); }
    AdoErrors& errors() override { return cn.m_conexion.Errors(); }
    bool savepoints() const override { return open && sqlite; }

    QString quoteIdentifier(const QString& name) const override
    {
        // SQLite has its own quoting. For SQL Server a closing bracket inside the name is doubled,
        // so "a]b" becomes "[a]]b]". Other engines get the name as it is.
        if (sqlite) return sqliteQuotedName(name);
        QString n = name;
        if (engine == Engine::SqlServer)
            return QLatin1Char('[') + n.replace(QLatin1Char(']'), QLatin1String("]]")) + QLatin1Char(']');
        return n;
    }

    bool runBound(const QString& sql, const QVariantList& values, qint64* changes) override
    {
        // A refusal is reported as false with its error in Errors, not as an exception. Clearing
        // first makes the collection describe this statement alone.
        errors().Clear();
        if (!open) {
            sink().add(0, QStringLiteral("The connection is closed."));
            return false;
        }
        return runBound(sql, values, changes, nullptr);
    }

    QStringList tableColumns(const QString& table) override
    {
        QStringList names;
        if (!open) return names;
        if (!sqlite) return odbc->tableColumns(table);
        ResultTable info;
        // Errors of this side query go to a scratch list, so looking up the columns leaves the
        // connection's own Errors as the caller's statement left them.
        AdoErrors scratch;
        const ErrorSink quiet{scratch, QString()};
        const QString sql = QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table));
        if (native ? native->runBound(sql, {}, nullptr, &info, quiet)
                   : odbc->runBound(sql, {}, nullptr, &info, quiet)) {
            const int nameColumn = info.hasColumns() ? info.columns().find(QStringLiteral("name")) : -1;
            for (int r = 0; r < info.rowCount() && nameColumn >= 0; ++r)
                names.append(info.value(r, nameColumn).toString());
        }
        return names;
    }

    bool readInsertedRow(const QString& table, const QStringList& columns, QVariantList* stored) override
    {
        // last_insert_rowid() belongs to one SQLite handle, so the row must be read through the
        // handle that inserted it and before another insert. Over ODBC the answer is false and the
        // caller has to do without the stored row.
        if (!native || columns.isEmpty()) return false;
        QStringList quoted;
        for (const QString& c : columns)
            quoted.append(quoteIdentifier(c));
        ResultTable row;
        AdoErrors scratch;
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = last_insert_rowid()")
                                .arg(quoted.join(QStringLiteral(", ")), quoteIdentifier(table));
        // A table without rowid makes the query fail, and a row that is already gone gives no
        // result; both return false with `stored` untouched.
        if (!native->runBound(sql, {}, nullptr, &row, ErrorSink{scratch, QString()}) || row.rowCount() != 1)
            return false;
        stored->clear();
        // The values come in the order of `columns`, since the SELECT list was built from it.
        for (int c = 0; c < row.columnCount(); ++c)
            stored->append(row.stored(0, c));
        return true;
    }
};

clsConexionDatos::clsConexionDatos(const QString& connectionName) : d(std::make_unique<Impl>(*this))
{
    // Qt keeps its connections in one list by name, and adding a name that exists replaces the old
    // connection. The counter keeps two objects with the same name apart, for example "Main#1" and
    // "Main#2"; it is atomic so that objects may be made on different threads.
    static std::atomic<int> serial{0};
    d->name = connectionName;
    d->qtName = QStringLiteral("%1#%2").arg(connectionName).arg(++serial);
}

clsConexionDatos::~clsConexionDatos()
{
    // Qt's list would keep the connection after this object is gone, so it has to be removed
    // explicitly.
    Desconectar();
}

QString clsConexionDatos::connectionName() const
{
    return d->qtName;
}

void clsConexionDatos::setSqlServerDriver(const QString& driver)
{
    sqlServerDriverName() = driver.trimmed().isEmpty() ? QStringLiteral("FreeTDS") : driver.trimmed();
}

QString clsConexionDatos::sqlServerDriver()
{
    return sqlServerDriverName();
}

void clsConexionDatos::setPickListHook(PickListHook hook)
{
    ::setPickListHook(std::move(hook));
}

QString clsConexionDatos::ObtenerProveedor() const
{
    // A provider set by the caller wins. The one worked out by Conectar is kept apart in
    // providerName, so the caller's property is not overwritten.
    if (!Proveedor.isEmpty()) return Proveedor;
    return d->providerName;
}

bool clsConexionDatos::Conectado() const
{
    return d->open;
}

QString clsConexionDatos::CadenaConexion() const
{
    return d->connectionText;
}

Engine clsConexionDatos::engine() const
{
    // `None` while closed, so the engine can be asked for without checking Conectado first.
    return d->open ? d->engine : Engine::None;
}

QString clsConexionDatos::databaseFile() const
{
    // Empty for a closed connection, for an engine other than SQLite, and when no file name is
    // known.
    return d->open && d->sqlite && !d->databasePath.isEmpty() ? QFileInfo(d->databasePath).absoluteFilePath()
                                                              : QString();
}

AdoConnection& clsConexionDatos::Conexion()
{
    return m_conexion;
}

// ---------------------------------------------------------------------------------------------------------
// Connecting

void clsConexionDatos::Desconectar()
{
    // The runner works on a handle that belongs to Qt's driver, so it must let go of it before the
    // Qt connection is closed below.
    if (d->native) d->native->close();
    d->native.reset();
    d->odbc.reset();
    if (QSqlDatabase::contains(d->qtName)) {
        {
            // The inner block destroys this QSqlDatabase copy before removeDatabase, which
            // requires that no copy is still in use. The `false` keeps Qt from opening the
            // connection just to close it.
            QSqlDatabase db = QSqlDatabase::database(d->qtName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(d->qtName);
    }
    // Errors is not touched, so a failed Conectar can disconnect and still leave its cause to be
    // read. The connection text also stays, and CadenaConexion() still gives the last one after
    // closing.
    d->open = false;
    d->engine = Engine::None;
    d->sqlite = false;
    // The next handle starts with SQLite's own time-out, so the remembered value must not make
    // applySettings skip it.
    d->appliedTimeout = -1;
    // Recordsets opened here can no longer update through this connection.
    d->alive = std::make_shared<int>(0);
}

// Closes the connection that was open, even if the new one then fails. A failure leaves the object
// closed with its cause in Errors and is not raised, so callers must test Conectado() afterwards.
void clsConexionDatos::Conectar(bool DatosIncompletos, int Tipo, const QString& CadenaConexion, bool flag1, bool flag2)
{
    Q_UNUSED(DatosIncompletos)
    Q_UNUSED(Tipo)
    Q_UNUSED(flag1)
    Q_UNUSED(flag2)
    Desconectar();
    m_conexion.Errors().Clear();

    // The error is added before Desconectar, which is also right after a half-finished opening: it
    // takes down whatever has been built so far.
    auto fail = [&](const QString& description) {
        AdoError error;
        error.NativeError = 0;
        error.Description = description;
        error.Source = ObtenerProveedor();
        m_conexion.Errors().Add(error);
        Desconectar();
    };

    // SQLite keeps the changes not yet written into the file in a log beside the name it was opened by: through two
    // names of one file, two programs would each see the database without the other's recent orders, and the log of
    // one would later be written over the other's. A file with other names is not opened, nor is its log read.
    const auto hasOtherNames = [&](const QString& path) {
        // With no path there is no file to compare, so it counts as having one name.
        const int names = path.isEmpty() ? 1 : workstation::fileNameCount(path);
        if (names > 1)
            fail(QStringLiteral("La base de datos %1 tiene otros nombres (%2 enlaces duros al mismo archivo): los "
                                "programas que la abrieran por nombres distintos perderian pedidos. Deje un solo "
                                "nombre.")
                     .arg(QDir::toNativeSeparators(path))
                     .arg(names));
        return names > 1;
    };

    ConnectionTarget target =
        connectionTarget(CadenaConexion, Servidor, BaseDeDatos, Usuario, Password, Proveedor, sqlServerDriver());
    // Stored before the first call of `fail`, so that even a refusal without a connection names
    // its provider as the source.
    d->providerName = target.provider;

    // A target with neither a file nor an ODBC text also comes here, to be refused by the check
    // just below.
    if (!target.sqliteFile.isEmpty() || target.odbcText.isEmpty()) {
        // SQLite through Qt's driver. A bare name lies beside the main connection's database.
        if (target.sqliteFile.isEmpty()) {
            fail(QStringLiteral("No database file was given."));
            return;
        }
        // Becomes true for a bare name placed beside the main database. With the main file at
        // /data/erp.db, "stats" becomes /data/stats.db and may be created.
        bool createMissing = false;
        QString path = target.sqliteFile;
        if (!path.contains(u'/') && !path.contains(u'\\')) {
            if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".db");
            // While the main connection is not open, a bare name is taken from the current folder
            // instead and the file must already exist.
            const clsConexionDatos* main = createdMainConnection();
            if (main && main != this && main->d->open && !main->d->databasePath.isEmpty()) {
                path = QFileInfo(main->d->databasePath).absoluteDir().filePath(path);
                createMissing = true;
            }
        }
        path = QFileInfo(path).absoluteFilePath();
        // SQLite creates a missing file when it opens it, so without this check a mistyped path
        // would give a new, empty database instead of an error.
        if (!createMissing && !QFileInfo::exists(path)) {
            fail(QStringLiteral("The database file %1 does not exist.").arg(QDir::toNativeSeparators(path)));
            return;
        }
        if (hasOtherNames(path)) return;
        QString openError;
        sqlite3* handle = nullptr;
        {
            // `db` lives in its own block so that it is gone before `fail` can reach
            // removeDatabase.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->qtName);
            db.setDatabaseName(path);
            if (db.open()) {
                const QVariant driverHandle = db.driver()->handle();
                // The driver hands out its handle as an untyped QVariant. The type name is
                // compared before the cast, and a handle of another type stays null and is refused
                // below.
                if (driverHandle.isValid() && qstrcmp(driverHandle.typeName(), "sqlite3*") == 0)
                    handle = *static_cast<sqlite3* const*>(driverHandle.constData());
            } else {
                openError = db.lastError().text();
            }
        }
        if (!openError.isEmpty()) {
            fail(openError);
            return;
        }
        if (!handle || tornavel_sqlite_register(handle) != SQLITE_OK) {
            fail(QStringLiteral("The SQLite connection could not be prepared."));
            return;
        }
        d->native = std::make_unique<SqliteRunner>(handle);
        d->engine = Engine::SQLite;
        d->sqlite = true;
        d->databasePath = path;
        d->connectionText = QStringLiteral("Provider=SQLite;Data Source=%1;").arg(path);
        d->open = true;
        // A file that is not a database fails here.
        char* message = nullptr;
        // SQLite opens a file without reading it, so the first query is what shows whether it is a
        // database. The message is copied before sqlite3_free releases it, and `fail` then closes
        // the connection already marked as open.
        if (sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message ? message : "not a database");
            sqlite3_free(message);
            fail(text);
            return;
        }
    } else {
        // SQLite behind ODBC gets our module too, unless the text names its own extensions.
        if (target.engine == Engine::SQLite) {
            target.odbcText = withSqliteModule(target.odbcText);
            // Checked before opening, because opening the file could already read its log.
            if (hasOtherNames(sqliteFileOf(target.odbcText))) return;
        }
        QString openError;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), d->qtName);
            db.setDatabaseName(target.odbcText);
            if (!db.open()) openError = db.lastError().text();
        }
        if (!openError.isEmpty()) {
            fail(openError);
            return;
        }
        d->engine = target.engine;
        // `sqlite` tells the dialect and `native` tells the route: SQLite behind ODBC has the
        // first without the second, so code must test the one it really depends on.
        d->sqlite = target.engine == Engine::SQLite;
        d->odbc = std::make_unique<OdbcRunner>(d->qtName, d->sqlite);
        d->connectionText = target.odbcText;
        d->databasePath = d->sqlite ? sqliteFileOf(target.odbcText) : QString();
        d->open = true;
    }

    if (d->sqlite) {
        // One commit per order must stay cheap; foreign keys only where the schema declares them.
        const bool foreignKeys =
            countsAny(*this, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%REFERENCES%'"));
        // The journal mode stays with the file, while synchronous and foreign_keys belong to the
        // connection and have to be set again at each opening. In WAL mode, NORMAL spares the disk
        // synchronisation at each commit.
        EjecutarSQL(QStringLiteral("PRAGMA journal_mode=WAL"));
        EjecutarSQL(QStringLiteral("PRAGMA synchronous=NORMAL"));
        EjecutarSQL(foreignKeys ? QStringLiteral("PRAGMA foreign_keys=ON") : QStringLiteral("PRAGMA foreign_keys=OFF"));
        m_conexion.Errors().Clear(); // a read-only or in-memory file keeps its journal mode
    }
    // A current database chosen earlier on the connection object survives a reconnection;
    // BaseDeDatos fills it just when it is empty.
    if (m_conexion.DefaultDatabase.isEmpty()) m_conexion.DefaultDatabase = BaseDeDatos;
    if (d->odbc) d->odbc->setOpenedDatabase(m_conexion.DefaultDatabase);
}

// ---------------------------------------------------------------------------------------------------------
// Running statements

void clsConexionDatos::EjecutarSQL(const QString& Sql, long Registros, Recordset* Rs)
{
    Q_UNUSED(Registros)
    Q_UNUSED(Rs)
    AdoErrors& errors = m_conexion.Errors();
    // Cleared before anything else, so that after the call an empty Errors means this text ran
    // without an error.
    errors.Clear();
    // The test executor is asked before the open check, so it also works on an object that was not
    // connected.
    if (executorForTests) {
        executorForTests(Sql, errors);
        return;
    }
    if (!d->open) {
        d->sink().add(0, connectionClosedText());
        return;
    }
    d->run(Sql, nullptr, false); // a failing statement does not stop the batch
}

void AdoConnection::Close()
{
    m_owner->Desconectar();
}

void AdoConnection::Execute(const QString& sql)
{
    // The raising form of EjecutarSQL: the first error becomes the exception, and Errors still
    // holds the whole list for the caller.
    m_owner->EjecutarSQL(sql);
    if (m_errors.Count() > 0) {
        const AdoError& first = m_errors.Item(0);
        throw VbError(first.Number, first.Description, first.Source);
    }
}

void clsConexionDatos::AbrirRecordset(const QString& Sql, Recordset& Rs, AdoConnection* Conexion, int CursorType,
                                      int LockType, int Opciones, bool Opcion)
{
    // When another connection is given, its owner does the work, and errors go to that owner's
    // collection. The null argument keeps the second call from redirecting again.
    if (Conexion && Conexion->owner() && Conexion->owner() != this) {
        Conexion->owner()->AbrirRecordset(Sql, Rs, nullptr, CursorType, LockType, Opciones, Opcion);
        return;
    }
    // Closed before the query runs, so a failure leaves the recordset closed instead of holding
    // the rows of an earlier query.
    Rs.Close();
    AdoErrors& errors = m_conexion.Errors();
    errors.Clear();
    if (!d->open) {
        d->sink().add(0, connectionClosedText());
        throw VbError(VbError::ConnectionClosed, errors.Item(0).Description, QStringLiteral("ADODB.Recordset"));
    }
    ResultTable table;
    // Unlike EjecutarSQL, this stops at the first failing statement. The cause is raised and also
    // stays in Errors.
    if (!d->run(Sql, &table, true)) {
        const AdoError& first = errors.Item(0);
        throw VbError(VbError::ProviderError, first.Description, first.Source);
    }
    // A lock type below 2 is read-only: the recordset gets no connection to write through.
    // ObtenerRegistro passes 1 for reading and 3 for updating.
    const bool updatable = LockType >= 2;
    Rs.open(std::move(table), Sql, updatable ? d.get() : nullptr, d->alive);
}

void clsConexionDatos::openForwardOnly(const QString& Sql, Recordset& Rs)
{
    Rs.Close();
    if (d->native && d->open) {
        m_conexion.Errors().Clear();
        d->applySettings();
        // Without a cursor, control falls through to AbrirRecordset. That clears the errors of
        // this attempt, runs the text in the ordinary way and raises if it fails again.
        if (std::unique_ptr<RowCursor> cursor = d->native->openCursor(Sql, d->sink())) {
            Rs.open(std::move(cursor));
            return;
        }
    }
    AbrirRecordset(Sql, Rs);
}

int clsConexionDatos::countRows(const QString& Sql)
{
    Recordset rs;
    // The text goes in as a subquery, so it must be a single SELECT. SQL Server requires the alias
    // and refuses an ORDER BY in there unless something like TOP comes with it.
    AbrirRecordset(QStringLiteral("SELECT COUNT(*) FROM (") + Sql + QStringLiteral(") AS counted"), rs);
    return rs.EOF() ? 0 : int(rs.Fields(0).Value().toLongLong());
}

bool clsConexionDatos::inTransaction()
{
    if (!d->open) return false;
    if (d->native) return d->native->inTransaction();
    // This question is itself a statement and clears Errors, so a caller must read the errors of
    // its last statement before asking.
    if (d->engine == Engine::SqlServer) {
        // The server counts its own transactions, those of batches sent as one text included.
        return countsAny(*this, QStringLiteral("SELECT @@TRANCOUNT"));
    }
    return d->odbc->inTransaction();
}

void clsConexionDatos::savepoint(const QString& name)
{
    // Failures go to Errors, as with other statements run through EjecutarSQL.
    EjecutarSQL(d->engine == Engine::SqlServer ? QStringLiteral("SAVE TRANSACTION ") + name
                                               : QStringLiteral("SAVEPOINT ") + name);
}

void clsConexionDatos::rollbackToSavepoint(const QString& name)
{
    switch (d->engine) {
    case Engine::SqlServer:
        // Naming the savepoint undoes just the work done since it and leaves the transaction open;
        // the statement without a name would end the whole transaction.
        EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION ") + name);
        break;
    case Engine::Oracle:
        EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
        break;
    default:
        // SQLite keeps the savepoint after going back to it.
        EjecutarSQL(QStringLiteral("ROLLBACK TO ") + name + QStringLiteral(";RELEASE ") + name);
        break;
    }
}

void clsConexionDatos::releaseSavepoint(const QString& name)
{
    // SQL Server and Oracle have nothing to release: the savepoint ends with the transaction.
    if (d->engine == Engine::SqlServer || d->engine == Engine::Oracle) {
        // Cleared so that a caller who reads Errors after the release sees success here too, and
        // not what an earlier statement left.
        m_conexion.Errors().Clear();
        return;
    }
    EjecutarSQL(QStringLiteral("RELEASE ") + name);
}

void clsConexionDatos::CerrarRecordset(Recordset& Rs)
{
    Rs.Close();
}

// ---------------------------------------------------------------------------------------------------------
// Lookups and literals

namespace
{

QString keyLiteral(const clsConexionDatos& cn, const QVariant& value, int kind)
{
    // The kind decides the delimiter: numbers go with "@", dates with "#", and other kinds as text
    // with "'". A code such as 007 must therefore come with a text kind to keep its zeros.
    switch (kind) {
    case 2:   // adSmallInt
    case 3:   // adInteger
    case 4:   // adSingle
    case 5:   // adDouble
    case 6:   // adCurrency
    case 14:  // adDecimal
    case 20:  // adBigInt
    case 131: // adNumeric
        return cn.ValorSQL(value, QStringLiteral("@"));
    case 7:   // adDate
    case 133: // adDBDate
    case 135: // adDBTimeStamp
        return cn.ValorSQL(value, QStringLiteral("#"));
    default:
        return cn.ValorSQL(value, QStringLiteral("'"));
    }
}

QString withCondition(const QString& where, const QString& condition)
{
    QString c = condition.trimmed();
    if (c.isEmpty()) return where;
    // A leading WHERE is dropped first, so that "WHERE AND x = 1" is still recognised as beginning
    // with AND.
    if (c.startsWith(QLatin1String("WHERE "), Qt::CaseInsensitive)) c = c.mid(6).trimmed();
    // A condition with its own connector is joined as written and without parentheses: "k = 5"
    // with "OR x = 1" gives "k = 5 OR x = 1", which widens the search.
    if (c.startsWith(QLatin1String("AND "), Qt::CaseInsensitive) ||
        c.startsWith(QLatin1String("OR "), Qt::CaseInsensitive))
        return where + QLatin1Char(' ') + c;
    // The parentheses keep an OR inside the condition from escaping the key: "a = 1 OR b = 2"
    // becomes "k = 5 AND (a = 1 OR b = 2)".
    return where + QStringLiteral(" AND (") + c + QLatin1Char(')');
}

} // namespace

bool clsConexionDatos::ObtenerRegistro(const QString& Tabla, const QVariant& Valor, const QString& CampoClave,
                                       Recordset& Rs, int TipoClave, const QString& Condicion, bool SoloLectura)
{
    // Both texts are handed to one arg() call, which fills the places in a single pass. Chained
    // calls would treat a "%2" inside the table name as a place to fill.
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2")
                            .arg(Tabla.trimmed(), withCondition(CampoClave.trimmed() + QStringLiteral(" = ") +
                                                                    keyLiteral(*this, Valor, TipoClave),
                                                                Condicion));
    AbrirRecordset(sql, Rs, nullptr, SoloLectura ? 0 : 2, SoloLectura ? 1 : 3);
    // On true, `Rs` stays open on the first match, and more rows may follow; the caller closes it.
    return !Rs.EOF();
}

QVariant clsConexionDatos::BuscarValor(const QString& Tabla, const QVariant& Valor, const QString& CampoResultado,
                                       const QString& CampoClave, int TipoClave, const QString& Condicion,
                                       bool SoloLectura, bool flag)
{
    Q_UNUSED(SoloLectura)
    Q_UNUSED(flag)
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(CampoResultado.trimmed(), Tabla.trimmed(),
                 withCondition(CampoClave.trimmed() + QStringLiteral(" = ") + keyLiteral(*this, Valor, TipoClave),
                               Condicion));
    Recordset rs;
    AbrirRecordset(sql, rs);
    // No row and a Null value both give empty text, so a caller that must tell them apart needs
    // ObtenerRegistro. If several rows match, the first one counts.
    if (rs.EOF()) return QString();
    const QVariant value = rs.Fields(0).Value();
    if (!value.isValid() || value.isNull()) return QString();
    return value;
}

QString clsConexionDatos::ValorSQL(const QVariant& Valor, const QString& Delimitador) const
{
    return sqlLiteral(Valor, Delimitador, d->engine);
}

QString clsConexionDatos::AdaptarSQL(const QString& Sql) const
{
    // A closed connection has no dialect yet, so the text is returned unchanged.
    if (!d->open || !d->sqlite) return Sql;
    // The "::" picks the free function; without it the method would call itself.
    return ::AdaptarSQL(Sql);
}

// ---------------------------------------------------------------------------------------------------------
// Pick list and error box

bool clsConexionDatos::MostrarConsulta(const QString& Tabla, const QString& Texto, QString& Codigo,
                                       const QString& CampoExtra, const QString& CampoDescripcion,
                                       const QString& Condicion)
{
    // `Codigo` works both ways: on entry it names the column that holds the code, and on return it
    // holds the chosen row's code. Callers must set it again before each call.
    const QString codeColumn = Codigo.trimmed();
    // The order of the columns is relied on below: the first is read back as the result, and the
    // second, when there is one, is searched and sorted by. Without a description the extra column
    // takes the second place.
    QStringList columns{codeColumn};
    if (!CampoDescripcion.trimmed().isEmpty()) columns.append(CampoDescripcion.trimmed());
    if (!CampoExtra.trimmed().isEmpty()) columns.append(CampoExtra.trimmed());
    // A condition that is always true gives the search and withCondition something to join their
    // AND to, even when there is no search text.
    QString where = QStringLiteral("1 = 1");
    const QString text = Texto.trimmed();
    if (!text.isEmpty()) {
        // The text may stand anywhere in the column: "ros" is searched as %ros% in the code and,
        // when present, in the second column.
        const QString pattern = ValorSQL(QStringLiteral("%") + text + QStringLiteral("%"), QStringLiteral("'"));
        QString match = codeColumn + QStringLiteral(" LIKE ") + pattern;
        if (columns.size() > 1) match += QStringLiteral(" OR ") + columns[1] + QStringLiteral(" LIKE ") + pattern;
        where += QStringLiteral(" AND (") + match + QLatin1Char(')');
    }
    // Sorted by the second column, or by the code when it is the only one.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                            .arg(columns.join(QStringLiteral(", ")), Tabla.trimmed(), withCondition(where, Condicion),
                                 columns.value(1, codeColumn));
    Recordset rs;
    AbrirRecordset(sql, rs);
    QList<QStringList> rows;
    for (; !rs.EOF(); rs.MoveNext()) {
        QStringList row;
        for (int c = 0; c < rs.FieldCount(); ++c)
            row.append(rs.Fields(c).toString());
        rows.append(row);
    }
    const int chosen = pickFromList(rs.FieldNames(), rows);
    // An index outside the list means that nothing was chosen. `Codigo` is cleared so that the
    // column name it held on entry is not taken for a code.
    if (chosen < 0 || chosen >= rows.size()) {
        Codigo.clear();
        return false;
    }
    Codigo = rows[chosen].value(0);
    return true;
}

// Returns the button chosen in the box, and leaves acting on Abort, Retry or Ignore to the caller.
// An error number of 0 shows no box and gives 0.
int clsConexionDatos::InformarError(const VbError& error, const QVariant& unused, const QString& Rutina)
{
    Q_UNUSED(unused)
    if (error.Number() == 0) return 0;
    QString prompt =
        QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2").arg(error.Number()).arg(error.Description().trimmed());
    if (!Rutina.trimmed().isEmpty()) prompt += QStringLiteral("\nRutina: ") + Rutina.trimmed();
    return MsgBox(prompt, vb::vbAbortRetryIgnore | vb::vbCritical, QStringLiteral("Aviso al Operador"));
}
