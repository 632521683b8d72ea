#ifndef FELBONTO_FAST_VERDICT_H_
#define FELBONTO_FAST_VERDICT_H_

#include "decomposition.h"
#include "verdict.h"

// The chase's verdict without its steps: each column's symbols are merged
// in a union-find structure (the distinguished symbol a always the class's
// representative) instead of rewriting the column, until no dependency
// merges anything. Equating in the chase renames every occurrence of a
// value, so its final matrix holds one value per class, 0 exactly for the
// class of a: the verdict and the first all-a row are the chase's own.
// Nothing is printed or kept, so a front end can show the verdict before
// it builds the steps.
verdict fast_verdict(const decomposition& input);

#endif  // FELBONTO_FAST_VERDICT_H_
