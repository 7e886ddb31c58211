#include "core/declaredcharset.h"

#include "common/utf8.h"
#include "core/bytewriter.h"
#include "core/charsetlabels.h"
#include "core/iconvconverter.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <vector>

namespace {

const char kUtf8[] = "UTF-8";

// What a page's markup is written in: every set a page may declare must read
// these bytes as themselves.
const char kMarkupBytes[] = "\t\n\r !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                            "abcdefghijklmnopqrstuvwxyz{|}~";

std::optional<QByteArray> convertAll(IconvConverter &converter, const char *data, qsizetype size)
{
    ByteWriter out(size + size / 2 + 64);
    if (converter.convert(data, size, out) != IconvConverter::Stop::End)
        return std::nullopt;
    converter.finish(out);
    return out.take();
}

// The one character a byte reads as on its own, or nothing.
std::optional<char32_t> singleCharacter(const QByteArray &utf8)
{
    const auto *s = reinterpret_cast<const uchar *>(utf8.constData());
    if (utf8.isEmpty() || Utf8::sequenceLength(s, utf8.size()) != utf8.size())
        return std::nullopt;
    return Utf8::decode(s, int(utf8.size()));
}

} // namespace

const DeclaredCharset *DeclaredCharset::find(QByteArrayView label)
{
    const std::optional<CharsetName> name = charsetForLabel(label);
    if (!name || name->iconvName.isEmpty())
        return nullptr;
    static std::mutex mutex;
    static std::map<QByteArray, std::unique_ptr<DeclaredCharset>> opened; // null for unusable sets
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = opened.find(name->iconvName);
    if (found == opened.end()) {
        std::unique_ptr<DeclaredCharset> charset(new DeclaredCharset(name->name, name->iconvName));
        if (!charset->probe())
            charset.reset();
        found = opened.emplace(name->iconvName, std::move(charset)).first;
    }
    return found->second.get();
}

DeclaredCharset::DeclaredCharset(QByteArray name, QByteArray iconvName)
    : m_name(std::move(name)), m_iconvName(std::move(iconvName))
{
}

bool DeclaredCharset::probe()
{
    IconvConverter decoder(kUtf8, m_iconvName.constData());
    IconvConverter encoder(m_iconvName.constData(), kUtf8);
    if (!decoder.isOpen() || !encoder.isOpen())
        return false;
    const qsizetype markupSize = qsizetype(sizeof kMarkupBytes) - 1;
    if (convertAll(decoder, kMarkupBytes, markupSize) != QByteArray(kMarkupBytes, markupSize))
        return false;

    // A set that reads every byte alone as one character, ASCII as itself,
    // gets a byte table. Bytes 0x80 to 0x9F it leaves undefined (windows-1252
    // has five) read as the control characters of the same number, as
    // browsers read them, and are written back as those bytes.
    std::array<char32_t, 256> characters{};
    std::vector<int> undefinedControls;
    for (int byte = 0; byte < 256; ++byte) {
        decoder.reset();
        const char c = char(byte);
        const char *data = &c;
        qsizetype size = 1;
        ByteWriter out(16);
        const IconvConverter::Stop stop = decoder.convert(data, size, out);
        if (stop == IconvConverter::Stop::Invalid && byte >= 0x80 && byte < 0xA0) {
            undefinedControls.push_back(byte);
            continue;
        }
        if (stop != IconvConverter::Stop::End)
            return true;
        decoder.finish(out);
        const std::optional<char32_t> character = singleCharacter(out.take());
        if (!character || (byte < 0x80 ? *character != char32_t(byte) : *character < 0x80))
            return true;
        characters[byte] = *character;
    }
    for (const int byte : undefinedControls) {
        if (std::find(characters.begin(), characters.end(), char32_t(byte)) != characters.end())
            return true;
        characters[byte] = char32_t(byte);
    }
    std::array<char32_t, 128> high{};
    std::copy(characters.begin() + 0x80, characters.end(), high.begin());
    std::sort(high.begin(), high.end());
    if (std::adjacent_find(high.begin(), high.end()) != high.end())
        return true;
    m_page = std::make_unique<LegacyCodePage>(characters);
    return true;
}

std::optional<QByteArray> DeclaredCharset::toUtf8(const QByteArray &bytes) const
{
    if (m_page)
        return m_page->toUtf8(bytes);
    IconvConverter decoder(kUtf8, m_iconvName.constData());
    std::optional<QByteArray> text = convertAll(decoder, bytes.constData(), bytes.size());
    if (!text)
        return std::nullopt;
    // Several byte forms of one character, or shift sequences the encoder
    // would place elsewhere, would change the file on saving: then the set
    // is not used for this file.
    IconvConverter encoder(m_iconvName.constData(), kUtf8);
    if (convertAll(encoder, text->constData(), text->size()) != bytes)
        return std::nullopt;
    return text;
}

void DeclaredCharset::appendFromUtf8(const char *text, qsizetype size, ByteWriter &out) const
{
    if (m_page) {
        m_page->appendFromUtf8(text, size, out);
        return;
    }
    IconvConverter encoder(m_iconvName.constData(), kUtf8);
    while (encoder.convert(text, size, out) != IconvConverter::Stop::End) {
        // What follows is written as plain bytes: leave any shift state first.
        encoder.finish(out);
        const int length = Utf8::sequenceLength(reinterpret_cast<const uchar *>(text), size);
        if (length == 0) {
            out.append(*text);
            ++text;
            --size;
        } else {
            LegacyCodePage::appendReference(Utf8::decode(reinterpret_cast<const uchar *>(text), length), out);
            text += length;
            size -= length;
        }
    }
    encoder.finish(out);
}
