#include "KeyCodes_p.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <limits>
#include <optional>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <QtGui/qguiapplication_platform.h>

namespace {

// Reads the X server's keyboard map; null off X11.
xkb_keymap* ReadX11Keymap()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    xcb_connection_t* connection = x11->connection();
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return nullptr;
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0)
        return nullptr;
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return nullptr;
    xkb_keymap* map = xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_context_unref(context);  // the keymap keeps what it needs
    return map;
}

xkb_keymap*& CachedKeymap()
{
    static xkb_keymap* keymap = ReadX11Keymap();
    return keymap;
}

xkb_layout_index_t LayoutOf(xkb_keymap* keymap, const QKeyEvent& event)
{
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, event.nativeScanCode());
    // X key state carries the layout group in bits 13-14.
    return layouts == 0 ? 0 : ((event.nativeModifiers() >> 13) & 3) % layouts;
}

// The first symbol that `wanted` accepts on the pressed key's lowest
// `levels` levels in the active layout; 0 if there is none.
template <class Wanted>
xkb_keysym_t FindSymbol(xkb_keymap* keymap, const QKeyEvent& event, xkb_level_index_t levels, Wanted wanted)
{
    const xkb_keycode_t keycode = event.nativeScanCode();
    const xkb_layout_index_t layout = LayoutOf(keymap, event);
    levels = std::min(levels, xkb_keymap_num_levels_for_key(keymap, keycode, layout));
    for (xkb_level_index_t level = 0; level < levels; ++level) {
        const xkb_keysym_t* syms = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, level, &syms);
        for (int i = 0; i < count; ++i)
            if (wanted(syms[i]))
                return syms[i];
    }
    return 0;
}

bool KeyCarries(xkb_keymap* keymap, const QKeyEvent& event, xkb_keysym_t sym)
{
    return FindSymbol(keymap, event, std::numeric_limits<xkb_level_index_t>::max(),
                      [sym](xkb_keysym_t s) { return s == sym; }) != 0;
}

// The map read at the first key press goes stale when the user loads another
// layout; the symbol the server reported for this press tells.
xkb_keymap* X11Keymap(const QKeyEvent& event)
{
    xkb_keymap*& keymap = CachedKeymap();
    const xkb_keysym_t reported = event.nativeVirtualKey();
    if (keymap && reported != 0 && event.nativeScanCode() != 0 && !KeyCarries(keymap, event, reported)) {
        if (xkb_keymap* fresh = ReadX11Keymap()) {
            xkb_keymap_unref(keymap);
            keymap = fresh;
        }
    }
    return keymap;
}

// The digit on the first or second level of the pressed key in the active
// layout: Shift+7 is still the 7 key, and on a French keyboard the digits
// live on the second level.
std::optional<int> MainRowDigit(xkb_keymap* keymap, const QKeyEvent& event)
{
    if (event.nativeScanCode() == 0)
        return std::nullopt;
    const xkb_keysym_t digit =
        FindSymbol(keymap, event, 2, [](xkb_keysym_t s) { return s >= XKB_KEY_0 && s <= XKB_KEY_9; });
    if (digit == 0)
        return std::nullopt;
    return static_cast<int>(digit - XKB_KEY_0);
}

}  // namespace

Word VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return static_cast<Word>(96 + (key - Qt::Key_0));
        switch (key) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    } else if (xkb_keymap* keymap = X11Keymap(event)) {
        if (auto digit = MainRowDigit(keymap, event))
            return static_cast<Word>(48 + *digit);
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 0;  // a digit typed on a key that carries none in this layout
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return static_cast<Word>(key);  // Qt's codes are the ASCII digits
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<Word>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<Word>(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    default: return 0;
    }
}

TShiftState ShiftOf(const QKeyEvent& event)
{
    unsigned flags = 0;
    if (event.modifiers() & Qt::ShiftModifier) flags |= TShiftState::ssShift;
    if (event.modifiers() & Qt::AltModifier) flags |= TShiftState::ssAlt;
    if (event.modifiers() & Qt::ControlModifier) flags |= TShiftState::ssCtrl;
    return TShiftState(flags);
}
