#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class AdoErrors;

// What an updatable recordset needs of the connection that opened it: writing rows of the one table its
// statement reads. The data-access object hands one to the recordset with the rows.
class RecordsetConnection
{
public:
    virtual bool connected() const = 0;
    // The provider, as the source of the errors an update raises.
    virtual QString provider() const = 0;
    virtual AdoErrors& errors() = 0;
    // Whether a change of a row runs inside a savepoint, so that a change that hits several rows is undone.
    virtual bool savepoints() const = 0;
    // A name quoted for the engine.
    virtual QString quoteIdentifier(const QString& name) const = 0;
    // The table's column names; empty when there is no such table.
    virtual QStringList tableColumns(const QString& table) = 0;
    // Runs one statement of the engine's own dialect with `values` bound to its parameters; errors land in
    // errors(), which is cleared first. False when it failed.
    virtual bool runBound(const QString& sql, const QVariantList& values, qint64* changes) = 0;
    // The columns of the row just inserted, as stored; false when the engine cannot tell that row.
    virtual bool readInsertedRow(const QString& table, const QStringList& columns, QVariantList* stored) = 0;

protected:
    ~RecordsetConnection() = default;
};
