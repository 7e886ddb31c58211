// Reads a text file the way the hotkey compiler does:
// through a line buffer of 300 characters, so at most 299 characters at a
// time. A piece ends after a line feed or after 299 characters, whichever
// comes first; a longer line is thus read as several lines. A CR LF line end
// reads as a line feed (a CR elsewhere is an ordinary character). The last
// piece of a file without a trailing line feed is a line too. Every other
// byte, NUL and bytes of 128 and above included, is an ordinary character.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

constexpr std::size_t kLineBufferSize = 300;
constexpr std::size_t kMaxLinePiece = kLineBufferSize - 1;

class LineReader {
public:
    explicit LineReader(std::istream &in) : in_(in) {}

    // Reads the next piece into `piece` (line feed kept, if it was read).
    // Returns false, with `piece` empty, at the end of the file.
    bool next(std::string &piece);

private:
    std::istream &in_;
};
