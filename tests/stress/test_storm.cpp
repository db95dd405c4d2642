// SPDX-License-Identifier: MIT
// Key storms: long seeded random sequences over all 27 keys, mixed with texts
// set, pasted and typed into the display, on the real window. After every
// step the invariants of StormDriver.h must hold.
#include <QPlainTextEdit>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "../FormFixture.h"
#include "StormDriver.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Eight seeds from PELIKON_STORM_SEED on (default 1), so a long exploring
// run can take fresh ones and a failure be replayed with its own.
std::vector<std::uint64_t> Seeds()
{
    std::uint64_t first = 1;
    if (const char* env = std::getenv("PELIKON_STORM_SEED"); env && *env)
        first = std::strtoull(env, nullptr, 10);
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t s = first; s < first + 8; ++s)
        seeds.push_back(s);
    return seeds;
}

// A million presses per run in all (some 6 s). The sanitizer build runs the
// same suite once more, five times slower per press, to find memory errors
// rather than wrong states: a fifth of the presses does for that.
std::size_t PressesPerSeed()
{
    std::size_t total = kSanitized ? 200'000 : 1'000'000;
    if (const char* env = std::getenv("PELIKON_STORM_PRESSES"); env && *env)
        total = std::strtoull(env, nullptr, 10);
    return std::max<std::size_t>(1, total / Seeds().size());
}

class Storm : public FormFixture {
protected:
    // A window as after start-up, display focused as a user's typing needs
    // it; the tape open where the storm wants it.
    void Fresh()
    {
        delete form;
        errors.clear();
        form = OpenWindow(StartFocus::Display);
        if (tapeOpen)
            form->Szalag1->Click();
    }

    // The tape's lines, once it has been opened.
    int TapeLines() const
    {
        // The lines still to come onto the screen: the drawing, then the lines.
        QApplication::processEvents();
        QApplication::processEvents();
        const auto* tape = form->Widget()->findChild<QPlainTextEdit*>();
        return tape ? tape->blockCount() : 0;
    }

    bool tapeOpen = false;

    // Runs the steps on the current window; the first failing step and why.
    std::optional<std::pair<std::size_t, std::string>> Run(const std::vector<storm::Step>& steps)
    {
        storm::Driver driver(form, errors);
        if (!driver.Complete())
            return std::pair<std::size_t, std::string>(0, "a keypad key is missing");
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (std::string failure = driver.Run(steps[i]); !failure.empty())
                return std::pair(i, failure);
            if (i % 1024 == 1023)
                QApplication::processEvents();  // keeps the posted repaints from piling up
        }
        return std::nullopt;
    }

    std::optional<std::size_t> Replay(const std::vector<storm::Step>& steps)
    {
        Fresh();
        const auto failure = Run(steps);
        return failure ? std::optional(failure->first) : std::nullopt;
    }

    // The seed, the shortest failing prefix from a fresh window, and a
    // shortened sequence that still fails.
    std::string Report(std::uint64_t seed, std::vector<storm::Step> steps, const std::string& failure)
    {
        std::ostringstream out;
        out << "seed " << seed << ": " << failure << "\n";
        const auto prefixEnd = Replay(steps);
        if (!prefixEnd) {
            out << "  does not fail again on a fresh window after " << steps.size() << " steps";
            return out.str();
        }
        steps.resize(*prefixEnd + 1);
        out << "  shortest failing prefix: " << steps.size() << " steps";
        if (steps.size() <= 200)
            out << ": " << storm::Describe(steps);
        const auto shortest = storm::Minimise(
            steps, [this](const std::vector<storm::Step>& s) { return Replay(s); }, 3'000'000);
        Fresh();
        const auto again = Run(shortest);
        out << "\n  minimised to " << shortest.size() << " steps: " << storm::Describe(shortest)
            << "\n  which fails with: " << (again ? again->second : "(nothing)");
        return out.str();
    }
};

class Seeded : public Storm, public ::testing::WithParamInterface<std::uint64_t> { };

TEST_P(Seeded, KeysAndTextsKeepEveryInvariant)
{
    const std::uint64_t seed = GetParam();
    tapeOpen = seed % 2 == 1;  // every other storm writes its steps onto the open tape
    const std::size_t presses = PressesPerSeed();
    std::mt19937_64 rng(seed);
    std::vector<storm::Step> steps;
    steps.reserve(presses);
    for (std::size_t i = 0; i < presses; ++i)
        steps.push_back(storm::RandomStep(rng));

    Fresh();
    const auto started = std::chrono::steady_clock::now();
    const auto failure = Run(steps);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    if (failure) {
        steps.resize(failure->first + 1);
        ADD_FAILURE() << Report(seed, steps, failure->second);
        return;
    }
    if (tapeOpen) {
        EXPECT_TRUE(form->Szalag1->Checked());
        EXPECT_EQ(TapeLines(), 1000) << "the tape keeps its last 1 000 lines";
    }
    const double rate = static_cast<double>(presses) / took.count();
    RecordProperty("presses", static_cast<int>(presses));
    RecordProperty("presses_per_second", static_cast<int>(rate));
    std::cout << "seed " << seed << (tapeOpen ? ", tape open: " : ": ") << presses << " steps in " << took.count()
              << " s, " << static_cast<long>(rate) << " per second\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Seeded, ::testing::ValuesIn(Seeds()));

// The report is only as good as its shortening: a fault planted in the
// checks (the display may never read "-9,") comes back as the two keys that
// reach it.
TEST_F(Storm, MinimisingKeepsOnlyTheKeysThatReachAFault)
{
    auto replay = [this](const std::vector<storm::Step>& steps) -> std::optional<std::size_t> {
        Fresh();
        storm::Driver driver(form, errors);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            driver.Run(steps[i]);
            if (driver.Display() == "-9,")
                return i;
        }
        return std::nullopt;
    };
    std::vector<storm::Step> steps;
    for (const char* caption : {"5", "C", "MS", "9", "Backspace", "8", "+/-", ",", "C", "9", "+/-", "9", "3"})
        steps.push_back({storm::Step::Kind::Key, static_cast<std::uint8_t>(storm::KeyIndex(caption)), ""});
    ASSERT_TRUE(replay(steps));
    EXPECT_EQ(storm::Describe(storm::Minimise(steps, replay, 100'000)), "9 +/-");
}

}  // namespace
