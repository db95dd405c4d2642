// SPDX-License-Identifier: MIT
// A library the program needs only on some desktops, loaded at its first
// use instead of linked: linked, it would be loaded at every start (and
// wayland-client on X11 too), and searched by every symbol lookup of the
// start that gets past it (docs/benchmarks.md). Its symbols are listed once,
// in a table of slots typed after the library's own declarations and filled
// by name.
#pragma once

#include <dlfcn.h>
#include <optional>
#include <type_traits>

// A slot typed as the header declares `name`; the declaration is only read,
// so the program does not reference the library's symbol.
// NOLINTNEXTLINE(bugprone-macro-parentheses): a declaration
#define PELIKON_SYMBOL_SLOT(name) decltype(&::name) name = nullptr;
#define PELIKON_VISIT_SYMBOL(name) visit(#name, name);

// struct Table: a slot for each symbol SYMBOLS(X) lists, and the soname of
// the library that has them.
#define PELIKON_SYMBOL_TABLE(Table, library, SYMBOLS)                                                                  \
    struct Table {                                                                                                     \
        static constexpr const char* kSoname = library;                                                                \
        SYMBOLS(PELIKON_SYMBOL_SLOT)                                                                                   \
        template <class Visit> void ForEachSymbol(Visit visit) { SYMBOLS(PELIKON_VISIT_SYMBOL) }                       \
    }

// The table filled from its library, which keeps its symbols out of the
// global scope; none if the library or one of the symbols is missing.
template <class Table> std::optional<Table> LoadSymbolTable()
{
    void* library = dlopen(Table::kSoname, RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    Table table;
    bool complete = true;
    table.ForEachSymbol([&](const char* name, auto& slot) {
        void* address = dlsym(library, name);
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(address);
        complete = complete && address;
    });
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    return table;  // the library stays loaded for the program's life
}

// The table, loaded at the first call; null if it cannot be. Cheap where
// the platform plugin has already loaded the library.
template <class Table> const Table* Loaded()
{
    static const std::optional<Table> table = LoadSymbolTable<Table>();
    return table ? &*table : nullptr;
}
