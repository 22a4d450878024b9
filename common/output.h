// Failure and output helpers shared by every program: a failure is one line
// and exit status 1, and a write that did not reach the file is a failure.
#pragma once

#include <cstdio>
#include <fstream>
#include <istream>

// Ends the program with `status`. Every failure exit of the programs and their
// shared readers goes through here. A fuzzing build
// (FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION) throws a ProgramExit instead, so
// a harness that calls a reader directly sees the failure and goes on with
// its next input.
[[noreturn]] void ExitWith(int status);

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
struct ProgramExit {
  int status;
};
#endif

// Prints the formatted message to `stream` and exits with status 1.
[[noreturn]] void Fail(FILE* stream, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Reports an input that could not be read (a directory, an I/O error) as
// "Error: cannot read <path>: <reason>" on standard output and exits 1.
// `error` is the errno value of the failed read, 0 when unknown.
[[noreturn]] void FailRead(const char* path, int error);

// Opening `output` for writing would truncate `input` when both name the same
// file (the same device and inode: links and other spellings of the path are
// caught). Prints "Error: <output> is the same file as the input <input>" on
// `stream` and exits 1 in that case; does nothing when the output does not
// exist yet or is "-" (standard output).
void RefuseSameFile(FILE* stream, const char* input, const char* output);

// Makes sure an opened input can be read before any output is created: a
// path that opens but cannot be read (a directory) gives "Error: cannot read
// <path>: <reason>" on standard output and exit status 1. Nothing is consumed.
void CheckReadable(FILE* input, const char* path);

// The same for an input opened as a stream.
void CheckReadable(std::istream& input, const char* path);

// A NUL byte would cut the name or field it stands in wherever the text is
// handled as a C string. Prints "Error: <unit> <number> of <<path>> holds a
// NUL character" (unit "line" or "record") on standard output and exits 1.
[[noreturn]] void FailNul(const char* path, const char* unit, long number);

// Opens `path` for writing (created or truncated). When it cannot be created,
// prints "Error: cannot create <path>: <reason>" on standard output and exits 1.
FILE* CreateOutput(const char* path);

// The same for a stream-based output file, opened into `stream`.
void CreateOutput(std::ofstream& stream, const char* path);

// Flushes standard output at the end of a run. A result that did not reach it
// is a failure, reported on standard error (standard output is what failed)
// as "Error: cannot write standard output: <reason>", exit status 1.
void FinishStandardOutput();

// Flushes and closes an output file. When any write, the flush or the close
// failed, prints "Error: cannot write <path>: <reason>" on standard output and
// exits 1.
void CloseOutput(FILE* file, const char* path);

// The same for a stream-based output file: flushes and closes it, and exits 1
// with the same message when any write, the flush or the close failed.
void CloseOutput(std::ofstream& stream, const char* path);
