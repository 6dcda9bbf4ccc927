#!/usr/bin/python3
"""dialplate at its edges: output files, interrupted writes, prefixes, values, drawings on their sheets.

dialplate_edges_test.py BUILD_DIR (Debian's python3: it reads renderings
with PIL).  Each stage is a table of cases:
- output files: what a run leaves on disk for every kind of target (a
  FIFO stays a FIFO, a device is written into, a replaced file keeps its
  mode, owner and group, a link stays a link, hard links, directories,
  loops, "-" for standard output, a PDF as an SVG, a write cut short by a
  file-size limit), with the status and the exact standard error; what is
  refused: a file the user may not write, and a symbolic link that
  fs.protected_symlinks would not follow (another user's, in a sticky
  folder that all may write), as root and as nobody (the cases run a copy
  of dialplate that nobody can reach);
- interrupted writes: every signal that ends a run delivered while the
  temporary file is being written or synced (strace injects the signal at
  the write(2) or the fsync(2), so the run is surely inside the write),
  then real kills at random moments: no temporary file is left, the old
  file stays whole, the run ends by that signal;
- standard output that cannot be written, for --help, --version and a
  drawing: full, closed, or a pipe whose reader has gone;
- options by their prefixes and with "="; random command lines, each
  drawn or refused in two clean lines (the messages of refusals are
  dialplate_refusals.py's);
- values checked as typed (exactly, in decimal), longitudes and meridians
  bounded, directions rounded then wrapped below 360;
- drawings at the edges (an upright style, narrow sheets in both
  orientations, the shortest radius, nearly degenerate plates): every
  coordinate of every element on the sheet, a rendering onto a larger canvas
  with no ink outside the sheet, each fitted text inside its room, and the
  refusals of plates too near parallel decided by the vector model;
- thick gnomons and date lines: a sweep from a fixed start over both hemispheres,
  horizontal plates and walls of every declination, thicknesses from none
  to 130 mm, with and without date lines, where each run is refused in the
  usual two lines or draws at least one hour line with every element of its
  SVG (and of its rendering, DXF, PDF and CSV, for a sample) on the sheet;
  each bound a refusal names is drawn when typed back and its next
  hundredth is refused; and rows for the cases once drawn empty or off the
  sheet, or whose bound was refused or moved with the value refused.
Cases that need root (another user's file or link, device nodes, runs as
nobody) run when root and say that they skipped otherwise.
"""
import io
import json
import math
import os
import random
import re
import resource
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import SVG, arguments_of, read_drawing, run  # noqa: E402
from shadow_model import (correction_hours, dot, lit_declinations, plate_frame,  # noqa: E402
                          shadow_in_drawing, style_out)

from PIL import Image  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

SKIPPED = []
ROOT = os.geteuid() == 0
NOBODY = 65534
# A year named, so that runs compared with each other draw the same clock
# correction even when the New Year in UTC falls between them.
H = ["--dial", "horizontal", "--latitude", "40", "--longitude", "122", "--meridian", "120",
     "--year", "2026"]
# A large drawing: its write takes many pipe buffers.
BIG = H + ["--step", "1", "--paper", "5000x5000"]
TRY = "Try 'dialplate --help'.\n"
OLD = b"the old drawing\n"
PARALLEL = ("dialplate: the style lies so nearly in the plate that its hour lines cannot be drawn "
            "apart from their centre, yet too far from it (more than 0.0057 degrees) for a "
            "parallel-line dial\n" + TRY)


def skip(what):
    SKIPPED.append(what)


def as_nobody():
    os.setgroups([])
    os.setgid(NOBODY)
    os.setuid(NOBODY)


def stray_files(folder):
    return [name for name in os.listdir(folder) if name.startswith(".dialplate-")]


def reachable_copy(dialplate, home):
    """dialplate copied into home, opened to all (mode 0755): the checkout may lie in a folder
    that another user cannot reach (under /root, mode 0700), and the cases that run as nobody
    must find their program."""
    os.chmod(home, 0o755)
    copy = os.path.join(home, "dialplate")
    shutil.copy2(dialplate, copy)
    os.chmod(copy, 0o755)
    return copy


# --- output files -------------------------------------------------------------

class Reader(threading.Thread):
    """Reads a FIFO or an accepted socket to its end."""

    def __init__(self, opener):
        super().__init__(daemon=True)
        self.opener = opener
        self.data = b""

    def run(self):
        with self.opener() as stream:
            chunks = []
            while chunk := stream.read(65536) if hasattr(stream, "read") else stream.recv(65536):
                chunks.append(chunk)
            self.data = b"".join(chunks)


def listening_socket(path):
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(1)
    return server


def accepted(server):
    connection, _ = server.accept()
    server.close()
    return connection


def case_new_file(dialplate, folder, expected):
    target = os.path.join(folder, "dial.svg")
    result = run(dialplate, H + ["--output", target])
    mask = os.umask(0)
    os.umask(mask)
    return result, [
        (open(target, "rb").read() == expected, "the drawing"),
        (result.stdout == b"", "nothing on standard output"),
        (stat.S_IMODE(os.stat(target).st_mode) == 0o666 & ~mask, "mode 0666 less the umask"),
    ]


def case_fifo(dialplate, folder, expected):
    target = os.path.join(folder, "fifo")
    os.mkfifo(target)
    reader = Reader(lambda: open(target, "rb"))
    reader.start()
    result = run(dialplate, H + ["--output", target])
    reader.join(10)
    return result, [(stat.S_ISFIFO(os.lstat(target).st_mode), "still a FIFO"),
                    (reader.data == expected, "the reader got the drawing")]


def device(folder, name, minor, fallback):
    """A character device node of the memory driver (1, minor) in folder as root, else fallback."""
    if not ROOT:
        return fallback
    path = os.path.join(folder, name)
    os.mknod(path, 0o666 | stat.S_IFCHR, os.makedev(1, minor))
    return path


def case_null_device(dialplate, folder, expected):
    target = device(folder, "null", 3, "/dev/null")
    result = run(dialplate, H + ["--output", target])
    return result, [(stat.S_ISCHR(os.lstat(target).st_mode), "still a character device")]


def case_full_device(dialplate, folder, expected):
    target = device(folder, "full", 7, "/dev/full")
    result = run(dialplate, H + ["--output", target])
    return result, [(stat.S_ISCHR(os.lstat(target).st_mode), "still a character device"),
                    (result.stderr.decode() ==
                     f"dialplate: cannot write '{target}': No space left on device\n",
                     "the reason")]


def case_dev_stdout_pipe(dialplate, folder, expected):
    # As an ordinary user, who could never replace /dev/stdout anyway.
    result = run(dialplate, H + ["--output", "/dev/stdout"], preexec_fn=as_nobody if ROOT else None)
    return result, [(result.stdout == expected, "the drawing on standard output"),
                    (os.path.islink("/dev/stdout"), "/dev/stdout still a link")]


def case_stdout_link_to_file(dialplate, folder, expected):
    link = os.path.join(folder, "stdout")
    os.symlink("/proc/self/fd/1", link)
    captured = os.path.join(folder, "captured.svg")
    with open(captured, "wb") as out:
        out.write(b"x" * 100000)  # longer than the drawing: it must be cut by the shell's > only
    with open(captured, "wb") as out:
        result = subprocess.run([dialplate] + H + ["--output", link], stdout=out,
                                stderr=subprocess.PIPE, timeout=60)
    return result, [(open(captured, "rb").read() == expected, "written into standard output"),
                    (os.path.islink(link) and os.readlink(link) == "/proc/self/fd/1",
                     "the link unchanged")]


def case_stdout_socket(dialplate, folder, expected):
    ours, theirs = socket.socketpair()
    link = os.path.join(folder, "stdout")
    os.symlink("/proc/self/fd/1", link)
    reader = Reader(lambda: ours)
    reader.start()
    result = subprocess.run([dialplate] + H + ["--output", link], stdout=theirs,
                            stderr=subprocess.PIPE, timeout=60)
    theirs.close()
    reader.join(10)
    return result, [(reader.data == expected, "the drawing through the socket")]


def case_named_socket(dialplate, folder, expected):
    target = os.path.join(folder, "socket")
    server = listening_socket(target)
    reader = Reader(lambda: accepted(server))
    reader.start()
    result = run(dialplate, H + ["--output", target])
    reader.join(10)
    return result, [(stat.S_ISSOCK(os.lstat(target).st_mode), "still a socket"),
                    (reader.data == expected, "the drawing through the socket")]


def old_file(folder, name, mode, owner=None):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(OLD)
    if owner is not None:
        os.chown(path, *owner)
    os.chmod(path, mode)
    return path


def kept(path, expected, mode, owner=None):
    status = os.lstat(path)
    checks = [(stat.S_ISREG(status.st_mode), "a regular file"),
              (open(path, "rb").read() == expected, "the new drawing"),
              (stat.S_IMODE(status.st_mode) == mode, f"mode {oct(stat.S_IMODE(status.st_mode))}")]
    if owner is not None:
        checks.append(((status.st_uid, status.st_gid) == owner,
                       f"owner {status.st_uid}:{status.st_gid}"))
    return checks


def case_private_file(dialplate, folder, expected):
    target = old_file(folder, "dial.svg", 0o600)
    return run(dialplate, H + ["--output", target]), kept(target, expected, 0o600)


def case_executable_file(dialplate, folder, expected):
    target = old_file(folder, "dial.svg", 0o751)
    return run(dialplate, H + ["--output", target]), kept(target, expected, 0o751)


def case_other_owner(dialplate, folder, expected):
    target = old_file(folder, "dial.svg", 0o2640, owner=(1234, 2345))
    return run(dialplate, H + ["--output", target]), kept(target, expected, 0o2640, (1234, 2345))


def case_owner_not_permitted(dialplate, folder, expected):
    # nobody's folder, root's file that all may write: nobody may replace
    # it, but not keep its owner, and so not its set-group bit either.
    os.chown(folder, NOBODY, NOBODY)
    target = old_file(folder, "dial.svg", 0o2666, owner=(0, 0))
    result = run(dialplate, H + ["--output", target], preexec_fn=as_nobody)
    return result, kept(target, expected, 0o666, (NOBODY, NOBODY))


def case_own_read_only_file(dialplate, folder, expected):
    # The user's own file, read-only: the folder would let it be replaced,
    # but the shell's > and cp refuse it, and so does dialplate.  (As
    # nobody when root, who may write it.)
    if ROOT:
        os.chown(folder, NOBODY, NOBODY)
    target = old_file(folder, "dial.svg", 0o444, owner=(NOBODY, NOBODY) if ROOT else None)
    result = run(dialplate, H + ["--output", target], preexec_fn=as_nobody if ROOT else None)
    return result, unchanged(target, 0o444) + [
        (result.stderr.decode() == f"dialplate: cannot write '{target}': Permission denied\n",
         f"the reason: {result.stderr!r}")]


def case_read_only_as_root(dialplate, folder, expected):
    # Root may write any file, as with cp: it is replaced, its mode kept.
    target = old_file(folder, "dial.svg", 0o444, owner=(1234, 2345))
    return run(dialplate, H + ["--output", target]), kept(target, expected, 0o444, (1234, 2345))


def case_root_file_for_user(dialplate, folder, expected):
    # nobody's folder, root's file of mode 0644: nobody may not write it,
    # though the folder would let nobody replace it.
    os.chown(folder, NOBODY, NOBODY)
    target = old_file(folder, "dial.svg", 0o644, owner=(0, 0))
    result = run(dialplate, H + ["--output", target], preexec_fn=as_nobody)
    return result, unchanged(target, 0o644, (0, 0)) + [
        (result.stderr.decode() == f"dialplate: cannot write '{target}': Permission denied\n",
         f"the reason: {result.stderr!r}")]


def unchanged(path, mode, owner=None):
    status = os.lstat(path)
    checks = [(stat.S_ISREG(status.st_mode) and open(path, "rb").read() == OLD, "the old file"),
              (stat.S_IMODE(status.st_mode) == mode, f"mode {oct(stat.S_IMODE(status.st_mode))}")]
    if owner is not None:
        checks.append(((status.st_uid, status.st_gid) == owner,
                       f"owner {status.st_uid}:{status.st_gid}"))
    return checks


STICKY_LINK = ("a symbolic link in a sticky world-writable folder, owned by neither this user nor "
               "the folder's owner; it is not followed")


def sticky_folder(folder, name, mode=0o1777, owner=(0, 0)):
    """A folder in folder that all may write (sticky, as /tmp is, by default), and folder opened
    to all so that nobody may reach it."""
    os.chmod(folder, 0o755)
    path = os.path.join(folder, name)
    os.mkdir(path)
    os.chown(path, *owner)
    os.chmod(path, mode)
    return path


def link_of(owner, target, path):
    os.symlink(target, path)
    os.lchown(path, owner, owner)
    return path


def guarded_file(folder, owner=(0, 0)):
    """A file in a folder of its own, outside the sticky folder: what a link would have
    dialplate replace (a system file such as /etc/some.conf)."""
    etc = os.path.join(folder, "etc")
    os.mkdir(etc)
    os.chown(etc, *owner)
    return old_file(etc, "some.conf", 0o644, owner=owner)


def refused_link(result, target, link, shown, path):
    """The checks of a link not followed: nothing changed, nothing left, the reason."""
    return unchanged(target, 0o644) + [
        (os.path.islink(link) and os.readlink(link) == shown, "the link unchanged"),
        (not stray_files(os.path.dirname(target)) and not stray_files(os.path.dirname(link)),
         "no temporary file beside the link or the file"),
        (result.stderr.decode() == f"dialplate: cannot write '{path}': " +
         (f"it is {STICKY_LINK}\n" if link == path else f"it leads to '{link}', {STICKY_LINK}\n"),
         f"the reason: {result.stderr!r}")]


def case_sticky_other_link(dialplate, folder, expected):
    # The attack: nobody's link in a sticky folder to root's file,
    # followed by root.  fs.protected_symlinks would refuse it; so does dialplate.
    target = guarded_file(folder)
    sticky = sticky_folder(folder, "tmp")
    link = link_of(NOBODY, target, os.path.join(sticky, "dial.svg"))
    result = run(dialplate, H + ["--output", link])
    return result, refused_link(result, target, link, target, link)


def case_sticky_chain(dialplate, folder, expected):
    # Root's own link, then nobody's in a sticky folder: the second is refused.
    target = guarded_file(folder)
    sticky = sticky_folder(folder, "tmp")
    second = link_of(NOBODY, target, os.path.join(sticky, "dial.svg"))
    first = os.path.join(folder, "current.svg")
    os.symlink(second, first)
    result = run(dialplate, H + ["--output", first])
    return result, refused_link(result, target, second, target, first) + [
        (os.readlink(first) == second, "the first link unchanged")]


def case_sticky_for_user(dialplate, folder, expected):
    # The rule holds for every user: nobody does not follow the link of a
    # third user (1234, not the folder's owner) in root's sticky folder.
    target = guarded_file(folder, owner=(NOBODY, NOBODY))
    sticky = sticky_folder(folder, "tmp")
    link = link_of(1234, target, os.path.join(sticky, "dial.svg"))
    result = run(dialplate, H + ["--output", link], preexec_fn=as_nobody)
    return result, refused_link(result, target, link, target, link)


def followed_link(target, link, shown, expected):
    return kept(target, expected, 0o644) + [
        (os.path.islink(link) and os.readlink(link) == shown, "still the same link"),
        (not stray_files(os.path.dirname(target)), "no temporary file beside the file")]


def case_sticky_own_link(dialplate, folder, expected):
    # Root's own link in the sticky folder: followed.
    target = guarded_file(folder)
    sticky = sticky_folder(folder, "tmp")
    link = link_of(0, target, os.path.join(sticky, "dial.svg"))
    return run(dialplate, H + ["--output", link]), followed_link(target, link, target, expected)


def case_sticky_owner_link(dialplate, folder, expected):
    # The folder's owner's link: nobody's link in nobody's sticky folder is
    # followed by root; root's link in root's sticky folder by nobody.
    target = guarded_file(folder)
    sticky = sticky_folder(folder, "tmp", owner=(NOBODY, NOBODY))
    link = link_of(NOBODY, target, os.path.join(sticky, "dial.svg"))
    result = run(dialplate, H + ["--output", link])
    checks = followed_link(target, link, target, expected)
    home = os.path.join(folder, "home")
    os.mkdir(home)
    os.chown(home, NOBODY, NOBODY)
    theirs = old_file(home, "nobody.conf", 0o644, owner=(NOBODY, NOBODY))
    roots = sticky_folder(folder, "roots")
    second = link_of(0, theirs, os.path.join(roots, "dial.svg"))
    by_nobody = run(dialplate, H + ["--output", second], preexec_fn=as_nobody)
    return result, checks + [
        (by_nobody.returncode == 0 and by_nobody.stderr == b"", f"nobody: {by_nobody.stderr!r}"),
        (open(theirs, "rb").read() == expected, "nobody: the file the link names replaced")]


def case_open_folder_link(dialplate, folder, expected):
    # The rule's edge, as the kernel draws it: a folder all may write but
    # not sticky (where anyone may replace any entry anyway), and a sticky
    # folder only its group may write: another user's link followed in both.
    target = guarded_file(folder)
    checks = []
    result = None
    for name, mode in (("open", 0o777), ("group", 0o1775)):
        link = link_of(NOBODY, target, os.path.join(sticky_folder(folder, name, mode), "dial.svg"))
        with open(target, "wb") as f:
            f.write(OLD)
        result = run(dialplate, H + ["--output", link])
        checks += [(result.returncode == 0 and result.stderr == b"",
                    f"mode {oct(mode)}: {result.stderr!r}"),
                   (open(target, "rb").read() == expected, f"mode {oct(mode)}: followed")]
    return result, checks


def case_dash(dialplate, folder, expected):
    # "-" is standard output, as --readings - is declinometer's standard input.
    result = run(dialplate, H + ["--output", "-"], cwd=folder)
    return result, [(result.stdout == expected, "the drawing on standard output"),
                    (not os.listdir(folder), "no file made")]


def case_dash_as_path(dialplate, folder, expected):
    # A file of that name: given with a folder.
    result = run(dialplate, H + ["--output", "./-"], cwd=folder)
    made = os.path.join(folder, "-")
    return result, [(result.stdout == b"", "nothing on standard output"),
                    (os.path.isfile(made) and open(made, "rb").read() == expected,
                     "the file '-' made")]


def case_fifo_reader_gone(dialplate, folder, expected):
    # A reader that takes one byte and goes (as head -c1 would): a write
    # failure, said, not a silent death by SIGPIPE.
    target = os.path.join(folder, "fifo")
    os.mkfifo(target)

    def read_one_byte():
        descriptor = os.open(target, os.O_RDONLY)
        os.read(descriptor, 1)
        os.close(descriptor)

    reader = threading.Thread(target=read_one_byte, daemon=True)
    reader.start()
    result = run(dialplate, BIG + ["--output", target])
    reader.join(10)
    return result, [(stat.S_ISFIFO(os.lstat(target).st_mode), "still a FIFO"),
                    (result.stderr.decode() ==
                     f"dialplate: cannot write '{target}': Broken pipe\n", "the reason")]


def case_symbolic_link(dialplate, folder, expected):
    os.mkdir(os.path.join(folder, "plates"))
    target = old_file(os.path.join(folder, "plates"), "wall.svg", 0o640)
    link = os.path.join(folder, "current.svg")
    os.symlink("plates/wall.svg", link)
    result = run(dialplate, H + ["--output", link])
    return result, kept(target, expected, 0o640) + [
        (os.path.islink(link) and os.readlink(link) == "plates/wall.svg", "still the same link"),
        (not stray_files(os.path.join(folder, "plates")), "no temporary file beside the target")]


def case_link_chain(dialplate, folder, expected):
    target = old_file(folder, "real.svg", 0o644)
    os.symlink(target, os.path.join(folder, "second"))
    os.symlink("second", os.path.join(folder, "first"))
    result = run(dialplate, H + ["--output", os.path.join(folder, "first")])
    return result, kept(target, expected, 0o644) + [
        (os.path.islink(os.path.join(folder, "first")) and
         os.path.islink(os.path.join(folder, "second")), "both links still links")]


def case_dangling_link(dialplate, folder, expected):
    link = os.path.join(folder, "dial.svg")
    os.symlink("made.svg", link)
    result = run(dialplate, H + ["--output", link])
    made = os.path.join(folder, "made.svg")
    return result, [(os.path.islink(link), "still a link"),
                    (os.path.isfile(made) and open(made, "rb").read() == expected,
                     "the file it names made")]


def case_link_loop(dialplate, folder, expected):
    link = os.path.join(folder, "loop")
    os.symlink("loop", link)
    result = run(dialplate, H + ["--output", link])
    return result, [(result.stderr.decode() ==
                     f"dialplate: cannot write '{link}': Too many levels of symbolic links\n",
                     "the reason"), (os.path.islink(link), "still a link")]


def case_hard_links(dialplate, folder, expected):
    first = old_file(folder, "first.svg", 0o644)
    second = os.path.join(folder, "second.svg")
    os.link(first, second)
    result = run(dialplate, H + ["--output", first])
    return result, kept(first, expected, 0o644) + [
        (open(second, "rb").read() == OLD, "the other name keeps the old drawing")]


def case_directory(dialplate, folder, expected):
    target = os.path.join(folder, "plates")
    os.mkdir(target)
    result = run(dialplate, H + ["--output", target])
    return result, [(result.stderr.decode() ==
                     f"dialplate: cannot write '{target}': Is a directory\n", "the reason"),
                    (os.path.isdir(target) and not os.listdir(target), "the folder untouched")]


def case_block_device(dialplate, folder, expected):
    target = os.path.join(folder, "disk")
    # A loop device's number: nothing is written to it, which is the point.
    os.mknod(target, 0o600 | stat.S_IFBLK, os.makedev(7, 200))
    result = run(dialplate, H + ["--output", target])
    return result, [(result.stderr.decode() ==
                     f"dialplate: cannot write '{target}': it is a block device\n", "the reason"),
                    (stat.S_ISBLK(os.lstat(target).st_mode), "still a block device")]


def case_missing_folder(dialplate, folder, expected):
    target = os.path.join(folder, "no", "dial.svg")
    result = run(dialplate, H + ["--output", target])
    return result, [(result.stderr.decode() == f"dialplate: cannot create a file beside "
                     f"'{target}': No such file or directory\n", "the reason"),
                    (result.stdout == b"", "nothing on standard output")]


def case_long_name(dialplate, folder, expected):
    target = os.path.join(folder, *(["n" * 200] * 15), "dial.svg")
    result = run(dialplate, H + ["--output", target])
    message = result.stderr.decode()
    shown = target[:40] + "..." + target[-20:]
    return result, [(message == f"dialplate: cannot create a file beside '{shown}': "
                     "No such file or directory\n", f"shortened, the reason whole: {message!r}")]


def case_control_bytes_in_name(dialplate, folder, expected):
    target = os.path.join(folder, "no\n\x1b[2J", "d\tial.svg")
    result = run(dialplate, H + ["--output", target])
    return result, [(result.stderr.decode() == "dialplate: cannot create a file beside '" +
                     folder + "/no\\n\\e[2J/d\\tial.svg': No such file or directory\n",
                     f"escaped: {result.stderr!r}")]


# A file-size limit (RLIMIT_FSIZE) far below the size of every drawing tried.
FILE_SIZE_LIMIT = 4096


def limit_file_size():
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))


def case_file_size_limit(dialplate, folder, expected):
    # A write that fails part way: the old file stays whole.
    target = old_file(folder, "dial.svg", 0o644)
    result = run(dialplate, H + ["--output", target], preexec_fn=limit_file_size)
    return result, unchanged(target, 0o644) + [
        (len(expected) > FILE_SIZE_LIMIT, "the drawing fits the limit: the case shows nothing"),
        (result.stderr.decode() == f"dialplate: cannot write '{target}': File too large\n",
         f"the reason: {result.stderr!r}")]


def case_pdf_new_file(dialplate, folder, expected):
    # The binary drawing: written whole, as it goes to standard output.
    target = os.path.join(folder, "dial.pdf")
    result = run(dialplate, H + ["--format", "pdf", "--output", target])
    pdf = run(dialplate, H + ["--format", "pdf"]).stdout
    return result, [(pdf.startswith(b"%PDF-") and open(target, "rb").read() == pdf,
                     "the PDF of standard output"),
                    (result.stdout == b"", "nothing on standard output")]


def case_pdf_file_size_limit(dialplate, folder, expected):
    target = old_file(folder, "dial.pdf", 0o644)
    result = run(dialplate, H + ["--format", "pdf", "--output", target],
                 preexec_fn=limit_file_size)
    pdf = run(dialplate, H + ["--format", "pdf"]).stdout
    return result, unchanged(target, 0o644) + [
        (len(pdf) > FILE_SIZE_LIMIT, "the PDF fits the limit: the case shows nothing"),
        (result.stderr.decode() == f"dialplate: cannot write '{target}': File too large\n",
         f"the reason: {result.stderr!r}")]


# (name, case, status, root only)
OUTPUT_CASES = [
    ("a new name", case_new_file, 0, False),
    ("a file-size limit below the drawing's size", case_file_size_limit, 1, False),
    ("a PDF to a new name", case_pdf_new_file, 0, False),
    ("a PDF beyond the file-size limit", case_pdf_file_size_limit, 1, False),
    ("a FIFO", case_fifo, 0, False),
    ("a FIFO whose reader goes after one byte", case_fifo_reader_gone, 1, False),
    ("-, standard output", case_dash, 0, False),
    ("./-, a file of that name", case_dash_as_path, 0, False),
    ("a character device (1, 3)", case_null_device, 0, False),
    ("a full device (1, 7)", case_full_device, 1, False),
    ("/dev/stdout, a pipe", case_dev_stdout_pipe, 0, False),
    ("a link to standard output, a regular file", case_stdout_link_to_file, 0, False),
    ("a link to standard output, a socket", case_stdout_socket, 0, False),
    ("a listening socket", case_named_socket, 0, False),
    ("a file of mode 0600", case_private_file, 0, False),
    ("a file of mode 0751", case_executable_file, 0, False),
    ("another user's file, set-group bit", case_other_owner, 0, True),
    ("root's file all may write, replaced by nobody", case_owner_not_permitted, 0, True),
    ("the user's own file of mode 0444", case_own_read_only_file, 1, False),
    ("another user's file of mode 0444, as root", case_read_only_as_root, 0, True),
    ("root's file of mode 0644, for nobody", case_root_file_for_user, 1, True),
    ("another user's link in a sticky folder, as root", case_sticky_other_link, 1, True),
    ("a chain through another user's link in a sticky folder", case_sticky_chain, 1, True),
    ("a third user's link in a sticky folder, as nobody", case_sticky_for_user, 1, True),
    ("root's own link in a sticky folder", case_sticky_own_link, 0, True),
    ("the folder's owner's link in a sticky folder", case_sticky_owner_link, 0, True),
    ("another user's link in an open folder not sticky, or not open to all",
     case_open_folder_link, 0, True),
    ("a symbolic link into another folder", case_symbolic_link, 0, False),
    ("a chain of links", case_link_chain, 0, False),
    ("a link to a name not yet made", case_dangling_link, 0, False),
    ("a link to itself", case_link_loop, 1, False),
    ("a file with another hard link", case_hard_links, 0, False),
    ("a directory", case_directory, 1, False),
    ("a block device", case_block_device, 1, True),
    ("a folder that does not exist", case_missing_folder, 1, False),
    ("a name of 3000 bytes", case_long_name, 1, False),
    ("control bytes in the name", case_control_bytes_in_name, 1, False),
]


def check_output_files(dialplate):
    with tempfile.TemporaryDirectory() as home:
        check_output_cases(reachable_copy(dialplate, home))


def check_output_cases(dialplate):
    expected = run(dialplate, H).stdout
    for name, case, status, root_only in OUTPUT_CASES:
        if root_only and not ROOT:
            skip(f"output file, {name}: needs root")
            continue
        with tempfile.TemporaryDirectory() as folder:
            try:
                result, checks = case(dialplate, folder, expected)
            except (OSError, ValueError) as failure:
                check(False, f"{name}: {failure!r}")
                continue
            check(result.returncode == status,
                  f"{name}: status {result.returncode}, stderr {result.stderr!r}")
            if status == 0:
                check(result.stderr == b"", f"{name}: stderr {result.stderr!r}")
            else:
                check(result.stderr.count(b"\n") == 1, f"{name}: not one line {result.stderr!r}")
            for passed, what in checks:
                check(passed, f"{name}: {what}")
            check(not stray_files(folder), f"{name}: left {stray_files(folder)}")


# --- interrupted writes ---------------------------------------------------------

def strace_inject(dialplate, arguments, call, signal_name, **options):
    """dialplate under strace, the signal delivered on entering the call."""
    command = ["strace", "-qq", "-o", "/dev/null", "-e", f"trace={call}",
               "-e", f"inject={call}:signal={signal_name}", dialplate] + arguments
    environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    return subprocess.run(command, capture_output=True, timeout=60, env=environment, **options)


# Every signal whose default action ends the run and that comes from
# outside it: each removes the temporary file, then ends the run by itself.
ENDING = [signal.SIGHUP, signal.SIGINT, signal.SIGQUIT, signal.SIGTERM, signal.SIGUSR1,
          signal.SIGUSR2, signal.SIGPIPE, signal.SIGALRM, signal.SIGVTALRM, signal.SIGPROF,
          signal.SIGXCPU, signal.SIGIO, signal.SIGPWR, signal.SIGSTKFLT, signal.SIGRTMIN,
          signal.SIGRTMIN + 1, signal.SIGRTMAX]


def default_interruptions():
    """Every signal tried here at its default action, whatever the suite's own start left it at
    (a shell's background job ignores INT, nohup HUP), and no core file for those whose default
    makes one (QUIT, XCPU)."""
    for number in ENDING + [signal.SIGXFSZ]:
        signal.signal(number, signal.SIG_DFL)
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def ignoring(number):
    def start():
        default_interruptions()
        signal.signal(number, signal.SIG_IGN)
    return start


def name_of(number):
    try:
        return signal.Signals(number).name[3:]
    except ValueError:
        return f"RTMIN+{number - signal.SIGRTMIN}"


# (signal, the call it comes at, ignored by the parent, status, what is left)
INTERRUPTIONS = [(number, "write", False, -number, "old") for number in ENDING] + [
    (signal.SIGTERM, "fsync", False, -signal.SIGTERM, "old"),
    (signal.SIGINT, "fsync", False, -signal.SIGINT, "old"),
    (signal.SIGHUP, "fsync", False, -signal.SIGHUP, "old"),
    (signal.SIGPIPE, "fsync", False, -signal.SIGPIPE, "old"),
    (signal.SIGRTMAX, "fsync", False, -signal.SIGRTMAX, "old"),
    # As nohup leaves it: ignored, so the run goes on and replaces the file;
    # so for any signal ignored at the start, PIPE too.
    (signal.SIGHUP, "fsync", True, 0, "new"),
    (signal.SIGPIPE, "write", True, 0, "new"),
    (signal.SIGUSR1, "write", True, 0, "new"),
    # XFSZ dialplate ignores itself, so that a file-size limit is reported.
    (signal.SIGXFSZ, "write", False, 0, "new"),
    # KILL cannot be caught: the temporary file stays, as the manual says.
    (signal.SIGKILL, "fsync", False, -signal.SIGKILL, "old and a temporary file"),
]


def check_interruptions(dialplate):
    if not check(shutil.which("strace") is not None, "strace is not installed"):
        return
    arguments = H + ["--step", "1"]
    expected = run(dialplate, arguments).stdout
    for number, call, ignored, status, left in INTERRUPTIONS:
        label = f"{name_of(number)} at {call}{' (ignored)' if ignored else ''}"
        with tempfile.TemporaryDirectory() as folder:
            target = old_file(folder, "dial.svg", 0o644)
            result = strace_inject(dialplate, arguments + ["--output", target], call, str(number),
                                   preexec_fn=ignoring(number) if ignored else
                                   default_interruptions)
            check(result.returncode == status, f"{label}: status {result.returncode}")
            check(result.stderr == b"", f"{label}: stderr {result.stderr!r}")
            content = open(target, "rb").read()
            check(content == (expected if left == "new" else OLD), f"{label}: the file")
            strays = stray_files(folder)
            if left.endswith("temporary file"):
                check(len(strays) == 1, f"{label}: expected the temporary file, found {strays}")
            else:
                check(not strays, f"{label}: left {strays}")
    # Real kills at random moments of a large drawing's run, each ending
    # signal twice: whatever the moment, either file is whole and nothing
    # else is left.  (A PIPE before or after the temporary file's life is
    # ignored, and the run replaces the file.)
    expected = run(dialplate, BIG).stdout
    generator = random.Random(21)
    for attempt in range(2 * len(ENDING)):
        chosen = ENDING[attempt % len(ENDING)]
        label = f"kill {attempt} by {name_of(chosen)}"
        with tempfile.TemporaryDirectory() as folder:
            target = old_file(folder, "dial.svg", 0o644)
            process = subprocess.Popen([dialplate] + BIG + ["--output", target],
                                       stderr=subprocess.PIPE, preexec_fn=default_interruptions)
            time.sleep(generator.uniform(0, 0.004))
            process.send_signal(chosen)
            _, stderr = process.communicate(timeout=60)
            check(process.returncode in (0, -chosen), f"{label}: {process.returncode}")
            content = open(target, "rb").read()
            check(content == (expected if process.returncode == 0 else OLD),
                  f"{label} (status {process.returncode}): the file is not whole")
            check(not stray_files(folder), f"{label}: left {stray_files(folder)}")


# --- standard output that cannot be written ----------------------------------------

def close_standard_output():
    os.close(1)


FULL = "dialplate: cannot write standard output: No space left on device\n"
CLOSED = "dialplate: cannot write standard output: Bad file descriptor\n"
BROKEN = "dialplate: cannot write standard output: Broken pipe\n"
# (arguments, standard output, status, standard error): a full device, a
# closed descriptor, a pipe whose reader is gone before the run, and one
# whose reader takes one byte and goes (as in dialplate ... | head -c1).
STANDARD_OUTPUT_CASES = [
    (["--help"], "full", 1, FULL),
    (["--version"], "full", 1, FULL),
    (H, "full", 1, FULL),
    (["--help"], "closed", 1, CLOSED),
    (["--version"], "closed", 1, CLOSED),
    (H, "closed", 1, CLOSED),
    (["--help"], "pipe without reader", 1, BROKEN),
    (H, "pipe without reader", 1, BROKEN),
    (H + ["--output", "-"], "pipe without reader", 1, BROKEN),
    (H + ["--output", "/dev/stdout"], "pipe without reader", 1,
     "dialplate: cannot write '/dev/stdout': Broken pipe\n"),
    (BIG, "reader of one byte", 1, BROKEN),
    (BIG + ["--output", "-"], "reader of one byte", 1, BROKEN),
]


def without_reader(command):
    reading, writing = os.pipe()
    os.close(reading)
    try:
        return subprocess.run(command, stdout=writing, stderr=subprocess.PIPE, timeout=60)
    finally:
        os.close(writing)


def one_byte_read(command):
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    os.read(process.stdout.fileno(), 1)
    process.stdout.close()
    stderr = process.stderr.read()
    process.wait(60)
    return subprocess.CompletedProcess(command, process.returncode, b"", stderr)


def check_standard_output(dialplate):
    for arguments, output, status, message in STANDARD_OUTPUT_CASES:
        command = [dialplate] + arguments
        if output == "full":
            with open("/dev/full", "wb") as full:
                result = subprocess.run(command, stdout=full, stderr=subprocess.PIPE, timeout=60)
        elif output == "closed":
            result = subprocess.run(command, stderr=subprocess.PIPE,
                                    preexec_fn=close_standard_output, timeout=60)
        elif output == "pipe without reader":
            result = without_reader(command)
        else:
            result = one_byte_read(command)
        shown = " ".join(arguments[len(H):] if arguments[:len(H)] == H else arguments)
        check(result.returncode == status and result.stderr.decode() == message,
              f"{shown or 'a drawing'} to a {output}: {result.returncode} {result.stderr!r}")


# --- option prefixes ------------------------------------------------------------------
# (The option messages are dialplate_refusals.py's rows, and the rules behind
# them tests/long_options_test.cpp's and tests/quoted_text_test.cpp's.)

# Prefixes stand for the whole names, a value after "=" or as the next
# argument, whatever it looks like.
ABBREVIATIONS = [
    (["--di", "horizontal", "--lat", "40", "--lon", "122", "--mer", "120", "--ye", "2026"], H),
    (["--dial=horizontal", "--latitude=40", "--longitude=122", "--meridian=120", "--year=2026"], H),
    (H + ["--sun"], H + ["--sun-time"]),
    (H + ["--ste=15", "--pa", "a3", "--f", "csv"], H + ["--step", "15", "--paper", "a3",
                                                     "--format", "csv"]),
    (["--dial", "horizontal", "--latitude", "-33.9", "--longitude", "-18.4", "--meridian", "-30",
      "--year", "2026"],
     ["--dial", "horizontal", "--latitude=-33.9", "--longitude=-18.4", "--meridian=-30",
      "--year=2026"]),
]


def check_option_prefixes(dialplate):
    for arguments, whole in ABBREVIATIONS:
        short, full = run(dialplate, arguments), run(dialplate, whole)
        check(short.returncode == 0 and short.stdout == full.stdout,
              f"{arguments}: status {short.returncode} {short.stderr!r}")
    usage = run(dialplate, ["--help"]).stdout.decode()
    check("unambiguous prefix" in usage, "--help does not say that prefixes are accepted")


# Random command lines of option names, prefixes, values and stray bytes:
# whatever they hold, the run draws or refuses, and a refusal is the two
# lines of a usage error with no control byte but their ends.
TOKENS = ["--dial", "horizontal", "vertical", "--latitude", "--longitude", "--meridian",
          "--declination", "--step", "--sun-time", "--format", "csv", "json", "--output",
          "--paper", "--radius", "--l", "--d", "--lat", "--s", "--", "-", "-x", "40", "-33.9",
          "122", "120", "1e5000", "180.0000000000000000001", "15", "a4", "150x200", "20",
          "--sun-time=1", "--step=", "--paper=A3", "--radius=19"]


def random_argument(generator):
    if generator.random() < 0.8:
        return generator.choice(TOKENS)
    size = generator.randint(0, 300)
    text = "".join(chr(generator.choice([generator.randint(1, 127),
                                         generator.randint(0xdc80, 0xdcff)]))
                   for _ in range(size))
    return text.replace("/", "_")  # an --output stays in the test's folder


def check_random_command_lines(dialplate):
    generator = random.Random(2112)
    with tempfile.TemporaryDirectory() as folder:
        for attempt in range(400):
            arguments = H[:] if generator.random() < 0.5 else []
            arguments += [random_argument(generator) for _ in range(generator.randint(0, 8))]
            encoded = [a.encode("utf-8", "surrogateescape") for a in arguments]
            result = run(dialplate, encoded, cwd=folder)
            lines = result.stderr.split(b"\n")
            raw = [b for b in result.stderr if b < 0x20 and b != 0x0a or b == 0x7f]
            if result.returncode == 2:
                ok = (len(lines) == 3 and lines[1] == TRY[:-1].encode() and lines[2] == b"" and
                      lines[0].startswith(b"dialplate: ") and not raw and result.stdout == b"")
            else:
                ok = result.returncode in (0, 1) and not raw and result.stderr.count(b"\n") <= 1
            check(ok, f"{encoded}: status {result.returncode}, stderr {result.stderr[:300]!r}")
            for name in os.listdir(folder):
                os.unlink(os.path.join(folder, name))


# --- values as typed -------------------------------------------------------------

V = ["--dial", "vertical", "--latitude", "40", "--longitude", "122", "--meridian", "120"]


def with_value(base, option, value):
    arguments = list(base)
    if option in arguments:
        arguments[arguments.index(option) + 1] = value
        return arguments
    return arguments + [option, value]


BELOW_RADIUS = "is below 20 mm, the shortest hour lines that leave room for their labels"
# (base, option, typed value, refusal or None when drawn)
VALUES = [
    (V, "--declination", "180", None),
    (V, "--declination", "-180.000", None),
    (V, "--declination", "180.000001", "is beyond -180..180"),
    (V, "--declination", "180.00001", "is beyond -180..180"),
    (V, "--declination", "-180.0000000000000000000000001", "is beyond -180..180"),
    (V, "--declination", "1.8000000000000000000000001e2", "is beyond -180..180"),
    (H, "--latitude", "90", None),
    (H, "--latitude", "-9e1", None),
    (H, "--latitude", "90.0000000000000000000000001", "is beyond -90..90"),
    (H, "--latitude", "900e-1", None),
    (H, "--latitude", "900.000000000000000000001e-1", "is beyond -90..90"),
    (H, "--longitude", "180", None),
    (H, "--longitude", "-180", None),
    (H, "--longitude", "180.0000001", "is beyond -180..180"),
    (H, "--longitude", "3.4e38", "is beyond -180..180"),
    (H, "--longitude", "1e99999999999999999999", "is beyond -180..180"),
    (H, "--meridian", "-3.4e38", "is beyond -210..180"),
    (H, "--meridian", "-210.0000000000000000000000001", "is beyond -210..180"),
    (H, "--meridian", "180.0000000000000000000000001", "is beyond -210..180"),
    (H, "--meridian", "-2.1e2", None),
    (H, "--meridian", "1e-5000", "overflows the calculators' arithmetic as it is read"),
    (H, "--meridian", "1e-4000", None),
    (H, "--step", "6e1", None),
    (H, "--step", "15.000", None),
    (H, "--step", "60.0000000000000000000001",
     "minutes does not divide an hour (60, 30, 20, 15, 10, 5...)"),
    (H, "--step", "14.9999999999999999999999",
     "minutes does not divide an hour (60, 30, 20, 15, 10, 5...)"),
    (H, "--radius", "20", None),
    (H, "--radius", "2e1", None),
    (H, "--radius", "19.9999999999999999999999", BELOW_RADIUS),
    (H, "--radius", "10", BELOW_RADIUS),
    (H, "--radius", "0", "is not a length in millimetres above 0 and up to 5000"),
    (H, "--paper", "5000.0000000000000000001x297",
     "is not a4, a3, letter or WIDTHxHEIGHT in millimetres (up to 5000 each)"),
]


def check_values(dialplate):
    for base, option, value, refusal in VALUES:
        result = run(dialplate, with_value(base, option, value))
        if refusal is None:
            check(result.returncode == 0, f"{option} {value}: {result.stderr!r}")
        else:
            check(result.returncode == 2 and result.stderr.decode() ==
                  f"dialplate: {option}: '{value}' {refusal}\n{TRY}",
                  f"{option} {value}: {result.returncode} {result.stderr!r}")
    # A value in range is stored at the calculators' width: a longitude closer
    # to 122 than half a single-width step is drawn as 122 itself.
    near = run(dialplate, with_value(H, "--longitude", "122.0000001") + ["--format", "csv"])
    check(near.returncode == 0 and near.stdout == run(dialplate, H + ["--format", "csv"]).stdout,
          "a longitude is stored at single width")


# --- directions rounded, then wrapped -------------------------------------------------

def model_direction(dial, latitude, declination, hour_angle):
    """The shadow's direction, clockwise in the drawing from the reference half-line
    (up the page on a horizontal plate, down on a wall), in degrees."""
    normal, right, up = plate_frame(dial, latitude, declination)
    lit = lit_declinations(latitude, hour_angle, normal)
    day = max(lit, key=lambda entry: entry[1])[0]
    x, y = shadow_in_drawing(latitude, hour_angle, day, normal, right, up)
    # With y down the page, atan2's angle grows clockwise.
    reference = -90.0 if dial == "horizontal" else 90.0
    return (math.degrees(math.atan2(y, x)) - reference) % 360.0


# Sites whose noon line lies just counterclockwise of the reference: a
# longitude one single-width step from the meridian, a low latitude.
WRAPS = [
    ("horizontal", 3, 120.00001, 120, None, ["--step", "60"]),
    ("horizontal", -2, -15.000001, -15, None, ["--step", "30"]),
]


def check_directions(dialplate):
    for case in WRAPS:
        dial, latitude, longitude, meridian, declination, extra = case
        arguments = arguments_of(case)
        csv = run(dialplate, arguments + ["--format", "csv"]).stdout.decode().splitlines()[1:]
        document = json.loads(run(dialplate, arguments + ["--format", "json"]).stdout)
        printed = [row.split(",")[4] for row in csv]
        check(printed == [f"{line['direction']:.6f}" for line in document["lines"]],
              f"{arguments}: CSV and JSON directions differ")
        hours = correction_hours(longitude, meridian)
        wrapped = 0
        for row, text in zip(csv, printed):
            minutes = int(row.split(",")[0])
            check(0.0 <= float(text) < 360.0, f"{arguments}: M={minutes} direction {text}")
            modelled = model_direction(dial, latitude, declination, (-minutes / 60 + hours) * 15)
            expected = f"{round(modelled, 6) % 360.0:.6f}"
            if modelled > 359.9999995:
                wrapped += 1
                check(text == "0.000000", f"{arguments}: M={minutes} {text}, not wrapped")
            else:
                check(abs(float(text) - float(expected)) <= 1.5e-6,
                      f"{arguments}: M={minutes} {text}, the model {expected}")
        check(wrapped == 1, f"{arguments}: {wrapped} directions just below 360, not 1")
        substyle = document["style"]["substyle_direction"]
        check(0.0 <= substyle < 360.0, f"{arguments}: substyle {substyle}")


# --- drawings on their sheets --------------------------------------------------------

def coordinates_of(root):
    """Every coordinate of every element, as (what, x, y)."""
    found = []
    for element in root.iter():
        tag = element.tag.replace(SVG, "")
        role = element.get("class", tag)
        if tag == "line":
            found += [(role, float(element.get("x1")), float(element.get("y1"))),
                      (role, float(element.get("x2")), float(element.get("y2")))]
        elif tag in ("polygon", "polyline"):
            for point in element.get("points").split():
                x, y = point.split(",")
                found.append((role, float(x), float(y)))
        elif tag == "circle":
            r = float(element.get("r"))
            cx, cy = float(element.get("cx")), float(element.get("cy"))
            found += [(role, cx - r, cy - r), (role, cx + r, cy + r)]
        elif tag == "text":
            found.append((role, float(element.get("x")), float(element.get("y"))))
    return found


def render_box(svg_text, width, height, pad=30.0, dpi=150):
    """The ink's box in millimetres, the drawing rendered onto a canvas pad mm larger all round
    with the white sheet taken away, so that any ink beyond the sheet shows."""
    ElementTree.register_namespace("", SVG[1:-1])
    root = ElementTree.fromstring(svg_text)
    for rect in list(root):
        if rect.tag == SVG + "rect" and rect.get("class") == "sheet":
            root.remove(rect)
    root.set("width", f"{width + 2 * pad}mm")
    root.set("height", f"{height + 2 * pad}mm")
    root.set("viewBox", f"{-pad} {-pad} {width + 2 * pad} {height + 2 * pad}")
    png = subprocess.run(["rsvg-convert", "-d", str(dpi), "-p", str(dpi)],
                         input=ElementTree.tostring(root), capture_output=True, timeout=60).stdout
    box = Image.open(io.BytesIO(png)).getchannel("A").getbbox()
    if box is None:
        return None
    scale = 25.4 / dpi
    return (box[0] * scale - pad, box[1] * scale - pad, box[2] * scale - pad,
            box[3] * scale - pad)


def text_alone(element, width, height):
    """An SVG of one text element, as the drawing sets it."""
    size = element.get("font-size", "3.5")
    text = element.text.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}mm" height="{height}mm" '
            f'viewBox="0 0 {width} {height}"><text x="{element.get("x")}" y="{element.get("y")}" '
            f'font-family="sans-serif" font-size="{size}" '
            f'text-anchor="{element.get("text-anchor")}">{text}</text></svg>')


def check_on_sheet(name, svg_text):
    root = ElementTree.fromstring(svg_text)
    width, height = float(root.get("width")[:-2]), float(root.get("height")[:-2])
    for role, x, y in coordinates_of(root):
        check(0 <= x <= width and 0 <= y <= height, f"{name}: {role} at ({x}, {y}) off the sheet")
    box = render_box(svg_text, width, height)
    pixel = 25.4 / 150
    check(box is not None and box[0] >= -pixel and box[1] >= -pixel and
          box[2] <= width + pixel and box[3] <= height + pixel,
          f"{name}: ink at {box} beyond the sheet {width} x {height}")
    # Each text that may be set smaller: its ink between the margin and its
    # room's end (the sheet's margin, or the check cross's upright arm).
    arm = [float(line.get("x1")) for line in root.iter(SVG + "line")
           if line.get("class") == "check-cross" and line.get("x1") == line.get("x2")][0]
    for element in root.iter(SVG + "text"):
        role = element.get("class")
        if role not in ("site", "gnomon-label"):
            continue
        limit = width - 10 if role == "site" else arm - 0.15
        ink = render_box(text_alone(element, width, height), width, height)
        check(ink is not None and ink[0] >= 10 - pixel and ink[2] <= limit,
              f"{name}: {role} {element.text[:30]!r} inked to {ink and ink[2]:.2f}, room {limit}")
        size = float(element.get("font-size", "3.5"))
        check(size >= 6 * 25.4 / 72 - 1e-9, f"{name}: {role} set at {size} mm, below 6 points")
    return root


def accepted_limit(dialplate, arguments, sheet, low, high):
    """The least n in low..high for which the sheet sheet(n) is accepted (checked monotone at it)."""
    def accepted(n):
        return run(dialplate, arguments + ["--paper", sheet(n)]).returncode == 0
    check(accepted(high) and not accepted(low), f"{sheet(low)}..{sheet(high)}: no limit between")
    while high - low > 1:
        middle = (low + high) // 2
        if accepted(middle):
            high = middle
        else:
            low = middle
    return high


# Much text: long numbers, a wall facing north of east, a correction.
HEAVY = ["--dial", "vertical", "--latitude", "-33.99", "--longitude", "-179.99",
         "--meridian", "120", "--declination", "-135.55"]
HEAVY_HORIZONTAL = ["--dial", "horizontal", "--latitude", "-89.99", "--longitude", "-179.99",
                    "--meridian", "-120", "--step", "30"]


def check_upright_style(name, root, svg_text):
    _, lines, polygons, texts = read_drawing(svg_text)
    points = [tuple(map(float, p.split(","))) for p in polygons[0].split()]
    foot_root, foot, tip = points
    (_, substyle, _), = lines["substyle"]
    check(foot == foot_root and tip[0] == foot[0] and foot[1] - tip[1] > 20,
          f"{name}: the rod {points}")
    check(substyle[:2] == substyle[2:], f"{name}: substyle {substyle}, not the centre alone")
    label = [t for t in texts if t and t.startswith("Gnomon:")][0]
    check(f"a rod {foot[1] - tip[1]:.2f} mm tall" in label and "90.00 degrees" in label,
          f"{name}: label {label!r}")


# (name, arguments, upright style)
EDGE_DRAWINGS = [
    ("horizontal at the north pole", ["--dial", "horizontal", "--latitude", "90",
                                      "--longitude", "122", "--meridian", "120"], True),
    ("horizontal at the south pole", ["--dial", "horizontal", "--latitude", "-90",
                                      "--longitude", "0", "--meridian", "0", "--step", "15"], True),
    ("wall on the equator facing south", ["--dial", "vertical", "--latitude", "0", "--longitude",
                                          "75", "--meridian", "75", "--declination", "0"], True),
    ("wall on the equator facing north", ["--dial", "vertical", "--latitude", "0", "--longitude",
                                          "75", "--meridian", "75", "--declination", "180"], True),
    ("horizontal just off the pole", ["--dial", "horizontal", "--latitude", "89.9999",
                                      "--longitude", "122", "--meridian", "120"], False),
    ("the shortest radius", H + ["--radius", "20", "--paper", "150x200"], False),
    ("Quito, 0.18 degrees south", ["--dial", "horizontal", "--latitude", "-0.18",
                                   "--longitude", "78.5", "--meridian", "75"], False),
    ("the issue's narrow sheet 150x200", H + ["--paper", "150x200"], False),
]


def check_drawings(dialplate):
    for name, arguments, upright in EDGE_DRAWINGS:
        result = run(dialplate, arguments)
        if not check(result.returncode == 0, f"{name}: status {result.returncode} {result.stderr}"):
            continue
        root = check_on_sheet(name, result.stdout)
        normal = plate_frame(arguments[1], float(arguments[3]),
                             float(arguments[arguments.index("--declination") + 1])
                             if "--declination" in arguments else None)[0]
        style_height = math.degrees(math.asin(min(1.0, abs(dot(style_out(float(arguments[3]),
                                                                           normal), normal)))))
        check((abs(style_height - 90) < 1e-9) == upright, f"{name}: the model's SH {style_height}")
        if upright:
            check_upright_style(name, root, result.stdout)
    # The narrowest sheets accepted, in both orientations, for much text; the
    # width a refusal names is the least one accepted.
    for name, arguments in (("a wall", HEAVY), ("a horizontal plate", HEAVY_HORIZONTAL)):
        refused = run(dialplate, arguments + ["--paper", "120x297"])
        needed = accepted_limit(dialplate, arguments, lambda n: f"{n}x297", 120, 210)
        check(refused.returncode == 2 and refused.stderr.decode() ==
              "dialplate: --paper: the sheet is too narrow for the template's text: it needs a "
              f"width of {needed} mm or more\n{TRY}", f"{name}: {refused.stderr!r}")
        portrait = run(dialplate, arguments + ["--paper", f"{needed}x297"])
        check_on_sheet(f"{name}, {needed}x297", portrait.stdout)
        height = accepted_limit(dialplate, arguments, lambda n: f"297x{n}", 100, 210)
        landscape = run(dialplate, arguments + ["--paper", f"297x{height}"])
        check_on_sheet(f"{name}, 297x{height}", landscape.stdout)
        both = accepted_limit(dialplate, arguments, lambda n: f"{n}x{n}", 100, 300)
        check_on_sheet(f"{name}, {both}x{both}", run(dialplate, arguments +
                                                       ["--paper", f"{both}x{both}"]).stdout)
    refused = run(dialplate, H + ["--paper", "120x160"])
    check(refused.returncode == 2 and b"too narrow for the template's text" in refused.stderr,
          f"120x160: {refused.stderr!r}")


# --- plates too near parallel -----------------------------------------------------------

def model_closest_ends(dial, latitude, longitude, meridian, declination, radius):
    """The least distance between the ends of two whole-hour lines next to each other."""
    normal, right, up = plate_frame(dial, latitude, declination)
    hours = correction_hours(longitude, meridian)
    directions = []
    for minutes in range(-720, 720, 60):
        hour_angle = (-minutes / 60 + hours) * 15
        day, light = max(lit_declinations(latitude, hour_angle, normal), key=lambda e: e[1])
        if light > 0:
            x, y = shadow_in_drawing(latitude, hour_angle, day, normal, right, up)
            directions.append(math.atan2(y, x))
    directions.sort()
    gaps = [b - a for a, b in zip(directions, directions[1:] + [directions[0] + 2 * math.pi])]
    return min(2 * radius * math.sin(gap / 2) for gap in gaps)


SEPARABLE = 0.01
# The sine of the angle between the earth's axis and a plate drawn as a
# parallel-line dial, its style parallel to the face.
PARALLEL_SINE = 1e-4
# (dial, latitude, longitude, meridian, declination, extra); the model decides.
NEAR_PARALLEL = [
    ("horizontal", 1e-6, 122, 120, None, ["--radius", "80"]),
    ("horizontal", 0.001, -44.498, 120, None, ["--radius", "80", "--step", "1", "--paper", "a3"]),
    ("horizontal", -0.002, 0, 0, None, ["--radius", "80"]),
    ("vertical", 0, 122, 120, 89.99999, ["--radius", "80"]),
    ("vertical", 89.999999, 122, 120, 30, ["--radius", "80"]),
    ("vertical", -89.9999, 10, 0, -150, ["--radius", "80"]),
    ("horizontal", 0.1, 0, 0, None, ["--radius", "80"]),
    ("horizontal", -0.18, 78.5, 75, None, ["--radius", "80"]),
    ("vertical", 10, 0, 0, 89.9, ["--radius", "80"]),
    ("vertical", 89.99, 0, 0, 20, ["--radius", "80"]),
    # nearer the plate than a central dial can draw, not near enough for a parallel one
    ("horizontal", 0.01, 0, 0, None, ["--radius", "80"]),
]


def check_near_parallel(dialplate):
    for case in NEAR_PARALLEL:
        dial, latitude, longitude, meridian, declination, extra = case
        closest = model_closest_ends(dial, latitude, longitude, meridian, declination, 80)
        name = " ".join(arguments_of(case))
        normal = plate_frame(dial, latitude, declination)[0]
        f = math.radians(latitude)
        axis = abs(dot((0.0, math.cos(f), math.sin(f)), normal))
        # No case near a threshold, where the model's double width could disagree.
        check(not 0.5 * SEPARABLE < closest < 2 * SEPARABLE, f"{name}: {closest} too near")
        check(not 0.8 * PARALLEL_SINE < axis < 1.25 * PARALLEL_SINE, f"{name}: axis {axis} too near")
        result = run(dialplate, arguments_of(case))
        if axis < PARALLEL_SINE:
            # Drawn as a parallel-line dial: its lines are parallel.
            # (a far meridian's warning aside)
            check(result.returncode == 0 and b"error" not in result.stderr,
                  f"{name}: the axis {axis:.2e} from the plate, status {result.returncode}")
            if result.returncode == 0:
                check_on_sheet(name, result.stdout)
                root = ElementTree.fromstring(result.stdout)
                slopes = [math.atan2(float(e.get("y2")) - float(e.get("y1")),
                                     float(e.get("x2")) - float(e.get("x1"))) % math.pi
                          for e in hour_lines_of(root)]
                # to the drawing's 0.001 mm over lines some centimetres long
                check(max(slopes) - min(slopes) < 1e-4, f"{name}: hour lines not parallel")
        elif closest < SEPARABLE:
            check(result.returncode == 2 and result.stderr.decode() == PARALLEL,
                  f"{name}: ends {closest:.2e} mm apart, status {result.returncode}")
        else:
            check(result.returncode == 0 and result.stderr == b"",
                  f"{name}: ends {closest:.2e} mm apart, status {result.returncode}")
            if result.returncode == 0:
                check_on_sheet(name, result.stdout)


# --- thick gnomons and date lines on their sheets -----------------------------------

def hour_lines_of(root):
    return [e for e in root.iter(SVG + "line") if e.get("class") == "hour-line"]


def off_page(name, what, x, y, width, height, slack=0.0):
    return check(-slack <= x <= width + slack and -slack <= y <= height + slack,
                 f"{name}: {what} at ({x:.3f}, {y:.3f}) off the sheet {width} x {height}")


def check_dxf_on_sheet(name, data, width, height):
    """Every entity of the DXF (y up) on the sheet, as ezdxf reads it."""
    import ezdxf
    document = ezdxf.read(io.StringIO(data.decode("ascii").replace("\r\n", "\n")))
    # The hour lines are the engraved layer's LINEs.
    check(any(e.dxf.layer == "ENGRAVE" and e.dxftype() == "LINE" for e in document.modelspace()),
          f"{name}: no hour line in the DXF")
    for entity in document.modelspace():
        kind = entity.dxftype()
        if kind == "LINE":
            points = [entity.dxf.start, entity.dxf.end]
        elif kind == "POLYLINE":
            points = [v.dxf.location for v in entity.vertices]
        elif kind == "CIRCLE":
            r = entity.dxf.radius
            c = entity.dxf.center
            points = [(c[0] - r, c[1] - r), (c[0] + r, c[1] + r)]
        else:
            points = [entity.dxf.insert]
        for p in points:
            if not off_page(name, f"DXF {kind} on {entity.dxf.layer}", p[0], p[1], width, height):
                break


def check_pdf_on_sheet(name, data, width, height):
    """Every path of the PDF's page, and every glyph's box, on the sheet, as PyMuPDF reads it."""
    import fitz
    from drawing_records import MM_PER_POINT, pdf_paths
    document = fitz.open(stream=data, filetype="pdf")
    page = document[0]
    check(len(pdf_paths(page)) > 1 and page.get_texttrace(), f"{name}: an empty PDF page")
    check(abs(page.rect.width * MM_PER_POINT - width) < 0.01 and
          abs(page.rect.height * MM_PER_POINT - height) < 0.01, f"{name}: PDF page {page.rect}")
    for path in pdf_paths(page):
        for x, y in path["points"]:
            if not off_page(name, f"PDF {path['shape']}", x, y, width, height, 1e-3):
                break
    for span in page.get_texttrace():
        for code, _, _, box in span["chars"]:
            x0, y0, x1, y1 = (v * MM_PER_POINT for v in box)
            if not (off_page(name, f"PDF glyph {chr(code)!r}", x0, y0, width, height, 0.05) and
                    off_page(name, f"PDF glyph {chr(code)!r}", x1, y1, width, height, 0.05)):
                break


def check_template_on_sheet(dialplate, name, arguments, svg_text, every_format):
    """At least one hour line, and every element on the sheet: the SVG's coordinates always;
    with every_format its ink rendered, its DXF and its PDF too."""
    root = ElementTree.fromstring(svg_text)
    width, height = float(root.get("width")[:-2]), float(root.get("height")[:-2])
    check(hour_lines_of(root), f"{name}: drawn with no hour line")
    for role, x, y in coordinates_of(root):
        if not off_page(name, role, x, y, width, height):
            break
    if not every_format:
        return
    box = render_box(svg_text, width, height)
    pixel = 25.4 / 150
    check(box is not None and box[0] >= -pixel and box[1] >= -pixel and
          box[2] <= width + pixel and box[3] <= height + pixel,
          f"{name}: ink at {box} beyond the sheet {width} x {height}")
    dxf = run(dialplate, arguments + ["--format", "dxf"])
    if check(dxf.returncode == 0, f"{name}: DXF status {dxf.returncode}"):
        check_dxf_on_sheet(name, dxf.stdout, width, height)
    pdf = run(dialplate, arguments + ["--format", "pdf"])
    if check(pdf.returncode == 0, f"{name}: PDF status {pdf.returncode}"):
        check_pdf_on_sheet(name, pdf.stdout, width, height)
    # The table's ends of each line (its centre may lie off the sheet, as the header says).
    rows = run(dialplate, arguments + ["--format", "csv"]).stdout.decode().splitlines()
    columns = rows[0].split(",")
    check(len(rows) - 1 == len(hour_lines_of(root)), f"{name}: {len(rows) - 1} CSV rows")
    for row in rows[1:]:
        value = dict(zip(columns, row.split(",")))
        for x, y in (("x", "y"), ("start_x", "start_y"))[:1 + ("start_x" in value)]:
            off_page(name, f"CSV {x}, {y}", float(value[x]), float(value[y]), width, height)


BOUND = re.compile(r"^dialplate: (--[a-z-]+): .*; at most ([0-9]+\.[0-9]{2}) mm")


def check_refusal(name, result):
    """A refusal in the usual two lines; the option and bound it names, or None."""
    message = result.stderr.decode()
    lines = message.split("\n")
    check(result.returncode == 2 and result.stdout == b"" and len(lines) == 3 and
          lines[0].startswith("dialplate: --") and lines[1] == TRY[:-1],
          f"{name}: status {result.returncode}, {message!r}")
    found = BOUND.search(lines[0])
    return (found.group(1), found.group(2)) if found else None


def check_bound_holds(dialplate, name, arguments, option, bound):
    """The bound typed back is drawn, and its next hundredth is refused."""
    back = run(dialplate, with_value(arguments, option, bound))
    check(back.returncode == 0, f"{name}: {option} {bound}, the bound named, refused: "
          f"{back.stderr!r}")
    above = f"{float(bound) + 0.01:.2f}"
    result = run(dialplate, with_value(arguments, option, above))
    check(result.returncode == 2, f"{name}: {option} {above}, above the bound {bound}, drawn")
    check_refusal(f"{name}, {option} {above}", result)


GREENWICH_WALL = ["--dial", "vertical", "--latitude", "51.5", "--longitude", "0", "--meridian",
                  "0", "--declination", "0", "--year", "2026"]
# Cases once drawn empty, off the sheet, or with a bound that did not hold:
# (name, arguments, status, the option a refusal names).
SHEET_ROWS = [
    ("the manual's wall, a gnomon 90 mm thick, once drawn with no hour line",
     GREENWICH_WALL + ["--date-lines", "signs", "--gnomon-thickness", "90"], 2,
     "--gnomon-thickness"),
    ("the manual's wall, 110 mm thick, once drawn empty",
     GREENWICH_WALL + ["--date-lines", "signs", "--gnomon-thickness", "110"], 2,
     "--gnomon-thickness"),
    ("a north-facing wall in the south, 0.5 mm thick, its 18:00 line once 90 mm off the sheet",
     ["--dial", "vertical", "--latitude", "-11", "--longitude", "5", "--meridian", "0",
      "--declination", "150", "--gnomon-thickness", "0.5", "--date-lines", "solstices",
      "--year", "2026"], 0, None),
    ("the same wall, 4 mm thick",
     ["--dial", "vertical", "--latitude", "-3.5", "--longitude", "5", "--meridian", "0",
      "--declination", "150", "--gnomon-thickness", "4", "--date-lines", "solstices",
      "--year", "2026"], 0, None),
    ("a wall facing north of east in the south, 4 mm thick, once off the right edge",
     ["--dial", "vertical", "--latitude", "-18.5", "--longitude", "5", "--meridian", "0",
      "--declination", "-153", "--gnomon-thickness", "4", "--date-lines", "solstices",
      "--year", "2026"], 0, None),
    ("the manual's wall, a nodus 15.32 mm high, once refused with 'at most 15.32', drawn now "
     "that its curves are cut at the face's border",
     GREENWICH_WALL + ["--date-lines", "signs", "--nodus-height", "15.32"], 0, None),
    ("the manual's wall, a nodus 60 mm high: its curves cut at the face",
     GREENWICH_WALL + ["--date-lines", "signs", "--nodus-height", "60"], 0, None),
    ("the manual's wall, a nodus 200 mm high: none of its curves on the face",
     GREENWICH_WALL + ["--date-lines", "signs", "--nodus-height", "200"], 2, "--nodus-height"),
    ("the manual's wall, 1000 mm thick, once blamed on the paper",
     GREENWICH_WALL + ["--gnomon-thickness", "1000"], 2, "--gnomon-thickness"),
]
# Values refused, and the one bound that each of the same request's refusals must name.
SAME_BOUND = [
    (GREENWICH_WALL, "--gnomon-thickness", ["26.7", "27", "100", "1000", "5000"]),
    (GREENWICH_WALL + ["--date-lines", "signs"], "--nodus-height", ["98", "120", "300"]),
    (GREENWICH_WALL + ["--date-lines", "signs"], "--gnomon-thickness", ["30", "90", "110"]),
]


def check_sheet_rows(dialplate):
    for name, arguments, status, option in SHEET_ROWS:
        result = run(dialplate, arguments)
        if not check(result.returncode == status,
                     f"{name}: status {result.returncode} {result.stderr!r}"):
            continue
        if status == 0:
            check_template_on_sheet(dialplate, name, arguments, result.stdout, True)
            continue
        named = check_refusal(name, result)
        if check(named is not None and named[0] == option, f"{name}: names {named}, not {option}"):
            check_bound_holds(dialplate, name, arguments, *named)
    for arguments, option, values in SAME_BOUND:
        bounds = set()
        for value in values:
            result = run(dialplate, with_value(arguments, option, value))
            named = check_refusal(f"{option} {value}", result)
            check(named is not None and named[0] == option and float(named[1]) < float(value),
                  f"{option} {value}: names {named}")
            bounds.add(named)
        check(len(bounds) == 1,
              f"{' '.join(arguments)}: {option} bounds {sorted(map(str, bounds))}")
    # A thickness once drawn is drawn still, and lies within the bound.
    check(run(dialplate, GREENWICH_WALL + ["--gnomon-thickness", "26.6"]).returncode == 0,
          "--gnomon-thickness 26.6 refused")


def sweep_case(generator, number):
    """Both hemispheres, horizontal plates and walls of every declination (a sector of 15
    degrees after another), thicknesses from none to 130 mm, with and without date lines."""
    if number % 4 == 3:
        arguments = ["--dial", "horizontal"]
    else:
        sector = (number - number // 4) % 24 * 15 - 180
        arguments = ["--dial", "vertical", "--declination",
                     f"{sector + generator.uniform(0, 15):.2f}"]
    latitude = generator.uniform(2, 70) * generator.choice((1, -1))
    arguments += ["--latitude", f"{latitude:.2f}", "--longitude",
                  f"{generator.uniform(-20, 20):.1f}", "--meridian", "0", "--year", "2026"]
    arguments += ["--date-lines", generator.choice(("none", "solstices", "signs", "signs"))]
    thickness = generator.choice((0.0, generator.uniform(0.1, 3), generator.uniform(3, 30),
                                  generator.uniform(30, 130)))
    arguments += ["--gnomon-thickness", f"{thickness:.2f}"]
    if generator.random() < 0.2:
        arguments += ["--summer-time"]
    if generator.random() < 0.25:
        arguments += ["--paper", generator.choice(("a3", "letter", "150x200", "300x240"))]
    if arguments[arguments.index("--date-lines") + 1] != "none" and generator.random() < 0.3:
        arguments += ["--nodus-height", f"{generator.uniform(5, 60):.3f}"]
    return arguments


SWEEP_RUNS = 160
# Every this many drawn cases, the ink rendered and the DXF and PDF read back too.
EVERY_FORMAT = 8


def check_sheet_sweep(dialplate):
    generator = random.Random(36)
    drawn = thick_with_dates = bounds = 0
    hemispheres = set()
    for number in range(SWEEP_RUNS):
        arguments = sweep_case(generator, number)
        name = " ".join(arguments)
        result = run(dialplate, arguments)
        if result.returncode == 0:
            drawn += 1
            check_template_on_sheet(dialplate, name, arguments, result.stdout,
                                    drawn % EVERY_FORMAT == 0)
            if arguments[arguments.index("--date-lines") + 1] != "none" and \
                    float(arguments[arguments.index("--gnomon-thickness") + 1]) > 0:
                thick_with_dates += 1
                hemispheres.add(arguments[arguments.index("--latitude") + 1].startswith("-"))
            continue
        named = check_refusal(name, result)
        if named is not None:
            bounds += 1
            check_bound_holds(dialplate, name, arguments, *named)
    # A sweep that drew or bounded nothing would prove nothing.
    print(f"    {drawn} drawn, {thick_with_dates} of them thick with date lines, "
          f"{bounds} bounds held of {SWEEP_RUNS}")
    check(drawn >= SWEEP_RUNS // 3 and thick_with_dates >= 20 and hemispheres == {True, False}
          and bounds >= 20, f"{drawn} drawn, {thick_with_dates} of them thick with date lines "
          f"(south: {sorted(hemispheres)}), {bounds} bounds")


def main():
    dialplate = os.path.abspath(os.path.join(sys.argv[1], "dialplate", "dialplate"))
    stages = [
        ("output files", check_output_files),
        ("interrupted writes", check_interruptions),
        ("standard output that cannot be written", check_standard_output),
        ("option prefixes", check_option_prefixes),
        ("random command lines", check_random_command_lines),
        ("values as typed", check_values),
        ("directions rounded, then wrapped", check_directions),
        ("drawings on their sheets", check_drawings),
        ("plates too near parallel", check_near_parallel),
        ("cases once wrong: no empty dial, nothing off the sheet, bounds that hold",
         check_sheet_rows),
        ("thick gnomons and date lines on their sheets, every bound named held",
         check_sheet_sweep),
    ]

    def show_skipped():
        for what in SKIPPED:
            print(f"skipped: {what}")

    return run_stages(stages, dialplate, summary=show_skipped)


if __name__ == "__main__":
    sys.exit(main())
