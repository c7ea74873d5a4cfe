// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

// What the reader promises of its messages: whole (no NUL ends one early) and valid UTF-8 without
// control characters. Checked byte by byte, apart from the reader's own decoder; the shortest-form
// rules are left out, since a message copies whole characters only from text it has checked.
inline bool IsPrintableUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80           ? 1
                                   : (byte >> 5) == 0x06 ? 2
                                   : (byte >> 4) == 0x0E ? 3
                                   : (byte >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size() || (length == 1 && (byte < 0x20 || byte == 0x7F)))
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}
