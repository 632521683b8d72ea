#include "file_checks.h"

#include <filesystem>
#include <system_error>

bool names_directory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(path), ec);
}

bool names_same_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  // A path that does not exist yet is no file at all: the error code is set
  // and the result is false.
  return std::filesystem::equivalent(std::filesystem::path(a),
                                     std::filesystem::path(b), ec);
}
