// SPDX-License-Identifier: MIT
#include "ExactLibraries.h"

#include <dlfcn.h>
#include <string>

#include "sysutils.h"

namespace {

// Opens GMP and MPFR at run time and fills one table of function pointers through which the exact
// arithmetic calls them. Exact() hands out that table; Load() opens both libraries before it looks
// up a function, and whatever is missing ends in an Exception instead of a half-filled table.
constexpr const char* kGmp = "libgmp.so.10";
constexpr const char* kMpfr = "libmpfr.so.6";

class Loader {
public:
    // RTLD_LOCAL keeps the library's symbols from resolving references in libraries loaded later;
    // Take reaches them through this handle.
    explicit Loader(const char* soname) : soname(soname), library(dlopen(soname, RTLD_LAZY | RTLD_LOCAL))
    {
        if (!library)
            throw Exception(std::string("A pontos számoláshoz szükséges könyvtár hiányzik: ") + soname);
    }

    // dlsym gives a bare address, so nothing checks that the name belongs to the slot's type: each
    // pair must match.
    template <class Slot> void Take(Slot& slot, const char* name) const
    {
        void* address = dlsym(library, name);
        if (!address)
            throw Exception(std::string("A(z) ") + soname + " könyvtárból hiányzik: " + name);
        slot = reinterpret_cast<Slot>(address);
    }

private:
    const char* soname;
    void* library;  // loaded for the program's life
};

ExactLibraries Load()
{
    const Loader gmp(kGmp);
    const Loader mpfr(kMpfr);
    ExactLibraries e {};
    // The exported names, which GMP's header hides behind macros such as mpq_init.
    gmp.Take(e.qInit, "__gmpq_init");
    gmp.Take(e.qClear, "__gmpq_clear");
    gmp.Take(e.qSetStr, "__gmpq_set_str");
    gmp.Take(e.qSetD, "__gmpq_set_d");
    gmp.Take(e.qCanonicalize, "__gmpq_canonicalize");
    gmp.Take(e.qAdd, "__gmpq_add");
    gmp.Take(e.qSub, "__gmpq_sub");
    gmp.Take(e.qMul, "__gmpq_mul");
    gmp.Take(e.qDiv, "__gmpq_div");
    gmp.Take(e.qDiv2Exp, "__gmpq_div_2exp");
    gmp.Take(e.qCmp, "__gmpq_cmp");
    mpfr.Take(e.frGetEmin, "mpfr_get_emin");
    mpfr.Take(e.frGetEmax, "mpfr_get_emax");
    mpfr.Take(e.frSetEmin, "mpfr_set_emin");
    mpfr.Take(e.frSetEmax, "mpfr_set_emax");
    mpfr.Take(e.frInit2, "mpfr_init2");
    mpfr.Take(e.frClear, "mpfr_clear");
    mpfr.Take(e.frSetQ, "mpfr_set_q");
    mpfr.Take(e.frSubnormalize, "mpfr_subnormalize");
    mpfr.Take(e.frGetD, "mpfr_get_d");
    mpfr.Take(e.frSqrt, "mpfr_sqrt");
    return e;
}

}  // namespace

const ExactLibraries& Exact()
{
    // A failed load raises again at the next call.
    static const ExactLibraries libraries = Load();
    return libraries;
}
