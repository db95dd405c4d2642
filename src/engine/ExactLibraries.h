// SPDX-License-Identifier: MIT
// The libraries of the exact arithmetic, GMP's rationals and MPFR's one
// rounding to a double, loaded at the first operation instead of linked:
// linked, both would be loaded and searched at every start, before the
// window shows. Each function as its library's header declares it.
#pragma once

#include <gmp.h>
#include <mpfr.h>

struct ExactLibraries {
    decltype(&::__gmpq_init) qInit;
    decltype(&::__gmpq_clear) qClear;
    decltype(&::__gmpq_set_str) qSetStr;
    decltype(&::__gmpq_set_d) qSetD;
    decltype(&::__gmpq_canonicalize) qCanonicalize;
    decltype(&::__gmpq_add) qAdd;
    decltype(&::__gmpq_sub) qSub;
    decltype(&::__gmpq_mul) qMul;
    decltype(&::__gmpq_div) qDiv;
    decltype(&::__gmpq_div_2exp) qDiv2Exp;
    decltype(&::__gmpq_cmp) qCmp;
    decltype(&::mpfr_get_emin) frGetEmin;
    decltype(&::mpfr_get_emax) frGetEmax;
    decltype(&::mpfr_set_emin) frSetEmin;
    decltype(&::mpfr_set_emax) frSetEmax;
    decltype(&::mpfr_init2) frInit2;
    decltype(&::mpfr_clear) frClear;
    decltype(&::mpfr_set_q) frSetQ;
    decltype(&::mpfr_subnormalize) frSubnormalize;
    decltype(&::mpfr_get_d) frGetD;
    decltype(&::mpfr_sqrt) frSqrt;
};

// The libraries, loaded at the first call; an Exception naming the one
// that cannot be loaded.
const ExactLibraries& Exact();
