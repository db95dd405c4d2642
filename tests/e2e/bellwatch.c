// SPDX-License-Identifier: MIT
// Prints "bell" for every bell the X server rings, whoever rings it (the
// keyboard extension's bell notification), so that a test can count them.
// Prints "ready" first, once it listens. Ends when the server does.
#include <stdio.h>
#include <stdlib.h>

#include <xcb/xcb.h>
#include <xcb/xkb.h>

int main(void)
{
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) {
        fputs("bellwatch: no X server\n", stderr);
        return 1;
    }
    xcb_xkb_use_extension_reply_t* used =
        xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension(connection, 1, 0), NULL);
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!used || !used->supported || !xkb || !xkb->present) {
        fputs("bellwatch: the X server has no keyboard extension\n", stderr);
        return 1;
    }
    free(used);
    xcb_xkb_select_events(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_BELL_NOTIFY, 0,
        XCB_XKB_EVENT_TYPE_BELL_NOTIFY, 0, 0, NULL);
    // Once the server has answered a request after it, it listens.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), NULL));
    puts("ready");
    fflush(stdout);
    xcb_generic_event_t* event;
    while ((event = xcb_wait_for_event(connection))) {
        const xcb_xkb_bell_notify_event_t* notify = (const xcb_xkb_bell_notify_event_t*)event;
        if ((event->response_type & 0x7F) == xkb->first_event && notify->xkbType == XCB_XKB_BELL_NOTIFY) {
            puts("bell");
            fflush(stdout);
        }
        free(event);
    }
    return 0;
}
