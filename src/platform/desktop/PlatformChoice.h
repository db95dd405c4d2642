// SPDX-License-Identifier: MIT
// Which of Qt's platform plugins the program can start on. Qt tries its
// candidates in turn and aborts with a page of text when none works, so the
// platform checks them first and hands Qt only the one that will.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reads an environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

// The platforms Qt would try, in its order, each "name[:arguments]".
std::vector<std::string> PlatformCandidates(const EnvironmentReader& getenv);

// The first candidate that can start: xcb if an X server answers, a
// "wayland..." one if a compositor answers and Qt has that plugin; any other
// plugin is taken on trust.
std::optional<std::string> FirstWorkingPlatform(
    const std::vector<std::string>& candidates, const EnvironmentReader& getenv);

// Hands Qt the first candidate that can start (QT_QPA_PLATFORM), so that it
// tries only that one and warns about none that cannot work; false, and
// nothing changed, when none can.
bool UseFirstWorkingPlatform(const std::vector<std::string>& candidates);

// Ends the connections the checks keep open until the toolkit has its own.
void ReleaseProbeConnections();
