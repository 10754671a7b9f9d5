#pragma once

#include <functional>

// Drops every shared object (connections closed) so that a test starts from a clean process state.
void resetSharedObjects();

// Adds a reset that resetSharedObjects() runs (each module that keeps shared objects or run values
// registers its own once). Resets run in the reverse order of registration.
void registerSharedReset(std::function<void()> reset);
