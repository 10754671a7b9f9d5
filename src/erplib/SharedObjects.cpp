#include "SharedObjects.h"

#include <vector>

namespace
{

std::vector<std::function<void()>>& resets()
{
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

void registerSharedReset(std::function<void()> reset)
{
    if (reset) resets().push_back(std::move(reset));
}

void resetSharedObjects()
{
    // A copy: a reset may register further resets (an object created again while another one resets).
    const std::vector<std::function<void()>> list = resets();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)();
}
