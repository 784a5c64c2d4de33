/*
 * Converts bytes to Base64 text and back through one alphabet and its inverse table, which is
 * computed at compile time. The encoder packs three bytes into 24 bits and cuts them into four
 * 6-bit indexes; the decoder collects four indexes and cuts them into three bytes. The stream
 * functions only wrap these two.
 */
#include "styles/Base64.h"

#include "platform/MemoryStream.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of each byte in the alphabet, -1 outside it.
constexpr std::array<signed char, 256> MakeDecodeTable()
{
    std::array<signed char, 256> table{};
    for (auto& value : table)
        value = -1;
    // Stops at 64 so that the string's closing null character keeps -1 and is skipped in decoding.
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return table;
}
constexpr std::array<signed char, 256> kDecode = MakeDecodeTable();

} // namespace

std::string EncodeBase64(std::string_view bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts keep bytes above 127 from spreading sign bits over their neighbours. "Man" is
        // 0x4D616E, cut into 19, 22, 5 and 46, which gives "TWFu".
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        text += kAlphabet[v >> 18 & 63];
        text += kAlphabet[v >> 12 & 63];
        text += kAlphabet[v >> 6 & 63];
        text += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits and "=" fills the group to four: "M" gives "TQ==",
        // "Ma" gives "TWE=".
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        text += kAlphabet[v >> 18 & 63];
        text += kAlphabet[v >> 12 & 63];
        text += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::string DecodeBase64(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned group = 0;
    int count = 0;
    for (const char c : text) {
        const int value = kDecode[static_cast<unsigned char>(c)];
        if (value < 0)
            continue;
        group = group << 6 | static_cast<unsigned>(value);
        if (++count == 4) {
            bytes += static_cast<char>(group >> 16 & 0xFF);
            bytes += static_cast<char>(group >> 8 & 0xFF);
            bytes += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // Two characters hold 12 bits, of which the low 4 are filler: "TQ" is 19 * 64 + 16 = 1232, and
    // 1232 >> 4 = 77, "M". Three hold 18 bits with 2 of filler, hence the shifts by 10 and 2.
    if (count == 2) {
        bytes += static_cast<char>(group >> 4 & 0xFF);
    } else if (count == 3) {
        bytes += static_cast<char>(group >> 10 & 0xFF);
        bytes += static_cast<char>(group >> 2 & 0xFF);
    }
    return bytes;
}

std::string StreamToBase64(const tvplatform::MemoryStream& stream) { return EncodeBase64(stream.Bytes()); }

std::unique_ptr<tvplatform::MemoryStream> Base64ToStream(std::size_t length, const char* text)
{
    // A null text gives an empty stream, whatever the length says.
    return std::make_unique<tvplatform::MemoryStream>(DecodeBase64(text ? std::string_view(text, length) : std::string_view()));
}
