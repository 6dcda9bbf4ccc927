#!/usr/bin/env python3
"""How long dialplate --serve takes to answer a drawing request (not a test).

serve_request.py BUILD_DIR [REQUESTS]: starts `dialplate --serve --port 0`
and asks for the default template (the README's level plate, SVG) over a
new connection each time, as the page's preview does: first one at a time,
then 20 at once; then the same template drawn by a run of the command line
for comparison.  Prints the median, 95th percentile and largest time of
each, wall-clock from the connection's opening to the reply's last byte,
and exits 1 when the median of the requests one at a time is not below
TARGET_MS.
"""
import concurrent.futures
import os
import socket
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from serve_support import FIXED_NOW, start_server, stop_server  # noqa: E402

TARGET_MS = 100.0
AT_ONCE = 20
OPTIONS = [("dial", "horizontal"), ("latitude", "40"), ("longitude", "122"), ("meridian", "120")]


def ask(port, query):
    started = time.perf_counter()
    with socket.create_connection(("127.0.0.1", port)) as connection:
        connection.sendall(f"GET /draw?{query} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                           "Connection: close\r\n\r\n".encode())
        reply = b""
        while True:
            part = connection.recv(65536)
            if not part:
                break
            reply += part
    elapsed = (time.perf_counter() - started) * 1000
    if not reply.startswith(b"HTTP/1.1 200"):
        raise RuntimeError(f"reply {reply[:80]!r}")
    return elapsed


def summary(name, times):
    times = sorted(times)
    print(f"{name:<34} median {statistics.median(times):7.2f} ms, 95th percentile "
          f"{times[int(len(times) * 0.95) - 1]:7.2f} ms, largest {times[-1]:7.2f} ms ({len(times)})")


def main():
    build = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    dialplate = os.path.join(build, "dialplate", "dialplate")
    query = "&".join(f"{k}={v}" for k, v in OPTIONS)
    server = start_server(dialplate)
    try:
        for _ in range(20):
            ask(server.port, query)  # the first drawings fill the caches
        alone = [ask(server.port, query) for _ in range(count)]
        with concurrent.futures.ThreadPoolExecutor(AT_ONCE) as pool:
            together = list(pool.map(lambda _: ask(server.port, query), range(count)))
    finally:
        stop_server(server)
    arguments = [dialplate] + [w for k, v in OPTIONS for w in (f"--{k}", v)]
    environment = dict(os.environ, SOURCE_DATE_EPOCH=FIXED_NOW)
    runs = []
    for _ in range(min(count, 200)):
        started = time.perf_counter()
        subprocess.run(arguments, stdout=subprocess.DEVNULL, env=environment, check=True)
        runs.append((time.perf_counter() - started) * 1000)
    summary("a request, one at a time", alone)
    summary(f"a request, {AT_ONCE} at once", together)
    summary("a run of the command line", runs)
    median = statistics.median(alone)
    print(f"target: median below {TARGET_MS:.0f} ms: {'met' if median < TARGET_MS else 'MISSED'}")
    return 0 if median < TARGET_MS else 1


if __name__ == "__main__":
    sys.exit(main())
