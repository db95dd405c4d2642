// SPDX-License-Identifier: MIT
#include "DisplayState.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>

#include "EntryText.h"
#include "sysutils.h"

namespace {

// The digits of a number's text that count, leading zeros and an exponent aside.
std::size_t MantissaDigits(std::string_view number)
{
    return SignificantDigits(number.substr(0, number.find_first_of("Ee")));
}

}  // namespace

DisplayState::DisplayState(std::string text, Written written, std::int8_t state, bool commaMode, std::size_t maxLength)
    : state(state), commaMode(commaMode), text(std::move(text)), shows(written.shows), value(written.value),
      maxLength(maxLength)
{
    textRead = this->text;
    if (shows == Shows::Computed || shows == Shows::Message)
        return;  // the program's own text: what it was written as
    const std::optional<double> number = TryReadDisplay(this->text);
    shows = number ? Shows::Typed : Shows::Text;
    value = number.value_or(0);
}

bool DisplayState::NumberBeingTyped() const
{
    return shows == Shows::Typed && (state == FirstEntry || state == SecondEntry) && !TypedFormShown().empty();
}

double DisplayState::Number() const
{
    if (shows != Shows::Typed && shows != Shows::Computed)
        RaiseNotANumber(text);
    return value;
}

void DisplayState::ShowComputed(double number)
{
    // A computed value ends the entry: the next digit starts a new number.
    text = FloatToStr(number);
    shows = Shows::Computed;
    value = number;
    commaMode = false;
}

void DisplayState::ShowMessage(std::string message)
{
    text = std::move(message);
    shows = Shows::Message;
    value = 0;
    commaMode = false;
}

void DisplayState::ShowZero()
{
    text = "0,";
    shows = Shows::Typed;
    value = 0;
    commaMode = false;
}

void DisplayState::ShowEdited(std::string edited)
{
    text = std::move(edited);
    const std::optional<double> number = TryReadDisplay(text);
    shows = number ? Shows::Typed : Shows::Text;
    value = number.value_or(0);
    const std::size_t digits = number ? MantissaDigits(text) : 0;
    if (digits > kMostDigits || (digits > 0 && std::fabs(value) < DBL_MIN)) {
        // Brought from elsewhere with more digits than a double holds, or
        // below its smallest normal number: shown as the number the
        // calculator will use.
        text = FloatToStr(value);
        value = ReadDisplay(text);
    }
    commaMode = shows == Shows::Typed && HasFraction(TypedFormShown());
}

bool DisplayState::ShowTyped(std::string typed)
{
    if (maxLength != 0 && CharCount(typed) > maxLength)
        return false;
    const std::optional<double> number = TryReadDisplay(typed);
    if (!number || SignificantDigits(typed) > kMostDigits)
        return false;
    // Below the smallest normal double the digits typed are no longer the number held.
    if (SignificantDigits(typed) > 0 && std::fabs(*number) < DBL_MIN)
        return false;
    text = std::move(typed);
    shows = Shows::Typed;
    value = *number;
    return true;
}

std::string DisplayState::TypedFormShown() const
{
    if (shows != Shows::Typed)
        return {};
    return TypedForm(text, value).value_or("");
}

bool DisplayState::StartEntry(std::string_view digit)
{
    // A new number; a comma pressed first stands before the digit.
    return ShowTyped(commaMode ? "0," + std::string(digit) : std::string(digit) + ",");
}

bool DisplayState::ContinueEntry(std::string_view digit)
{
    const std::string typed = TypedFormShown();
    if (typed.empty())
        return StartEntry(digit);  // a message, or no number: a new one begins
    if (commaMode || HasFraction(typed))
        return ShowTyped(
            typed.find(',') == std::string::npos ? typed + "," + std::string(digit) : typed + std::string(digit));
    std::string whole(WholePart(typed));
    if (whole == "0" || whole == "-0")
        whole.pop_back();  // no leading zeros: 0 then 5 give 5,
    return ShowTyped(whole + std::string(digit) + ",");
}

bool DisplayState::DeleteLastDigit()
{
    // A computed value or a message stays as it is.
    if (!NumberBeingTyped())
        return false;
    const std::string typed = TypedFormShown();
    std::string whole(WholePart(typed));
    const std::string before = text;
    if (HasFraction(typed))
        return ShowTyped(typed.substr(0, typed.size() - 1));  // 12,5 gives 12, and the comma mode stays
    if (commaMode) {
        commaMode = false;  // 12, with the comma pressed: the comma goes first
        ShowTyped(whole + ",");
        return true;
    }
    whole.pop_back();
    ShowTyped((whole.empty() || whole == "-" ? "0" : whole) + ",");  // 7, gives 0,
    return text != before;
}

bool DisplayState::ChangeTypedSign()
{
    // A number being typed keeps its typed form: 5 +/- 3 gives -53,.
    return ShowTyped(WithOtherSign(TypedFormShown()));
}
