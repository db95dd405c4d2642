// SPDX-License-Identifier: MIT
#include "WaylandKeymap.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

#include "WaylandClientLibrary.h"
#include "XkbCommonLibrary.h"

namespace {

// The longest a key press waits for a compositor that has stopped answering.
constexpr std::chrono::milliseconds kCatchUpLimit {200};

// The protocol types are opaque names for what libwayland-client handles as wl_proxy, the display
// included, so the cast changes only the static type.
template <class Object> wl_proxy* Proxy(Object* object)
{
    return reinterpret_cast<wl_proxy*>(object);
}

// Called from libwayland's dispatch: nothing here may throw. The requests
// are the protocol header's, made through the loaded library.
class KeymapConnection {
public:
    // Each trip has its own 200 ms limit, so a slow compositor can hold the first call for nearly
    // 600 ms, while a silent one costs 200 because the first failed trip ends the loop.
    KeymapConnection(const XkbCommonLibrary& xkb, const WaylandClientLibrary& wl) noexcept
        : xkb(xkb), wl(wl), context(xkb.xkb_context_new(static_cast<xkb_context_flags>(
                                XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES))),
          display(wl.wl_display_connect(nullptr))
    {
        if (!context || !display)
            return;
        registry = NewObject<wl_registry>(display, WL_DISPLAY_GET_REGISTRY, wl.wl_registry_interface);
        // No event is dispatched before the first Sync, so a listener added after its request
        // misses nothing.
        Listen(registry, kRegistryListener, this);
        // Three round trips: the globals, the seat's capabilities, the keyboard's map.
        for (int trip = 0; trip < 3; ++trip)
            if (!Sync(kCatchUpLimit))
                break;
    }

    ~KeymapConnection()
    {
        // Proxies must go before the disconnect, which frees the display they belong to. The two
        // xkb unrefs at the end accept null, so a half-made connection takes the same path.
        DropKeyboard();
        if (seat)
            wl.wl_proxy_destroy(Proxy(seat));
        if (registry)
            wl.wl_proxy_destroy(Proxy(registry));
        if (display)
            wl.wl_display_disconnect(display);
        xkb.xkb_keymap_unref(keymap);
        xkb.xkb_context_unref(context);
    }

    KeymapConnection(const KeymapConnection&) = delete;
    KeymapConnection& operator=(const KeymapConnection&) = delete;

    // The map is borrowed: this object keeps the reference, and the next call may dispatch a
    // Keymap event that drops it. A timeout or a lost connection leaves the last map in place, and
    // that is what is returned.
    xkb_keymap* Latest(bool catchUp) noexcept
    {
        if (display && wl.wl_display_get_error(display) == 0) {
            if (catchUp)
                Sync(kCatchUpLimit);
            else
                Read(0);
        }
        return keymap;
    }

private:
    // A request that makes an object of `interface`.
    template <class New, class Object> New* NewObject(Object* object, uint32_t opcode, const wl_interface* interface)
    {
        // The trailing null holds the place of the new object's id, which libwayland fills in. The
        // new proxy takes its parent's version: a keyboard from a seat bound at 5 is itself
        // version 5, which DropKeyboard later relies on.
        wl_proxy* made = wl.wl_proxy_marshal_flags(
            Proxy(object), opcode, interface, wl.wl_proxy_get_version(Proxy(object)), 0, nullptr);
        return reinterpret_cast<New*>(made);
    }

    template <class Object, class Listener> void Listen(Object* object, const Listener& listener, void* data)
    {
        // libwayland reads the listener's slots, never writes them.
        wl.wl_proxy_add_listener(Proxy(object), reinterpret_cast<void (**)()>(const_cast<Listener*>(&listener)), data);
    }

    // Dispatches what the compositor has sent, waiting at most `timeout`
    // milliseconds for it to arrive; false once the connection is lost.
    bool Read(int timeout) noexcept
    {
        // Preparing fails while events are still queued, so they are dispatched until the queue is
        // empty. Once it succeeds, this thread owes the display either a read or a cancel.
        while (wl.wl_display_prepare_read(display) != 0)
            if (wl.wl_display_dispatch_pending(display) < 0)
                return false;
        // EAGAIN only means the socket is full; the unsent requests stay buffered and the wait can
        // go on.
        if (wl.wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl.wl_display_cancel_read(display);
            return false;
        }
        const int ready = AwaitEvents(wl, display, timeout);
        if (ready <= 0)
            return ready == 0;
        // Reading only queues the events; the dispatch after it is what runs Global, Capabilities,
        // Keymap and Done.
        return wl.wl_display_read_events(display) == 0 && wl.wl_display_dispatch_pending(display) >= 0;
    }

    // Waits until the compositor has answered every request sent so far, and
    // so has delivered every event it sent before them.
    bool Sync(std::chrono::milliseconds limit) noexcept
    {
        auto* callback = NewObject<wl_callback>(display, WL_DISPLAY_SYNC, wl.wl_callback_interface);
        if (!callback)
            return false;
        bool done = false;
        Listen(callback, kSyncListener, &done);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done) {
            // Read may return early for unrelated events, so the time left is worked out anew on
            // each pass. Rounding up turns 0.4 ms into 1, so the loop does not give up before the
            // deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !Read(static_cast<int>(left.count())))
                break;
        }
        // The listener points at the local `done`, so the callback must be destroyed even after a
        // timeout, or a late answer would write to a dead stack frame.
        wl.wl_proxy_destroy(Proxy(callback));
        return done;
    }

    void DropKeyboard() noexcept
    {
        if (!keyboard)
            return;
        // From the release version on, the request also tells the compositor to let go of its
        // side, and the flag destroys the proxy with it. Older keyboards have only the local
        // destroy.
        const uint32_t version = wl.wl_proxy_get_version(Proxy(keyboard));
        if (version >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl.wl_proxy_marshal_flags(Proxy(keyboard), WL_KEYBOARD_RELEASE, nullptr, version, WL_MARSHAL_FLAG_DESTROY);
        else
            wl.wl_proxy_destroy(Proxy(keyboard));
        // Null lets Capabilities make a new keyboard when one returns. The last map is kept
        // meanwhile.
        keyboard = nullptr;
    }

    static void Global(
        void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) noexcept
    {
        auto* self = static_cast<KeymapConnection*>(data);
        const wl_interface* seatInterface = self->wl.wl_seat_interface;
        if (self->seat || std::strcmp(interface, seatInterface->name) != 0)
            return;  // the first seat is the one Qt types on too
        // Binding above the advertised version is a protocol error: an offer of 9 is bound at 5,
        // an offer of 3 at 3.
        version = std::min<uint32_t>(version, 5);
        self->seat = reinterpret_cast<wl_seat*>(self->wl.wl_proxy_marshal_flags(
            Proxy(registry), WL_REGISTRY_BIND, seatInterface, version, 0, name, seatInterface->name, version, nullptr));
        self->Listen(self->seat, kSeatListener, self);
    }

    static void Capabilities(void* data, wl_seat* seat, uint32_t capabilities) noexcept
    {
        auto* self = static_cast<KeymapConnection*>(data);
        // This event comes again whenever the seat changes. Pointer and keyboard (3) makes a
        // keyboard once, and a repeat leaves it alone; pointer only (1) drops it.
        if (!(capabilities & WL_SEAT_CAPABILITY_KEYBOARD)) {
            self->DropKeyboard();
        } else if (!self->keyboard) {
            self->keyboard = self->NewObject<wl_keyboard>(seat, WL_SEAT_GET_KEYBOARD, self->wl.wl_keyboard_interface);
            self->Listen(self->keyboard, kKeyboardListener, self);
        }
    }

    static void Keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) noexcept
    {
        auto* self = static_cast<KeymapConnection*>(data);
        void* text = format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0
            ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0)
            : MAP_FAILED;
        // The descriptor is ours whatever the format, so it is closed on every path; a mapping
        // outlives it.
        close(fd);
        if (text == MAP_FAILED)
            return;
        const char* chars = static_cast<const char*>(text);
        // The size may count a closing null, which the parser should not see: "abcd" sent as 5
        // bytes is passed as 4. Without a null, strnlen stops at the mapping's end.
        xkb_keymap* fresh = self->xkb.xkb_keymap_new_from_buffer(
            self->context, chars, strnlen(chars, size), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
        munmap(text, size);
        // A map that does not compile leaves the previous one in use.
        if (fresh) {
            self->xkb.xkb_keymap_unref(self->keymap);
            self->keymap = fresh;
        }
    }

    static void Done(void* data, wl_callback*, uint32_t) noexcept { *static_cast<bool*>(data) = true; }

    // Events this connection does not need; libwayland calls every slot.
    static void Ignore(void*, wl_registry*, uint32_t) noexcept { }
    static void Ignore(void*, wl_seat*, const char*) noexcept { }
    static void Ignore(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) noexcept { }
    static void Ignore(void*, wl_keyboard*, uint32_t, wl_surface*) noexcept { }
    static void Ignore(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) noexcept { }
    static void Ignore(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) noexcept { }
    static void Ignore(void*, wl_keyboard*, int32_t, int32_t) noexcept { }

    static constexpr wl_registry_listener kRegistryListener {Global, Ignore};
    static constexpr wl_seat_listener kSeatListener {Capabilities, Ignore};
    // The slots follow the protocol's event order, and each slot's type picks the matching Ignore.
    // libwayland keeps the pointer to this table, hence static storage.
    static constexpr wl_keyboard_listener kKeyboardListener {Keymap, Ignore, Ignore, Ignore, Ignore, Ignore};
    static constexpr wl_callback_listener kSyncListener {Done};

    // Members are initialised in this order: the libraries must precede context and display, whose
    // initialisers call through them.
    const XkbCommonLibrary& xkb;
    const WaylandClientLibrary& wl;
    xkb_context* context = nullptr;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    wl_keyboard* keyboard = nullptr;
    xkb_keymap* keymap = nullptr;
};

}  // namespace

xkb_keymap* WaylandKeymap(bool catchUp)
{
    const auto* xkb = Loaded<XkbCommonLibrary>();
    const auto* wl = Loaded<WaylandClientLibrary>();
    // Returning before the static below leaves it unmade, so a later call can still connect once
    // both libraries load.
    if (!xkb || !wl)
        return nullptr;
    // Made once: if the connect fails here, later calls return null without trying again. Only the
    // construction is guarded between threads; Latest takes no lock, so callers must take turns.
    static KeymapConnection connection(*xkb, *wl);  // closed at exit, after Qt's
    return connection.Latest(catchUp);
}
