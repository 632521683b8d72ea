#ifndef FELBONTO_FILE_CHECKS_H_
#define FELBONTO_FILE_CHECKS_H_

#include <string>

// Returns true when the path names an existing directory. A directory opens
// as a stream on some platforms but cannot be read.
bool names_directory(const std::string& path);

#endif  // FELBONTO_FILE_CHECKS_H_
