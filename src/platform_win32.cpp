#include "platform.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

void pause_console(std::ostream& console) {
  console.flush();
  // PAUSE is the command interpreter's own: it prints its prompt and waits
  // for a key. Its result tells nothing useful.
  static_cast<void>(std::system("PAUSE"));
}

bool text_mode_translates_line_ends() { return true; }

bool console_is_terminal() {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

// Windows has no signal for a closed pipe or a size limit: writes fail.
void let_writes_fail() {}

void write_standard_output_unchanged() { _setmode(_fileno(stdout), _O_BINARY); }

std::size_t memory_available() {
  MEMORYSTATUSEX status;
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) {
    return std::numeric_limits<std::size_t>::max();
  }
  const DWORDLONG limit = status.ullTotalPhys < status.ullAvailVirtual
                              ? status.ullTotalPhys
                              : status.ullAvailVirtual;
  return limit > std::numeric_limits<std::size_t>::max()
             ? std::numeric_limits<std::size_t>::max()
             : static_cast<std::size_t>(limit);
}

bool reads_interactively(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool device = GetFileType(file) == FILE_TYPE_CHAR;
  CloseHandle(file);
  return device;
}

bool same_file(const std::string& input_path, const std::string& output_path) {
  std::error_code ec;
  // A path that does not exist yet is no file at all: the error code is set
  // and the result is false.
  return std::filesystem::equivalent(std::filesystem::path(input_path),
                                     std::filesystem::path(output_path), ec);
}

// The C runtime gives a closed standard handle no descriptor a file could
// take: nothing to do.
void open_standard_descriptors() {}

namespace {

bool same_identity(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x;
  BY_HANDLE_FILE_INFORMATION y;
  if (a == INVALID_HANDLE_VALUE || a == nullptr || b == INVALID_HANDLE_VALUE ||
      b == nullptr) {
    return false;
  }
  if (GetFileType(a) != FILE_TYPE_DISK || GetFileType(b) != FILE_TYPE_DISK) {
    return false;
  }
  return GetFileInformationByHandle(a, &x) &&
         GetFileInformationByHandle(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
         x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

}  // namespace

standard_streams standard_streams_writing_to(const std::string& path) {
  const HANDLE file = CreateFileA(
      path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  standard_streams out;
  out.output = same_identity(file, GetStdHandle(STD_OUTPUT_HANDLE));
  out.error = same_identity(file, GetStdHandle(STD_ERROR_HANDLE));
  CloseHandle(file);
  return out;
}
