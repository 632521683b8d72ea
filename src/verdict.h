#ifndef FELBONTO_VERDICT_H_
#define FELBONTO_VERDICT_H_

#include <cstddef>

#include "matrix.h"

struct verdict {
  bool lossless = true;
  // The first row of all zeros, from 1; 0 when there is none (also when the
  // matrix has no rows, which counts as lossless).
  std::size_t zero_row = 0;
};

// Lossless when some row holds 0 in every column, or there are no rows.
verdict decide(const matrix& final_matrix);

#endif  // FELBONTO_VERDICT_H_
