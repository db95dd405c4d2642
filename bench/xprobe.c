// SPDX-License-Identifier: MIT
#define _GNU_SOURCE
#include "xprobe.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>

double xp_now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The fifth conversion is there to fail: "10,20,30,40" converts four items and passes, while
// "10,20,30,40x" converts five and is refused. An empty or negative size is refused too, but by
// then the rectangle has already been written.
bool xp_parse_rect(const char* text, xp_rect* r)
{
    char end;
    return sscanf(text, "%d,%d,%d,%d%c", &r->x, &r->y, &r->w, &r->h, &end) == 4 && r->w > 0 && r->h > 0;
}

bool xp_open(xp* x)
{
    // This also clears the probe rectangle and the client height, so a caller sets those after
    // opening, not before.
    memset(x, 0, sizeof *x);
    x->c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(x->c)) {
        fprintf(stderr, "xprobe: cannot open the display\n");
        return false;
    }
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(x->c, &xcb_damage_id);
    if (!ext || !ext->present) {
        fprintf(stderr, "xprobe: the X server has no DAMAGE extension\n");
        return false;
    }
    x->damage_event = ext->first_event;
    /* The extension answers nothing before its version is asked. */
    free(xcb_damage_query_version_reply(x->c, xcb_damage_query_version(x->c, 1, 1), NULL));

    x->root = xcb_setup_roots_iterator(xcb_get_setup(x->c)).data->root;
    // The values must stand in the order of their mask bits, background pixel before event mask.
    const uint32_t values[] = {XP_UNPAINTED, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_void_cookie_t ck =
        xcb_change_window_attributes_checked(x->c, x->root, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    // A width and height of zero reach to the window's far edges, so the whole root takes the new
    // background.
    xcb_clear_area(x->c, 0, x->root, 0, 0, 0, 0);
    xcb_generic_error_t* err = xcb_request_check(x->c, ck); /* a round trip: the mask is in force */
    if (err) {
        free(err);
        fprintf(stderr, "xprobe: cannot watch the root window\n");
        return false;
    }
    return true;
}

void xp_close(xp* x)
{
    xcb_disconnect(x->c);
    x->c = NULL;
}

// A destroyed window's entry has id 0, so if the server hands the same id out again, the search
// finds the newer entry.
static xp_window* find(xp* x, xcb_window_t id)
{
    for (int i = 0; i < x->count; ++i)
        if (x->windows[i].id == id)
            return &x->windows[i];
    return NULL;
}

// Edges that only touch do not overlap: a is 10 wide at 0, so a rectangle starting at x = 10
// misses it. An empty a overlaps nothing.
static bool overlap(xp_rect a, int x, int y, int w, int h)
{
    return a.w > 0 && a.h > 0 && x < a.x + a.w && a.x < x + w && y < a.y + a.h && a.y < y + h;
}

static void handle(xp* x, xcb_generic_event_t* ev, double t)
{
    // The top bit only marks events sent by another client; without the mask they would match no
    // case.
    const uint8_t type = ev->response_type & 0x7f;
    if (type == x->damage_event + XCB_DAMAGE_NOTIFY) {
        const xcb_damage_notify_event_t* d = (const xcb_damage_notify_event_t*)ev;
        xp_window* w = find(x, d->drawable);
        if (!w)
            return;
        w->damaged_at = t;
        // Only the first drawing that touches the probe is timed; later ones leave the time alone
        // until xp_take_hit clears it.
        if (w->hit_at < 0 && overlap(xp_probe_rect(x, w), d->area.x, d->area.y, d->area.width, d->area.height))
            w->hit_at = t;
        return;
    }
    switch (type) {
    case XCB_CREATE_NOTIFY: {
        const xcb_create_notify_event_t* e = (const xcb_create_notify_event_t*)ev;
        if (e->parent != x->root || e->override_redirect || x->count == (int)(sizeof x->windows / sizeof x->windows[0]))
            return;
        /* Watched from its creation on, so that no drawing after the map is missed. */
        x->windows[x->count++] = (xp_window) {e->window, e->width, e->height, -1, -1, -1};
        // Raw rectangles report each drawing as it comes, with no need to subtract the damage
        // before the next report.
        xcb_damage_create(x->c, xcb_generate_id(x->c), e->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const xcb_configure_notify_event_t* e = (const xcb_configure_notify_event_t*)ev;
        xp_window* w = e->event == x->root ? find(x, e->window) : NULL;
        if (w) {
            w->w = e->width;
            w->h = e->height;
        }
        break;
    }
    case XCB_MAP_NOTIFY: {
        const xcb_map_notify_event_t* e = (const xcb_map_notify_event_t*)ev;
        xp_window* w = e->event == x->root ? find(x, e->window) : NULL;
        // The first map time stands until an unmap resets it, so a window shown again gets a new
        // time.
        if (w && w->mapped_at < 0)
            w->mapped_at = t;
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const xcb_unmap_notify_event_t* e = (const xcb_unmap_notify_event_t*)ev;
        xp_window* w = e->event == x->root ? find(x, e->window) : NULL;
        if (w)
            w->mapped_at = -1;
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const xcb_destroy_notify_event_t* e = (const xcb_destroy_notify_event_t*)ev;
        xp_window* w = e->event == x->root ? find(x, e->window) : NULL;
        // The entry keeps its place in the array, so pointers already handed out stay valid;
        // xp_wait_map skips an id of 0.
        if (w)
            w->id = 0;
        break;
    }
    default: /* errors too: a window may go before its damage is asked for */ break;
    }
}

void xp_pump(xp* x, int timeout_ms)
{
    xcb_generic_event_t* ev = xcb_poll_for_event(x->c);
    // Events xcb has already read into its own queue would not wake poll(), so the queue is looked
    // at first.
    if (!ev && timeout_ms > 0) {
        struct pollfd pfd = {.fd = xcb_get_file_descriptor(x->c), .events = POLLIN};
        poll(&pfd, 1, timeout_ms);
        ev = xcb_poll_for_event(x->c);
    }
    while (ev) {
        handle(x, ev, xp_now_ms());
        free(ev);
        ev = xcb_poll_for_event(x->c);
    }
    // Sends the damage requests that handle() queued; left in the buffer, they would bring no
    // reports.
    xcb_flush(x->c);
}

pid_t xp_spawn(char* const argv[])
{
    const pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return -1;
    }
    if (pid == 0) {
        execvp(argv[0], argv);
        fprintf(stderr, "xprobe: cannot run %s: %s\n", argv[0], strerror(errno));
        // Unlike exit(), this does not flush the stdio buffers copied from the parent a second
        // time.
        _exit(127);
    }
    return pid;
}

// The program gets 200 waits of 10 ms, about two seconds, to end by itself before it is killed.
// Both ways out reap it, so it must be a direct child.
void xp_stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, NULL, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

// The start time, on the clock of xp_now_ms, both rules out earlier maps and starts the 20 s
// limit.
xp_window* xp_wait_map(xp* x, pid_t pid, const xp_window* other, double since)
{
    for (;;) {
        for (int i = 0; i < x->count; ++i) {
            xp_window* w = &x->windows[i];
            if (w != other && w->id && w->mapped_at >= since)
                return w;
        }
        if (xcb_connection_has_error(x->c)) {
            fprintf(stderr, "xprobe: lost the display\n");
            return NULL;
        }
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "xprobe: the program ended before mapping a window\n");
            return NULL;
        }
        if (xp_now_ms() - since > 20000) {
            fprintf(stderr, "xprobe: the program mapped no window in 20 s\n");
            return NULL;
        }
        // The short wait lets the program's end and the time limit be noticed even when no event
        // comes.
        xp_pump(x, 50);
    }
}

// The probe is given relative to the client area, taken to be the bottom client_h rows. In a
// window 330 high with client_h 300, top is 30 and a probe at y = 10 lands at 40. Without a probe
// the whole client area counts.
xp_rect xp_probe_rect(const xp* x, const xp_window* w)
{
    const int top = x->client_h > 0 ? w->h - x->client_h : 0;
    xp_rect r = x->probe.w > 0 ? x->probe : (xp_rect) {0, 0, w->w, w->h - top};
    r.y += top;
    // Cutting at the left edge shortens the width as well: x = -5 with width 20 becomes x = 0 with
    // width 15.
    if (r.x < 0) {
        r.w += r.x;
        r.x = 0;
    }
    if (r.y < 0) {
        r.h += r.y;
        r.y = 0;
    }
    if (r.x + r.w > w->w)
        r.w = w->w - r.x;
    if (r.y + r.h > w->h)
        r.h = w->h - r.y;
    if (r.w < 0 || r.h < 0)
        r.w = r.h = 0;
    return r;
}

// The caller frees the pixels, each 0xRRGGBB. On NULL the count is left untouched.
uint32_t* xp_read_probe(xp* x, const xp_window* w, int* n)
{
    const xp_rect r = xp_probe_rect(x, w);
    if (r.w == 0 || r.h == 0)
        return NULL;
    xcb_get_image_reply_t* img = xcb_get_image_reply(x->c,
        xcb_get_image(
            x->c, XCB_IMAGE_FORMAT_Z_PIXMAP, w->id, (int16_t)r.x, (int16_t)r.y, (uint16_t)r.w, (uint16_t)r.h, ~0u),
        NULL);
    if (!img)
        return NULL;
    /* A 24- or 32-bit true-colour window: four bytes a pixel. */
    const int count = r.w * r.h;
    uint32_t* px = NULL;
    if (img->depth >= 24 && xcb_get_image_data_length(img) == 4 * count && (px = malloc(4 * (size_t)count))) {
        const uint8_t* b = xcb_get_image_data(img);
        // The bytes follow the server's order, not this machine's: least significant first, 11 22
        // 33 00 becomes 0x332211.
        const bool msb = xcb_get_setup(x->c)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
        for (int i = 0; i < count; ++i, b += 4)
            px[i] = msb ? (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3]
                        : (uint32_t)b[2] << 16 | (uint32_t)b[1] << 8 | b[0];
        *n = count;
    }
    free(img);
    return px;
}

bool xp_probe_complete(xp* x, const xp_window* w, int min_dark)
{
    int n = 0, dark = 0;
    uint32_t* px = xp_read_probe(x, w, &n);
    if (!px)
        return false;
    bool painted = true;
    // One unpainted pixel settles the answer, so the loop stops there and the dark count no longer
    // matters.
    for (int i = 0; i < n && painted; ++i) {
        painted = px[i] != XP_UNPAINTED;
        dark += (px[i] >> 16 & 0xff) < 0x70 && (px[i] >> 8 & 0xff) < 0x70 && (px[i] & 0xff) < 0x70;
    }
    free(px);
    return painted && dark >= min_dark;
}

double xp_take_hit(xp_window* w)
{
    const double t = w->hit_at;
    w->hit_at = -1;
    return t;
}

// Drawing from before the call does not count, so even an idle window is watched for the full
// quiet time, unless the limit is shorter.
void xp_wait_quiet(xp* x, const xp_window* w, int quiet_ms, int limit_ms)
{
    const double start = xp_now_ms();
    for (;;) {
        const double now = xp_now_ms();
        const double last = w->damaged_at > start ? w->damaged_at : start;
        if (now - last >= quiet_ms || now - start >= limit_ms)
            return;
        // With 100 ms asked and the last drawing 40 ms ago, this waits up to 61 ms. The extra one
        // makes up for the fraction the cast drops, which would otherwise end in waits of zero.
        xp_pump(x, (int)(quiet_ms - (now - last)) + 1);
    }
}
