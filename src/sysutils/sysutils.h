// SPDX-License-Identifier: MIT
// Exceptions, number text and display-text helpers. No toolkit in here: the
// engine depends on this file alone.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// The base of every error the program reports; carries the text the user sees.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) { }
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
};

class EExternal : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

class EZeroDivide : public EMathError {
public:
    using EMathError::EMathError;
};

// A result beyond the largest double.
class EOverflow : public EMathError {
public:
    using EMathError::EMathError;
};

// An operation with no result for its operand, as the square root of a negative number.
class EInvalidOp : public EMathError {
public:
    using EMathError::EMathError;
};

// A text that is no number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// General format: 15 significant digits, decimal comma, no trailing zeros,
// fixed notation for 1E-5 <= |x| < 1E15, scientific otherwise; INF, -INF, NAN.
std::string FloatToStr(double value);

// Reads what FloatToStr writes, and ordinary typed numbers. Raises
// EConvertError "'TEXT' nem érvényes szám." for anything else.
double StrToFloat(std::string_view text);
// The same, answering false for a text that is no number.
bool TryStrToFloat(std::string_view text, double& value);
// The conversion error StrToFloat raises for this text.
[[noreturn]] void RaiseNotANumber(std::string_view text);

// Display-text helpers: a character is a whole UTF-8 sequence.
std::size_t CharCount(std::string_view text);
bool IsValidUtf8(std::string_view text);
