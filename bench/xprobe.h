// SPDX-License-Identifier: MIT
/* What the start-up and press watchers share: a connection that sees every
 * top-level window of the display appear, change size, map and be drawn on
 * (XDamage), programs started and stopped, and a window's pixels read back.
 *
 * Use it on a display of its own, without a window manager: the top-level
 * windows are then the programs' own. */
#ifndef PELIKON_XPROBE_H
#define PELIKON_XPROBE_H

#include <stdbool.h>
#include <stdint.h>
#include <sys/types.h>
#include <xcb/xcb.h>

/* The colour the root window is painted: a window pixel of this colour has
 * not been drawn by its program yet. No program measured here draws it. */
#define XP_UNPAINTED 0xFF00FFu

typedef struct {
    int x, y, w, h;
} xp_rect;

typedef struct {
    xcb_window_t id; /* 0 once destroyed */
    int w, h;
    double mapped_at; /* < 0 while unmapped */
    double hit_at; /* first damage on the probe since xp_take_hit, or < 0 */
    double damaged_at; /* latest damage anywhere on the window, or < 0 */
} xp_window;

typedef struct {
    xcb_connection_t* c;
    xcb_window_t root;
    uint8_t damage_event;
    /* The probed rectangle, in the coordinates of the client area: the
     * window's bottom client_h rows (all of it when client_h is 0). A
     * width of 0 probes the whole client area. */
    xp_rect probe;
    int client_h;
    int count;
    xp_window windows[64];
} xp;

double xp_now_ms(void);
/* Parses "X,Y,W,H". */
bool xp_parse_rect(const char* text, xp_rect* r);

/* Connects, paints the root window XP_UNPAINTED and watches it; false (and a
 * message) when the display or the DAMAGE extension is missing. */
bool xp_open(xp* x);
void xp_close(xp* x);

/* Reads what the server has sent, waiting up to timeout_ms for the first. */
void xp_pump(xp* x, int timeout_ms);

pid_t xp_spawn(char* const argv[]);
/* SIGTERM, then SIGKILL if the program has not ended within 2 s. */
void xp_stop(pid_t pid);

/* The first top-level window other than `other` mapped at or after `since`,
 * or NULL (and a message) when pid ends or nothing is mapped within 20 s. */
xp_window* xp_wait_map(xp* x, pid_t pid, const xp_window* other, double since);

/* The probe in the window's coordinates, clipped to the window. */
xp_rect xp_probe_rect(const xp* x, const xp_window* w);

/* The probe's pixels (0xRRGGBB, row by row, *n of them) in a buffer to
 * free(), or NULL when they cannot be read. */
uint32_t* xp_read_probe(xp* x, const xp_window* w, int* n);

/* Whether the probe holds no unpainted pixel and at least min_dark dark
 * ones (each of red, green and blue below 0x70): text drawn there. */
bool xp_probe_complete(xp* x, const xp_window* w, int min_dark);

/* When the window was first drawn on in the probe since the last call, and
 * forgets it; < 0 if it was not. */
double xp_take_hit(xp_window* w);

/* Reads events until nothing has been drawn in the window for quiet_ms, or
 * limit_ms have passed. */
void xp_wait_quiet(xp* x, const xp_window* w, int quiet_ms, int limit_ms);

#endif
