/*
 * Sorts a failed statement's error by its native number first and by words in its lower-cased
 * description second. A lock refusal also counts as a database refusal, because the lock number
 * and the lock phrases are in both functions.
 */
#include "DatabaseRefusal.h"

bool isDatabaseRefusal(const QString& description, long nativeError)
{
    switch (nativeError) {
    case refusal::FilegroupFull:
    case refusal::LogFull:
    case refusal::ReadOnly:
    case refusal::LockTimeout:
    case refusal::IoError:
    case 824: // a page read back wrong
    case refusal::InvalidObject:
    case refusal::InvalidColumn:
        return true;
    default:
        // An unlisted number, the default 0 included, decides nothing by itself; the description
        // can still make it a refusal.
        break;
    }
    // These fragments must stay in lower case, since they are searched in the lowered description:
    // "Database is locked (5)" matches "database is locked".
    static const char* const words[] = {// SQLite
                                        "database or disk is full", "readonly database", "database is locked",
                                        "database table is locked", "disk i/o error", "unable to open database file",
                                        "no such table", "no such view", "no such column", "has no column named",
                                        // SQL Server
                                        "could not allocate space for object", "the transaction log for database",
                                        "because the database is read-only", "lock request time out period exceeded",
                                        "i/o error", "invalid object name", "invalid column name"};
    const QString d = description.toLower();
    for (const char* w : words)
        if (d.contains(QLatin1String(w))) return true;
    return false;
}

bool isLockRefusal(const QString& description, long nativeError)
{
    // Number 1222 is enough by itself; with any other number the description decides.
    if (nativeError == refusal::LockTimeout) return true;
    static const char* const words[] = {"database is locked", "database table is locked",
                                        "lock request time out period exceeded"};
    const QString d = description.toLower();
    for (const char* w : words)
        if (d.contains(QLatin1String(w))) return true;
    return false;
}
