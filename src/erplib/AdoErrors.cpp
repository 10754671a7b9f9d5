/*
 * Keeps the errors of a connection's last statement and hands out the first of them, as an
 * exception or as text, emptying the list as it does so.
 */
#include "AdoErrors.h"

QString connectionClosedText()
{
    return QStringLiteral("The connection cannot be used to perform this operation. It is either closed or invalid in "
                          "this context.");
}

void AdoErrors::raiseFirst(const QString& source)
{
    if (m_items.isEmpty()) return;
    // Copied before the list is cleared, since a reference into it would dangle by the time of the
    // throw.
    const AdoError error = m_items.first();
    m_items.clear();
    throw VbError(error.Number, error.Description, source.isEmpty() ? error.Source : source);
}

std::optional<QString> AdoErrors::takeFirst()
{
    if (m_items.isEmpty()) return std::nullopt;
    const QString description = m_items.first().Description;
    m_items.clear();
    return description;
}

const AdoError& AdoErrors::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw VbError(VbError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"),
                      QStringLiteral("ADODB.Errors"));
    return m_items[index];
}
