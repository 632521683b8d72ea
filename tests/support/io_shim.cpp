// Loaded with LD_PRELOAD to inject faults and to watch the program's writes.
//
// FELBONTO_FAIL_READ_AFTER=N: once N bytes have been read from files the
// program opened itself (descriptors from 3 on), every further read of them
// fails with EIO, as a bad sector or a dropped network share would.
//
// FELBONTO_LOG_WRITES=PATH: every write to standard output is appended to
// PATH as one line "<bytes> <line ends> <1 if it ends with a line end>", so
// a test can tell one write per line from writes in blocks.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

template <typename Function>
Function next_definition(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  using read_function = ssize_t (*)(int, void*, size_t);
  static const read_function real_read = next_definition<read_function>("read");
  static const char* const setting = std::getenv("FELBONTO_FAIL_READ_AFTER");
  static long long budget = setting ? std::atoll(setting) : -1;
  if (fd < 3 || budget < 0) return real_read(fd, buffer, count);
  if (budget == 0) {
    errno = EIO;
    return -1;
  }
  if (static_cast<long long>(count) > budget) {
    count = static_cast<size_t>(budget);
  }
  const ssize_t got = real_read(fd, buffer, count);
  if (got > 0) budget -= got;
  return got;
}

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
  using write_function = ssize_t (*)(int, const void*, size_t);
  static const write_function real_write =
      next_definition<write_function>("write");
  static const char* const log_path = std::getenv("FELBONTO_LOG_WRITES");
  static int log = -1;
  if (fd == STDOUT_FILENO && log_path != nullptr) {
    if (log < 0) log = open(log_path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    const char* const bytes = static_cast<const char*>(buffer);
    size_t line_ends = 0;
    for (size_t i = 0; i < count; ++i) line_ends += bytes[i] == '\n';
    const int ends_line = count > 0 && bytes[count - 1] == '\n';
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%zu %zu %d\n", count,
                                     line_ends, ends_line);
    if (log >= 0 && length > 0)
      real_write(log, line, static_cast<size_t>(length));
  }
  return real_write(fd, buffer, count);
}
