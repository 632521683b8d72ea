#ifndef FELBONTO_ATTRIBUTE_LISTS_H_
#define FELBONTO_ATTRIBUTE_LISTS_H_

#include <string>
#include <vector>

class line_writer;

// An attribute name is any byte string, the empty one included. Two names are
// the same attribute exactly when they are equal byte strings: nothing trims,
// folds case or otherwise normalises a name.

// One component schema of the decomposition: the names of one schema line, in
// the order written. Duplicates and empty names are kept as appended.
class relszetvagas {
 public:
  std::vector<std::string> elemek;

  // Appends a copy of the name.
  void berak(const std::string& name) { elemek.push_back(name); }
  void torol() { elemek.clear(); }
  // Writes the names run together, then a line end.
  void kiir(line_writer& console) const;
  // The target receives copies of this list's names in place of its own.
  void aktrelsema(relszetvagas& target) const { target.elemek = elemek; }
};

// One side of a functional dependency; behaves exactly like relszetvagas.
class fuggosegvec {
 public:
  std::vector<std::string> elemek;

  void berak(const std::string& name) { elemek.push_back(name); }
  void torol() { elemek.clear(); }
  void kiir(line_writer& console) const;
  void aktfugg(fuggosegvec& target) const { target.elemek = elemek; }
};

#endif  // FELBONTO_ATTRIBUTE_LISTS_H_
