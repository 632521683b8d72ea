#include "platform.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <limits>

namespace {

constexpr char kPrompt[] = "A folytatashoz nyomjon meg egy billentyut . . .";
constexpr int kInterruptSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kInterruptSignals / sizeof(int);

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
  struct sigaction previous[kSignalCount];
  for (int i = 0; i < kSignalCount; ++i) {
    sigaction(kInterruptSignals[i], &restore, &previous[i]);
  }

  // The terminal is switched before the prompt shows, so that a key pressed
  // at once is neither echoed nor held back for a line end.
  const termios raw = single_key_mode(saved_terminal);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  console << kPrompt << std::flush;
  wait_for_key(raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);

  for (int i = 0; i < kSignalCount; ++i) {
    sigaction(kInterruptSignals[i], &previous[i], nullptr);
  }
  console << '\n' << std::flush;
}

bool text_mode_translates_line_ends() { return false; }

bool console_is_terminal() { return isatty(STDOUT_FILENO); }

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
