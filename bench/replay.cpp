// The floors of a run: writes a transcript file to standard output either
// one line per write(2), as a console that is flushed at every line end must,
// or in 64 KiB writes, as a console off a terminal may. Loading the file is
// no part of the floor: the time of the writes alone goes to standard error,
// in seconds.
//
//   felbonto_replay lines|blocks TRANSCRIPT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool write_all(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t done = write(STDOUT_FILENO, data, size);
    if (done < 0) return false;
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool lines = argc == 3 && std::strcmp(argv[1], "lines") == 0;
  const bool blocks = argc == 3 && std::strcmp(argv[1], "blocks") == 0;
  if (!lines && !blocks) {
    std::fprintf(stderr, "usage: felbonto_replay lines|blocks TRANSCRIPT\n");
    return 2;
  }
  const int fd = open(argv[2], O_RDONLY);
  if (fd < 0) return 1;
  // Loaded in one piece, so that the replay as a whole process is a fair
  // floor for the tool's whole run too.
  struct stat info;
  if (fstat(fd, &info) != 0) return 1;
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t loaded = 0;
  for (ssize_t got;
       loaded < text.size() &&
       (got = read(fd, text.data() + loaded, text.size() - loaded)) > 0;) {
    loaded += static_cast<std::size_t>(got);
  }
  close(fd);
  const auto begin = std::chrono::steady_clock::now();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end;
    if (lines) {
      end = text.find('\n', start);
      end = end == std::string::npos ? text.size() : end + 1;
    } else {
      end = start + 64 * 1024 < text.size() ? start + 64 * 1024 : text.size();
    }
    if (!write_all(text.data() + start, end - start)) return 1;
    start = end;
  }
  const std::chrono::duration<double> spent =
      std::chrono::steady_clock::now() - begin;
  std::fprintf(stderr, "%.6f\n", spent.count());
  return 0;
}
