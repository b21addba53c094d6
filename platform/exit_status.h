#pragma once
// The codes Velmor exits with, besides 0 for a user who quit and the signal that stopped it.
namespace velmor {

// A command line, configuration, terminal or window that cannot be used.
constexpr int kExitUsage = 2;
// An error that should not have happened.
constexpr int kExitFailure = 1;

}  // namespace velmor
