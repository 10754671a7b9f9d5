#pragma once

// Drops every shared object (connections closed) so that a test starts from a clean process state.
void resetSharedObjects();
