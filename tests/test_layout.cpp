// SPDX-License-Identifier: MIT
// The layout tables of tests/data/layout/ against the form resource the program is
// built from, read with the platform's own parser: the tables the tests aim
// by cannot drift from the form.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "FormResource.h"
#include "Forms.h"
#include "Layout.h"

namespace {

// Checks the rows of layout::Keys() and layout::Areas() against the parsed TForm1 resource, and
// checks that every TBitBtn directly on the form has a row. Form() parses on its first call and
// keeps the tree in a static, so the pointers Find hands out stay valid and can be compared by
// address. Property, Integer, Text and RectOf then read the values to compare with each row.
const TResourceObject& Form()
{
    static const TFormResource form = ParseFormResource(CompiledFormResource("TForm1"));
    return form.root;
}

struct Found {
    const TResourceObject* object = nullptr;
    const TResourceObject* parent = nullptr;
};

// Searches depth first and returns the first match with its direct container, or two null
// pointers. The starting object itself is not tested, so the form is never found by its own name.
Found Find(const std::string& name, const TResourceObject& in = Form())
{
    for (const TResourceObject& child : in.children) {
        if (child.name == name)
            return {&child, &in};
        if (Found deeper = Find(name, child); deeper.object)
            return deeper;
    }
    return {};
}

// A missing property adds a non-fatal failure and returns null, so the test runs on and callers
// must handle the null.
const TResourceValue* Property(const TResourceObject& object, const std::string& name)
{
    for (const TResourceProperty& p : object.properties)
        if (p.name == name)
            return &p.value;
    ADD_FAILURE() << object.name << " has no " << name;
    return nullptr;
}

// Gives -1 both for a missing property and for one of another kind; only the missing one adds a
// failure by itself.
int Integer(const TResourceObject& object, const std::string& name)
{
    const TResourceValue* v = Property(object, name);
    return v && v->kind == TResourceValue::Kind::Integer ? static_cast<int>(v->integer) : -1;
}

// A string's text, or an identifier.
std::string Text(const TResourceObject& object, const std::string& name)
{
    const TResourceValue* v = Property(object, name);
    return v ? std::string(v->text) : "";
}

layout::Rect RectOf(const TResourceObject& object)
{
    return {Integer(object, "Left"), Integer(object, "Top"), Integer(object, "Width"), Integer(object, "Height")};
}

TEST(Layout, EveryKeyRowIsAKeyOfTheForm)
{
    for (const layout::Key& key : layout::Keys()) {
        SCOPED_TRACE(key.name);
        const Found found = Find(key.name);
        ASSERT_NE(found.object, nullptr);
        EXPECT_EQ(found.object->className, "TBitBtn");
        EXPECT_EQ(found.parent, &Form()) << "a key sits in the client area";
        EXPECT_EQ(Text(*found.object, "Caption"), key.caption);
        EXPECT_EQ(RectOf(*found.object), key.rect);
        EXPECT_EQ(Text(*found.object, "Font.Color"), key.colour);
        EXPECT_EQ(Integer(*found.object, "TabOrder"), key.tab);

        const Found frame = Find(key.frame);
        ASSERT_NE(frame.object, nullptr) << key.frame;
        EXPECT_EQ(frame.object->className, "TShape");
        const layout::Rect& r = key.rect;
        // The position moves by 3 and the size grows by 6, 3 for each side: a key at 10, 20 sized
        // 30 by 40 needs a frame at 7, 17 sized 36 by 46.
        EXPECT_EQ(RectOf(*frame.object), (layout::Rect {r.left - 3, r.top - 3, r.width + 6, r.height + 6}))
            << key.frame << " is the key grown by three on every side";
    }
}

TEST(Layout, EveryKeyOfTheFormHasOneRow)
{
    std::set<std::string> inForm, named, captions, frames;
    for (const TResourceObject& child : Form().children)
        if (child.className == "TBitBtn")
            inForm.insert(std::string(child.name));
    for (const layout::Key& key : layout::Keys()) {
        // Insert reports false for a repeat. Without this check the set would swallow a doubled
        // row and the comparison below would still pass.
        EXPECT_TRUE(named.insert(key.name).second) << key.name << " twice";
        EXPECT_TRUE(captions.insert(key.caption).second) << key.caption << " twice";
        EXPECT_TRUE(frames.insert(key.frame).second) << key.frame << " twice";
    }
    EXPECT_EQ(named, inForm);
    EXPECT_EQ(named.size(), 27u);
}

TEST(Layout, EveryAreaRowIsTheFormsRectangle)
{
    for (const layout::Area& area : layout::Areas()) {
        SCOPED_TRACE(area.name);
        // A parent of "-" marks the form itself, which Find cannot return; its size is the client
        // area, with the origin at 0, 0.
        if (area.parent == "-") {
            EXPECT_EQ(area.name, Form().name);
            EXPECT_EQ(
                area.rect, (layout::Rect {0, 0, Integer(Form(), "ClientWidth"), Integer(Form(), "ClientHeight")}));
            continue;
        }
        const Found found = Find(area.name);
        ASSERT_NE(found.object, nullptr);
        EXPECT_EQ(found.parent->name, area.parent);
        EXPECT_EQ(RectOf(*found.object), area.rect);
    }
}

}  // namespace
