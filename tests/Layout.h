// SPDX-License-Identifier: MIT
// The window's layout as the tests aim at and check it: the tables in
// tests/data/layout/, read at run time (test_layout.cpp holds them against the
// form resource). PELIKON_LAYOUT_DIR names that folder.
#pragma once

#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Graphics.h"

namespace layout {

struct Rect {
    int left, top, width, height;
    bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << r.width << "x" << r.height << " at " << r.left << "," << r.top;
}

struct Key {
    std::string name, caption;
    Rect rect;  // in the client area
    std::string colour;  // of the caption, as the form names it
    std::string frame;  // the shape around the key under the pointer
    int tab;  // its TabOrder

    TColor CaptionColour() const
    {
        if (colour == "clRed")
            return clRed;
        if (colour == "clBlue")
            return clBlue;
        throw std::runtime_error(name + ": no caption colour " + colour);
    }
};

struct Area {
    std::string name;
    std::string parent;  // "-" for the client area itself
    Rect rect;  // within the parent's client area
};

namespace detail {

struct Row {
    std::string where;  // file:line, for errors
    std::vector<std::string> fields;

    int Number(std::size_t i) const
    {
        const std::string& text = fields[i];
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc {} || end != text.data() + text.size())
            throw std::runtime_error(where + ": '" + text + "' is no whole number");
        return value;
    }
    Rect RectAt(std::size_t i) const { return {Number(i), Number(i + 1), Number(i + 2), Number(i + 3)}; }
};

// Blank-separated rows under a header line that must name the columns as
// the reader expects them, so a column moved in the file cannot go unseen.
inline std::vector<Row> Read(const std::string& file, const std::vector<std::string>& columns)
{
    const std::string path = std::string(PELIKON_LAYOUT_DIR) + "/" + file;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<Row> rows;
    bool header = false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        Row row {file + ":" + std::to_string(number), {}};
        std::istringstream words(line);
        for (std::string word; words >> word;)
            row.fields.push_back(word);
        if (row.fields.empty() || row.fields.front().front() == '#')
            continue;
        if (row.fields.size() != columns.size())
            throw std::runtime_error(row.where + ": " + std::to_string(row.fields.size()) + " fields, not " +
                std::to_string(columns.size()));
        if (!header) {
            if (row.fields != columns)
                throw std::runtime_error(row.where + ": the header names other columns");
            header = true;
            continue;
        }
        rows.push_back(std::move(row));
    }
    if (rows.empty())
        throw std::runtime_error(path + " has no rows");
    return rows;
}

template <class T> const T& Named(const std::vector<T>& all, const std::string& name)
{
    for (const T& one : all)
        if (one.name == name)
            return one;
    throw std::runtime_error("no " + name + " in the layout");
}

}  // namespace detail

inline const std::vector<Key>& Keys()
{
    static const std::vector<Key> keys = [] {
        std::vector<Key> all;
        for (const detail::Row& r :
            detail::Read("keys.txt", {"name", "caption", "left", "top", "width", "height", "colour", "frame", "tab"}))
            all.push_back({r.fields[0], r.fields[1], r.RectAt(2), r.fields[6], r.fields[7], r.Number(8)});
        return all;
    }();
    return keys;
}

inline const std::vector<Area>& Areas()
{
    static const std::vector<Area> areas = [] {
        std::vector<Area> all;
        for (const detail::Row& r : detail::Read("areas.txt", {"name", "parent", "left", "top", "width", "height"}))
            all.push_back({r.fields[0], r.fields[1], r.RectAt(2)});
        return all;
    }();
    return areas;
}

inline const Key& KeyNamed(const std::string& name)
{
    return detail::Named(Keys(), name);
}
inline const Area& AreaNamed(const std::string& name)
{
    return detail::Named(Areas(), name);
}

}  // namespace layout
