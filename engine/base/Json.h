#pragma once
// Compact JSON text of a Value (UTF-8 passes through; control characters are escaped).

#include <string>

#include "engine/base/Value.h"

namespace engine {

std::string toJson(const Value& value);
void appendJson(std::string& out, const Value& value);
void appendJsonString(std::string& out, const std::string& text);

}  // namespace engine
