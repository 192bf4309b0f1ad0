// A number on a command line, read the one way the game and every tool read
// it, and what is said when it is refused.
#pragma once

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/driver/QuoteForMessage.h"

namespace vesk {

enum class NumberFault {
  None,
  NotWhole,  // not decimal digits (a '-' first only for a number below 0)
  TooSmall,  // below the least
  TooLarge,  // above the most, however many digits
};

// How `text` reads as a whole number from `least` to `most`: decimal digits,
// any number of leading zeros, a '-' first only for a number below 0 (so
// "-0" is refused); no '+', space, fraction or exponent.
template <typename Number>
NumberFault ReadWholeNumber(std::string_view text, Number least, Number most, Number& value) {
  const bool negative = text.starts_with('-');
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return NumberFault::NotWhole;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range)
    return negative ? NumberFault::TooSmall : NumberFault::TooLarge;
  if (error != std::errc{} || end != text.data() + text.size()) return NumberFault::NotWhole;
  if (negative && value == 0) return NumberFault::NotWhole;
  if (value < least) return NumberFault::TooSmall;
  if (value > most) return NumberFault::TooLarge;
  return NumberFault::None;
}

// `text` as a whole number from `least` to `most`; nothing when refused.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text, Number least, Number most) {
  Number value{};
  if (ReadWholeNumber(text, least, most, value) != NumberFault::None) return std::nullopt;
  return value;
}

// What `what` (an option or an argument's name) is refused with for `text`
// (nullptr: the command line ended before it): "WHAT needs RANGE, not
// "TEXT"", or for a number above the most, "WHAT "TEXT" is too large (at
// most MOST)". RANGE is "a whole number", "a whole number of LEAST or more"
// or "a number from LEAST to MOST".
template <typename Number>
std::string WholeNumberRefused(std::string_view what, const char* text, Number least, Number most) {
  using Limits = std::numeric_limits<Number>;
  Number value{};
  if (text != nullptr && ReadWholeNumber(text, least, most, value) == NumberFault::TooLarge)
    return std::string(what) + " " + QuoteForMessage(text) + " is too large (at most " +
           std::to_string(most) + ")";
  std::string said = std::string(what) + " needs ";
  if (least == Limits::min() && most == Limits::max()) {
    said += "a whole number";
  } else if (most == Limits::max()) {
    said += "a whole number of " + std::to_string(least) + " or more";
  } else {
    said += "a number from " + std::to_string(least) + " to " + std::to_string(most);
  }
  if (text != nullptr) said += ", not " + QuoteForMessage(text);
  return said;
}

}  // namespace vesk
