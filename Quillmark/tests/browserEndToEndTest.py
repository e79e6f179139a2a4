#!/usr/bin/env python3
"""The signing service as a bank's page uses it, in a real browser.

The installation is laid down into a Wine prefix of its own and started as
the installer starts it (scripts/install-demo.sh): the worker imports the CA
pair and resets the system, the tray monitor starts the service and keeps it,
the watchdog watches the monitor. Headless Chromium opens pages served over
HTTPS by this script; each page POSTs its requests to the service with fetch,
exactly as a bank's page does, and reports what it got back to this script.
The browser trusts the service through the project's own root and
intermediate CA in its NSS certificate database, nothing else (only the test
pages' own certificate is let through by its key). A page from an origin in
the adapter's allow-list opens a session, calls a component function through
the stand-in component, sets and reads a channel value and closes the
session; a page from an origin outside the allow-list is refused with 61908.

Then the installation under faults, each seen from the page and from the
monitor's log: a crash of the service (a remote thread at address 0), the
service ended from Linux, the monitor ended by force, and the monitor's Stop
and Start menu commands.

Usage: browserEndToEndTest.py --source <repo> --build <build folder> --prefix <Wine prefix>
Run from a folder of its own: the system's log and Wine's error lines of its
programs ("run/logs") and the browsers' output are left in its "run" folder.
"""
import argparse
import base64
import functools
import hashlib
import http.server
import json
import os
import re
import shutil
import signal
import socket
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import installedSystem

ARGS = None
SERVICE_PORT = 56446
ALLOWED_HOST = "www.velmora.example"
OUTSIDE_HOST = "www.outside.example"
ADAPTER_PATH_ID = "E3349C2F8216490B8BEE8D891EB51ECE"
SERVICE_EXE = r"C:\Program Files\Velmora\Quillmark\VelmoraQuillmark.exe"
SYSTEM_LOG = "quillmark"  # the log writer adds the date to the name
WATCHDOG_RESET = "Monitor is NOT alive"
# A crashed service writes its dump and ends within a second or so; far
# longer is a hang.
CRASH_END_SECONDS = 30

# The page: one road through the service, reported back to /report.
PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>Quillmark road</title></head>
<body><pre id="out">running</pre>
<script>
const service = "https://127.0.0.1:%(port)d/";
async function call(request) {
  // The field is the Base64 of the JSON; URLSearchParams escapes + / =.
  const body = new URLSearchParams({Parameter: btoa(JSON.stringify(request))});
  const answer = await fetch(service, {method: "POST", body});
  const values = await answer.json();
  const decoded = {status: answer.status};
  for (const [key, value] of Object.entries(values)) decoded[key] = atob(value);
  return decoded;
}
async function road() {
  const steps = {};
  try {
    steps.echo = await call({FunctionName: "QuillmarkEcho", SessionId: "", PathID: "%(pathId)s",
                             minServerVersion: "3.0.0.0", InstallerName: "VelmoraQuillmarkInstaller"});
    const session = steps.echo.SessionID;
    if (session) {
      steps.sign = await call({FunctionName: "P11Sign", SessionId: session, hStore: "1",
                               strData: "to be signed", signcodepage: "65001", iFlags: "0", iHashFlag: "0"});
      steps.set = await call({FunctionName: "setQuillmarkValue", SessionId: session, channel: "roadChannel",
                              domain_list: "*.velmora.example", value: "kept value", timeout: "5"});
      steps.get = await call({FunctionName: "getQuillmarkValue", SessionId: session, channel: "roadChannel"});
      steps.close = await call({FunctionName: "QuillmarkClose", SessionId: session});
    }
  } catch (failure) {
    steps.error = String(failure);
  }
  document.getElementById("out").textContent = JSON.stringify(steps);
  await fetch("/report", {method: "POST", headers: {"Content-Type": "application/json"},
                          body: JSON.stringify({origin: location.origin, steps})});
}
road();
</script></body></html>
"""


def run(command, **kwargs):
    return subprocess.run(command, check=True, **kwargs)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def spki_hash(certificate):
    """Base64 of the SHA-256 of the certificate's SubjectPublicKeyInfo."""
    public = run(["openssl", "x509", "-in", certificate, "-noout", "-pubkey"], capture_output=True).stdout
    der = run(["openssl", "pkey", "-pubin", "-outform", "der"], input=public, capture_output=True).stdout
    return base64.b64encode(hashlib.sha256(der).digest()).decode()


def dump_exception_code(path):
    """The exception code a minidump records; None when the file is no
    minidump or has no exception stream."""
    with open(path, "rb") as dump:
        data = dump.read()
    if len(data) < 32 or data[:4] != b"MDMP":
        return None
    streams, directory = struct.unpack_from("<II", data, 8)
    for index in range(streams):
        kind, _, rva = struct.unpack_from("<III", data, directory + index * 12)
        if kind == 6:  # ExceptionStream: thread id, alignment, then the record's code
            return struct.unpack_from("<I", data, rva + 8)[0]
    return None


def without_reset(case):
    """A case the watchdog must not reset: when the system's log shows that it
    did during the case, the case fails saying so, whatever else failed."""
    @functools.wraps(case)
    def checked(self):
        start = len(self.service_log())
        try:
            case(self)
        except BaseException as failure:
            self.fail_if_reset(start, failure)
            raise
        self.fail_if_reset(start)
    return checked


def service_listens():
    context = ssl.create_default_context()
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    try:
        with socket.create_connection(("127.0.0.1", SERVICE_PORT), timeout=2) as raw:
            with context.wrap_socket(raw):
                return True
    except OSError:
        return False


class Reports:
    def __init__(self):
        self.by_origin = {}
        self.changed = threading.Condition()

    def add(self, report):
        with self.changed:
            self.by_origin[report["origin"]] = report["steps"]
            self.changed.notify_all()

    def wait_for(self, origin, seconds):
        with self.changed:
            self.changed.wait_for(lambda: origin in self.by_origin, timeout=seconds)
            return self.by_origin.get(origin)


def page_server(work, reports):
    """The bank's pages over HTTPS on 127.0.0.1, under both host names."""
    key, certificate = os.path.join(work, "page.key"), os.path.join(work, "page.pem")
    run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
         "-keyout", key, "-out", certificate, "-days", "2", "-subj", "/CN=" + ALLOWED_HOST,
         "-addext", "subjectAltName=DNS:%s,DNS:%s" % (ALLOWED_HOST, OUTSIDE_HOST)],
        capture_output=True)

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            body = (PAGE % {"port": SERVICE_PORT, "pathId": ADAPTER_PATH_ID}).encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            reports.add(json.loads(self.rfile.read(length)))
            self.send_response(204)
            self.end_headers()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", free_port()), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, certificate


def nss_database(home, certificates):
    """An NSS certificate database in home/.pki/nssdb, where Chromium on Linux
    reads the user's trust: the root as a trusted CA, the intermediate known."""
    database = "sql:" + os.path.join(home, ".pki", "nssdb")
    os.makedirs(os.path.join(home, ".pki", "nssdb"))
    run(["certutil", "-N", "-d", database, "--empty-password"], capture_output=True)
    for name, trust in (("rootCA.pem", "C,,"), ("intermediateCA.pem", ",,")):
        run(["certutil", "-A", "-d", database, "-n", "Quillmark " + name, "-t", trust, "-a",
             "-i", os.path.join(certificates, name)], capture_output=True)


class BrowserRoad(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The logs of a run (the system's, the browsers') stay in the working
        # folder until the next run; browser profiles and keys live elsewhere.
        cls.work = os.path.join(os.getcwd(), "run")
        cls.scratch = tempfile.mkdtemp(prefix="quillmark-browser-")
        cls.log_folder = os.path.join(cls.work, "logs")
        cls.wine_log = os.path.join(cls.log_folder, "wine.log")
        os.makedirs(cls.log_folder, exist_ok=True)
        for folder in (cls.work, cls.log_folder):
            for name in os.listdir(folder):
                if os.path.isfile(os.path.join(folder, name)):
                    os.remove(os.path.join(folder, name))
        # The crash-dump handler writes into C:\tmp when that folder exists.
        cls.dump_folder = os.path.join(ARGS.prefix, "drive_c", "tmp")
        shutil.rmtree(cls.dump_folder, ignore_errors=True)
        os.makedirs(cls.dump_folder)
        if service_listens():
            raise RuntimeError("port %d is already served by another program" % SERVICE_PORT)
        cls.env, cls.xvfb = installedSystem.install(ARGS.source, ARGS.build, ARGS.prefix,
                                                    log_file=os.path.join(cls.log_folder, SYSTEM_LOG + ".log"),
                                                    wine_log=cls.wine_log)
        try:
            # The port is ours, not another service's that took it meanwhile.
            cls.wait_for_log(0, "VelmoraQuillmark at 127.0.0.1:%d launch state: Success" % SERVICE_PORT, 60)
            cls.reports = Reports()
            cls.server, page_certificate = page_server(cls.scratch, cls.reports)
            cls.page_port = cls.server.server_address[1]
            # Only the test pages' own certificate is let through by its key.
            cls.page_spki = spki_hash(page_certificate)
            cls.home = os.path.join(cls.scratch, "home")
            nss_database(cls.home, os.path.join(ARGS.build, "certs"))
        except BaseException:
            installedSystem.stop(cls.env, cls.xvfb)
            raise

    @classmethod
    def tearDownClass(cls):
        try:
            cls.server.shutdown()
            left = installedSystem.stop(cls.env, cls.xvfb)
        finally:
            shutil.rmtree(cls.scratch, ignore_errors=True)
        if left:
            raise AssertionError("-allstop left programs of the system running: %s" % left)

    def setUp(self):
        # Each case starts from a running system, whatever the one before did.
        self.wait_answering()

    def browse(self, host, answered=True):
        """Opens the page of that host in a fresh headless Chromium; its report.
        answered: the page must have got its answers, else it must have failed
        to reach the service."""
        origin = "https://%s:%d" % (host, self.page_port)
        with self.reports.changed:
            self.reports.by_origin.pop(origin, None)
        profile = tempfile.mkdtemp(prefix="profile-", dir=self.scratch)
        with open(os.path.join(self.work, host + ".log"), "a") as output:
            browser = subprocess.Popen([
                "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + profile, "--enable-logging=stderr",
                "--host-resolver-rules=MAP %s 127.0.0.1, MAP %s 127.0.0.1" % (ALLOWED_HOST, OUTSIDE_HOST),
                "--ignore-certificate-errors-spki-list=" + self.page_spki,
                origin + "/"], env=dict(os.environ, HOME=self.home), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=output)
            try:
                report = self.reports.wait_for(origin, 60)
            finally:
                browser.terminate()
                try:
                    browser.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    browser.kill()
                    browser.wait()
        self.assertIsNotNone(report, "no report from the page of " + origin)
        if answered:
            self.assertNotIn("error", report)
        else:
            # fetch rejects with a TypeError when the connection is refused.
            self.assertEqual(set(report), {"error"}, report)
            self.assertIn("Failed to fetch", report["error"])
        return origin, report

    def assert_page_answered(self):
        """A new session of the allowed page's road is answered."""
        _, steps = self.browse(ALLOWED_HOST)
        self.assertEqual(steps["echo"]["result"], "0")
        self.assertRegex(steps["echo"]["SessionID"], r"^[0-9A-Z]{8}_SID$")
        self.assertEqual(steps["get"]["result"], "kept value")

    @classmethod
    def wait_for_log(cls, start, text, seconds):
        """Waits until the log holds text after the offset start; the log."""
        deadline = time.time() + seconds
        while True:
            log = cls.service_log()
            if text in log[start:]:
                return log
            if time.time() > deadline:
                raise AssertionError("not in the log after %d s: %r" % (seconds, text))
            time.sleep(0.2)

    def wait_while(self, condition, seconds, message, step=0.2):
        """Polls until condition() is false, failing with message after that
        many seconds; the seconds it took."""
        begun = time.time()
        while condition():
            self.assertLess(time.time() - begun, seconds, message)
            time.sleep(step)
        return time.time() - begun

    def wait_answering(self, seconds=60):
        self.wait_while(lambda: not service_listens(), seconds, "the service does not answer again")

    def programs(self, name):
        """Linux ids of that program of the system in the test's prefix."""
        found = []
        for pid in installedSystem.system_processes(ARGS.prefix):
            try:
                with open("/proc/%d/cmdline" % pid, "rb") as cmdline:
                    if name.encode() in cmdline.read():
                        found.append(pid)
            except OSError:
                pass
        return found

    def tool(self, name, *arguments):
        """Runs a Windows helper of the build; its exit code."""
        return subprocess.run(["wine", os.path.join(ARGS.build, "Quillmark", name)] + list(arguments),
                              env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=60).returncode

    @classmethod
    def service_log(cls):
        text = ""
        for name in sorted(os.listdir(cls.log_folder)):
            if not name.startswith(SYSTEM_LOG):
                continue
            with open(os.path.join(cls.log_folder, name), encoding="utf-8", errors="replace") as log:
                text += log.read()
        return text

    def fail_if_reset(self, start, failure=None):
        log = self.service_log()[start:]
        if WATCHDOG_RESET in log:
            line = next(line for line in log.splitlines() if WATCHDOG_RESET in line)
            raise AssertionError("the watchdog reset the system during this case (%s); Wine's error lines of the "
                                 "programs are in %s" % (line, self.wine_log)) from failure

    @without_reset
    def test_allowed_origin_takes_the_whole_road(self):
        origin, steps = self.browse(ALLOWED_HOST)
        echo = steps["echo"]
        self.assertEqual(echo["status"], 200)
        self.assertEqual(echo["result"], "0")
        self.assertRegex(echo["SessionID"], r"^[0-9A-Z]{8}_SID$")
        self.assertEqual(echo["ServerVersion"], "3.0.23.0721")
        self.assertEqual(echo["LibVersion"], "1,0,24,205")
        self.assertEqual(echo["InstallerVersion"], "3.0.23.0721")
        # The stand-in component answers an empty text by default.
        self.assertEqual(steps["sign"], {"status": 200, "result": ""})
        self.assertEqual(steps["set"]["result"], "0")
        self.assertEqual(steps["get"]["result"], "kept value")
        self.assertEqual(steps["close"]["status"], 200)

        log = self.service_log()
        # The origin reached the service as the browser sent it, and the
        # component function ran through the stand-in.
        self.assertIn("[VelmoraQuillmark][Normal] Origin: " + origin + "\n", log)
        self.assertIn("QuillmarkUnlock url: " + origin, log)
        self.assertIn("Finish component func: ", log)
        self.assertIn("Release Session id: " + echo["SessionID"], log)

    @without_reset
    def test_origin_outside_the_allow_list_is_refused(self):
        origin, steps = self.browse(OUTSIDE_HOST)
        self.assertEqual(steps["echo"]["status"], 200)
        self.assertEqual(steps["echo"]["result"], "61908")
        self.assertNotIn("SessionID", steps["echo"])
        self.assertEqual(set(steps), {"echo"})
        self.assertIn("[VelmoraQuillmark][Normal] Origin: " + origin + "\n", self.service_log())

    # ---- the installation under faults: the monitor's keeper starts the
    # service again as its exit-code table says, and the page is answered.

    def wait_for_new_service(self, old, seconds=30):
        """Waits for a service process other than the old ones; its id."""
        deadline = time.time() + seconds
        while True:
            new = [pid for pid in self.programs("VelmoraQuillmark.exe") if pid not in old]
            if new:
                return new[0]
            self.assertLess(time.time(), deadline, "the keeper did not start the service again")
            time.sleep(0.02)

    def answered_before_the_fault(self):
        """The page is answered by the one running service; the log's length
        and that service's id."""
        self.assert_page_answered()
        old = self.programs("VelmoraQuillmark.exe")
        self.assertEqual(len(old), 1, "one service runs")
        return len(self.service_log()), old

    def assert_started_with(self, pid, counter):
        """Wine shows a program's Windows arguments as its Linux ones."""
        with open("/proc/%d/cmdline" % pid, "rb") as cmdline:
            words = [word.decode() for word in cmdline.read().split(b"\0") if word]
        # Until Wine has set them, the loader's path comes first.
        self.assertEqual(words[-2:], ["VelmoraQuillmark.exe", counter])

    @without_reset
    def test_crashed_service_is_started_again_with_its_dump_written(self):
        start, old = self.answered_before_the_fault()
        dumps = set(os.listdir(self.dump_folder))
        # An access violation: a thread of the service that starts at address 0.
        self.assertEqual(self.tool("crashProcess.exe", "VelmoraQuillmark.exe"), 0)
        # The crashed service writes its dump, then ends.
        ended = self.wait_while(lambda: old[0] in self.programs("VelmoraQuillmark.exe"), CRASH_END_SECONDS,
                                "the crashed service still runs %d s after the crash" % CRASH_END_SECONDS, step=0.02)
        written = sorted(name for name in set(os.listdir(self.dump_folder)) - dumps if name.endswith(".dmp"))
        self.assertEqual(len(written), 1, "one new dump in C:\\tmp: %s" % written)
        dump = os.path.join(self.dump_folder, written[0])
        size = os.path.getsize(dump)
        sys.stderr.write("crash dump: the service ended %.2f s after the crash; %s, %d bytes\n"
                         % (ended, written[0], size))
        self.assertGreater(size, 0, "the dump is empty")
        self.assertEqual(dump_exception_code(dump), 0xC0000005, "the dump records the access violation")
        self.assert_started_with(self.wait_for_new_service(old), "1")
        # The keeper read a negative exit code and started the service with
        # "1", which the service takes for a start after a crash.
        log = self.wait_for_log(start, "Detected Quillmark crash", 60)[start:]
        code = re.search(r"\[QuillmarkMonitor-[^\]]*\]\[Error\] Quillmark error: (-?\d+)", log)
        self.assertIsNotNone(code, "the keeper logged no exit code")
        self.assertLess(int(code.group(1)), 0)
        self.assertLess(log.index(code.group(0)), log.index("Detected Quillmark crash"))
        self.wait_answering()
        self.assert_page_answered()

    @without_reset
    def test_service_ended_from_outside_is_started_again_after_600_ms(self):
        start, old = self.answered_before_the_fault()
        # Under Wine the waiting keeper reads exit code 0 for a Linux kill:
        # an orderly end, after which it waits 100 + 500 ms and starts the
        # service with "1".
        os.kill(old[0], signal.SIGKILL)
        ended = time.time()
        new = self.wait_for_new_service(old)
        gap = time.time() - ended
        self.assert_started_with(new, "1")
        self.assertGreaterEqual(gap, 0.55)
        self.assertLess(gap, 2.5)
        log = self.wait_for_log(start, "Detected Quillmark crash", 60)[start:]
        self.assertIn("Start Quillmark main program", log)
        self.assertNotIn("Quillmark error: ", log)
        self.wait_answering()
        self.assert_page_answered()

    def test_monitor_ended_by_force_is_followed_by_a_reset(self):
        start, services = self.answered_before_the_fault()
        monitors = self.programs("VelmoraQuillmarkMonitor.exe")
        self.assertEqual(len(monitors), 1, "one monitor runs")
        for pid in monitors:
            os.kill(pid, signal.SIGKILL)
        # The watchdog takes the monitor's lock and runs "-reset": a new
        # monitor, a new service, a new watchdog.
        log = self.wait_for_log(start, "Reset complete", 60)[start:]
        self.assertIn("Stop area", log)
        # The new monitor's keeper starts the service.
        self.wait_for_log(start + log.index("Reset complete"), "Start Quillmark main program", 60)
        self.wait_for_new_service(services)
        new_monitors = self.programs("VelmoraQuillmarkMonitor.exe")
        self.assertEqual(len(new_monitors), 1)
        self.assertNotEqual(new_monitors, monitors)
        self.assertEqual(len(self.programs("-watchdog")), 1, "one watchdog runs after the reset")
        self.wait_answering()
        self.assert_page_answered()

    @without_reset
    def test_stop_and_start_menu_commands(self):
        self.assert_page_answered()
        start = len(self.service_log())
        self.assertEqual(self.tool("monitorCommand.exe", "61001"), 0)
        self.wait_for_log(start, "Click Quillmark Stop", 30)
        self.wait_while(lambda: self.programs("VelmoraQuillmark.exe"), 30, "the service still runs after Stop")
        with self.assertRaises(ConnectionRefusedError):
            socket.create_connection(("127.0.0.1", SERVICE_PORT), timeout=2).close()
        self.browse(ALLOWED_HOST, answered=False)
        # Stopped stays stopped.
        time.sleep(2)
        self.assertEqual(self.programs("VelmoraQuillmark.exe"), [])

        start = len(self.service_log())
        self.assertEqual(self.tool("monitorCommand.exe", "61002"), 0)
        self.wait_for_log(start, "Click Quillmark Start", 30)
        self.wait_for_log(start, "Start Quillmark main program", 30)
        self.wait_answering()
        self.assert_page_answered()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
