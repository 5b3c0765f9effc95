/*
 * Builds a whole PNG in memory: shadedPng computes the pixel rows, packs them with zlib and wraps
 * them in the chunks that appendChunk frames.
 */
#include "png_image.h"

#include <zlib.h>

namespace emulator {

namespace {

void appendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
    // The length counts only the data, while the checksum covers the type and the data.
    appendBigEndian(out, uint32_t(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    appendBigEndian(
        out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

} // namespace

std::string shadedPng(int width, int height, uint32_t rgb) {
    std::string rows;
    rows.reserve(size_t(width * 3 + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        rows += '\0'; // no filter
        for (int x = 0; x < width; ++x) {
            // Falls from 255 to no less than 176. In a 2 by 2 image the last pixel has 255 - 80 *
            // 2 / 4 = 215.
            const int shade = 255 - 80 * (x + y) / (width + height);
            for (int shift : {16, 8, 0})
                rows += char(((rgb >> shift) & 0xFF) * shade / 255);
        }
    }
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()), 6);
    // compressBound gave the worst case; compress2 has set the real size.
    packed.resize(packedSize);

    std::string header;
    appendBigEndian(header, uint32_t(width));
    appendBigEndian(header, uint32_t(height));
    // The explicit length is needed because the text holds zero bytes.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace

    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace emulator
