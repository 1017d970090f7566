#pragma once
// The two files of the help book, as their writer (the help compiler) and their reader share them.
//
// Help file "KALVR.C&P", little-endian:
//   0    256      the book's title: length byte and up to 255 characters
//   256  256      the icon file's name, same form
//   512  2        n, the number of pages
//   514  8 * n    per page: context (2), byte offset (4, signed), length (2)
//   ...           the page texts, each byte stored with kScarto added modulo 256; the last three
//                 bytes of a page are not text
//
// Icon file (the name stored in the help file):
//   0    1        m, the number of icons
//   1    7 * m    per icon: number (1), byte offset (4, signed), length (2)
//   ...           the images, planar, with the header words width - 1 and height - 1
#include <cstddef>
#include <cstdint>

namespace XHelp {

inline constexpr const char* kFileAiuto = "KALVR.C&P";

inline constexpr std::size_t kCampoNome = 256;  // a length byte and up to 255 characters
inline constexpr std::size_t kInizioIndice = 2 * kCampoNome + 2;
inline constexpr std::size_t kVocePagina = 8;
inline constexpr std::size_t kVoceIcona = 7;
inline constexpr std::size_t kMassimoPagina = 65535;  // a 16-bit length
inline constexpr std::size_t kCodaPagina = 3;         // the bytes after a page's text

// What every byte of a page has added to it in the file.
inline constexpr uint8_t kScarto = 0x2A;

// Bytes that the text of a page gives a meaning.
inline constexpr uint8_t kComando = 254;   // opens a markup command and closes it
inline constexpr uint8_t kIgnorato = 255;  // skipped where a word could start
inline constexpr uint8_t kACapo = 10;      // a new line, where a word could start

inline constexpr uint8_t cifra(uint8_t b)
{
    return uint8_t(b + kScarto);
}
inline constexpr uint8_t decifra(uint8_t b)
{
    return uint8_t(b - kScarto);
}

// The help window's text area at its size when built, and the scroll range of its commands.
inline constexpr int kLarghezzaTesto = 498, kAltezzaTesto = 241;
inline constexpr int kLarghezzaRiga = kLarghezzaTesto - 7;  // the viewport's x2 - x1 - 6
inline constexpr int kPassoScorrimento = 12, kScorrimentoMassimo = 1200;
// Window 25's title holds at most this many characters.
inline constexpr std::size_t kTitoloMassimo = 40;

}  // namespace XHelp
