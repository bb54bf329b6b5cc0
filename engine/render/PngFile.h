#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture;

// PNG encoding and decoding of textures (8 bits per channel; channels clamped to 0..1).
// Each returns false / nullptr with the reason in `error` on failure.
bool EncodePng(const Texture& texture, std::vector<std::uint8_t>& out, std::string& error);
std::unique_ptr<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string& error);
bool SavePng(const Texture& texture, const std::filesystem::path& path, std::string& error);
std::unique_ptr<Texture> LoadPng(const std::filesystem::path& path, std::string& error);

}  // namespace engine
