// Reading a double from the front of a text exactly as formatted stream input
// (operator>> of the standard streams) reads one, without a stream: the
// longest run that has the shape of a decimal number is taken and converted
// whole.
#pragma once

#include <cstddef>
#include <string_view>

// The length of the text at the front of `text` that formatted input takes
// as the number: an optional sign, digits with at most one point, then an
// "e" or "E" after a digit with an optional sign and digits. 0 when the text
// does not start that way.
std::size_t NumberLength(std::string_view text);

// Converts the whole of `number` (as NumberLength cut it) as strtod does.
// False, with `value` 0, for text that is no number; false with the largest
// double of the number's sign for a number beyond the range of a double.
bool ConvertNumber(std::string_view number, double& value);
