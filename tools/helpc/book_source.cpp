/*
 * Reads book.txt, its icon grids and the page files, and turns page markup into code page 437 text
 * with commands set between kComando bytes. Leggi_Libro takes the icons first, because pages refer
 * to them by name, then hands each page file to Compila_Pagina and sorts the results by page
 * number. Within a page, In_Cp437 converts a line, Esegui picks its kind, and the text of a
 * paragraph or item gathers in aperto_ until Chiudi sends it through Testo. The first failure ends
 * the whole reading with a single "file:line: why" message.
 */
#include "helpc/book_source.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "cp437.h"
#include "help/format.h"

namespace helpc {

namespace {

using XHelp::kComando;

// Colours of the book: headings, links, keys and formulas; the text is black.
constexpr int kColoreTitolo = 1, kColoreSezione = 4, kColoreLink = 1, kColoreCodice = 5;
constexpr int kMargine = 2, kMargineVoce = 14;

std::string errore(const std::string& file, int riga, std::string_view perche)
{
    return file + ":" + std::to_string(riga) + ": " + std::string(perche);
}

// Trims blanks at both ends and a carriage return at the back, so files with CR LF line ends read
// the same. The result is a view into `s`, which must outlive it.
std::string_view pulita(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The whole of `s` must be the number: "12a", "+5", an empty string and a value too large for int
// give nothing. "-3" is accepted, so callers check the range themselves.
std::optional<int> intero(std::string_view s)
{
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Read as binary, so carriage returns stay in the text and are trimmed later by pulita. An empty
// file gives an empty string, not a failure.
std::optional<std::string> leggi_testo(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The views point into `testo`. Blank lines are kept so that line numbers stay right, while a
// final newline adds no extra line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> righe(std::string_view testo)
{
    std::vector<std::string_view> out;
    while (!testo.empty()) {
        const std::size_t n = testo.find('\n');
        out.push_back(testo.substr(0, n));
        if (n == std::string_view::npos) break;
        testo.remove_prefix(n + 1);
    }
    return out;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Nothing for a malformed one.
std::optional<char32_t> utf8(std::string_view s, std::size_t& i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    // The count of continuation bytes, from the leading bits of the first: 110 means one, 1110
    // two, 11110 three, and a stray continuation byte gives -1.
    const int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (n < 0 || i + std::size_t(n) >= s.size()) return std::nullopt;
    // The mask keeps the payload bits of the first byte. For C3 A9, n is 1 and the mask 0x1F,
    // leaving 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
    char32_t c = n == 0 ? b : b & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        const auto m = static_cast<unsigned char>(s[i + k]);
        if ((m >> 6) != 2) return std::nullopt;
        c = (c << 6) | (m & 0x3F);
    }
    i += std::size_t(n) + 1;
    return c;
}

// The kinds of block a page is made of; the gap before a block depends on the one before it.
enum class Blocco { Titolo, Paragrafo, Voce, Sezione, Figura };

// The pixels go into the "A" command that Apri_Blocco writes before a block. A paragraph followed
// by an item gets 16, an item followed by another 14, and a heading after either gets 24.
int intervallo(Blocco prima, Blocco dopo)
{
    switch (prima) {
        case Blocco::Titolo:
            return 20;
        case Blocco::Sezione:
            return 16;
        case Blocco::Figura:  // the pen is already below the picture
            return dopo == Blocco::Sezione ? 10 : dopo == Blocco::Figura ? 2 : 4;
        case Blocco::Paragrafo:
        case Blocco::Voce:
            if (dopo == Blocco::Sezione) return 24;
            if (dopo == Blocco::Figura) return 14;
            if (dopo == Blocco::Voce) return prima == Blocco::Voce ? 14 : 16;
            return 18;
    }
    return 18;
}

// Compiles one page. The output, the open block and the margin state carry over from line to line,
// and Esegui moves the output away at its end, so each page needs a new object.
class Compilatore {
public:
    Compilatore(const std::string& file, const std::map<std::string, const Icona_Sorgente*>& icone)
        : file_(file), icone_(icone)
    {
    }

    Esito_Pagina Esegui(std::string_view sorgente)
    {
        const std::vector<std::string_view> linee = righe(sorgente);
        bool intestata = false;
        for (std::size_t i = 0; i < linee.size(); ++i) {
            riga_ = int(i) + 1;
            // Conversion comes before parsing, so the code below works on single bytes, and a tab
            // already counts as a space. `l` and `p` are views into `cp` and end with this turn of
            // the loop.
            const std::optional<std::string> cp = In_Cp437(linee[i]);
            if (!cp) return fallita("a character that code page 437 does not have");
            const std::string_view l = *cp;
            const std::string_view p = pulita(l);
            // A comment line is passed over without closing the open block, so a paragraph
            // continues across it.
            if (!p.empty() && p.front() == '%') continue;
            if (!intestata) {
                if (p.empty()) continue;
                if (!Intestazione(p)) return fallita(errore_);
                intestata = true;
                continue;
            }
            bool ok = true;
            if (p.empty()) {
                ok = Chiudi();
            } else if (p.starts_with("== ")) {
                // The open block is written out first, to keep the order of the source; if that
                // fails, the heading is not tried and errore_ keeps the first reason.
                ok = Chiudi() && Sezione(pulita(p.substr(3)));
            } else if (p.starts_with("!icon")) {
                ok = Chiudi() && Figura(p);
            } else if (p.starts_with("- ")) {
                ok = Chiudi();
                if (ok) {
                    // The item's text is only stored here. It is compiled when a blank line, a new
                    // block or the end of the page closes it, since indented lines may still add
                    // to it.
                    tipo_ = Blocco::Voce;
                    aperto_ = pulita(p.substr(2));
                    riga_blocco_ = riga_;
                }
            } else {
                // An item goes on with the lines indented under it; a line that is not starts
                // a paragraph.
                const bool rientrata = l.front() == ' ';
                if (!aperto_.empty() && tipo_ == Blocco::Voce && !rientrata) ok = Chiudi();
                if (aperto_.empty()) {
                    tipo_ = Blocco::Paragrafo;
                    riga_blocco_ = riga_;
                } else {
                    // Joined lines are parted by one space, so a span such as *bold* may start on
                    // one line and end on the next.
                    aperto_ += ' ';
                }
                aperto_ += p;
            }
            if (!ok) return fallita(errore_);
        }
        // Faults found after the loop are reported at the last line, unless Chiudi moves riga_ to
        // the start of the failing block.
        riga_ = int(linee.size());
        if (!intestata) return fallita("no \"= N Title\" line");
        // The last paragraph needs no blank line after it; it is still open here and must be
        // written before the closing bytes.
        if (!Chiudi()) return fallita(errore_);
        // The page ends with carriage return, line feed and the DOS end-of-file character, 26.
        for (uint8_t b : {13, 10, 26}) out_.push_back(b);
        Pagina_Sorgente pagina{numero_, file_, std::move(out_)};
        return {std::move(pagina), {}};
    }

private:
    Esito_Pagina fallita(std::string_view perche)
    {
        return {std::nullopt, errore(file_, riga_, perche)};
    }
    // Returns false so that a caller can store the reason and fail in one statement; Esegui later
    // adds the file and line through fallita.
    bool sbaglio(std::string perche)
    {
        errore_ = std::move(perche);
        return false;
    }

    // The same byte opens and closes a command, so comando("A6") writes kComando, 'A', '6',
    // kComando. In_Cp437 refuses that byte in sources, which keeps text from being taken for a
    // command.
    void comando(std::string_view c)
    {
        out_.push_back(kComando);
        out_.insert(out_.end(), c.begin(), c.end());
        out_.push_back(kComando);
    }
    void colore(int c) { comando("C" + std::to_string(c)); }
    void spazio()
    {
        // A blank at the start of a block is dropped; parola clears the flag with the first
        // character written.
        if (!inizio_riga_) out_.push_back(' ');
    }

    bool Intestazione(std::string_view p)
    {
        if (!p.starts_with("= ")) return sbaglio("a page starts with \"= N Title\"");
        p = pulita(p.substr(2));
        // For "= 12 Printing", `p` is now "12 Printing", sp is 2, the number 12 and the title
        // "Printing". Without a space the whole rest is read as the number and the title is found
        // empty.
        const std::size_t sp = p.find(' ');
        const auto n = intero(p.substr(0, sp));
        if (!n || *n < 1 || *n > 65535) return sbaglio("a page number is 1 to 65535");
        numero_ = uint16_t(*n);
        const std::string_view titolo = sp == std::string_view::npos ? "" : pulita(p.substr(sp));
        if (titolo.empty()) return sbaglio("the page has no title");
        // Sets the plain margin at the top, which matches in_elenco_ starting as false;
        // Apri_Blocco relies on the two agreeing.
        comando("M" + std::to_string(kMargine));
        // Icon 0 stands beside the title, the text running on at its right; it leads back to
        // the index.
        const bool icona = std::any_of(icone_.begin(), icone_.end(),
                                       [](const auto& i) { return i.second->id == 0; });
        if (icona) comando("I0.1,S");
        comando("A6");
        colore(kColoreTitolo);
        comando("G");
        inizio_riga_ = true;
        if (!Testo(titolo, kColoreTitolo)) return false;
        comando("G");
        colore(0);
        ultimo_ = Blocco::Titolo;
        return true;
    }

    void Apri_Blocco(Blocco b)
    {
        const bool voce = b == Blocco::Voce;
        // The margin command is written only on entering or leaving a run of items. A paragraph
        // after an item gives "M2" and then "A18"; a second item gives just "A14".
        if (voce != in_elenco_) {
            comando("M" + std::to_string(voce ? kMargineVoce : kMargine));
            in_elenco_ = voce;
        }
        comando("A" + std::to_string(intervallo(ultimo_, b)));
        ultimo_ = b;
        inizio_riga_ = true;
    }

    bool Chiudi()
    {
        // With no block open this does nothing and succeeds, so callers need not ask first.
        if (aperto_.empty()) return true;
        const std::string testo = std::move(aperto_);
        // A moved-from string has no guaranteed content, and an empty aperto_ is what marks that
        // no block is open.
        aperto_.clear();
        const int riga = riga_;
        // Errors in the text are reported at the line where the block began, since its lines have
        // been joined and the exact one is lost.
        riga_ = riga_blocco_;
        Apri_Blocco(tipo_);
        const bool ok = Testo(testo, 0);
        if (ok) riga_ = riga;  // a fault names the paragraph's first line
        return ok;
    }

    bool Sezione(std::string_view titolo)
    {
        if (titolo.empty()) return sbaglio("a heading without text");
        Apri_Blocco(Blocco::Sezione);
        colore(kColoreSezione);
        comando("G");
        if (!Testo(titolo, kColoreSezione)) return false;
        comando("G");
        colore(0);
        return true;
    }

    bool Figura(std::string_view p)
    {
        // Skips "!icon" and reads words; the missing ones stay empty. For an icon with id 3,
        // "!icon lamp left -> 7" becomes the command "I3.7,S", and without the arrow "I3.0,S".
        std::istringstream in{std::string(p.substr(5))};
        std::string nome, posto, freccia, pagina;
        in >> nome >> posto >> freccia >> pagina;
        std::string resto;
        in >> resto;
        const auto it = icone_.find(nome);
        if (it == icone_.end()) return sbaglio("no icon called \"" + nome + "\" in book.txt");
        if (it->second->id == 0) return sbaglio("icon 0 stands beside page titles only");
        // The letter is the last part of the command; 0 stands for any other word, including a
        // missing one.
        const char lettera = posto == "left"     ? 'S'
                             : posto == "centre" ? 'C'
                             : posto == "right"  ? 'D'
                                                 : 0;
        if (!lettera) return sbaglio("an icon goes left, centre or right");
        // Context 0 means that the picture has no link, which is why a written link must start
        // from 1.
        int contesto = 0;
        if (!freccia.empty()) {
            const auto n = intero(pagina);
            if (freccia != "->" || !n || *n < 1 || *n > 9999 || !resto.empty())
                return sbaglio("an icon's link is written \"-> N\", N from 1 to 9999");
            contesto = *n;
        }
        Apri_Blocco(Blocco::Figura);
        comando("I" + std::to_string(it->second->id) + "." + std::to_string(contesto) + "," +
                lettera);
        return true;
    }

    // Inline text: words, *bold*, `code`, [links](N) and \ escapes. Punctuation touching a
    // span goes inside it, so that a line never starts with it.
    bool Testo(std::string_view s, int base)
    {
        int colore_attuale = base;
        bool grassetto = false, codice = false, link = false;
        // Blanks are held back and written as one space before the next character or marker, so
        // runs of them collapse and those at the end of the text vanish.
        bool blank = false;
        std::string prima;  // opening punctuation waiting for its span's commands
        auto parola = [&](char c) {
            if (blank) spazio();
            blank = false;
            out_.push_back(uint8_t(c));
            inizio_riga_ = false;
        };
        // Tells whether a marker at `i` would open a span. The same * or ` closes the span when it
        // is already open, and a [ inside a link is plain text.
        auto apre = [&](std::size_t i) {
            return i < s.size() && ((s[i] == '*' && !grassetto) || (s[i] == '`' && !codice) ||
                                    (s[i] == '[' && !link));
        };
        auto chiude = [&](char c) {
            return (c == '*' && grassetto) || (c == '`' && codice) || (c == ']' && link);
        };
        // Takes the punctuation after position `dopo` into the word that ends there.
        auto punteggiatura = [&](std::size_t dopo) {
            // Writes the punctuation at once and returns the first position not taken, so the
            // caller can move past it.
            std::size_t j = dopo;
            while (j < s.size() &&
                   std::string_view(".,;:!?)\"'").find(s[j]) != std::string_view::npos)
                parola(s[j++]);
            return j;
        };
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            if (c == ' ' || c == '\t') {
                blank = true;
                continue;
            }
            if (c == '\\') {
                if (++i >= s.size()) return sbaglio("a \\ at the end of a line");
                parola(s[i]);
                continue;
            }
            // Punctuation just before an opening marker waits in `prima`, so "(*bold*)" puts both
            // parentheses inside the bold commands.
            if ((c == '(' || c == '"' || c == '\'') && apre(i + 1)) {
                prima += c;
                continue;
            }
            const bool apertura = apre(i), chiusura = chiude(c);
            if (!apertura && !chiusura) {
                parola(c);
                continue;
            }
            // Bold hugs its words: a * next to a blank is a times sign written without \.
            if (c == '*' && (apertura ? i + 1 >= s.size() || s[i + 1] == ' ' : s[i - 1] == ' '))
                return sbaglio("a * next to a blank: write \\* for a times sign");
            std::size_t fine = i;  // the last character of the marker
            // The closing marker of a link is the whole "](N)", whose number was already read when
            // the link opened, so the text resumes after the ")".
            if (c == ']') fine = s.find(')', i);
            // In "*bold*, next" the closing * is at 5 and the comma at 6; punteggiatura returns 7
            // and i becomes 6, so the loop goes on at the blank. The comma is written before the
            // closing "G".
            if (chiusura) i = punteggiatura(fine + 1) - 1;
            // The held blank goes out before the commands, so it stays outside a span that opens
            // here.
            if (blank) spazio();
            blank = false;
            if (c == '*') {
                grassetto = !grassetto;
                comando("G");
            } else if (c == '`') {
                codice = !codice;
                // Code and links may overlap: closing the code returns to the link colour while a
                // link is open, and otherwise to the colour of the surrounding text.
                colore_attuale = codice ? kColoreCodice : link ? kColoreLink : base;
                colore(colore_attuale);
            } else if (c == '[') {
                // The target is looked up when the link opens, because its "S" command carries the
                // page number and must come before the linked text.
                const std::size_t chiusa = s.find("](", i);
                const std::size_t parentesi =
                    chiusa == std::string_view::npos ? chiusa : s.find(')', chiusa);
                if (parentesi == std::string_view::npos)
                    return sbaglio("a link is written [text](N)");
                const auto n = intero(s.substr(chiusa + 2, parentesi - chiusa - 2));
                // Only the range is checked here, since the other pages may not have been read
                // yet; Verifica_Libro looks for links to missing pages.
                if (!n || *n < 1 || *n > 65535) return sbaglio("a link's page is 1 to 65535");
                link = true;
                colore_attuale = kColoreLink;
                colore(kColoreLink);
                comando("S" + std::to_string(*n));
            } else {  // the end of a link
                link = false;
                comando("S");
                colore_attuale = codice ? kColoreCodice : base;
                colore(colore_attuale);
            }
            if (apertura) {
                // Now that the opening commands are written, the waiting punctuation follows them
                // as the first characters of the span.
                for (char p : prima) parola(p);
                prima.clear();
            }
        }
        // Each block is compiled on its own, so a span left open here would spill its bold, colour
        // or link into the next block.
        if (grassetto || codice || link) return sbaglio("a *, ` or [ is not closed");
        return true;
    }

    std::string file_;
    // A reference, not a copy: the caller's map and the icons it points to must stay alive while
    // the page compiles.
    const std::map<std::string, const Icona_Sorgente*>& icone_;
    std::vector<uint8_t> out_;
    uint16_t numero_ = 0;
    int riga_ = 0, riga_blocco_ = 0;
    std::string errore_;
    // Joined text of the open paragraph or item. Empty means none is open, and then tipo_ and
    // riga_blocco_ have no meaning.
    std::string aperto_;
    Blocco tipo_ = Blocco::Paragrafo;
    Blocco ultimo_ = Blocco::Titolo;
    bool in_elenco_ = false;
    bool inizio_riga_ = true;
};

}  // namespace

std::optional<std::string> In_Cp437(std::string_view s)
{
    // Built on the first call and kept. Bytes below 0x20 are left out, so characters found only
    // there are refused; where two bytes share a character, emplace keeps the lower one.
    static const std::map<char32_t, uint8_t> codici = [] {
        std::map<char32_t, uint8_t> m;
        for (int b = 0x20; b < 256; ++b)
            m.emplace(fontgen::cp437_to_unicode[std::size_t(b)], uint8_t(b));
        return m;
    }();
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '\r' || s[i] == '\t') {
            // The carriage return passes through for pulita to trim, as neither it nor the tab is
            // looked up in the table.
            out += s[i] == '\t' ? ' ' : '\r';
            ++i;
            continue;
        }
        const std::optional<char32_t> c = utf8(s, i);
        if (!c) return std::nullopt;
        const auto it = codici.find(*c);
        // Byte 254 opens markup and 255 is skipped: neither can be text.
        if (it == codici.end() || it->second >= XHelp::kComando) return std::nullopt;
        out += char(it->second);
    }
    return out;
}

Esito_Pagina Compila_Pagina(std::string_view sorgente, const std::string& file,
                            const std::map<std::string, const Icona_Sorgente*>& icone)
{
    return Compilatore(file, icone).Esegui(sorgente);
}

Esito Leggi_Libro(const std::filesystem::path& cartella)
{
    const std::filesystem::path indice = cartella / "book.txt";
    const std::string nome_indice = indice.string();
    const std::optional<std::string> testo = leggi_testo(indice);
    if (!testo) return {std::nullopt, errore(nome_indice, 0, "cannot be read")};
    Libro_Sorgente libro;
    const std::vector<std::string_view> linee = righe(*testo);
    for (std::size_t i = 0; i < linee.size(); ++i) {
        const int n = int(i) + 1;
        const std::optional<std::string> cp = In_Cp437(linee[i]);
        if (!cp)
            return {std::nullopt,
                    errore(nome_indice, n, "a character that code page 437 does not have")};
        const std::string_view p = pulita(*cp);
        if (p.empty() || p.front() == '%') continue;
        const std::size_t sp = p.find(' ');
        const std::string_view parola = p.substr(0, sp);
        const std::string_view resto = sp == std::string_view::npos ? "" : pulita(p.substr(sp));
        if (parola == "title") {
            libro.titolo = std::string(resto);
        } else if (parola == "icons") {
            libro.file_icone = std::string(resto);
        } else if (parola == "icon") {
            std::istringstream in{std::string(resto)};
            std::string id, nome, griglia, altro;
            in >> id >> nome >> griglia >> altro;
            const auto numero = intero(id);
            if (!numero || *numero < 0 || *numero > 255 || griglia.empty() || !altro.empty())
                return {
                    std::nullopt,
                    errore(nome_indice, n, "an icon is written \"icon ID NAME GRID\", ID 0..255")};
            // Both must be unique: the number identifies the icon in the help file, and the name
            // is the key by which pages find it.
            for (const auto& gia : libro.icone)
                if (gia.id == *numero || gia.nome == nome)
                    return {std::nullopt,
                            errore(nome_indice, n, "icon " + id + " " + nome + " given twice")};
            artwork::GridOutcome g = artwork::read_grid(cartella / griglia);
            if (!g.grid) return {std::nullopt, g.error};
            libro.icone.push_back({uint8_t(*numero), nome, std::move(*g.grid)});
        } else {
            return {std::nullopt,
                    errore(nome_indice, n, "unknown statement \"" + std::string(parola) + "\"")};
        }
    }
    if (libro.titolo.empty()) return {std::nullopt, errore(nome_indice, 0, "no title")};
    if (libro.file_icone.empty())
        return {std::nullopt, errore(nome_indice, 0, "no icon file name")};
    // This must come before per_nome is filled: the map holds pointers into the vector, and
    // sorting or adding icons afterwards would leave them pointing at the wrong icon or at freed
    // memory.
    std::sort(libro.icone.begin(), libro.icone.end(),
              [](const auto& a, const auto& b) { return a.id < b.id; });
    std::map<std::string, const Icona_Sorgente*> per_nome;
    for (const auto& i : libro.icone) per_nome[i.nome] = &i;

    std::vector<std::filesystem::path> file;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(cartella / "pages", ec))
        if (e.path().extension() == ".txt") file.push_back(e.path());
    if (ec) return {std::nullopt, errore((cartella / "pages").string(), 0, "cannot be read")};
    // Directory order is unspecified; sorting the paths makes the same sources report the same
    // first fault on every run.
    std::sort(file.begin(), file.end());
    for (const auto& f : file) {
        const std::optional<std::string> sorgente = leggi_testo(f);
        if (!sorgente) return {std::nullopt, errore(f.string(), 0, "cannot be read")};
        Esito_Pagina e = Compila_Pagina(*sorgente, f.string(), per_nome);
        if (!e.pagina) return {std::nullopt, e.errore};
        for (const auto& gia : libro.pagine)
            if (gia.numero == e.pagina->numero)
                return {std::nullopt,
                        errore(f.string(), 1,
                               "page " + std::to_string(gia.numero) + " is also " + gia.file)};
        libro.pagine.push_back(std::move(*e.pagina));
    }
    // The order of the file, which Previous and Next follow: by number.
    std::sort(libro.pagine.begin(), libro.pagine.end(),
              [](const auto& a, const auto& b) { return a.numero < b.numero; });
    return {std::move(libro), {}};
}

}  // namespace helpc
