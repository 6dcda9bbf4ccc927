// A temporary file that a TERM, INT or HUP removes before the run ends.
//
// Contract.  createRemovableTemporary(name) creates a new file from a
// mkstemp template (name's trailing XXXXXX replaced, the file 0600) and
// returns its descriptor, or -1 with errno set.  From then on, until
// renameTemporaryOver or removeTemporary, a TERM, INT or HUP first removes
// the file and then ends the run by the same signal with its default action
// (so the status is the signal's usual one).  The signals are held off
// while the file is created and while it is renamed, so that none comes
// between a step and its record: the file is removed exactly when it still
// bears its temporary name.  A signal that was ignored when the program
// started (as nohup leaves HUP) stays ignored.  KILL cannot be caught: it
// leaves the file.
//   renameTemporaryOver(target): rename(2) of the file over target; true, or
//     false with errno set (the file then still stands and is still removed
//     on a signal: call removeTemporary).
//   removeTemporary(): the file removed.
// One temporary file at a time; the name must be shorter than PATH_MAX.
#pragma once

#include <string>

int createRemovableTemporary(std::string& name);

bool renameTemporaryOver(const char* target);

void removeTemporary();
