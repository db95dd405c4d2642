// SPDX-License-Identifier: MIT
/* Press-to-repaint latency: starts a program, then clicks its keys in turn
 * with a real pointer (XTest) and times each release until the display has
 * been redrawn: the first damage (XDamage) on the display's rectangle after
 * which its pixels differ from those before the release.
 *
 *   presswatch [--client H] --display X,Y,W,H [--clicks N] [--chord CODE,CODE] [--fill N:X,Y,W,H]
 *              --key X,Y,W,H... PROG [ARGS...]
 *       prints "CLICKS MEDIAN P90 P99 MAX", in ms.
 *
 * Before the timed clicks, --chord presses two keys by their X key codes,
 * the first held (Control_L and h, 37,43, open the tape), and --fill clicks
 * a key N times (= to write N lines onto it).
 *
 * Rectangles are in the client area, the window's bottom H rows (below a menu
 * bar). Before each click the pointer moves onto the key's centre and the
 * window is left to settle (hover frames), and again after the press; so
 * only the release's own work is timed. The program is first left to show
 * its display with text in it. */
#define _GNU_SOURCE
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xcb/xtest.h>

#include "xprobe.h"

enum { MAX_KEYS = 16, QUIET_MS = 20, LIMIT_MS = 2000 };

static void fake(xp* x, uint8_t type, int root_x, int root_y)
{
    const bool motion = type == XCB_MOTION_NOTIFY;
    xcb_test_fake_input(
        x->c, type, motion ? 0 : 1, XCB_CURRENT_TIME, motion ? x->root : XCB_NONE, (int16_t)root_x, (int16_t)root_y, 0);
    xcb_flush(x->c);
}

static int by_value(const void* a, const void* b)
{
    const double d = *(const double*)a - *(const double*)b;
    return (d > 0) - (d < 0);
}

/* The nearest-rank percentile of sorted samples. */
static double percentile(const double* sorted, int n, double p)
{
    int rank = (int)ceil(p / 100 * n);
    return sorted[rank < 1 ? 0 : rank - 1];
}

/* Release → the display redrawn with other pixels than `before`, in ms, or < 0. */
static double time_release(xp* x, xp_window* w, int rx, int ry, const uint32_t* before, int n)
{
    xp_take_hit(w);
    const double released = xp_now_ms();
    fake(x, XCB_BUTTON_RELEASE, rx, ry);
    while (xp_now_ms() - released < LIMIT_MS) {
        xp_pump(x, 50);
        const double hit = xp_take_hit(w);
        if (hit < 0)
            continue;
        int m = 0;
        uint32_t* now = xp_read_probe(x, w, &m);
        const bool changed = now && m == n && memcmp(now, before, 4 * (size_t)n) != 0;
        free(now);
        if (changed)
            return hit - released;
    }
    return -1;
}

static void fake_key(xp* x, uint8_t type, int code)
{
    xcb_test_fake_input(x->c, type, (uint8_t)code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(x->c);
}

static int usage(void)
{
    fprintf(stderr,
        "usage: presswatch [--client H] --display X,Y,W,H [--clicks N] [--chord CODE,CODE] "
        "[--fill N:X,Y,W,H] --key X,Y,W,H... PROG [ARGS...]\n");
    return 2;
}

int main(int argc, char** argv)
{
    int client_h = 0, clicks = 200, nkeys = 0, held = 0, pressed = 0, fills = 0;
    xp_rect display = {0, 0, 0, 0}, keys[MAX_KEYS], fill = {0, 0, 0, 0};
    int i = 1;
    for (; i + 1 < argc && strncmp(argv[i], "--", 2) == 0; i += 2) {
        if (strcmp(argv[i], "--client") == 0)
            client_h = atoi(argv[i + 1]);
        else if (strcmp(argv[i], "--clicks") == 0)
            clicks = atoi(argv[i + 1]);
        else if (strcmp(argv[i], "--display") == 0 && xp_parse_rect(argv[i + 1], &display))
            continue;
        else if (strcmp(argv[i], "--key") == 0 && nkeys < MAX_KEYS && xp_parse_rect(argv[i + 1], &keys[nkeys]))
            ++nkeys;
        else if (strcmp(argv[i], "--chord") == 0 && sscanf(argv[i + 1], "%d,%d", &held, &pressed) == 2)
            continue;
        else if (strcmp(argv[i], "--fill") == 0 && sscanf(argv[i + 1], "%d:", &fills) == 1 &&
            strchr(argv[i + 1], ':') && xp_parse_rect(strchr(argv[i + 1], ':') + 1, &fill))
            continue;
        else
            return usage();
    }
    if (i >= argc || display.w == 0 || nkeys == 0 || clicks < 1 || client_h < 0)
        return usage();

    xp x;
    if (!xp_open(&x))
        return 1;
    if (!xcb_get_extension_data(x.c, &xcb_test_id)->present) {
        fprintf(stderr, "presswatch: the X server has no XTEST extension\n");
        return 1;
    }
    x.probe = display;
    x.client_h = client_h;

    const double start = xp_now_ms();
    const pid_t pid = xp_spawn(argv + i);
    if (pid < 0)
        return 1;
    int status = 1;
    double* samples = calloc((size_t)clicks, sizeof *samples);
    xp_window* w = samples ? xp_wait_map(&x, pid, NULL, start) : NULL;
    if (!w)
        goto out;
    while (!xp_probe_complete(&x, w, 1)) {
        if (xp_now_ms() - start > 20000) {
            fprintf(stderr, "presswatch: the display showed no text within 20 s\n");
            goto out;
        }
        xp_pump(&x, 50);
    }
    xp_wait_quiet(&x, w, 200, 2000);

    /* Without a window manager the window does not move: its origin on the root once. */
    xcb_translate_coordinates_reply_t* origin =
        xcb_translate_coordinates_reply(x.c, xcb_translate_coordinates(x.c, w->id, x.root, 0, 0), NULL);
    if (!origin)
        goto out;
    const int ox = origin->dst_x, oy = origin->dst_y + (client_h > 0 ? w->h - client_h : 0);
    free(origin);

    if (held > 0 && pressed > 0) {
        fake_key(&x, XCB_KEY_PRESS, held);
        fake_key(&x, XCB_KEY_PRESS, pressed);
        fake_key(&x, XCB_KEY_RELEASE, pressed);
        fake_key(&x, XCB_KEY_RELEASE, held);
        xp_wait_quiet(&x, w, 200, LIMIT_MS);
    }
    if (fills > 0) {
        const int fx = ox + fill.x + fill.w / 2, fy = oy + fill.y + fill.h / 2;
        fake(&x, XCB_MOTION_NOTIFY, fx, fy);
        for (int k = 0; k < fills; ++k) {
            fake(&x, XCB_BUTTON_PRESS, fx, fy);
            fake(&x, XCB_BUTTON_RELEASE, fx, fy);
            if (k % 50 == 49)
                xp_wait_quiet(&x, w, QUIET_MS, LIMIT_MS);
        }
        xp_wait_quiet(&x, w, 200, LIMIT_MS);
    }

    for (int k = 0; k < clicks; ++k) {
        const xp_rect* key = &keys[k % nkeys];
        const int rx = ox + key->x + key->w / 2, ry = oy + key->y + key->h / 2;
        fake(&x, XCB_MOTION_NOTIFY, rx, ry);
        xp_wait_quiet(&x, w, QUIET_MS, LIMIT_MS);
        fake(&x, XCB_BUTTON_PRESS, rx, ry);
        xp_wait_quiet(&x, w, QUIET_MS, LIMIT_MS);
        int n = 0;
        uint32_t* before = xp_read_probe(&x, w, &n);
        samples[k] = before ? time_release(&x, w, rx, ry, before, n) : -1;
        free(before);
        if (samples[k] < 0) {
            fprintf(stderr, "presswatch: click %d, on the key at %d,%d: the display did not change\n", k + 1, key->x,
                key->y);
            goto out;
        }
    }
    qsort(samples, (size_t)clicks, sizeof *samples, by_value);
    printf("%d %.3f %.3f %.3f %.3f\n", clicks, percentile(samples, clicks, 50), percentile(samples, clicks, 90),
        percentile(samples, clicks, 99), samples[clicks - 1]);
    status = 0;
out:
    free(samples);
    xp_stop(pid);
    xp_close(&x);
    return status;
}
