// The block reader cut at line and word ends: every byte handed out once and
// in order, every block ending where a line or a word ends, from files and
// from pipes, around the reader's own block size, with lines longer than a
// block and the limit that keeps memory bounded; and the vector scans the
// programs run over its blocks.
#include "common/text_blocks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::string_literals;

constexpr std::size_t kBlock = 1 << 18;

// Hands `text` to `read` as a regular file, then as a pipe fed by a thread.
template <typename Read>
void FromFileAndPipe(const std::string& text, Read read) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  read(file);
  std::fclose(file);

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::thread writer([&] {
    // Small writes, so that the reader meets short reads.
    for (std::size_t at = 0; at < text.size(); at += 4093)
      if (write(ends[1], text.data() + at, std::min<std::size_t>(4093, text.size() - at)) < 0) break;
    close(ends[1]);
  });
  FILE* piped = fdopen(ends[0], "r");
  read(piped);
  std::fclose(piped);
  writer.join();
}

std::vector<std::string> Inputs() {
  std::mt19937 random(15);
  auto lines = [&](std::size_t size, std::size_t longest) {
    std::string text;
    while (text.size() < size) {
      std::size_t length = random() % longest;
      for (std::size_t i = 0; i < length; ++i) text += "ab \t\r\0\v"s[random() % 7];
      text += '\n';
    }
    return text;
  };
  return {
      "",
      "\n",
      "no line end",
      "a\nb\n\n",
      lines(kBlock - 1, 40),
      lines(kBlock + 1, 40),
      lines(3 * kBlock, 200),
      lines(kBlock, 30) + std::string(kBlock + 7, 'x') + "\n" + lines(1000, 30),
      std::string(3 * kBlock, 'y'),
      lines(kBlock / 2, 30) + std::string(kBlock, ' ') + "z",
  };
}

TEST(TextBlocks, LinesAreHandedOutWholeAndInOrder) {
  for (const std::string& input : Inputs()) {
    for (std::size_t limit : {TextBlocks::kNoLimit, std::size_t{9999}}) {
      SCOPED_TRACE("input of " + std::to_string(input.size()) + " bytes, limit " +
                   std::to_string(limit));
      FromFileAndPipe(input, [&](FILE* file) {
        TextBlocks reader(file, "in.txt");
        std::string all;
        std::string_view text;
        while (reader.NextLines(text, limit)) {
          ASSERT_FALSE(text.empty());
          all.append(text);
          // A block ends with a line feed, at the end of the input, or
          // inside a line longer than the limit that has no line feed in it.
          if (text.back() != '\n' && all.size() < input.size()) {
            EXPECT_GT(text.size(), limit);
            EXPECT_EQ(text.find('\n'), std::string_view::npos);
          }
        }
        EXPECT_TRUE(all == input);
        EXPECT_FALSE(reader.NextLines(text, limit));
      });
    }
  }
}

TEST(TextBlocks, WordsAreHandedOutWholeAndInOrder) {
  for (const std::string& input : Inputs()) {
    SCOPED_TRACE("input of " + std::to_string(input.size()) + " bytes");
    FromFileAndPipe(input, [&](FILE* file) {
      TextBlocks reader(file, "in.txt");
      std::string all;
      std::string_view text;
      while (reader.NextWords(text)) {
        ASSERT_FALSE(text.empty());
        all.append(text);
        if (all.size() < input.size()) {
          EXPECT_TRUE(IsSpace(static_cast<unsigned char>(text.back())));
        }
      }
      EXPECT_TRUE(all == input);
    });
  }
}

TEST(TextBlocks, WordsOneAtATime) {
  const std::string input = "  one\ttwo\r\nthree\v\ffour" + std::string(kBlock, ' ') + "five" +
                            std::string(kBlock + 3, 'w') + " six\0seven "s;
  FromFileAndPipe(input, [&](FILE* file) {
    TextWords words(file, "in.txt");
    std::vector<std::string> read;
    std::string_view word;
    while (words.Next(word)) read.emplace_back(word);
    const std::vector<std::string> expected = {"one", "two", "three", "four",
                                               "five" + std::string(kBlock + 3, 'w'), "six\0seven"s};
    EXPECT_TRUE(read == expected);
  });
}

TEST(TextBlocks, UnreadableInputIsReported) {
  FILE* directory = std::fopen(".", "r");
  ASSERT_NE(directory, nullptr);
  std::string_view text;
  EXPECT_EXIT(
      {
        TextBlocks reader(directory, "here");
        reader.NextLines(text);
      },
      testing::ExitedWithCode(1), "");
  std::fclose(directory);
}

// The scans read whole vectors past the end they are given, as the block's
// readable tail allows; their answers are those of a byte-by-byte search.
TEST(TextBlocks, VectorScansFindWhatAByteSearchFinds) {
  std::mt19937 random(15);
  std::string bytes(300 + TextBlocks::kReadable, '\0');
  for (char& c : bytes) c = "a \t\n\r\v\f,x\0"[random() % 10];
  auto space = [](char c) { return IsSpace(static_cast<unsigned char>(c)); };
  for (std::size_t begin = 0; begin < 100; ++begin) {
    for (std::size_t end = begin; end <= 300; end += 7) {
      const char* at = bytes.data() + begin;
      const char* stop = bytes.data() + end;
      EXPECT_EQ(FindEither(at, stop, '\t', ','),
                std::find_if(at, stop, [](char c) { return c == '\t' || c == ','; }));
      EXPECT_EQ(FindLineEnd(at, stop), std::find(at, stop, '\n'));
      EXPECT_EQ(FindSpace(at, stop), std::find_if(at, stop, space));
      EXPECT_EQ(SkipSpaces(at, stop), std::find_if_not(at, stop, space));
    }
    std::uint64_t mask = ByteMask64(bytes.data() + begin, '\n');
    for (int i = 0; i < 64; ++i) EXPECT_EQ((mask >> i & 1) != 0, bytes[begin + i] == '\n');
  }
}

}  // namespace
