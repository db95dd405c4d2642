// SPDX-License-Identifier: MIT
#include "Guard_p.h"

#include <cstdio>
#include <exception>

#include "sysutils.h"

namespace {

// Runs a handler and turns whatever it throws into an Exception for the one registered function,
// or for stderr while that is null. Nothing thrown reaches the caller, which simply carries on.
constinit TEscapedException escaped = nullptr;

void HandOn(Exception& e)
{
    if (escaped)
        escaped(e);
    else
        std::fprintf(stderr, "pelikon_project: %s\n", e.Message.c_str());
}

}  // namespace

void SetEscapedExceptionHandler(TEscapedException handler)
{
    escaped = handler;
}

void Guarded(const std::function<void()>& call)
{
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
        // Reached when the registered function itself throws while handling the first exception.
        std::fputs("pelikon_project: hiba a hibakezelőben\n", stderr);
    }
}
