// SPDX-License-Identifier: MIT
// What decimal arithmetic gives, computed apart from the engine: each number
// as the exact fraction of its shortest decimal form (GMP's rationals), the
// result written out to far more places than a double holds, and read back
// by strtod, which rounds correctly.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace oracle {

enum class Op { Add, Subtract, Multiply, Divide, SquareRoot };

inline mpq_class Exact(double x)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
    const std::string_view shortest(text, written.ptr);
    const std::size_t e = shortest.find('e');
    std::string digits;
    int places = 0;
    bool fraction = false;
    for (char c : shortest.substr(0, e)) {
        if (c == '.') {
            fraction = true;
            continue;
        }
        digits += c;
        places += fraction && c != '-' ? 1 : 0;
    }
    const int exponent = std::atoi(std::string(shortest.substr(e + 1)).c_str()) - places;
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exponent)));
    mpq_class q(mpz_class(digits, 10));
    q = exponent >= 0 ? mpq_class(q * power) : mpq_class(q / power);
    q.canonicalize();
    return q;
}

// Digits enough for any halfway point between two doubles to lie on one side
// of the result: 40 more than the fraction's denominator has. A last digit 1
// stands for whatever follows, so that strtod sees which side that is.
inline long Places(const mpq_class& q, int power)
{
    const long wanted = 40 + static_cast<long>(mpz_sizeinbase(q.get_den_mpz_t(), 10));
    const long magnitude = static_cast<long>(mpz_sizeinbase(q.get_num_mpz_t(), 10)) -
        static_cast<long>(mpz_sizeinbase(q.get_den_mpz_t(), 10));
    return wanted - magnitude / power;
}

// |num| * 10^(power * places) / den, rounded down, and whether anything was left over.
inline mpz_class Scaled(const mpq_class& q, long places, int power, bool& more)
{
    mpz_class ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(power * places)));
    const mpz_class numerator = places >= 0 ? mpz_class(abs(q.get_num()) * ten) : mpz_class(abs(q.get_num()));
    const mpz_class denominator = places >= 0 ? mpz_class(q.get_den()) : mpz_class(q.get_den() * ten);
    mpz_class scaled;
    mpz_class remainder;
    mpz_tdiv_qr(scaled.get_mpz_t(), remainder.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    more = remainder != 0;
    return scaled;
}

inline double Read(const mpz_class& digits, bool more, long places, bool negative)
{
    const std::string text =
        (negative ? "-" : "") + digits.get_str() + (more ? "1" : "0") + "e" + std::to_string(-(places + 1));
    return std::strtod(text.c_str(), nullptr);
}

inline double Nearest(const mpq_class& q)
{
    const long places = Places(q, 1);
    bool more = false;
    const mpz_class digits = Scaled(q, places, 1, more);
    return Read(digits, more, places, q < 0);
}

inline double NearestRoot(const mpq_class& q)
{
    const long places = Places(q, 2);
    bool more = false;
    const mpz_class inside = Scaled(q, places, 2, more);
    mpz_class root;
    mpz_sqrt(root.get_mpz_t(), inside.get_mpz_t());
    return Read(root, more || root * root != inside, places, false);
}

// What a sum within 4 units in the last place of the larger number is: 0.
inline bool Cancelled(const mpq_class& exact, double a, double b)
{
    const double larger = std::max(std::fabs(a), std::fabs(b));
    const double above = std::nextafter(larger, INFINITY);
    const double unit = std::isinf(above) ? larger - std::nextafter(larger, 0.0) : above - larger;
    return larger != 0 && abs(exact) < mpq_class(4 * unit);
}

// The double nearest op(a, b) (b unused for the root); an infinity beyond the
// largest; none for a division by zero or the root of a negative number.
inline std::optional<double> Result(Op op, double a, double b = 0)
{
    switch (op) {
    case Op::Add:
    case Op::Subtract: {
        const mpq_class exact = op == Op::Add ? mpq_class(Exact(a) + Exact(b)) : mpq_class(Exact(a) - Exact(b));
        return Cancelled(exact, a, b) ? 0.0 : Nearest(exact);
    }
    case Op::Multiply: return Nearest(Exact(a) * Exact(b));
    case Op::Divide: return b == 0 ? std::nullopt : std::optional(Nearest(Exact(a) / Exact(b)));
    case Op::SquareRoot:
        if (a < 0)
            return std::nullopt;
        return a == 0 ? a : NearestRoot(Exact(a));
    }
    return std::nullopt;
}

// p % of x, x * p / 100, rounded once.
inline double PercentOf(double x, double p)
{
    return Nearest(Exact(x) * Exact(p) / 100);
}

}  // namespace oracle
