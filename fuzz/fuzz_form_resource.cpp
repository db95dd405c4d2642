// SPDX-License-Identifier: MIT
// The form-resource reader on any bytes: it returns a tree, or raises
// Exception with a message naming a line of the text (". sor:"); it never
// crashes, hangs or runs out of stack (nesting stops at 64).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FormResource.h"
#include "sysutils.h"

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "ParseFormResource: %s\n", what.c_str());
    std::abort();
}

// The line a resource error names, which must be one of the text's lines.
void CheckLine(std::string_view text, const std::string& message)
{
    const std::size_t mark = message.find(". sor:");
    if (mark == std::string::npos)
        Fail("an error that names no line: " + message);
    std::size_t start = mark;
    while (start > 0 && message[start - 1] >= '0' && message[start - 1] <= '9')
        --start;
    const long line = start < mark ? std::strtol(message.substr(start, mark - start).c_str(), nullptr, 10) : 0;
    std::size_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    if (line < 1 || static_cast<std::size_t>(line) > lines)
        Fail("line " + std::to_string(line) + " of " + std::to_string(lines) + ": " + message);
}

std::size_t Depth(const TResourceObject& object)
{
    std::size_t deepest = 0;
    for (const TResourceObject& child : object.children)
        deepest = std::max(deepest, Depth(child));
    return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const TFormResource parsed = ParseFormResource(text);
        const TResourceObject& root = parsed.root;
        if (root.name.empty() || root.className.empty())
            Fail("an object without a name or class");
        if (Depth(root) > 65)
            Fail("nesting deeper than the limit was accepted");
    } catch (const Exception& e) {
        CheckLine(text, e.Message);
    }
    return 0;
}
