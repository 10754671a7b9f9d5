#pragma once

#include <functional>
#include <memory>

// Drops every shared object (connections closed) so that a test starts from a clean process state.
void resetSharedObjects();

// Adds a reset that resetSharedObjects() runs (each module that keeps shared objects or run values
// registers its own once). Resets run in the reverse order of registration.
void registerSharedReset(std::function<void()> reset);

// The shared object of type T, created on first use and dropped by resetSharedObjects(); `alsoReset` runs
// after it is dropped (a hook of the object's own, say).
template <typename T> T& sharedObject(std::function<void()> alsoReset = {})
{
    static std::unique_ptr<T> instance;
    if (!instance) {
        [[maybe_unused]] static const bool registered = [&] {
            registerSharedReset([again = std::move(alsoReset)] {
                instance.reset();
                if (again) again();
            });
            return true;
        }();
        instance = std::make_unique<T>();
    }
    return *instance;
}
