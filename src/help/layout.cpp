/*
 * Turns the bytes of a help page into positioned words, icons and click zones. The main loop looks
 * at one byte and runs a command block, breaks the line, skips the byte or reads a word, and the
 * handlers share the reading position pos_ and the pen position X_, Y_. Margins, colour, bold and
 * link state set by commands hold for the words after them, and icons leave floats that narrow the
 * following lines.
 */
#include "help/layout.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "help/format.h"
#include "rtl/pascal.h"

namespace XHelp {

namespace {

// Has to agree with the 8 in Parola::larghezza(), from which the underline gets its length.
constexpr int kLarghezzaCarattere = 8;
constexpr int kRiga = 12;  // a wrapped line and a paragraph without a number
constexpr int kACapoPixel = 10;

// A picture beside which text runs, for as many pixels as remain of its height.
struct Galleggiante {
    // Measured from the left edge of the area for the left float, from the right edge for the
    // right one.
    int margine = 0;
    // Zero or less means the float has ended; the countdown in steps of kRiga may go below zero.
    int resta = 0;
};

// A markup number: the first `cifre` characters of its text, read by the run-time's Val.
std::optional<int> numero(std::string_view testo, std::size_t cifre)
{
    // Characters past the limit are dropped, not refused: with cifre 4, "12345" reads as 1234.
    const rtl::ValIntResult v = rtl::ValInt(testo.substr(0, cifre), -99999, 99999);
    if (!v.ok()) return std::nullopt;
    return int(v.value);
}

// A link or icon context: a number within 0..65535, else no link.
uint16_t contesto(std::optional<int> n)
{
    return n && *n >= 0 && *n <= 65535 ? uint16_t(*n) : uint16_t(0);
}

char maiuscola(uint8_t b)
{
    return b >= 'a' && b <= 'z' ? char(b - 'a' + 'A') : char(b);
}

class Impaginatore {
public:
    // A page no longer than kCodaPagina has no text, and the test keeps the unsigned subtraction
    // from wrapping. The page bytes and the icon source are borrowed, so both must outlive the
    // object.
    Impaginatore(std::span<const uint8_t> pagina, int W, int scosta, uint8_t colore,
                 const Fonte_Icone& icone)
        : t_(pagina.data()),
          fine_(pagina.size() > kCodaPagina ? pagina.size() - kCodaPagina : 0),
          W_(W),
          Y_(scosta),
          scosta_(scosta),
          colore_(colore),
          icone_(icone)
    {
    }

    Pagina Esegui()
    {
        // Each branch moves pos_ forward by at least one byte, which is what ends the loop.
        while (pos_ < fine_) {
            const uint8_t b = t_[pos_];
            if (b == kComando) {
                Comando();
            } else if (b == kACapo) {
                // Reached only where a word would begin, since Leggi_Parola ends a word at a space
                // or a command byte alone.
                X_ = sinistro_;
                Y_ += kACapoPixel;
                ++pos_;
            } else if (b == kIgnorato) {
                ++pos_;
            } else {
                Leggi_Parola();
            }
        }
        return std::move(p_);
    }

private:
    std::string_view testo(std::size_t da, std::size_t a) const
    {
        return {reinterpret_cast<const char*>(t_ + da), a - da};
    }
    // The position of the next `fermo` (or of the end) from pos_.
    std::size_t fino_a(uint8_t fermo) const
    {
        // Gives fine_ when the byte is not found, so a caller that steps past the result has to
        // clamp it.
        std::size_t i = pos_;
        while (i < fine_ && t_[i] != fermo) ++i;
        return i;
    }

    // A 254, the commands up to the next 254, and the reading goes on after it.
    void Comando()
    {
        ++pos_;
        while (pos_ < fine_ && t_[pos_] != kComando) {
            const char c = maiuscola(t_[pos_++]);
            switch (c) {
                case 'A':
                case 'C':
                case 'M':
                case 'S': {
                    // The number takes everything up to the closing byte, so such a command is the
                    // last in its block: "GC4" toggles bold and then sets colour 4, while in "C4G"
                    // the G belongs to the number's text.
                    const std::size_t a = fino_a(kComando);
                    const std::string_view n = testo(pos_, a);
                    pos_ = a;
                    Numero(c, n);
                    break;
                }
                case 'G':
                    grassetto_ = !grassetto_;
                    break;
                case 'I':
                    Icona();
                    break;
                default:
                    break;  // other bytes of a command are ignored
            }
        }
        if (pos_ >= fine_)
            p_.comando_aperto = true;
        else
            ++pos_;
    }

    void Numero(char c, std::string_view testo)
    {
        // A link context may need five digits (65535); the other numbers are read from four.
        const std::optional<int> n = numero(testo, c == 'S' ? 5 : 4);
        switch (c) {
            case 'A':
                X_ = bordo_sinistro();
                // A number replaces the usual line height, so 0 stays on the same row and a
                // negative one moves up.
                Y_ += n ? *n : kRiga;
                break;
            case 'C':
                if (n) colore_ = uint8_t(*n & 15);
                break;
            case 'M':
                if (!n) break;
                // A positive number sets the left margin and shifts the current line too; -16 sets
                // a right margin of 16, and 0 clears the right one.
                if (*n > 0) {
                    sinistro_ = *n;
                    X_ += *n;
                } else {
                    destro_ = -*n;
                }
                break;
            default:  // 'S'
                link_ = !link_;
                // The same command opens and closes a link; the number counts only when it opens
                // one.
                if (link_) {
                    contesto_link_ = contesto(n);
                    p_.collegamenti.push_back(contesto_link_);
                }
        }
    }

    // Where a line starts: beside the left float while it lasts, else at the left margin.
    int bordo_sinistro() const { return sx_.resta > 0 ? sx_.margine : sinistro_; }

    // "I id.ctx,P": the icon, the page its click shows, and where it goes.
    void Icona()
    {
        // "I12.340,S" gives icon 12, context 340 and placement S. The scan for a separator does
        // not stop at a command byte, so a missing one takes it to the end of the text, and the
        // min keeps pos_ from passing fine_.
        std::size_t a = fino_a('.');
        const std::optional<int> id = numero(testo(pos_, a), 4);
        pos_ = std::min(a + 1, fine_);
        a = fino_a(',');
        const std::optional<int> ctx = numero(testo(pos_, a), 4);
        pos_ = std::min(a + 1, fine_);
        char posto = 0;
        // A closing byte in place of the letter is left unread, because Comando needs it to end
        // the block.
        if (pos_ < fine_ && t_[pos_] != kComando) posto = maiuscola(t_[pos_++]);
        const bool id_valido = id && *id >= 0 && *id <= 255;
        Uso_Icona uso{uint8_t(id_valido ? *id : 0), contesto(ctx), false};
        // Without a context the command does nothing more; an icon not in the index is absent.
        const std::vector<uint8_t>* immagine =
            ctx && id_valido && icone_ ? icone_(uint8_t(*id)) : nullptr;
        // Piazza_Icona reads four header bytes without a check, so shorter images stop here; the
        // use is still recorded, with trovata false.
        if (!immagine || immagine->size() < 4) {
            p_.icone.push_back(uso);
            return;
        }
        uso.trovata = true;
        p_.icone.push_back(uso);
        Piazza_Icona(uint8_t(*id), uso.contesto, posto, *immagine);
    }

    void Piazza_Icona(uint8_t id, uint16_t ctx, char posto, const std::vector<uint8_t>& immagine)
    {
        // The two header words: width - 1 and height - 1.
        const int w = immagine[0] | immagine[1] << 8, h = immagine[2] | immagine[3] << 8;
        // w is the width less 1, so X_ + w is the icon's last column.
        if (X_ + w > W_ - destro_) {
            X_ = sinistro_;
            Y_ += kRiga;
        }
        const int limite = W_ - destro_;
        switch (posto) {
            case 'S':
                Disegna_Icona(id, X_, Y_, {X_, Y_, X_ + w, Y_ + h, ctx}, h);
                break;
            case 'C': {
                // With limite 300, X_ 100 and w 31, the middle is 200 and the icon and its zone
                // start at 185.
                const int c = (limite - X_) / 2 + X_;
                Disegna_Icona(id, c - w / 2, Y_, {c - w / 2, Y_, c + w / 2, Y_ + h, ctx}, h);
                break;
            }
            case 'D':
                Disegna_Icona(id, limite - w, Y_, {limite - w, Y_, limite, Y_ + h, ctx}, h);
                break;
            default:
                break;  // no placement: nothing is drawn
        }
        // Only icon 0 can have text beside it; after any other the text goes on h + 2 pixels
        // lower, at the same X_.
        if (id > 0) {
            Y_ += h + 2;
            return;
        }
        switch (posto) {
            case 'S':
                // Text starts 4 pixels past the icon's last column, and wrapped lines return to
                // that margin while the float lasts.
                X_ += w + 4;
                sx_ = {w + 4 + sinistro_, h - 8};
                break;
            case 'C':
                Y_ += h;
                X_ = sinistro_;
                break;
            case 'D':
                X_ = sinistro_;
                dx_ = {w + 2 + destro_, h + 4};
                break;
            default:
                break;
        }
    }

    void Disegna_Icona(uint8_t id, int x, int y, Zona_Pagina zona, int h)
    {
        Elemento e;
        e.figura = true;
        e.immagine = {x, y, id};
        p_.elementi.push_back(e);
        p_.zone.push_back(zona);
        // y already includes the scroll, so taking scosta_ off gives the same bottom at every
        // scroll: y 76, h 31 and scosta_ -24 give 132.
        p_.fondo = std::max(p_.fondo, y + h + 1 - scosta_);
    }

    void Leggi_Parola()
    {
        // Takes one space per word, so a run of spaces yields empty words, each passing through
        // Piazza_Parola and its float countdown.
        if (t_[pos_] == ' ') {
            X_ += kLarghezzaCarattere;
            ++pos_;
        }
        const std::size_t da = pos_;
        while (pos_ < fine_ && t_[pos_] != ' ' && t_[pos_] != kComando) ++pos_;
        Piazza_Parola(da, pos_);
    }

    void Piazza_Parola(std::size_t da, std::size_t a)
    {
        const int w = kLarghezzaCarattere * int(a - da);
        // Every word counts the floats down by a line.
        int r = 0;
        // The margin is taken before the countdown, so the float still narrows the line for the
        // word that uses up its height.
        if (dx_.resta > 0) {
            r = dx_.margine;
            dx_.resta -= kRiga;
        }
        if (sx_.resta > 0) sx_.resta -= kRiga;
        // A word whose end just reaches the width wraps as well: at X_ 260, five characters need
        // 40 and 300 >= 300 moves them down. It wraps once and is never split, so a word wider
        // than the line runs past it.
        if (X_ + w >= W_ - r) {
            int L = sinistro_;
            if (sx_.resta > 0) {
                L = sx_.margine;
                sx_.resta -= kRiga;
            }
            if (dx_.resta > 0) dx_.resta -= kRiga;
            Y_ += kRiga;
            X_ = L;
        }
        Parola parola{X_, Y_, uint32_t(da), uint32_t(a - da), colore_, grassetto_, link_};
        Elemento e;
        e.parola = parola;
        p_.elementi.push_back(e);
        // Nine rows down is where the underline is drawn. A link has a zone for each word, so it
        // may run over several lines.
        if (link_) p_.zone.push_back({X_, Y_, X_ + w, Y_ + 9, contesto_link_});
        if (std::find(t_ + da, t_ + a, kIgnorato) != t_ + a) p_.byte_riservato = true;
        p_.fondo = std::max(p_.fondo, Y_ + 10 - scosta_);
        X_ += w;
    }

    const uint8_t* t_;
    std::size_t fine_;
    std::size_t pos_ = 0;
    int W_;
    int X_ = 0, Y_;
    int scosta_;
    int sinistro_ = 0, destro_ = 0;
    Galleggiante sx_, dx_;
    uint8_t colore_;
    bool grassetto_ = false, link_ = false;
    uint16_t contesto_link_ = 0;
    const Fonte_Icone& icone_;
    Pagina p_;
};

}  // namespace

Pagina Impagina(std::span<const uint8_t> pagina, int W, int scosta, uint8_t colore,
                const Fonte_Icone& icone)
{
    return Impaginatore(pagina, W, scosta, colore, icone).Esegui();
}

}  // namespace XHelp
