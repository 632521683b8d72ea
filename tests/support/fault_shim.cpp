// Loaded with LD_PRELOAD to make one I/O call of the program fail, so that a
// test can sweep the failure over every call in turn.
//
// FELBONTO_FAIL_CALL=K: the K-th call (from 1) of open, fopen, read, write,
// lseek, close or fclose fails; 0 or unset fails none.
// FELBONTO_FAIL_KIND: EIO, ENOSPC, EPIPE or EINTR (the call returns -1 with
// that errno; a close closes first), or SHORT (a write of more than one
// byte writes half of them; other calls go through).
// FELBONTO_CALL_LOG=PATH: at exit, the number of calls made, and the call
// that failed as "<name> <descriptor>", are written to PATH.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>

namespace {

template <typename Function>
Function next_definition(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

long long calls = 0;
char failed[64] = "";

long long fail_at() {
  static const char* const setting = std::getenv("FELBONTO_FAIL_CALL");
  return setting ? std::atoll(setting) : 0;
}

int fail_errno() {
  static const char* const kind = std::getenv("FELBONTO_FAIL_KIND");
  if (kind == nullptr || strcmp(kind, "EIO") == 0) return EIO;
  if (strcmp(kind, "ENOSPC") == 0) return ENOSPC;
  if (strcmp(kind, "EPIPE") == 0) return EPIPE;
  if (strcmp(kind, "EINTR") == 0) return EINTR;
  return 0;  // SHORT
}

// Counts the call; returns true when this one is to fail (or be short).
bool this_one_fails(const char* name, int fd) {
  if (++calls != fail_at()) return false;
  snprintf(failed, sizeof failed, "%s %d", name, fd);
  return true;
}

struct report_at_exit {
  ~report_at_exit() {
    const char* const path = std::getenv("FELBONTO_CALL_LOG");
    if (path == nullptr) return;
    // The report's own calls are not the program's.
    const long long made = calls;
    const long long no_more_failures = -1;
    calls = no_more_failures - 1;
    FILE* log = fopen(path, "w");
    if (log == nullptr) return;
    fprintf(log, "%lld\n%s\n", made, failed);
    fclose(log);
  }
} reporter;

}  // namespace

static int open_as(const char* real_name, const char* path, int flags,
                   mode_t mode) {
  using function = int (*)(const char*, int, ...);
  const function real = next_definition<function>(real_name);
  if (this_one_fails("open", -1) && fail_errno() != 0) {
    errno = fail_errno();
    return -1;
  }
  return real(path, flags, mode);
}

static FILE* fopen_as(const char* real_name, const char* path,
                      const char* mode) {
  using function = FILE* (*)(const char*, const char*);
  const function real = next_definition<function>(real_name);
  if (this_one_fails("fopen", -1) && fail_errno() != 0) {
    errno = fail_errno();
    return nullptr;
  }
  return real(path, mode);
}

template <typename Offset>
static Offset lseek_as(const char* real_name, int fd, Offset offset,
                       int whence) {
  using function = Offset (*)(int, Offset, int);
  const function real = next_definition<function>(real_name);
  if (this_one_fails("lseek", fd) && fail_errno() != 0) {
    errno = fail_errno();
    return -1;
  }
  return real(fd, offset, whence);
}

extern "C" {

// The mode argument is there only when the file may be created.
int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & O_CREAT) ? va_arg(args, mode_t) : 0;
  va_end(args);
  return open_as("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & O_CREAT) ? va_arg(args, mode_t) : 0;
  va_end(args);
  return open_as("open64", path, flags, mode);
}

FILE* fopen(const char* path, const char* mode) {
  return fopen_as("fopen", path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  return fopen_as("fopen64", path, mode);
}

ssize_t read(int fd, void* buffer, size_t count) {
  using function = ssize_t (*)(int, void*, size_t);
  static const function real = next_definition<function>("read");
  if (this_one_fails("read", fd) && fail_errno() != 0) {
    errno = fail_errno();
    return -1;
  }
  return real(fd, buffer, count);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  using function = ssize_t (*)(int, const void*, size_t);
  static const function real = next_definition<function>("write");
  if (this_one_fails("write", fd)) {
    if (fail_errno() != 0) {
      errno = fail_errno();
      return -1;
    }
    if (count > 1) count /= 2;
  }
  return real(fd, buffer, count);
}

off_t lseek(int fd, off_t offset, int whence) {
  return lseek_as<off_t>("lseek", fd, offset, whence);
}

off64_t lseek64(int fd, off64_t offset, int whence) {
  return lseek_as<off64_t>("lseek64", fd, offset, whence);
}

// A failed close has still closed the descriptor, as on Linux.
int close(int fd) {
  using function = int (*)(int);
  static const function real = next_definition<function>("close");
  const bool fails = this_one_fails("close", fd) && fail_errno() != 0;
  const int result = real(fd);
  if (!fails) return result;
  errno = fail_errno();
  return -1;
}

int fclose(FILE* file) {
  using function = int (*)(FILE*);
  static const function real = next_definition<function>("fclose");
  const bool fails =
      this_one_fails("fclose", file ? fileno(file) : -1) && fail_errno() != 0;
  const int result = real(file);
  if (!fails) return result;
  errno = fail_errno();
  return EOF;
}

}  // extern "C"
