// SPDX-License-Identifier: MIT
// What the readers of the X server's answers share: an answer freed as xcb
// allocates it, and an atom by its name. Private to the desktop glue.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

struct XcbFree {
    void operator()(void* p) const { std::free(p); }  // NOLINT(cppcoreguidelines-no-malloc): xcb allocates with malloc
};
template <class T> using XcbPtr = std::unique_ptr<T, XcbFree>;

inline xcb_atom_t XcbAtom(xcb_connection_t* c, const char* name)
{
    const XcbPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
}
