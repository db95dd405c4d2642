// SPDX-License-Identifier: MIT
#include "Decimal.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include <gmpxx.h>
#include <mpfr.h>

namespace {

mpz_class PowerOfTen(unsigned long exponent)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
    return power;
}

// The shortest decimal that reads back as x, as an exact fraction.
mpq_class ExactDecimal(double x)
{
    if (x == 0)
        return 0;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
    const std::string_view shortest(text, written.ptr);  // -9.999e+01
    const std::size_t e = shortest.find('e');
    const std::size_t point = shortest.find('.');
    std::string digits;
    for (char c : shortest.substr(0, e))
        if (c != '.')
            digits += c;
    std::string_view power = shortest.substr(e + 1);
    if (power.starts_with('+'))
        power.remove_prefix(1);
    int exponent = 0;
    std::from_chars(power.data(), power.data() + power.size(), exponent);
    if (point != std::string_view::npos)
        exponent -= static_cast<int>(e - point - 1);
    const mpz_class mantissa(digits, 10);
    if (exponent >= 0)
        return mpq_class(mantissa * PowerOfTen(static_cast<unsigned long>(exponent)));
    mpq_class fraction(mantissa, PowerOfTen(static_cast<unsigned long>(-exponent)));
    fraction.canonicalize();
    return fraction;
}

// Rounded once, to the nearest double: subnormal where a double is, an
// infinity beyond the largest.
double Nearest(const mpq_class& exact)
{
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(DBL_MIN_EXP - DBL_MANT_DIG + 1);
    mpfr_set_emax(DBL_MAX_EXP);
    mpfr_t rounded;
    mpfr_init2(rounded, DBL_MANT_DIG);
    const int direction = mpfr_set_q(rounded, exact.get_mpq_t(), MPFR_RNDN);
    mpfr_subnormalize(rounded, direction, MPFR_RNDN);
    const double value = mpfr_get_d(rounded, MPFR_RNDN);
    mpfr_clear(rounded);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return value;
}

double UnitInTheLastPlace(double x)
{
    const double above = std::nextafter(x, INFINITY);
    return std::isinf(above) ? x - std::nextafter(x, 0.0) : above - x;
}

// Two numbers of at most 15 significant digits, as a user types them, differ
// by more than 5 units in the last place of the larger; what is left below 4
// is what rounding along the way left behind.
constexpr int kRoundingUnits = 4;

double SumOrCancelled(const mpq_class& exact, double a, double b)
{
    const double larger = std::max(std::fabs(a), std::fabs(b));
    if (larger != 0 && abs(exact) < mpq_class(kRoundingUnits * UnitInTheLastPlace(larger)))
        return 0;
    return Nearest(exact);
}

}  // namespace

double DecimalSum(double a, double b)
{
    return SumOrCancelled(ExactDecimal(a) + ExactDecimal(b), a, b);
}

double DecimalDifference(double a, double b)
{
    return SumOrCancelled(ExactDecimal(a) - ExactDecimal(b), a, b);
}

double DecimalProduct(double a, double b)
{
    return Nearest(ExactDecimal(a) * ExactDecimal(b));
}

double DecimalQuotient(double a, double b)
{
    return Nearest(ExactDecimal(a) / ExactDecimal(b));
}

double DecimalSquareRoot(double x)
{
    if (x == 0)
        return x;  // -0 keeps its sign
    const mpq_class exact = ExactDecimal(x);
    // A first answer from more than twice a double's precision; then the
    // halfway points on either side of it, squared exactly, say whether the
    // true root lies nearer to a neighbour.
    mpfr_t wide;
    mpfr_t root;
    mpfr_init2(wide, mpfr_prec_t {4} * DBL_MANT_DIG);
    mpfr_init2(root, DBL_MANT_DIG);
    mpfr_set_q(wide, exact.get_mpq_t(), MPFR_RNDN);
    mpfr_sqrt(root, wide, MPFR_RNDN);
    double r = mpfr_get_d(root, MPFR_RNDN);
    mpfr_clear(wide);
    mpfr_clear(root);
    const mpq_class below = (mpq_class(std::nextafter(r, 0.0)) + mpq_class(r)) / 2;
    const mpq_class above = (mpq_class(r) + mpq_class(std::nextafter(r, INFINITY))) / 2;
    if (exact > above * above)
        r = std::nextafter(r, INFINITY);
    else if (exact < below * below)
        r = std::nextafter(r, 0.0);
    return r;
}

double DecimalPercentOf(double x, double p)
{
    return Nearest(ExactDecimal(x) * ExactDecimal(p) / 100);
}

double DecimalPercent(double p)
{
    return Nearest(ExactDecimal(p) / 100);
}
