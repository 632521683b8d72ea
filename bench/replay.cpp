// The floor of a run: writes a transcript file to standard output one line
// per write(2), as the tool's flush at every line end must. Loading the file
// is no part of the floor: the time of the writes alone goes to standard
// error, in seconds.
//
//   felbonto_replay TRANSCRIPT
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: felbonto_replay TRANSCRIPT\n");
    return 2;
  }
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  std::string text;
  char buffer[1 << 16];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  const auto begin = std::chrono::steady_clock::now();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    if (write(STDOUT_FILENO, text.data() + start, end - start) < 0) return 1;
    start = end;
  }
  const std::chrono::duration<double> spent =
      std::chrono::steady_clock::now() - begin;
  std::fprintf(stderr, "%.6f\n", spent.count());
  return 0;
}
