#pragma once
// The update server's side of the dev server, over HTTP: the update list,
// the chapter configuration and the signed packs that the content build put
// in one directory (update/..., chapters/...). Lists are served naming this
// server's own port. A fault can be chosen for every pack: "bad-signature"
// (each signature with one byte changed) or "truncated" (each pack cut to
// half its bytes).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class UpdatePages {
 public:
  static constexpr const char* PREFIX = "/dastel/";

  // Throws std::invalid_argument for an unknown fault.
  UpdatePages(std::filesystem::path dir, std::uint16_t port, std::string fault = "");

  // The page at `path` ("/dastel/update/updates.xml" ...); std::nullopt when
  // it is not an update server page or there is no such file.
  std::optional<std::string> page(const std::string& path) const;

 private:
  std::filesystem::path dir_;
  std::uint16_t port_;
  std::string fault_;
};
