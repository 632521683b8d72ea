#include "pipeline_check.h"

#include <charconv>
#include <set>
#include <sstream>
#include <vector>

#include "chase.h"
#include "listing.h"
#include "reader.h"
#include "reference_lossless.h"
#include "tableau.h"
#include "test_console.h"
#include "verdict.h"

namespace {

using cells = std::vector<std::vector<std::int32_t>>;

cells to_cells(const matrix& m) {
  cells out(m.rows(), std::vector<std::int32_t>(m.columns()));
  for (std::size_t r = 1; r <= m.rows(); ++r) {
    for (std::size_t c = 1; c <= m.columns(); ++c) {
      out[r - 1][c - 1] = m.row(r)[c];
    }
  }
  return out;
}

// Reads one printed row of n cells, each followed by a space.
bool parse_row(const std::string& line, std::size_t n,
               std::vector<std::int32_t>& row) {
  row.assign(n, 0);
  const char* p = line.data();
  const char* const end = p + line.size();
  for (std::size_t c = 0; c < n; ++c) {
    const auto result = std::from_chars(p, end, row[c]);
    if (result.ec != std::errc() || result.ptr == end || *result.ptr != ' ') {
      return false;
    }
    p = result.ptr + 1;
  }
  return p == end;
}

struct chase_transcript {
  std::vector<cells> printed;          // every matrix, in order
  std::vector<std::size_t> pass_ends;  // index in `printed` of each result
};

std::string parse_chase(const std::string& text, std::size_t k, std::size_t n,
                        chase_transcript& out) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.empty() || !lines[0].empty()) return "chase: no opening line";
  std::size_t i = 1;
  while (i < lines.size()) {
    const bool result = lines[i].empty() && i + 1 < lines.size() &&
                        lines[i + 1] == "Eredmenymatrix:";
    if (result) i += 2;
    if (i + k > lines.size()) return "chase: matrix cut short";
    cells m(k);
    for (std::size_t r = 0; r < k; ++r) {
      if (!parse_row(lines[i + r], n, m[r])) {
        return "chase: bad row \"" + lines[i + r] + "\"";
      }
    }
    i += k;
    out.printed.push_back(std::move(m));
    if (result) {
      out.pass_ends.push_back(out.printed.size() - 1);
    } else if (i >= lines.size() || !lines[i++].empty()) {
      return "chase: no empty line after an equate step";
    }
  }
  if (out.pass_ends.empty() || out.pass_ends.back() + 1 != out.printed.size()) {
    return "chase: does not end with a result matrix";
  }
  return "";
}

std::string check_chase(const cells& start, const chase_transcript& t,
                        std::size_t k, std::size_t n) {
  std::vector<std::set<std::int32_t>> start_values(n);
  for (const auto& row : start) {
    for (std::size_t c = 0; c < n; ++c) start_values[c].insert(row[c]);
  }
  const cells* previous = &start;
  for (const cells& m : t.printed) {
    for (std::size_t r = 0; r < k; ++r) {
      for (std::size_t c = 0; c < n; ++c) {
        const std::int32_t before = (*previous)[r][c];
        const std::int32_t now = m[r][c];
        if (now > before) return "chase: a cell increased";
        if (before == 0 && now != 0) return "chase: 0 was replaced";
        if (!start_values[c].count(now)) return "chase: foreign value";
      }
    }
    previous = &m;
  }
  const std::size_t passes = t.pass_ends.size();
  if (passes > n * (k > 0 ? k - 1 : 0) + 1) return "chase: too many passes";
  // Every pass but the last changes the matrix; the last one does not.
  for (std::size_t p = 0; p < passes; ++p) {
    const cells& before = p == 0 ? start : t.printed[t.pass_ends[p - 1]];
    const bool changed = t.printed[t.pass_ends[p]] != before;
    if (changed != (p + 1 < passes)) return "chase: wrong pass count";
  }
  return "";
}

template <typename List>
std::vector<name_set> names_of(const std::vector<List>& lists) {
  std::vector<name_set> out;
  for (const List& l : lists) out.push_back(l.elemek);
  return out;
}

std::string check_reference(const std::vector<name_set>& schemas,
                            const std::vector<name_set>& left,
                            const std::vector<name_set>& right,
                            const std::set<std::string>& universe,
                            bool lossless) {
  // A left side naming an attribute the matrix lacks applies to no row
  // pair; the reference is only given the others.
  std::vector<dependency> dependencies;
  for (std::size_t f = 0; f < left.size(); ++f) {
    bool applies = true;
    for (const std::string& name : left[f]) applies &= universe.count(name) > 0;
    if (applies) dependencies.emplace_back(left[f], right[f]);
  }
  if (reference_lossless(schemas, dependencies) != lossless) {
    return "verdict differs from the reference chase";
  }
  if (schemas.size() == 2 &&
      two_schema_lossless(schemas[0], schemas[1], dependencies) != lossless) {
    return "verdict differs from attribute closure";
  }
  return "";
}

std::string check_lists(const std::string& input, const std::string& echo,
                        const std::vector<relszetvagas>& relaciosemak,
                        const std::vector<fuggosegvec>& baloldalak,
                        const std::vector<fuggosegvec>& jobboldalak) {
  if (baloldalak.size() != jobboldalak.size()) return "dependency lists differ";
  for (const relszetvagas& s : relaciosemak) {
    if (s.elemek.empty()) return "a schema without names";
  }
  if (input.compare(0, echo.size(), echo) != 0) return "echo is no prefix";
  return "";
}

std::string check_tableau(const std::vector<relszetvagas>& relaciosemak,
                          const std::vector<std::string>& attributumok,
                          const cells& start) {
  std::set<std::string> schema_names;
  for (const relszetvagas& s : relaciosemak) {
    schema_names.insert(s.elemek.begin(), s.elemek.end());
  }
  const std::set<std::string> universe(attributumok.begin(),
                                       attributumok.end());
  if (universe.size() != attributumok.size()) return "repeated attribute";
  if (universe != schema_names) return "universe is not the schemas' names";
  for (std::size_t r = 0; r < relaciosemak.size(); ++r) {
    const std::set<std::string> own(relaciosemak[r].elemek.begin(),
                                    relaciosemak[r].elemek.end());
    for (std::size_t c = 0; c < attributumok.size(); ++c) {
      const std::int32_t want =
          own.count(attributumok[c]) ? 0 : static_cast<std::int32_t>(r + 1);
      if (start[r][c] != want) return "wrong starting matrix";
    }
  }
  return "";
}

std::size_t pass_cost(std::size_t k, std::size_t n,
                      const std::vector<fuggosegvec>& jobboldalak) {
  std::size_t right_names = 0;
  for (const fuggosegvec& side : jobboldalak) right_names += side.elemek.size();
  const std::size_t pairs = k * (k > 0 ? k - 1 : 0) / 2;
  return (pairs * right_names + 1) * k * (n + 1);
}

}  // namespace

std::string check_pipeline(const std::string& input, bool join_crlf,
                           std::size_t max_printed_cells) {
  std::istringstream in(input);
  std::ostringstream output;
  std::vector<relszetvagas> relaciosemak;
  std::vector<fuggosegvec> baloldalak;
  std::vector<fuggosegvec> jobboldalak;
  test_console trace;
  read_input(in, output, trace.writer, join_crlf, relaciosemak, baloldalak,
             jobboldalak);
  const std::string echo = output.str();
  std::string error =
      check_lists(input, echo, relaciosemak, baloldalak, jobboldalak);
  if (!error.empty()) return error;

  test_console listing;
  write_listing(relaciosemak, baloldalak, jobboldalak, listing.writer);
  std::vector<std::string> attributumok;
  matrix kiindulomatrix;
  test_console tableau;
  build_tableau(relaciosemak, tableau.writer, attributumok, kiindulomatrix);
  const cells start = to_cells(kiindulomatrix);
  error = check_tableau(relaciosemak, attributumok, start);
  if (!error.empty()) return error;

  const std::size_t k = relaciosemak.size();
  const std::size_t n = attributumok.size();
  const std::size_t passes = n * (k > 0 ? k - 1 : 0) + 1;
  const std::size_t cost = pass_cost(k, n, jobboldalak);
  if (cost > 0 &&
      (cost > max_printed_cells || passes > max_printed_cells / cost)) {
    return "";
  }

  matrix eredmenymatrix;
  test_console chase;
  run_chase(attributumok, baloldalak, jobboldalak, kiindulomatrix,
            eredmenymatrix, chase.writer);
  chase_transcript transcript;
  error = parse_chase(chase.text(), k, n, transcript);
  if (error.empty()) error = check_chase(start, transcript, k, n);
  if (!error.empty()) return error;
  const cells final_cells = to_cells(eredmenymatrix);
  if (transcript.printed.back() != final_cells) return "final matrix differs";
  if (to_cells(kiindulomatrix) != final_cells) return "snapshot differs";

  test_console verdict;
  give_verdict(eredmenymatrix, verdict.writer, output);
  bool zero_row = k == 0;
  for (const auto& row : final_cells) {
    bool all_zero = true;
    for (const std::int32_t v : row) all_zero &= v == 0;
    zero_row |= all_zero;
  }
  const std::string word = zero_row ? "vesztesegmentes" : "nem vesztesegmentes";
  const std::string file_word =
      zero_row ? "vesztes\xE9gmentes" : "nem vesztes\xE9gmentes";
  if (verdict.text() != "\n" + word) return "console verdict is wrong";
  if (output.str() != echo + "\n\n" + file_word) return "output file is wrong";

  const std::set<std::string> universe(attributumok.begin(),
                                       attributumok.end());
  return check_reference(names_of(relaciosemak), names_of(baloldalak),
                         names_of(jobboldalak), universe, zero_row);
}
