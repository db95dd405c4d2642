// SPDX-License-Identifier: MIT
#include "Tape.h"

#include <utility>

#include "sysutils.h"

namespace {

std::string Number(double value)
{
    return FloatToStr(value);
}

}  // namespace

Tape::Tape(CaptionOf captionOf) : captionOf(std::move(captionOf)) { }

std::vector<Tape::Line> Tape::Write(const std::vector<KeyDispatch::Step>& steps)
{
    std::vector<Line> written;
    for (const KeyDispatch::Step& step : steps) {
        Line line = LineOf(step);
        // A rule ends a calculation: none at the top, none twice.
        if (line.text == kRule && (lines.empty() || lines.back().text == kRule))
            continue;
        lines.push_back(line);
        if (lines.size() > kMostLines)
            lines.pop_front();
        written.push_back(std::move(line));
    }
    return written;
}

void Tape::Clear()
{
    lines.clear();
}

Tape::Line Tape::LineOf(const KeyDispatch::Step& step) const
{
    using Kind = KeyDispatch::Step::Kind;
    // What was pressed, on what, and what it gave: 12 + 7 = 19, sqrt 32 = 5,65685424949238.
    std::string pressed;
    std::optional<double> result = step.result;
    switch (step.kind) {
    case Kind::Operation: pressed = Number(step.a) + " " + captionOf(step.operation) + " " + Number(step.b); break;
    case Kind::OneOperand: pressed = step.key + " " + Number(step.a); break;
    case Kind::Percent:
        // 200 10 %-a: ten per cent of 200; 5 %: the percentage itself.
        pressed = step.share ? Number(step.b) + " " + Number(step.a) + " %-a" : Number(step.a) + " %";
        break;
    case Kind::MemoryStore:
    case Kind::MemoryRecall:
        pressed = step.key + " " + Number(step.a);
        if (step.message.empty())
            return {pressed, step.a};  // MS 5, MR 5: the number is the step's result
        break;
    case Kind::MemoryAdd: pressed = step.key + " " + Number(step.a); break;  // = the memory's new value
    case Kind::MemoryClear: return {step.key, std::nullopt};
    case Kind::Rule: return {std::string(kRule), std::nullopt};
    }
    if (!step.message.empty())
        return {pressed + ": " + step.message, std::nullopt};
    return {pressed + " = " + Number(*result), result};
}
