// SPDX-License-Identifier: MIT
// The text form of a form resource: nested "object Name: TClass" blocks with
// "Property = value" lines. Parsing knows no classes; the reader gives meaning.
#pragma once

#include <forward_list>
#include <string>
#include <string_view>
#include <vector>

// Names, identifiers and most strings are read in place: the views point into
// the text parsed, which outlives what is parsed from it.
struct TResourceValue {
    enum class Kind { Integer, String, Identifier, Set };
    Kind kind = Kind::Integer;
    long long integer = 0;
    std::string_view text;  // the string, or the identifier
    std::vector<std::string_view> items;  // the members of a set
};

struct TResourceProperty {
    std::string_view name;  // may be dotted: Font.Height
    TResourceValue value;
    int line = 0;
};

struct TResourceObject {
    std::string_view name;
    std::string_view className;
    int line = 0;
    std::vector<TResourceProperty> properties;
    std::vector<TResourceObject> children;
};

struct TFormResource {
    TResourceObject root;
    // The strings whose text is not the resource's own as it stands (quotes
    // doubled, character codes, pieces joined); the values' views point here.
    std::forward_list<std::string> decoded;
};

// Raises Exception with a message naming the line on malformed text. The
// text must outlive the result.
TFormResource ParseFormResource(std::string_view text);

// The message every resource error carries, so the line is always named.
std::string ResourceErrorMessage(int line, std::string_view what);
