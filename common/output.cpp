// Failure and output helpers shared by every program.
#include "common/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

void ExitWith(int status) {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  throw ProgramExit{status};
#else
  std::exit(status);
#endif
}

void Fail(FILE* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stream, format, args);
  va_end(args);
  // The flush is needed because a fuzzing build throws instead of exiting, and a throw flushes
  // nothing.
  std::fflush(stream);
  ExitWith(1);
}

void FailRead(const char* path, int error) {
  // An errno of 0 means the cause is unknown; the fixed text "read error" stands in its place.
  Fail(stdout, "Error: cannot read %s: %s\n", path, error != 0 ? std::strerror(error) : "read error");
}

void RefuseSameFile(FILE* stream, const char* input, const char* output) {
  if (std::strcmp(output, "-") == 0) return;
  struct stat in, out;
  // An output that does not exist yet fails stat, and then there is nothing to compare.
  if (stat(input, &in) != 0 || stat(output, &out) != 0) return;
  if (in.st_dev == out.st_dev && in.st_ino == out.st_ino)
    Fail(stream, "Error: %s is the same file as the input %s\n", output, input);
}

void CheckReadable(FILE* input, const char* path) {
  // errno is cleared so that a stale value is not reported as the cause.
  errno = 0;
  const int first = std::getc(input);
  if (first == EOF && std::ferror(input)) FailRead(path, errno);
  // The byte read is put back so nothing is consumed. For an empty input, clearerr drops the
  // end-of-file flag that getc set.
  if (first != EOF) std::ungetc(first, input);
  else std::clearerr(input);
}

void CheckReadable(std::istream& input, const char* path) {
  errno = 0;
  input.peek();
  if (input.bad()) FailRead(path, errno);
  // peek on an empty stream sets eof, which is cleared so the caller's reads start clean.
  if (input.eof()) input.clear();
}

void FailNul(const char* path, const char* unit, long number) {
  Fail(stdout, "Error: %s %ld of <%s> holds a NUL character\n", unit, number, path);
}

FILE* CreateOutput(const char* path) {
  FILE* file = std::fopen(path, "w");
  if (file == nullptr)
    Fail(stdout, "Error: cannot create %s: %s\n", path, std::strerror(errno));
  return file;
}

void CreateOutput(std::ofstream& stream, const char* path) {
  errno = 0;
  // Opening a stream need not set errno, hence the fallback text below.
  stream.open(path, std::ios::out | std::ios::trunc);
  if (!stream.is_open())
    Fail(stdout, "Error: cannot create %s: %s\n", path,
         errno != 0 ? std::strerror(errno) : "cannot open");
}

void FinishStandardOutput() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
    Fail(stderr, "Error: cannot write standard output: %s\n",
         errno != 0 ? std::strerror(errno) : "write error");
}

void CloseOutput(FILE* file, const char* path) {
  errno = 0;
  bool failed = std::ferror(file) != 0;
  failed |= std::fflush(file) != 0;
  // errno is taken after the flush and before fclose, which may overwrite it. fclose's errno is
  // used only when the flush left none.
  int reason = errno;
  failed |= std::fclose(file) != 0;
  if (reason == 0) reason = errno;
  if (failed)
    Fail(stdout, "Error: cannot write %s: %s\n", path,
         reason != 0 ? std::strerror(reason) : "write error");
}

void CloseOutput(std::ofstream& stream, const char* path) {
  errno = 0;
  stream.flush();
  // The stream is closed only while it is still good. A failed flush goes straight to the message.
  if (stream) stream.close();
  if (!stream)
    Fail(stdout, "Error: cannot write %s: %s\n", path,
         errno != 0 ? std::strerror(errno) : "write error");
}
