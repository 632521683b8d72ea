#ifndef FELBONTO_PLATFORM_H_
#define FELBONTO_PLATFORM_H_

#include <cstddef>
#include <ostream>
#include <string>

// Waits for a key press before the program ends, as the Windows command
// interpreter's PAUSE does, when someone is there to press it. `console` is
// where a prompt goes, if the platform prints one itself; everything before
// it must already be flushed.
void pause_console(std::ostream& console);

// Returns true where text-mode file streams turn a CR LF pair into one line
// end themselves, so the reader need not.
bool text_mode_translates_line_ends();

// Returns true when standard output is a terminal (a console window).
bool console_is_terminal();

// Makes a write to a closed pipe, or past the file size limit, fail as a
// write instead of killing the program, so the output file is still
// finished and the failure reported.
void let_writes_fail();

// Makes standard output write its bytes as they are: where text mode
// would turn each line feed into CR LF, the files felbonto-kit writes
// would differ from one platform to the next.
void write_standard_output_unchanged();

// The bytes this process can still expect to allocate, as far as the
// platform tells; the largest size_t when it does not.
std::size_t memory_available();

// Returns true when the path names a terminal or another device that gives
// its input as someone types it.
bool reads_interactively(const std::string& path);

// Returns true when the output path names the file the input path was opened
// as (another spelling, a link, a pipe or a device included). Opening the
// output would truncate the input, or feed the tool its own echo.
bool same_file(const std::string& input_path, const std::string& output_path);

// Opens /dev/null (or the platform's like) on each of standard input,
// output and error that is closed, as a daemon or a cron job may start the
// program: otherwise the input or the output file would take that
// descriptor, and console text would be written into the output file.
void open_standard_descriptors();

// Which standard streams write to the file at `path`: another spelling, a
// link, /dev/stdout or a redirection all count. A terminal or another
// device is not a file and counts as neither.
struct standard_streams {
  bool output = false;
  bool error = false;
};
standard_streams standard_streams_writing_to(const std::string& path);

#endif  // FELBONTO_PLATFORM_H_
