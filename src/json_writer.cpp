/*
 * Builds the JSON text in out_ by appending at each call. Every value first calls separate, which
 * reads the has_member_ stack (one flag per open container) and the after_key_ flag to decide
 * whether a comma goes before it.
 */
#include "json_writer.h"

void json_writer::separate() {
  // The key already took the comma and counted as the container's member, so the value after it
  // must add neither.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (has_member_.empty()) return;
  if (has_member_.back()) out_.push_back(',');
  has_member_.back() = true;
}

json_writer& json_writer::begin_object() {
  separate();
  out_.push_back('{');
  has_member_.push_back(false);
  return *this;
}

json_writer& json_writer::end_object() {
  out_.push_back('}');
  has_member_.pop_back();
  return *this;
}

json_writer& json_writer::begin_array() {
  separate();
  out_.push_back('[');
  has_member_.push_back(false);
  return *this;
}

json_writer& json_writer::end_array() {
  out_.push_back(']');
  has_member_.pop_back();
  return *this;
}

json_writer& json_writer::key(std::string_view name) {
  // The name is written through string, which calls separate, so the comma lands before the key
  // rather than before its value.
  string(name);
  out_.push_back(':');
  after_key_ = true;
  return *this;
}

json_writer& json_writer::string(std::string_view s) {
  separate();
  out_.push_back('"');
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out_.push_back('\\');
      out_.push_back(c);
    } else if (u < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      out_ += "\\u00";
      out_.push_back(kHex[u >> 4]);
      out_.push_back(kHex[u & 0xF]);
    } else {
      out_.push_back(c);
    }
  }
  out_.push_back('"');
  return *this;
}

json_writer& json_writer::boolean(bool b) {
  separate();
  out_ += b ? "true" : "false";
  return *this;
}

json_writer& json_writer::number(long long n) {
  separate();
  out_ += std::to_string(n);
  return *this;
}

json_writer& json_writer::null() {
  separate();
  out_ += "null";
  return *this;
}
