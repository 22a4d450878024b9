// The rows of the count table. Each shape lists the labels that select its
// rows, in row order; a label gives the name ranks of the walk's nodes in
// visiting order. Read together with the walk's node roles, every row is one
// labelled graph on the rank positions 1..4.
#pragma once

#include <array>

constexpr int kCensusRows = 42;
using census_table = std::array<long long, kCensusRows>;  // row r is entry r-1

constexpr int kPath3Labels[] = {123, 132, 213};  // rows 1-3, centre as the walk's second node
constexpr int kTriangleLabel = 123;              // row 4
constexpr int kPathLabels[] = {1234, 1243, 1324, 1342, 1423, 1432, 2134, 2143, 2314, 3124, 3142, 3214};  // rows 5-16
constexpr int kStarLabels[] = {2134, 1234, 1324, 1423};  // rows 17-20, centre second
constexpr int kCycleLabels[] = {1234, 1324, 1243};       // rows 21-23
constexpr int kPawLabels[] = {1234, 1324, 1423, 2134, 2314, 2413, 3124, 3214, 3412, 4123, 4213, 4312};  // rows 24-35, tail first, hub second
constexpr int kDiamondLabels[] = {1324, 1234, 1243, 2134, 2143, 3142};  // rows 36-41, hubs first and third
constexpr int kCliqueLabel = 1234;                                     // row 42

// Row (1-based) that `label` selects among the listed labels starting at
// `first_row`, or 0 when it is not listed.
template <size_t count>
constexpr int listed_row(const int (&labels)[count], int first_row, int label) {
  for (size_t i = 0; i < count; ++i)
    if (labels[i] == label) return first_row + static_cast<int>(i);
  return 0;
}
