// SPDX-License-Identifier: MIT
// The key dispatcher on the real window under Qt's offscreen platform: each
// press goes through the button's click, the binding and the handler guard,
// and ends with the display's text set (and laid out) in its widget.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "FreshWindow.h"

namespace {

TForm1* form = nullptr;

void Press(TBitBtn* key)
{
    static_cast<QAbstractButton*>(key->Widget())->click();
}

// Times one press on its own; what puts the window back is left out, so
// every press starts from the same state and display.
template <class Setup> void TimePresses(benchmark::State& state, TBitBtn* key, Setup setup)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        setup();
        const auto start = Clock::now();
        Press(key);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

// The keys of a number, pressed after C: the window as a user leaves it.
void Type(const std::string& number)
{
    Press(form->BitBtn3);
    for (char digit : number)
        Press(form->digitButtons.at(digit - '0'));
}

// "1234567" shown, then 8: the display becomes "12345678,".
void BM_DigitPress(benchmark::State& state)
{
    TimePresses(state, form->gomb8, [] { Type("1234567"); });
}
BENCHMARK(BM_DigitPress)->UseManualTime();

// "1234567" shown, then +: the first operand is read and the operation is pending.
void BM_OperatorPress(benchmark::State& state)
{
    TimePresses(state, form->btnPlusz, [] { Type("1234567"); });
}
BENCHMARK(BM_OperatorPress)->UseManualTime();

// "1234567" shown, then sqrt: the result replaces the display.
void BM_SqrtPress(benchmark::State& state)
{
    TimePresses(state, form->btnSqrt, [] { Type("1234567"); });
}
BENCHMARK(BM_SqrtPress)->UseManualTime();

// 1234567 + 89 shown, then =: the sum replaces the display.
void BM_EqualsPress(benchmark::State& state)
{
    TimePresses(state, form->btnEgyenlo, [] {
        Type("1234567");
        Press(form->btnPlusz);
        Press(form->gomb8);
        Press(form->gomb9);
    });
}
BENCHMARK(BM_EqualsPress)->UseManualTime();

// 1234567,89 / 3,7 shown, then =: a quotient, which decimal arithmetic
// computes as a fraction and rounds once.
void BM_DivisionPress(benchmark::State& state)
{
    TimePresses(state, form->btnEgyenlo, [] {
        Type("1234567");
        Press(form->BitBtn19);
        Press(form->gomb8);
        Press(form->gomb9);
        Press(form->btnOsztas);
        Press(form->gomb3);
        Press(form->BitBtn19);
        Press(form->gomb7);
    });
}
BENCHMARK(BM_DivisionPress)->UseManualTime();

// A whole calculation, C 1 2 + 3 4 =, timed as it comes; items are presses.
void BM_Sequence(benchmark::State& state)
{
    TBitBtn* const keys[] = {
        form->BitBtn3, form->gomb1, form->gomb2, form->btnPlusz, form->gomb3, form->gomb4, form->btnEgyenlo};
    for (auto _ : state)
        for (TBitBtn* key : keys)
            Press(key);
    if (form->Edit1->Text() != "46")
        state.SkipWithError(("C 12 + 34 = showed " + form->Edit1->Text()).c_str());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(keys)));  // presses
}
BENCHMARK(BM_Sequence);

// A digit press followed by the repaint it causes, into the offscreen backing store.
void BM_DigitPressAndRepaint(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Type("1234567");
        QApplication::processEvents();
        const auto start = Clock::now();
        Press(form->gomb8);
        QApplication::processEvents();
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_DigitPressAndRepaint)->UseManualTime();

// A digit typed onto a display of N characters: zeros after the comma, which
// count for the display's length and not for the 15 digits a number takes.
// Only the digit is timed; Backspace then restores N characters.
void BM_LongNumberDigit(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    Type("0");
    Press(form->BitBtn19);
    for (std::size_t shown = 2; shown < n; ++shown)
        Press(form->gomb0);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        Press(form->gomb0);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        Press(form->BitBtn1);
    }
    if (form->Edit1->Text().size() != n)
        state.SkipWithError("the display did not keep its length");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LongNumberDigit)->Arg(10)->Arg(100)->Arg(999)->UseManualTime()->Complexity(benchmark::oN);

// A digit on a display at its limit of 1 000 characters: it enters nothing.
void BM_DigitAtTheLimit(benchmark::State& state)
{
    Type("0");
    Press(form->BitBtn19);
    for (int shown = 2; shown < 1000; ++shown)
        Press(form->gomb0);
    const std::string display = form->Edit1->Text();
    TimePresses(state, form->gomb0, [] {});
    if (display.size() != 1000 || form->Edit1->Text() != display)
        state.SkipWithError("a digit went past the limit");
}
BENCHMARK(BM_DigitAtTheLimit)->UseManualTime();

// A paste of 100 MB over the display, from the clipboard by Ctrl+V: refused
// whole. Only the key press is timed, not filling the clipboard.
void BM_HugePasteRefused(benchmark::State& state)
{
    QApplication::clipboard()->setText(QString(100'000'000, QLatin1Char('9')));
    QWidget* edit = form->Edit1->Widget();
    form->Edit1->SetText("12,");
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    if (form->Edit1->Text() != "12,")
        state.SkipWithError("the paste was not refused");
    QApplication::clipboard()->clear();
}
BENCHMARK(BM_HugePasteRefused)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The widget's share of that: the display's text set to N characters,
// alternating between two texts so each set really changes it.
void BM_DisplaySetText(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::string a = "1,";
    a.append(n - a.size(), '5');
    std::string b = a;
    b.back() = '7';
    bool flip = false;
    for (auto _ : state) {
        form->Edit1->SetText(flip ? a : b);
        flip = !flip;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DisplaySetText)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Application->Initialize();
    Application->OnException = [](TObject*, Exception* e) {
        std::fprintf(stderr, "unexpected error: %s\n", e->Message.c_str());
        std::exit(1);
    };
    form = OpenWindow();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Application->Terminate();
    return 0;
}
