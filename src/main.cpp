#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "console_printer.h"
#include "felbonto.h"
#include "file_checks.h"
#include "input_source.h"
#include "line_writer.h"
#include "platform.h"

namespace {

constexpr char kUsage[] =
    "Hasznalat: felbonto <inputfilename> <outputfilename>\n";
constexpr char kInputNotOpened[] = "Az input file nem nyithato meg!";
constexpr char kInputIsUtf16[] =
    "Az input file UTF-16 kodolasu, mentse ANSI vagy UTF-8 kodolassal!";
constexpr char kSameFile[] = "Az input es az output file ugyanaz!";
constexpr char kOutputNotOpened[] = "A file nem nyithato meg!";
constexpr char kOutputIsConsole[] = "Az output file es a konzol ugyanaz!";
constexpr char kOutputIsErrorStream[] =
    "Az output file es a hibakimenet ugyanaz!";
constexpr char kInputIsConsole[] = "Az input file es a konzol ugyanaz!";
constexpr char kInputIsErrorStream[] =
    "Az input file es a hibakimenet ugyanaz!";
constexpr char kReadFailed[] = "Az input file olvasasa nem sikerult!";
constexpr char kOutOfMemory[] = "Nincs eleg memoria!";
constexpr char kOutputNotWritten[] = "Az output file irasa nem sikerult!";

}  // namespace

int main(int argc, char* argv[]) {
  open_standard_descriptors();
  if (argc != 3) {
    std::printf("%s", kUsage);
    std::fflush(stdout);
    pause_console(std::cout);
    return 1;
  }
  // Past the usage line nothing writes to stdout through C stdio, and the
  // stream's own buffer saves a copy and a lock per transcript line.
  std::ios::sync_with_stdio(false);
  let_writes_fail();
  const std::string input_name = argv[1];
  const std::string output_name = argv[2];
  line_writer console(std::cout, console_is_terminal()
                                     ? console_flush::every_line
                                     : console_flush::in_blocks);
  // A message starts a line of its own, even after an open trace line.
  const auto say = [&console](const char* message) {
    console.start_line();
    console.text(message);
    console.end_line();
    console.flush();
  };
  const auto fail = [&](const char* message) {
    say(message);
    pause_console(std::cout);
    return 1;
  };

  // A directory opens as a stream on some platforms but reads as empty.
  std::ifstream input_file(input_name);
  if (!input_file || names_directory(input_name)) {
    return fail(kInputNotOpened);
  }
  // The run would read its own transcript or warnings back as input. Said
  // on the other stream, so that the input file is left as it was; with
  // both streams in the input there is nowhere to say it. No pause when
  // the console is the input: PAUSE prints its prompt there on Windows.
  const standard_streams into_input = standard_streams_writing_to(input_name);
  if (into_input.output && into_input.error) return 1;
  if (into_input.output) {
    std::cerr << kInputIsConsole << '\n' << std::flush;
    return 1;
  }
  if (into_input.error) return fail(kInputIsErrorStream);
  input_source input(input_file, reads_interactively(input_name)
                                     ? input_source::origin::interactive
                                     : input_source::origin::file);
  // A file saved as UTF-16 would read as junk and give a meaningless verdict.
  // Someone typing is asked for no more bytes than a mark takes.
  if (is_utf16(input.peek(input.interactive() ? 2 : input_source::kMaxPeek))) {
    return fail(kInputIsUtf16);
  }
  // Opening the output truncates it: checked first, so the input survives.
  if (same_file(input_name, output_name)) return fail(kSameFile);
  // The echo and the verdict would be overwritten by the transcript or the
  // warnings. Checked before the output is opened, which would empty a file
  // the shell appends the console to.
  const standard_streams into_output = standard_streams_writing_to(output_name);
  if (into_output.output) return fail(kOutputIsConsole);
  if (into_output.error) return fail(kOutputIsErrorStream);
  std::ofstream output(output_name);
  if (!output) return fail(kOutputNotOpened);

  run_options options;
  options.ends = text_mode_translates_line_ends() ? line_ends::as_read
                                                  : line_ends::join_crlf;
  options.memory_limit = memory_available();
  console_printer printer(console, std::cerr);
  const run_result result = run_felbonto(input, output, options, printer);

  input_file.close();
  // The file is complete on disk before the pause; a full disk shows here.
  output.close();
  const bool output_failed = output.fail();

  if (result.status == run_status::read_failed) say(kReadFailed);
  if (result.status == run_status::out_of_memory) say(kOutOfMemory);
  if (output_failed) say(kOutputNotWritten);
  console.flush();
  pause_console(std::cout);
  const bool ok = result.status == run_status::complete && !output_failed &&
                  !console.failed();
  return ok ? 0 : 1;
}
