// The chain of active routines at a failure, read from the unwind tables.
#pragma once

#include <cstdint>

// Called from a fault's signal handler: the return addresses of the
// interrupted routine and of each routine outward, ending with the main
// routine's return into the start-up code.  Returns how many were stored.
int collectFaultChain(std::uintptr_t* chain, int limit);

// Called below the main routine: the address in main just after the call in
// progress, and main's own return address as the one chain line.
std::uintptr_t collectMainChain(std::uintptr_t* chain, int limit, int& chainLength);
