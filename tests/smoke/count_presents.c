/* Preloaded into the real game by the smoke tests: every present the game
 * makes (al_flip_display) is noted, with the time it ended, as one line in
 * the file named by ZOR_PRESENT_LOG. The game itself knows nothing of it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

void al_flip_display(void)
{
    static void (*flip)(void);
    static FILE *log;
    if (!flip)
        flip = (void (*)(void))dlsym(RTLD_NEXT, "al_flip_display");
    if (flip)
        flip();
    if (!log) {
        const char *path = getenv("ZOR_PRESENT_LOG");
        if (!path || !(log = fopen(path, "a")))
            return;
        setvbuf(log, NULL, _IOLBF, 0);
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(log, "%ld.%09ld\n", (long)now.tv_sec, now.tv_nsec);
}
