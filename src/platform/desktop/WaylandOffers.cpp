// SPDX-License-Identifier: MIT
#include "WaylandOffers.h"

#include <fcntl.h>
#include <poll.h>
#include <qpa/qplatformnativeinterface.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "WaylandClientLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;

// The longest the first paste waits for the compositor to tell what it offers.
constexpr std::chrono::milliseconds kSetUpLimit {200};
// Forms an offer may name: a real one names a dozen.
constexpr std::size_t kMostForms = 32;

// The forms of text, the best first.
struct Form {
    const char* type;
    bool utf8;
};
constexpr std::array<Form, 4> kForms {{
    {"text/plain;charset=utf-8", true},
    {"UTF8_STRING", true},
    {"text/plain", true},
    {"STRING", false},
}};

// wayland-protocols' primary selection (primary-selection-unstable-v1),
// spelled out as its scanner would: a scanner's code names libwayland's own
// interfaces as symbols, and the program loads the library only where it is
// needed. The numbers are the protocol's.
constexpr uint32_t kPrimaryManagerGetDevice = 1;
constexpr uint32_t kPrimaryManagerDestroy = 2;
constexpr uint32_t kPrimaryDeviceDestroy = 1;
constexpr uint32_t kPrimaryOfferReceive = 0;
constexpr uint32_t kPrimaryOfferDestroy = 1;
constexpr const char* kPrimaryManagerName = "zwp_primary_selection_device_manager_v1";

class PrimaryProtocol {
public:
    explicit PrimaryProtocol(const wl_interface* seat)
        : getDeviceTypes {&device, seat}, sourceTypes {&source}, offerTypes {&offer}, selectionSourceTypes {
                                                                                          &source, nullptr}
    {
        manager = {kPrimaryManagerName, 1, 3, managerRequests.data(), 0, nullptr};
        source = {"zwp_primary_selection_source_v1", 1, 2, sourceRequests.data(), 2, sourceEvents.data()};
        device = {"zwp_primary_selection_device_v1", 1, 2, deviceRequests.data(), 2, deviceEvents.data()};
        offer = {"zwp_primary_selection_offer_v1", 1, 2, offerRequests.data(), 1, offerEvents.data()};
    }
    PrimaryProtocol(const PrimaryProtocol&) = delete;
    PrimaryProtocol& operator=(const PrimaryProtocol&) = delete;

    wl_interface manager {};
    wl_interface source {};
    wl_interface device {};
    wl_interface offer {};

private:
    std::array<const wl_interface*, 2> nulls {};
    std::array<const wl_interface*, 2> getDeviceTypes;
    std::array<const wl_interface*, 1> sourceTypes;
    std::array<const wl_interface*, 1> offerTypes;
    std::array<const wl_interface*, 2> selectionSourceTypes;
    std::array<wl_message, 3> managerRequests {{
        {"create_source", "n", sourceTypes.data()},
        {"get_device", "no", getDeviceTypes.data()},
        {"destroy", "", nulls.data()},
    }};
    std::array<wl_message, 2> sourceRequests {{{"offer", "s", nulls.data()}, {"destroy", "", nulls.data()}}};
    std::array<wl_message, 2> sourceEvents {{{"send", "sh", nulls.data()}, {"cancelled", "", nulls.data()}}};
    std::array<wl_message, 2> deviceRequests {{
        {"set_selection", "?ou", selectionSourceTypes.data()},
        {"destroy", "", nulls.data()},
    }};
    std::array<wl_message, 2> deviceEvents {{
        {"data_offer", "n", offerTypes.data()},
        {"selection", "?o", offerTypes.data()},
    }};
    std::array<wl_message, 2> offerRequests {{{"receive", "sh", nulls.data()}, {"destroy", "", nulls.data()}}};
    std::array<wl_message, 1> offerEvents {{{"offer", "s", nulls.data()}}};
};

// What one offer names, and whether it came to the primary selection's device.
struct Offer {
    wl_proxy* proxy = nullptr;
    bool primary = false;
    std::vector<std::string> forms;

    const Form* BestText() const
    {
        for (const Form& form : kForms)
            if (std::find(forms.begin(), forms.end(), form.type) != forms.end())
                return &form;
        return nullptr;
    }
};

template <class Object> wl_proxy* Proxy(Object* object)
{
    return reinterpret_cast<wl_proxy*>(object);
}

// The data devices of our own, on Qt's connection with a queue of their
// own: the compositor tells every data device of the window what is on
// offer. Their events wait in the queue until a paste asks; Qt reads them
// from the connection with its own. Called from libwayland's dispatch:
// nothing here may throw.
class Devices {
public:
    Devices(const WaylandClientLibrary& wl, wl_display* display) noexcept
        : wl(wl), display(display), primaryProtocol(wl.wl_seat_interface), queue(wl.wl_display_create_queue(display))
    {
        if (!queue)
            return;
        wrapped = static_cast<wl_proxy*>(wl.wl_proxy_create_wrapper(display));
        if (!wrapped)
            return;
        wl.wl_proxy_set_queue(wrapped, queue);
        registry = wl.wl_proxy_marshal_flags(
            wrapped, WL_DISPLAY_GET_REGISTRY, wl.wl_registry_interface, wl.wl_proxy_get_version(wrapped), 0, nullptr);
        Listen(registry, kRegistryListener, this);
        // Two round trips: the globals, then what is on offer now.
        if (!Sync() || !seat)
            return;
        if (manager) {
            dataDevice = wl.wl_proxy_marshal_flags(manager, WL_DATA_DEVICE_MANAGER_GET_DATA_DEVICE,
                wl.wl_data_device_interface, wl.wl_proxy_get_version(manager), 0, nullptr, seat);
            Listen(dataDevice, kDataDeviceListener, this);
        }
        if (primaryManager) {
            primaryDevice = wl.wl_proxy_marshal_flags(primaryManager, kPrimaryManagerGetDevice, &primaryProtocol.device,
                wl.wl_proxy_get_version(primaryManager), 0, nullptr, seat);
            Listen(primaryDevice, kPrimaryDeviceListener, this);
        }
        Sync();
    }

    // Before Qt closes its connection, which would leave them behind.
    ~Devices()
    {
        for (const Offer& offer : offers)
            DestroyOffer(offer.proxy, offer.primary);
        retired.clear();
        if (dataDevice && wl.wl_proxy_get_version(dataDevice) >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION)
            wl.wl_proxy_marshal_flags(dataDevice, WL_DATA_DEVICE_RELEASE, nullptr, wl.wl_proxy_get_version(dataDevice),
                WL_MARSHAL_FLAG_DESTROY);
        else if (dataDevice)
            wl.wl_proxy_destroy(dataDevice);
        for (auto [proxy, destroy] :
            {std::pair {primaryDevice, kPrimaryDeviceDestroy}, std::pair {primaryManager, kPrimaryManagerDestroy}})
            if (proxy)
                wl.wl_proxy_marshal_flags(
                    proxy, destroy, nullptr, wl.wl_proxy_get_version(proxy), WL_MARSHAL_FLAG_DESTROY);
        for (wl_proxy* proxy : {manager, seat, registry})
            if (proxy)
                wl.wl_proxy_destroy(proxy);
        if (wrapped)
            wl.wl_proxy_wrapper_destroy(wrapped);
        if (queue)
            wl.wl_event_queue_destroy(queue);
        wl.wl_display_flush(display);
    }
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    const Offer* Current(WaylandOfferKind kind) noexcept
    {
        Catch();
        switch (kind) {
        case WaylandOfferKind::Clipboard: return selection;
        case WaylandOfferKind::Selection: return primarySelection;
        case WaylandOfferKind::Drag: return drag;
        }
        return nullptr;
    }

    // The offer's form read into `bytes`: false if it does not all come
    // within the time, or comes to more than maxBytes.
    bool Receive(const Offer& offer, const char* form, std::size_t maxBytes, std::chrono::milliseconds patience,
        QByteArray& bytes) noexcept
    {
        std::array<int, 2> ends {};
        if (pipe2(ends.data(), O_CLOEXEC) != 0)
            return false;
        // The owner writes on its end as it likes; ours does not wait.
        fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
        wl.wl_proxy_marshal_flags(offer.proxy, offer.primary ? kPrimaryOfferReceive : WL_DATA_OFFER_RECEIVE, nullptr,
            wl.wl_proxy_get_version(offer.proxy), 0, form, ends[1]);
        close(ends[1]);  // libwayland sent a copy
        wl.wl_display_flush(display);
        const bool whole = ReadAll(ends[0], maxBytes, Clock::now() + patience, bytes);
        close(ends[0]);
        return whole;
    }

private:
    // What the compositor has said by now, as Qt has read it.
    void Catch() noexcept
    {
        DropRetired();
        wl.wl_display_dispatch_queue_pending(display, queue);
    }

    static bool ReadAll(int fd, std::size_t maxBytes, Clock::time_point deadline, QByteArray& bytes) noexcept
    {
        std::array<char, 4096> piece {};
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd readable {fd, POLLIN, 0};
            if (poll(&readable, 1, static_cast<int>(left)) < 0 && errno != EINTR)
                return false;
            // One byte past the bound tells that the text is too long.
            const std::size_t room = std::min(piece.size(), maxBytes + 1 - static_cast<std::size_t>(bytes.size()));
            const ssize_t got = read(fd, piece.data(), room);
            if (got == 0)
                return true;
            if (got < 0) {
                if (errno == EAGAIN || errno == EINTR)
                    continue;
                return false;
            }
            bytes.append(piece.data(), got);
            if (static_cast<std::size_t>(bytes.size()) > maxBytes)
                return false;
        }
    }

    template <class Object, class Listener> void Listen(Object* object, const Listener& listener, void* data)
    {
        // libwayland reads the listener's slots, never writes them.
        wl.wl_proxy_add_listener(Proxy(object), reinterpret_cast<void (**)()>(const_cast<Listener*>(&listener)), data);
    }

    // Waits, within the set-up limit, until the compositor has answered every
    // request sent so far on this queue.
    bool Sync() noexcept
    {
        wl_proxy* callback = wl.wl_proxy_marshal_flags(
            wrapped, WL_DISPLAY_SYNC, wl.wl_callback_interface, wl.wl_proxy_get_version(wrapped), 0, nullptr);
        if (!callback)
            return false;
        bool done = false;
        Listen(callback, kSyncListener, &done);
        const auto deadline = Clock::now() + kSetUpLimit;
        while (!done) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0 || !Read(static_cast<int>(left)))
                break;
        }
        wl.wl_proxy_destroy(callback);
        return done;
    }

    // Reads and dispatches this queue's events, waiting at most `timeout`
    // milliseconds; Qt's own threads read the same connection by the same
    // rules. False once the connection is lost.
    bool Read(int timeout) noexcept
    {
        while (wl.wl_display_prepare_read_queue(display, queue) != 0)
            if (wl.wl_display_dispatch_queue_pending(display, queue) < 0)
                return false;
        wl.wl_display_flush(display);
        const int ready = AwaitEvents(wl, display, timeout);
        if (ready <= 0)
            return ready == 0;
        return wl.wl_display_read_events(display) == 0 && wl.wl_display_dispatch_queue_pending(display, queue) >= 0;
    }

    Offer* Find(const void* proxy) noexcept
    {
        const auto found = std::find_if(offers.begin(), offers.end(),
            [proxy](const Offer& o) { return o.proxy == static_cast<const wl_proxy*>(proxy); });
        return found == offers.end() ? nullptr : &*found;
    }

    // An offer no longer current. The compositor has made it inert, but for
    // a drop: that one goes once Qt has finished with its own offer of it,
    // which the next paste or drag comes after.
    void Retire(const Offer* offer) noexcept
    {
        if (offer)
            retired.push_back(offer->proxy);
    }

    void DestroyOffer(wl_proxy* proxy, bool primary) noexcept
    {
        wl.wl_proxy_marshal_flags(proxy, primary ? kPrimaryOfferDestroy : WL_DATA_OFFER_DESTROY, nullptr,
            wl.wl_proxy_get_version(proxy), WL_MARSHAL_FLAG_DESTROY);
    }

    void DropRetired() noexcept
    {
        for (wl_proxy* proxy : retired) {
            const Offer* offer = Find(proxy);
            DestroyOffer(proxy, offer && offer->primary);
            std::erase_if(offers, [proxy](const Offer& o) { return o.proxy == proxy; });
        }
        retired.clear();
        // Offers never made current (the compositor replaced them at once).
        std::erase_if(offers, [this](const Offer& o) {
            const bool stale = &o != selection && &o != primarySelection && &o != drag && o.proxy != latest;
            if (stale)
                DestroyOffer(o.proxy, o.primary);
            return stale;
        });
    }

    void NewOffer(wl_proxy* proxy, bool primary) noexcept
    {
        offers.push_back({proxy, primary, {}});
        latest = proxy;
        if (primary)
            Listen(proxy, kPrimaryOfferListener, this);
        else
            Listen(proxy, kOfferListener, this);
    }

    // The pointers into `offers` stay valid while it grows: it is a list.
    void Named(void* proxy, const char* form) noexcept
    {
        Offer* offer = Find(proxy);
        if (offer && offer->forms.size() < kMostForms)
            offer->forms.emplace_back(form);
    }

    static void Global(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) noexcept
    {
        auto* self = static_cast<Devices*>(data);
        const WaylandClientLibrary& wl = self->wl;
        const auto bind = [&](const wl_interface* kind, uint32_t most) {
            version = std::min(version, most);
            return wl.wl_proxy_marshal_flags(
                self->registry, WL_REGISTRY_BIND, kind, version, 0, name, kind->name, version, nullptr);
        };
        if (!self->seat && std::strcmp(interface, wl.wl_seat_interface->name) == 0)
            self->seat = bind(wl.wl_seat_interface, 1);  // the first seat is the one Qt types on too
        else if (!self->manager && std::strcmp(interface, wl.wl_data_device_manager_interface->name) == 0)
            self->manager = bind(wl.wl_data_device_manager_interface, 3);
        else if (!self->primaryManager && std::strcmp(interface, kPrimaryManagerName) == 0)
            self->primaryManager = bind(&self->primaryProtocol.manager, 1);
        if (self->seat && !self->seatHeard) {
            self->seatHeard = true;
            self->Listen(self->seat, kSeatListener, self);
        }
    }

    static void DataOffer(void* data, wl_data_device*, wl_data_offer* offer) noexcept
    {
        static_cast<Devices*>(data)->NewOffer(Proxy(offer), false);
    }

    static void Selection(void* data, wl_data_device*, wl_data_offer* offer) noexcept
    {
        auto* self = static_cast<Devices*>(data);
        self->Retire(self->selection);
        self->selection = self->Find(offer);
    }

    static void Enter(
        void* data, wl_data_device*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t, wl_data_offer* offer) noexcept
    {
        auto* self = static_cast<Devices*>(data);
        self->Retire(self->drag);
        self->drag = self->Find(offer);
        self->dropped = false;
    }

    static void Leave(void* data, wl_data_device*) noexcept
    {
        auto* self = static_cast<Devices*>(data);
        if (self->dropped)
            return;  // what was dropped is read after this
        self->Retire(self->drag);
        self->drag = nullptr;
    }

    static void Drop(void* data, wl_data_device*) noexcept { static_cast<Devices*>(data)->dropped = true; }

    static void PrimaryDataOffer(void* data, void*, wl_proxy* offer) noexcept
    {
        static_cast<Devices*>(data)->NewOffer(offer, true);
    }

    static void PrimarySelection(void* data, void*, wl_proxy* offer) noexcept
    {
        auto* self = static_cast<Devices*>(data);
        self->Retire(self->primarySelection);
        self->primarySelection = self->Find(offer);
    }

    static void Form(void* data, wl_data_offer* offer, const char* form) noexcept
    {
        static_cast<Devices*>(data)->Named(offer, form);
    }

    static void PrimaryForm(void* data, void* offer, const char* form) noexcept
    {
        static_cast<Devices*>(data)->Named(offer, form);
    }

    static void Done(void* data, wl_callback*, uint32_t) noexcept { *static_cast<bool*>(data) = true; }

    // Events these devices do not need; libwayland calls every slot.
    static void Ignore(void*, wl_registry*, uint32_t) noexcept { }
    static void Ignore(void*, wl_seat*, uint32_t) noexcept { }
    static void Ignore(void*, wl_seat*, const char*) noexcept { }
    static void Ignore(void*, wl_data_device*, uint32_t, wl_fixed_t, wl_fixed_t) noexcept { }
    static void Ignore(void*, wl_data_offer*, uint32_t) noexcept { }

    struct PrimaryDeviceListener {
        void (*dataOffer)(void*, void*, wl_proxy*);
        void (*selection)(void*, void*, wl_proxy*);
    };
    struct PrimaryOfferListener {
        void (*offer)(void*, void*, const char*);
    };

    static constexpr wl_registry_listener kRegistryListener {Global, Ignore};
    static constexpr wl_seat_listener kSeatListener {Ignore, Ignore};
    static constexpr wl_data_device_listener kDataDeviceListener {DataOffer, Enter, Leave, Ignore, Drop, Selection};
    static constexpr wl_data_offer_listener kOfferListener {Form, Ignore, Ignore};
    static constexpr PrimaryDeviceListener kPrimaryDeviceListener {PrimaryDataOffer, PrimarySelection};
    static constexpr PrimaryOfferListener kPrimaryOfferListener {PrimaryForm};
    static constexpr wl_callback_listener kSyncListener {Done};

    const WaylandClientLibrary& wl;
    wl_display* display;
    PrimaryProtocol primaryProtocol;
    wl_event_queue* queue;
    wl_proxy* wrapped = nullptr;
    wl_proxy* registry = nullptr;
    wl_proxy* seat = nullptr;
    bool seatHeard = false;
    wl_proxy* manager = nullptr;
    wl_proxy* primaryManager = nullptr;
    wl_proxy* dataDevice = nullptr;
    wl_proxy* primaryDevice = nullptr;
    std::list<Offer> offers;
    const wl_proxy* latest = nullptr;  // the last one named, not yet made current
    std::vector<wl_proxy*> retired;
    const Offer* selection = nullptr;
    const Offer* primarySelection = nullptr;
    const Offer* drag = nullptr;
    bool dropped = false;
};

Devices*& Made()
{
    static Devices* devices = nullptr;
    return devices;
}

// Made at the first paste, on the connection Qt reads; gone as the program
// quits, before Qt closes the connection.
Devices* TheDevices()
{
    static const bool tried = [] {
        const auto* wl = WaylandOffersSeen() ? Loaded<WaylandClientLibrary>() : nullptr;
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        auto* display =
            wl && native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
        if (!display)
            return true;
        Made() = new Devices(*wl, display);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete Made();
            Made() = nullptr;
        });
        return true;
    }();
    (void)tried;
    return Made();
}

}  // namespace

bool WaylandOffersSeen()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool WaylandOffersText(WaylandOfferKind kind)
{
    Devices* devices = TheDevices();
    const Offer* offer = devices ? devices->Current(kind) : nullptr;
    return offer && offer->BestText();
}

std::optional<WaylandText> WaylandOfferedText(
    WaylandOfferKind kind, std::size_t maxBytes, std::chrono::milliseconds patience)
{
    Devices* devices = TheDevices();
    const Offer* offer = devices ? devices->Current(kind) : nullptr;
    const Form* form = offer ? offer->BestText() : nullptr;
    if (!form)
        return std::nullopt;
    WaylandText text {{}, form->utf8};
    if (!devices->Receive(*offer, form->type, maxBytes, patience, text.bytes))
        return std::nullopt;
    return text;
}
