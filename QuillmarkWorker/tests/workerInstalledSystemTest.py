#!/usr/bin/env python3
"""The worker's switches on the real system, installed into a Wine prefix of
its own (scripts/install-demo.sh lays the files down): the tray monitor keeps
the signing service, the watchdog watches the monitor, and the worker is run
from the installation folder as the installer and the system's programs run it.

What the tests look at:
- processes, from Linux: /proc/<pid>/cmdline gives a Wine process's program as
  it was started and its arguments, its environment the prefix it belongs to;
- the worker's whole exit code, through exitCodeRunner.exe (wine hands back
  only its low 8 bits);
- log lines: a settings file beside the programs ("Log Level" 5) makes the
  worker, the monitor and the service log into one file, read back per
  Windows process id.

Every test begins with nothing of the system running and starts what it needs
with the worker; the prefix's Wine processes are ended at the end, also when a
test fails.

Usage: workerInstalledSystemTest.py --source <repo> --build <build folder> --prefix <Wine prefix>
"""
import argparse
import collections
import glob
import inspect
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

ARGS = None
installedSystem = None

PROGRAM_FOLDER = r"C:\Program Files\Velmora\Quillmark"
WORKER = PROGRAM_FOLDER + r"\VelmoraQuillmarkWorker.exe"
MONITOR_NAME = "velmoraquillmarkmonitor.exe"
SERVICE_NAME = "velmoraquillmark.exe"
WORKER_NAME = "velmoraquillmarkworker.exe"
SERVICE_PORT = 56446
LOG_FOLDER = r"C:\QuillmarkTestLogs"
# The lines every worker run begins with.
START_LINES = ("Log state: Enable", "Compile time: ", "Command: ")

Process = collections.namedtuple("Process", "pid program args")
WorkerRun = collections.namedtuple("WorkerRun", "windows_pid exit_code")
LogLine = collections.namedtuple("LogLine", "windows_pid prefix message")

LINE_PATTERN = re.compile(r"^\S+ \S+ \[[A-Z ]*\] \[(\d{5})-\d{5}\] (.*)$")


def linux_path(prefix, windows_path):
    return os.path.join(prefix, "drive_c", *windows_path[3:].split("\\"))


def system_processes(prefix):
    """The system's programs running in the prefix: Linux id, program file
    name in lower case, arguments."""
    def program(words):
        return re.split(r"[\\/]", words[0])[-1].lower()
    return [Process(pid, program(words), words[1:]) for pid, words in installedSystem.prefix_processes(
        prefix, lambda words: program(words) in (MONITOR_NAME, SERVICE_NAME, WORKER_NAME))]


def wait_until(condition, timeout, step=0.05):
    deadline = time.time() + timeout
    while True:
        result = condition()
        if result or time.time() > deadline:
            return result
        time.sleep(step)


class SystemLog:
    """The log lines that the installation's programs write into one file
    (a new file per day, so every "system" file of the folder is read)."""

    def __init__(self, folder):
        self.folder = folder

    def lines(self):
        parsed = []
        for path in sorted(glob.glob(os.path.join(self.folder, "system*"))):
            with open(path, "rb") as log:
                for raw in log.read().decode(errors="replace").splitlines():
                    match = LINE_PATTERN.match(raw)
                    if not match:
                        continue
                    text = match.group(2)
                    # Front-end lines read "[prefix][Tag] message".
                    prefix, cut = "", text.find("] ")
                    if text.startswith("[") and cut > 0:
                        prefix, text = text[1:text.find("]")], text[cut + 2:]
                    parsed.append(LogLine(int(match.group(1)), prefix, text))
        return parsed

    def mark(self):
        return len(self.lines())

    def messages(self, windows_pid=None, since=0, prefix_start=""):
        return [line.message for line in self.lines()[since:]
                if (windows_pid is None or line.windows_pid == windows_pid % 100000)
                and line.prefix.startswith(prefix_start)]

    def count(self, text, since=0, prefix_start=""):
        return sum(text in message for message in self.messages(since=since, prefix_start=prefix_start))


class InstalledWorkerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = os.path.abspath(ARGS.prefix)
        tools = os.path.join(ARGS.build, "tests", "workerInstalledSystemTest")
        cls.runner = os.path.join(tools, "exitCodeRunner.exe")
        cls.window_waiter = os.path.join(tools, "windowWaiter.exe")
        cls.built_worker = os.path.join(ARGS.build, "QuillmarkWorker", "VelmoraQuillmarkWorker.exe")
        cls.stand_in = os.path.join(ARGS.build, "standins", "companion", "companionStandIn.exe")
        for needed in (cls.runner, cls.window_waiter, cls.built_worker, cls.stand_in):
            if not os.path.isfile(needed):
                raise RuntimeError("%s is missing (build first)" % needed)
        with socket.socket() as probe:
            probe.settimeout(2)
            if probe.connect_ex(("127.0.0.1", SERVICE_PORT)) == 0:
                raise RuntimeError("port %d is already served by another program" % SERVICE_PORT)

        cls.env, cls.xvfb, cls.guard, cls.wine_log = None, None, None, None
        cls.addClassCleanup(cls.end_prefix)
        # Only the files: the tests start the system themselves.
        options = {}
        if "files_only" in inspect.signature(installedSystem.install).parameters:
            options["files_only"] = True
        cls.env, cls.xvfb = installedSystem.install(ARGS.source, ARGS.build, cls.prefix, **options)
        cls.guard_prefix()
        # One wineserver for the whole run keeps program starts quick.
        subprocess.run(["wineserver", "-p"], env=cls.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

        cls.program_folder = linux_path(cls.prefix, PROGRAM_FOLDER)
        cls.data_folder = linux_path(cls.prefix, r"C:\ProgramData\VelmoraQuillmark")
        log_folder = linux_path(cls.prefix, LOG_FOLDER)
        shutil.rmtree(log_folder, ignore_errors=True)
        os.makedirs(log_folder)
        with open(os.path.join(cls.program_folder, "VelmoraQuillmark.ini"), "wb") as settings:
            settings.write(("[VelmoraQuillmark]\r\nLog File=%s\\system.log\r\nLog Level=5\r\n" % LOG_FOLDER).encode())
        cls.log = SystemLog(log_folder)
        # Wine's error lines of the worker runs and of every program they start
        # (the monitor, the service, the watchdog and what its resets start),
        # beside the system's log: a program that crashed or was ended by Wine
        # leaves its only line there.
        cls.wine_log = open(os.path.join(log_folder, "wine.log"), "ab")
        cls.env["WINEDEBUG"] = installedSystem.WINE_ERROR_LINES

    @classmethod
    def guard_prefix(cls):
        """The system runs on after this script when it is killed (a time-out
        of the test run), holding the machine's ports: a guard outside the
        script's process group ends the prefix's Wine processes (and the
        Xvfb) once the script is gone."""
        xvfb = "kill %d 2>/dev/null;" % cls.xvfb.pid if cls.xvfb else ""
        cls.guard = subprocess.Popen(["sh", "-c", "while kill -0 %d 2>/dev/null; do sleep 1; done; wineserver -k; %s"
                                       % (os.getpid(), xvfb)], env=cls.env, start_new_session=True,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    @classmethod
    def end_prefix(cls):
        # Ended here, the guard cannot take a reused process id for the Xvfb.
        if cls.guard:
            cls.guard.kill()
            cls.guard.wait()
        if cls.env:
            subprocess.run(["wineserver", "-k"], env=cls.env)
        if cls.wine_log:
            cls.wine_log.close()
        if cls.xvfb:
            cls.xvfb.terminate()
            cls.xvfb.wait()

    def setUp(self):
        self.end_system()
        # "-uninstalldetect" deletes the worker it ran as.
        worker = os.path.join(self.program_folder, "VelmoraQuillmarkWorker.exe")
        if not os.path.exists(worker):
            shutil.copy(self.built_worker, worker)
        self.since = self.log.mark()

    def end_system(self):
        """Ends the system's programs from outside: worker runs (the watchdog
        among them) first, so that the monitor's end starts no reset."""
        for group in ((WORKER_NAME,), (MONITOR_NAME, SERVICE_NAME)):
            for process in self.processes(*group):
                try:
                    os.kill(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            if not wait_until(lambda: not self.processes(*group), 10):
                raise RuntimeError("still running: %s" % (self.processes(*group),))

    def processes(self, *programs):
        return [process for process in system_processes(self.prefix) if process.program in programs]

    def watchdogs(self):
        return [process for process in self.processes(WORKER_NAME)
                if [word.lower() for word in process.args] == ["-watchdog"]]

    def system(self):
        """Linux ids of the running monitors, services and watchdogs."""
        return ([process.pid for process in self.processes(MONITOR_NAME)],
                [process.pid for process in self.processes(SERVICE_NAME)],
                [process.pid for process in self.watchdogs()])

    def worker(self, line, timeout=60):
        """Runs the installed worker with the text after its name; its Windows
        process id and whole exit code."""
        with tempfile.TemporaryFile() as output:
            subprocess.run(["wine", self.runner, WORKER, line], env=self.env, stdin=subprocess.DEVNULL,
                           stdout=output, stderr=self.wine_log, timeout=timeout)
            output.seek(0)
            words = output.read().decode().split()
        self.assertEqual(len(words), 2, "the runner did not report the run of %r" % line)
        return WorkerRun(int(words[0]), int(words[1]))

    def run_messages(self, run):
        return self.log.messages(run.windows_pid, self.since, "QuillmarkWorker-")

    def assert_logged(self, run, text):
        messages = self.run_messages(run)
        self.assertTrue(any(text in message for message in messages), "%r not in %s" % (text, messages))

    def assert_only_start_lines(self, run, line):
        messages = self.run_messages(run)
        self.assertEqual(len(messages), len(START_LINES), messages)
        for message, start in zip(messages, START_LINES):
            self.assertTrue(message.startswith(start), messages)
        self.assertEqual(messages[-1], "Command: " + line)

    def single(self, program, timeout=30, besides=()):
        """Waits until exactly one process of the program runs that is none of
        the given ones; returns it."""
        def found():
            now = self.processes(program)
            return len(now) == 1 and now[0].pid not in besides and now[0]
        process = wait_until(found, timeout)
        self.assertTrue(process, "%s: %s" % (program, self.processes(program)))
        return process

    def assert_service_fresh(self, service):
        # The keeper's first start of a pass carries the counter "0".
        self.assertEqual(service.args, ["0"])

    def wait_for_monitor_window(self):
        """Instructions go to the monitor's window, which it makes only after
        its start-up update check; one sent before goes to lock mode, which
        nothing of the monitor receives under that name."""
        waiter = subprocess.run(["wine", self.window_waiter, "VelmoraQuillmarkMonitor.exe", "30000"], env=self.env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                timeout=60)
        self.assertEqual(waiter.returncode, 0, "the monitor made no window")

    def start_system(self):
        """Monitor and service, started as the installation starts them, the
        monitor ready for instructions."""
        run = self.worker("-start")
        self.assertEqual(run.exit_code, 0)
        monitor = self.single(MONITOR_NAME)
        service = self.single(SERVICE_NAME, timeout=60)
        self.wait_for_monitor_window()
        return run, monitor, service

    def reset_system(self, besides=((), (), ())):
        """Runs "-reset"; waits for exactly one monitor, service and watchdog,
        new against the given ones, and returns the run and their ids."""
        run = self.worker("-reset")
        self.assertEqual(run.exit_code, 0)
        self.assert_logged(run, "Stop area")
        self.assert_logged(run, "Reset complete")
        running = self.wait_for_one_each(besides, 60)
        return run, running

    def wait_for_one_each(self, besides, timeout):
        def settled():
            now = self.system()
            return all(len(pids) == 1 and pids[0] not in old for pids, old in zip(now, besides)) and now
        running = wait_until(settled, timeout)
        self.assertTrue(running, "monitors, services, watchdogs: %s" % (self.system(),))
        return running

    # ---- Service control through the running monitor ----------------------

    def test_start_stop_restart_through_the_real_monitor(self):
        run, monitor, service = self.start_system()
        # No monitor ran: the worker started it, and sent nothing.
        self.assert_logged(run, "hideNOWaitCommand: VelmoraQuillmarkMonitor.exe")
        self.assertFalse(any("Send message" in message for message in self.run_messages(run)))
        self.assert_service_fresh(service)

        STOPS, STARTS, RESTARTS, NOTHING = "stops", "starts", "restarts", "nothing"
        steps = [
            ("-stop", STOPS, "QuillmarkInstruction_Stop"),
            ("-START", STARTS, "QuillmarkInstruction_Start"),
            ("-STOP", STOPS, "QuillmarkInstruction_Stop"),
            ("-Start", STARTS, "QuillmarkInstruction_Start"),
            ("-Stop", STOPS, "QuillmarkInstruction_Stop"),
            ("-start", STARTS, "QuillmarkInstruction_Start"),
            ("-stop now", NOTHING, None),
            ("", NOTHING, None),
            ("-stop ", NOTHING, None),
            ("-monitorstart", NOTHING, None),
            ("-restart", RESTARTS, "QuillmarkInstruction_Restart"),
            ("-RESTART", RESTARTS, "QuillmarkInstruction_Restart"),
        ]
        for line, effect, instruction in steps:
            with self.subTest(line=line):
                since = self.log.mark()
                run = self.worker(line)
                self.assertEqual(run.exit_code, 0)
                if effect == NOTHING:
                    self.assert_only_start_lines(run, line)
                    time.sleep(1.5)
                    self.assertEqual([p.pid for p in self.processes(SERVICE_NAME)], [service.pid])
                else:
                    self.assert_logged(run, "Send message final result: Success")
                    self.assertEqual(self.log.count("Receive COPYDATA message: " + instruction, since,
                                                    "QuillmarkMonitor-"), 1)
                if effect == STOPS:
                    self.assertTrue(wait_until(lambda: not self.processes(SERVICE_NAME), 20),
                                    self.processes(SERVICE_NAME))
                    # Stopped means stopped: the monitor starts no new one.
                    time.sleep(3)
                    self.assertEqual(self.processes(SERVICE_NAME), [])
                elif effect in (STARTS, RESTARTS):
                    service = self.single(SERVICE_NAME, timeout=60,
                                          besides=[service.pid] if effect == RESTARTS else [])
                    self.assert_service_fresh(service)
                # Always the one monitor: a running one is instructed, never started again.
                self.assertEqual([p.pid for p in self.processes(MONITOR_NAME)], [monitor.pid])
                self.assertEqual(self.watchdogs(), [])
        self.assertEqual(self.log.count("Detected Quillmark crash", self.since), 0)

    # ---- Stop everything, reset ---------------------------------------------

    def test_reset_and_allstop(self):
        # From nothing running, then with the whole system running.
        first_run, first = self.reset_system()
        # It stays one of each: the new watchdog sees the new monitor alive.
        time.sleep(2.5)
        self.assertEqual(self.system(), first)
        second_run, second = self.reset_system(besides=first)
        time.sleep(2.5)
        self.assertEqual(self.system(), second)
        # The first watchdog was ended through its channel, not by a reset.
        self.assertEqual(self.log.count("Monitor is NOT alive", self.since), 0)
        self.assertGreaterEqual(self.log.count("Execute exit", self.since) +
                                self.log.count("Recivie Suicide message", self.since), 1)

        since = self.log.mark()
        run = self.worker("-AllStop")
        self.assertEqual(run.exit_code, 0)
        self.assert_logged(run, "Stop area")
        self.assertTrue(wait_until(lambda: self.system() == ([], [], []), 15), self.system())
        # Nothing comes back: the watchdog went first, so no reset followed.
        time.sleep(2.5)
        self.assertEqual(self.system(), ([], [], []))
        self.assertEqual(self.log.count("Monitor is NOT alive", since), 0)
        self.assertEqual(self.log.count("Reset complete", since), 0)

    # ---- Watchdog --------------------------------------------------------------

    def test_watchdog_resets_a_monitor_ended_by_force(self):
        def linux_kill(monitor):
            os.kill(monitor, signal.SIGKILL)

        def terminate_process(monitor):
            # taskkill /F ends it with TerminateProcess.
            subprocess.run(["wine", "taskkill", "/F", "/IM", "VelmoraQuillmarkMonitor.exe"], env=self.env,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

        _, running = self.reset_system()
        for name, end_by_force in (("Linux SIGKILL", linux_kill), ("TerminateProcess", terminate_process)):
            with self.subTest(ended_by=name):
                since = self.log.mark()
                old_monitor = running[0][0]
                end_by_force(old_monitor)
                self.assertTrue(wait_until(lambda: old_monitor not in self.system()[0], 10))
                ended = time.time()

                # A new monitor and a new watchdog within about two seconds:
                # up to a second until the probe, then the reset run with its
                # half-second pause, the end of the old service and the starts.
                # A loaded machine (the suite runs six tests at once) adds a
                # second or two to the program starts, hence the bound of 5 s.
                def back():
                    monitors, _, watchdogs = self.system()
                    return (len(monitors) == 1 and monitors[0] not in running[0] and
                            len(watchdogs) == 1 and watchdogs[0] not in running[2])
                self.assertTrue(wait_until(back, 10, step=0.02), self.system())
                self.assertLessEqual(time.time() - ended, 5.0)
                # And a new service, the old one having been ended by the reset.
                running = self.wait_for_one_each(running, 60)
                self.assert_service_fresh(self.processes(SERVICE_NAME)[0])
                time.sleep(2)
                self.assertEqual(self.system(), running)

                self.assertEqual(self.log.count("Monitor is NOT alive", since, "QuillmarkWorker-"), 1)
                self.assertEqual(self.log.count("Reset!", since, "QuillmarkWorker-"), 1)
                self.assertEqual(self.log.count("hideNOWaitCommand: VelmoraQuillmarkWorker.exe -reset", since), 1)
                self.assertEqual(self.log.count("Reset complete", since), 1)

    # ---- Uninstall detection ----------------------------------------------------

    def test_uninstall_detection_with_adapters_left_starts_the_service(self):
        _, monitor, service = self.start_system()
        stop = self.worker("-stop")
        self.assertEqual(stop.exit_code, 0)
        self.assertTrue(wait_until(lambda: not self.processes(SERVICE_NAME), 20))

        # An uninstaller that records whether it is started, and a library in
        # the data folder that a removal would delete.
        uninstaller = os.path.join(self.program_folder, "Uninstall Quillmark.exe")
        shutil.copy(self.stand_in, uninstaller)
        with open(uninstaller + ".options", "w") as options:
            options.write("--channel - --life 0\n")
        record = uninstaller + ".record"
        if os.path.exists(record):
            os.remove(record)
        left_library = os.path.join(self.data_folder, "leftover.dll")
        with open(left_library, "w") as library:
            library.write("left by an earlier version")
        adapter = os.path.join(self.program_folder, "Vel", "VelOrvTokenSignAdapter.dll")
        worker = os.path.join(self.program_folder, "VelmoraQuillmarkWorker.exe")
        try:
            since = self.log.mark()
            run = self.worker("-uninstalldetect %s\\Uninstall Quillmark.exe /un" % PROGRAM_FOLDER)
            self.assertEqual(run.exit_code, 0)
            self.assert_logged(run, "argv[0] = %s\\Uninstall Quillmark.exe" % PROGRAM_FOLDER)
            self.assert_logged(run, "Uninstall detect result: TotolSize = 1 MainSize = 0")
            self.assert_logged(run, "->MonitorStart")

            # The running monitor takes MonitorStart as Start: the service runs again.
            self.assertEqual(self.log.count("Receive COPYDATA message: QuillmarkInstruction_MonitorStart", since,
                                            "QuillmarkMonitor-"), 1)
            self.assert_service_fresh(self.single(SERVICE_NAME, timeout=60, besides=[service.pid]))
            self.assertEqual([p.pid for p in self.processes(MONITOR_NAME)], [monitor.pid])

            # Nothing was removed, and the worker deleted itself after its run.
            self.assertTrue(wait_until(lambda: not os.path.exists(worker), 15), "the worker file is still there")
            self.assertFalse(os.path.exists(record), "the uninstaller was started")
            self.assertTrue(os.path.exists(adapter))
            self.assertTrue(os.path.exists(left_library))
            self.assertTrue(os.path.exists(os.path.join(self.data_folder, "data.dat")))
        finally:
            for leftover in (uninstaller, uninstaller + ".options", record, left_library):
                if os.path.exists(leftover):
                    os.remove(leftover)


def main():
    global ARGS, installedSystem
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix", required=True)
    ARGS, rest = parser.parse_known_args()
    sys.path.insert(0, os.path.join(ARGS.source, "Quillmark", "tests"))
    import installedSystem as shared
    installedSystem = shared
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
