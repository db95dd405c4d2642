// SPDX-License-Identifier: MIT
// Closing the window deletes each operation object exactly once, while the
// key that carried it still exists. Counted by replacing operator delete.
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "Application.h"
#include "Pelikon_unit.h"

namespace {

// Watches twelve addresses through the replaced global operator new and delete while the form is
// destroyed. The test fills objects and keys first and only then sets on, because Record follows
// keys[i] as soon as an address matches.
struct Watch {
    bool on = false;
    std::array<void*, 12> objects {};
    std::array<int, 12> deletes {};
    std::array<QPointer<QWidget>*, 12> keys {};
    std::array<bool, 12> keyAliveAtDelete {};
} watch;

// Runs inside operator delete, so it must neither allocate nor throw; fixed arrays make that
// possible. Null is skipped because a cleared slot holds null too.
void Record(void* p) noexcept
{
    if (!watch.on || !p)
        return;
    for (std::size_t i = 0; i < watch.objects.size(); ++i)
        if (watch.objects[i] == p) {
            ++watch.deletes[i];
            watch.keyAliveAtDelete[i] = !watch.keys[i]->isNull();
        }
}

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // malloc(0) may return null, which would look like a failed allocation.
    void* p = std::malloc(size ? size : 1);
    // A freed object's address handed out again belongs to someone else now.
    if (p && watch.on)
        for (void*& object : watch.objects)
            if (object == p)
                object = nullptr;
    return p;
}
void* operator new(std::size_t size)
{
    // Going through the nothrow form keeps the check for reused addresses in one place.
    if (void* p = operator new(size, std::nothrow))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    Record(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Record(p);
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Record(p);
    std::free(p);
}

namespace {

TEST(Lifetime, ClosingTheWindowDeletesEachOperationOnceWhileItsKeyExists)
{
    auto* form = new TForm1(Application);
    const auto keys = form->OperatorKeys();
    std::array<QPointer<QWidget>, 12> widgets;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Tag carries the operation's address as an integer.
        watch.objects[i] = reinterpret_cast<void*>(keys[i]->Tag());
        widgets[i] = keys[i]->Widget();
        watch.keys[i] = &widgets[i];
    }
    watch.on = true;
    delete form;
    // Switched off before the checks, whose own allocations would otherwise be watched, and before
    // widgets, which watch.keys points into, goes out of scope.
    watch.on = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(watch.deletes[i], 1) << "operation " << i;
        EXPECT_TRUE(watch.keyAliveAtDelete[i]) << "operation " << i << " outlived its key";
        EXPECT_TRUE(widgets[i].isNull()) << "the window destroys its keys";
    }
}

}  // namespace
