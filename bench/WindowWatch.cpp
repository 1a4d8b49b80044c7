/*
 * Times a program's start on an X server. The constructor opens the display, requires the DAMAGE
 * extension and listens for window creation and mapping on the root window. time spawns the
 * program and reads events until its first top-level window, watched from creation, is mapped and
 * then damaged over its whole size. Both times are taken from just before the spawn. Afterwards it
 * can save that window as a PPM, destroys the damage objects, ends the program with SIGTERM, waits
 * for it and drops the events left over.
 */
#include "WindowWatch.h"

#include <QFile>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace moqian::bench {

namespace {

using Clock = std::chrono::steady_clock;
// A program that shows no fully drawn window within 20 seconds makes time return nullopt.
constexpr auto kTimeout = std::chrono::seconds(20);

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Windows vanish under the watcher (a program's helper windows, the program's exit): the errors
// that follow are expected, and Xlib's default handler would end the watcher.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// Starts the program with its output discarded; -1 when it cannot be started.
pid_t spawn(const QString& program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both stdout and stderr go to /dev/null, and the program gets only its own path as argv.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray path = QFile::encodeName(program);
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns nonzero on failure, which is reported here as pid −1.
    return failed ? -1 : pid;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    // waitpid blocks until the child has exited and reaps it.
    waitpid(pid, &status, 0);
}

void writeFrame(Display* display, Window window, const QString& path) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return;
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return;
    // The header is the binary RGB form, for example "P6\n640 480\n255\n", followed by three bytes
    // per pixel row by row.
    QByteArray ppm = QByteArray("P6\n") + QByteArray::number(image->width) + ' ' +
                     QByteArray::number(image->height) + "\n255\n";
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The pixel value is read as 0xRRGGBB: red from bits 16–23, green from bits 8–15 and
            // blue from bits 0–7.
            ppm.append(char(pixel >> 16 & 0xff)).append(char(pixel >> 8 & 0xff));
            ppm.append(char(pixel & 0xff));
        }
    }
    XDestroyImage(image);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(ppm);
}

} // namespace

WindowWatch::WindowWatch(const char* displayName) : m_display(XOpenDisplay(displayName)) {
    int errorBase = 0;
    // Without the extension the display is closed, so isOpen() is false and every later step is
    // skipped.
    if (m_display && !XDamageQueryExtension(m_display, &m_damageEvent, &errorBase)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
    if (!m_display)
        return;
    // The error handler is set for the whole process, not for this display only.
    XSetErrorHandler(ignoreError);
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
}

WindowWatch::~WindowWatch() {
    if (m_display)
        XCloseDisplay(m_display);
}

std::optional<StartTimes> WindowWatch::time(const QString& program, const QString& framePath) {
    // Nothing of an earlier program may be taken for this one's.
    XSync(m_display, True);
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(program);
    if (pid < 0)
        return std::nullopt;

    // Every new top-level window is watched from its creation, before it can be drawn on.
    std::map<Window, Damage> damages;
    Window mapped = 0;
    StartTimes times;
    bool painted = false;
    pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
    while (!painted && Clock::now() - start < kTimeout) {
        if (!XPending(m_display)) {
            // The poll waits at most 100 ms for the connection to become readable, so the timeout
            // is checked at least that often.
            poll(&connection, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(m_display, &event);
        // Override-redirect windows such as menus and tooltips are never watched. Creating the
        // damage object here catches drawing that happens before the map.
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
            damages[event.xcreatewindow.window] =
                XDamageCreate(m_display, event.xcreatewindow.window, XDamageReportBoundingBox);
            XFlush(m_display);
        } else if (event.type == MapNotify && !mapped && !event.xmap.override_redirect &&
                   damages.contains(event.xmap.window)) {
            // Only the first mapped window that was watched from its creation counts. Later maps
            // are ignored.
            times.mapped = msSince(start);
            mapped = event.xmap.window;
        } else if (event.type == m_damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            // One bounding-box event covering the whole window is a full paint. A 600×400 window
            // damaged over 600×400 counts, while 600×200 does not.
            if (damage.drawable == mapped && damage.area.width >= damage.geometry.width &&
                damage.area.height >= damage.geometry.height) {
                times.painted = msSince(start);
                painted = true;
            }
        }
    }
    if (painted && !framePath.isEmpty())
        writeFrame(m_display, mapped, framePath);
    for (const auto& [window, damage] : damages)
        XDamageDestroy(m_display, damage);
    stop(pid);
    // This drops the events from the program's exit, destroy notices included.
    XSync(m_display, True);
    if (!painted)
        return std::nullopt;
    return times;
}

} // namespace moqian::bench
