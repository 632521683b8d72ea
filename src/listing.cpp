/*
 * Prints the stored schemas, left sides and right sides. Each list goes under its label and ends
 * with an empty line, and one more line end follows the last list.
 */
#include "listing.h"

#include "line_writer.h"

namespace {

constexpr char kSchemasLabel[] = "relaciosemak:";
constexpr char kLeftSidesLabel[] = "fuggosegek:";
constexpr char kRightSidesLabel[] = "Y:";

// The label goes through text, so it continues any line left open; each list then prints its own
// lines through kiir.
template <typename List>
void write_section(const char* label, const std::vector<List>& lists,
                   line_writer& console) {
  console.text(label);
  console.end_line();
  for (const List& list : lists) list.kiir(console);
  console.end_line();
}

}  // namespace

void write_listing(const std::vector<relszetvagas>& relaciosemak,
                   const std::vector<fuggosegvec>& baloldalak,
                   const std::vector<fuggosegvec>& jobboldalak,
                   line_writer& console) {
  write_section(kSchemasLabel, relaciosemak, console);
  write_section(kLeftSidesLabel, baloldalak, console);
  write_section(kRightSidesLabel, jobboldalak, console);
  console.end_line();
}
