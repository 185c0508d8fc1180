#pragma once
// Writing a picture held as RGBA bytes to a PNG file (the icons drawn at build time).
#include <cstdint>
#include <string>
#include <vector>

// rgba: width * height * 4 bytes, rows top to bottom, straight alpha. False with *error when the
// picture could not be encoded or any byte not written.
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string* error = nullptr);
