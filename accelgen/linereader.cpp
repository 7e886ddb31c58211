#include "accelgen/linereader.h"

#include <streambuf>

bool LineReader::next(std::string &piece)
{
    piece.clear();
    std::streambuf *buffer = in_.rdbuf();
    if (buffer == nullptr)
        return false;
    while (piece.size() < kMaxLinePiece) {
        const auto c = buffer->sbumpc();
        if (std::char_traits<char>::eq_int_type(c, std::char_traits<char>::eof()))
            break;
        // A CR LF line end reads as a line feed, as the files' text mode does
        // on systems with CR LF text, so the CR takes no place in a piece.
        if (std::char_traits<char>::to_char_type(c) == '\r' &&
            std::char_traits<char>::eq_int_type(buffer->sgetc(), std::char_traits<char>::to_int_type('\n')))
            continue;
        piece.push_back(std::char_traits<char>::to_char_type(c));
        if (piece.back() == '\n')
            break;
    }
    return !piece.empty();
}
