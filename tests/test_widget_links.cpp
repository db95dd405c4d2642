// SPDX-License-Identifier: MIT
// The links from widgets to their controls, against a map: made, replaced
// and undone in every order, past a window's worth of them.
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "WidgetLink_p.h"

namespace {

const QObject* WidgetAt(std::uintptr_t address)
{
    return reinterpret_cast<const QObject*>(address);
}
TControl* ControlNo(std::uintptr_t n)
{
    return reinterpret_cast<TControl*>(n * 8 + 8);
}

TEST(WidgetLinks, FindWhatWasLinkedAndNothingElseWhateverTheOrder)
{
    // Spaced as a heap's blocks are, close together and far apart; where no
    // widget can be (the first page, the kernel's half), as the process's own
    // stay linked.
    std::vector<std::uintptr_t> addresses;
    for (std::uintptr_t i = 0; i < 250; ++i)
        addresses.push_back(16 + i * 16);
    for (std::uintptr_t i = 0; i < 600; ++i)
        addresses.push_back(0xffff'8000'0000'0000 + i * 4096);
    std::mt19937 random(7);
    std::unordered_map<std::uintptr_t, TControl*> expected;
    std::uintptr_t made = 0;
    for (int step = 0; step < 20000; ++step) {
        const std::uintptr_t address = addresses[random() % addresses.size()];
        // Links outnumber unlinks at first, so that the table grows; then they even out.
        if (random() % 3 != 0 || (step > 10000 && random() % 2 == 0)) {
            TControl* control = ControlNo(++made);
            LinkWidget(WidgetAt(address), control);
            expected[address] = control;
        } else {
            UnlinkWidget(WidgetAt(address));
            expected.erase(address);
        }
        if (step % 97 == 0)
            for (const std::uintptr_t a : addresses) {
                const auto found = expected.find(a);
                ASSERT_EQ(LinkedControl(WidgetAt(a)), found == expected.end() ? nullptr : found->second)
                    << "step " << step << ", address " << a;
            }
    }
    for (const std::uintptr_t a : addresses)
        UnlinkWidget(WidgetAt(a));
    for (const std::uintptr_t a : addresses)
        EXPECT_EQ(LinkedControl(WidgetAt(a)), nullptr);
    EXPECT_EQ(LinkedControl(nullptr), nullptr);
}

}  // namespace
