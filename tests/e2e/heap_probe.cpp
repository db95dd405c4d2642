// SPDX-License-Identifier: MIT
// Preloaded into a program by the soak test (menu_soak.py): for each line
// written to the pipe named by HEAP_PROBE_ASK, writes a line to the pipe
// named by HEAP_PROBE_TELL with the bytes of heap the program has in use,
// as the C library counts them. A thread of its own answers, so the program
// is asked between two of its own steps and never from a signal.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

void Answer(const char* ask, const char* tell)
{
    const int in = open(ask, O_RDONLY | O_CLOEXEC);
    const int out = open(tell, O_WRONLY | O_CLOEXEC);
    char request = 0;
    while (in >= 0 && out >= 0 && read(in, &request, 1) == 1) {
        if (request != '\n')
            continue;
        const struct mallinfo2 heap = mallinfo2();
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%zu\n", heap.uordblks + heap.hblkhd);
        if (write(out, line, static_cast<std::size_t>(length)) != length)
            break;
    }
}

[[gnu::constructor]] void Start()
{
    const char* ask = std::getenv("HEAP_PROBE_ASK");
    const char* tell = std::getenv("HEAP_PROBE_TELL");
    if (ask && tell)
        std::thread(Answer, ask, tell).detach();
}

}  // namespace
