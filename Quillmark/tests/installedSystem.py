"""Set-up shared by the Python tests of the installed system: the Wine
environment of the test's own prefix, a display for the service's IPC window,
and the installation (scripts/install-demo.sh)."""
import os
import subprocess
import time


def install(source, build, prefix):
    """Installs the build into the prefix. Returns the environment for Wine
    programs of that prefix and the Xvfb started for it (None when the caller
    already has a display): terminate it at the end."""
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    xvfb = None
    if not env.get("DISPLAY"):
        # The service's IPC window needs a display.
        display = ":%d" % (100 + os.getpid() % 100)
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env["DISPLAY"] = display
        time.sleep(1)
    subprocess.run(["bash", os.path.join(source, "scripts", "install-demo.sh"), build, prefix],
                   env=env, stdout=subprocess.DEVNULL, check=True)
    return env, xvfb
