// MD5 (RFC 1321) of the registry password, in the style of the RFC's reference code, and
// the upper-case hex digest the registry's web service expects in place of the password.
#pragma once

#include <cstdint>
#include <string>

#include "afx.h"

struct Md5Kontext {
  std::uint32_t bits[2];   // message bits so far, low word first (mod 2^64)
  std::uint32_t state[4];  // A, B, C, D
  unsigned char buffer[64];
  unsigned char digest[16];
};

void Md5Init(Md5Kontext& context);
void Md5Update(Md5Kontext& context, const unsigned char* bytes, unsigned count);
void Md5Final(Md5Kontext& context);
void Md5Transform(std::uint32_t state[4], const std::uint32_t in[16]);

// One byte per UTF-16 code unit (its low 8 bits) up to the first zero unit. The bytes are
// the caller's own, so no call sees what an earlier one narrowed.
std::string ToAnsiPuffer(const CString& text);

// 32 upper-case hex digits of the MD5 of ToAnsiPuffer(text).
CString Md5Hex(const CString& text);
