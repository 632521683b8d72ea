#ifndef FELBONTO_PLATFORM_H_
#define FELBONTO_PLATFORM_H_

#include <ostream>

// Waits for a key press before the program ends, as the Windows command
// interpreter's PAUSE does. `console` is where a prompt goes, if the platform
// prints one itself; everything before it must already be flushed.
void pause_console(std::ostream& console);

// Returns true where text-mode file streams turn a CR LF pair into one line
// end themselves, so the reader need not.
bool text_mode_translates_line_ends();

#endif  // FELBONTO_PLATFORM_H_
