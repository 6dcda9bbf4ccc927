"""dialplate --serve started for a test: a free port from the system, the page's address, the end.

start_server(dialplate) runs `dialplate --serve --port 0` in a new empty
folder with a fixed SOURCE_DATE_EPOCH and reads the line it prints, which
names the port the system gave; the process, its port and its folder are
returned.  stop_server sends INT and gives the exit status and what the
server wrote on its two outputs.
"""
import os
import re
import signal
import subprocess
import tempfile
import time

SERVING = re.compile(rb"^dialplate: serving http://127\.0\.0\.1:(\d+)/ \(Ctrl-C to stop\)\n$")
START_SECONDS = 20
STOP_SECONDS = 20
# 2026-07-01T00:00:00Z: the drawings' year when none is given.
FIXED_NOW = "1782864000"


class Server:
    def __init__(self, process, port, folder):
        self.process, self.port, self.folder = process, port, folder
        self.base = f"http://127.0.0.1:{port}"


def start_server(dialplate, extra_environment=None):
    folder = tempfile.mkdtemp(prefix="dialplate-serve-")
    environment = dict(os.environ, SOURCE_DATE_EPOCH=FIXED_NOW, **(extra_environment or {}))
    process = subprocess.Popen([os.path.abspath(dialplate), "--serve", "--port", "0"], cwd=folder,
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env=environment)
    deadline = time.monotonic() + START_SECONDS
    line = process.stdout.readline()
    match = SERVING.match(line)
    if match is None or time.monotonic() > deadline:
        process.kill()
        raise RuntimeError(f"dialplate --serve printed {line!r}: {process.stderr.read()!r}")
    return Server(process, int(match.group(1)), folder)


def stop_server(server, signal_number=signal.SIGINT):
    server.process.send_signal(signal_number)
    try:
        out, err = server.process.communicate(timeout=STOP_SECONDS)
    except subprocess.TimeoutExpired:
        server.process.kill()
        out, err = server.process.communicate()
        return None, out, err
    return server.process.returncode, out, err
