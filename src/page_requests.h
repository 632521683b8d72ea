#ifndef FELBONTO_PAGE_REQUESTS_H_
#define FELBONTO_PAGE_REQUESTS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/multivalued_sheet.h"
#include "analysis/sheet.h"
#include "decomposition.h"
#include "page_documents.h"

// Every request of the page answered as JSON documents (page_documents.h,
// which only writes what is found here): the early verdict, the run's
// parts "multivalued", "sheet" and "fourth", and beside the run a student's
// answer judged, whether one dependency follows, and the closure of a set. Each
// takes the input as the page reads it ("->>" multivalued) and answers under
// the same dependencies as the sheet: the functional ones that both kinds
// imply, and both kinds where a multivalued answer is asked for. Sets arrive as
// universe columns from 0, each as [count, columns...]; a malformed one or a
// column outside the universe gives {"status":"unreadable"}.

// The chase under both kinds of the input as the console reads it, when it
// has a "->>" line (chase_multivalued): one page request chases once, and
// its early verdict, its part "multivalued" and its part "fourth" all read
// this chase. None for an input without such a line.
std::optional<multivalued_sheet> chase_request(const decomposition& as_read);

// The page's early verdict for the input as the console reads it: the fast
// verdict, or for an input with "->>" that of `chased`, too large when the
// chase decided none within its budget.
std::string verdict_request(const decomposition& as_read,
                            const std::optional<multivalued_sheet>& chased);

// The run's part "multivalued" from `chased`, or null for none. With
// `shown`, also the chase under both kinds that the page steps through in
// place of the console's.
std::string multivalued_request(const std::optional<multivalued_sheet>& chased,
                                page_chase* shown = nullptr);

// The run's part "fourth": 4NF added to `chased` within what its chase left
// of the budget (add_fourth_normal_forms), or null for none.
std::string fourth_request(std::optional<multivalued_sheet>& chased);

// The run's part "sheet" for the input as the console reads it, under the
// functional dependencies both kinds imply where it has "->>".
std::string sheet_request(const decomposition& as_read);

// The same in two steps, for a run that keeps its sheet for the part
// "alternatives": the sheet analysed, then its document.
sheet page_sheet(const decomposition& as_read);
std::string sheet_request(const sheet& analysed);

// The run's part "alternatives" of its analysed sheet (alternatives_sheet.h):
// the instances of its lost dependencies, the Armstrong relation, every
// minimal cover, the BCNF decompositions of other split orders and F+,
// under the same functional dependencies as the sheet.
std::string alternatives_request(const sheet& analysed);

// `task` "cover" ([left, right] per dependency), or "3nf", "bcnf" or
// "4nf" for a decomposition (a set per schema); another name is
// unreadable.
std::string judge_request(const decomposition& page, const std::string& task,
                          const std::int32_t* answer, std::size_t count);

// `dependency`: [multivalued (0 or 1), left, right]. Where it does not
// follow, with the relation that shows it: on an input without "->>" and a
// functional dependency asked, the two rows that agree exactly on left+;
// otherwise the rows the chase of two rows agreeing on left builds, which
// satisfy every given dependency of either kind.
std::string implication_request(const decomposition& page,
                                const std::int32_t* dependency,
                                std::size_t count);

// `left`: X, as its columns alone (no count).
std::string closure_request(const decomposition& page, const std::int32_t* left,
                            std::size_t count);

// Whether `typed` ([left, right] per dependency, as a cover answer) is
// equivalent to the functional dependencies the sheet works under, with a
// witness each way that fails (equivalence_document).
std::string equivalence_request(const decomposition& page,
                                const std::int32_t* typed, std::size_t count);

#endif  // FELBONTO_PAGE_REQUESTS_H_
