#include "tableau.h"

#include <cstdint>

#include "line_writer.h"
#include "universe_index.h"

namespace {

constexpr char kHeading[] = "Kiindulomatrix:";

// Names in order of first appearance; `columns` learns each one's column.
void collect_names(const std::vector<relszetvagas>& relaciosemak,
                   std::vector<std::string>& attributumok,
                   universe_index& columns) {
  for (const relszetvagas& schema : relaciosemak) {
    for (const std::string& name : schema.elemek) {
      if (columns.add(name)) attributumok.push_back(name);
    }
  }
}

void print_header(const std::vector<std::string>& attributumok,
                  line_writer& console) {
  // An empty name shows as its space alone.
  for (const std::string& name : attributumok) {
    console.text(name);
    console.text(" ");
  }
  console.end_line();
}

}  // namespace

void build_tableau(const std::vector<relszetvagas>& relaciosemak,
                   line_writer& console, std::vector<std::string>& attributumok,
                   matrix& kiindulomatrix) {
  console.text(kHeading);
  console.end_line();
  universe_index columns;
  collect_names(relaciosemak, attributumok, columns);
  print_header(attributumok, console);

  kiindulomatrix = matrix(relaciosemak.size(), attributumok.size());
  relszetvagas schema;
  for (std::size_t r = 1; r <= relaciosemak.size(); ++r) {
    schema.torol();
    relaciosemak[r - 1].aktrelsema(schema);
    std::int32_t* cells = kiindulomatrix.row(r);
    for (std::size_t c = 1; c <= attributumok.size(); ++c) {
      cells[c] = static_cast<std::int32_t>(r);
    }
    for (const std::string& name : schema.elemek)
      cells[columns.column(name)] = 0;
  }
  kiindulomatrix.print(console);
}
