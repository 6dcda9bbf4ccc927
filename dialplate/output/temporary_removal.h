// A temporary file that a signal ending the run removes before the run ends.
//
// Contract.  createRemovableTemporary(name) creates a new file from a
// mkstemp template (name's trailing XXXXXX replaced, the file 0600) and
// returns its descriptor, or -1 with errno set.  From then on, until
// renameTemporaryOver or removeTemporary, each ending signal first removes
// the file and then ends the run by the same signal with its default action
// (so the status is the signal's usual one).  The ending signals are those
// whose default action ends the process and that come from outside it: HUP,
// INT, QUIT, TERM, USR1, USR2, PIPE, ALRM, VTALRM, PROF, XCPU, IO, PWR,
// STKFLT and the real-time signals.  Not among them: XFSZ, ignored by the
// program (ignoreFileSizeSignal: over the limit the write fails, is
// reported and the file removed); ABRT and the fault signals (ILL, TRAP,
// BUS, FPE, SEGV, SYS), which say that the program itself went wrong, so
// that its memory is not trusted to name the file to remove; and KILL and
// STOP, which cannot be caught.  Those may leave the file.  The ending
// signals are held off while the file is created and while it is renamed,
// so that none comes between a step and its record: the file is removed
// exactly when it still bears its temporary name.  A signal that was
// ignored when the program started (as nohup leaves HUP) stays ignored.
//   renameTemporaryOver(target): rename(2) of the file over target; true, or
//     false with errno set (the file then still stands and is still removed
//     on a signal: call removeTemporary).
//   removeTemporary(): the file removed.
// ignoreBrokenPipe(), called once at the start of the run, before any
// write: PIPE is ignored, so that a write to a pipe or socket that has no
// reader fails with EPIPE and can be reported, except while a temporary
// file stands (when no pipe is written, so a PIPE can only come from
// outside): it then ends the run as the other ending signals do, unless it
// was ignored when the program started.
// One temporary file at a time; the name must be shorter than PATH_MAX.
#pragma once

#include <string>

int createRemovableTemporary(std::string& name);

bool renameTemporaryOver(const char* target);

void removeTemporary();

void ignoreBrokenPipe();
