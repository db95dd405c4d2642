// SPDX-License-Identifier: MIT
#include "XEventBounds.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include "XcbReply_p.h"

namespace {

// A client asks for the few forms it can read (a dozen at most); each pair
// costs the window a conversion.
constexpr std::uint32_t kMostPairs = 64;

// The flag the server sets on an event that a client sent.
constexpr std::uint8_t kSent = 0x80;

class Bounds : public QAbstractNativeEventFilter {
public:
    explicit Bounds(xcb_connection_t* c) : c(c) { }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & ~kSent) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: return (event->response_type & kSent) != 0;
        case XCB_SELECTION_REQUEST:
            return RefusedTooMany(*reinterpret_cast<const xcb_selection_request_event_t*>(event));
        default: return false;
        }
    }

private:
    // Refuses a MULTIPLE request of too many pairs, which are read from the
    // requestor's property; Qt answers the rest.
    bool RefusedTooMany(const xcb_selection_request_event_t& request)
    {
        if (multiple == XCB_ATOM_NONE)
            multiple = XcbAtom(c, "MULTIPLE");
        if (request.target != multiple || request.property == XCB_ATOM_NONE)
            return false;
        const XcbPtr<xcb_get_property_reply_t> pairs(xcb_get_property_reply(
            c, xcb_get_property(c, 0, request.requestor, request.property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
        // An atom pair is two 32-bit atoms.
        if (!pairs || pairs->bytes_after / 8 <= kMostPairs)
            return false;
        xcb_selection_notify_event_t refusal {};
        refusal.response_type = XCB_SELECTION_NOTIFY;
        refusal.time = request.time;
        refusal.requestor = request.requestor;
        refusal.selection = request.selection;
        refusal.target = request.target;
        refusal.property = XCB_ATOM_NONE;
        xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&refusal));
        xcb_flush(c);
        return true;
    }

    xcb_connection_t* c;
    xcb_atom_t multiple = XCB_ATOM_NONE;
};

}  // namespace

void BoundXEvents()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    static Bounds bounds(c);  // as long as the application, which keeps a pointer
    qApp->installNativeEventFilter(&bounds);
}
