#ifndef FELBONTO_JSON_WRITER_H_
#define FELBONTO_JSON_WRITER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Writes one JSON text, member by member, with no spaces: the commas
// between members and the escapes inside strings are its business, the
// shape is the caller's. Strings go as bytes: only '"', '\' and control
// characters are escaped, so UTF-8 names stay as typed.
class json_writer {
 public:
  json_writer& begin_object();
  json_writer& end_object();
  json_writer& begin_array();
  json_writer& end_array();
  // Names the next value of an object.
  json_writer& key(std::string_view name);

  json_writer& string(std::string_view s);
  json_writer& boolean(bool b);
  json_writer& number(long long n);
  json_writer& null();

  std::string take() { return std::move(out_); }

 private:
  // Before a value: a comma unless it is its container's first, or it
  // follows its key.
  void separate();

  std::string out_;
  // Per open container, whether it has a member yet.
  std::vector<bool> has_member_;
  bool after_key_ = false;
};

#endif  // FELBONTO_JSON_WRITER_H_
