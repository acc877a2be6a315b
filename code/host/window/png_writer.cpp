/*
 * Encodes an RGB image as a PNG in memory and saves it. An empty vector stands for failure, and
 * write_png opens the file only after encoding succeeded, so a malformed image does not truncate
 * an existing file.
 */
#include "host/window/png_writer.h"

#include <zlib.h>

#include <fstream>

#include "platform/log.h"

namespace host {
namespace {

// PNG numbers are big-endian: 800 is written as 00 00 03 20.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// The length counts the data alone, while the CRC covers type and data, which is why start is
// taken after the length. For IHDR that is a length of 13 and a CRC over 17 bytes.
void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::vector<uint8_t> encode_png(int width, int height, const std::vector<uint8_t>& rgb) {
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
    return {};
  size_t row = static_cast<size_t>(width) * 3;
  // Every scanline starts with its filter type, 0 (none).
  std::vector<uint8_t> raw;
  // One extra byte per row for the filter type: 800 x 480 needs 2401 * 480 = 1152480 bytes.
  raw.reserve((row + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    auto from = rgb.begin() + static_cast<long>(row * static_cast<size_t>(y));
    raw.insert(raw.end(), from, from + static_cast<long>(row));
  }

  // Filter 0 and the fastest level: the stage's flat areas deflate to next to nothing anyway.
  uLongf z_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(z_size);
  if (compress2(z.data(), &z_size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) {
    plat::log("png: cannot compress an image of " + std::to_string(width) + " x " + std::to_string(height));
    return {};
  }
  // compress2 replaced the worst-case bound in z_size with the real size; without the cut, IDAT
  // would carry unused bytes after the stream.
  z.resize(z_size);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, static_cast<uint32_t>(width));
  put32(ihdr, static_cast<uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

bool write_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  auto png = encode_png(width, height, rgb);
  if (png.empty()) {
    plat::log("png: image of " + std::to_string(width) + " x " + std::to_string(height) + " is malformed");
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closed before the test, so a failure while writing out buffered bytes is caught along with a
  // failed open.
  out.close();
  if (!out) {
    plat::log("png: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace host
