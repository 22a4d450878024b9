// The shared block reader in its two ways of reading: a regular file mapped
// and read through a moving window, and any other input (a memory stream, a
// pipe) read block by block. Both must hand out the same words, runs
// of whole lines or words and line numbers as a plain split of the text, for
// tricky spacing, line ends, NUL bytes, words and lines longer than a block,
// and records across the window's and the blocks' edges; and the vector
// scans the programs run over the runs must find what a byte search finds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <thread>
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

// Runs of lines and words: the tricky texts, and texts around the block
// size of a streamed input.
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
  std::vector<std::string> inputs = {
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
  for (std::string& text : TrickyTexts()) inputs.push_back(std::move(text));
  return inputs;
}

TEST(InputBuffer, LineRunsAreHandedOutWholeAndInOrder) {
  for (const std::string& input : Inputs()) {
    for (std::size_t limit : {InputBuffer::kNoLimit, std::size_t{9999}}) {
      SCOPED_TRACE("input of " + std::to_string(input.size()) + " bytes, limit " +
                   std::to_string(limit));
      FromFileAndPipe(input, [&](FILE* file) {
        InputBuffer reader(file, "in.txt");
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

TEST(InputBuffer, WordRunsAreHandedOutWholeAndInOrder) {
  for (const std::string& input : Inputs()) {
    SCOPED_TRACE("input of " + std::to_string(input.size()) + " bytes");
    FromFileAndPipe(input, [&](FILE* file) {
      InputBuffer reader(file, "in.txt");
      std::string all;
      std::string_view text;
      while (reader.NextWordRun(text)) {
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

TEST(TextWords, WordsOneAtATime) {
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

TEST(InputBuffer, UnreadableInputIsReported) {
  FILE* directory = std::fopen(".", "r");
  ASSERT_NE(directory, nullptr);
  std::string_view text;
  EXPECT_EXIT(
      {
        InputBuffer reader(directory, "here");
        reader.NextLines(text);
      },
      testing::ExitedWithCode(1), "");
  std::fclose(directory);
}

// The scans read whole vectors past the end they are given, as the block's
// readable tail allows; their answers are those of a byte-by-byte search.
TEST(InputBuffer, VectorScansFindWhatAByteSearchFinds) {
  std::mt19937 random(15);
  std::string bytes(300 + InputBuffer::kPadding, '\0');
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
    }
    std::uint64_t mask = ByteMask64(bytes.data() + begin, '\n');
    for (int i = 0; i < 64; ++i) EXPECT_EQ((mask >> i & 1) != 0, bytes[begin + i] == '\n');
  }
}

}  // namespace
