#pragma once

#include <functional>

#include "platform/VbError.h"

// The number of the VbError that `action` raises, 0 when it raises none.
inline long errorNumber(const std::function<void()>& action)
{
    try {
        action();
    } catch (const VbError& e) {
        return e.Number();
    }
    return 0;
}
