// SPDX-License-Identifier: MIT
#include "Guard_p.h"

#include <cstdio>
#include <exception>

#include "ProgramName_p.h"
#include "sysutils.h"

namespace {

// Runs a callable and turns whatever it throws into an Exception for one process-wide handler, or
// for stderr while that pointer is null.
constinit TEscapedException escaped = nullptr;

void HandOn(Exception& e)
{
    if (escaped)
        escaped(e);
    else
        std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), e.Message.c_str());
}

}  // namespace

void SetEscapedExceptionHandler(TEscapedException handler)
{
    escaped = handler;
}

void Guarded(const std::function<void()>& call)
{
    // The outer try covers the inner catch blocks too: a handler that throws while being told ends
    // in the stderr line.
    try {
        try {
            call();
        } catch (Exception& e) {
            HandOn(e);
        } catch (const std::exception& e) {
            Exception wrapped(e.what());
            HandOn(wrapped);
        } catch (...) {
            Exception wrapped("");
            HandOn(wrapped);
        }
    } catch (...) {
        std::fprintf(stderr, "%s: hiba a hibakezelőben\n", ProgramName().c_str());
    }
}
