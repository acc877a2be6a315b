#pragma once
// PNG files of 8-bit RGB images, for screenshots. The image data is stored uncompressed
// (deflate "stored" blocks), which every reader accepts and which needs no zlib.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// `rgb` holds width * height * 3 bytes, rows top to bottom.
std::vector<uint8_t> encode_png(int width, int height, const std::vector<uint8_t>& rgb);
// False, with a log line, when the image is malformed or the file cannot be written.
bool write_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

uint32_t png_crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t adler32(const uint8_t* data, size_t size);

}  // namespace host
