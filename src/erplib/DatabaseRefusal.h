#pragma once

#include <QString>

// SQL Server's native numbers of the failures that refuse a statement whatever it says: the database or its log
// is full, the database is read-only, an I/O error, a lock not granted within the time-out, and an object the
// statement names that does not exist. SQLite's failures of the same kinds are given these numbers too.
namespace refusal
{
inline constexpr long FilegroupFull = 1105;
inline constexpr long LogFull = 9002;
inline constexpr long ReadOnly = 3906;
inline constexpr long LockTimeout = 1222;
inline constexpr long IoError = 823;
inline constexpr long InvalidObject = 208;
inline constexpr long InvalidColumn = 207;
} // namespace refusal

// True when the database refused the statement for what it is, not for what the statement wrote: full (its disk
// or its log), read-only, an I/O error, locked past the time-out, or a table or column missing. The next write is
// refused the same way, so such a failure is one failure of the whole operation. Read from the provider's native
// number when it is one of the above, else from the description (SQLite's and SQL Server's words).
bool isDatabaseRefusal(const QString& description, long nativeError = 0);

// True when the refusal is a lock that another connection held past the time-out: a write tried again at once meets
// the same lock and waits the whole time-out once more.
bool isLockRefusal(const QString& description, long nativeError = 0);
