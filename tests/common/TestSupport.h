#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// A fresh SQLite database built from db/schema.sql (and db/demo.sql unless told otherwise) in its own
// temporary folder, with ConexionDatos connected to it. Destroying it drops the shared objects.
class TestDatabase
{
public:
    explicit TestDatabase(bool withDemoData = true, const QStringList& extraSql = {});
    ~TestDatabase();

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    // Runs SQLite statements straight on the file (fixture set-up), failing the test on error.
    void exec(const QString& sql) const;
    // First column of the first row, or an invalid QVariant when there is no row (a Null value comes back
    // as a null QString variant).
    QVariant scalar(const QString& sql) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Runs SQLite statements on a database file (created when missing) that has our collation and functions;
// false, with the error, when a statement fails.
bool execSqliteFile(const QString& path, const QString& sql, QString* error);

// Path of a file under the source tree (db/schema.sql, tests/fixtures/...).
QString sourcePath(const QString& relative);
// Path of a file under the build tree's bin folder (tornavel_sqlite.so, CaravexWS3.jar, ...).
QString binPath(const QString& relative);
