#pragma once
#include <string>
#include <variant>

// The one argument a hosting page passes with a message: none, a number or a text.
using PageValue = std::variant<std::monostate, double, std::string>;
