#include "verdict.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "line_writer.h"

namespace {

constexpr std::string_view kLosslessConsole = "vesztesegmentes";
constexpr std::string_view kLossyConsole = "nem vesztesegmentes";
// The accented letter is the single byte 0xE9, as in Latin-1 and Latin-2.
constexpr std::string_view kLosslessFile = "\n\nvesztes\xE9gmentes";
constexpr std::string_view kLossyFile = "\n\nnem vesztes\xE9gmentes";

bool all_zero(const std::int32_t* cells, std::size_t columns) {
  for (std::size_t c = 1; c <= columns; ++c) {
    if (cells[c] != 0) return false;
  }
  return true;
}

}  // namespace

bool is_lossless(const matrix& eredmenymatrix) {
  if (eredmenymatrix.rows() == 0) return true;
  for (std::size_t r = 1; r <= eredmenymatrix.rows(); ++r) {
    if (all_zero(eredmenymatrix.row(r), eredmenymatrix.columns())) return true;
  }
  return false;
}

void give_verdict(const matrix& eredmenymatrix, line_writer& console,
                  std::ostream& output_file) {
  const bool lossless = is_lossless(eredmenymatrix);
  console.end_line();
  console.text(lossless ? kLosslessConsole : kLossyConsole);
  const std::string_view file_text = lossless ? kLosslessFile : kLossyFile;
  output_file.write(file_text.data(),
                    static_cast<std::streamsize>(file_text.size()));
}
