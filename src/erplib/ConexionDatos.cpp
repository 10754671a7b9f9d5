#include "ConexionDatos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <atomic>
#include <climits>
#include <cmath>

#include "SharedObjects.h"
#include "SqlAdapter.h"
#include "SqlLiterals.h"
#include "platform/Currency.h"
#include "platform/Dialogs.h"
#include "platform/ModalSeam.h"
#include "platform/Vb.h"

extern "C" int tornavel_sqlite_register(sqlite3* db);

namespace
{

constexpr long GenericNativeError = 50000;

QString& sqlServerDriverName()
{
    static QString name = QStringLiteral("FreeTDS");
    return name;
}

clsConexionDatos::PickListHook& pickListHook()
{
    static clsConexionDatos::PickListHook hook;
    return hook;
}

// The shared objects live for the process (only a test's reset drops them): destroying them among the
// static objects at exit would reach Qt SQL after it is gone. Their connections close with the application.
clsConexionDatos*& mainObject()
{
    static clsConexionDatos* object = nullptr;
    return object;
}

clsConexionDatos*& statisticsObject()
{
    static clsConexionDatos* object = nullptr;
    return object;
}

// SQL Server's native error number for an SQLite failure, so that callers can branch on it.
long sqlServerNumber(int extendedCode, const QString& message)
{
    const QString m = message.toLower();
    // The schema checks text widths with length(column) <= n: the server of the ERP says "truncated".
    const bool widthCheck =
        m.contains(QLatin1String("check constraint failed")) && m.contains(QLatin1String("length("));
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return 2627;
    case SQLITE_CONSTRAINT_CHECK:
        return widthCheck ? 8152 : 547;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return 547;
    case SQLITE_CONSTRAINT_NOTNULL:
        return 515;
    default:
        break;
    }
    if (widthCheck) return 8152;
    if (m.contains(QLatin1String("unique constraint failed"))) return 2627;
    if (m.contains(QLatin1String("foreign key constraint failed")) ||
        m.contains(QLatin1String("check constraint failed")))
        return 547;
    if (m.contains(QLatin1String("not null constraint failed"))) return 515;
    if (m.contains(QLatin1String("no such table")) || m.contains(QLatin1String("no such view"))) return 208;
    if (m.contains(QLatin1String("no such column"))) return 207;
    if (m.contains(QLatin1String("ambiguous column name"))) return 209;
    if (m.contains(QLatin1String("no such function"))) return 195;
    if (m.contains(QLatin1String("already exists"))) return 2714;
    if (m.contains(QLatin1String("syntax error")) || m.contains(QLatin1String("incomplete input")) ||
        m.contains(QLatin1String("unrecognized token")))
        return 102;
    if (m.contains(QLatin1String("cannot commit - no transaction is active"))) return 3902;
    if (m.contains(QLatin1String("cannot rollback - no transaction is active"))) return 3903;
    return GenericNativeError;
}

bool digitsAt(const unsigned char* s, int from, int count)
{
    for (int i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}

int number(const unsigned char* s, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i)
        n = n * 10 + (s[i] - '0');
    return n;
}

// A stored text as the program reads it: 'YYYY-MM-DD HH:MM:SS' and 'YYYY-MM-DD' are dates.
QVariant textValue(const unsigned char* s, int n)
{
    if ((n == 10 || n == 19) && s[4] == '-' && s[7] == '-' && digitsAt(s, 0, 4) && digitsAt(s, 5, 2) &&
        digitsAt(s, 8, 2)) {
        const QDate date(number(s, 0, 4), number(s, 5, 2), number(s, 8, 2));
        if (n == 10 && date.isValid()) return Recordset::storedDate(date, QTime(0, 0));
        if (n == 19 && s[10] == ' ' && s[13] == ':' && s[16] == ':' && digitsAt(s, 11, 2) && digitsAt(s, 14, 2) &&
            digitsAt(s, 17, 2)) {
            const QTime time(number(s, 11, 2), number(s, 14, 2), number(s, 17, 2));
            if (date.isValid() && time.isValid()) return Recordset::storedDate(date, time);
        }
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(s), n);
}

QVariant textValue(const QString& s)
{
    if (s.size() == 10 || s.size() == 19) {
        const QByteArray latin = s.toLatin1();
        const QVariant v = textValue(reinterpret_cast<const unsigned char*>(latin.constData()), int(latin.size()));
        if (v.userType() != QMetaType::QString) return v;
    }
    return s;
}

bool declaredNumeric(const char* declared)
{
    if (!declared) return false;
    const QByteArray t = QByteArray(declared).toUpper();
    return t.contains("INT") || t.contains("NUM") || t.contains("DEC") || t.contains("REAL") || t.contains("FLOA") ||
           t.contains("DOUB") || t.contains("MONEY") || t.contains("BIT");
}

// The value as the ODBC path reads it: whole numbers as qlonglong, decimals as double, ISO texts as dates.
QVariant odbcValue(const QVariant& v)
{
    if (v.isNull()) return QVariant();
    if (const QVariant number = vb::storedNumber(v); number.isValid()) return number;
    switch (v.userType()) {
    case QMetaType::QString:
        return textValue(v.toString());
    case QMetaType::Bool:
        return qlonglong(v.toBool() ? 1 : 0);
    case QMetaType::QDate:
        return Recordset::storedDate(v.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return Recordset::storedDate(v.toDateTime().date(), v.toDateTime().time());
    default:
        return v;
    }
}

bool metaTypeNumeric(int id)
{
    return vb::isNumberType(id) || id == QMetaType::Bool;
}

// A value of an ODBC connection text, in braces when it holds a separator.
QString odbcValueText(const QString& value)
{
    if (value.contains(u';') || value.contains(u'{') || value.contains(u'}') || value.contains(u'=') ||
        value != value.trimmed()) {
        QString inner = value;
        return QLatin1Char('{') + inner.replace(QLatin1Char('}'), QLatin1String("}}")) + QLatin1Char('}');
    }
    return value;
}

QString oracleOdbcText(const QString& dataSource, const QString& user, const QString& password)
{
    return QStringLiteral("DRIVER={Oracle};DBQ=%1;UID=%2;PWD=%3;")
        .arg(odbcValueText(dataSource), odbcValueText(user), odbcValueText(password));
}

QString sqlServerOdbcText(const QString& driver, const QString& server, const QString& database, const QString& user,
                          const QString& password)
{
    return QStringLiteral("DRIVER={%1};SERVER=%2;DATABASE=%3;UID=%4;PWD=%5;")
        .arg(driver, odbcValueText(server), odbcValueText(database), odbcValueText(user), odbcValueText(password));
}

// "Key=Value;Key2=Value2" with upper-case keys; a value in braces keeps its semicolons.
QHash<QString, QString> parseConnectionText(const QString& text)
{
    QHash<QString, QString> items;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const int eq = int(text.indexOf(u'=', i));
        if (eq < 0) break;
        const QString key = text.mid(i, eq - i).trimmed().toUpper();
        int j = eq + 1;
        while (j < n && text[j] == u' ')
            ++j;
        QString value;
        if (j < n && text[j] == u'{') {
            int k = j + 1;
            while (k < n) {
                if (text[k] == u'}') {
                    if (k + 1 < n && text[k + 1] == u'}') {
                        value += u'}';
                        k += 2;
                        continue;
                    }
                    break;
                }
                value += text[k++];
            }
            j = k + 1;
            const int semi = int(text.indexOf(u';', j));
            i = semi < 0 ? n : semi + 1;
        } else {
            const int semi = int(text.indexOf(u';', j));
            value = text.mid(j, (semi < 0 ? n : semi) - j).trimmed();
            i = semi < 0 ? n : semi + 1;
        }
        if (!key.isEmpty()) items.insert(key, value);
    }
    return items;
}

QString firstOf(const QHash<QString, QString>& items, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const auto it = items.constFind(QLatin1String(key));
        if (it != items.constEnd()) return it.value();
    }
    return QString();
}

// Our SQLite module beside the program, for SQLite behind ODBC; "" when it is not there.
QString sqliteModulePath()
{
    if (!QCoreApplication::instance()) return QString();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tornavel_sqlite.so"));
    return QFileInfo::exists(path) ? path : QString();
}

// An invariant number literal: "." for decimals, no grouping.
QString numberText(double value)
{
    if (!std::isfinite(value)) throw VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch"));
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// An amount, a floating-point number or a truth value as SQL text writes it ("." for decimals, 1 and 0);
// a null QString for any other value.
QString plainLiteral(const QVariant& value)
{
    const int type = value.userType();
    if (type == qMetaTypeId<Currency>()) return value.value<Currency>().toString();
    if (type == QMetaType::Double || type == QMetaType::Float) return numberText(value.toDouble());
    if (type == QMetaType::Bool) return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Errors

QString connectionClosedText()
{
    return QStringLiteral("The connection cannot be used to perform this operation. It is either closed or invalid in "
                          "this context.");
}

void AdoErrors::raiseFirst(const QString& source)
{
    if (m_items.isEmpty()) return;
    const AdoError error = m_items.first();
    m_items.clear();
    throw VbError(error.Number, error.Description, source.isEmpty() ? error.Source : source);
}

const AdoError& AdoErrors::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw VbError(VbError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"),
                      QStringLiteral("ADODB.Errors"));
    return m_items[index];
}

// ---------------------------------------------------------------------------------------------------------
// The object's state

struct clsConexionDatos::Impl {
    QString name;   // as given
    QString qtName; // the Qt connection, unique in the process
    bool open = false;
    Engine engine = Engine::None;
    bool sqlite = false;   // the SQLite dialect: AdaptarSQL applies
    sqlite3* db = nullptr; // set when Qt's SQLite driver holds the connection (the fast path)
    QString connectionText;
    QString provider;
    QString databasePath; // SQLite file

    int appliedTimeout = -1;
    int appliedIsolation = -1;
    QString appliedDatabase;

    int nestedTransactions = 0; // BEGIN inside an open transaction, as SQL Server counts them
    bool odbcTransaction = false;

    std::shared_ptr<int> alive = std::make_shared<int>(0);

    QHash<QString, sqlite3_stmt*> statements; // prepared statements by text
    QHash<QString, QStringList> adapted;      // T-SQL text -> SQLite statements

    ~Impl() { clearStatements(); }

    void clearStatements()
    {
        for (sqlite3_stmt* st : std::as_const(statements))
            sqlite3_finalize(st);
        statements.clear();
    }

    QSqlDatabase database() const { return QSqlDatabase::database(qtName, false); }

    struct Runner;
    // Time-out, isolation level and current database as the connection object holds them now.
    void applySettings(AdoConnection& conexion);
    // The statements to run for a text: the SQLite dialect splits and rewrites T-SQL; SQL Server and
    // Oracle take the text as it is.
    QStringList statementsFor(const QString& sql);
};

clsConexionDatos::clsConexionDatos(const QString& connectionName) : d(std::make_unique<Impl>())
{
    static std::atomic<int> serial{0};
    d->name = connectionName;
    d->qtName = QStringLiteral("%1#%2").arg(connectionName).arg(++serial);
}

clsConexionDatos::~clsConexionDatos()
{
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
    pickListHook() = std::move(hook);
}

QString clsConexionDatos::ObtenerProveedor() const
{
    if (!Proveedor.isEmpty()) return Proveedor;
    return d->provider;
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
    return d->open ? d->engine : Engine::None;
}

AdoConnection& clsConexionDatos::Conexion()
{
    return m_conexion;
}

bool clsConexionDatos::sqliteDialect() const
{
    return d->open && d->sqlite;
}

// ---------------------------------------------------------------------------------------------------------
// Connecting

void clsConexionDatos::Desconectar()
{
    d->clearStatements();
    d->adapted.clear();
    if (d->db || QSqlDatabase::contains(d->qtName)) {
        d->db = nullptr;
        {
            QSqlDatabase db = QSqlDatabase::database(d->qtName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(d->qtName);
    }
    d->open = false;
    d->engine = Engine::None;
    d->sqlite = false;
    d->nestedTransactions = 0;
    d->odbcTransaction = false;
    d->appliedTimeout = -1;
    d->appliedIsolation = -1;
    d->appliedDatabase.clear();
    // Recordsets opened here can no longer update through this connection.
    d->alive = std::make_shared<int>(0);
}

void clsConexionDatos::Conectar(bool DatosIncompletos, int Tipo, const QString& CadenaConexion, bool flag1, bool flag2)
{
    Q_UNUSED(DatosIncompletos)
    Q_UNUSED(Tipo)
    Q_UNUSED(flag1)
    Q_UNUSED(flag2)
    Desconectar();
    m_conexion.Errors().Clear();

    auto fail = [&](const QString& description) {
        AdoError error;
        error.NativeError = 0;
        error.Description = description;
        error.Source = ObtenerProveedor();
        m_conexion.Errors().Add(error);
        Desconectar();
    };

    // Which engine, and through which driver.
    QString sqliteFile; // non-empty: Qt's SQLite driver on this file
    QString odbcText;   // non-empty: ODBC with this connection text
    Engine engine = Engine::SqlServer;
    bool createMissing = false;

    const QString text = CadenaConexion.trimmed();
    if (!text.isEmpty()) {
        const QHash<QString, QString> items = parseConnectionText(text);
        const QString provider = items.value(QStringLiteral("PROVIDER"));
        const QString driver = items.value(QStringLiteral("DRIVER"));
        if (!driver.isEmpty() || items.contains(QStringLiteral("DSN"))) {
            odbcText = text;
            if (driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive))
                engine = Engine::SQLite;
            else if (driver.contains(QLatin1String("oracle"), Qt::CaseInsensitive))
                engine = Engine::Oracle;
            d->provider = QStringLiteral("MSDASQL");
        } else if (provider.contains(QLatin1String("sqlite"), Qt::CaseInsensitive)) {
            sqliteFile = firstOf(items, {"DATA SOURCE", "DATABASE"});
            d->provider = QStringLiteral("SQLite");
        } else if (provider.contains(QLatin1String("oracle"), Qt::CaseInsensitive) ||
                   provider.contains(QLatin1String("msdaora"), Qt::CaseInsensitive)) {
            engine = Engine::Oracle;
            d->provider = provider;
            odbcText = oracleOdbcText(firstOf(items, {"DATA SOURCE"}), firstOf(items, {"USER ID", "UID"}),
                                      firstOf(items, {"PASSWORD", "PWD"}));
        } else {
            // SQL Server's OLE DB texts, through the SQL Server ODBC driver.
            d->provider = provider.isEmpty() ? QStringLiteral("SQLOLEDB") : provider;
            odbcText = sqlServerOdbcText(sqlServerDriver(), firstOf(items, {"DATA SOURCE", "SERVER"}),
                                         firstOf(items, {"INITIAL CATALOG", "DATABASE"}),
                                         firstOf(items, {"USER ID", "UID"}), firstOf(items, {"PASSWORD", "PWD"}));
        }
    } else if (Servidor.trimmed().compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0) {
        sqliteFile = BaseDeDatos.trimmed();
        d->provider = QStringLiteral("SQLite");
    } else if (Proveedor.contains(QLatin1String("oracle"), Qt::CaseInsensitive)) {
        engine = Engine::Oracle;
        d->provider = Proveedor;
        odbcText = oracleOdbcText(BaseDeDatos.trimmed(), Usuario, Password);
    } else {
        const QString driver = sqlServerDriver();
        if (driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive)) engine = Engine::SQLite;
        d->provider = QStringLiteral("SQLOLEDB");
        odbcText = sqlServerOdbcText(driver, Servidor.trimmed(), BaseDeDatos.trimmed(), Usuario, Password);
    }

    if (!sqliteFile.isEmpty() || odbcText.isEmpty()) {
        // SQLite through Qt's driver. A bare name lies beside the main connection's database.
        if (sqliteFile.isEmpty()) {
            fail(QStringLiteral("No database file was given."));
            return;
        }
        QString path = sqliteFile;
        if (!path.contains(u'/') && !path.contains(u'\\')) {
            if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".db");
            clsConexionDatos* main = mainObject();
            if (main && main != this && main->d->open && !main->d->databasePath.isEmpty()) {
                path = QFileInfo(main->d->databasePath).absoluteDir().filePath(path);
                createMissing = true;
            }
        }
        path = QFileInfo(path).absoluteFilePath();
        if (!createMissing && !QFileInfo::exists(path)) {
            fail(QStringLiteral("The database file %1 does not exist.").arg(QDir::toNativeSeparators(path)));
            return;
        }
        QString openError;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->qtName);
            db.setDatabaseName(path);
            if (db.open()) {
                const QVariant handle = db.driver()->handle();
                if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
                    d->db = *static_cast<sqlite3* const*>(handle.constData());
            } else {
                openError = db.lastError().text();
            }
        }
        if (!openError.isEmpty()) {
            fail(openError);
            return;
        }
        if (!d->db || tornavel_sqlite_register(d->db) != SQLITE_OK) {
            fail(QStringLiteral("The SQLite connection could not be prepared."));
            return;
        }
        d->engine = Engine::SQLite;
        d->sqlite = true;
        d->databasePath = path;
        d->connectionText = QStringLiteral("Provider=SQLite;Data Source=%1;").arg(path);
        d->open = true;
        // A file that is not a database fails here.
        char* message = nullptr;
        if (sqlite3_exec(d->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message ? message : "not a database");
            sqlite3_free(message);
            fail(text);
            return;
        }
    } else {
        // SQLite behind ODBC gets our module too, unless the text names its own extensions.
        if (engine == Engine::SQLite && !parseConnectionText(odbcText).contains(QStringLiteral("LOADEXT"))) {
            const QString module = sqliteModulePath();
            if (!module.isEmpty()) {
                if (!odbcText.trimmed().endsWith(u';')) odbcText += u';';
                odbcText += QStringLiteral("LoadExt=") + odbcValueText(module) + u';';
            }
        }
        QString openError;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), d->qtName);
            db.setDatabaseName(odbcText);
            if (!db.open()) openError = db.lastError().text();
        }
        if (!openError.isEmpty()) {
            fail(openError);
            return;
        }
        d->engine = engine;
        d->sqlite = engine == Engine::SQLite;
        d->connectionText = odbcText;
        d->databasePath = engine == Engine::SQLite
                              ? firstOf(parseConnectionText(odbcText), {"DATABASE", "DBQ", "DATA SOURCE"})
                              : QString();
        d->open = true;
    }

    if (d->sqlite) {
        // One commit per order must stay cheap; foreign keys only where the schema declares them.
        const bool foreignKeys = [&] {
            Recordset rs;
            try {
                AbrirRecordset(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%REFERENCES%'"), rs);
                return !rs.EOF() && rs.Fields(0).Value().toLongLong() > 0;
            } catch (const VbError&) {
                return false;
            }
        }();
        EjecutarSQL(QStringLiteral("PRAGMA journal_mode=WAL"));
        EjecutarSQL(QStringLiteral("PRAGMA synchronous=NORMAL"));
        EjecutarSQL(foreignKeys ? QStringLiteral("PRAGMA foreign_keys=ON") : QStringLiteral("PRAGMA foreign_keys=OFF"));
        m_conexion.Errors().Clear(); // a read-only or in-memory file keeps its journal mode
    }
    if (m_conexion.DefaultDatabase.isEmpty()) m_conexion.DefaultDatabase = BaseDeDatos;
    d->appliedDatabase = m_conexion.DefaultDatabase;
}

// ---------------------------------------------------------------------------------------------------------
// Running statements

namespace
{

// Binds a value as the engine stores it.
void bindNative(sqlite3_stmt* st, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    if (const QVariant number = vb::storedNumber(v); number.isValid()) {
        if (number.userType() == QMetaType::LongLong)
            sqlite3_bind_int64(st, index, number.toLongLong());
        else
            sqlite3_bind_double(st, index, number.toDouble());
        return;
    }
    switch (v.userType()) {
    case QMetaType::Bool:
        sqlite3_bind_int(st, index, v.toBool() ? 1 : 0);
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        sqlite3_bind_blob(st, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime: {
        const QByteArray text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        break;
    }
    if (v.userType() == qMetaTypeId<Currency>()) {
        sqlite3_bind_double(st, index, v.value<Currency>().toDouble());
        return;
    }
    const QByteArray text = v.toString().toUtf8();
    sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// A value bound through ODBC. SQLite behind the driver keeps dates as the ISO text the program stores.
QVariant odbcBindValue(const QVariant& v, bool sqlite)
{
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>().toDouble();
    if (sqlite && v.userType() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (sqlite && v.userType() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    if (!v.isValid()) return QVariant(QMetaType::fromType<QString>());
    return v;
}

enum class TransactionVerb { None, Begin, Commit, Rollback };

TransactionVerb transactionVerb(const QString& statement)
{
    const QString s = statement.trimmed().toUpper();
    if (s == QLatin1String("BEGIN") || s == QLatin1String("BEGIN TRANSACTION")) return TransactionVerb::Begin;
    if (s == QLatin1String("COMMIT") || s == QLatin1String("END") || s == QLatin1String("COMMIT TRANSACTION"))
        return TransactionVerb::Commit;
    if (s == QLatin1String("ROLLBACK") || s == QLatin1String("ROLLBACK TRANSACTION")) return TransactionVerb::Rollback;
    return TransactionVerb::None;
}

} // namespace

// One statement through the connection. `fill` (optional) receives the first result; `binds` are bound
// to its parameters. Failures are added to Errors; false when the statement failed.
struct clsConexionDatos::Impl::Runner {
    clsConexionDatos& cn;
    Impl& d;
    AdoErrors& errors;

    void addError(long native, const QString& description, const QString& state = QString())
    {
        AdoError error;
        error.NativeError = native;
        error.Description = description;
        error.SQLState = state;
        error.Source = cn.ObtenerProveedor();
        errors.Add(error);
    }

    bool run(const QString& sql, ResultTable* fill, bool keepStored, const QVariantList* binds, qint64* changes)
    {
        if (d.db) return runNative(sql, fill, keepStored, binds, changes);
        return runOdbc(sql, fill, keepStored, binds, changes);
    }

    // SQL Server counts BEGIN TRANSACTION inside an open transaction and commits at the outer COMMIT;
    // SQLite refuses a second BEGIN, so the count is kept here. True when the verb is settled without
    // running it.
    bool settleTransaction(TransactionVerb verb, bool* ok)
    {
        const bool inTransaction = d.db ? !sqlite3_get_autocommit(d.db) : d.odbcTransaction;
        *ok = true;
        if (verb == TransactionVerb::Begin && inTransaction) {
            ++d.nestedTransactions;
            return true;
        }
        if (verb == TransactionVerb::Commit && inTransaction && d.nestedTransactions > 0) {
            --d.nestedTransactions;
            return true;
        }
        if (verb == TransactionVerb::Rollback) d.nestedTransactions = 0;
        return false;
    }

    bool runNative(const QString& sql, ResultTable* fill, bool keepStored, const QVariantList* binds, qint64* changes)
    {
        // Statements that differ only in their values share one prepared statement; a text SQLite does not
        // take with parameters runs as written.
        if (!binds) {
            QString text;
            QVariantList values;
            if (takeLiterals(sql, &text, &values)) {
                bool notPrepared = false;
                const bool ok = runNativeText(text, fill, keepStored, &values, changes, &notPrepared);
                if (!notPrepared) return ok;
            }
        }
        return runNativeText(sql, fill, keepStored, binds, changes, nullptr);
    }

    // With `notPrepared`, a text that SQLite refuses to prepare sets it and adds no error.
    bool runNativeText(const QString& sql, ResultTable* fill, bool keepStored, const QVariantList* binds,
                       qint64* changes, bool* notPrepared)
    {
        sqlite3* db = d.db;
        const TransactionVerb verb = binds ? TransactionVerb::None : transactionVerb(sql);
        bool settled = false;
        if (verb != TransactionVerb::None && settleTransaction(verb, &settled)) return settled;

        const QByteArray text = sql.toUtf8();
        const char* head = text.constData();
        const char* end = head + text.size();
        bool ok = true;
        while (head < end) {
            sqlite3_stmt* st = nullptr;
            const char* tail = nullptr;
            bool cached = false;
            // Whole-text statements are kept prepared; texts repeat (configuration reads, COMMIT, ...).
            if (head == text.constData()) {
                st = d.statements.value(sql, nullptr);
                if (st) {
                    cached = true;
                    tail = end;
                }
            }
            if (!st) {
                const int rc = sqlite3_prepare_v2(db, head, int(end - head), &st, &tail);
                if (rc != SQLITE_OK && notPrepared) {
                    *notPrepared = true;
                    return false;
                }
                if (rc != SQLITE_OK) {
                    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
                    addError(sqlServerNumber(sqlite3_extended_errcode(db), message), message);
                    return false;
                }
                if (!st) { // blanks or a comment only
                    head = tail;
                    continue;
                }
                if (head == text.constData() && tail == end) {
                    if (d.statements.size() >= 200) d.clearStatements();
                    d.statements.insert(sql, st);
                    cached = true;
                }
            }
            if (binds) {
                const int count = sqlite3_bind_parameter_count(st);
                for (int k = 0; k < count; ++k)
                    bindNative(st, k + 1, binds->value(k));
            }
            const int columns = sqlite3_column_count(st);
            const bool fillHere = fill && !fill->hasColumns && columns > 0;
            QList<int> undecided;
            if (fillHere) {
                fill->hasColumns = true;
                for (int c = 0; c < columns; ++c) {
                    fill->names.append(QString::fromUtf8(sqlite3_column_name(st, c)));
                    const char* declared = sqlite3_column_decltype(st, c);
                    fill->numeric.append(declaredNumeric(declared));
                    if (!declared) undecided.append(c);
                }
            }
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                if (!fillHere) continue;
                for (int c = 0; c < columns; ++c) {
                    QVariant value;
                    QVariant stored;
                    switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        value = qlonglong(sqlite3_column_int64(st, c));
                        break;
                    case SQLITE_FLOAT:
                        value = sqlite3_column_double(st, c);
                        break;
                    case SQLITE_TEXT: {
                        const unsigned char* s = sqlite3_column_text(st, c);
                        const int n = sqlite3_column_bytes(st, c);
                        value = textValue(s, n);
                        if (keepStored) stored = QString::fromUtf8(reinterpret_cast<const char*>(s), n);
                        break;
                    }
                    case SQLITE_BLOB: {
                        const void* b = sqlite3_column_blob(st, c);
                        value = QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(st, c));
                        break;
                    }
                    default:
                        break;
                    }
                    if (keepStored) fill->stored.append(stored.isValid() ? stored : value);
                    fill->cells.append(std::move(value));
                }
                ++fill->rows;
            }
            if (rc != SQLITE_DONE) {
                const QString message = QString::fromUtf8(sqlite3_errmsg(db));
                const long native = sqlServerNumber(sqlite3_extended_errcode(db), message);
                if (cached)
                    sqlite3_reset(st);
                else
                    sqlite3_finalize(st);
                addError(native, message);
                ok = false;
                if (fillHere) {
                    *fill = ResultTable();
                }
                break;
            }
            if (fillHere) {
                // Expressions have no declared type: numeric when their values are numbers.
                for (int c : std::as_const(undecided)) {
                    for (int r = 0; r < fill->rows; ++r) {
                        const int type = fill->cells[r * columns + c].userType();
                        if (type == QMetaType::LongLong || type == QMetaType::Double) {
                            fill->numeric[c] = true;
                            break;
                        }
                    }
                }
            }
            if (changes) *changes = sqlite3_changes64(db);
            if (cached) {
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
            } else {
                sqlite3_finalize(st);
            }
            head = tail;
        }
        return ok;
    }

    void addQtError(const QSqlError& e)
    {
        const QString description = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        long native = 0;
        const QStringList codes = e.nativeErrorCode().split(u';', Qt::SkipEmptyParts);
        bool numeric = false;
        if (!codes.isEmpty()) native = codes.first().trimmed().toLong(&numeric);
        if (d.sqlite) // SQLite behind ODBC: its own codes mean nothing to callers
            native = sqlServerNumber(0, description);
        else if (!numeric)
            native = GenericNativeError;
        addError(native, description.isEmpty() ? QStringLiteral("The statement failed.") : description);
    }

    bool runOdbc(const QString& sql, ResultTable* fill, bool keepStored, const QVariantList* binds, qint64* changes)
    {
        const TransactionVerb verb = (binds || !d.sqlite) ? TransactionVerb::None : transactionVerb(sql);
        bool settled = false;
        if (verb != TransactionVerb::None && settleTransaction(verb, &settled)) return settled;

        QSqlDatabase db = d.database();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        bool ok;
        if (binds) {
            ok = q.prepare(sql);
            if (ok) {
                for (const QVariant& v : *binds)
                    q.addBindValue(odbcBindValue(v, d.sqlite));
                ok = q.exec();
            }
        } else {
            ok = q.exec(sql);
        }
        if (!ok) {
            addQtError(q.lastError());
            if (verb == TransactionVerb::Rollback) d.odbcTransaction = false;
            return false;
        }
        if (verb == TransactionVerb::Begin)
            d.odbcTransaction = true;
        else if (verb != TransactionVerb::None)
            d.odbcTransaction = false;
        if (changes) *changes = q.numRowsAffected();
        // Several results (a SQL Server batch): rows of the first, errors of any.
        do {
            if (q.isSelect() && fill && !fill->hasColumns) {
                const QSqlRecord record = q.record();
                const int columns = record.count();
                fill->hasColumns = true;
                for (int c = 0; c < columns; ++c) {
                    fill->names.append(record.fieldName(c));
                    fill->numeric.append(metaTypeNumeric(record.field(c).metaType().id()));
                }
                while (q.next()) {
                    for (int c = 0; c < columns; ++c) {
                        const QVariant raw = q.value(c);
                        QVariant value = odbcValue(raw);
                        if (keepStored)
                            fill->stored.append(raw.userType() == QMetaType::QString ? QVariant(raw.toString())
                                                                                     : Recordset::readable(value));
                        if (!fill->numeric[c] &&
                            (value.userType() == QMetaType::LongLong || value.userType() == QMetaType::Double))
                            fill->numeric[c] = true;
                        fill->cells.append(std::move(value));
                    }
                    ++fill->rows;
                }
                if (q.lastError().isValid()) {
                    addQtError(q.lastError());
                    ok = false;
                }
            }
        } while (!d.sqlite && q.nextResult());
        if (!d.sqlite && q.lastError().isValid() && ok) {
            addQtError(q.lastError());
            ok = false;
        }
        return ok;
    }
};

void clsConexionDatos::Impl::applySettings(AdoConnection& conexion)
{
    if (db && appliedTimeout != conexion.CommandTimeout) {
        const long long ms = conexion.CommandTimeout <= 0 ? INT_MAX : qint64(conexion.CommandTimeout) * 1000;
        sqlite3_busy_timeout(db, int(std::min<long long>(ms, INT_MAX)));
        appliedTimeout = conexion.CommandTimeout;
    }
    if (engine == Engine::SqlServer && !db) {
        QSqlDatabase connection = database();
        if (appliedIsolation != conexion.IsolationLevel) {
            appliedIsolation = conexion.IsolationLevel;
            const char* level = conexion.IsolationLevel == 256       ? "READ UNCOMMITTED"
                                : conexion.IsolationLevel == 65536   ? "REPEATABLE READ"
                                : conexion.IsolationLevel == 1048576 ? "SERIALIZABLE"
                                                                     : "READ COMMITTED";
            QSqlQuery(connection).exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL %1").arg(QLatin1String(level)));
        }
        if (appliedDatabase != conexion.DefaultDatabase && !conexion.DefaultDatabase.trimmed().isEmpty()) {
            appliedDatabase = conexion.DefaultDatabase;
            QString name = conexion.DefaultDatabase.trimmed();
            QSqlQuery(connection)
                .exec(QStringLiteral("USE [%1]").arg(name.replace(QLatin1Char(']'), QLatin1String("]]"))));
        }
    }
}

QStringList clsConexionDatos::Impl::statementsFor(const QString& sql)
{
    if (!sqlite) return sql.trimmed().isEmpty() ? QStringList() : QStringList{sql};
    const auto it = adapted.constFind(sql);
    if (it != adapted.constEnd()) return it.value();
    const QStringList statements = adaptSqlBatch(sql);
    if (adapted.size() >= 500) adapted.clear();
    adapted.insert(sql, statements);
    return statements;
}

void clsConexionDatos::EjecutarSQL(const QString& Sql, long Registros, Recordset* Rs)
{
    Q_UNUSED(Registros)
    Q_UNUSED(Rs)
    AdoErrors& errors = m_conexion.Errors();
    errors.Clear();
    if (executorForTests) {
        executorForTests(Sql, errors);
        return;
    }
    Impl::Runner runner{*this, *d, errors};
    if (!d->open) {
        runner.addError(0, connectionClosedText());
        return;
    }
    d->applySettings(m_conexion);
    for (const QString& statement : d->statementsFor(Sql))
        runner.run(statement, nullptr, false, nullptr, nullptr); // a failing statement does not stop the batch
}

void AdoConnection::Close()
{
    m_owner->Desconectar();
}

void AdoConnection::Execute(const QString& sql)
{
    m_owner->EjecutarSQL(sql);
    if (m_errors.Count() > 0) {
        const AdoError& first = m_errors.Item(0);
        throw VbError(first.Number, first.Description, first.Source);
    }
}

void clsConexionDatos::AbrirRecordset(const QString& Sql, Recordset& Rs, AdoConnection* Conexion, int CursorType,
                                      int LockType, int Opciones, bool Opcion)
{
    Q_UNUSED(CursorType)
    Q_UNUSED(Opciones)
    Q_UNUSED(Opcion)
    if (Conexion && Conexion->owner() && Conexion->owner() != this) {
        Conexion->owner()->AbrirRecordset(Sql, Rs, nullptr, CursorType, LockType, Opciones, Opcion);
        return;
    }
    Rs.Close();
    AdoErrors& errors = m_conexion.Errors();
    errors.Clear();
    Impl::Runner runner{*this, *d, errors};
    if (!d->open) {
        runner.addError(0, connectionClosedText());
        throw VbError(VbError::ConnectionClosed, errors.Item(0).Description, QStringLiteral("ADODB.Recordset"));
    }
    d->applySettings(m_conexion);
    const bool updatable = LockType >= 2;
    ResultTable table;
    for (const QString& statement : d->statementsFor(Sql)) {
        if (!runner.run(statement, &table, updatable, nullptr, nullptr)) {
            const AdoError& first = errors.Item(0);
            throw VbError(VbError::ProviderError, first.Description, first.Source);
        }
    }
    Rs.open(std::move(table), this, d->alive, Sql, updatable);
}

void clsConexionDatos::CerrarRecordset(Recordset& Rs)
{
    Rs.Close();
}

bool clsConexionDatos::runBound(const QString& sql, const QVariantList& values, qint64* changes)
{
    AdoErrors& errors = m_conexion.Errors();
    errors.Clear();
    Impl::Runner runner{*this, *d, errors};
    if (!d->open) {
        runner.addError(0, QStringLiteral("The connection is closed."));
        return false;
    }
    d->applySettings(m_conexion);
    return runner.run(sql, nullptr, false, &values, changes);
}

QStringList clsConexionDatos::tableColumns(const QString& table)
{
    QStringList names;
    if (!d->open) return names;
    if (d->sqlite) {
        ResultTable info;
        AdoErrors scratch;
        Impl::Runner quiet{*this, *d, scratch};
        if (quiet.run(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)), &info, false, nullptr,
                      nullptr)) {
            const int nameColumn = int(info.names.indexOf(QStringLiteral("name")));
            const int columns = int(info.names.size());
            for (int r = 0; r < info.rows && nameColumn >= 0; ++r)
                names.append(info.cells[r * columns + nameColumn].toString());
        }
        return names;
    }
    const QSqlRecord record = d->database().record(table);
    for (int c = 0; c < record.count(); ++c)
        names.append(record.fieldName(c));
    return names;
}

bool clsConexionDatos::readInsertedRow(const QString& table, const QStringList& columns, QVariantList* stored)
{
    if (!d->db || columns.isEmpty()) return false;
    QStringList quoted;
    for (const QString& c : columns)
        quoted.append(quoteIdentifier(c));
    ResultTable row;
    AdoErrors scratch;
    Impl::Runner quiet{*this, *d, scratch};
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = last_insert_rowid()")
                            .arg(quoted.join(QStringLiteral(", ")), quoteIdentifier(table));
    if (!quiet.run(sql, &row, true, nullptr, nullptr) || row.rows != 1) return false;
    *stored = row.stored;
    return true;
}

QString clsConexionDatos::quoteIdentifier(const QString& name) const
{
    if (d->sqlite) return sqliteQuotedName(name);
    QString n = name;
    if (d->engine == Engine::SqlServer)
        return QLatin1Char('[') + n.replace(QLatin1Char(']'), QLatin1String("]]")) + QLatin1Char(']');
    return n;
}

// ---------------------------------------------------------------------------------------------------------
// Lookups and literals

namespace
{

QString keyLiteral(const clsConexionDatos& cn, const QVariant& value, int kind)
{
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
    if (c.startsWith(QLatin1String("WHERE "), Qt::CaseInsensitive)) c = c.mid(6).trimmed();
    if (c.startsWith(QLatin1String("AND "), Qt::CaseInsensitive) ||
        c.startsWith(QLatin1String("OR "), Qt::CaseInsensitive))
        return where + QLatin1Char(' ') + c;
    return where + QStringLiteral(" AND (") + c + QLatin1Char(')');
}

} // namespace

bool clsConexionDatos::ObtenerRegistro(const QString& Tabla, const QVariant& Valor, const QString& CampoClave,
                                       Recordset& Rs, int TipoClave, const QString& Condicion, bool SoloLectura)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2")
                            .arg(Tabla.trimmed(), withCondition(CampoClave.trimmed() + QStringLiteral(" = ") +
                                                                    keyLiteral(*this, Valor, TipoClave),
                                                                Condicion));
    AbrirRecordset(sql, Rs, nullptr, SoloLectura ? 0 : 2, SoloLectura ? 1 : 3);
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
    if (rs.EOF()) return QString();
    const QVariant value = rs.Fields(0).Value();
    if (!value.isValid() || value.isNull()) return QString();
    return value;
}

QString clsConexionDatos::ValorSQL(const QVariant& Valor, const QString& Delimitador) const
{
    if (!Valor.isValid() || Valor.isNull()) return QStringLiteral("NULL");
    const int type = Valor.userType();
    if (Delimitador == QLatin1String("@")) {
        if (vb::isIntegerType(type)) return vb::CStr(Valor);
        if (const QString literal = plainLiteral(Valor); !literal.isNull()) return literal;
        if (type == QMetaType::QString) {
            const QString text = Valor.toString().trimmed();
            static const QRegularExpression plain(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)$"));
            if (plain.match(text).hasMatch()) return text;
            if (!text.isEmpty() && vb::IsNumeric(text)) return numberText(vb::CDbl(text));
        }
        throw VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch"), QStringLiteral("ValorSQL"));
    }
    bool date = Delimitador == QLatin1String("#");
    QDateTime moment;
    if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
        moment = type == QMetaType::QDate ? QDateTime(Valor.toDate(), QTime(0, 0)) : Valor.toDateTime();
        date = true;
    } else if (date) {
        moment = vb::CDate(Valor); // VbError 13 for a text that is no date
    }
    if (date) {
        if (d->engine == Engine::SqlServer && !d->sqlite)
            return QLatin1Char('\'') + moment.toString(QStringLiteral("yyyyMMdd HH:mm:ss")) + QLatin1Char('\'');
        if (d->engine == Engine::Oracle)
            return QStringLiteral("TO_DATE('%1', 'YYYY-MM-DD HH24:MI:SS')")
                .arg(moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return QLatin1Char('\'') + moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
    }
    QString text = plainLiteral(Valor);
    if (text.isNull()) text = Valor.toString();
    if (Delimitador.isEmpty()) return text;
    // The delimiter inside the value is doubled, so the literal ends where it should.
    return Delimitador + text.replace(Delimitador, Delimitador + Delimitador) + Delimitador;
}

QString clsConexionDatos::AdaptarSQL(const QString& Sql) const
{
    if (!sqliteDialect()) return Sql;
    return ::AdaptarSQL(Sql);
}

// ---------------------------------------------------------------------------------------------------------
// Pick list and error box

namespace
{

int showPickList(const QStringList& captions, const QList<QStringList>& rows)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        return -1; // nobody could answer a modal list here
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Consulta"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* filter = new QLineEdit(&dialog);
    auto* view = new QTableView(&dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(filter);
    layout->addWidget(view);
    layout->addWidget(buttons);
    QStandardItemModel model(int(rows.size()), int(captions.size()));
    model.setHorizontalHeaderLabels(captions);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < captions.size(); ++c)
            model.setItem(r, c, new QStandardItem(rows[r].value(c)));
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterKeyColumn(-1);
    view->setModel(&proxy);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(filter, &QLineEdit::textChanged, &proxy, &QSortFilterProxyModel::setFilterFixedString);
    QObject::connect(view, &QTableView::doubleClicked, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (proxy.rowCount() > 0) view->selectRow(0);
    dialog.resize(640, 420);
    workstation::execModal(dialog);
    if (dialog.result() != QDialog::Accepted || !view->currentIndex().isValid()) return -1;
    return proxy.mapToSource(view->currentIndex()).row();
}

} // namespace

bool clsConexionDatos::MostrarConsulta(const QString& Tabla, const QString& Texto, QString& Codigo,
                                       const QString& CampoExtra, const QString& CampoDescripcion,
                                       const QString& Condicion)
{
    const QString codeColumn = Codigo.trimmed();
    QStringList columns{codeColumn};
    if (!CampoDescripcion.trimmed().isEmpty()) columns.append(CampoDescripcion.trimmed());
    if (!CampoExtra.trimmed().isEmpty()) columns.append(CampoExtra.trimmed());
    QString where = QStringLiteral("1 = 1");
    const QString text = Texto.trimmed();
    if (!text.isEmpty()) {
        const QString pattern = ValorSQL(QStringLiteral("%") + text + QStringLiteral("%"), QStringLiteral("'"));
        QString match = codeColumn + QStringLiteral(" LIKE ") + pattern;
        if (columns.size() > 1) match += QStringLiteral(" OR ") + columns[1] + QStringLiteral(" LIKE ") + pattern;
        where += QStringLiteral(" AND (") + match + QLatin1Char(')');
    }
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
    const QStringList captions = rs.FieldNames();
    const PickListHook& hook = pickListHook();
    const int chosen = hook ? hook(captions, rows) : showPickList(captions, rows);
    if (chosen < 0 || chosen >= rows.size()) {
        Codigo.clear();
        return false;
    }
    Codigo = rows[chosen].value(0);
    return true;
}

int clsConexionDatos::InformarError(const VbError& error, const QVariant& unused, const QString& Rutina)
{
    Q_UNUSED(unused)
    if (error.Number() == 0) return 0;
    QString prompt =
        QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2").arg(error.Number()).arg(error.Description().trimmed());
    if (!Rutina.trimmed().isEmpty()) prompt += QStringLiteral("\nRutina: ") + Rutina.trimmed();
    return MsgBox(prompt, vb::vbAbortRetryIgnore | vb::vbCritical, QStringLiteral("Aviso al Operador"));
}

// ---------------------------------------------------------------------------------------------------------
// The shared objects

namespace
{

void dropConnections()
{
    delete statisticsObject();
    statisticsObject() = nullptr;
    delete mainObject();
    mainObject() = nullptr;
}

void closeConnections()
{
    if (statisticsObject()) statisticsObject()->Desconectar();
    if (mainObject()) mainObject()->Desconectar();
}

void registerConnectionsReset()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerSharedReset(dropConnections);
    qAddPostRoutine(closeConnections);
}

} // namespace

clsConexionDatos& ConexionDatos()
{
    if (!mainObject()) {
        registerConnectionsReset();
        mainObject() = new clsConexionDatos(QStringLiteral("ConexionDatos"));
    }
    return *mainObject();
}

clsConexionDatos& ConexionEstadisticas()
{
    if (!statisticsObject()) {
        registerConnectionsReset();
        statisticsObject() = new clsConexionDatos(QStringLiteral("ConexionEstadisticas"));
    }
    return *statisticsObject();
}
