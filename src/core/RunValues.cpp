/*
 * Keeps the single RunValues instance, built on first use, and registers its reset once at that
 * same moment.
 */
#include "RunValues.h"

#include "erplib/SharedObjects.h"

namespace
{
RunValues& storage()
{
    static RunValues values;
    static const bool registered = (registerSharedReset(resetRunValues), true);
    Q_UNUSED(registered);
    return values;
}
} // namespace

RunValues& runValues()
{
    return storage();
}

void resetRunValues()
{
    storage() = RunValues();
}
