// SPDX-License-Identifier: MIT
// Bytes as key presses and display texts on the calculator window
// (offscreen), from its start-up state, with the key storm's checks after
// every step.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FreshWindow.h"
#include "StormDriver.h"

namespace {

std::vector<std::string> errors;
TForm1* form = nullptr;

// Most bytes are keys; the rest edit the display as a user does: raw bytes
// from the input (possibly no UTF-8) or texts from the storm's pool, set,
// pasted over all, pasted at the end or dropped; typed characters;
// Backspace, Delete and cut.
storm::Step::Kind TextKind(std::uint8_t b)
{
    static constexpr storm::Step::Kind kKinds[] = {
        storm::Step::Kind::SetText, storm::Step::Kind::Paste, storm::Step::Kind::PasteAtEnd, storm::Step::Kind::Drop};
    return kKinds[b % std::size(kKinds)];
}

std::vector<storm::Step> Steps(const std::uint8_t* data, std::size_t size)
{
    std::vector<storm::Step> steps;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        storm::Step step;
        if (b < 216) {
            step.key = static_cast<std::uint8_t>(b % storm::kCaptions.size());
        } else if (b < 224) {
            step.kind = TextKind(b);
            const std::size_t length = i + 1 < size ? data[++i] % 32 : 0;
            for (std::size_t k = 0; k < length && i + 1 < size; ++k)
                step.text += static_cast<char>(data[++i]);
        } else if (b < 232) {
            step.kind = TextKind(b);
            const auto& pool = storm::TextPool();
            step.text = pool[i + 1 < size ? data[++i] % pool.size() : 0];
        } else if (b < 254) {
            step.kind = storm::Step::Kind::Type;
            step.text = storm::TypedPool()[(b - 232u) % storm::TypedPool().size()];
        } else if (b == 254) {
            step.kind = storm::Step::Kind::TypeBackspace;
        } else {
            step.kind = i + 1 < size && data[++i] % 2 ? storm::Step::Kind::CutAll : storm::Step::Kind::DeleteAll;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Application->OnException = [](TObject*, Exception* e) { errors.push_back(e->Message); };
    // libFuzzer ends with exit(), after which Qt's own statics go first;
    // deleting the application behind them crashes inside Qt. So the process
    // ends here, with libFuzzer's status, before that teardown.
    on_exit([](int status, void*) { std::_Exit(status); }, nullptr);

    form = OpenWindow(StartFocus::Display);
    if (!storm::Driver(form, errors).Complete() || !form->Edit1->Focused()) {
        std::fprintf(stderr, "the window lacks a key, or its display the focus\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // What the constructor leaves, without building the window anew for
    // every input (which would cost nine tenths of the time): registers at
    // their starting values, and C for the rest (Start, the neutral display).
    // The clipboard needs no reset, as every paste sets it first.
    form->calc = Szamologep();
    form->BitBtn3Click(form->BitBtn3);
    errors.clear();

    const std::vector<storm::Step> steps = Steps(data, size);
    storm::Driver driver(form, errors);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (const std::string failure = driver.Run(steps[i]); !failure.empty()) {
            const std::vector<storm::Step> prefix(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            std::fprintf(stderr, "after %s\n  %s\n", storm::Describe(prefix).c_str(), failure.c_str());
            std::abort();
        }
    }
    QApplication::processEvents();
    return 0;
}
