// kvhelp: the help compiler. Builds the help file and its icon file from the book's sources and
// checks what it built, reading it back as the program does.
//   kvhelp build SOURCES OUT   book.txt, icons and pages/*.txt of SOURCES into OUT
//   kvhelp check DIR           checks the help book in DIR
// A fault of the sources is reported as "file:line: why", a fault of the book by what is wrong;
// either ends with status 1, and a failed build leaves the old files in place.
#include <cstdio>
#include <filesystem>
#include <string>

#include "help/format.h"
#include "helpc/book_file.h"
#include "helpc/book_source.h"
#include "helpc/check.h"
#include "packers/pack.h"

namespace {

int usage()
{
    std::fputs("usage: kvhelp build SOURCES OUT\n       kvhelp check DIR\n", stderr);
    return 2;
}

int report(const std::string& error)
{
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
}

int check(const std::filesystem::path& dir)
{
    const auto faults = helpc::Verifica_Libro(dir, {});
    for (const auto& f : faults) report(f);
    return faults.empty() ? 0 : 1;
}

int build(const std::filesystem::path& sources, const std::filesystem::path& out)
{
    const helpc::Esito book = helpc::Leggi_Libro(sources);
    if (!book.libro) return report(book.errore);
    const helpc::File_Costruito help = helpc::File_Aiuto(*book.libro);
    if (!help.errore.empty()) return report(help.errore);
    const helpc::File_Costruito icons = helpc::File_Icone(*book.libro);
    if (!icons.errore.empty()) return report(icons.errore);
    // Checked as built, in a folder of its own, before it replaces the old book.
    const std::filesystem::path trial = out / ".kvhelp-check";
    std::error_code ec;
    std::filesystem::create_directories(trial, ec);
    const std::filesystem::path icon_name = book.libro->file_icone;
    if (!artwork::write_file_replacing(trial / XHelp::kFileAiuto, help.byte) ||
        !artwork::write_file_replacing(trial / icon_name, icons.byte))
        return report((trial / XHelp::kFileAiuto).string() + ": cannot be written");
    const int status = check(trial);
    std::filesystem::remove_all(trial, ec);
    if (status != 0) return status;
    if (!artwork::write_file_replacing(out / icon_name, icons.byte))
        return report((out / icon_name).string() + ": cannot be written");
    if (!artwork::write_file_replacing(out / XHelp::kFileAiuto, help.byte))
        return report((out / XHelp::kFileAiuto).string() + ": cannot be written");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "build" && argc == 4) return build(argv[2], argv[3]);
    if (mode == "check" && argc == 3) return check(argv[2]);
    return usage();
}
