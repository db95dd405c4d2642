// SPDX-License-Identifier: MIT
// Arithmetic as on paper. Each number is taken as the shortest decimal that
// reads back as it (the double of 99,99 is 99,99, not the binary
// 99,9899999999999948840923025272786617279052734375), the result is computed
// exactly, and then rounded once to the nearest double; beyond the largest
// double it is an infinity, for the caller to refuse.
#pragma once

// A sum or difference within the rounding error of its numbers is 0:
// 1 / 3 = * 3 - 1 is 0, not -1E-16.
double DecimalSum(double a, double b);
double DecimalDifference(double a, double b);
double DecimalProduct(double a, double b);
// b must not be zero.
double DecimalQuotient(double a, double b);
// x must not be negative.
double DecimalSquareRoot(double x);
// p % of x: x * p / 100.
double DecimalPercentOf(double x, double p);
// p % itself: p / 100.
double DecimalPercent(double p);
