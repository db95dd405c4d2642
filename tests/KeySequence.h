// SPDX-License-Identifier: MIT
// Tables of key sequences, each from a freshly started window, with what the
// window must show and hold afterwards. Unset fields are not checked.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "Messages.h"
#include "SameDouble.h"

struct KeySequence {
    std::string keys;  // as FormFixture::Press takes them
    std::string display;
    std::int8_t state;
    std::optional<double> first = std::nullopt;
    std::optional<double> second = std::nullopt;
    std::optional<double> memory = std::nullopt;
    std::optional<std::string> pending = std::nullopt;  // caption of the pending key, "" for none
    std::vector<std::string> errors = {};
    std::optional<bool> commaMode = std::nullopt;
};

inline void PrintTo(const KeySequence& row, std::ostream* os)
{
    constexpr std::size_t kShown = 60;
    *os << '"' << row.keys.substr(0, kShown) << (row.keys.size() > kShown ? "…" : "") << '"';
}

namespace states {
constexpr std::int8_t S = TForm1::Start, F = TForm1::FirstEntry, R = TForm1::ResultShown, O = TForm1::OperatorPending,
                      E = TForm1::SecondEntry;
}  // namespace states

class KeySequenceTest : public FormFixture, public ::testing::WithParamInterface<KeySequence> {
protected:
    void Check(const KeySequence& row)
    {
        Press(row.keys);
        EXPECT_EQ(Display(), row.display);
        EXPECT_EQ(int(form->inputState), int(row.state));
        if (row.first) {
            EXPECT_PRED2(SameDouble, form->calc.First(), *row.first) << "first";
        }
        if (row.second) {
            EXPECT_PRED2(SameDouble, form->calc.Second(), *row.second) << "second";
        }
        if (row.memory) {
            EXPECT_PRED2(SameDouble, form->calc.Memory(), *row.memory) << "memory";
        }
        if (row.pending) {
            EXPECT_EQ(PendingCaption(), *row.pending);
        }
        if (row.commaMode) {
            EXPECT_EQ(form->calc.CommaMode(), *row.commaMode);
        }
        EXPECT_EQ(errors, row.errors);
        EXPECT_NE(PendingCaption(), "=") << "the equals key never becomes pending";
    }
};
