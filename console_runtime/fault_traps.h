// Fault traps: the floating-point environment of every run and its fault handlers.
//
// Contract.  armFaultTraps sets extended precision, rounding to nearest and
// traps for invalid operation, division by zero and overflow (underflow,
// denormal operands and inexact results stay silent), unblocks the fault
// signals should the run have inherited them blocked, ignores SIGPIPE and
// SIGXFSZ so that a closed output or a file-size limit is a write error
// ("Disk Full") rather than a death, and turns each trapped
// fault into the failure report: "Division by zero" (200), "Floating point
// overflow" (205), "Invalid floating point operation" (207), "Access
// violation" (216).  The failure address is the instruction at which the
// processor detected the fault; on the x87 unit that is the next
// floating-point instruction after the one that caused it, so an overflowing
// store to single or double width is reported only at the next floating-point
// work.  Each main routine calls it before anything else.
#pragma once

void armFaultTraps();
