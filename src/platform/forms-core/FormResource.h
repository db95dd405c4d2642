// SPDX-License-Identifier: MIT
// The text form of a form resource: nested "object Name: TClass" blocks with
// "Property = value" lines. Parsing knows no classes; the reader gives meaning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TResourceValue {
    enum class Kind { Integer, String, Identifier, Set };
    Kind kind = Kind::Integer;
    long long integer = 0;
    std::string text;  // the string, or the identifier
    std::vector<std::string> items;  // the members of a set
};

struct TResourceProperty {
    std::string name;  // may be dotted: Font.Height
    TResourceValue value;
    int line = 0;
};

struct TResourceObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<TResourceProperty> properties;
    std::vector<TResourceObject> children;
};

// Raises Exception with a message naming the line on malformed text.
TResourceObject ParseFormResource(std::string_view text);

// The message every resource error carries, so the line is always named.
std::string ResourceErrorMessage(int line, std::string_view what);
