/*
 * Keeps the print and system options in one binary file of two fixed-layout blocks, the print
 * block first. Loading resets both records to their defaults, decodes whichever blocks are
 * complete and then fills the option windows from the records. Saving goes the other way for one
 * block at a time: it reads the whole file, overlays the encoded block and replaces the file
 * atomically, so the other block and any later bytes survive. Encoders and decoders share literal
 * offsets and must change together.
 */
#include "print/config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "gui/graphwin.h"
#include "print/stampa.h"
#include "rtl/bounded_read.h"
#include "rtl/bytes.h"
#include "rtl/pascal.h"
#include "rtl/record_file.h"

namespace Stampa {

namespace {

using rtl::get_real48;
using rtl::get_u16;
using rtl::put_real48;
using rtl::put_u16;

// A kalvr.cfg bigger than this is no options file: it is not read whole to be rewritten.
constexpr std::size_t kLimiteRiscrittura = 65536;

// Valid choices count from 1, so a stored 0 is rejected like a value that is too large: with
// massimo 7, a 7 is kept while 0 and 8 both give predefinita.
uint16_t scelta(uint16_t valore, uint16_t massimo, uint16_t predefinita)
{
    return valore >= 1 && valore <= massimo ? valore : predefinita;
}

// Joins the two parts as they are; no separator is added here.
std::string Percorso()
{
    return st.Cartella + kFileConfigurazione;
}

// Missing and unreadable are kept apart because only a missing file may be created; one that is
// there but cannot be read is left alone.
enum class Stato_File { Mancante, Illeggibile, Letto };

// What a bounded read of kalvr.cfg found: a FIFO, a device or a folder is there but unreadable.
Stato_File Stato(const rtl::BoundedRead& f)
{
    switch (f.error) {
        case rtl::IoError::None:
            return Stato_File::Letto;
        case rtl::IoError::FileNotFound:
        case rtl::IoError::PathNotFound:
            return Stato_File::Mancante;
        default:
            return Stato_File::Illeggibile;
    }
}

// A read-only file (no write permission at all) is not rewritten.
bool Scrivibile(const std::string& path)
{
    struct stat info {};
    // A failed stat does not count as read-only; the write that follows then decides and reports.
    if (::stat(path.c_str(), &info) != 0) return true;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// The order here fixes the file layout: the system block starts at kBloccoStampa, where loading
// and SalvaConfigurazioneSys expect it.
std::vector<uint8_t> Entrambi_I_Blocchi()
{
    std::vector<uint8_t> bytes;
    const auto stampa = Codifica(st.Config_Stampa);
    const auto sistema = Codifica(st.Config_Sistema);
    bytes.insert(bytes.end(), stampa.begin(), stampa.end());
    bytes.insert(bytes.end(), sistema.begin(), sistema.end());
    return bytes;
}

// Puts one block at its place in the file, every other byte as it was (a file too short for it
// is lengthened with zeros); a missing file is created with both blocks.
bool Salva_Blocco(std::size_t inizio, std::span<const uint8_t> blocco)
{
    const std::string path = Percorso();
    rtl::BoundedRead letto = rtl::read_file_bounded(path, kLimiteRiscrittura);
    std::vector<uint8_t>& bytes = letto.bytes;
    switch (Stato(letto)) {
        case Stato_File::Mancante:
            // Both records come from memory, and the callers encode blocco from those same
            // records, so the new file already holds the block being saved.
            bytes = Entrambi_I_Blocchi();
            break;
        case Stato_File::Illeggibile:
            // An empty vector is the mark for "do not write", tested after the switch. A file that
            // was read but has no bytes is not mistaken for it, since the resize below makes room
            // for the block first.
            bytes.clear();
            break;
        case Stato_File::Letto:
            if (letto.longer || !Scrivibile(path)) {
                bytes.clear();
                break;
            }
            // Grows only, never cuts: a file ending right after the print block gains room for the
            // system block, while a longer one keeps its tail.
            if (bytes.size() < inizio + blocco.size()) bytes.resize(inizio + blocco.size(), 0);
            std::copy(blocco.begin(), blocco.end(), bytes.begin() + std::ptrdiff_t(inizio));
            break;
    }
    if (bytes.empty() || rtl::write_file_atomically(path, bytes) != rtl::IoError::None) {
        Segnala("Unable to save the configuration");
        return false;
    }
    return true;
}

// A zero measure shows as an empty field rather than as a number.
std::string Misura(Real pollici)
{
    return pollici == 0 ? std::string() : rtl::Str(pollici, 6, 2);
}

// Step 3 and 4 of loading: the values shown in windows 29 and 34.
void Mostra_Configurazione()
{
    using GraphWin::Modifica_Lettore;
    using GraphWin::Modifica_Scelta_Esclusiva;
    const Configurazione_Stampa& c = st.Config_Stampa;
    // This is the order of the window's groups, not that of the file: Orient is group 4 and
    // Modalita group 5, while the encoded block holds Modalita at 6 and Orient at 8.
    const uint16_t scelte[7] = {c.Modello,  c.Linefeed, c.Dimensione, c.Orient,
                                c.Modalita, c.Porta,    c.Res};
    for (uint16_t gruppo = 1; gruppo <= 7; ++gruppo)
        Modifica_Scelta_Esclusiva(29, gruppo, uint8_t(scelte[gruppo - 1]));
    Modifica_Lettore(29, 10, Misura(c.Larghezza));
    Modifica_Lettore(29, 11, Misura(c.Altezza));
    Modifica_Lettore(29, 12, c.File_Stampa.view());

    const Configurazione_Sistema& s = st.Config_Sistema;
    Modifica_Scelta_Esclusiva(34, 1, uint8_t(s.Salvatipo));
    // Unlike the measures above, a zero time is shown, as a plain "0" without decimals.
    Modifica_Lettore(34, 1, s.Salvatime == 0 ? std::string("0") : rtl::Str(s.Salvatime, 4, 2));
    Modifica_Lettore(34, 2, rtl::StrInt(s.Textd));
    Modifica_Lettore(34, 3, rtl::StrInt(s.Expd));
    Modifica_Lettore(34, 4, rtl::StrInt(s.Titled));
}

}  // namespace

// Seven 16-bit words fill bytes 0 to 13, two six-byte reals fill 14 to 25, and the file name
// starts at 26 with its length byte. Moving a field makes existing files decode wrongly.
std::array<uint8_t, kBloccoStampa> Codifica(const Configurazione_Stampa& c)
{
    std::array<uint8_t, kBloccoStampa> b{};
    put_u16(b, 0, c.Modello);
    put_u16(b, 2, c.Linefeed);
    put_u16(b, 4, c.Dimensione);
    put_u16(b, 6, c.Modalita);
    put_u16(b, 8, c.Orient);
    put_u16(b, 10, c.Porta);
    put_u16(b, 12, c.Res);
    put_real48(b, 14, c.Larghezza);
    put_real48(b, 20, c.Altezza);
    rtl::put_string(b, 26, c.File_Stampa);
    return b;
}

std::array<uint8_t, kBloccoSistema> Codifica(const Configurazione_Sistema& c)
{
    // The real takes six bytes from 2, so the three signed words follow at 8, 10 and 12.
    std::array<uint8_t, kBloccoSistema> b{};
    put_u16(b, 0, c.Salvatipo);
    put_real48(b, 2, c.Salvatime);
    rtl::put_i16(b, 8, c.Textd);
    rtl::put_i16(b, 10, c.Expd);
    rtl::put_i16(b, 12, c.Titled);
    return b;
}

Configurazione_Stampa Decodifica_Stampa(std::span<const uint8_t, kBloccoStampa> b)
{
    // A default-built record supplies the fallbacks, so each bad choice falls back alone and the
    // other fields keep their stored values.
    const Configurazione_Stampa d;
    Configurazione_Stampa c;
    c.Modello = scelta(get_u16(b, 0), 4, d.Modello);
    c.Linefeed = scelta(get_u16(b, 2), 2, d.Linefeed);
    c.Dimensione = scelta(get_u16(b, 4), 7, d.Dimensione);
    c.Modalita = scelta(get_u16(b, 6), 3, d.Modalita);
    c.Orient = scelta(get_u16(b, 8), 2, d.Orient);
    c.Porta = scelta(get_u16(b, 10), 3, d.Porta);
    c.Res = scelta(get_u16(b, 12), 3, d.Res);
    c.Larghezza = get_real48(b, 14);
    c.Altezza = get_real48(b, 20);
    c.File_Stampa = rtl::get_string<255>(b, 26);
    return c;
}

Configurazione_Sistema Decodifica_Sistema(std::span<const uint8_t, kBloccoSistema> b)
{
    const Configurazione_Sistema d;
    Configurazione_Sistema c;
    c.Salvatipo = scelta(get_u16(b, 0), 4, d.Salvatipo);
    c.Salvatime = get_real48(b, 2);
    // Read as signed words, matching put_i16, so negative values survive a save and a load.
    c.Textd = rtl::get_i16(b, 8);
    c.Expd = rtl::get_i16(b, 10);
    c.Titled = rtl::get_i16(b, 12);
    return c;
}

void CaricaConfigurazione()
{
    // The reset must come first: a missing file is created from these records, and a block that
    // cannot be loaded keeps these values.
    st.Config_Stampa = {};
    st.Config_Sistema = {};
    // Extra bytes beyond the two blocks do not prevent loading, because the longer flag is not
    // consulted here.
    const rtl::BoundedRead letto = rtl::read_file_bounded(Percorso(), kDimensioneConfigurazione);
    const std::vector<uint8_t>& bytes = letto.bytes;
    switch (Stato(letto)) {
        case Stato_File::Mancante:
            // A file that cannot be created is no failure: the defaults hold for this run.
            rtl::write_file_atomically(Percorso(), Entrambi_I_Blocchi());
            break;
        case Stato_File::Illeggibile:
            break;
        case Stato_File::Letto:
            // Each block has its own length test, so a file cut inside the system block still
            // yields its print options while the system options stay at their defaults.
            if (bytes.size() >= kBloccoStampa)
                st.Config_Stampa = Decodifica_Stampa(
                    std::span<const uint8_t, kBloccoStampa>(bytes.data(), kBloccoStampa));
            if (bytes.size() >= kDimensioneConfigurazione)
                st.Config_Sistema = Decodifica_Sistema(std::span<const uint8_t, kBloccoSistema>(
                    bytes.data() + kBloccoStampa, kBloccoSistema));
            break;
    }
    // Runs after every outcome, so the windows show the defaults too when nothing could be read.
    Mostra_Configurazione();
}

bool SalvaConfigurazionePRN()
{
    return Salva_Blocco(0, Codifica(st.Config_Stampa));
}

bool SalvaConfigurazioneSys()
{
    // The offset is the print block's size, which leaves the print options in an existing file as
    // they were, even if those in memory have changed.
    return Salva_Blocco(kBloccoStampa, Codifica(st.Config_Sistema));
}

}  // namespace Stampa
