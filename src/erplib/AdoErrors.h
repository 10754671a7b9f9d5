#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "platform/VbError.h"

// One provider error of the last execute (ADO Error).
struct AdoError {
    long Number = VbError::ProviderError;
    long NativeError = 0; // SQL Server's native number: 2627, 547, 515, 208, 207, 2714, 102, ...
    QString Description;
    QString SQLState;
    QString Source;
};

// The connection's Errors collection.
class AdoErrors
{
public:
    int Count() const { return int(m_items.size()); }
    const AdoError& Item(int index) const; // VbError 9 when out of range
    void Clear() { m_items.clear(); }
    void Add(const AdoError& error) { m_items.append(error); }
    // Ours: the first error raised as a run-time error (with `source`, or the error's own) and the collection
    // cleared; nothing when there is none.
    void raiseFirst(const QString& source = QString());
    // Ours: the first error's description and the collection cleared, as a statement's caller reads its
    // refusal; nothing when there is no error.
    std::optional<QString> takeFirst();

private:
    QList<AdoError> m_items;
};

// Where a statement's failure goes: the connection's Errors, with the provider as the error's source.
struct ErrorSink {
    AdoErrors& errors;
    QString source;

    void add(long native, const QString& description, const QString& state = QString()) const
    {
        AdoError error;
        error.NativeError = native;
        error.Description = description;
        error.SQLState = state;
        error.Source = source;
        errors.Add(error);
    }
};

// The provider's description of an operation on a closed connection (VbError::ConnectionClosed).
QString connectionClosedText();
