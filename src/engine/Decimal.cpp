// SPDX-License-Identifier: MIT
#include "Decimal.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "ExactLibraries.h"

namespace {

// An exact fraction, GMP's rational.
class Rational {
public:
    Rational() : e(Exact()) { e.qInit(q); }
    // Every double is a fraction, exactly.
    explicit Rational(double x) : Rational() { e.qSetD(q, x); }
    ~Rational() { e.qClear(q); }
    Rational(const Rational&) = delete;
    Rational& operator=(const Rational&) = delete;

    mpq_ptr get() { return q; }
    mpq_srcptr get() const { return q; }
    int Compare(const Rational& other) const { return e.qCmp(q, other.q); }

private:
    const ExactLibraries& e;
    mpq_t q;
};

// The shortest decimal that reads back as x, as an exact fraction.
void SetExactDecimal(Rational& r, double x)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
    const std::string_view shortest(text, written.ptr);  // -9.999e+01
    const std::size_t e = shortest.find('e');
    const std::size_t point = shortest.find('.');
    std::string fraction;
    for (char c : shortest.substr(0, e))
        if (c != '.')
            fraction += c;
    std::string_view power = shortest.substr(e + 1);
    if (power.starts_with('+'))
        power.remove_prefix(1);
    int exponent = 0;
    std::from_chars(power.data(), power.data() + power.size(), exponent);
    if (point != std::string_view::npos)
        exponent -= static_cast<int>(e - point - 1);
    // As GMP reads a fraction: 9999/100.
    if (exponent >= 0)
        fraction.append(static_cast<std::size_t>(exponent), '0');
    else
        fraction.append("/1").append(static_cast<std::size_t>(-exponent), '0');
    const ExactLibraries& gmp = Exact();
    gmp.qSetStr(r.get(), fraction.c_str(), 10);
    gmp.qCanonicalize(r.get());
}

// The operation on the numbers' shortest decimal forms, exactly.
template <class Operation> void Combine(Rational& result, double a, double b, Operation operation)
{
    Rational x;
    Rational y;
    SetExactDecimal(x, a);
    SetExactDecimal(y, b);
    operation(result.get(), x.get(), y.get());
}

// Rounded once, to the nearest double: subnormal where a double is, an
// infinity beyond the largest.
double Nearest(const Rational& exact)
{
    const ExactLibraries& e = Exact();
    const mpfr_exp_t emin = e.frGetEmin();
    const mpfr_exp_t emax = e.frGetEmax();
    e.frSetEmin(DBL_MIN_EXP - DBL_MANT_DIG + 1);
    e.frSetEmax(DBL_MAX_EXP);
    mpfr_t rounded;
    e.frInit2(rounded, DBL_MANT_DIG);
    const int direction = e.frSetQ(rounded, exact.get(), MPFR_RNDN);
    e.frSubnormalize(rounded, direction, MPFR_RNDN);
    const double value = e.frGetD(rounded, MPFR_RNDN);
    e.frClear(rounded);
    e.frSetEmin(emin);
    e.frSetEmax(emax);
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

double SumOrCancelled(const Rational& exact, double a, double b)
{
    const double larger = std::max(std::fabs(a), std::fabs(b));
    if (larger != 0) {
        const double limit = kRoundingUnits * UnitInTheLastPlace(larger);
        if (exact.Compare(Rational(limit)) < 0 && exact.Compare(Rational(-limit)) > 0)
            return 0;
    }
    return Nearest(exact);
}

}  // namespace

double DecimalSum(double a, double b)
{
    Rational sum;
    Combine(sum, a, b, Exact().qAdd);
    return SumOrCancelled(sum, a, b);
}

double DecimalDifference(double a, double b)
{
    Rational difference;
    Combine(difference, a, b, Exact().qSub);
    return SumOrCancelled(difference, a, b);
}

double DecimalProduct(double a, double b)
{
    Rational product;
    Combine(product, a, b, Exact().qMul);
    return Nearest(product);
}

double DecimalQuotient(double a, double b)
{
    Rational quotient;
    Combine(quotient, a, b, Exact().qDiv);
    return Nearest(quotient);
}

double DecimalSquareRoot(double x)
{
    if (x == 0)
        return x;  // -0 keeps its sign
    const ExactLibraries& e = Exact();
    Rational exact;
    SetExactDecimal(exact, x);
    // A first answer from more than twice a double's precision; then the
    // halfway points on either side of it, squared exactly, say whether the
    // true root lies nearer to a neighbour.
    mpfr_t wide;
    mpfr_t root;
    e.frInit2(wide, mpfr_prec_t {4} * DBL_MANT_DIG);
    e.frInit2(root, DBL_MANT_DIG);
    e.frSetQ(wide, exact.get(), MPFR_RNDN);
    e.frSqrt(root, wide, MPFR_RNDN);
    double r = e.frGetD(root, MPFR_RNDN);
    e.frClear(wide);
    e.frClear(root);
    auto halfway = [&e](double low, double high, Rational& squared) {
        const Rational a(low);
        const Rational b(high);
        e.qAdd(squared.get(), a.get(), b.get());
        e.qDiv2Exp(squared.get(), squared.get(), 1);
        e.qMul(squared.get(), squared.get(), squared.get());
    };
    Rational below;
    Rational above;
    halfway(std::nextafter(r, 0.0), r, below);
    halfway(r, std::nextafter(r, INFINITY), above);
    if (exact.Compare(above) > 0)
        r = std::nextafter(r, INFINITY);
    else if (exact.Compare(below) < 0)
        r = std::nextafter(r, 0.0);
    return r;
}

double DecimalPercentOf(double x, double p)
{
    Rational share;
    Combine(share, x, p, Exact().qMul);
    Rational hundred;
    SetExactDecimal(hundred, 100);
    Exact().qDiv(share.get(), share.get(), hundred.get());
    return Nearest(share);
}

double DecimalPercent(double p)
{
    Rational percent;
    Combine(percent, p, 100, Exact().qDiv);
    return Nearest(percent);
}
