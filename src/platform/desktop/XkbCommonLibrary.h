// SPDX-License-Identifier: MIT
// The functions of libxkbcommon that reading a key in a keyboard map needs.
#pragma once

#include <xkbcommon/xkbcommon.h>

#include "LoadedLibrary.h"

// Each entry is called as a member of the table under its own name, as WaylandKeymap.cpp does, so
// it must match the library's exported function exactly. The first four make and release a map;
// the rest look up a key's symbols by layout and level and turn one into text.
#define PELIKON_XKBCOMMON_SYMBOLS(X)                                                                                   \
    X(xkb_context_new)                                                                                                 \
    X(xkb_context_unref)                                                                                               \
    X(xkb_keymap_new_from_buffer)                                                                                      \
    X(xkb_keymap_unref)                                                                                                \
    X(xkb_keymap_num_layouts_for_key)                                                                                  \
    X(xkb_keymap_num_levels_for_key)                                                                                   \
    X(xkb_keymap_key_get_syms_by_level)                                                                                \
    X(xkb_keysym_to_utf8)

// The name with .0 is the runtime library's, present without development packages.
PELIKON_SYMBOL_TABLE(XkbCommonLibrary, "libxkbcommon.so.0", PELIKON_XKBCOMMON_SYMBOLS);
