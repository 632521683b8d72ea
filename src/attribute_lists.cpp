#include "attribute_lists.h"

#include "line_writer.h"

namespace {

// Nothing marks where one name ends: AB,C and A,B,C print alike.
void write_run_together(const std::vector<std::string>& names,
                        line_writer& console) {
  for (const std::string& name : names) console.text(name);
  console.end_line();
}

}  // namespace

void relszetvagas::kiir(line_writer& console) const {
  write_run_together(elemek, console);
}

void fuggosegvec::kiir(line_writer& console) const {
  write_run_together(elemek, console);
}
