/* MapWatch: starts a program and times it to its window's first map on the X server.

   Usage: MapWatch [options] [--] COMMAND [ARG...]
     --events MS      print every CreateNotify, ConfigureNotify, MapNotify and
                      UnmapNotify of a top-level window from the start until MS
                      milliseconds after the map
     --after MS       read the resident memory again MS milliseconds after the
                      map (default 2000; 0 leaves it out)
     --timeout MS     give up when no window is mapped within MS milliseconds
                      (default 30000)
     --log FILE       the program's standard output and error go to FILE
                      (default: both go to MapWatch's standard error)
     --leave-running  leave the program running at the end (default: SIGTERM,
                      then wait for it, SIGKILL after 10 s); give --log as well when
                      MapWatch's standard error is a pipe, which the program would
                      otherwise hold open

   It selects SubstructureNotify on the root window of $DISPLAY before it starts
   the program, so no event of the program's windows is missed. The program's
   window is the first top-level window created after the start, not
   override-redirect, whose _NET_WM_PID is the program's (or unset), to be mapped.

   Output on standard output, one figure a line in this order, times in
   milliseconds from the exec of the program (CLOCK_MONOTONIC, taken in the child
   just before execvp):
     pid PID
     event MS TYPE 0xID X Y WIDTH HEIGHT [override]    (with --events, as seen)
     window 0xID
     map_ms MS                  exec to the window's first MapNotify
     rss_map_kb KB              VmRSS of the program when the MapNotify was read
     rss_after_kb KB            VmRSS --after MS later (-1 when the program had
                                ended; the line is left out with --after 0)
   The geometry of a MapNotify is the window's geometry at that moment, followed
   from its CreateNotify and ConfigureNotify events.
   Exit status: 0 mapped; 1 no map within the timeout; 2 usage, or no display;
   3 the program ended before its window was mapped, or could not be started. */

#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { maxWindows = 256 };

typedef struct
{
    Window id;
    int x, y, width, height;
    int overrideRedirect;
} Toplevel;

static Toplevel toplevels[maxWindows];
static int numToplevels;

static double nowMs (void)
{
    struct timespec t;
    clock_gettime (CLOCK_MONOTONIC, &t);
    return (double) t.tv_sec * 1e3 + (double) t.tv_nsec / 1e6;
}

static Toplevel* findToplevel (Window id)
{
    for (int i = 0; i < numToplevels; ++i)
        if (toplevels[i].id == id)
            return &toplevels[i];
    return NULL;
}

static long residentKb (pid_t pid)
{
    char path[64], line[256];
    snprintf (path, sizeof path, "/proc/%d/status", (int) pid);
    FILE* f = fopen (path, "r");
    long kb = -1;
    if (f == NULL)
        return kb;
    while (fgets (line, sizeof line, f) != NULL)
        if (sscanf (line, "VmRSS: %ld", &kb) == 1)
            break;
    fclose (f);
    return kb;
}

/* The window's _NET_WM_PID, or 0 when it has none. */
static long windowPid (Display* display, Window window)
{
    Atom pidAtom = XInternAtom (display, "_NET_WM_PID", True), type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = NULL;
    long pid = 0;
    if (pidAtom == None)
        return 0;
    if (XGetWindowProperty (display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                            &count, &remaining, &data) == Success
        && data != NULL && format == 32 && count == 1)
        pid = (long) *(unsigned long*) data;
    if (data != NULL)
        XFree (data);
    return pid;
}

static int ignoreXErrors (Display* display, XErrorEvent* error)
{
    (void) display;
    (void) error;
    return 0;
}

static void usage (void)
{
    fprintf (stderr, "usage: MapWatch [--events MS] [--after MS] [--timeout MS] [--log FILE] "
                     "[--leave-running] [--] COMMAND [ARG...]\n");
    exit (2);
}

static long numberArgument (const char* text)
{
    char* end;
    long value = strtol (text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 0)
        usage();
    return value;
}

/* Starts the program; its exec time lands in *execMs. Returns its pid, or -1. */
static pid_t startProgram (char** command, const char* logFile, double* execMs)
{
    int report[2];
    if (pipe2 (report, O_CLOEXEC) != 0)
        return -1;
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
    {
        close (report[0]);
        int out = logFile != NULL ? open (logFile, O_WRONLY | O_CREAT | O_TRUNC, 0644) : dup (2);
        if (out >= 0)
        {
            dup2 (out, 1);
            dup2 (out, 2);
            if (out > 2)
                close (out);
        }
        double t = nowMs();
        if (write (report[1], &t, sizeof t) != (ssize_t) sizeof t)
            _exit (127);
        execvp (command[0], command);
        int error = errno;
        if (write (report[1], &error, sizeof error) != (ssize_t) sizeof error)
            _exit (127);
        _exit (127);
    }
    close (report[1]);
    int error = 0;
    ssize_t got = read (report[0], execMs, sizeof *execMs);
    ssize_t failed = got == (ssize_t) sizeof *execMs ? read (report[0], &error, sizeof error) : -1;
    close (report[0]);
    if (got != (ssize_t) sizeof *execMs || failed > 0)
    {
        fprintf (stderr, "MapWatch: cannot start %s: %s\n", command[0], strerror (error));
        waitpid (pid, NULL, 0);
        return -1;
    }
    return pid;
}

static void endProgram (pid_t pid)
{
    kill (pid, SIGTERM);
    for (int i = 0; i < 1000; ++i)
    {
        if (waitpid (pid, NULL, WNOHANG) == pid)
            return;
        usleep (10000);
    }
    kill (pid, SIGKILL);
    waitpid (pid, NULL, 0);
}

int main (int argc, char** argv)
{
    long eventsMs = -1, afterMs = 2000, timeoutMs = 30000;
    const char* logFile = NULL;
    int leaveRunning = 0, arg = 1;

    for (; arg < argc && strncmp (argv[arg], "--", 2) == 0; ++arg)
    {
        const char* option = argv[arg];
        if (strcmp (option, "--") == 0)
        {
            ++arg;
            break;
        }
        if (strcmp (option, "--leave-running") == 0)
        {
            leaveRunning = 1;
            continue;
        }
        if (arg + 1 >= argc)
            usage();
        const char* value = argv[++arg];
        if (strcmp (option, "--events") == 0)
            eventsMs = numberArgument (value);
        else if (strcmp (option, "--after") == 0)
            afterMs = numberArgument (value);
        else if (strcmp (option, "--timeout") == 0)
            timeoutMs = numberArgument (value);
        else if (strcmp (option, "--log") == 0)
            logFile = value;
        else
            usage();
    }
    if (arg >= argc)
        usage();

    Display* display = XOpenDisplay (NULL);
    if (display == NULL)
    {
        fprintf (stderr, "MapWatch: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler (ignoreXErrors);
    Window root = DefaultRootWindow (display);
    XSelectInput (display, root, SubstructureNotifyMask);
    XSync (display, False);

    double execMs = 0;
    pid_t pid = startProgram (argv + arg, logFile, &execMs);
    if (pid < 0)
        return 3;
    printf ("pid %d\n", (int) pid);

    Window mapped = None;
    double mapMs = 0, endMs = execMs + (double) timeoutMs;
    long rssMap = -1, rssAfter = -1;
    int status = 0, ended = 0;

    for (;;)
    {
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
            double ms = nowMs() - execMs;
            Toplevel* window = NULL;
            const char* name = NULL;

            if (event.type == CreateNotify && event.xcreatewindow.parent == root)
            {
                if (findToplevel (event.xcreatewindow.window) == NULL && numToplevels < maxWindows)
                {
                    Toplevel created = { event.xcreatewindow.window, event.xcreatewindow.x,
                                         event.xcreatewindow.y, event.xcreatewindow.width,
                                         event.xcreatewindow.height,
                                         event.xcreatewindow.override_redirect };
                    toplevels[numToplevels++] = created;
                }
                window = findToplevel (event.xcreatewindow.window);
                name = "CreateNotify";
            }
            else if (event.type == ConfigureNotify && event.xconfigure.event == root)
            {
                window = findToplevel (event.xconfigure.window);
                if (window != NULL)
                {
                    window->x = event.xconfigure.x;
                    window->y = event.xconfigure.y;
                    window->width = event.xconfigure.width;
                    window->height = event.xconfigure.height;
                    window->overrideRedirect = event.xconfigure.override_redirect;
                }
                name = "ConfigureNotify";
            }
            else if (event.type == MapNotify && event.xmap.event == root)
            {
                window = findToplevel (event.xmap.window);
                name = "MapNotify";
                if (window != NULL && mapped == None && ! window->overrideRedirect)
                {
                    long owner = windowPid (display, window->id);
                    if (owner == 0 || owner == (long) pid)
                    {
                        mapped = window->id;
                        mapMs = ms;
                        rssMap = residentKb (pid);
                        endMs = execMs + mapMs + (double) (afterMs > eventsMs ? afterMs : eventsMs);
                    }
                }
            }
            else if (event.type == UnmapNotify && event.xunmap.event == root)
            {
                window = findToplevel (event.xunmap.window);
                name = "UnmapNotify";
            }

            /* Only windows created after the start are followed. */
            if (window != NULL && eventsMs >= 0 && (mapped == None || ms <= mapMs + (double) eventsMs))
                printf ("event %.3f %s 0x%lx %d %d %d %d%s\n", ms, name, (unsigned long) window->id,
                        window->x, window->y, window->width, window->height,
                        window->overrideRedirect ? " override" : "");
        }

        double now = nowMs();
        if (mapped != None && afterMs > 0 && rssAfter < 0 && now - execMs >= mapMs + (double) afterMs)
            rssAfter = residentKb (pid);
        if (now >= endMs)
            break;
        if (waitpid (pid, &status, WNOHANG) == pid)
        {
            ended = 1;
            break;
        }
        struct pollfd connection = { ConnectionNumber (display), POLLIN, 0 };
        double wait = endMs - now;
        if (mapped != None && afterMs > 0 && rssAfter < 0 && execMs + mapMs + (double) afterMs - now < wait)
            wait = execMs + mapMs + (double) afterMs - now;
        poll (&connection, 1, wait < 20 ? (int) wait + 1 : 20);
    }

    if (mapped == None)
    {
        if (ended)
            fprintf (stderr, "MapWatch: the program ended (status %d) before its window was mapped\n", status);
        else
        {
            fprintf (stderr, "MapWatch: no window mapped within %ld ms\n", timeoutMs);
            if (! leaveRunning)
                endProgram (pid);
        }
        fflush (stdout);
        return ended ? 3 : 1;
    }

    printf ("window 0x%lx\n", (unsigned long) mapped);
    printf ("map_ms %.3f\n", mapMs);
    printf ("rss_map_kb %ld\n", rssMap);
    if (afterMs > 0)
        printf ("rss_after_kb %ld\n", rssAfter);
    fflush (stdout);

    if (! leaveRunning && ! ended)
        endProgram (pid);
    XCloseDisplay (display);
    return 0;
}
