#ifndef FELBONTO_LISTING_H_
#define FELBONTO_LISTING_H_

#include <vector>

#include "attribute_lists.h"

class line_writer;

// Prints what the reader stored: "relaciosemak:" with one line per schema,
// "fuggosegek:" with one line per left side, "Y:" with one line per right
// side, each list followed by an empty line and the last by two. The first
// label continues whatever line the parse trace left open.
void write_listing(const std::vector<relszetvagas>& relaciosemak,
                   const std::vector<fuggosegvec>& baloldalak,
                   const std::vector<fuggosegvec>& jobboldalak,
                   line_writer& console);

#endif  // FELBONTO_LISTING_H_
