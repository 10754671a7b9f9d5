#pragma once

#include <QString>

// What a statement does to the transaction: BEGIN [TRANSACTION], COMMIT [TRANSACTION] or END, ROLLBACK
// [TRANSACTION], or nothing of the kind.
enum class TransactionVerb { None, Begin, Commit, Rollback };
TransactionVerb transactionVerb(const QString& statement);

// SQL Server counts a BEGIN TRANSACTION inside an open transaction and commits only at the outer COMMIT;
// SQLite refuses a second BEGIN, so the count is kept here.
class NestedTransactions
{
public:
    // True when the verb is settled without running it: a BEGIN inside an open transaction, or the
    // COMMIT that closes such a BEGIN. A ROLLBACK forgets the count.
    bool settle(TransactionVerb verb, bool inTransaction);
    void reset() { m_count = 0; }

private:
    int m_count = 0;
};
