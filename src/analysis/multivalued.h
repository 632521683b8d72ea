#ifndef FELBONTO_ANALYSIS_MULTIVALUED_H_
#define FELBONTO_ANALYSIS_MULTIVALUED_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/work_budget.h"
#include "attribute_set.h"
#include "resolved_decomposition.h"

// The chase under functional and multivalued dependencies together. A
// multivalued dependency X ->> Y holds in a relation when, for any two
// tuples that agree on X, the tuple taking X and Y from the first and the
// rest from the second is there too. In the tableau it adds rows, so the
// chase can grow exponentially; it is bounded by the budget.
struct mvd {
  attribute_set left;
  attribute_set right;
  // The given dependency it stands for (from 0, in input order).
  std::size_t position = 0;
};

// The given dependencies of both kinds, over the universe's columns, in
// input order. One whose left side names a column the universe lacks never
// applies and is left out; right-side names without a column are dropped.
struct mixed_dependencies {
  std::vector<fd> fds;
  std::vector<mvd> mvds;
};

mixed_dependencies given_mixed(const resolved_decomposition& input);

inline constexpr std::size_t kNoRowLimit = static_cast<std::size_t>(-1);

// A tableau: rows of symbols, one per column; 0 is the column's
// distinguished symbol (a), any other a nondistinguished one (b).
using tableau_row = std::vector<std::uint32_t>;

// One step of the chase that changed the tableau. Rows and columns count
// from 1, as the console numbers them.
struct mixed_step {
  // A row added by a multivalued dependency; otherwise an equate.
  bool added = false;
  std::size_t pass = 0;        // from 1
  std::size_t dependency = 0;  // its position in the input, from 0
  // The pair that agrees on the left side. An added row takes the left and
  // right side from row1 and the rest from row2.
  std::size_t row1 = 0;
  std::size_t row2 = 0;
  // Equate: in `column` every `before` became `after` in `changed_rows`.
  std::size_t column = 0;
  std::uint32_t before = 0;
  std::uint32_t after = 0;
  std::vector<std::size_t> changed_rows;
  // Added: the new row's number and its symbols as it was added.
  std::size_t row = 0;
  tableau_row values;
};

// What stopped a chase before its fixpoint: its row limit, the cells a
// page can hold (a row limit set by the width), or its work budget.
enum class chase_limit { none, rows, cells, work };

// Chases `rows` to a fixpoint, applying the dependencies in input order,
// pass after pass: a functional dependency equates symbols (the larger
// becomes the smaller throughout its column); a multivalued one adds the
// row it asks for, unless the tableau holds it. Rows keep their places;
// rows that become equal stay. Each change goes to `steps` when given.
// False when the budget runs out first, or a row past `max_rows` is due;
// `stopped`, when given, says which (none when true).
bool chase_with_mvds(const mixed_dependencies& given,
                     std::vector<tableau_row>& rows, work_budget& budget,
                     std::vector<mixed_step>* steps = nullptr,
                     std::size_t max_rows = kNoRowLimit,
                     chase_limit* stopped = nullptr);

// The matrix test under both kinds, step by step: row r (from 1) holds a in
// its schema's columns and r elsewhere, as the console's starting matrix.
struct mixed_chase {
  std::vector<tableau_row> start;
  std::vector<mixed_step> steps;
  std::vector<tableau_row> rows;
  bool lossless = false;
  // Where the first all-a row appears: after this many steps (0 when a
  // starting row is all a already), and its number; 0 when none does.
  std::size_t first_all_a = 0;
  std::size_t all_a_row = 0;
  // Stopped by the budget or the row limit after an all-a row appeared:
  // lossless, the steps and rows as far as the chase got.
  bool cut = false;
  // What stopped it, when cut.
  chase_limit limit = chase_limit::none;
};

// Rows a chase of the page's may hold, and cells: the stepper shows each
// row added, and the page holds them; a chase that needs more is too
// large.
inline constexpr std::size_t kMaxChaseRows = 20'000;
inline constexpr std::size_t kMaxChaseCells = 2'000'000;

inline std::size_t max_chase_rows(std::size_t width) {
  return width == 0 ? kMaxChaseRows
                    : std::min(kMaxChaseRows, kMaxChaseCells / width);
}

// Which of the two a chase of `width` columns meets first.
inline chase_limit row_limit_of(std::size_t width) {
  return max_chase_rows(width) < kMaxChaseRows ? chase_limit::cells
                                               : chase_limit::rows;
}

// Unknown past the budget or past `max_rows` rows, unless an all-a row
// appeared before (then `cut`). `stopped`, when given, says which limit
// the chase reached (rows for `max_rows`), none when it reached its
// fixpoint.
std::optional<mixed_chase> chase_decomposition(
    const std::vector<attribute_set>& schemas, const mixed_dependencies& given,
    std::size_t width, work_budget& budget, std::size_t max_rows = kNoRowLimit,
    chase_limit* stopped = nullptr);

// The chase as a teacher shows it: a lossless one ends with the step that
// builds its first all-a row, where the verdict is decided, and holds the
// rows the steps kept leave (no longer `cut`: nothing shown is missing).
// A lossy chase stays whole: its last matrix is the counterexample.
void stop_at_first_all_a(mixed_chase& chase);

// The steps (from 1, ascending) that build a lossless chase's first all-a
// row: walking back from it, a step is kept when it set a cell that row, or
// a step kept after it, reads: an added row reads its pair's cells and their
// left side, an equate the pair's left side and column. Empty for a lossy
// chase or a starting row of a only.
std::vector<std::size_t> all_a_derivation(const mixed_chase& chase,
                                          const mixed_dependencies& given);

// A row of a only found by combining the rows' a's alone, when the chase
// is too large to run: each row is the set of columns where it holds a,
// two rows agree on X when both hold a there, and only rows no other row
// covers are kept (a row with more a's does all a row with fewer does).
// Every combination is a step of the chase, so true proves the
// decomposition lossless; false says nothing (rows can also agree on b's),
// and neither does running out of the budget.
bool all_a_by_patterns(const std::vector<attribute_set>& schemas,
                       const mixed_dependencies& given, std::size_t width,
                       work_budget& budget);

// The matrix test under both kinds as far as it goes: the chase within
// half the budget and the row limit for `width`, and where that is too
// large, the proof from the rows' a's within a quarter of what is left.
struct mixed_lossless {
  std::optional<mixed_chase> chase;
  bool proven_lossless = false;
  // What stopped the chase short of its fixpoint (rows, cells or work);
  // none when it reached it.
  chase_limit limit = chase_limit::none;

  // Lossless or lossy; unknown when neither decided.
  std::optional<bool> verdict() const {
    if (chase) return chase->lossless;
    if (proven_lossless) return true;
    return std::nullopt;
  }
};

mixed_lossless decide_lossless(const std::vector<attribute_set>& schemas,
                               const mixed_dependencies& given,
                               std::size_t width, work_budget& budget);

// Whether left -> right (or left ->> right, when `multivalued`) follows
// from the dependencies: the chase of two rows that agree exactly on left.
// Unknown past the budget.
std::optional<bool> implies_by_chase(const mixed_dependencies& given,
                                     std::size_t width,
                                     const attribute_set& left,
                                     const attribute_set& right,
                                     bool multivalued, work_budget& budget);

#endif  // FELBONTO_ANALYSIS_MULTIVALUED_H_
