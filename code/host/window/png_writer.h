#pragma once
// PNG files of 8-bit RGB images, for screenshots (deflated with zlib).
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// `rgb` holds width * height * 3 bytes, rows top to bottom. Empty when malformed.
std::vector<uint8_t> encode_png(int width, int height, const std::vector<uint8_t>& rgb);
// False, with a log line, when the image is malformed or the file cannot be written.
bool write_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace host
