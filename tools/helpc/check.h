#pragma once
// The help book's checker: reads the help file and its icon file as the program reads them, lays
// every page out at the help window's size, and lists what is wrong: links and icons naming
// pages or icons that do not exist, windows without a page, pages the index does not reach,
// pages longer than the scroll range, a title longer than the window takes, bytes that cannot be
// text, markup left open.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace helpc {

// `finestre`: the windows that must each have a page.
std::vector<std::string> Verifica_Libro(const std::filesystem::path& cartella,
                                        std::span<const uint16_t> finestre);

}  // namespace helpc
