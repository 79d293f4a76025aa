#pragma once
// Reading the web API's JSON answers. The server is outside input: an answer whose body is
// not a JSON object is no answer at all, whatever the transfer said, and is ignored the way a
// failed request is.

#include <optional>
#include <string>

namespace api_answer {

// The text of the top-level object's member: a string unchanged, a number in fixed notation
// with six decimals (2 gives "2.000000"), otherwise "null", "true", "false", "array" or
// "object"; a missing member reads as "null". Nothing when the body is not a JSON object.
std::optional<std::string> memberText(const std::string& body, const std::string& member);

// The leading decimal integer of a text, after white space and an optional sign, as atoi
// reads it; 0 when there is none. Out-of-range values stop at the int limits instead of
// wrapping, so a huge version still reads as "2 or more".
int leadingInteger(const std::string& text);

// The version value n of a getVersion answer; nothing when the answer is to be ignored.
std::optional<int> versionOf(const std::string& body);

// The "uuid" member when it is a JSON string; nothing otherwise. A number or a missing member
// is not turned into text: an identifier the server did not issue must never be stored.
std::optional<std::string> uuidOf(const std::string& body);

}  // namespace api_answer
