#ifndef FELBONTO_PAGE_DOCUMENTS_H_
#define FELBONTO_PAGE_DOCUMENTS_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/alternatives_sheet.h"
#include "analysis/counterexample_rows.h"
#include "analysis/equivalence.h"
#include "analysis/explanation.h"
#include "analysis/judge.h"
#include "analysis/multivalued_sheet.h"
#include "analysis/sheet.h"
#include "decomposition.h"
#include "felbonto.h"
#include "run_log.h"
#include "verdict.h"

// The JSON documents the page reads, written from what the analyses found
// (page_requests.h runs them): its whole contract with the library
// beside the flat arrays of records and cells. Sets of attributes are
// arrays of universe columns from 0, in ascending order, as the run
// document's "universe" lists the names; dependencies and schemas are
// numbered from 0 in input order. tests/page_documents pins each
// document of a small input as text.

// The verdict alone (fast_verdict), with how many schemas and dependencies
// were read:
//   {"status":"complete","lossless":b,"zeroRow":n,"schemas":n,
//    "dependencies":n}
std::string verdict_document(const verdict& v, const decomposition& input);

// What a part past its budget says: {"status":"too_large"}.
std::string too_large_document();

// What a run refused before reading: {"status":"utf16_input"}.
std::string utf16_document();

// The chase the page steps through in place of the console's for an input
// with "->>": the one under both kinds, as a run log's records
// (report_mixed_chase).
struct page_chase {
  // Null when the chase was too large to run: then it has no steps.
  std::unique_ptr<run_log> log;
  // Unknown when too large, unless a row of a only was found without it.
  std::optional<bool> lossless;
  std::optional<all_a_point> first_all_a;
  // The record positions (from 1) that build the first all-a row.
  std::vector<std::size_t> derivation;
  // What stopped the chase short of its fixpoint, when too large.
  chase_limit limit = chase_limit::none;
};

// A run: its status ("complete", "read_failed", "out_of_memory"), verdict
// and counts, the names of the record fields and kinds and of every warning
// kind, the cell value of a row not added yet ("absentCell"), the input as
// the page reads it (schemas, universe, and dependencies, each with its
// "kind", "fd" or "mvd", and a multivalued one's right side without the
// ">" the console reads), the first all-a position and row when complete,
// and the warnings (each name and hint cut to its first 200 bytes at a
// character's start, with "fullName" and "fullHint" when cut, while those
// stay within a megabyte in all, and "cut": true on a warning past that).
// With `shown`, the verdict, counts and first all-a row are that chase's,
// "lossless" null when unknown, with its "derivation" ({"status":"found",
// "positions"} when lossless, else null), "repair": null, and "chaseLimit"
// ("rows", "cells" or "work") when it was too large.
std::string run_document(const run_result& result, const run_log& log,
                         bool transcript_cut,
                         const page_chase* shown = nullptr);

// Why the verdict holds: {"firstAllA", "firstAllARow", "derivation":
// {"status","positions"}, "repair":{"status","schema"[,"input","lossless"]}}
// with each status "found", "not_applicable" or "too_large".
std::string explanation_document(const run_explanation& e);

// Preservation, keys, normal forms and the design, every part under the
// sheet's functional dependencies (the given ones, or on an input with
// "->>" those both kinds imply, written flat as "implied" like "resolved",
// or null when unknown, and then so is every part): {["implied",]
// "resolved",
// "preservation", "whole", "components", "binary", "design"}, each relation
// with its "bcnf", "thirdNf" and "secondNf" ({"holds"} or a witness "lhs"
// -> "rhs"); a part that is unknown is null. "resolved" is flat
// ({"applicable", "starts", "columns"}: dependency i's sides are
// columns[starts[2i], starts[2i+1]) and columns[starts[2i+1],
// starts[2i+2])); "preservation" lists the positions of the dependencies
// that lose a name in "lost", and on an input with "->>" in "lostImplied"
// the lost members of the cover that no lost given one accounts for. "design"
// holds the minimal cover with its steps ("cover"), the 3NF synthesis
// ("synthesis") and the BCNF decomposition ("bcnf": its split tree, schemas and
// lost dependencies).
std::string sheet_document(const sheet& s);

// A student's answer judged: {"status":"judged","defect":d} with d one of
// "none", "not-equivalent", "not-minimal", "not-covering", "not-3nf",
// "not-bcnf", "not-4nf", "lossy", "not-preserving", and the witness where
// there is one ("dependency", "inAnswer", "name", "schema", and for 4NF
// "kind", "fd" or "mvd"); {"status":"unreadable"} for a cover member
// without a left side, as for an answer that cannot be read; or
// {"status":"too_large"}.
std::string judgement_document(const std::optional<judgement>& j);

// An input with multivalued dependencies (multivalued_sheet.h):
// {"status":"complete"|"too_large"}. The chase itself reaches the page as
// the run's records (page_chase), and 4NF as the part "fourth".
std::string multivalued_document(const multivalued_sheet& m);

// The part "fourth" of a sheet with 4NF added (add_fourth_normal_forms),
// which the page reads after the sheet:
// {"fourthNf":[whole, then each schema: {"holds"[,"lhs","rhs","kind"]} or
// null], "decomposition":{"schemas","splits"} or null}.
std::string fourth_document(const multivalued_sheet& m);

// Whether a dependency follows: {"status":"judged","holds":b} or
// {"status":"too_large"}.
std::string implication_document(const std::optional<bool>& holds);

// The same, and where it does not follow, "counterexample": the relation
// that shows it, [rows], a row an array of values per universe column
// (small numbers; equal numbers in a column are equal values), or null
// when the verdict came without it; or
// {"status":"too_large"}.
std::string implication_document(const std::optional<bool>& holds,
                                 const std::optional<refutation>& rows);

// Instances and alternatives (alternatives_sheet.h): {"lost":[{"position",
// "left","right","rows","projections":[rows per schema, over the schema's
// columns in ascending order],"join":rows or null}],"lostComplete":b,
// "armstrong":rows or null,"covers":{"list":[[{"left","right",
// "position"}]],"complete":b},"bcnf":{"list":[[schema columns]],
// "complete":b},"readable":{"dependencies":[{"left","right","position"}],
// "total":n,"complete":b} or null}; rows as in the implication document.
std::string alternatives_document(const alternatives_sheet& a);

// Two dependency sets compared: {"status":"judged","equivalent":b,
// "witnesses":[{"from":"given"|"typed","dependency":{"left","right",
// "position"},"rows"}]}, or {"status":"too_large"}.
std::string equivalence_document(const std::optional<equivalence>& e);

// X+ and, where given (an input with "->>"), the dependency basis of X:
// {"status":"judged","closure":[columns][,"basis":[[columns]...]]} with X+
// under both kinds and the basis's blocks outside X; or
// {"status":"too_large"} when `closure` is unknown.
std::string closure_document(const std::optional<attribute_set>& closure,
                             const std::vector<attribute_set>* basis);

#endif  // FELBONTO_PAGE_DOCUMENTS_H_
