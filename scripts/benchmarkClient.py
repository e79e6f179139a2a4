#!/usr/bin/env python3
"""The client half of scripts/benchmark.sh: times requests to the signing
service and to the bare TLS server, one keep-alive TLS 1.3 connection per
measurement, loopback only, a bounded number of requests each.

  benchmarkClient.py service --port P --echo N --component N --session N
  benchmarkClient.py bare --port P --requests N
  benchmarkClient.py soak --port P --sessions N --component N --values N [--warm-up N] --figures COMMAND...
  benchmarkClient.py soak-failing --port P --sessions N --calls N --plan FILE [--warm-up N] --figures COMMAND...
Each timed measurement prints one JSON line: name, requests, seconds, per
second, median and 99th percentile latency in milliseconds. The soak runs
check every answer and print, per road, the service's figures read by
COMMAND (a JSON line of workingSetKB and handles) after a warm-up and at the
end, and their growth per item. soak-failing steers the stand-in component
through its plan FILE (a Linux path; see
standins/orvTokenSign/orvTokenSignControl.h): new sessions whose component
cannot be created, then calls that the component fails.
"""
import argparse
import base64
import http.client
import json
import os
import ssl
import statistics
import subprocess
import sys
import time
import urllib.parse

ORIGIN = "https://www.velmora.example"
ADAPTER_PATH_ID = "E3349C2F8216490B8BEE8D891EB51ECE"
WARM_UP = 20


def connection(port):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    context.minimum_version = ssl.TLSVersion.TLSv1_3
    return http.client.HTTPSConnection("127.0.0.1", port, context=context, timeout=30)


def body_of(request):
    return urllib.parse.urlencode({"Parameter": base64.b64encode(json.dumps(request).encode()).decode()})


def post(conn, body):
    conn.request("POST", "/", body=body, headers={
        "Content-Type": "application/x-www-form-urlencoded", "Origin": ORIGIN, "Connection": "keep-alive"})
    response = conn.getresponse()
    data = response.read()
    if response.status != 200:
        raise RuntimeError("status %d" % response.status)
    return {k: base64.b64decode(v).decode() for k, v in json.loads(data).items()}


def measure(name, count, step):
    """Runs step() WARM_UP times untimed, then count times timed."""
    for _ in range(WARM_UP):
        step()
    latencies = []
    started = time.perf_counter()
    for _ in range(count):
        begin = time.perf_counter()
        step()
        latencies.append(time.perf_counter() - begin)
    seconds = time.perf_counter() - started
    latencies.sort()
    result = {
        "name": name, "requests": count, "seconds": round(seconds, 3),
        "per_second": round(count / seconds, 1),
        "median_ms": round(statistics.median(latencies) * 1000, 3),
        "p99_ms": round(latencies[min(len(latencies) - 1, int(len(latencies) * 0.99))] * 1000, 3),
    }
    print(json.dumps(result), flush=True)


def handshake_body(session):
    """A new session's first request: an empty session gets an id made by the service."""
    return body_of({"FunctionName": "QuillmarkEcho", "SessionId": session, "PathID": ADAPTER_PATH_ID,
                    "minServerVersion": "3.0.0.0"})


def open_session(conn):
    answer = post(conn, handshake_body(""))
    if answer.get("result") != "0":
        raise RuntimeError("no session: %r" % answer)
    return answer["SessionID"]


def close(conn, session):
    return post(conn, body_of({"FunctionName": "QuillmarkClose", "SessionId": session}))


def sign_body(session, data):
    return body_of({"FunctionName": "P11Sign", "SessionId": session, "hStore": "1", "strData": data,
                    "signcodepage": "65001", "iFlags": "0", "iHashFlag": "0"})


def service(args):
    conn = connection(args.port)
    session = open_session(conn)
    echo = body_of({"FunctionName": "QuillmarkEcho", "SessionId": session})
    measure("echo", args.echo, lambda: post(conn, echo))

    sign = sign_body(session, "benchmark data")

    def component():
        if post(conn, sign).get("result") != "":
            raise RuntimeError("unexpected component answer")
    measure("component", args.component, component)
    close(conn, session)

    def new_session_and_close():
        opened = open_session(conn)
        close(conn, opened)
    measure("session", args.session, new_session_and_close)


def soak_road(name, count, warm_up, step, figures):
    """step(i) warm_up times, the figures, step(i) count times, the figures."""
    for i in range(warm_up):
        step(i)
    warm = figures()
    started = time.perf_counter()
    for i in range(count):
        step(i)
    seconds = time.perf_counter() - started
    end = figures()
    print(json.dumps({
        "name": name, "count": count, "seconds": round(seconds, 1), "warm": warm, "end": end,
        "bytes_per_item": round((end["workingSetKB"] - warm["workingSetKB"]) * 1024 / count, 1),
        "handles_per_item": round((end["handles"] - warm["handles"]) / count, 3)}), flush=True)


def figures_of(command):
    return lambda: json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)


def check(answer, expected, what):
    if answer.get("result") != expected:
        raise RuntimeError("%s: %r" % (what, answer))


def soak(args):
    figures = figures_of(args.figures)
    conn = connection(args.port)

    def new_session_and_close(i):
        opened = open_session(conn)
        close(conn, opened)
    soak_road("sessions", args.sessions, args.warm_up, new_session_and_close, figures)

    session = open_session(conn)
    sign = sign_body(session, "soak data")
    soak_road("component", args.component, args.warm_up, lambda i: check(post(conn, sign), "", "P11Sign"), figures)

    def store_and_read(i):
        channel, value = "soak%d" % (i % 8), "value %d" % i
        check(post(conn, body_of({"FunctionName": "setQuillmarkValue", "SessionId": session, "channel": channel,
                                  "domain_list": "www.velmora.example", "timeout": "5", "value": value})),
              "0", "setQuillmarkValue")
        check(post(conn, body_of({"FunctionName": "getQuillmarkValue", "SessionId": session, "channel": channel})),
              value, "getQuillmarkValue")
    soak_road("values", args.values, args.warm_up, store_and_read, figures)
    close(conn, session)


def soak_failing(args):
    figures = figures_of(args.figures)
    conn = connection(args.port)

    def plan(word):
        with open(args.plan, "w") as file:
            file.write(word + "\n")
    try:
        # The adapter answers the failed creation at the unlock; the service
        # drops the session and answers that code alone. The close then finds
        # no session of that id.
        plan("create")

        def refused_session_and_close(i):
            session = "%08d_SID" % i
            answer = post(conn, handshake_body(session))
            if answer != {"result": "61905"}:
                raise RuntimeError("session on a component that cannot be created: %r" % answer)
            answer = close(conn, session)
            if answer != {}:
                raise RuntimeError("close of a refused session: %r" % answer)
        soak_road("failing-sessions", args.sessions, args.warm_up, refused_session_and_close, figures)

        plan("calls")
        session = open_session(conn)
        sign = sign_body(session, "soak data")
        soak_road("failing-calls", args.calls, args.warm_up,
                  lambda i: check(post(conn, sign), "61011", "failing P11Sign"), figures)
        close(conn, session)
    finally:
        os.remove(args.plan)


def bare(args):
    conn = connection(args.port)
    body = body_of({"FunctionName": "QuillmarkEcho", "SessionId": "ABCDEFGH_SID"})
    measure("bare", args.requests, lambda: post(conn, body))


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="target", required=True)
    s = sub.add_parser("service")
    s.add_argument("--port", type=int, default=56446)
    s.add_argument("--echo", type=int, default=2000)
    s.add_argument("--component", type=int, default=1000)
    s.add_argument("--session", type=int, default=200)
    k = sub.add_parser("soak")
    k.add_argument("--port", type=int, default=56446)
    k.add_argument("--sessions", type=int, default=20000)
    k.add_argument("--component", type=int, default=20000)
    k.add_argument("--values", type=int, default=20000)
    # Untimed first: the stand-in's bounded call record, the heap and Wine's
    # own caches reach their size.
    k.add_argument("--warm-up", type=int, default=1000)
    k.add_argument("--figures", nargs="+", required=True)
    f = sub.add_parser("soak-failing")
    f.add_argument("--port", type=int, default=56446)
    f.add_argument("--sessions", type=int, default=20000)
    f.add_argument("--calls", type=int, default=20000)
    f.add_argument("--warm-up", type=int, default=1000)
    f.add_argument("--plan", required=True)
    f.add_argument("--figures", nargs="+", required=True)
    b = sub.add_parser("bare")
    b.add_argument("--port", type=int, required=True)
    b.add_argument("--requests", type=int, default=2000)
    args = parser.parse_args()
    {"service": service, "soak": soak, "soak-failing": soak_failing, "bare": bare}[args.target](args)


if __name__ == "__main__":
    sys.exit(main())
