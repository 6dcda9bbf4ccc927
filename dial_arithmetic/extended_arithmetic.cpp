// Extended arithmetic: the x87 and SSE control words.
#include "extended_arithmetic.h"

#include <fenv.h>
#include <fpu_control.h>

void useExtendedArithmetic(bool trapFaults) {
  feclearexcept(FE_ALL_EXCEPT);
  fpu_control_t control;
  _FPU_GETCW(control);
  control &= ~(_FPU_EXTENDED | _FPU_RC_ZERO);  // clear precision and rounding fields
  control |= _FPU_EXTENDED | _FPU_RC_NEAREST;
  control |= _FPU_MASK_UM | _FPU_MASK_DM | _FPU_MASK_PM;
  if (trapFaults) {
    control &= ~(_FPU_MASK_IM | _FPU_MASK_ZM | _FPU_MASK_OM);
  } else {
    control |= _FPU_MASK_IM | _FPU_MASK_ZM | _FPU_MASK_OM;
  }
  _FPU_SETCW(control);
  fesetround(FE_TONEAREST);
  // The SSE unit traps alike, should any single or double arithmetic occur.
  if (trapFaults) feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}
