/* Starts a program and reports how long it took until its first top-level
 * window was mapped, and its resident memory a moment later.
 *
 *   mapwatch SETTLE_MS PROG [ARGS...]
 *       prints "MAP_MS RSS_KB"; the clock starts just before fork+exec.
 *
 * The watcher listens for MapNotify on the root window, which the server
 * sends as it maps the window: no polling adds latency. Use it on a display
 * of its own, without a window manager, so the first top-level map is the
 * program's. */
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static long rss_kb(pid_t pid)
{
    char path[64], line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, "VmRSS:", 6) == 0) {
            kb = strtol(line + 6, NULL, 10);
            break;
        }
    fclose(f);
    return kb;
}

static void stop(pid_t pid)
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

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: mapwatch SETTLE_MS PROG [ARGS...]\n");
        return 2;
    }
    const int settle_ms = atoi(argv[1]);

    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "mapwatch: cannot open the display\n");
        return 1;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t ck = xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_generic_error_t *err = xcb_request_check(c, ck); /* a round trip: the mask is in force */
    if (err) {
        fprintf(stderr, "mapwatch: cannot watch the root window\n");
        return 1;
    }

    const double start = now_ms();
    pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return 1;
    }
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        fprintf(stderr, "mapwatch: cannot run %s: %s\n", argv[2], strerror(errno));
        _exit(127);
    }

    double mapped = -1;
    struct pollfd pfd = {.fd = xcb_get_file_descriptor(c), .events = POLLIN};
    while (mapped < 0) {
        xcb_generic_event_t *ev;
        while ((ev = xcb_poll_for_event(c))) {
            if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                xcb_map_notify_event_t *m = (xcb_map_notify_event_t *)ev;
                if (m->event == root && !m->override_redirect && mapped < 0)
                    mapped = now_ms();
            }
            free(ev);
        }
        if (mapped >= 0)
            break;
        if (xcb_connection_has_error(c)) {
            fprintf(stderr, "mapwatch: lost the display\n");
            stop(pid);
            return 1;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            fprintf(stderr, "mapwatch: %s ended before mapping a window\n", argv[2]);
            return 1;
        }
        if (now_ms() - start > 20000) {
            fprintf(stderr, "mapwatch: %s mapped no window in 20 s\n", argv[2]);
            stop(pid);
            return 1;
        }
        poll(&pfd, 1, 50);
    }

    usleep((useconds_t)settle_ms * 1000);
    const long rss = rss_kb(pid);
    stop(pid);
    xcb_disconnect(c);
    printf("%.2f %ld\n", mapped - start, rss);
    return rss < 0;
}
