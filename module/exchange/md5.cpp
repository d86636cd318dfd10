// MD5 after RFC 1321, section 3 and the reference implementation's structure.
#include "exchange/md5.h"

#include <algorithm>
#include <cstring>

namespace {

// Digests bytes with MD5 in pieces and renders the result as hex text. Md5Hex narrows the text,
// then runs Md5Init, Md5Update per piece and Md5Final on one context. Md5Update hands full 64-byte
// blocks to Md5Transform, which folds them into the state, and leaves the remainder in the buffer;
// how full the buffer is follows from the bit counter alone. Init must come first, and the digest
// holds the result only after Final. The padding is one 0x80 byte and zeros; 1 to 64 bytes of it
// are used.
constexpr unsigned char kPadding[64] = {0x80};

// RFC 1321, 3.4: the four auxiliary functions and the step of each round.
constexpr std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (~x & z); }
constexpr std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) | (y & ~z); }
constexpr std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
constexpr std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }
// n must stay within 1 to 31, since a shift by 32 is undefined; the shift table holds 4 to 23.
constexpr std::uint32_t RotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

template <std::uint32_t (*Fn)(std::uint32_t, std::uint32_t, std::uint32_t)>
void Step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x, int s,
          std::uint32_t t) {
  // The sums wrap modulo 2^32, which the algorithm requires, so the operands must stay unsigned
  // 32-bit.
  a += Fn(b, c, d) + x + t;
  a = RotateLeft(a, s) + b;
}

// Joins bytes low first by shifting, so the result does not depend on the host's byte order or
// alignment: 01 02 03 04 becomes 0x04030201.
void Decode(std::uint32_t out[16], const unsigned char in[64]) {
  for (int i = 0; i < 16; ++i) {
    out[i] = static_cast<std::uint32_t>(in[4 * i]) | (static_cast<std::uint32_t>(in[4 * i + 1]) << 8) |
             (static_cast<std::uint32_t>(in[4 * i + 2]) << 16) |
             (static_cast<std::uint32_t>(in[4 * i + 3]) << 24);
  }
}

// The inverse of Decode, low byte first; it serves both the message length and the digest.
void Encode(unsigned char* out, const std::uint32_t* in, int words) {
  for (int i = 0; i < words; ++i) {
    for (int k = 0; k < 4; ++k) out[4 * i + k] = static_cast<unsigned char>(in[i] >> (8 * k));
  }
}

}  // namespace

void Md5Init(Md5Kontext& context) {
  std::memset(&context, 0, sizeof context);
  // RFC 1321, 3.3: the initial chaining words.
  context.state[0] = 0x67452301u;
  context.state[1] = 0xefcdab89u;
  context.state[2] = 0x98badcfeu;
  context.state[3] = 0x10325476u;
}

void Md5Update(Md5Kontext& context, const unsigned char* bytes, unsigned count) {
  // Bytes already waiting in the buffer: after 70 bytes the counter is 560, and 560 / 8 mod 64
  // gives 6.
  unsigned index = (context.bits[0] >> 3) & 0x3Fu;
  const std::uint32_t added = static_cast<std::uint32_t>(count) << 3;
  context.bits[0] += added;
  // A wrapped sum is smaller than what was added, which reveals the carry into the high word.
  if (context.bits[0] < added) ++context.bits[1];
  // The three top bits that the shift by 3 pushed out of the low word.
  context.bits[1] += static_cast<std::uint32_t>(count >> 29);

  const unsigned room = 64 - index;
  unsigned i = 0;
  if (count >= room) {
    std::memcpy(&context.buffer[index], bytes, room);
    std::uint32_t block[16];
    Decode(block, context.buffer);
    Md5Transform(context.state, block);
    // Whole blocks are read straight from the input; the buffer is needed only for the first,
    // joined block and the rest.
    for (i = room; i + 63 < count; i += 64) {
      Decode(block, bytes + i);
      Md5Transform(context.state, block);
    }
    index = 0;
  }
  if (count > i) std::memcpy(&context.buffer[index], bytes + i, count - i);
}

void Md5Final(Md5Kontext& context) {
  unsigned char length[8];
  // The length is taken before padding, because Md5Update counts the padding bytes into bits as
  // well.
  Encode(length, context.bits, 2);
  const unsigned index = (context.bits[0] >> 3) & 0x3Fu;
  // Fills up to 56 modulo 64 and leaves 8 bytes for the length. Index 3 needs 53 bytes; index 60
  // has no room left and needs 60, running into one more block.
  const unsigned padding = index < 56 ? 56 - index : 120 - index;
  Md5Update(context, kPadding, padding);
  // These 8 bytes complete the last block, so the state is final before it is encoded.
  Md5Update(context, length, 8);
  Encode(context.digest, context.state, 4);
}

void Md5Transform(std::uint32_t state[4], const std::uint32_t x[16]) {
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  // RFC 1321, 3.4: T[i] = floor(2^32 * |sin(i)|), with the shift amounts of each round.
  static constexpr std::uint32_t T[64] = {
      0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
      0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
      0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
      0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
      0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
      0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
      0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
      0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
  static constexpr int S[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
  for (int i = 0; i < 64; ++i) {
    const int round = i / 16;
    int k = 0;
    // The order in which a round reads the message words: step 16 takes word 1, step 17 word 6,
    // step 32 word 5 and step 48 word 0.
    switch (round) {
      case 0: k = i; break;
      case 1: k = (1 + 5 * i) % 16; break;
      case 2: k = (5 + 3 * i) % 16; break;
      default: k = (7 * i) % 16; break;
    }
    const int s = S[round][i % 4];
    switch (round) {
      case 0: Step<F>(a, b, c, d, x[k], s, T[i]); break;
      case 1: Step<G>(a, b, c, d, x[k], s, T[i]); break;
      case 2: Step<H>(a, b, c, d, x[k], s, T[i]); break;
      default: Step<I>(a, b, c, d, x[k], s, T[i]); break;
    }
    // The RFC's steps rotate the roles of a, b, c, d after each step.
    const std::uint32_t t = d;
    d = c;
    c = b;
    b = a;
    a = t;
  }
  // Adding to the previous state, not replacing it, chains this block to those before it.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

std::string ToAnsiPuffer(const CString& text) {
  std::string bytes;
  for (char16_t unit : text.ToUtf16()) {
    if (unit == 0) break;
    // Characters that share a low byte become the same byte: U+20AC and U+00AC both give 0xAC.
    bytes.push_back(static_cast<char>(unit & 0xFFu));
  }
  return bytes;
}

CString Md5Hex(const CString& text) {
  const std::string bytes = ToAnsiPuffer(text);
  Md5Kontext context;
  Md5Init(context);
  // Fed in pieces an unsigned count can always hold, so any length is digested whole.
  constexpr std::size_t kPiece = 1u << 20;
  // An empty text skips the loop, and Md5Final then digests the padding alone.
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    const std::size_t n = std::min(kPiece, bytes.size() - at);
    Md5Update(context, reinterpret_cast<const unsigned char*>(bytes.data() + at), static_cast<unsigned>(n));
  }
  Md5Final(context);
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  CString hex;
  for (unsigned char b : context.digest) {
    // High half first, so the byte 0x4F reads "4F".
    hex += kHex[b >> 4];
    hex += kHex[b & 0x0F];
  }
  return hex;
}
