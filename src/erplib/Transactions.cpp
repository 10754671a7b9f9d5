/*
 * Turns a statement's text into a transaction verb and settles a nested BEGIN or its COMMIT by a
 * counter instead of by running it.
 */
#include "Transactions.h"

// The whole trimmed text must match, in either letter case: a final ";" or a further word gives
// None.
TransactionVerb transactionVerb(const QString& statement)
{
    const QString s = statement.trimmed().toUpper();
    if (s == QLatin1String("BEGIN") || s == QLatin1String("BEGIN TRANSACTION")) return TransactionVerb::Begin;
    if (s == QLatin1String("COMMIT") || s == QLatin1String("END") || s == QLatin1String("COMMIT TRANSACTION"))
        return TransactionVerb::Commit;
    if (s == QLatin1String("ROLLBACK") || s == QLatin1String("ROLLBACK TRANSACTION")) return TransactionVerb::Rollback;
    return TransactionVerb::None;
}

bool NestedTransactions::settle(TransactionVerb verb, bool inTransaction)
{
    // For BEGIN, BEGIN, COMMIT, COMMIT the middle two are settled here (count 1, then 0); the
    // outer two return false and must run.
    if (verb == TransactionVerb::Begin && inTransaction) {
        ++m_count;
        return true;
    }
    if (verb == TransactionVerb::Commit && inTransaction && m_count > 0) {
        --m_count;
        return true;
    }
    if (verb == TransactionVerb::Rollback) m_count = 0;
    return false;
}
