// The set of listed names subnet-cut looks endpoints up in: exact, byte for
// byte, for names of every length, and still so when it has grown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edgelist/name_set.h"

namespace {

using namespace std::string_literals;

// `name` with room after it: a look-up may read past a name's end.
bool Has(const NameSet& set, const std::string& name) {
  std::string padded = name + std::string(8, '#');
  return set.Contains(std::string_view(padded.data(), name.size()));
}

TEST(NameSet, FindsExactlyTheNamesAdded) {
  NameSet set;
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(Has(set, "A"));
  std::vector<std::string> names;
  // Names of every length up to 40 that share their first bytes, and
  // thousands more, so that the table grows several times.
  for (int length = 1; length <= 40; ++length) names.push_back(std::string(length, 'p'));
  for (int i = 0; i < 5000; ++i) names.push_back("9606.ENSP" + std::to_string(i * 7919));
  names.push_back("x\0y"s);
  names.push_back("\xff\xfe");
  for (const std::string& name : names) {
    set.Insert(name + std::string(8, '#'));  // the padding is a different name
    std::string padded = name + "########";
    set.Insert(std::string_view(padded.data(), name.size()));
    set.Insert(std::string_view(padded.data(), name.size()));  // twice is once
  }
  EXPECT_FALSE(set.empty());
  for (const std::string& name : names) {
    EXPECT_TRUE(Has(set, name)) << name;
    EXPECT_TRUE(Has(set, name + std::string(8, '#'))) << name;
  }
  // Names that differ in case, in one byte, in length or after a NUL.
  for (const std::string& absent : {"a"s, std::string(41, 'p'), "9606.ensp0"s, "9606.ENSP1"s,
                                    "x\0z"s, "x"s, "\xff"s, "pp#"s, ""s})
    EXPECT_FALSE(Has(set, absent)) << absent;

  // A pair is in when both its names are, whichever is absent.
  const std::vector<std::string> some = {"p", std::string(40, 'p'), "9606.ENSP7919", "x\0y"s,
                                         "a", "9606.ensp0", ""s, "pp#"};
  for (const std::string& first : some)
    for (const std::string& second : some) {
      std::string a = first + std::string(8, '#'), b = second + std::string(8, '#');
      EXPECT_EQ(set.ContainsBoth(std::string_view(a.data(), first.size()),
                                 std::string_view(b.data(), second.size())),
                Has(set, first) && Has(set, second))
          << first << " " << second;
    }
}

}  // namespace
