// SPDX-License-Identifier: MIT
// The engine's decimal arithmetic against the binary arithmetic of the
// processor doing the same operation: what exact results cost per operation.
#include <array>
#include <cmath>
#include <cstddef>

#include <benchmark/benchmark.h>

#include "Decimal.h"

namespace {

// Numbers as users type them, and results as the calculator holds them.
const std::array<double, 8> kNumbers = {99.99, 4467.53, 0.1, 1.0 / 3, 1234567.89, 3.7, 1.4142135623730951, 12.5};

template <class Operation> void Run(benchmark::State& state, Operation operation)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const double r = operation(kNumbers[i], kNumbers[(i + 3) % kNumbers.size()]);
        benchmark::DoNotOptimize(r);
        i = (i + 1) % kNumbers.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DecimalSum(benchmark::State& state)
{
    Run(state, DecimalSum);
}
BENCHMARK(BM_DecimalSum);

void BM_DecimalProduct(benchmark::State& state)
{
    Run(state, DecimalProduct);
}
BENCHMARK(BM_DecimalProduct);

void BM_DecimalQuotient(benchmark::State& state)
{
    Run(state, DecimalQuotient);
}
BENCHMARK(BM_DecimalQuotient);

void BM_DecimalSquareRoot(benchmark::State& state)
{
    Run(state, [](double a, double) { return DecimalSquareRoot(a); });
}
BENCHMARK(BM_DecimalSquareRoot);

void BM_BinarySum(benchmark::State& state)
{
    Run(state, [](double a, double b) { return a + b; });
}
BENCHMARK(BM_BinarySum);

void BM_BinaryQuotient(benchmark::State& state)
{
    Run(state, [](double a, double b) { return a / b; });
}
BENCHMARK(BM_BinaryQuotient);

}  // namespace
