/*
 * Reports whether a path names a directory; any filesystem error reads as false.
 */
#include "file_checks.h"

#include <filesystem>
#include <system_error>

bool names_directory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(path), ec);
}
