#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "attribute_lists.h"
#include "chase.h"
#include "file_checks.h"
#include "line_writer.h"
#include "listing.h"
#include "matrix.h"
#include "platform.h"
#include "reader.h"
#include "tableau.h"
#include "verdict.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::printf("Hasznalat: felbonto <inputfilename> <outputfilename>\n");
    std::fflush(stdout);
    pause_console(std::cout);
    return 1;
  }
  // Past the usage line nothing writes to stdout through C stdio, and the
  // stream's own buffer saves a copy and a lock per transcript line.
  std::ios::sync_with_stdio(false);
  const std::string input_name = argv[1];
  const std::string output_name = argv[2];
  line_writer console(std::cout);
  const auto fail = [&console](const char* message) {
    console.text(message);
    console.end_line();
    pause_console(std::cout);
    return 1;
  };

  // A directory opens as a stream on some platforms but reads as empty.
  std::ifstream input(input_name);
  if (!input || names_directory(input_name)) {
    return fail("Az input file nem nyithato meg!");
  }
  // Opening the output truncates it: checked first, so the input survives.
  if (names_same_file(input_name, output_name)) {
    return fail("Az input es az output file ugyanaz!");
  }
  std::ofstream output(output_name);
  if (!output) return fail("A file nem nyithato meg!");

  std::vector<relszetvagas> relaciosemak;
  std::vector<fuggosegvec> baloldalak;
  std::vector<fuggosegvec> jobboldalak;
  std::vector<std::string> attributumok;
  matrix kiindulomatrix;
  matrix eredmenymatrix;

  read_input(input, output, console, !text_mode_translates_line_ends(),
             relaciosemak, baloldalak, jobboldalak);
  write_listing(relaciosemak, baloldalak, jobboldalak, console);
  build_tableau(relaciosemak, console, attributumok, kiindulomatrix);
  run_chase(attributumok, baloldalak, jobboldalak, kiindulomatrix,
            eredmenymatrix, console);
  give_verdict(eredmenymatrix, console, output);

  input.close();
  // The file is complete on disk before the pause; a full disk shows here.
  output.close();
  const bool output_failed = output.fail();

  // The first line end closes the verdict's line.
  console.end_line();
  console.end_line();
  if (output_failed) {
    console.text("Az output file irasa nem sikerult!");
    console.end_line();
  }
  pause_console(std::cout);
  return output_failed ? 1 : 0;
}
