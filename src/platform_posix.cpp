#include "platform.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <limits>
#include <vector>

namespace {

constexpr char kPrompt[] = "A folytatashoz nyomjon meg egy billentyut . . .";
// Every signal that can be caught and ends the process by default: any of
// them at the prompt must leave the terminal as it was.
constexpr int kEndingSignals[] = {
    SIGINT,    SIGQUIT, SIGTERM, SIGHUP,    SIGUSR1, SIGUSR2, SIGALRM,
    SIGPIPE,   SIGABRT, SIGBUS,  SIGFPE,    SIGILL,  SIGSEGV, SIGSYS,
    SIGTRAP,   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

std::vector<int> ending_signals() {
  std::vector<int> out(std::begin(kEndingSignals), std::end(kEndingSignals));
#ifdef SIGRTMIN
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) out.push_back(s);
#endif
  return out;
}

// A signal handler can reach only static state; the terminal settings to put
// back when the wait is interrupted are the one thing it needs.
termios saved_terminal;

void restore_and_die(int signal_number) {
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
  // End as an interrupted program does, with the signal's own status.
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

termios single_key_mode(termios raw) {
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

void wait_for_key(termios raw) {
  char byte;
  if (read(STDIN_FILENO, &byte, 1) != 1) return;
  // Keys such as arrows or accented letters send several bytes; take the
  // rest of them too, so that nothing is left over for the shell.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 1;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  while (read(STDIN_FILENO, &byte, 1) == 1) {
  }
}

// Someone can press a key only when the keyboard and the screen are both a
// terminal and the program is the terminal's foreground job. Scripted runs,
// redirected output and background jobs must end on their own; a background
// job that changed the terminal's settings would be stopped.
bool someone_can_answer() {
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) &&
         tcgetpgrp(STDIN_FILENO) == getpgrp();
}

}  // namespace

void pause_console(std::ostream& console) {
  if (!someone_can_answer()) return;
  if (tcgetattr(STDIN_FILENO, &saved_terminal) != 0) return;

  struct sigaction restore = {};
  restore.sa_handler = restore_and_die;
  sigemptyset(&restore.sa_mask);
  const std::vector<int> signals = ending_signals();
  std::vector<struct sigaction> previous(signals.size());
  for (std::size_t i = 0; i < signals.size(); ++i) {
    sigaction(signals[i], &restore, &previous[i]);
    // A signal the program ignores ends nothing: it stays ignored.
    if (previous[i].sa_handler == SIG_IGN) {
      sigaction(signals[i], &previous[i], nullptr);
    }
  }

  // The terminal is switched before the prompt shows, so that a key pressed
  // at once is neither echoed nor held back for a line end.
  const termios raw = single_key_mode(saved_terminal);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  console << kPrompt << std::flush;
  wait_for_key(raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);

  for (std::size_t i = 0; i < signals.size(); ++i) {
    sigaction(signals[i], &previous[i], nullptr);
  }
  console << '\n' << std::flush;
}

bool text_mode_translates_line_ends() { return false; }

bool console_is_terminal() { return isatty(STDOUT_FILENO); }

// POSIX streams never translate line ends.
void write_standard_output_unchanged() {}

void let_writes_fail() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

std::size_t memory_available() {
  std::size_t limit = std::numeric_limits<std::size_t>::max();
  const auto lower = [&limit](unsigned long long bytes) {
    if (bytes < limit) limit = static_cast<std::size_t>(bytes);
  };
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages > 0 && page_size > 0) {
    lower(static_cast<unsigned long long>(pages) *
          static_cast<unsigned long long>(page_size));
  }
  for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit r;
    if (getrlimit(resource, &r) == 0 && r.rlim_cur != RLIM_INFINITY) {
      lower(r.rlim_cur);
    }
  }
  return limit;
}

bool reads_interactively(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

// By device and inode, on every kind of file: a FIFO or a pipe named twice
// (/dev/stdin) would feed the tool its own echo forever. A character device
// such as /dev/null or a terminal reads and writes independently.
bool same_file(const std::string& input_path, const std::string& output_path) {
  struct stat in;
  struct stat out;
  if (stat(input_path.c_str(), &in) != 0) return false;
  if (stat(output_path.c_str(), &out) != 0) return false;
  return in.st_dev == out.st_dev && in.st_ino == out.st_ino &&
         !S_ISCHR(in.st_mode);
}

// Lowest first: open() takes the lowest free descriptor, which is the one
// found closed.
void open_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) close(opened);
  }
}

standard_streams standard_streams_writing_to(const std::string& path) {
  struct stat file;
  if (stat(path.c_str(), &file) != 0 || S_ISCHR(file.st_mode)) return {};
  const auto is_file = [&file](int fd) {
    struct stat stream;
    return fstat(fd, &stream) == 0 && stream.st_dev == file.st_dev &&
           stream.st_ino == file.st_ino;
  };
  return {is_file(STDOUT_FILENO), is_file(STDERR_FILENO)};
}
