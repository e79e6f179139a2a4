"""Set-up shared by the Python tests of the installed system: the Wine
environment of the test's own prefix, a display for the monitor and the IPC
windows, the installation (scripts/install-demo.sh) and the end of it all."""
import collections
import os
import socket
import subprocess
import time

PROGRAM_FOLDER = r"C:\Program Files\Velmora\Quillmark"
WORKER_EXE = PROGRAM_FOLDER + r"\VelmoraQuillmarkWorker.exe"
SYSTEM_PROGRAMS = ("VelmoraQuillmark.exe", "VelmoraQuillmarkMonitor.exe", "VelmoraQuillmarkWorker.exe")
SERVICE_PORTS = (56446, 56546, 56646)
# Wine's channels for a log of the system's programs: only its error lines
# (what a program that crashed or was ended by Wine leaves).
WINE_ERROR_LINES = "-all,err+all"


def wait_until_ports_free(timeout=60):
    """Waits until nothing accepts connections on the service's ports (a
    listener that outlived its process included); raises when one stays taken."""
    deadline = time.time() + timeout
    while True:
        taken = []
        for port in SERVICE_PORTS:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                taken.append(port)
            except OSError:
                pass
        if not taken:
            return
        if time.time() >= deadline:
            raise RuntimeError("port %d on 127.0.0.1 still accepts connections: a listener of an earlier "
                               "service (or another program) holds it" % taken[0])
        time.sleep(0.2)


def free_display():
    for number in range(100, 200):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
            return ":%d" % number
    raise RuntimeError("no free X display number")


def install(source, build, prefix, files_only=False, log_file=None, wine_log=None):
    """Installs the build into the prefix; unless files_only, the system is
    started as the installer starts it and runs when this returns. log_file:
    the system's log (install-demo.sh --log); wine_log: where Wine's error
    lines of the system's programs are appended (--wine-log). Returns the
    environment for Wine programs of that prefix and the Xvfb started for it
    (None when the caller already has a display): give both to stop()."""
    wait_until_ports_free()
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    xvfb = None
    if not env.get("DISPLAY"):
        display = free_display()
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env["DISPLAY"] = display
        time.sleep(1)
    command = ["bash", os.path.join(source, "scripts", "install-demo.sh")]
    if files_only:
        command.append("--files-only")
    if log_file:
        command += ["--log", log_file]
    if wine_log:
        command += ["--wine-log", wine_log]
    try:
        subprocess.run(command + [build, prefix], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       check=True)
    except subprocess.CalledProcessError:
        stop(env, xvfb, False)
        raise
    return env, xvfb


def prefix_processes(prefix, is_program):
    """(Linux id, command line words) of the processes of that prefix whose
    words is_program accepts. A process that has ended but is not yet reaped
    has an empty command line and is not among them. Nor is the copy of a
    program that Wine forks to start another one: until it replaces itself by
    the new program it has the forking program's command line, and one thread
    (fork copies only the calling one)."""
    found = []
    marker = ("WINEPREFIX=" + prefix).encode()
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % name, "rb") as cmdline:
                words = cmdline.read().decode(errors="replace").split("\0")
            while words and not words[-1]:
                words.pop()
            if not words or not is_program(words):
                continue
            with open("/proc/%s/environ" % name, "rb") as environ:
                if marker not in environ.read().split(b"\0"):
                    continue
            found.append((int(name), words, len(os.listdir("/proc/%s/task" % name))))
        except OSError:
            pass
    command_lines = collections.Counter(tuple(words) for _, words, _ in found)
    return [(pid, words) for pid, words, threads in found if threads > 1 or command_lines[tuple(words)] == 1]


def system_processes(prefix):
    """Linux ids of the system's programs running in that prefix."""
    return [pid for pid, _ in prefix_processes(
        prefix, lambda words: any(program in "\0".join(words) for program in SYSTEM_PROGRAMS))]


def stop(env, xvfb, allstop=True):
    """Stops the system with "-allstop" (when asked), then ends the prefix's
    Wine processes and the Xvfb. Returns the ids of the system's programs
    that -allstop left running."""
    left = []
    try:
        if allstop:
            subprocess.run(["wine", WORKER_EXE, "-allstop"], env=env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            deadline = time.time() + 10
            left = system_processes(env["WINEPREFIX"])
            while left and time.time() < deadline:
                time.sleep(0.2)
                left = system_processes(env["WINEPREFIX"])
    finally:
        subprocess.run(["wineserver", "-k"], env=env)
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    return left
