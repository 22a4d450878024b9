// The census's tallies in 128 bits. Degree products and binomials of degrees,
// and the non-induced counts built from them, outgrow 64 bits long before the
// induced counts of the table do (a star of 2.1 million leaves already has a
// 64-bit overflow in its triple count's product). A table entry is checked
// against the 64-bit range once, when it is formed.
#pragma once

using census_tally = __int128;

constexpr census_tally choose2(census_tally k) { return k * (k - 1) / 2; }
constexpr census_tally choose3(census_tally k) { return k * (k - 1) * (k - 2) / 6; }

// The count as a table entry. A count beyond the signed 64-bit range cannot
// be written: "ERROR: Count beyond the 64-bit range" on standard error, exit
// status 1.
long long table_entry(census_tally count);
