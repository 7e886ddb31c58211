// A file's bytes with stretches of its text replaced and every other byte
// kept as it was: its encoding, a BOM, its line ends, even mixed ones, which
// decoding and encoding the whole text again would not keep.
#pragma once

#include "core/filecodec.h"
#include "markup/textpattern.h"

#include <QByteArray>

#include <optional>
#include <vector>

// raw: the file's bytes; decoded: decodeFileText(raw); edits: stretches of
// decoded.text (byte offsets, in order, not overlapping) with what replaces
// them (UTF-8, LF line breaks), written in the file's encoding and line ends.
// nullopt when the text cannot be matched back to the bytes piece by piece
// (a character set that shifts state), so that no wrong byte is written.
std::optional<QByteArray> replaceInFileBytes(const QByteArray &raw, const DecodedText &decoded,
                                             const std::vector<TextPattern::Match> &edits);
