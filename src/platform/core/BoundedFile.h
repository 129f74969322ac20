#pragma once
// Reads a file the game is given (content, a script) whole, but only a regular file of at most
// `maxBytes`: a directory, a device (/dev/zero, /dev/urandom) or a FIFO is refused at once, never
// waited on or read without end, and a file too large for what it holds is refused by its size.
#include <cstddef>
#include <string>

namespace flume {

// "" with the file's bytes in `text`, or why it cannot be read, as words that follow the file's
// name ("is a directory, not a file").
std::string readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& text);

}  // namespace flume
