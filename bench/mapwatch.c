// SPDX-License-Identifier: MIT
/* Starts a program and reports how long it took until its first top-level
 * window was mapped and until its first complete frame was drawn, and its
 * memory a moment after the map; then, if asked, the memory of a second copy
 * started beside it.
 *
 *   mapwatch [--settle MS] [--copies 1|2] [--client H] [--text X,Y,W,H] PROG [ARGS...]
 *       prints "MAP_MS FRAME_MS RSS PSS USS [RSS2 PSS2 USS2]", memory in kB;
 *       the clock starts just before fork+exec.
 *
 * Mapped: the MapNotify the server sends the root window, so no polling adds
 * latency. First complete frame: the first damage (XDamage) on the probed
 * rectangle after which it holds no unpainted pixel and, with --text, at
 * least MIN_DARK dark ones (xprobe.h): the whole client area without --text.
 * --client H: the client area is the window's bottom H rows (below a menu
 * bar); --text is in its coordinates. Memory, SETTLE ms (1000) after the
 * map, from /proc/PID/smaps_rollup: Rss, Pss and USS = Private_Clean +
 * Private_Dirty. With --copies 2 a second copy is started once the first has
 * been measured, and measured SETTLE ms after its own map: with the shared
 * libraries paid for by the first, its USS is what one more window costs. */
#define _GNU_SOURCE
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "xprobe.h"

/* A glyph of the smallest text probed ("0" and "," of the display) has more. */
enum { MIN_DARK = 6 };

typedef struct {
    long rss, pss, uss;
} memory;

static bool read_memory(pid_t pid, memory* m)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f)
        return false;
    long clean = -1, dirty = -1;
    m->rss = m->pss = -1;
    while (fgets(line, sizeof line, f)) {
        long* field = strncmp(line, "Rss:", 4) == 0    ? &m->rss
            : strncmp(line, "Pss:", 4) == 0            ? &m->pss
            : strncmp(line, "Private_Clean:", 14) == 0 ? &clean
            : strncmp(line, "Private_Dirty:", 14) == 0 ? &dirty
                                                       : NULL;
        if (field)
            *field = strtol(strchr(line, ':') + 1, NULL, 10);
    }
    fclose(f);
    m->uss = clean + dirty;
    return m->rss >= 0 && m->pss >= 0 && clean >= 0 && dirty >= 0;
}

/* Reads events until the given time. */
static void pump_until(xp* x, double when)
{
    for (double now = xp_now_ms(); now < when; now = xp_now_ms())
        xp_pump(x, (int)(when - now) + 1);
}

/* exec → the first complete frame of w, or < 0 (and a message). */
static double wait_frame(xp* x, xp_window* w, pid_t pid, double start, int min_dark)
{
    /* Drawn before it could be watched: then the frame is no later than now. */
    if (xp_probe_complete(x, w, min_dark))
        return xp_now_ms() - start;
    for (;;) {
        const double hit = xp_take_hit(w);
        if (hit >= 0 && xp_probe_complete(x, w, min_dark))
            return hit - start;
        if (xp_now_ms() - start > 20000 || kill(pid, 0) != 0) {
            fprintf(stderr, "mapwatch: no complete frame within 20 s\n");
            return -1;
        }
        xp_pump(x, 50);
    }
}

static int usage(void)
{
    fprintf(stderr, "usage: mapwatch [--settle MS] [--copies 1|2] [--client H] [--text X,Y,W,H] PROG [ARGS...]\n");
    return 2;
}

int main(int argc, char** argv)
{
    int settle_ms = 1000, copies = 1, client_h = 0, min_dark = 0;
    xp_rect text = {0, 0, 0, 0};
    int i = 1;
    for (; i + 1 < argc && strncmp(argv[i], "--", 2) == 0; i += 2) {
        if (strcmp(argv[i], "--settle") == 0)
            settle_ms = atoi(argv[i + 1]);
        else if (strcmp(argv[i], "--copies") == 0)
            copies = atoi(argv[i + 1]);
        else if (strcmp(argv[i], "--client") == 0)
            client_h = atoi(argv[i + 1]);
        else if (strcmp(argv[i], "--text") == 0 && xp_parse_rect(argv[i + 1], &text))
            min_dark = MIN_DARK;
        else
            return usage();
    }
    if (i >= argc || settle_ms < 0 || copies < 1 || copies > 2 || client_h < 0)
        return usage();
    char** program = argv + i;

    xp x;
    if (!xp_open(&x))
        return 1;
    x.probe = text;
    x.client_h = client_h;

    const double start = xp_now_ms();
    const pid_t pid = xp_spawn(program);
    if (pid < 0)
        return 1;
    pid_t second = -1;
    int status = 1;
    memory m1, m2 = {-1, -1, -1};
    xp_window* w = xp_wait_map(&x, pid, NULL, start);
    if (!w)
        goto out;
    const double mapped = w->mapped_at - start;
    const double frame = wait_frame(&x, w, pid, start, min_dark);
    if (frame < 0)
        goto out;
    pump_until(&x, w->mapped_at + settle_ms);
    if (!read_memory(pid, &m1)) {
        fprintf(stderr, "mapwatch: cannot read the memory of %s\n", program[0]);
        goto out;
    }
    if (copies == 2) {
        const double since = xp_now_ms();
        second = xp_spawn(program);
        xp_window* w2 = second < 0 ? NULL : xp_wait_map(&x, second, w, since);
        if (!w2)
            goto out;
        pump_until(&x, w2->mapped_at + settle_ms);
        if (!read_memory(second, &m2)) {
            fprintf(stderr, "mapwatch: cannot read the memory of the second %s\n", program[0]);
            goto out;
        }
    }
    printf("%.2f %.2f %ld %ld %ld", mapped, frame, m1.rss, m1.pss, m1.uss);
    if (copies == 2)
        printf(" %ld %ld %ld", m2.rss, m2.pss, m2.uss);
    printf("\n");
    status = 0;
out:
    if (second > 0)
        xp_stop(second);
    xp_stop(pid);
    xp_close(&x);
    return status;
}
