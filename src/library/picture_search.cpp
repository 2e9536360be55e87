/*
 * Matches a typed query against a title by folding both to the same plain form. Fold decodes UTF-8
 * with Next, turns accented Latin letters into plain ones with Latin, shifts Cyrillic capitals to
 * small letters and writes the rest back with Append. Matches then looks for each query word
 * anywhere in the folded title, in any order and even inside a longer word.
 */
#include "library/picture_search.h"

#include <cstdint>
#include <sstream>
#include <vector>

namespace {

// The plain letters of U+00C0 to U+017F, one entry per code point; a
// letter of two ("ae", "ss") is written out in Latin().
constexpr std::string_view kLatin1 =  // U+00C0 to U+00FF
    "aaaaaa-ceeeeiiii"
    "dnooooo-ouuuuy--"
    "aaaaaa-ceeeeiiii"
    "dnooooo-ouuuuy-y";
constexpr std::string_view kLatinA =  // U+0100 to U+017F
    "aaaaaaccccccccdd"
    "ddeeeeeeeeeegggg"
    "gggghhhhiiiiiiii"
    "ii--jjkkklllllll"
    "lllnnnnnnnnnoooo"
    "oo--rrrrrrssssss"
    "ssttttttuuuuuuuu"
    "uuuuwwyyyzzzzzzs";

// Takes only U+00C0 to U+017F without the signs U+00D7 and U+00F7, which Fold keeps away. The
// two-letter cases must return before the lookup, since their table entries are just "-" or a
// single letter.
std::string Latin(uint32_t c) {
  switch (c) {
    case 0xC6:
    case 0xE6:
      return "ae";
    case 0xDE:
    case 0xFE:
      return "th";
    case 0xDF:
      return "ss";
    case 0x132:
    case 0x133:
      return "ij";
    case 0x152:
    case 0x153:
      return "oe";
    default:
      break;
  }
  const char plain = c < 0x100 ? kLatin1[c - 0xC0] : kLatinA[c - 0x100];
  return std::string(1, plain);
}

// Four bytes decode to at most 21 bits, so no decoded value can equal this.
constexpr uint32_t kBroken = 0xFFFFFFFF;

// The next code point of UTF-8 text; kBroken for a byte that starts none.
uint32_t Next(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char first = byte(i);
  size_t length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return kBroken;
  }
  // The mask drops the length bits of the first byte: for C3 A9 it leaves 3, and 3 << 6 with 0x29
  // added gives U+00E9.
  uint32_t c = length == 1 ? first : first & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // Only one byte is passed over, so the byte that broke the sequence is tried as a start of
      // its own.
      ++i;
      return kBroken;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return c;
}

void Append(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::vector<std::string> Words(const std::string& folded) {
  std::vector<std::string> words;
  std::istringstream in(folded);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

std::string PictureSearch::Fold(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    uint32_t c = Next(text, i);
    if (c == kBroken) {  // kept as it is
      out += text[start];
      continue;
    }
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c == '_' || c == '-') c = ' ';  // picture names read "red_fox"
    if (c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7) {
      out += Latin(c);
      continue;
    }
    // The small letters lie 0x20 higher: U+0410 becomes U+0430.
    if (c >= 0x410 && c <= 0x42F) c += 0x20;  // Cyrillic capitals
    if (c == 0x401 || c == 0x451) c = 0x435;  // Ё, ё read е
    Append(out, c);
  }
  return out;
}

bool PictureSearch::Matches(std::string_view title, std::string_view query) {
  const std::string folded = Fold(title);
  const std::vector<std::string> words = Words(Fold(query));
  // A query of nothing but spaces, "_" or "-" has no words and matches no title, rather than every
  // one.
  if (words.empty()) return false;
  for (const std::string& word : words) {
    if (folded.find(word) == std::string::npos) return false;
  }
  return true;
}
