// The shared block reader in its two ways of reading: a regular file mapped
// and read through a moving window, and any other input (here a memory
// stream) read block by block. Both must hand out the same words, lines and
// line numbers as a plain split of the text, for tricky spacing, line ends,
// NUL bytes, words longer than a block, and records across the window's and
// the blocks' edges.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/input_buffer.h"

namespace {

using namespace std::string_literals;

// A word with the line it begins on.
struct Word {
  std::string text;
  long line;
  bool operator==(const Word&) const = default;
};

// The words of `text` and their lines, split the plain way.
std::vector<Word> SplitWords(const std::string& text) {
  std::vector<Word> words;
  long line = 1;
  for (std::size_t i = 0; i < text.size();) {
    if (IsSpace(static_cast<unsigned char>(text[i]))) {
      line += text[i++] == '\n';
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !IsSpace(static_cast<unsigned char>(text[end]))) ++end;
    words.push_back({text.substr(i, end - i), line});
    i = end;
  }
  return words;
}

// An open input holding `text`: a regular file (mapped) or a memory stream
// (read in blocks).
class Input {
 public:
  Input(const std::string& text, bool regularFile) : text_(text) {
    if (regularFile) {
      file_ = std::tmpfile();
      std::fwrite(text.data(), 1, text.size(), file_);
      std::rewind(file_);
    } else {
      file_ = text_.empty() ? std::fopen("/dev/null", "r")
                            : fmemopen(text_.data(), text_.size(), "r");
    }
  }
  ~Input() { std::fclose(file_); }
  FILE* get() const { return file_; }

 private:
  std::string text_;
  FILE* file_;
};

// The words read `count` at a time, the first of each read with its line; a
// last read of fewer words keeps them too.
std::vector<Word> ReadWords(FILE* file, int count) {
  InputBuffer input(file, "in");
  std::vector<Word> words;
  std::string_view read[InputBuffer::kMaxWords];
  for (;;) {
    int got = input.NextWords(read, count);
    // The line of a record's first word is asked before the next read.
    long line = got > 0 ? input.LineOf(read[0]) : 0;
    for (int i = 0; i < got; ++i) words.push_back({std::string(read[i]), i == 0 ? line : -1});
    if (got < count) return words;
  }
}

// The plain split with only the first word of every record of `count`
// carrying its line.
std::vector<Word> Expected(const std::string& text, int count) {
  std::vector<Word> words = SplitWords(text);
  for (std::size_t i = 0; i < words.size(); ++i)
    if (i % count != 0) words[i].line = -1;
  return words;
}

// Texts that put the readers' edges to the test.
std::vector<std::string> TrickyTexts() {
  std::vector<std::string> texts = {
      "",
      " \t\r\n\v\f ",
      "a",
      "a b\nc d\n",
      "  a\t\tb\r\nc\rd\n\ne \v\ff",
      "x\0y z\0\n\0"s,
      "+1 -2 2147483648 -0 ++1 1e3 0x10\n",
      "\xc3\xa9 \xff\xfe \x01\x7f",
      "[0](a) [1](b) 1\n[1](b) [0](a)",
      std::string(63, 'w') + " " + std::string(64, 'v') + " " + std::string(65, 'u'),
      std::string(5000, 'n') + "\r\n\vc\f",
  };
  // Words of every length around the 64 bytes a record is looked at in,
  // one or many spaces apart.
  std::string lengths;
  for (int i = 1; i < 140; ++i)
    lengths += std::string(i, static_cast<char>('a' + i % 26)) + (i % 3 == 0 ? "\n" : i % 3 == 1 ? " " : "\t\t");
  texts.push_back(lengths);
  // Records of varying length over about 1.3 MB: several windows of the
  // mapping and blocks of the stream, every edge inside a different word.
  std::string many;
  for (int i = 0; many.size() < 1300000; ++i)
    many += "[" + std::to_string(i % 997) + "](n" + std::string(i % 23, 'x') + ") [" +
            std::to_string(i % 13) + "]" + (i % 11 == 0 ? "\r\n  " : " ") + std::to_string(i % 7) + "\n";
  texts.push_back(many);
  // A word longer than a window, between short records.
  texts.push_back("[3](a) [1](b) 2\n[3](" + std::string(600000, 'x') + ") [1](b) 2\n[1](b) [0](a) 7");
  return texts;
}

TEST(InputBuffer, WordsAndLinesAreTheSameMappedAndStreamed) {
  for (const std::string& text : TrickyTexts()) {
    SCOPED_TRACE("text of " + std::to_string(text.size()) + " bytes: " + text.substr(0, 40));
    for (int count : {1, 2, 3, 4}) {
      SCOPED_TRACE("words " + std::to_string(count) + " at a time");
      std::vector<Word> expected = Expected(text, count);
      for (bool mapped : {true, false}) {
        SCOPED_TRACE(mapped ? "mapped" : "streamed");
        Input input(text, mapped);
        EXPECT_TRUE(ReadWords(input.get(), count) == expected);
      }
    }
  }
}

TEST(InputBuffer, LinesAreTheSameMappedAndStreamed) {
  for (const std::string& text : TrickyTexts()) {
    SCOPED_TRACE("text of " + std::to_string(text.size()) + " bytes: " + text.substr(0, 40));
    for (std::size_t limit : {InputBuffer::kNoLimit, std::size_t{10}, std::size_t{70000}}) {
      // Lines with their line feed; a line past the limit is cut after
      // limit + 1 characters and the rest is the next line.
      std::vector<std::string> expected;
      for (std::size_t at = 0; at < text.size();) {
        std::size_t feed = text.find('\n', at);
        std::size_t end = feed == std::string::npos ? text.size() : feed + 1;
        if (limit != InputBuffer::kNoLimit && end - at > limit + 1 &&
            (feed == std::string::npos || feed - at > limit))
          end = at + limit + 1;
        expected.push_back(text.substr(at, end - at));
        at = end;
      }
      for (bool mapped : {true, false}) {
        SCOPED_TRACE(mapped ? "mapped" : "streamed");
        Input input(text, mapped);
        InputBuffer buffer(input.get(), "in");
        std::vector<std::string> lines;
        std::string_view line;
        while (buffer.NextLine(line, limit)) lines.emplace_back(line);
        EXPECT_TRUE(lines == expected) << "limit " << limit;
      }
    }
  }
}

// The line of a word far into the input, asked for only after all the
// bytes before it have been read (and a mapped file's pages let go).
TEST(InputBuffer, ALineAskedForLateIsCountedFromTheStart) {
  std::string text;
  for (int i = 0; text.size() < 3000000; ++i) text += "n" + std::to_string(i) + (i % 5 ? " " : "\r\n");
  text += "\n\nlast";
  const std::vector<Word> expected = SplitWords(text);
  for (bool mapped : {true, false}) {
    SCOPED_TRACE(mapped ? "mapped" : "streamed");
    Input input(text, mapped);
    InputBuffer buffer(input.get(), "in");
    std::string_view word;
    std::size_t count = 0;
    while (buffer.NextWords(&word, 1) == 1 && word != "last") ++count;
    EXPECT_EQ(count + 1, expected.size());
    EXPECT_EQ(buffer.LineOf(word), expected.back().line);
  }
}

// A stream that has been read from (a byte looked at and put back, or a
// position sought) is read on from where it stands.
TEST(InputBuffer, AMappedFileIsReadFromTheStreamsPosition) {
  const std::string text = "ab cd\nef gh\n";
  Input looked(text, true);
  std::ungetc(std::getc(looked.get()), looked.get());
  EXPECT_TRUE(ReadWords(looked.get(), 2) == Expected(text, 2));

  Input sought(text, true);
  std::fseek(sought.get(), 4, SEEK_SET);
  std::vector<Word> words = ReadWords(sought.get(), 1);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].text, "d");
  EXPECT_EQ(words[2].text, "gh");
  EXPECT_EQ(words[2].line, 2);
}

}  // namespace
