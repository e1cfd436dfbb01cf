// Waits for the next top-level window to be mapped on the display and prints when, in nanoseconds of the
// wall clock. Started before the program it times, it blocks on the X connection instead of polling, so
// nothing competes with that program's start-up for the processor.
// Prints "ready" once it listens; exits 0 after the map, 1 without a display.
#include <X11/Xlib.h>

#include <stdio.h>
#include <time.h>

int main(void)
{
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "mapwatch: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        // Menus and tool tips bypass the window manager; a program's window does not.
        if (event.type == MapNotify && !event.xmap.override_redirect) {
            struct timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
            return 0;
        }
    }
}
