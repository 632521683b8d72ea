#include "platform.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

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

}  // namespace

void pause_console(std::ostream& console) {
  // Scripted runs and tests have no terminal and must end on their own.
  if (!isatty(STDIN_FILENO)) return;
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
