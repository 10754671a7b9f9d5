/*
 * Runs SQL on a Qt connection looked up by name and copies the first result that has columns into
 * a ResultTable. For SQLite, run splits and adapts the text through statementsFor; otherwise the
 * text goes whole. runBound sends one statement with its values. Both end in runOne, which follows
 * transaction verbs, executes, converts the values and hands Qt's errors to the sink. The
 * transaction state, the adapted statements and the last applied server settings persist between
 * calls, so a runner has to stay with one connection.
 */
#include "OdbcRunner.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include "SqlAdapter.h"
#include "SqliteRunner.h"
#include "platform/Currency.h"
#include "platform/Vb.h"

namespace
{

// The number of shapes m_adapted may hold before it is emptied, which bounds its memory.
constexpr int kMostAdapted = 500;

// A value of the driver as a recordset keeps it: whole numbers as qlonglong, decimals as double, truth
// values as 1 and 0, a date as the moment; texts as they are (ISO texts read as dates).
QVariant storedValue(const QVariant& v)
{
    if (v.isNull()) return QVariant();
    if (const QVariant number = vb::storedNumber(v); number.isValid()) return number;
    switch (v.userType()) {
    case QMetaType::Bool:
        return qlonglong(v.toBool() ? 1 : 0);
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    default:
        return v;
    }
}

bool metaTypeNumeric(int id)
{
    // Bool counts as numeric because storedValue turns truth values into 1 and 0.
    return vb::isNumberType(id) || id == QMetaType::Bool;
}

// A value bound through ODBC. SQLite behind the driver keeps dates as the ISO text the program stores.
QVariant bindValue(const QVariant& v, bool sqlite)
{
    // Currency is the program's own type, which Qt's driver does not know, so it travels as a
    // double.
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>().toDouble();
    if (sqlite && v.userType() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (sqlite && v.userType() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    // A missing value is bound as a null of type QString, so the driver still gets a type for the
    // parameter.
    if (!v.isValid()) return QVariant(QMetaType::fromType<QString>());
    return v;
}

} // namespace

OdbcRunner::OdbcRunner(const QString& connectionName, bool sqliteDialect)
    : m_name(connectionName), m_sqlite(sqliteDialect)
{
}

QStringList OdbcRunner::statementsFor(const QString& sql)
{
    // Without adaptation the whole text is one statement, even when it is a batch; a blank text
    // gives none.
    if (!m_sqlite) return sql.trimmed().isEmpty() ? QStringList() : QStringList{sql};
    // Adapted once per shape; each statement runs with its values written in.
    // A text that is not kept is never looked up either: its own text may be the key of another's shape.
    const bool keep = m_shape.read(sql);
    QList<AdaptedStatement> unkept;
    const QList<AdaptedStatement>* adapted = &unkept;
    if (keep) {
        auto it = m_adapted.constFind(m_shape.key());
        if (it == m_adapted.constEnd()) {
            // The cache is emptied before the insert, so the iterator taken from the insert stays
            // valid for the loop below.
            if (m_adapted.size() >= kMostAdapted) m_adapted.clear();
            it = m_adapted.insert(m_shape.key(), adaptShape(m_shape));
        }
        adapted = &it.value();
    } else {
        // `adapted` already points at `unkept`, so this fills the list that the loop below reads.
        unkept = adaptShape(m_shape);
    }
    QStringList statements;
    for (const AdaptedStatement& statement : *adapted)
        statements.append(spliceValues(statement, m_shape));
    return statements;
}

bool OdbcRunner::run(const QString& sql, ResultTable* fill, bool stopAtFailure, const ErrorSink& sink)
{
    bool ok = true;
    for (const QString& statement : statementsFor(sql)) {
        if (!runOne(statement, fill, nullptr, nullptr, sink)) {
            ok = false;
            // Without stopAtFailure the later statements still run, but the result stays false.
            if (stopAtFailure) break;
        }
    }
    return ok;
}

bool OdbcRunner::runBound(const QString& sql, const QVariantList& values, qint64* changes, ResultTable* fill,
                          const ErrorSink& sink)
{
    return runOne(sql, fill, &values, changes, sink);
}

namespace
{

void addQtError(const QSqlError& e, bool sqlite, const ErrorSink& sink)
{
    const QString description = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    long native = 0;
    // The driver may give several codes joined by semicolons; the first one counts, so "208;8180"
    // reports 208.
    const QStringList codes = e.nativeErrorCode().split(u';', Qt::SkipEmptyParts);
    bool numeric = false;
    if (!codes.isEmpty()) native = codes.first().trimmed().toLong(&numeric);
    // The number is worked out from the description, so callers can test for the same numbers as
    // with SQL Server.
    if (sqlite) // SQLite behind ODBC: its own codes mean nothing to callers
        native = sqlServerNumber(0, description);
    else if (!numeric)
        native = GenericNativeError;
    sink.add(native, description.isEmpty() ? QStringLiteral("The statement failed.") : description);
}

} // namespace

bool OdbcRunner::runOne(const QString& sql, ResultTable* fill, const QVariantList* binds, qint64* changes,
                        const ErrorSink& sink)
{
    // Only unbound SQLite text is examined for transaction verbs; bound statements and the other
    // engines leave m_inTransaction alone.
    const TransactionVerb verb = (binds || !m_sqlite) ? TransactionVerb::None : transactionVerb(sql);
    // When settle returns true the verb is dealt with, so nothing is sent and the call succeeds.
    if (verb != TransactionVerb::None && m_nested.settle(verb, m_inTransaction)) return true;

    QSqlQuery q(QSqlDatabase::database(m_name, false));
    q.setForwardOnly(true);
    // Decimals arrive as doubles, the form in which a recordset keeps them, instead of as texts.
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    bool ok;
    if (binds) {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& v : *binds)
                q.addBindValue(bindValue(v, m_sqlite));
            ok = q.exec();
        }
    } else {
        ok = q.exec(sql);
    }
    if (!ok) {
        addQtError(q.lastError(), m_sqlite, sink);
        // After a failed rollback the transaction is taken as over; a failed begin or commit
        // leaves the flag as it was.
        if (verb == TransactionVerb::Rollback) m_inTransaction = false;
        return false;
    }
    if (verb == TransactionVerb::Begin)
        m_inTransaction = true;
    else if (verb != TransactionVerb::None)
        m_inTransaction = false;
    // Read before nextResult moves on, so a batch reports the count of its first result.
    if (changes) *changes = q.numRowsAffected();
    // Several results (a SQL Server batch): rows of the first, errors of any.
    do {
        // Once `fill` has columns, later results are skipped, including those of later statements
        // of the same run, because run passes the same table each time.
        if (q.isSelect() && fill && !fill->hasColumns()) {
            const QSqlRecord record = q.record();
            const int columns = record.count();
            QStringList names;
            QList<bool> numeric;
            for (int c = 0; c < columns; ++c) {
                names.append(record.fieldName(c));
                numeric.append(metaTypeNumeric(record.field(c).metaType().id()));
            }
            // A column of the driver is numeric when its type says so or a value is a number.
            fill->setColumns(std::make_shared<const ResultColumns>(names, numeric, QList<bool>(columns, true)));
            while (q.next()) {
                for (int c = 0; c < columns; ++c)
                    fill->addStored(storedValue(q.value(c)));
                fill->endRow();
            }
            // next() also returns false when fetching fails, so the error has to be checked to
            // tell a broken read from the end of the rows. The rows read so far stay in `fill`.
            if (q.lastError().isValid()) {
                addQtError(q.lastError(), m_sqlite, sink);
                ok = false;
            }
        }
    } while (!m_sqlite && q.nextResult());
    // Catches an error met while moving to a further result. The test of `ok` keeps a fetch error
    // already reported above from reaching the sink twice.
    if (!m_sqlite && q.lastError().isValid() && ok) {
        addQtError(q.lastError(), m_sqlite, sink);
        ok = false;
    }
    return ok;
}

QStringList OdbcRunner::tableColumns(const QString& table) const
{
    QStringList names;
    const QSqlRecord record = QSqlDatabase::database(m_name, false).record(table);
    for (int c = 0; c < record.count(); ++c)
        names.append(record.fieldName(c));
    return names;
}

void OdbcRunner::applySqlServerSettings(int isolationLevel, const QString& database)
{
    QSqlDatabase connection = QSqlDatabase::database(m_name, false);
    if (m_appliedIsolation != isolationLevel) {
        m_appliedIsolation = isolationLevel;
        // Any number not listed, such as ADO's 4096, gives READ COMMITTED.
        const char* level = isolationLevel == 256       ? "READ UNCOMMITTED"
                            : isolationLevel == 65536   ? "REPEATABLE READ"
                            : isolationLevel == 1048576 ? "SERIALIZABLE"
                                                        : "READ COMMITTED";
        QSqlQuery(connection).exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL %1").arg(QLatin1String(level)));
    }
    if (m_appliedDatabase != database && !database.trimmed().isEmpty()) {
        m_appliedDatabase = database;
        QString name = database.trimmed();
        // A closing bracket inside the name is doubled so that it does not end the quoted name:
        // a]b is sent as [a]]b].
        QSqlQuery(connection).exec(QStringLiteral("USE [%1]").arg(name.replace(QLatin1Char(']'), QLatin1String("]]"))));
    }
}
