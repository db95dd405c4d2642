// SPDX-License-Identifier: MIT
// What the program calls itself in its messages and the error box's title:
// the base name of the file it was started from, so `pelikon` once
// installed and `pelikon_project` in the build tree. Private to the form
// library.
#pragma once

#include <string>

const std::string& ProgramName();
