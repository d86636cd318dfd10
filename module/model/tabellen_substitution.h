// The per-byte substitution of the installed table files: each byte value stands for one
// fixed byte value. Obfuscation only, not protection. The table tool scrambles with it,
// the module reads with it; header-only so that the tool needs nothing else of the module.
#pragma once

#include <array>
#include <cstdint>

namespace kalm::tabellen {

// Scrambled byte = (plain byte * 167 + 59) mod 256: a bijection, since 167 is odd.
inline constexpr std::uint8_t kFaktor = 167;
inline constexpr std::uint8_t kVersatz = 59;

constexpr std::uint8_t Verschluessele(std::uint8_t klar) {
  return static_cast<std::uint8_t>((klar * kFaktor + kVersatz) & 0xFFu);
}

inline constexpr std::array<std::uint8_t, 256> kKlartext = [] {
  std::array<std::uint8_t, 256> t{};
  for (unsigned p = 0; p < 256; ++p) t[Verschluessele(static_cast<std::uint8_t>(p))] = static_cast<std::uint8_t>(p);
  return t;
}();

constexpr std::uint8_t Entschluessele(std::uint8_t verschluesselt) { return kKlartext[verschluesselt]; }

}  // namespace kalm::tabellen
