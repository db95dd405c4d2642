// SPDX-License-Identifier: MIT
// The functions of libxkbcommon-x11 that read the X server's keyboard map.
#pragma once

#include <xkbcommon/xkbcommon-x11.h>

#include "LoadedLibrary.h"

#define PELIKON_XKBCOMMON_X11_SYMBOLS(X)                                                                               \
    X(xkb_x11_setup_xkb_extension)                                                                                     \
    X(xkb_x11_get_core_keyboard_device_id)                                                                             \
    X(xkb_x11_keymap_new_from_device)

PELIKON_SYMBOL_TABLE(XkbX11Library, "libxkbcommon-x11.so.0", PELIKON_XKBCOMMON_X11_SYMBOLS);
