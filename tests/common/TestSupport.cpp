/*
 * Builds a database from the SQL scripts once per process and variant, copies it for each
 * TestDatabase, runs the fixture SQL on the copy and only then connects ConexionDatos to it.
 * Fixture statements and scalar queries open a short-lived SQLite handle of their own, apart from
 * the program's connection. The helpers report failure by a false, null or empty result with an
 * error text, which TestDatabase turns into GoogleTest failures.
 */
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "erplib/ConexionDatos.h"
#include "erplib/SharedObjects.h"

extern "C" int tornavel_sqlite_register(sqlite3* db);

QString sourcePath(const QString& relative)
{
    return QStringLiteral(TORNAVEL_SOURCE_DIR "/") + relative;
}

QString binPath(const QString& relative)
{
    return QStringLiteral(TORNAVEL_BINARY_DIR "/bin/") + relative;
}

namespace
{

// A connection of our own to the file, with the collation and functions the schema needs.
sqlite3* openFile(const QString& path, QString* error)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        // SQLite usually hands back a handle even when the open fails, so it is closed too, after
        // its message has been copied.
        sqlite3_close(db);
        return nullptr;
    }
    tornavel_sqlite_register(db);
    // A statement that meets another connection's lock, such as the program's own, retries for up
    // to 10 seconds before failing as busy.
    sqlite3_busy_timeout(db, 10000);
    return db;
}

bool runScript(sqlite3* db, const QString& sql, QString* error)
{
    char* message = nullptr;
    // Statements run in order up to the first that fails; what earlier ones committed stays in the
    // file.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    *error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

QString readScript(const QString& relative, QString* error)
{
    QFile file(sourcePath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 cannot be read").arg(relative);
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// The database built from db/ once per test process (with or without the demo data); each test copies it.
QString templateFile(bool withDemoData, QString* error)
{
    // Both statics last until the process ends, when the folder and its templates are deleted.
    static QTemporaryDir folder;
    static QHash<bool, QString> built;
    const auto it = built.constFind(withDemoData);
    if (it != built.constEnd()) return it.value();
    const QString path = folder.filePath(withDemoData ? QStringLiteral("demo.db") : QStringLiteral("schema.db"));
    // A failed build is not recorded in `built`, so a later call tries again and must not start
    // from the half-built file.
    QFile::remove(path);
    sqlite3* db = openFile(path, error);
    if (!db) return QString();
    bool ok = true;
    // Without a schema script the template is simply an empty database, whereas a missing demo
    // script is an error.
    if (QFileInfo::exists(sourcePath(QStringLiteral("db/schema.sql")))) {
        const QString schema = readScript(QStringLiteral("db/schema.sql"), error);
        ok = !schema.isNull() && runScript(db, schema, error);
        if (!ok) error->prepend(QStringLiteral("db/schema.sql: "));
    }
    if (ok && withDemoData) {
        if (!QFileInfo::exists(sourcePath(QStringLiteral("db/demo.sql")))) {
            *error = QStringLiteral("db/demo.sql is missing");
            ok = false;
        } else {
            const QString demo = readScript(QStringLiteral("db/demo.sql"), error);
            ok = !demo.isNull() && runScript(db, demo, error);
            if (!ok) error->prepend(QStringLiteral("db/demo.sql: "));
        }
    }
    // Closed before the path is returned, since callers copy the file itself.
    sqlite3_close(db);
    if (!ok) return QString();
    built.insert(withDemoData, path);
    return path;
}

} // namespace

bool execSqliteFile(const QString& path, const QString& sql, QString* error)
{
    sqlite3* db = openFile(path, error);
    if (!db) return false;
    const bool ok = runScript(db, sql, error);
    sqlite3_close(db);
    return ok;
}

TestDatabase::TestDatabase(bool withDemoData, const QStringList& extraSql)
{
    resetSharedObjects();
    if (!m_dir.isValid()) {
        ADD_FAILURE() << "no temporary folder for the test database";
        return;
    }
    m_path = m_dir.filePath(QStringLiteral("erp.db"));
    QString error;
    const QString source = templateFile(withDemoData, &error);
    if (source.isEmpty()) {
        ADD_FAILURE() << "test database not built: " << error.toStdString();
        return;
    }
    if (!QFile::copy(source, m_path)) {
        ADD_FAILURE() << "test database not copied to " << m_path.toStdString();
        return;
    }
    // The fixture is in place before the program connects, so whatever it reads on connecting
    // already includes it.
    for (const QString& sql : extraSql)
        exec(sql);

    clsConexionDatos& cn = ConexionDatos();
    cn.Servidor = QStringLiteral("sqlite");
    cn.BaseDeDatos = m_path;
    cn.Usuario = QStringLiteral("demo");
    cn.Conectar(false, 3, QString(), true, true);
    if (!cn.Conectado()) ADD_FAILURE() << "ConexionDatos did not connect to " << m_path.toStdString();
}

TestDatabase::~TestDatabase()
{
    // Runs before the members are destroyed, so the shared objects go before m_dir deletes the
    // folder holding the database.
    resetSharedObjects();
}

void TestDatabase::exec(const QString& sql) const
{
    QString error;
    if (!execSqliteFile(m_path, sql, &error))
        ADD_FAILURE() << "fixture SQL failed: " << error.toStdString() << "\n" << sql.toStdString();
}

QVariant TestDatabase::scalar(const QString& sql) const
{
    QString error;
    sqlite3* db = openFile(m_path, &error);
    if (!db) {
        ADD_FAILURE() << error.toStdString();
        return QVariant();
    }
    QVariant result;
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "fixture query failed: " << sqlite3_errmsg(db) << "\n" << sql.toStdString();
    } else if (sqlite3_step(st) == SQLITE_ROW) {
        // The variant's type follows the value, not the declared column: 2 gives a qlonglong, 2.0
        // a double and '2' a QString.
        switch (sqlite3_column_type(st, 0)) {
        case SQLITE_INTEGER:
            result = qlonglong(sqlite3_column_int64(st, 0));
            break;
        case SQLITE_FLOAT:
            result = sqlite3_column_double(st, 0);
            break;
        case SQLITE_NULL:
            result = QVariant(QMetaType::fromType<QString>()); // a row whose value is Null
            break;
        default:
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            break;
        }
    }
    // The statement goes first, because sqlite3_close refuses a connection with an unfinalized
    // one; a null statement is harmless here.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}
