#pragma once
// Windowed play: the desktop frontend around an Application.

#include <iosfwd>
#include <optional>

#include "app/CommandLine.h"

namespace ridgeshot {

class Application;

/// Opens the window, starts the application in it and plays until the window closes (or for --frames /
/// --seconds, or up to --screenshot). Returns the exit code; nullopt when no window can open, after saying so on
/// `err` and turning `options` into a bounded headless demo for the caller to run.
std::optional<int> runWindowed(Application& app, Options& options, std::ostream& out, std::ostream& err);

}  // namespace ridgeshot
