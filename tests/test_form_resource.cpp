// SPDX-License-Identifier: MIT
// The form resource's text parsed without any toolkit: every fault of the
// text itself fails with the line it is on, nesting has a limit, and each
// object keeps its own properties wherever they stand.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FormResource.h"
#include "sysutils.h"

namespace {

// Feeds texts to ParseFormResource and checks either the exception's message or the tree that
// comes back. Broken texts stand in a table of these rows, each with the line and the words its
// message must hold. For good texts, Properties flattens one object's properties into strings that
// carry their line numbers, so a single list comparison covers names, values, order and lines.
// Children are not included in that list, so the tests step into them one by one.
struct Malformed {
    const char* what;
    const char* text;
    int line;
    const char* mentions;  // what the message says of this fault in particular
};

const Malformed kMalformed[] = {
    {.what = "missing end",
        .text = "object P: TProbe\n  object B: TBitBtn\n    Left = 1\n",
        .line = 4,
        .mentions = "\"end\" (B)"},
    {.what = "unterminated string",
        .text = "object P: TProbe\n  Caption = 'abc\nend\n",
        .line = 2,
        .mentions = "lezáratlan szöveg"},
    {.what = "missing equals",
        .text = "object P: TProbe\n  Caption 'abc'\nend\n",
        .line = 2,
        .mentions = "\"=\" hiányzik"},
    {.what = "trailing text",
        .text = "object P: TProbe\nend\nobject Q: TProbe\nend\n",
        .line = 3,
        .mentions = "a form végén"},
    {.what = "integer too large",
        .text = "object P: TProbe\n  Tag = 99999999999999999999\nend\n",
        .line = 2,
        .mentions = "túl nagy szám"},
    {.what = "integer too large by a power of two that would wrap round to 0",
        .text = "object P: TProbe\n  Tag = 18446744073709551616\nend\n",
        .line = 2,
        .mentions = "túl nagy szám"},
    {.what = "integer one above the largest",
        .text = "object P: TProbe\n  Tag = -9223372036854775808\nend\n",
        .line = 2,
        .mentions = "túl nagy szám"},
    {.what = "invalid UTF-8 in a string",
        .text = "object P: TProbe\n  Caption = 'a\xC3(b'\nend\n",
        .line = 2,
        .mentions = "nem érvényes UTF-8"},
    {.what = "a broken character cut off by a character code",
        .text = "object P: TProbe\n  Caption = 'a\xC3'#65\nend\n",
        .line = 2,
        .mentions = "nem érvényes UTF-8"},
    {.what = "a surrogate's character code",
        .text = "object P: TProbe\n  Caption = #55296\nend\n",
        .line = 2,
        .mentions = "érvénytelen karakterkód"},
    {.what = "bad set",
        .text = "object P: TProbe\n  Font.Style = [fsBold,\nend\n",
        .line = 2,
        .mentions = "a halmaz eleme hiányzik"},
};

TEST(FormResource, EveryFaultOfTheTextNamesItsLine)
{
    for (const Malformed& m : kMalformed) {
        SCOPED_TRACE(m.what);
        ASSERT_STRNE(m.mentions, "") << "an empty mention is found in every message";
        try {
            // Only the throw matters, so the result is dropped.
            ParseFormResource(m.text);
            ADD_FAILURE() << "parsed a malformed resource";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message.find(", " + std::to_string(m.line) + ". sor:"), std::string::npos) << e.Message;
            EXPECT_NE(e.Message.find(m.mentions), std::string::npos) << e.Message;
        }
    }
}

TEST(FormResource, DeepNestingIsRefusedNotRecursedInto)
{
    // Panels in panels, each closed: well formed at any depth.
    auto nested = [](int depth) {
        // Gives depth opening lines and then as many "end" lines, so the depth is the only thing
        // that can be wrong with the text.
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "object P" + std::to_string(i) + ": TPanel\n";
        for (int i = 0; i < depth; ++i)
            text += "end\n";
        return text;
    };
    // The limit itself is not pinned: it may be anything from 10 up to 9999 without this test
    // changing.
    EXPECT_NO_THROW(ParseFormResource(nested(10)));
    try {
        // A parser that recursed without a limit might run out of stack here, which would end the
        // whole test program instead of throwing.
        ParseFormResource(nested(10000));
        ADD_FAILURE() << "parsed 10000 nested objects";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message.find("túl mélyen"), std::string::npos) << e.Message;
    }
}

// What each property reads, in the resource's order, as "Name=value".
std::vector<std::string> Properties(const TResourceObject& object)
{
    std::vector<std::string> found;
    for (const TResourceProperty& p : object.properties) {
        std::string value;
        switch (p.value.kind) {
        case TResourceValue::Kind::Integer: value = std::to_string(p.value.integer); break;
        // The added quotes tell the string 'abc' from the identifier abc. Quotes inside the text
        // are not doubled again, so it''s in the resource comes out as it's.
        case TResourceValue::Kind::String: value = '\'' + std::string(p.value.text) + '\''; break;
        case TResourceValue::Kind::Identifier: value = p.value.text; break;
        case TResourceValue::Kind::Set:
            for (const std::string_view item : p.value.items) {
                // An empty value marks the first item, so the comma goes only between items.
                if (!value.empty())
                    value += ',';
                value += item;
            }
            // The brackets wait until the items are joined: with "[" put in first, value would not
            // be empty and the list would begin with a comma. A set without items gives "[]".
            value.insert(0, 1, '[');
            value += ']';
            break;
        }
        std::string entry(p.name);
        entry += '=';
        entry += value;
        entry += '@';
        entry += std::to_string(p.line);
        found.push_back(std::move(entry));
    }
    return found;
}

TEST(FormResource, IntegersReadUpToTheLargestEitherWay)
{
    // The first two values are the largest long long and its negative, the furthest the parser
    // goes each way. "+007" shows that a plus sign and leading zeros are taken and that the number
    // stays decimal.
    const TFormResource parsed = ParseFormResource("object F: TForm\n"
                                                   "  Tag = 9223372036854775807\n"
                                                   "  Left = -9223372036854775807\n"
                                                   "  Top = +007\n"
                                                   "  Width = 0\n"
                                                   "end\n");
    std::vector<long long> read;
    for (const TResourceProperty& p : parsed.root.properties) {
        // Stops the test before the integer of a value of another kind is read.
        ASSERT_EQ(p.value.kind, TResourceValue::Kind::Integer) << p.name;
        read.push_back(p.value.integer);
    }
    EXPECT_EQ(read, (std::vector<long long> {9223372036854775807LL, -9223372036854775807LL, 7, 0}));
}

TEST(FormResource, EachObjectKeepsItsOwnPropertiesWhereverTheyStand)
{
    // Properties after a child, siblings one after another, a string in pieces.
    const TFormResource parsed = ParseFormResource("object F: TForm\n"
                                                   "  Caption = 'it''s ' + #65'b'\n"
                                                   "  object P: TPanel\n"
                                                   "    Left = 1\n"
                                                   "    object B: TBitBtn\n"
                                                   "      Tag = -2\n"
                                                   "    end\n"
                                                   "    Top = 3\n"
                                                   "  end\n"
                                                   "  object Q: TPanel\n"
                                                   "  end\n"
                                                   "  Font.Style = [fsBold, fsItalic]\n"
                                                   "  Align = alBottom\n"
                                                   "end\n");
    // A reference into parsed, as is p below, so parsed has to stay alive and unchanged while they
    // are used.
    const TResourceObject& form = parsed.root;
    using List = std::vector<std::string>;
    EXPECT_EQ(Properties(form), (List {"Caption='it's Ab'@2", "Font.Style=[fsBold,fsItalic]@12", "Align=alBottom@13"}));
    // Checked before the children are indexed, since an index past the end would be undefined.
    ASSERT_EQ(form.children.size(), 2U);
    const TResourceObject& p = form.children[0];
    EXPECT_EQ(std::string(p.name) + ":" + std::string(p.className), "P:TPanel");
    // Top stands after the nested B has ended, so the parser has to return to P's own list for it.
    EXPECT_EQ(Properties(p), (List {"Left=1@4", "Top=3@8"}));
    ASSERT_EQ(p.children.size(), 1U);
    EXPECT_EQ(Properties(p.children[0]), (List {"Tag=-2@6"}));
    EXPECT_EQ(form.children[1].line, 10);
    EXPECT_EQ(Properties(form.children[1]), List {}) << "a sibling starts with none of the last one's";
}

TEST(FormResource, AStringReadsTheSameWhicheverPieceComesFirst)
{
    // A plain piece alone, or with another joined or run on; the lines are
    // counted on past it.
    struct Case {
        // Put in as it is after "Caption = ", with its quotes, pluses and line breaks.
        const char* value;
        const char* text;
        int nextLine;
    };
    // A "+" may end a line or begin the next, and a character code may follow a string without
    // one. In 'ab''' the first two of the last three quotes stand for one quote and the third
    // closes the string.
    const Case cases[] = {
        {"'plain'", "plain", 3},
        {"''", "", 3},
        {"'Számológép'", "Számológép", 3},
        {"'ab' +\n    'cd'", "abcd", 4},
        {"'ab'\n    + #67'd'", "abCd", 4},
        {"'ab' +\n\n    'c'\n    + 'd'", "abcd", 6},
        {"'ab'#67'd'", "abCd", 3},
        {"'ab'''", "ab'", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Kept in a variable that outlives parsed, so the text is still there while the result is
        // read.
        const std::string text = std::string("object F: TForm\n  Caption = ") + c.value + "\n  Tag = 1\nend\n";
        const TFormResource parsed = ParseFormResource(text);
        EXPECT_EQ(Properties(parsed.root),
            (std::vector<std::string> {
                "Caption='" + std::string(c.text) + "'@2", "Tag=1@" + std::to_string(c.nextLine)}));
    }
}

}  // namespace
