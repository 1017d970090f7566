// The help file and icon file reader on short, corrupt and odd files: a damaged help file is an
// empty book, a damaged icon file gives no icons, a page or icon running past its file is absent.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "book_fixture.h"
#include "help/help_file.h"
#include "help/xhelp.h"
#include "rtl/bytes.h"

namespace {

using namespace XHelp;
using help_test::Cartella_Prova;

// The sound book that each test then damages: two pages, icons 0 and 3, and a title of 49
// characters, of which the file keeps 40.
helpc::Libro_Sorgente buono()
{
    return help_test::libro({help_test::pagina(1, "index"), help_test::pagina(2, "two")},
                            "A title that is longer than forty characters, cut",
                            {help_test::icona(0, 20, 20, 1), help_test::icona(3, 8, 4, 2)});
}

void tronca(const Cartella_Prova& c, const std::string& nome, std::uintmax_t n)
{
    std::filesystem::resize_file(c.dir() / nome, n);
}

// Rewrites bytes of a file at an offset.
void correggi(const Cartella_Prova& c, const std::string& nome, std::size_t o,
              std::vector<uint8_t> byte)
{
    // Opening for both reading and writing keeps the rest of the file; out alone would empty it.
    std::fstream f(c.dir() / nome, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(std::streamoff(o));
    f.write(reinterpret_cast<const char*>(byte.data()), std::streamsize(byte.size()));
}

TEST(HelpFile, DamagedFilesGiveAnEmptyBookOrNoIcons)
{
    struct Case {
        const char* nome;
        std::function<void(const Cartella_Prova&)> danno;
        std::size_t pagine, icone;
        std::string titolo;
    };
    const std::string lungo = buono().titolo.substr(0, 40);
    // The cuts follow the file layout. In the help file the count takes bytes 512 and 513, so a
    // length of 513 halves it, and 514 + 8 + 5 leaves the second 8-byte page entry with 5 bytes.
    // In the icon file a one-byte count and 7-byte entries come first, so 1 + 7 + 3 cuts the
    // second entry. Damage to the icon file alone leaves the pages and title intact.
    const Case cases[] = {
        {"sound", [](auto&) {}, 2, 2, lungo},
        {"missing", [](auto& c) { std::filesystem::remove(c.dir() / kFileAiuto); }, 0, 0, "Help"},
        {"a FIFO",
         [](auto& c) {
             // mkfifo fails on a name that exists, so the file goes first. A FIFO without a writer
             // blocks a plain open for reading, so a reader that did not refuse it would hang the
             // test.
             std::filesystem::remove(c.dir() / kFileAiuto);
             ::mkfifo((c.dir() / kFileAiuto).c_str(), 0600);
         },
         0, 0, "Help"},
        {"a directory",
         [](auto& c) {
             std::filesystem::remove(c.dir() / kFileAiuto);
             std::filesystem::create_directory(c.dir() / kFileAiuto);
         },
         0, 0, "Help"},
        {"header cut short", [](auto& c) { tronca(c, kFileAiuto, 300); }, 0, 0, "Help"},
        {"count cut short", [](auto& c) { tronca(c, kFileAiuto, 513); }, 0, 0, "Help"},
        {"index cut short", [](auto& c) { tronca(c, kFileAiuto, 514 + 8 + 5); }, 0, 0, "Help"},
        {"no icon file", [](auto& c) { std::filesystem::remove(c.dir() / "Help.Pgr"); }, 2, 0,
         lungo},
        {"icon index cut short", [](auto& c) { tronca(c, "Help.Pgr", 1 + 7 + 3); }, 2, 0, lungo},
        {"icon file a FIFO",
         [](auto& c) {
             std::filesystem::remove(c.dir() / "Help.Pgr");
             ::mkfifo((c.dir() / "Help.Pgr").c_str(), 0600);
         },
         2, 0, lungo},
        {"icon file named with a directory",
         [](auto& c) {
             // The icon file is really written under sub, whose directory must exist before the
             // stream opens, so the icons are missing because of the name and not because of the
             // file.
             auto l = buono();
             l.file_icone = "sub/Help.Pgr";
             std::filesystem::create_directory(c.dir() / "sub");
             help_test::scrivi_libro(c, l);
         },
         2, 0, lungo},
    };
    for (const auto& [nome, danno, pagine, icone, titolo] : cases) {
        Cartella_Prova c;
        help_test::scrivi_libro(c, buono());
        danno(c);
        // The reset comes before the folder is set, since it would clear it, and it drops what the
        // previous case loaded.
        xh = {};
        xh.Cartella = c.cartella();
        InitHelp(kFileAiuto);
        EXPECT_EQ(xh.HelpData.HCtx.size(), pagine) << nome;
        EXPECT_EQ(xh.HelpData.HIco.size(), icone) << nome;
        EXPECT_EQ(Titolo_Finestra(), titolo) << nome;
        // The file name is kept even when nothing could be read from it.
        EXPECT_EQ(xh.HelpData.HFHelp, kFileAiuto) << nome;
    }
    // The last directory is gone by now, so no later test may find it in xh.
    xh = {};
}

TEST(HelpFile, APageRunningPastTheFileIsAbsent)
{
    Cartella_Prova c;
    help_test::scrivi_libro(c, buono());
    const auto f = File_Letto::Apri((c.dir() / kFileAiuto).string());
    ASSERT_TRUE(f);
    const auto h = Leggi_Intestazione(*f);
    ASSERT_TRUE(h);
    // The last page's text ends the file, so one byte more in size or position already runs past
    // it.
    const TContext ultima = h->HCtx.back();
    const auto testo = Leggi_Pagina(*f, ultima);
    ASSERT_TRUE(testo);
    EXPECT_EQ(std::string(testo->begin(), testo->end() - 3), "two");  // the offset removed
    // Besides the two that overrun by one byte, a negative position and one far beyond the file
    // must be refused too.
    for (const TContext p :
         {TContext{2, ultima.Pos, uint16_t(ultima.Size + 1)},
          TContext{2, ultima.Pos + 1, ultima.Size}, TContext{2, -1, 3}, TContext{2, 1 << 30, 3}})
        EXPECT_FALSE(Leggi_Pagina(*f, p)) << p.Pos << " " << p.Size;
}

TEST(HelpFile, AnIconClaimingMoreThanItsLengthOrRunningPastTheFileIsAbsent)
{
    Cartella_Prova c;
    help_test::scrivi_libro(c, buono());
    const auto f = File_Letto::Apri((c.dir() / "Help.Pgr").string());
    ASSERT_TRUE(f);
    const auto indice = Leggi_Indice_Icone(*f);
    ASSERT_TRUE(indice);
    ASSERT_EQ(indice->size(), 2u);
    // Icon 3 is the second entry and its data comes last in the file, so one byte more passes the
    // end.
    const TIconIndex i = (*indice)[1];
    EXPECT_TRUE(Leggi_Icona(*f, i));
    EXPECT_FALSE(Leggi_Icona(*f, {3, i.Ps, uint16_t(i.Sz + 1)}));  // past the end of the file
    EXPECT_FALSE(Leggi_Icona(*f, {3, i.Ps, 3}));                   // no room for the header
    // The header of icon 3 claims 9 rows where its length holds 4.
    correggi(c, "Help.Pgr", std::size_t(i.Ps) + 2, {8, 0});
    // The two bytes changed hold the rows less one, low byte first: 8, 0 means 9 rows where 3, 0
    // meant 4. The index entry i is unchanged, so only the header disagrees with the length. The
    // file is opened again so that the result does not depend on what f had read before.
    const auto g = File_Letto::Apri((c.dir() / "Help.Pgr").string());
    EXPECT_FALSE(Leggi_Icona(*g, i));
}

TEST(HelpFile, OnlyPlainNamesNameTheIconFile)
{
    // The last name needs its explicit length: built from the literal alone it would end at the
    // zero byte and be the plain name "a".
    for (const auto& [nome, ok] : std::initializer_list<std::pair<std::string_view, bool>>{
             {"Help.Pgr", true},
             {"", false},
             {".", false},
             {"..", false},
             {"../Help.Pgr", false},
             {"/etc/passwd", false},
             {"a\\b", false},
             {std::string_view("a\0b", 3), false}})
        EXPECT_EQ(Nome_Semplice(nome), ok) << nome;
}

}  // namespace
