#!/usr/bin/env python3
"""The signing service as a bank's page uses it, in a real browser.

The installation is laid down into a Wine prefix of its own
(scripts/install-demo.sh) and the service is started there. Headless Chromium
opens pages served over HTTPS by this script; each page POSTs its requests to
the service with fetch, exactly as a bank's page does, and reports what it got
back to this script. A page from an origin in the adapter's allow-list opens a
session, calls a component function through the stand-in component, sets and
reads a channel value and closes the session; a page from an origin outside the
allow-list is refused with 61908.

Usage: browserEndToEndTest.py --source <repo> --build <build folder> --prefix <Wine prefix>
Run from a folder of its own: the service's log and the browsers' output are
left in its "run" folder.
"""
import argparse
import base64
import hashlib
import http.server
import json
import os
import re
import shutil
import socket
import ssl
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


class BrowserRoad(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The logs of a run (the service's, the browsers') stay in the working
        # folder until the next run; browser profiles and keys live elsewhere.
        cls.work = os.path.join(os.getcwd(), "run")
        cls.scratch = tempfile.mkdtemp(prefix="quillmark-browser-")
        cls.env, cls.xvfb = installedSystem.install(ARGS.source, ARGS.build, ARGS.prefix)
        # The service's log, switched on by the settings file beside it.
        cls.log_folder = os.path.join(cls.work, "logs")
        os.makedirs(cls.log_folder, exist_ok=True)
        for folder in (cls.work, cls.log_folder):
            for name in os.listdir(folder):
                if os.path.isfile(os.path.join(folder, name)):
                    os.remove(os.path.join(folder, name))
        program = os.path.join(ARGS.prefix, "drive_c", "Program Files", "Velmora", "Quillmark")
        log_file = run(["winepath", "-w", os.path.join(cls.log_folder, "service.log")], env=cls.env,
                       capture_output=True, text=True).stdout.strip()
        cls.settings = os.path.join(program, "VelmoraQuillmark.ini")
        with open(cls.settings, "w", newline="\r\n") as settings:
            settings.write("[VelmoraQuillmark]\nLog Level=5\nLog File=%s\n" % log_file)

        if service_listens():
            raise RuntimeError("port %d is already served by another program" % SERVICE_PORT)
        cls.service = subprocess.Popen(["wine", SERVICE_EXE, "0"], env=cls.env, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 90
        while not service_listens():
            if cls.service.poll() is not None or time.time() > deadline:
                raise RuntimeError("the service did not start (exit code %s)" % cls.service.poll())
            time.sleep(0.5)
        # The port is ours, not another service's that took it meanwhile.
        launched = "VelmoraQuillmark at 127.0.0.1:%d launch state: Success" % SERVICE_PORT
        while launched not in cls.service_log():
            if time.time() > deadline:
                raise RuntimeError("the service did not serve port %d itself" % SERVICE_PORT)
            time.sleep(0.5)

        cls.reports = Reports()
        cls.server, page_certificate = page_server(cls.scratch, cls.reports)
        cls.page_port = cls.server.server_address[1]
        cls.spki = ",".join([spki_hash(page_certificate), spki_hash(os.path.join(ARGS.build, "certs", "data.dat"))])

    @classmethod
    def tearDownClass(cls):
        try:
            # Stopped as the monitor stops it; it must end with 0.
            run(["wine", os.path.join(ARGS.build, "Quillmark", "stopService.exe")], env=cls.env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            cls.exit_code = cls.service.wait(timeout=30)
        except (subprocess.CalledProcessError, subprocess.TimeoutExpired):
            cls.service.kill()
            cls.exit_code = None
        finally:
            cls.server.shutdown()
            subprocess.run(["wineserver", "-k"], env=cls.env)
            if cls.xvfb:
                cls.xvfb.terminate()
            os.remove(cls.settings)
            shutil.rmtree(cls.scratch, ignore_errors=True)
        if cls.exit_code != 0:
            raise AssertionError("the service ended with %s after Stop" % cls.exit_code)

    def browse(self, host):
        """Opens the page of that host in a fresh headless Chromium; its report."""
        origin = "https://%s:%d" % (host, self.page_port)
        profile = tempfile.mkdtemp(prefix="profile-", dir=self.scratch)
        browser = subprocess.Popen([
            "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + profile, "--enable-logging=stderr",
            "--host-resolver-rules=MAP %s 127.0.0.1, MAP %s 127.0.0.1" % (ALLOWED_HOST, OUTSIDE_HOST),
            "--ignore-certificate-errors-spki-list=" + self.spki,
            origin + "/"], stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.work, host + ".log"), "w"))
        try:
            report = self.reports.wait_for(origin, 60)
        finally:
            browser.terminate()
            try:
                browser.wait(timeout=10)
            except subprocess.TimeoutExpired:
                browser.kill()
        self.assertIsNotNone(report, "no report from the page of " + origin)
        self.assertNotIn("error", report)
        return origin, report

    @classmethod
    def service_log(cls):
        text = ""
        for name in sorted(os.listdir(cls.log_folder)):
            with open(os.path.join(cls.log_folder, name), encoding="utf-8", errors="replace") as log:
                text += log.read()
        return text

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

    def test_origin_outside_the_allow_list_is_refused(self):
        origin, steps = self.browse(OUTSIDE_HOST)
        self.assertEqual(steps["echo"]["status"], 200)
        self.assertEqual(steps["echo"]["result"], "61908")
        self.assertNotIn("SessionID", steps["echo"])
        self.assertEqual(set(steps), {"echo"})
        self.assertIn("[VelmoraQuillmark][Normal] Origin: " + origin + "\n", self.service_log())


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
