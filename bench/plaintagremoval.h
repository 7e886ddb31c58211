// The baseline the tag-removal benchmarks compare with: one plain pass that
// copies everything outside "<...>" with std::string find and append.
#pragma once

#include <string>

inline std::string plainTagRemoval(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = text.find('<', pos);
        const std::size_t close = open == std::string::npos ? open : text.find('>', open);
        if (close == std::string::npos) {
            out.append(text, pos, std::string::npos);
            return out;
        }
        out.append(text, pos, open - pos);
        pos = close + 1;
    }
}
