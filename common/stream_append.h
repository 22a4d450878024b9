// Appending text to an output stream's own buffer without a library call
// per piece, for the programs that copy many short words of their input to a
// file. The text lands where fwrite would put it, so the stream's buffering,
// its error state and its flush at exit (also on a failure exit) stay as
// they are; only the cost of a call per word goes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

// Room for `size` more bytes in the buffer of `out`, or nullptr when it has
// less: the text then goes through fwrite_unlocked, which makes room.
inline char* StreamRoom(FILE* out, std::size_t size) {
#ifdef __GLIBC__
  // The same test that the C library's own putc makes.
  if (static_cast<std::size_t>(out->_IO_write_end - out->_IO_write_ptr) >= size)
    return out->_IO_write_ptr;
#else
  (void)out;
  (void)size;
#endif
  return nullptr;
}

// Hands the bytes written at StreamRoom's pointer, up to `end`, to the
// stream.
inline void StreamCommit(FILE* out, char* end) {
#ifdef __GLIBC__
  out->_IO_write_ptr = end;
#else
  (void)out;
  (void)end;
#endif
}

// The longest text copied as one fixed-size block: texts up to this long
// are copied whole with the bytes after them, which the next piece or the
// next line then overwrites. Every text handed to the functions below must
// have this many bytes readable from its start.
constexpr std::size_t kAppendBlock = 32;

// Copies `text` to `at`, which has room for kAppendBlock bytes more than the
// text; returns the end of the copy.
inline char* CopyText(char* at, std::string_view text) {
  if (text.size() <= kAppendBlock)
    std::memcpy(at, text.data(), kAppendBlock);
  else
    std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Appends `name` and a line feed to `out`: a line of a name list.
inline void AppendLine(FILE* out, std::string_view name) {
  char* at = StreamRoom(out, name.size() + 1 + kAppendBlock);
  if (at == nullptr) {
    fwrite_unlocked(name.data(), 1, name.size(), out);
    putc_unlocked('\n', out);
    return;
  }
  at = CopyText(at, name);
  *at++ = '\n';
  StreamCommit(out, at);
}

// Appends `first`, a tab, `second` and a line feed to `out`: a line of an
// edge list.
inline void AppendPair(FILE* out, std::string_view first, std::string_view second) {
  char* at = StreamRoom(out, first.size() + second.size() + 2 + kAppendBlock);
  if (at == nullptr) {
    fwrite_unlocked(first.data(), 1, first.size(), out);
    putc_unlocked('\t', out);
    fwrite_unlocked(second.data(), 1, second.size(), out);
    putc_unlocked('\n', out);
    return;
  }
  at = CopyText(at, first);
  *at++ = '\t';
  at = CopyText(at, second);
  *at++ = '\n';
  StreamCommit(out, at);
}
