// SPDX-License-Identifier: MIT
#include "FormResource.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <limits>

#include "sysutils.h"

namespace {

constexpr int kMaxDepth = 64;  // deeper nesting is no form of ours, and would eat the stack

// ASCII only, whatever the locale; by table, for every character of the form.
enum CharClass : unsigned char { kDigit = 1, kLetter = 2, kBlank = 4 };
constexpr unsigned kIdentChar = kLetter | kDigit;  // what follows an identifier's first letter

// Built at compile time. A byte left at 0 belongs to no class: the line break, quotes, punctuation
// and every byte from 0x80 up, so accented letters cannot stand in a name. As the line break is no
// kBlank, a scan over blanks cannot leave its line.
constexpr auto kClasses = [] {
    std::array<unsigned char, 256> table {};
    for (int c = '0'; c <= '9'; ++c)
        table[c] = kDigit;
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = table[c - 'a' + 'A'] = kLetter;
    // The underscore counts as a letter, so it may also start a name.
    table['_'] = kLetter;
    table[' '] = table['\t'] = table['\r'] = kBlank;
    return table;
}();

constexpr bool Is(char c, unsigned classes)
{
    // Where char is signed, a byte above 0x7F would be a negative index without the cast.
    return (kClasses[static_cast<unsigned char>(c)] & classes) != 0;
}
constexpr bool IsDigit(char c)
{
    return Is(c, kDigit);
}
constexpr bool IsIdentStart(char c)
{
    return Is(c, kLetter);
}
constexpr bool IsIdentChar(char c)
{
    return Is(c, kIdentChar);
}

// Expects a code point up to 0x10FFFF that is no surrogate; StringPieces checks both before the
// call. Code 337 (0x151) takes the second branch: 0xC0 | 5 gives 0xC5, 0x80 | 0x11 gives 0x91.
void AppendUtf8(std::string& out, unsigned long cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A recursive descent parser that goes through the text once. Its methods share pos and line: each
// starts reading at pos and leaves it just past what it took. An error throws out of the whole
// parse, so no method has to recover. Names and plain strings come back as views into text; only
// strings that need decoding are stored, in the caller's list.
class Parser {
public:
    Parser(std::string_view text, std::forward_list<std::string>& decoded)
        : text(text), decoded(decoded), unchecked(UncheckedEnd(text))
    {
    }

    TResourceObject Document()
    {
        // Exactly one root object is taken, with blanks and empty lines allowed on both sides of
        // it.
        SkipBlank();
        TResourceObject root = Object(0);
        SkipBlank();
        if (pos < text.size())
            Fail("a form végén további szöveg áll");
        return root;
    }

private:
    // Names the line the reading has reached, which for a missing "end" is the last one, not the
    // line where the object began.
    [[noreturn]] void Fail(std::string_view what) const { throw Exception(ResourceErrorMessage(line, what)); }

    bool AtEnd() const { return pos >= text.size(); }
    char Peek() const { return Peek(pos); }
    // Past the end it gives '\0', which has no class and equals no punctuation tested for, so
    // callers can look ahead without checking the end.
    char Peek(std::size_t at) const { return at < text.size() ? text[at] : '\0'; }

    // A character that ends every run Span makes (neither a blank nor part of
    // a name; the last line break, in a well-formed text): a run that starts
    // before the last one stops by it at the latest, with no check for the end.
    static std::size_t UncheckedEnd(std::string_view text)
    {
        // For "a = 1\nend" the last such character is the line break at index 5, so the result is
        // 6: the closing "end" is scanned with the end check, all before it without.
        for (std::size_t at = text.size(); at > 0; --at)
            if (kClasses[static_cast<unsigned char>(text[at - 1])] == 0)
                return at;
        // The whole text is blanks and name characters, or empty: with 0, every Span checks for
        // the end.
        return 0;
    }

    // The scanning loops keep their place in locals: a character read through
    // the text could, for the compiler, be the place itself, read anew each time.
    std::size_t Span(std::size_t from, unsigned classes) const
    {
        const char* const data = text.data();
        // The character at unchecked - 1 has no class, so this loop stops there at the latest.
        if (from < unchecked) {
            while (Is(data[from], classes))
                ++from;
            return from;
        }
        const std::size_t size = text.size();
        while (from < size && Is(data[from], classes))
            ++from;
        return from;
    }

    // Blanks and line breaks; counts lines.
    void SkipBlank()
    {
        // Only here does line go up, since no other scan passes a line break. Whoever sets pos
        // back across a SkipBlank must therefore set line back too, or lines are counted twice.
        const char* const data = text.data();
        const std::size_t size = text.size();
        std::size_t at = pos;
        int lines = line;
        for (; at < size; ++at) {
            const char c = data[at];
            if (c == '\n')
                ++lines;
            else if (!Is(c, kBlank))
                break;
        }
        pos = at;
        line = lines;
    }

    // Blanks within one line.
    void SkipSpaces() { pos = Span(pos, kBlank); }

    void ExpectLineEnd()
    {
        // The line break itself is left for the next SkipBlank to count. The end of the text
        // serves as well, so the last "end" needs no line break after it.
        SkipSpaces();
        if (!AtEnd() && text[pos] != '\n')
            Fail("a sor végén további szöveg áll");
    }

    std::string_view Identifier(std::string_view what)
    {
        // The argument names the missing thing in the message; it is not compared with the text.
        if (!IsIdentStart(Peek()))
            Fail(std::string(what) + " hiányzik");
        const std::size_t start = pos;
        pos = Span(pos, kIdentChar);
        return text.substr(start, pos - start);
    }

    // Font.Height: the parts stand together in the text, with nothing between.
    std::string_view DottedName()
    {
        // The view returned covers the dots too. "Font." fails, because a name must follow each
        // dot.
        const std::size_t start = pos;
        Identifier("a tulajdonság neve");
        while (Peek() == '.') {
            ++pos;
            Identifier("a tulajdonság neve");
        }
        return text.substr(start, pos - start);
    }

    TResourceObject Object(int depth)
    {
        // The root has depth 0, so 65 levels pass and the 66th is refused.
        if (depth > kMaxDepth)
            Fail("túl mélyen egymásba ágyazott objektumok");
        TResourceObject object;
        object.line = line;
        if (Identifier("az \"object\" kulcsszó") != "object")
            Fail("\"object\" kulcsszót vártam");
        SkipSpaces();
        object.name = Identifier("az objektum neve");
        SkipSpaces();
        if (Peek() != ':')
            Fail("\":\" hiányzik az objektum neve után");
        ++pos;
        SkipSpaces();
        object.className = Identifier("az osztály neve");
        ExpectLineEnd();

        // Pending works as a stack shared by all open objects. If the parent has put 2 properties
        // there, a child starts with first = 2, adds its own behind them, and at its "end" moves
        // them out and cuts the list back to 2, so the parent goes on as if the child had not been
        // there.
        const std::size_t first = pending.size();
        for (;;) {
            SkipBlank();
            if (AtEnd())
                Fail("hiányzik az \"end\" (" + std::string(object.name) + ")");
            const std::size_t mark = pos;
            const int markLine = line;
            const std::string_view word = DottedName();
            // The whole dotted name is compared, case included, so neither "end" nor "object" can
            // be a property's name.
            if (word == "end") {
                ExpectLineEnd();
                // Made afresh from the index: reading properties and children may have reallocated
                // pending, which would leave an older iterator dangling.
                const auto from = pending.begin() + static_cast<std::ptrdiff_t>(first);
                object.properties.assign(std::make_move_iterator(from), std::make_move_iterator(pending.end()));
                pending.erase(from, pending.end());
                return object;
            }
            if (word == "object") {
                // Object reads the keyword itself, so the place goes back before it.
                pos = mark;
                line = markLine;
                object.children.push_back(Object(depth + 1));
                continue;
            }
            SkipSpaces();
            if (Peek() != '=')
                Fail("\"=\" hiányzik a tulajdonság neve után");
            ++pos;
            SkipSpaces();
            // The reference holds while the value is read, because Value adds nothing to pending.
            TResourceProperty& property = pending.emplace_back();
            property.name = word;
            // The line of the name, even when a joined string carries the value over several
            // lines.
            property.line = markLine;
            Value(property.value);
            ExpectLineEnd();
        }
    }

    void Value(TResourceValue& value)
    {
        // The first character alone decides the kind; words such as True come out as identifiers,
        // with their meaning left to the reader. The value has to start on the line of its "=",
        // since only spaces were skipped before it.
        const char c = Peek();
        if (c == '\'' || c == '#') {
            value.kind = TResourceValue::Kind::String;
            StringValue(value.text);
        } else if (c == '-' || c == '+' || IsDigit(c)) {
            value.kind = TResourceValue::Kind::Integer;
            value.integer = Integer();
        } else if (c == '[') {
            value.kind = TResourceValue::Kind::Set;
            value.items = SetValue();
        } else if (IsIdentStart(c)) {
            value.kind = TResourceValue::Kind::Identifier;
            value.text = DottedName();
        } else {
            Fail("érvénytelen érték");
        }
    }

    long long Integer()
    {
        const bool negative = Peek() == '-';
        if (negative || Peek() == '+')
            ++pos;
        const std::size_t start = pos;
        pos = Span(pos, kDigit);
        if (pos == start)
            Fail("érvénytelen szám");
        // So many digits stay below the limit; each further one is checked
        // before the number is multiplied, so that it cannot wrap round.
        constexpr std::size_t kSafeDigits = std::numeric_limits<long long>::digits10;
        const unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
        unsigned long long magnitude = 0;
        std::size_t at = start;
        for (const std::size_t safe = std::min(pos, start + kSafeDigits); at < safe; ++at)
            magnitude = magnitude * 10 + static_cast<unsigned>(text[at] - '0');
        for (; at < pos; ++at) {
            const unsigned digit = static_cast<unsigned>(text[at] - '0');
            // With a 64-bit long long the limit is 9223372036854775807. After 18 digits magnitude
            // is 922337203685477580: a last digit 7 gives a bound of the same number and passes,
            // an 8 gives one less and fails.
            if (magnitude > (limit - digit) / 10)
                Fail("túl nagy szám");
            magnitude = magnitude * 10 + digit;
        }
        // Refuses "12abc" and "1.5" as bad numbers, before they could be taken for a number with
        // text after it.
        if (IsIdentChar(Peek()) || Peek() == '.')
            Fail("érvénytelen szám");
        const long long v = static_cast<long long>(magnitude);
        // The limit is the same for both signs, so the negation cannot overflow; the lowest long
        // long, one further down, is refused as too large.
        return negative ? -v : v;
    }

    // Whether a "+" joins another piece on, past blanks and line breaks;
    // the place stays where it was if not.
    bool JoinFollows()
    {
        const std::size_t mark = pos;
        const int markLine = line;
        SkipBlank();
        // The place is left on the "+", which the caller steps over.
        if (Peek() == '+')
            return true;
        // Without going back, ExpectLineEnd would meet the next property's name and take it for
        // text left over on the string's line.
        pos = mark;
        line = markLine;
        return false;
    }

    // One quoted piece with no quote doubled in it, the usual string, is
    // already its own text; any other is decoded into a string of its own.
    void StringValue(std::string_view& result)
    {
        const std::size_t start = pos;
        const int startLine = line;
        if (text[pos] == '\'') {
            const char* const data = text.data();
            const std::size_t size = text.size();
            std::size_t close = start + 1;
            unsigned char high = 0;
            // All bytes are or-ed together: the top bit of high ends up set if any of them is not
            // ASCII, and only then is the UTF-8 check run.
            for (; close < size && data[close] != '\'' && data[close] != '\n'; ++close)
                high |= static_cast<unsigned char>(data[close]);
            // A quote after the closing one means a doubled quote, a "#" a character code; both
            // need decoding. 'Open' stays a view, 'It''s' does not.
            if (close < size && data[close] == '\'' && Peek(close + 1) != '\'' && Peek(close + 1) != '#') {
                pos = close + 1;
                if (!JoinFollows()) {
                    result = text.substr(start + 1, close - start - 1);
                    if ((high & 0x80) != 0 && !IsValidUtf8(result))
                        Fail("a szöveg nem érvényes UTF-8");
                    return;
                }
                // A "+" follows, so the string is read again from its start by the decoding loop;
                // JoinFollows may have moved line as well.
                pos = start;
                line = startLine;
            }
        }
        // A forward_list never moves its elements, so the view taken of this string stays good as
        // more are added, short strings held inside the object included.
        std::string& out = decoded.emplace_front();
        for (;;) {
            StringPieces(out);
            if (!JoinFollows())
                break;
            ++pos;
            SkipBlank();
            if (Peek() != '\'' && Peek() != '#')
                Fail("szöveget vártam a \"+\" után");
        }
        result = out;
    }

    void StringPieces(std::string& out)
    {
        // Only bytes of the text itself can make it invalid; most texts are ASCII.
        unsigned char high = 0;
        // Takes quoted runs and codes that touch, as in 'a'#13#10'b'; a blank ends the row, and
        // only a "+" can carry it on.
        while (Peek() == '\'' || Peek() == '#') {
            if (Peek() == '\'') {
                ++pos;
                for (;;) {
                    const std::size_t run = pos;
                    while (!AtEnd() && text[pos] != '\'' && text[pos] != '\n')
                        high |= static_cast<unsigned char>(text[pos++]);
                    out.append(text.substr(run, pos - run));
                    if (AtEnd() || text[pos] == '\n')
                        Fail("lezáratlan szöveg");
                    // For '''' the first quote opens, the next two add one quote to the text, and
                    // the last closes.
                    if (pos + 1 < text.size() && text[pos + 1] == '\'') {
                        out += '\'';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
            } else {
                ++pos;
                unsigned long code = 0;
                if (!IsDigit(Peek()))
                    Fail("érvénytelen karakterkód");
                while (IsDigit(Peek())) {
                    code = code * 10 + static_cast<unsigned>(text[pos++] - '0');
                    // Checked after each digit, so the code cannot overflow however many digits
                    // follow.
                    if (code > 0x10FFFF)
                        Fail("érvénytelen karakterkód");
                }
                // Surrogates have no UTF-8 form. A character above 0xFFFF is written as one code,
                // such as #128512, not as a pair.
                if (code >= 0xD800 && code <= 0xDFFF)
                    Fail("érvénytelen karakterkód");
                AppendUtf8(out, code);
            }
        }
        if ((high & 0x80) != 0 && !IsValidUtf8(out))
            Fail("a szöveg nem érvényes UTF-8");
    }

    std::vector<std::string_view> SetValue()
    {
        std::vector<std::string_view> items;
        ++pos;  // [
        SkipSpaces();
        // The empty set is settled here, because the loop wants a name after "[" and after each
        // comma: "[a,]" fails. Only spaces are skipped, so a set must close on the line it opens
        // on.
        if (Peek() == ']') {
            ++pos;
            return items;
        }
        for (;;) {
            SkipSpaces();
            items.emplace_back(Identifier("a halmaz eleme"));
            SkipSpaces();
            if (Peek() == ']') {
                ++pos;
                return items;
            }
            if (Peek() != ',')
                Fail("\",\" vagy \"]\" hiányzik a halmazban");
            ++pos;
        }
    }

    std::string_view text;
    std::forward_list<std::string>& decoded;
    const std::size_t unchecked;  // scans that start before it need no end check
    // The properties of the objects open, outermost first: each object's
    // are put in a vector of their own size once it ends.
    std::vector<TResourceProperty> pending;
    std::size_t pos = 0;
    int line = 1;
};

}  // namespace

std::string ResourceErrorMessage(int line, std::string_view what)
{
    return "Hibás űrlap-erőforrás, " + std::to_string(line) + ". sor: " + std::string(what);
}

TFormResource ParseFormResource(std::string_view text)
{
    TFormResource resource;
    // The parser fills resource.decoded while it builds the root whose views point there. Moving
    // the result keeps those strings in place; the views in a copy would still point into the
    // original's list.
    resource.root = Parser(text, resource.decoded).Document();
    return resource;
}
