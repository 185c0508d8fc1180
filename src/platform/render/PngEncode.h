#pragma once
// Encodes an SDL surface as PNG bytes in memory, so the caller writes the file with every byte
// checked (a full disk is a failure, not a silently short file).
#include <string>

struct SDL_Surface;

bool EncodeSurfacePng(SDL_Surface* surface, std::string& png);
// Reads a picture file (PNG and the other formats SDL_image knows); nullptr with SDL_GetError set.
SDL_Surface* LoadImageFile(const std::string& path);
