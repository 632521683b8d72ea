#ifndef FELBONTO_FILE_CHECKS_H_
#define FELBONTO_FILE_CHECKS_H_

#include <string>

// Returns true when the path names an existing directory. A directory opens
// as a stream on some platforms but cannot be read.
bool names_directory(const std::string& path);

// Returns true when both paths name the same existing file, by file identity:
// another spelling, a hard link or a symbolic link counts as the same file.
bool names_same_file(const std::string& a, const std::string& b);

#endif  // FELBONTO_FILE_CHECKS_H_
