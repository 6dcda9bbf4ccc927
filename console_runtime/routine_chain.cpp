// Routine chains: walking the active frames with the unwinder.
#include "routine_chain.h"

#include <unwind.h>

// The program's main routine, named by its symbol: its frame ends the chain.
extern "C" char mainRoutineEntry[] __asm__("main");

namespace {

struct Walk {
  std::uintptr_t* chain = nullptr;
  int limit = 0;
  bool fromSignal = false;  // start at the interrupted frame, else at main
  int length = 0;
  bool started = false;             // the first routine of the chain has been met
  bool previousIsMain = false;      // the frame just passed was the main routine
  std::uintptr_t startAddress = 0;  // the address in the first routine of the chain
};

bool isMainFrame(_Unwind_Context* context) {
  return _Unwind_GetRegionStart(context) == reinterpret_cast<std::uintptr_t>(mainRoutineEntry);
}

_Unwind_Reason_Code visitFrame(_Unwind_Context* context, void* argument) {
  Walk& walk = *static_cast<Walk*>(argument);
  int beforeInstruction = 0;
  const std::uintptr_t address = _Unwind_GetIPInfo(context, &beforeInstruction);
  if (!walk.started) {
    // A signal frame is marked by an address that is the faulting
    // instruction itself rather than a return address.
    const bool first = walk.fromSignal ? beforeInstruction != 0 : isMainFrame(context);
    if (!first) return _URC_NO_REASON;
    walk.started = true;
    walk.startAddress = address;
    walk.previousIsMain = isMainFrame(context);
    return _URC_NO_REASON;
  }
  if (walk.length < walk.limit) walk.chain[walk.length++] = address;
  if (walk.previousIsMain || walk.length >= walk.limit) return _URC_END_OF_STACK;
  walk.previousIsMain = isMainFrame(context);
  return _URC_NO_REASON;
}

}  // namespace

int collectFaultChain(std::uintptr_t* chain, int limit) {
  Walk walk{.chain = chain, .limit = limit, .fromSignal = true};
  _Unwind_Backtrace(visitFrame, &walk);
  return walk.length;
}

std::uintptr_t collectMainChain(std::uintptr_t* chain, int limit, int& chainLength) {
  Walk walk{.chain = chain, .limit = limit, .fromSignal = false};
  _Unwind_Backtrace(visitFrame, &walk);
  chainLength = walk.length;
  return walk.startAddress;
}
