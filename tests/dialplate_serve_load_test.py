#!/usr/bin/env python3
"""dialplate --serve under load and faults, over plain sockets.

dialplate_serve_load_test.py BUILD_DIR:
- a query the page does not take is refused with 400 and why: a key that
  is no option's name, --output (or a prefix of it), --help, --version,
  --serve; no file is written;
- ::1 answers too (where the system has IPv6), with [::1] as its Host;
- a second server on the port of the first ends with status 1 and says why;
- every reply carries the page's Content-Security-Policy and
  X-Content-Type-Options: nosniff and no Access-Control-Allow-Origin, also
  for a request that names another Origin; a method but GET and HEAD gets
  405; an unknown path 404;
- 2,000 drawing requests, 20 at once, of a table of cases: each answered
  with the command line's bytes for its options (its refusal's message for
  a refused one), the server's resident memory after them within
  RSS_GROWTH of what it was after the first hundred (but in a build with
  AddressSanitizer, which holds freed memory back and finds leaks itself);
- each fault is refused or cut off while a drawing is asked for and served
  meanwhile: a client that sends its head one byte a second (cut once its
  head has taken longer than the server's 10 s), a head of 1 MB, a Host
  of another name or port, a malformed request line, a query beyond the
  server's 8 KiB (413), more connections open than the server's 32 (503),
  and a drawing longer than DIALPLATE_DRAWING_SECONDS (503), after which
  the server draws again;
- INT in the middle of a download of megabytes (its first bytes read, the
  rest waiting to be sent), and TERM, end the server with status 0 within
  seconds, leaving no file in its folder or its TMPDIR.
"""
import concurrent.futures
import os
import signal
import socket
import subprocess
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_support import FIXED_NOW, start_server, stop_server  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

REQUESTS = 2000
AT_ONCE = 20
WARM_UP = 100
RSS_GROWTH = 4 * 1024  # KiB
SOCKET_SECONDS = 30
DOWNLOAD_SECONDS = 200  # the long drawing's, in a sanitized build too
HEAD_SECONDS = 10  # the server's, http_server.h
CONNECTIONS_AT_ONCE = 32
QUERY_BYTES = 8192
SITE = [("latitude", "51.5N"), ("longitude", "0.12W"), ("meridian", "0"), ("year", "2026")]
CASES = [
    [("dial", "horizontal")] + SITE,
    [("dial", "vertical"), ("declination", "-20"), ("step", "30")] + SITE,
    [("dial", "horizontal"), ("date-lines", "solstices"), ("summer-time", None)] + SITE,
    [("dial", "horizontal"), ("format", "dxf")] + SITE,
    [("dial", "horizontal"), ("format", "json"), ("sun-time", None)] + SITE,
    [("dial", "horizontal"), ("latitude", "91")] + SITE[1:],
    [("dial", "vertical")] + SITE,
]
# Some seconds of drawing on any machine: the largest sheet, a line a
# minute, the months' curves, cut into letter pages.
LONG_DRAWING = [("dial", "horizontal"), ("paper", "5000x5000"), ("step", "1"),
                ("date-lines", "months"), ("format", "pdf"), ("tile", "letter")] + SITE


def query_of(pairs):
    return "&".join(urllib.parse.quote(k) + ("" if v is None else "=" + urllib.parse.quote(v))
                    for k, v in pairs)


def arguments_of(pairs):
    arguments = []
    for key, value in pairs:
        arguments += [f"--{key}"] if value is None else [f"--{key}", value]
    return arguments


def expected_reply(build, pairs):
    """The status and body the server must give: the command line's output, or its message."""
    result = subprocess.run([os.path.join(build, "dialplate", "dialplate")] + arguments_of(pairs),
                            capture_output=True, timeout=60,
                            env=dict(os.environ, SOURCE_DATE_EPOCH=FIXED_NOW))
    if result.returncode == 0:
        return 200, result.stdout
    return 400, result.stderr.split(b"\n")[0].removeprefix(b"dialplate: ") + b"\n"


def exchange(port, data, host=None, timeout=SOCKET_SECONDS):
    """The raw reply to the raw request (b"" when the server closed at once)."""
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as connection:
        try:
            connection.sendall(data)
        except (BrokenPipeError, ConnectionResetError):
            pass
        reply = b""
        try:
            while True:
                part = connection.recv(65536)
                if not part:
                    break
                reply += part
        except ConnectionResetError:
            pass
        return reply


def request(port, path, method="GET", host=None, headers=()):
    head = f"{method} {path} HTTP/1.1\r\nHost: {host or f'127.0.0.1:{port}'}\r\nConnection: close\r\n"
    head += "".join(f"{name}: {value}\r\n" for name, value in headers) + "\r\n"
    return parse(exchange(port, head.encode()))


def parse(reply):
    """(status, headers in lower case, body) of a whole reply; status 0 for none."""
    if not reply:
        return 0, {}, b""
    head, _, body = reply.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    fields = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        fields[name.strip().lower()] = value.strip()
    return int(lines[0].split()[1]), fields, body


def draw(port, pairs):
    status, _, body = request(port, "/draw?" + query_of(pairs))
    return status, body


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def sanitized(pid):
    with open(f"/proc/{pid}/maps") as f:
        return "libasan" in f.read()


def check_headers(server, build):
    for path, method, headers, status in [
            ("/", "GET", [], 200), ("/page.js", "GET", [], 200), ("/usage", "HEAD", [], 200),
            ("/draw?" + query_of(CASES[0]), "GET", [("Origin", "http://evil.example")], 200),
            ("/", "POST", [("Content-Length", "0")], 405), ("/", "OPTIONS", [], 405),
            ("/draw", "DELETE", [], 405), ("/nothing", "GET", [], 404)]:
        got, fields, _ = request(server.port, path, method, headers=headers)
        check(got == status, f"{method} {path}: status {got}, not {status}")
        check("script-src 'self'" in fields.get("content-security-policy", "") and
              "default-src 'none'" in fields.get("content-security-policy", ""),
              f"{method} {path}: Content-Security-Policy {fields.get('content-security-policy')!r}")
        check(fields.get("x-content-type-options") == "nosniff", f"{method} {path}: no nosniff")
        check(not any(name.startswith("access-control-") for name in fields),
              f"{method} {path}: a cross-origin header: {fields}")
    _, fields, body = request(server.port, "/")
    check(fields.get("content-type", "").startswith("text/html") and b"/page.js" in body,
          "/ is not the page")
    check(b"http" not in body.replace(b"http-equiv", b""), "the page names another host")


# What the page does not take, though the command line may: each refused
# with 400 and why, and no file written.
NOT_TAKEN = [
    ("dial%20plate=1", b"'dial plate' is not an option's name\n"),
    ("Dial=horizontal", b"'Dial' is not an option's name\n"),
    ("=1", b"'' is not an option's name\n"),
    (query_of(CASES[0] + [("output", "x.svg")]),
     b"--output: the page writes no file; its buttons download the template\n"),
    (query_of(CASES[0] + [("out", "x.svg")]),
     b"--output: the page writes no file; its buttons download the template\n"),
    ("help", b"--help and --version draw nothing: the page shows the usage beside its form\n"),
    ("version", b"--help and --version draw nothing: the page shows the usage beside its form\n"),
    ("serve", b"--serve and --port belong to the command that starts this page\n"),
    (query_of([("dial", "horizontal"), ("latitude", "91")]), b"--latitude: '91' is beyond -90..90\n"),
]


def check_not_taken(server, build):
    for query, message in NOT_TAKEN:
        status, _, body = request(server.port, "/draw?" + query)
        check((status, body) == (400, message), f"{query}: {status} {body!r}")
    check(os.listdir(server.folder) == [], f"the server wrote {os.listdir(server.folder)}")


def check_ipv6(server, build):
    """::1 too, where the system has it, with [::1] as the Host."""
    try:
        connection = socket.create_connection(("::1", server.port), timeout=SOCKET_SECONDS)
    except OSError:
        print("    no IPv6 loopback here: 127.0.0.1 alone")
        return
    with connection:
        connection.sendall(f"GET /usage HTTP/1.1\r\nHost: [::1]:{server.port}\r\n"
                           "Connection: close\r\n\r\n".encode())
        reply = b""
        while part := connection.recv(65536):
            reply += part
    status, _, body = parse(reply)
    check(status == 200 and body.startswith(b"Usage: dialplate"), f"over ::1: {status}")


def check_load(server, build):
    expected = [expected_reply(build, pairs) for pairs in CASES]
    check([status for status, _ in expected].count(400) == 2, "the table lost its refusals")
    failures = []
    resident = {}
    lock = threading.Lock()
    done = [0]

    def one(index):
        case = index % len(CASES)
        got = draw(server.port, CASES[case])
        with lock:
            done[0] += 1
            if done[0] == WARM_UP:
                resident["warm"] = resident_kib(server.process.pid)
            if got != expected[case]:
                failures.append((index, case, got[0], len(got[1])))

    with concurrent.futures.ThreadPoolExecutor(AT_ONCE) as pool:
        list(pool.map(one, range(REQUESTS)))
    resident["end"] = resident_kib(server.process.pid)
    check(failures == [], f"{len(failures)} of {REQUESTS} answers wrong, the first "
          f"(request, case, status, bytes): {failures[:3]}")
    # AddressSanitizer keeps freed memory aside (its quarantine) by design;
    # its build looks for leaks at the server's end instead.
    check(sanitized(server.process.pid) or resident["end"] - resident["warm"] <= RSS_GROWTH,
          f"resident memory {resident['warm']} KiB after {WARM_UP} requests, "
          f"{resident['end']} KiB after {REQUESTS}")
    print(f"    resident {resident['warm']} KiB after {WARM_UP}, {resident['end']} KiB after {REQUESTS}")


def served_meanwhile(server, build, fault):
    """fault() run beside drawings asked for every quarter second: its result, and
    whether every drawing meanwhile was right."""
    expected = expected_reply(build, CASES[0])
    stop = threading.Event()
    answers = []

    def keep_asking():
        while not stop.is_set():
            answers.append(draw(server.port, CASES[0]) == expected)
            time.sleep(0.25)

    asker = threading.Thread(target=keep_asking)
    asker.start()
    try:
        result = fault()
    finally:
        stop.set()
        asker.join()
    return result, len(answers) > 0 and all(answers)


def slow_client(server):
    """The head's bytes one a second: (seconds until the server closed, what it sent)."""
    head = f"GET /draw?{query_of(CASES[0])} HTTP/1.1\r\nHost: 127.0.0.1:{server.port}\r\n\r\n"
    started = time.monotonic()
    with socket.create_connection(("127.0.0.1", server.port), timeout=SOCKET_SECONDS) as c:
        for byte in head.encode():
            try:
                c.sendall(bytes([byte]))
            except (BrokenPipeError, ConnectionResetError):
                break
            c.settimeout(1.0)
            try:
                reply = c.recv(65536)
                return time.monotonic() - started, reply
            except socket.timeout:
                continue
            except ConnectionResetError:
                return time.monotonic() - started, b""
        return None, b"the whole head was sent"


def check_faults(server, build):
    port = server.port
    (seconds, reply), served = served_meanwhile(server, build, lambda: slow_client(server))
    check(seconds is not None and HEAD_SECONDS <= seconds <= HEAD_SECONDS + 5 and
          not reply.startswith(b"HTTP/1.1 200"),
          f"a slow client: closed after {seconds} s with {reply[:60]!r}")
    check(served, "drawings were not served beside the slow client")
    faults = [
        ("a head of 1 MB", (f"GET / HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nX-Filler: " +
                            "x" * (1 << 20) + "\r\n\r\n").encode(), (0, 400, 413, 431)),
        ("a foreign Host", f"GET / HTTP/1.1\r\nHost: rebound.example:{port}\r\n\r\n".encode(),
         (403,)),
        ("another port in Host", f"GET / HTTP/1.1\r\nHost: 127.0.0.1:{port + 1}\r\n\r\n".encode(),
         (403,)),
        ("no Host (HTTP/1.0)", b"GET / HTTP/1.0\r\n\r\n", (403,)),
        ("a malformed request line", b"GARBAGE\r\n\r\n", (0, 400)),
        ("a request line of spaces", b"   \x01 \r\n\r\n", (0, 400)),
        ("a query beyond 8 KiB", (f"GET /draw?dial={'x' * (QUERY_BYTES + 1)} HTTP/1.1\r\n"
                                  f"Host: 127.0.0.1:{port}\r\n\r\n").encode(), (413,)),
    ]
    for name, data, statuses in faults:
        (status, fields, body), served = served_meanwhile(
            server, build, lambda: parse(exchange(port, data)))
        check(status in statuses, f"{name}: status {status}, not one of {statuses}")
        check(status == 0 or status < 400 or len(body) > 0, f"{name}: no message with {status}")
        check(served, f"{name}: drawings were not served meanwhile")
    check_connection_limit(server, build)
    check_long_drawing(server, build)


def check_connection_limit(server, build):
    idle = [socket.create_connection(("127.0.0.1", server.port)) for _ in range(CONNECTIONS_AT_ONCE)]
    try:
        time.sleep(0.5)
        status, body = draw(server.port, CASES[0])
        check(status == 503 and b"connections" in body,
              f"beyond {CONNECTIONS_AT_ONCE} connections: {status} {body[:80]!r}")
    finally:
        for connection in idle:
            connection.close()
    time.sleep(0.5)
    check(draw(server.port, CASES[0]) == expected_reply(build, CASES[0]),
          "no drawing once the idle connections closed")


def check_long_drawing(server, build):
    started = time.monotonic()
    status, body = draw(server.port, LONG_DRAWING)
    waited = time.monotonic() - started
    check(status == 503 and b"within 1 s" in body and waited < 3,
          f"a long drawing: {status} {body[:80]!r} after {waited:.1f} s")
    expected = expected_reply(build, CASES[0])
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline and draw(server.port, CASES[0]) != expected:
        time.sleep(0.5)
    check(time.monotonic() < deadline, "the server does not draw again after a long drawing")


def check_stops(build):
    """INT or TERM while a large download is under way: its first bytes read, the rest
    waiting in the server's send."""
    dialplate = os.path.join(build, "dialplate", "dialplate")
    for signal_number in (signal.SIGINT, signal.SIGTERM):
        name = signal.Signals(signal_number).name
        temporary = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"serve-tmp-{os.getpid()}")
        os.makedirs(temporary, exist_ok=True)
        server = start_server(dialplate, {"TMPDIR": temporary, "DIALPLATE_DRAWING_SECONDS": "300"})
        with socket.create_connection(("127.0.0.1", server.port), timeout=DOWNLOAD_SECONDS) as c:
            c.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            c.sendall(f"GET /download?{query_of(LONG_DRAWING)} HTTP/1.1\r\n"
                      f"Host: 127.0.0.1:{server.port}\r\n\r\n".encode())
            first = c.recv(4096)
            time.sleep(0.5)
            started = time.monotonic()
            status, _, errors = stop_server(server, signal_number)
            stopped = time.monotonic() - started
        check(first.startswith(b"HTTP/1.1 200") and b"filename=" in first,
              f"{name}: the download began with {first[:60]!r}")
        check(status == 0 and errors == b"", f"{name}: status {status}, {errors[:200]!r}")
        check(stopped < 10, f"{name}: {stopped:.1f} s to stop")
        check(os.listdir(server.folder) == [] and os.listdir(temporary) == [],
              f"{name}: left {os.listdir(server.folder)} and {os.listdir(temporary)}")
        os.rmdir(temporary)
        os.rmdir(server.folder)


def check_port_taken(server, build):
    taken = subprocess.run([os.path.join(build, "dialplate", "dialplate"), "--serve", "--port",
                            str(server.port)], capture_output=True, timeout=SOCKET_SECONDS)
    expected = (f"dialplate: cannot listen on 127.0.0.1 port {server.port} "
                "(in use? --port 0 takes a free one)\n").encode()
    check(taken.returncode == 1 and taken.stdout == b"" and taken.stderr == expected,
          f"a second server on the port: status {taken.returncode}, {taken.stderr!r}")


def main():
    build = os.path.abspath(sys.argv[1])
    server = start_server(os.path.join(build, "dialplate", "dialplate"),
                          {"DIALPLATE_DRAWING_SECONDS": "1"})
    try:
        status = run_stages([("the headers of every reply", check_headers),
                             ("a port taken already", check_port_taken),
                             ("what the page does not take", check_not_taken),
                             ("::1 and its Host", check_ipv6),
                             (f"{REQUESTS} drawings, {AT_ONCE} at once", check_load),
                             ("faults refused while others are served", check_faults)],
                            server, build)
    finally:
        code, _, errors = stop_server(server)
        os.rmdir(server.folder)
    status |= run_stages([("the server's own end", lambda: check(code == 0 and errors == b"",
                                                                 f"status {code}, {errors!r}"))])
    return status | run_stages([("INT and TERM during a download", check_stops)], build)


if __name__ == "__main__":
    sys.exit(main())
