#!/usr/bin/env python3
"""The HTTPS front end to end: a Linux TLS client against the front running
under Wine (frontTestServer, with the test dispatcher in place of the session
layer) on loopback.

Before the server starts, a Linux listener takes 127.0.0.1 on the third port,
so that port is served on [::1] only and five daemons run. Each check prints
its name and verdict; the run ends with "N passed, N failed".
"""
import argparse
import base64
import glob
import itertools
import json
import os
import signal
import socket
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse
import warnings

PARAMETER_LIMIT = 64 << 20


class NoAnswer(Exception):
    """The server closed the connection without an HTTP answer."""


class Response:
    def __init__(self, raw):
        head, _, body = raw.partition(b"\r\n\r\n")
        lines = head.decode("latin-1").split("\r\n")
        self.status = int(lines[0].split()[1])
        self.headers = {}
        for line in lines[1:]:
            name, _, value = line.partition(":")
            self.headers[name.strip().lower()] = value.strip()
        self.body = body

    def header(self, name):
        return self.headers.get(name.lower())

    def values(self):
        """The JSON answer with every value Base64-decoded."""
        return {k: base64.b64decode(v).decode() for k, v in json.loads(self.body).items()}


class Front:
    def __init__(self, args):
        self.ports = args.ports
        self.certs = args.certs
        self.folder = os.path.dirname(os.path.abspath(args.server))

    def context(self, version=None):
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        context.load_verify_locations(os.path.join(self.certs, "rootCA.pem"))
        context.load_verify_locations(os.path.join(self.certs, "intermediateCA.pem"))
        if version is not None:
            context.minimum_version = context.maximum_version = version
        return context

    def connect(self, address, port, context=None, source=None):
        family = socket.AF_INET6 if ":" in address else socket.AF_INET
        raw = socket.socket(family, socket.SOCK_STREAM)
        raw.settimeout(60)
        if source:
            raw.bind((source, 0))
        raw.connect((address, port))
        return (context or self.context()).wrap_socket(raw, server_hostname="localhost")

    def exchange(self, request, address="127.0.0.1", port=None, context=None, source=None, info=None):
        """Sends one request; the Response, or NoAnswer when the connection ends without one."""
        port = port or self.ports[0]
        try:
            tls = self.connect(address, port, context, source)
        except (ssl.SSLError, ConnectionError, OSError) as error:
            raise NoAnswer("handshake: %s" % error)
        if info is not None:
            info["version"] = tls.version()
            info["certificate"] = tls.getpeercert(binary_form=True)
        data = b""
        try:
            tls.sendall(request)
            while True:
                head_end = data.find(b"\r\n\r\n")
                if head_end >= 0:
                    response = Response(data)
                    length = response.header("content-length")
                    if response.status in (204, 304) or (length is not None and len(response.body) >= int(length)):
                        break
                chunk = tls.recv(65536)
                if not chunk:
                    break
                data += chunk
        except (ssl.SSLError, ConnectionError, OSError) as error:
            if not data:
                raise NoAnswer("closed: %s" % error)
        finally:
            tls.close()
        if not data:
            raise NoAnswer("closed")
        return Response(data)


def request(method, host, headers=(), body=b"", path="/", connection="close"):
    lines = ["%s %s HTTP/1.1" % (method, path), "Host: %s" % host]
    if connection:
        lines.append("Connection: %s" % connection)
    lines += list(headers)
    if body or method == "POST":
        lines.append("Content-Length: %d" % len(body))
    return ("\r\n".join(lines) + "\r\n\r\n").encode() + body


def json_b64(values):
    return base64.b64encode(json.dumps(values).encode()).decode()


def form(parameter):
    return ("Parameter=" + urllib.parse.quote(parameter, safe="")).encode()


def multipart(parameter):
    boundary = "QuillmarkTestBoundary"
    body = ("--%s\r\nContent-Disposition: form-data; name=\"Parameter\"\r\n\r\n%s\r\n--%s--\r\n"
            % (boundary, parameter, boundary)).encode()
    return body, "Content-Type: multipart/form-data; boundary=%s" % boundary


FORM = "Content-Type: application/x-www-form-urlencoded"
BANK = "https://bank.example:8443"


def post(front, values, host=None, headers=(), address="127.0.0.1", port=None, path="/", connection="close", info=None):
    port = port or front.ports[0]
    host = host or "127.0.0.1:%d" % port
    return front.exchange(request("POST", host, [FORM] + list(headers), form(json_b64(values)), path, connection),
                          address, port, info=info)


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def expect_no_answer(send, label):
    try:
        response = send()
    except NoAnswer:
        return
    raise AssertionError("%s: answered %d" % (label, response.status))


# --- checks -----------------------------------------------------------------

def check_tls12_and_13_served(front):
    for version, name in ((ssl.TLSVersion.TLSv1_2, "TLSv1.2"), (ssl.TLSVersion.TLSv1_3, "TLSv1.3")):
        info = {}
        request_bytes = request("POST", "127.0.0.1:%d" % front.ports[0], [FORM, "Origin: " + BANK],
                                form(json_b64({"FunctionName": "Echo"})))
        response = front.exchange(request_bytes, context=front.context(version), info=info)
        expect(info["version"] == name, "negotiated %s, wanted %s" % (info["version"], name))
        expect(response.status == 200, "%s: status %d" % (name, response.status))
    served = ssl.PEM_cert_to_DER_cert(open(os.path.join(front.certs, "data.dat")).read())
    expect(info["certificate"] == served, "the served certificate is not data.dat")


def check_tls11_refused(front):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    context.set_ciphers("DEFAULT:@SECLEVEL=0")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        context.minimum_version = context.maximum_version = ssl.TLSVersion.TLSv1_1
    try:
        front.connect("127.0.0.1", front.ports[0], context)
    except (ssl.SSLError, ConnectionError) as error:
        # The client got as far as sending its TLS 1.1 hello: a client that
        # could not offer TLS 1.1 fails before that with NO_PROTOCOLS_AVAILABLE.
        # The server closes the handshake (end of stream, reset or an alert).
        text = str(error)
        expect("NO_PROTOCOLS_AVAILABLE" not in text, "the client could not offer TLS 1.1: %s" % text)
        expect(isinstance(error, (ssl.SSLEOFError, ConnectionError)) or "ALERT" in text or "UNSUPPORTED_PROTOCOL" in text,
               "TLS 1.1 failed for another reason: %s" % text)
        return
    raise AssertionError("a TLS 1.1 handshake succeeded")


def check_post_answered(front):
    response = post(front, {"FunctionName": "Echo", "SessionId": ""}, headers=["Origin: " + BANK])
    expect(response.status == 200, "status %d" % response.status)
    expect(response.header("X-XSS-Protection") == "1; mode=block", "X-XSS-Protection: %s" % response.header("X-XSS-Protection"))
    expect(response.header("Access-Control-Allow-Origin") == BANK, "Allow-Origin: %s" % response.header("Access-Control-Allow-Origin"))
    expect(response.header("Content-Type") is None, "a Content-Type was added")
    raw = json.loads(response.body)
    expect(all(base64.b64decode(v) is not None for v in raw.values()), "values are not Base64")
    values = response.values()
    expect(values["result"] == "0", "result %s" % values["result"])
    expect(json.loads(values["echo"]) == {"FunctionName": "Echo", "SessionId": ""}, "echo %s" % values["echo"])
    expect(values["origin"] == BANK, "origin %s" % values["origin"])


def preflight(front, headers, address="127.0.0.1", port=None, host=None, method="OPTIONS", path="/", connection="close"):
    port = port or front.ports[0]
    return front.exchange(request(method, host or "127.0.0.1:%d" % port, headers, path=path, connection=connection),
                          address, port)


PREFLIGHT = ["Access-Control-Request-Method: POST", "Access-Control-Request-Private-Network: true"]


def check_preflight(front):
    response = preflight(front, PREFLIGHT + ["Origin: " + BANK])
    expect(response.status == 204, "status %d" % response.status)
    expected = {"Access-Control-Allow-Methods": "POST", "Access-Control-Allow-Private-Network": "true",
                "Access-Control-Max-Age": "30", "Access-Control-Allow-Origin": BANK}
    for name, value in expected.items():
        expect(response.header(name) == value, "%s: %s" % (name, response.header(name)))
    expect(response.body == b"", "the preflight has a body")
    expect(response.header("X-XSS-Protection") is None, "X-XSS-Protection on a preflight")

    nameless = preflight(front, PREFLIGHT + ["Origin: null"])
    expect(nameless.status == 204, "origin null: status %d" % nameless.status)
    expect(nameless.header("Access-Control-Allow-Origin") is None, "origin null got Allow-Origin")

    # No Host or TLS-version check for a preflight: [::1] in Host is answered.
    ipv6 = preflight(front, PREFLIGHT + ["Origin: " + BANK], address="::1", host="[::1]:%d" % front.ports[0])
    expect(ipv6.status == 204, "[::1] preflight: status %d" % ipv6.status)


def check_other_methods_refused(front):
    expect_no_answer(lambda: preflight(front, ["Access-Control-Request-Method: post",
                                               "Access-Control-Request-Private-Network: true", "Origin: " + BANK]),
                     "lower-case post")
    expect_no_answer(lambda: preflight(front, ["Access-Control-Request-Method: POST", "Origin: " + BANK]),
                     "without Private-Network")
    expect_no_answer(lambda: preflight(front, ["Access-Control-Request-Method: POST",
                                               "Access-Control-Request-Private-Network: TRUE"]),
                     "Private-Network TRUE")
    expect_no_answer(lambda: preflight(front, PREFLIGHT, method="GET"), "GET")
    expect_no_answer(lambda: preflight(front, PREFLIGHT, method="options"), "lower-case OPTIONS")
    # A query argument does not stand in for the preflight headers.
    expect_no_answer(lambda: preflight(front, [], path="/?Access-Control-Request-Method=POST"
                                       "&Access-Control-Request-Private-Network=true"), "headers in the query")


def check_post_without_answer(front):
    body = json.dumps({"FunctionName": "Echo"}).encode()
    expect_no_answer(lambda: front.exchange(request("POST", "127.0.0.1:%d" % front.ports[0],
                                                    ["Content-Type: application/json"], body)), "JSON body")
    expect_no_answer(lambda: front.exchange(request("POST", "127.0.0.1:%d" % front.ports[0], [FORM], b"Other=1")),
                     "no Parameter field")
    expect_no_answer(lambda: front.exchange(request("POST", "127.0.0.1:%d" % front.ports[0], [FORM],
                                                    b"Parameter=eA%3D%3D")), "not a JSON object")
    expect_no_answer(lambda: post(front, {"FunctionName": "Echo", "noAnswer": "true"}, headers=["Origin: " + BANK]),
                     "dispatcher without a map")
    expect_no_answer(lambda: post(front, {"FunctionName": "Echo", "throw": "true"}, headers=["Origin: " + BANK]),
                     "dispatcher that throws")
    expect(post(front, {"FunctionName": "Echo"}, headers=["Origin: " + BANK]).values()["result"] == "0",
           "no answer after a dispatcher exception")


def result_only(response, code):
    expect(response.status == 200, "status %d" % response.status)
    values = response.values()
    expect(values == {"result": code}, "answer %s, wanted result %s only" % (values, code))


def check_host_rule(front):
    port = front.ports[0]
    result_only(post(front, {"FunctionName": "Echo"}, host="[::1]:%d" % port, address="::1",
                     headers=["Origin: " + BANK]), "61904")
    expect(base64.b64decode(json.loads(post(front, {"FunctionName": "Echo"}, host="localhost",
                                             headers=["Origin: " + BANK]).body)["result"]) == b"61904",
           "Host localhost without a port was accepted")
    result_only(post(front, {"FunctionName": "Echo"}, host="LOCALHOST:%d" % port, headers=["Origin: " + BANK]), "61904")
    for host in ("localhost:%d" % port, "127.0.0.1:%d" % port):
        values = post(front, {"FunctionName": "Echo"}, host=host, headers=["Origin: " + BANK]).values()
        expect(values["result"] == "0" and "echo" in values, "Host %s refused" % host)


def check_names_come_from_headers_only(front):
    port = front.ports[0]
    # A query argument "host" does not stand in for the Host header.
    result_only(post(front, {"FunctionName": "Echo"}, host="evil.example:443",
                     path="/?host=localhost:%d" % port, headers=["Origin: " + BANK]), "61904")
    # Nor "origin" and "referer" in the query or a cookie for their headers.
    values = post(front, {"FunctionName": "Echo"}, path="/?origin=https://evil.example",
                  headers=["Origin: " + BANK]).values()
    expect(values["origin"] == BANK, "query origin taken: %s" % values["origin"])
    result_only(post(front, {"FunctionName": "Echo"},
                     path="/?origin=https://evil.example&referer=https://evil.example/x"), "61012")
    values = post(front, {"FunctionName": "Echo"},
                  headers=["Origin: null", "Referer: https://bank.example/page",
                           "Cookie: origin=https://evil.example; referer=https://evil.example/x"]).values()
    expect(values["origin"] == "https://bank.example", "cookie taken: %s" % values["origin"])
    response = preflight(front, PREFLIGHT + ["Origin: " + BANK], path="/?origin=https://evil.example")
    expect(response.header("Access-Control-Allow-Origin") == BANK, "preflight took the query origin")


def check_origin_rebuilt_from_referer(front):
    response = post(front, {"FunctionName": "Echo"},
                    headers=["Origin: null", "Referer: https://bank.example:8443/sign/page.html?x=1"])
    expect(response.values()["origin"] == BANK, "rebuilt origin %s" % response.values()["origin"])
    expect(response.header("Access-Control-Allow-Origin") == BANK, "Allow-Origin of the rebuilt origin")
    values = post(front, {"FunctionName": "Echo"}, headers=["Referer: http://localhost:3000/"]).values()
    expect(values["origin"] == "http://localhost:3000", "origin without header: %s" % values["origin"])

    for headers in (["Origin: null"], [], ["Origin: null", "Referer: bank.example/page"],
                    ["Referer: null"]):
        response = post(front, {"FunctionName": "Echo"}, headers=headers)
        result_only(response, "61012")
        expect(response.header("Access-Control-Allow-Origin") is None, "Allow-Origin without an origin")

    response = post(front, {"FunctionName": "Echo"}, headers=["Origin: chrome-extension://abc"])
    expect(response.values()["origin"] == "chrome-extension://abc", "non-http origin not passed on")
    expect(response.header("Access-Control-Allow-Origin") is None, "Allow-Origin for a non-http origin")


def check_escaped_bodies(front):
    # A request whose Base64 form has "+", "/" and "=" in it.
    for data in ("".join(p) for n in range(1, 7) for p in itertools.product("?>~", repeat=n)):
        values = {"FunctionName": "Echo", "data": data}
        encoded = json_b64(values)
        if all(c in encoded for c in "+/="):
            break
    expect(all(c in encoded for c in "+/="), "no request with + / = found")
    escaped = encoded.replace("+", "%2B").replace("/", "%2F").replace("=", "%3D")
    host = "127.0.0.1:%d" % front.ports[0]
    bodies = {
        "form with %2B %2F %3D": (form(encoded), FORM),
        "multipart with literal %2B %2F %3D": multipart(escaped),
        "multipart with + / =": multipart(encoded),
    }
    for label, (body, content_type) in bodies.items():
        response = front.exchange(request("POST", host, [content_type, "Origin: " + BANK], body))
        echo = json.loads(response.values()["echo"])
        expect(echo == values, "%s: echo %s" % (label, echo))


def check_keep_alive(front):
    cases = (("keep-alive", True), ("Keep-Alive", True), ("close", False), (None, False))
    for connection, wanted in cases:
        for response in (post(front, {"FunctionName": "Echo"}, headers=["Origin: " + BANK], connection=connection),
                         preflight(front, PREFLIGHT + ["Origin: " + BANK], connection=connection)):
            got = response.header("Keep-Alive")
            expect(got == ("timeout=15, max=100" if wanted else None),
                   "Connection %s: Keep-Alive %s (status %d)" % (connection, got, response.status))


def check_every_daemon_serves(front):
    p1, p2, p3 = front.ports
    for address, port in (("127.0.0.1", p1), ("::1", p1), ("127.0.0.1", p2), ("::1", p2), ("::1", p3)):
        host = "localhost:%d" % port
        values = post(front, {"FunctionName": "Echo"}, host=host, address=address, port=port,
                      headers=["Origin: " + BANK]).values()
        expect(values["result"] == "0", "%s:%d result %s" % (address, port, values["result"]))


def check_one_request_at_a_time(front):
    p1, p2, p3 = front.ports
    targets = (("127.0.0.1", p1), ("::1", p1), ("127.0.0.1", p2), ("::1", p2), ("::1", p3))
    sleep_ms = 400
    answers, errors = [], []
    start = threading.Barrier(len(targets))

    def one(address, port):
        try:
            start.wait()
            answers.append(post(front, {"FunctionName": "Echo", "sleepMs": str(sleep_ms)},
                                host="localhost:%d" % port, address=address, port=port,
                                headers=["Origin: " + BANK]).values())
        except Exception as error:  # reported below
            errors.append("%s:%d %r" % (address, port, error))

    began = time.monotonic()
    threads = [threading.Thread(target=one, args=target) for target in targets]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    elapsed = time.monotonic() - began
    expect(not errors, "requests failed: %s" % errors)
    expect(len(answers) == len(targets), "%d answers" % len(answers))
    in_flight = sorted(int(a["inFlight"]) for a in answers)
    most = max(int(a["maxInFlight"]) for a in answers)
    expect(most == 1 and in_flight == [1] * len(targets), "requests ran together: inFlight %s, max %d" % (in_flight, most))
    expect(elapsed >= len(targets) * sleep_ms / 1000.0 * 0.95, "took %.2f s only" % elapsed)


def check_parameter_limit(front):
    host = "127.0.0.1:%d" % front.ports[0]
    # A valid request whose "Parameter" grows past 64 MiB after it (the Base64
    # decoding would stop at the "."): closed without an answer at the limit.
    valid = json_b64({"FunctionName": "Echo"}) + "."
    filler = b"A" * (PARAMETER_LIMIT + 1 - len(valid))
    oversized = b"Parameter=" + urllib.parse.quote(valid, safe="").encode() + filler
    expect_no_answer(lambda: front.exchange(request("POST", host, [FORM, "Origin: " + BANK], oversized)),
                     "body over the limit")
    # The server goes on serving.
    expect(post(front, {"FunctionName": "Echo"}, headers=["Origin: " + BANK]).status == 200, "no answer after the limit")


def check_other_ipv4_source_refused(front):
    body = form(json_b64({"FunctionName": "Echo"}))
    expect_no_answer(lambda: front.exchange(request("POST", "127.0.0.1:%d" % front.ports[0], [FORM], body),
                                            source="127.0.0.2"), "connection from 127.0.0.2")


CHECKS = [
    check_tls12_and_13_served,
    check_tls11_refused,
    check_post_answered,
    check_preflight,
    check_other_methods_refused,
    check_post_without_answer,
    check_host_rule,
    check_names_come_from_headers_only,
    check_origin_rebuilt_from_referer,
    check_escaped_bodies,
    check_keep_alive,
    check_every_daemon_serves,
    check_one_request_at_a_time,
    check_other_ipv4_source_refused,
    check_parameter_limit,
]


def log_lines(folder):
    lines = []
    for name in sorted(glob.glob(os.path.join(folder, "logs", "*"))):
        with open(name, encoding="utf-8", errors="replace") as log:
            lines += log.read().splitlines()
    return lines


def check_log(front, lines):
    p1, p2, p3 = front.ports
    wanted = [
        "[Normal] Support port: %d %d %d" % (p1, p2, p3),
        "[Normal] VelmoraQuillmark at 127.0.0.1:%d launch state: Success" % p1,
        "[Normal] VelmoraQuillmark at [::1]:%d launch state: Success" % p2,
        "[Warning] VelmoraQuillmark at 127.0.0.1:%d launch state: Fail" % p3,
        "[Normal] VelmoraQuillmark at [::1]:%d launch state: Success" % p3,
        "[Normal] HTTPS Mode",
        "[Normal] TLS version: TLS 1.2",
        "[Normal] TLS version: TLS 1.3",
        "[Warning] This connection is NOT from localhost",
        "[Warning] Extract origin from referer: Fail",
        "[Normal] New Origin: https://bank.example:8443",
        "[Error] Request method error: GET",
        "[Warning] Illegal connection ip: ",
        "[Warning] Parameter too long, connection closed: ",
        "[Error] Exception: dispatch failed",
        "[Normal] Releasing port: %d" % p3,
    ]
    missing = [text for text in wanted if not any(text in line for line in lines)]
    expect(not missing, "log lines missing: %s" % missing)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--certs", required=True)
    parser.add_argument("--wine", required=True)
    parser.add_argument("--ports", type=int, nargs=3, required=True)
    args = parser.parse_args()
    front = Front(args)
    # A time-out of the test run ends the server too (through the finally below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))

    for stale in ("stop", "ready.txt"):
        if os.path.exists(os.path.join(front.folder, stale)):
            os.remove(os.path.join(front.folder, stale))
    for old in glob.glob(os.path.join(front.folder, "logs", "*")):
        os.remove(old)

    # The third port is taken on 127.0.0.1 before the server starts.
    taken = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    taken.bind(("127.0.0.1", args.ports[2]))
    taken.listen(1)

    server = subprocess.Popen([args.wine, args.server] + [str(p) for p in args.ports], cwd=front.folder)
    passed = failed = 0
    try:
        ready = os.path.join(front.folder, "ready.txt")
        deadline = time.monotonic() + 120
        while not os.path.exists(ready) and server.poll() is None and time.monotonic() < deadline:
            time.sleep(0.2)
        time.sleep(0.2)
        started = open(ready).read().strip() if os.path.exists(ready) else "none"
        if started != "5":
            print("server did not start five daemons: %s (exit %s)" % (started, server.poll()))
            print("0 passed, 1 failed")
            return 1

        for check in CHECKS:
            try:
                check(front)
                passed += 1
                print("PASS %s" % check.__name__)
            except Exception as error:
                failed += 1
                print("FAIL %s: %s" % (check.__name__, error))
            sys.stdout.flush()
    finally:
        open(os.path.join(front.folder, "stop"), "w").close()
        try:
            code = server.wait(60)
        except subprocess.TimeoutExpired:
            server.kill()
            code = "killed"
        taken.close()

    try:
        expect(code == 0, "server exit %s" % code)
        check_log(front, log_lines(front.folder))
        passed += 1
        print("PASS check_log_and_shutdown")
    except AssertionError as error:
        failed += 1
        print("FAIL check_log_and_shutdown: %s" % error)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
