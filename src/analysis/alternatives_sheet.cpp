/*
 * Fills an alternatives sheet in five budgeted stages run in a fixed order: instances for lost
 * dependencies, the Armstrong relation, the readable closure, every minimal cover and the BCNF
 * alternatives. Each stage's share is taken from what the whole budget has left when that stage
 * starts, so a stage that spends little leaves more for the later ones. The covers stage reads
 * out.readable, so the readable closure must run before it. alternatives_of_sheet gathers the
 * shown cover and BCNF schemas from an analysed sheet and hands its implied set to
 * analyse_alternatives.
 */
#include "analysis/alternatives_sheet.h"

#include <utility>

#include "analysis/armstrong_relation.h"
#include "analysis/cover.h"

namespace {

// Each part's share of what is left, in the order they run: the cheap
// ones first, so that they answer whatever the costly ones need.
constexpr std::size_t kLostShare = 8;       // of 100
constexpr std::size_t kArmstrongShare = 2;  // of 100
constexpr std::size_t kReadableShare = 60;  // of 100
constexpr std::size_t kCoversShare = 60;    // of 100, of what is left

std::size_t percent(const work_budget& b, std::size_t p) {
  // Dividing before multiplying keeps the product no larger than left() for p up to 100; e.g.
  // left() = 50,000,000 and p = 8 give 4,000,000, while any left() below 100 gives 0.
  return b.left() / 100 * p;
}

}  // namespace

alternatives_sheet analyse_alternatives(
    const dependency_set& fds, const dependency_set& lost_from,
    const std::vector<fd>& shown, const std::vector<attribute_set>& shown_bcnf,
    const std::vector<attribute_set>& schemas, std::size_t budget) {
  alternatives_sheet out;
  work_budget whole(budget);
  {
    work_budget share = whole.share(percent(whole, kLostShare));
    const dependency_set basis = closure_basis(fds, share);
    closure_cache closures(basis);
    // Starts true and is cleared whenever the share runs out, whether inside the loop or after it.
    out.lost_complete = true;
    for (const fd& f : lost_from.all()) {
      for (const std::size_t a : (f.right - f.left).members()) {
        // The break leaves only the loop over names; the outer loop moves on to the next
        // dependency, whose names also stop here at once.
        if (share.exhausted()) {
          out.lost_complete = false;
          break;
        }
        std::optional<lost_instance> found =
            instance_for_lost(closures, f.left, a, schemas, share);
        if (found) {
          out.lost.push_back({f.position, f.left, a, std::move(*found)});
        }
      }
    }
    // Catches a share used up by the last instance_for_lost call, which the check inside the loop
    // never sees.
    if (share.exhausted()) out.lost_complete = false;
  }
  {
    work_budget share = whole.share(percent(whole, kArmstrongShare));
    out.armstrong = armstrong_relation(fds, share);
  }
  {
    work_budget share = whole.share(percent(whole, kReadableShare));
    // The largest size_t as the limit lets the readable closure keep every member; the page's cut
    // to kMaxReadableDependencies happens elsewhere.
    out.readable =
        left_reduced_closure(fds, static_cast<std::size_t>(-1), share);
  }
  {
    work_budget share = whole.share(percent(whole, kCoversShare));
    out.covers =
        all_minimal_covers(out.readable, fds.width(), shown, kMaxCovers, share);
  }
  {
    // The last stage takes everything the earlier ones left.
    work_budget share = whole.share(whole.left());
    out.bcnf = all_bcnf_decompositions(closure_basis(fds, share), shown_bcnf,
                                       kMaxBcnfDecompositions, share);
  }
  out.work = whole.spent();
  return out;
}

alternatives_sheet alternatives_of_sheet(const sheet& s, std::size_t budget) {
  std::vector<fd> shown;
  if (s.design.cover) shown = s.design.cover->minimal.all();
  std::vector<attribute_set> shown_bcnf;
  if (s.design.bcnf) shown_bcnf = s.design.bcnf->schemas;
  // Without an implied set the sheet stays default: no instances, lost_complete false and every
  // optional part empty.
  if (!s.implied) return {};
  // Under multivalued dependencies preservation also lists the lost members
  // of the cover that no given dependency accounts for.
  dependency_set lost_from = given_fds(s.input);
  for (const fd& f : s.preservation.lost_implied) lost_from.add(f);
  alternatives_sheet out = analyse_alternatives(
      *s.implied, lost_from, shown, shown_bcnf, s.input.schemas, budget);
  // The Armstrong relation speaks of functional dependencies only, so it is dropped whenever
  // multivalued dependencies are present.
  if (s.multivalued) out.armstrong.reset();
  return out;
}
