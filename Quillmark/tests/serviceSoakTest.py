#!/usr/bin/env python3
"""A working day of page loads against the installed service.

Every new session loads a fresh copy of the adapter library and its end
unloads it again. The installation's files are laid down into a Wine prefix of its own
(scripts/install-demo.sh --files-only), the service is started there by this
test as the monitor's keeper starts it (no log; no monitor, whose keeper
would start it again after the Stop that ends the test) and driven over one keep-alive TLS connection, as a browser keeps it, through
far more new sessions than a Windows process has thread-local storage indexes
(1,088): first with the 32 slots recycled oldest first, then as pairs of a
new session and "QuillmarkForceRelease". Every answer must be right, the
service must still run at the end, and it must end with 0 when stopped. A copy
whose load left a TLS index behind ended the service with exit code 3 after
about a thousand sessions.

Usage: serviceSoakTest.py --source <repo> --build <build folder> --prefix <Wine prefix>
"""
import argparse
import os
import subprocess
import sys
import time
import unittest

import installedSystem

ARGS = None
SERVICE_PORT = 56446
SERVICE_EXE = r"C:\Program Files\Velmora\Quillmark\VelmoraQuillmark.exe"
SLOTS = 32
# Each road alone loads more copies than there are TLS indexes; the two run in
# one service process.
SESSIONS = 1200


def listening(port):
    return subprocess.run([sys.executable, os.path.join(ARGS.source, "scripts", "tls-listening.py"),
                           str(port)]).returncode == 0


class ServiceSoak(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The service alone, started by this test as the monitor's keeper starts it.
        cls.env, cls.xvfb = installedSystem.install(ARGS.source, ARGS.build, ARGS.prefix, files_only=True)
        if listening(SERVICE_PORT):
            raise RuntimeError("port %d is already served by another program" % SERVICE_PORT)
        # Wine's error lines of the service (a crash leaves its only line there).
        with open("wine.log", "wb") as wine_log:
            cls.service = subprocess.Popen(["wine", SERVICE_EXE, "0"], env=dict(cls.env, WINEDEBUG=installedSystem.WINE_ERROR_LINES),
                                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=wine_log)
        deadline = time.time() + 90
        while not listening(SERVICE_PORT):
            if cls.service.poll() is not None or time.time() > deadline:
                raise RuntimeError("the service did not start (exit code %s)" % cls.service.poll())
            time.sleep(0.5)
        cls.page = client.connection(SERVICE_PORT)

    @classmethod
    def tearDownClass(cls):
        try:
            cls.page.close()
            # Stopped as the monitor stops it; it must end with 0.
            subprocess.run(["wine", os.path.join(ARGS.build, "Quillmark", "stopService.exe")], env=cls.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            exit_code = cls.service.wait(timeout=60)
        except subprocess.TimeoutExpired:
            cls.service.kill()
            exit_code = None
        finally:
            installedSystem.stop(cls.env, cls.xvfb, allstop=False)
        if exit_code != 0:
            raise AssertionError("the service ended with %s after Stop" % exit_code)

    def call(self, request):
        try:
            return client.post(self.page, client.body_of(request))
        except (OSError, RuntimeError, client.http.client.HTTPException) as error:
            self.fail("no answer to %s (%s); the service's exit code: %s" % (request["FunctionName"], error,
                                                                          self.service.poll()))

    def new_session(self):
        answer = self.call({"FunctionName": "QuillmarkEcho", "SessionId": "", "PathID": client.ADAPTER_PATH_ID,
                            "minServerVersion": "3.0.0.0"})
        self.assertEqual(answer.get("result"), "0", answer)
        self.assertTrue(answer.get("SessionID"), answer)
        self.assertTrue(answer.get("LibVersion"), answer)
        return answer

    def echo_on(self, session):
        """An echo naming the session and no adapter: a live session answers
        its versions, a released one cannot be opened again (61009)."""
        return self.call({"FunctionName": "QuillmarkEcho", "SessionId": session})

    def still_running(self):
        self.assertIsNone(self.service.poll(), "the service ended with %s" % self.service.poll())

    def test_a_slots_recycled_oldest_first(self):
        seen, live = set(), []
        version = None
        for i in range(SESSIONS):
            answer = self.new_session()
            self.assertNotIn(answer["SessionID"], seen, "session id given twice, new session %d" % i)
            seen.add(answer["SessionID"])
            self.assertEqual(answer["LibVersion"], version or answer["LibVersion"], "new session %d" % i)
            version = answer["LibVersion"]
            live = (live + [answer["SessionID"]])[-SLOTS:]
        self.still_running()
        # Oldest first: exactly the last 32 sessions are still open.
        for session in live:
            answer = self.echo_on(session)
            self.assertEqual((answer.get("result"), answer.get("LibVersion")), ("0", version), session)
        evicted = sorted(seen - set(live))
        self.assertEqual(len(evicted), SESSIONS - SLOTS)
        for session in evicted[:3]:
            self.assertEqual(self.echo_on(session).get("result"), "61009", session)

    def test_b_new_session_and_force_release_pairs(self):
        for i in range(SESSIONS):
            session = self.new_session()["SessionID"]
            # A page's forced release: the adapter copy is unloaded at once.
            self.call({"FunctionName": "QuillmarkForceRelease", "SessionId": session})
            self.assertEqual(self.echo_on(session).get("result"), "61009", "released session %d" % i)
        self.still_running()
        self.new_session()


def main():
    global ARGS, client
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix", required=True)
    ARGS, rest = parser.parse_known_args()
    sys.path.insert(0, os.path.join(ARGS.source, "scripts"))
    import benchmarkClient as client
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
