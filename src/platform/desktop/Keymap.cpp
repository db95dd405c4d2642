// SPDX-License-Identifier: MIT
#include "Keymap.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <limits>
#include <optional>

#include <QtGui/qguiapplication_platform.h>

#include "WaylandKeymap.h"
#include "XkbCommonLibrary.h"
#include "XkbX11Library.h"

namespace {

enum class WindowSystem { Other, X11, Wayland };

WindowSystem CurrentWindowSystem()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return WindowSystem::X11;
    return platform.startsWith(QLatin1String("wayland")) ? WindowSystem::Wayland : WindowSystem::Other;
}

// Reads the X server's keyboard map; null if it cannot.
xkb_keymap* ReadX11Keymap(const XkbCommonLibrary& xkb)
{
    const auto* xkbX11 = Loaded<XkbX11Library>();
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!xkbX11 || !x11 || !x11->connection())
        return nullptr;
    xcb_connection_t* connection = x11->connection();
    if (!xkbX11->xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return nullptr;
    const int32_t device = xkbX11->xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0)
        return nullptr;
    xkb_context* context = xkb.xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return nullptr;
    xkb_keymap* map = xkbX11->xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb.xkb_context_unref(context);  // the keymap keeps what it needs
    return map;
}

xkb_keymap* X11Keymap(const XkbCommonLibrary& xkb, bool reread)
{
    static xkb_keymap* keymap = ReadX11Keymap(xkb);
    if (reread) {
        if (xkb_keymap* fresh = ReadX11Keymap(xkb)) {
            xkb.xkb_keymap_unref(keymap);
            keymap = fresh;
        }
    }
    return keymap;
}

// The window system's keyboard map; with `fresh`, one that includes a
// change made since the last call. Null off X11 and Wayland.
xkb_keymap* CurrentKeymap(const XkbCommonLibrary& xkb, WindowSystem system, bool fresh)
{
    switch (system) {
    case WindowSystem::X11: return X11Keymap(xkb, fresh);
    case WindowSystem::Wayland: return WaylandKeymap(fresh);
    default: return nullptr;
    }
}

// A pressed key as the keymap has it, in the layout it was typed with.
struct MappedKey {
    const XkbCommonLibrary& xkb;
    xkb_keymap* keymap;
    xkb_keycode_t keycode;
    xkb_layout_index_t layout;
};

constexpr xkb_level_index_t kAllLevels = std::numeric_limits<xkb_level_index_t>::max();

// The first symbol that `wanted` accepts on the key's lowest `levels` levels
// in its layout; 0 if there is none.
template <class Wanted> xkb_keysym_t FindSymbol(const MappedKey& key, xkb_level_index_t levels, Wanted wanted)
{
    levels = std::min(levels, key.xkb.xkb_keymap_num_levels_for_key(key.keymap, key.keycode, key.layout));
    for (xkb_level_index_t level = 0; level < levels; ++level) {
        const xkb_keysym_t* syms = nullptr;
        const int count = key.xkb.xkb_keymap_key_get_syms_by_level(key.keymap, key.keycode, key.layout, level, &syms);
        for (int i = 0; i < count; ++i)
            if (wanted(syms[i]))
                return syms[i];
    }
    return 0;
}

bool Carries(const MappedKey& key, xkb_keysym_t sym)
{
    return FindSymbol(key, kAllLevels, [sym](xkb_keysym_t s) { return s == sym; }) != 0;
}

// The layout the press was typed with, if the keymap explains the press:
// X11 key state names the layout in bits 13-14; Wayland's key events carry
// none, so there it is the first whose symbols on the key include the one
// reported.
std::optional<xkb_layout_index_t> TypedLayout(
    const XkbCommonLibrary& xkb, WindowSystem system, xkb_keymap* keymap, const QKeyEvent& event)
{
    MappedKey key {xkb, keymap, event.nativeScanCode(), 0};
    const xkb_layout_index_t layouts = xkb.xkb_keymap_num_layouts_for_key(keymap, key.keycode);
    const xkb_keysym_t reported = event.nativeVirtualKey();
    xkb_layout_index_t first = 0;
    xkb_layout_index_t end = layouts;
    if (system == WindowSystem::X11) {
        first = layouts == 0 ? 0 : ((event.nativeModifiers() >> 13) & 3) % layouts;
        end = first + 1;
    }
    for (key.layout = first; key.layout < end; ++key.layout)
        if (reported == 0 || Carries(key, reported))
            return key.layout;
    return std::nullopt;
}

// The pressed key in the window system's keymap. The map held goes stale
// when the user loads another layout, or a virtual keyboard brings its own;
// a press the map cannot explain tells, and a fresh map is fetched.
std::optional<MappedKey> MapKey(const QKeyEvent& event)
{
    if (event.nativeScanCode() == 0)
        return std::nullopt;  // synthesised, or no window system keymap behind it
    static const WindowSystem system = CurrentWindowSystem();
    const auto* xkb = system == WindowSystem::Other ? nullptr : Loaded<XkbCommonLibrary>();
    if (!xkb)
        return std::nullopt;
    xkb_keymap* keymap = CurrentKeymap(*xkb, system, false);
    std::optional<xkb_layout_index_t> layout = keymap ? TypedLayout(*xkb, system, keymap, event) : std::nullopt;
    if (keymap && !layout && (keymap = CurrentKeymap(*xkb, system, true)))
        layout = TypedLayout(*xkb, system, keymap, event);
    if (!layout)
        return std::nullopt;
    return MappedKey {*xkb, keymap, event.nativeScanCode(), *layout};
}

// The first digit from `first` to `first` + 9 on the key's lowest `levels` levels.
std::optional<int> DigitOnKey(const MappedKey& key, xkb_level_index_t levels, xkb_keysym_t first)
{
    const xkb_keysym_t digit =
        FindSymbol(key, levels, [first](xkb_keysym_t s) { return s >= first && s <= first + 9; });
    return digit ? std::optional(static_cast<int>(digit - first)) : std::nullopt;
}

}  // namespace

std::optional<KeyDigits> DigitsOfPressedKey(const QKeyEvent& event)
{
    const std::optional<MappedKey> key = MapKey(event);
    if (!key)
        return std::nullopt;
    const bool decimal = FindSymbol(*key, 1, [](xkb_keysym_t s) { return s == XKB_KEY_KP_Delete; }) != 0;
    const std::optional<int> mainRow = DigitOnKey(*key, 2, XKB_KEY_0);
    const bool needsShift = mainRow && !DigitOnKey(*key, 1, XKB_KEY_0);
    return KeyDigits {mainRow, needsShift, DigitOnKey(*key, kAllLevels, XKB_KEY_KP_0), decimal};
}

std::optional<std::string> CharacterOfPressedKey(const QKeyEvent& event)
{
    // Qt reports the symbol its own state of the keymap gives the press,
    // with the modifiers as they were.
    static const WindowSystem system = CurrentWindowSystem();
    const xkb_keysym_t sym = event.nativeVirtualKey();
    if (event.nativeScanCode() == 0 || sym == 0 || system == WindowSystem::Other)
        return std::nullopt;
    const auto* xkb = Loaded<XkbCommonLibrary>();
    if (!xkb)
        return std::nullopt;
    char utf8[8] = {};  // a symbol is one character: at most four bytes and the NUL
    const int size = xkb->xkb_keysym_to_utf8(sym, utf8, sizeof utf8);
    return size > 1 ? std::string(utf8, static_cast<std::size_t>(size - 1)) : std::string();
}

bool FromKeypad(const QKeyEvent& event)
{
    const xkb_keysym_t sym = event.nativeVirtualKey();
    return (event.modifiers() & Qt::KeypadModifier) || (sym >= XKB_KEY_KP_Space && sym <= XKB_KEY_KP_9);
}
