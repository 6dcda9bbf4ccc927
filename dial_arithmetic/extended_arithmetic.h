// The floating-point environment every computation here runs in.
//
// Contract.  useExtendedArithmetic sets the x87 unit to a 64-bit significand
// and rounding to nearest (ties to even), and the SSE unit to rounding to
// nearest; underflow, denormal operands and inexact results stay silent.
// With trapFaults, invalid operation, division by zero and overflow trap
// (a fault signal at the next floating-point instruction, which the caller
// must be ready to take); without, they are masked and give a NaN or an
// infinity, for a program that checks its own results.  Flags raised
// earlier are cleared first, so that arming the traps fires none of them.
#pragma once

void useExtendedArithmetic(bool trapFaults);
