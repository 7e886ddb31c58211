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
        piece.push_back(std::char_traits<char>::to_char_type(c));
        if (piece.back() == '\n')
            break;
    }
    return !piece.empty();
}
