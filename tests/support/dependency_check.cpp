#include "dependency_check.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/cover.h"
#include "analysis/sheet.h"
#include "input_source.h"
#include "reader.h"
#include "run_observer.h"

namespace {

constexpr std::size_t kBruteForceNames = 10;

// Brute force works on plain bit masks over the universe, with a closure
// written apart from the library's: apply every dependency until nothing
// changes.
using mask = std::uint32_t;

struct plain_fd {
  mask left = 0;
  mask right = 0;
};

mask to_mask(const attribute_set& s) {
  mask m = 0;
  for (const std::size_t c : s.members()) m |= mask{1} << c;
  return m;
}

mask plain_closure(mask x, const std::vector<plain_fd>& fds) {
  for (bool grew = true; grew;) {
    grew = false;
    for (const plain_fd& f : fds) {
      if ((f.left & ~x) == 0 && (f.right & ~x) != 0) {
        x |= f.right;
        grew = true;
      }
    }
  }
  return x;
}

bool subset(mask a, mask b) { return (a & ~b) == 0; }

// The minimal superkeys of `relation` under `fds`, by trying every subset.
std::vector<mask> brute_keys(mask relation, const std::vector<plain_fd>& fds) {
  std::vector<mask> superkeys;
  for (mask x = relation;; x = (x - 1) & relation) {
    if (subset(relation, plain_closure(x, fds))) superkeys.push_back(x);
    if (x == 0) break;
  }
  std::vector<mask> keys;
  for (const mask k : superkeys) {
    bool minimal = true;
    for (const mask other : superkeys) {
      if (other != k && subset(other, k)) minimal = false;
    }
    if (minimal) keys.push_back(k);
  }
  return keys;
}

std::vector<mask> sorted(std::vector<mask> v) {
  std::sort(v.begin(), v.end());
  return v;
}

std::string check_relation(const relation_analysis& r,
                           const std::vector<plain_fd>& fds,
                           const std::string& what) {
  const mask relation = to_mask(r.names);
  // Within the relation, X+ is what the projection derives from X.
  auto within = [&](mask x) { return plain_closure(x, fds) & relation; };
  std::vector<mask> keys;
  if (r.keys) {
    for (const attribute_set& k : *r.keys) keys.push_back(to_mask(k));
    for (const mask k : keys) {
      if (!subset(k, relation) || within(k) != relation) {
        return what + ": a key is no superkey";
      }
      for (mask b = k; b != 0; b &= b - 1) {
        if (within(k & ~(b & (~b + 1))) == relation) {
          return what + ": a key is not minimal";
        }
      }
    }
    if (sorted(keys) != sorted(brute_keys(relation, fds))) {
      return what + ": the keys differ from every minimal superkey";
    }
  }
  mask primes = 0;
  for (const mask k : keys) primes |= k;
  auto violates = [&](const normal_form& f, bool third) {
    const mask x = to_mask(f.witness_left);
    const mask a = mask{1} << f.witness_right;
    return subset(x, relation) && within(x) != relation &&
           subset(a, relation) && (within(x) & a) && !(x & a) &&
           (!third || !(primes & a));
  };
  if (r.bcnf && !r.bcnf->holds && !violates(*r.bcnf, false)) {
    return what + ": the BCNF witness does not violate BCNF";
  }
  if (r.third && !r.third->holds && !violates(*r.third, true)) {
    return what + ": the 3NF witness does not violate 3NF";
  }
  if (r.bcnf && r.third && r.bcnf->holds && !r.third->holds) {
    return what + ": in BCNF but not in 3NF";
  }
  for (mask x = relation;; x = (x - 1) & relation) {
    const mask derived = within(x) & ~x;
    if (derived != 0 && within(x) != relation) {
      if (r.bcnf && r.bcnf->holds) return what + ": BCNF holds wrongly";
      if (r.third && r.third->holds && r.keys && (derived & ~primes) != 0) {
        return what + ": 3NF holds wrongly";
      }
    }
    if (x == 0) break;
  }
  return {};
}

std::string check_cover(const relation_analysis& r,
                        const std::vector<plain_fd>& fds) {
  if (!r.cover) return {};
  const mask relation = to_mask(r.names);
  std::vector<plain_fd> cover;
  for (const projected_dependency& p : *r.cover) {
    cover.push_back({to_mask(p.left), to_mask(p.right)});
  }
  for (mask x = relation;; x = (x - 1) & relation) {
    if ((plain_closure(x, fds) & relation) != plain_closure(x, cover)) {
      return "a minimal cover differs from the projection";
    }
    if (x == 0) break;
  }
  for (std::size_t i = 0; i < cover.size(); ++i) {
    std::vector<plain_fd> others = cover;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
    if (subset(cover[i].right, plain_closure(cover[i].left, others))) {
      return "a minimal cover keeps a redundant dependency";
    }
  }
  return {};
}

// Every set the library takes closures under must be equivalent to the
// given one; a minimal cover must also be left-reduced and irredundant.
std::string check_whole_cover(const dependency_set& given,
                              const std::vector<plain_fd>& fds) {
  const mask all = (mask{1} << given.width()) - 1;
  auto plain = [](const dependency_set& s) {
    std::vector<plain_fd> out;
    for (const fd& f : s.all())
      out.push_back({to_mask(f.left), to_mask(f.right)});
    return out;
  };
  auto equivalent = [&](const std::vector<plain_fd>& other) {
    for (mask x = all;; x = (x - 1) & all) {
      if (plain_closure(x, fds) != plain_closure(x, other)) return false;
      if (x == 0) break;
    }
    return true;
  };
  work_budget budget(kUnlimitedWork);
  if (!equivalent(plain(closure_basis(given, budget)))) {
    return "the closure basis is not equivalent to the dependencies";
  }
  const std::optional<dependency_set> cover = minimal_cover(given, budget);
  if (!cover) return "no minimal cover within an unlimited budget";
  const std::vector<plain_fd> c = plain(*cover);
  if (!equivalent(c)) return "the minimal cover is not equivalent";
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (i > 0 && c[i].left == c[i - 1].left) {
      return "the minimal cover repeats a left side";
    }
    for (mask b = c[i].left; b != 0; b &= b - 1) {
      const mask smaller = c[i].left & ~(b & (~b + 1));
      if (subset(c[i].right, plain_closure(smaller, fds))) {
        return "the minimal cover keeps an extraneous left-side name";
      }
    }
    for (mask a = c[i].right; a != 0; a &= a - 1) {
      std::vector<plain_fd> others = c;
      others[i].right &= ~(a & (~a + 1));
      if (subset(a & (~a + 1), plain_closure(c[i].left, others))) {
        return "the minimal cover keeps a redundant dependency";
      }
    }
  }
  return {};
}

// Preservation by definition: the union of every schema's projection
// (X -> X+ & Ri for each X within Ri) must imply each dependency.
std::string check_preservation_by_projection(const sheet& a,
                                             const std::vector<plain_fd>& fds) {
  std::vector<plain_fd> projected;
  for (const attribute_set& schema : a.input.schemas) {
    const mask r = to_mask(schema);
    for (mask x = r;; x = (x - 1) & r) {
      projected.push_back({x, plain_closure(x, fds) & r});
      if (x == 0) break;
    }
  }
  for (const dependency_preservation& p : a.preservation.dependencies) {
    const resolved_dependency& d = a.input.dependencies[p.position];
    if (!d.applicable) continue;
    const std::size_t width = a.input.width();
    const mask lost = to_mask(set_of(d.right, width)) &
                      ~plain_closure(to_mask(set_of(d.left, width)), projected);
    if (lost != to_mask(p.lost)) {
      return "preservation differs from the projections' for dependency " +
             std::to_string(p.position + 1);
    }
  }
  return {};
}

}  // namespace

decomposition read_decomposition(const std::string& text) {
  std::istringstream in(text);
  input_source source(in);
  std::ostringstream echo;
  run_observer nobody;
  return read_input(source, echo, line_ends::join_crlf, nobody);
}

std::string check_dependency_analysis(const decomposition& input) {
  const sheet a = analyse_sheet(input);
  if (a.input.width() > kBruteForceNames) return {};
  const dependency_set given = given_fds(a.input);
  std::vector<plain_fd> fds;
  for (const fd& f : given.all()) {
    fds.push_back({to_mask(f.left), to_mask(f.right)});
  }
  std::string error = check_relation(a.whole, fds, "the universe");
  if (error.empty()) error = check_whole_cover(given, fds);
  for (std::size_t i = 0; i < a.components.size() && error.empty(); ++i) {
    const std::string what = "schema " + std::to_string(i + 1);
    error = check_relation(a.components[i], fds, what);
    if (error.empty()) {
      error = check_cover(a.components[i], fds);
      if (!error.empty()) error = what + ": " + error;
    }
  }
  if (error.empty()) {
    error = check_preservation_by_projection(a, fds);
  }
  return error;
}
