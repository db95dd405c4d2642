// SPDX-License-Identifier: MIT
#include "ClipboardText.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringDecoder>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "WaylandOffers.h"
#include "XcbReply_p.h"

namespace {

using Clock = std::chrono::steady_clock;

// An owner that has not answered in this time is taken to have nothing:
// a live one answers within milliseconds.
constexpr std::chrono::milliseconds kPatience {1000};

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// One selection transfer to a window of our own, as the inter-client
// conventions have it, every wait bounded by one deadline and cut short when
// the owner's window goes.
class SelectionTransfer {
public:
    SelectionTransfer(xcb_connection_t* c, xcb_atom_t selection, xcb_window_t owner, std::size_t maxBytes)
        : c(c), selection(selection), owner(owner), maxBytes(maxBytes), deadline(Clock::now() + kPatience)
    {
        const std::uint32_t ownerEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, owner, XCB_CW_EVENT_MASK, &ownerEvents);
        property = XcbAtom(c, "_PELIKON_PASTE");
        incr = XcbAtom(c, "INCR");
        window = xcb_generate_id(c);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
            XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    }
    ~SelectionTransfer() { xcb_destroy_window(c, window); }
    SelectionTransfer(const SelectionTransfer&) = delete;
    SelectionTransfer& operator=(const SelectionTransfer&) = delete;

    enum class Outcome : std::uint8_t { Data, Refused, Failed };

    // The selection converted to target; Refused when the owner has no such
    // form, Failed when it does not answer in time, sends too much or sends
    // anything but text of that form.
    Outcome Convert(xcb_atom_t target, QByteArray& data)
    {
        xcb_convert_selection(c, window, selection, target, property, XCB_CURRENT_TIME);
        xcb_flush(c);
        // Any client can send our window a notify: only the answer to this
        // request counts.
        const XcbPtr<xcb_generic_event_t> notify = WaitFor([this, target](const xcb_generic_event_t* e) {
            const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
            return (e->response_type & 0x7F) == XCB_SELECTION_NOTIFY && n->requestor == window &&
                n->selection == selection && n->target == target &&
                (n->property == property || n->property == XCB_ATOM_NONE);
        });
        if (!notify)
            return Outcome::Failed;
        if (reinterpret_cast<const xcb_selection_notify_event_t*>(notify.get())->property == XCB_ATOM_NONE)
            return Outcome::Refused;
        const std::optional<Piece> first = TakeProperty(data);
        if (!first)
            return Outcome::Failed;
        if (first->type == incr && first->format == 32)
            return TakeIncrements(target, data);
        return first->IsTextOf(target) ? Outcome::Data : Outcome::Failed;
    }

private:
    struct Piece {
        xcb_atom_t type;
        std::uint8_t format;
        bool IsTextOf(xcb_atom_t target) const { return type == target && format == 8; }
    };

    // Reading the property deletes it, which tells an incremental sender
    // to go on. Its bytes are appended to data.
    std::optional<Piece> TakeProperty(QByteArray& data)
    {
        const auto units = static_cast<std::uint32_t>(maxBytes / 4 + 1);
        const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, units), nullptr));
        if (!reply || reply->bytes_after > 0)
            return std::nullopt;
        const int length = xcb_get_property_value_length(reply.get());
        data.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
        if (static_cast<std::size_t>(data.size()) > maxBytes)
            return std::nullopt;
        return Piece {reply->type, reply->format};
    }

    Outcome TakeIncrements(xcb_atom_t target, QByteArray& data)
    {
        data.clear();
        for (;;) {
            const XcbPtr<xcb_generic_event_t> change = WaitFor([this](const xcb_generic_event_t* e) {
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                return (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && p->window == window && p->atom == property &&
                    p->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!change)
                return Outcome::Failed;
            const qsizetype before = data.size();
            const std::optional<Piece> piece = TakeProperty(data);
            if (!piece)
                return Outcome::Failed;
            if (data.size() == before)
                return Outcome::Data;  // the empty piece ends the transfer, whatever its type
            if (!piece->IsTextOf(target))
                return Outcome::Failed;
        }
    }

    // The first event that `wanted` takes, or none by the deadline.
    template <class Wanted> XcbPtr<xcb_generic_event_t> WaitFor(Wanted wanted)
    {
        for (;;) {
            while (XcbPtr<xcb_generic_event_t> e {xcb_poll_for_event(c)}) {
                if (wanted(e.get()))
                    return e;
                if ((e->response_type & 0x7F) == XCB_DESTROY_NOTIFY &&
                    reinterpret_cast<const xcb_destroy_notify_event_t*>(e.get())->window == owner)
                    return nullptr;
                // Other clients can keep the queue from ever running dry.
                if (Clock::now() >= deadline)
                    return nullptr;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (xcb_connection_has_error(c) || left <= 0)
                return nullptr;
            pollfd ready {xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&ready, 1, static_cast<int>(left));
        }
    }

    xcb_connection_t* c;
    xcb_atom_t selection;
    xcb_window_t owner;
    std::size_t maxBytes;
    Clock::time_point deadline;
    xcb_atom_t property = XCB_ATOM_NONE;
    xcb_atom_t incr = XCB_ATOM_NONE;
    xcb_window_t window = XCB_WINDOW_NONE;
};

using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// A drop's data is the drag source's selection of this name.
constexpr const char* kDropSelection = "XdndSelection";

const char* SelectionName(QClipboard::Mode mode)
{
    return mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD";
}

// Asks the X server, never the owner.
xcb_window_t Owner(xcb_connection_t* c, xcb_atom_t selection)
{
    const XcbPtr<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return owner ? owner->owner : xcb_window_t {XCB_WINDOW_NONE};
}

// Text as a paste takes it: none with a NUL in it, and UTF-8 only if valid.
QString Decoded(const QByteArray& data, bool utf8)
{
    if (data.contains('\0'))
        return {};
    if (!utf8)
        return QString::fromLatin1(data);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(data);
    return decoder.hasError() ? QString() : text;
}

QString ReadForeign(const char* selectionName, std::size_t maxBytes)
{
    const Connection c(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(c.get()))
        return {};
    const xcb_atom_t selection = XcbAtom(c.get(), selectionName);
    const xcb_window_t owner = Owner(c.get(), selection);
    if (owner == XCB_WINDOW_NONE)
        return {};
    SelectionTransfer transfer(c.get(), selection, owner, maxBytes);
    // The forms of text owners and drag sources offer, the best first.
    const struct {
        const char* target;
        bool utf8;
    } forms[] = {{"UTF8_STRING", true}, {"text/plain;charset=utf-8", true}, {"STRING", false}};
    for (const auto& form : forms) {
        QByteArray data;
        switch (transfer.Convert(XcbAtom(c.get(), form.target), data)) {
        case SelectionTransfer::Outcome::Data: return Decoded(data, form.utf8);
        case SelectionTransfer::Outcome::Refused: continue;
        case SelectionTransfer::Outcome::Failed: return {};
        }
    }
    return {};
}

QString Limited(const QString& text, qsizetype limit)
{
    return text.size() <= limit ? text : QString();
}

// As many bytes as `limit` UTF-16 units can take: three of UTF-8 each.
std::size_t MostBytes(qsizetype limit)
{
    constexpr std::size_t kMostBytes = std::size_t {64} << 20;
    return std::min(kMostBytes, static_cast<std::size_t>(limit) * 3);
}

QString ForeignText(const char* selectionName, qsizetype limit)
{
    return Limited(ReadForeign(selectionName, MostBytes(limit)), limit);
}

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

WaylandOfferKind OfferKind(QClipboard::Mode mode)
{
    return mode == QClipboard::Selection ? WaylandOfferKind::Selection : WaylandOfferKind::Clipboard;
}

// Another program's text on Wayland, under the same bounds and checks.
QString OfferedText(WaylandOfferKind kind, qsizetype limit)
{
    const std::optional<WaylandText> text = WaylandOfferedText(kind, MostBytes(limit), kPatience);
    return text ? Limited(Decoded(text->bytes, text->utf8), limit) : QString();
}

bool OwnedHere(QClipboard::Mode mode)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
}

bool ForeignOwner(QClipboard::Mode mode)
{
    return OnX11() && !OwnedHere(mode);
}

bool ForeignOffer(QClipboard::Mode mode)
{
    return WaylandOffersSeen() && !OwnedHere(mode);
}

}  // namespace

QString ClipboardText(QClipboard::Mode mode, qsizetype limit)
{
    if (ForeignOwner(mode))
        return ForeignText(SelectionName(mode), limit);
    if (ForeignOffer(mode))
        return OfferedText(OfferKind(mode), limit);
    return Limited(QGuiApplication::clipboard()->text(mode), limit);
}

bool ClipboardMayHoldText(QClipboard::Mode mode)
{
    if (ForeignOffer(mode))
        return WaylandOffersText(OfferKind(mode));
    if (!ForeignOwner(mode))
        return !QGuiApplication::clipboard()->text(mode).isEmpty();
    const Connection c(xcb_connect(nullptr, nullptr));
    return !xcb_connection_has_error(c.get()) &&
        Owner(c.get(), XcbAtom(c.get(), SelectionName(mode))) != XCB_WINDOW_NONE;
}

QString DroppedText(const QDropEvent& drop, qsizetype limit)
{
    // Another program's drag: on X11 Qt would wait five seconds for every
    // form its source leaves unanswered, on Wayland for as long as it sends.
    if (OnX11() && !drop.source())
        return ForeignText(kDropSelection, limit);
    if (WaylandOffersSeen() && !drop.source())
        return OfferedText(WaylandOfferKind::Drag, limit);
    return Limited(drop.mimeData()->text(), limit);
}
