#include "chase.h"

#include <cstddef>
#include <cstdint>

#include "line_writer.h"
#include "universe_index.h"

namespace {

constexpr char kResultHeading[] = "Eredmenymatrix:";

// A dependency with its names resolved to columns once per pass, so that the
// test of a row pair is integer comparisons only.
struct resolved_dependency {
  // False when some left-side name has no column: no row pair agrees then.
  bool left_in_universe = true;
  std::vector<std::size_t> left;
  // 0 for a name outside the universe.
  std::vector<std::size_t> right;
};

void resolve(const universe_index& columns, const fuggosegvec& left,
             const fuggosegvec& right, resolved_dependency& out) {
  out.left_in_universe = true;
  out.left.clear();
  for (const std::string& name : left.elemek) {
    const std::size_t c = columns.column(name);
    if (c == 0) out.left_in_universe = false;
    out.left.push_back(c);
  }
  out.right.clear();
  for (const std::string& name : right.elemek) {
    out.right.push_back(columns.column(name));
  }
}

bool rows_agree(const matrix& m, const std::vector<std::size_t>& columns,
                std::size_t r1, std::size_t r2) {
  const std::int32_t* a = m.row(r1);
  const std::int32_t* b = m.row(r2);
  for (const std::size_t c : columns) {
    if (a[c] != b[c]) return false;
  }
  return true;
}

// The working matrix's rows as printed. The chase prints the whole matrix
// after every equate step, and a step changes few rows: only those are
// rendered again.
class row_texts {
 public:
  explicit row_texts(std::size_t rows) : text_(rows + 1), stale_(rows + 1, 1) {}

  void mark_changed(std::size_t r) { stale_[r] = 1; }

  void print(const matrix& m, line_writer& console) {
    for (std::size_t r = 1; r <= m.rows(); ++r) {
      if (stale_[r]) {
        text_[r].clear();
        render_row(m.row(r), m.columns(), text_[r]);
        stale_[r] = 0;
      }
      console.write_line(text_[r]);
    }
  }

 private:
  std::vector<std::string> text_;
  std::vector<char> stale_;
};

void equate(matrix& m, std::size_t c, std::size_t r1, std::size_t r2,
            row_texts& texts) {
  const std::int32_t x = m.row(r1)[c];
  const std::int32_t y = m.row(r2)[c];
  if (x == y) return;
  const std::int32_t smaller = x < y ? x : y;
  const std::int32_t larger = x < y ? y : x;
  // Other rows holding the larger symbol change with the pair.
  for (std::size_t p = 1; p <= m.rows(); ++p) {
    std::int32_t& cell = m.row(p)[c];
    if (cell == larger) {
      cell = smaller;
      texts.mark_changed(p);
    }
  }
}

void apply_dependency(const resolved_dependency& dependency, matrix& m,
                      row_texts& texts, line_writer& console) {
  if (!dependency.left_in_universe) return;
  const std::size_t k = m.rows();
  for (std::size_t r1 = 1; r1 < k; ++r1) {
    for (std::size_t r2 = r1 + 1; r2 <= k; ++r2) {
      if (!rows_agree(m, dependency.left, r1, r2)) continue;
      // Every right-side name is one step with its own printout, also when
      // the values are already equal or the name has no column.
      for (const std::size_t c : dependency.right) {
        if (c != 0) equate(m, c, r1, r2, texts);
        texts.print(m, console);
        console.end_line();
      }
    }
  }
}

}  // namespace

void run_chase(const std::vector<std::string>& attributumok,
               const std::vector<fuggosegvec>& baloldalak,
               const std::vector<fuggosegvec>& jobboldalak,
               matrix& kiindulomatrix, matrix& eredmenymatrix,
               line_writer& console) {
  console.end_line();
  eredmenymatrix = kiindulomatrix;

  const universe_index columns(attributumok);
  fuggosegvec left;
  fuggosegvec right;
  resolved_dependency dependency;
  row_texts texts(eredmenymatrix.rows());
  do {
    kiindulomatrix = eredmenymatrix;
    for (std::size_t f = 0; f < baloldalak.size(); ++f) {
      left.torol();
      right.torol();
      baloldalak[f].aktfugg(left);
      jobboldalak[f].aktfugg(right);
      resolve(columns, left, right, dependency);
      apply_dependency(dependency, eredmenymatrix, texts, console);
    }
    console.end_line();
    console.text(kResultHeading);
    console.end_line();
    texts.print(eredmenymatrix, console);
  } while (eredmenymatrix != kiindulomatrix);
}
