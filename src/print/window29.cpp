// Window 29, the printing options, and window 30, the print progress.
#include "print/stampa.h"
#include "rtl/pascal.h"

namespace Stampa {

namespace {

// A custom size typed into field 10 or 11; 0 when the text is not a number.
rtl::ValResult Misura_Letta(uint16_t campo)
{
    const std::string* testo = GraphWin::Get_Stringa_Lettore(29, campo);
    return rtl::Val(testo ? *testo : std::string());
}

void Controlla_Misura(uint16_t campo, std::string_view messaggio)
{
    const rtl::ValResult v = Misura_Letta(campo);
    if (!v.ok() || v.value < 1 || v.value > 100) Segnala(messaggio, 29, campo);
}

uint16_t Scelta_Letta(uint16_t gruppo, uint16_t attuale)
{
    const uint8_t* n = GraphWin::Get_Scelta_Esclusiva(29, gruppo);
    return n ? *n : attuale;
}

// Config_Stampa mirrors the window's controls after every command.
void Leggi_Finestra()
{
    Configurazione_Stampa& c = st.Config_Stampa;
    c.Modello = Scelta_Letta(1, c.Modello);
    c.Linefeed = Scelta_Letta(2, c.Linefeed);
    c.Dimensione = Scelta_Letta(3, c.Dimensione);
    c.Orient = Scelta_Letta(4, c.Orient);
    c.Modalita = Scelta_Letta(5, c.Modalita);
    c.Porta = Scelta_Letta(6, c.Porta);
    c.Res = Scelta_Letta(7, c.Res);
    // A value out of range stays as typed: Prepara_Stampa refuses it.
    const rtl::ValResult larghezza = Misura_Letta(10), altezza = Misura_Letta(11);
    c.Larghezza = larghezza.ok() ? rtl::to_real48(larghezza.value) : 0;
    c.Altezza = altezza.ok() ? rtl::to_real48(altezza.value) : 0;
    const std::string* file = GraphWin::Get_Stringa_Lettore(29, 12);
    c.File_Stampa = file ? *file : std::string();
}

void Stampa_Prova()
{
    GPrint::TDrawer* d = Prepara_Stampa();
    if (!d) return;
    Pagina_Di_Prova(*d);
    if (!Esegui_Stampa() || st.Config_Stampa.Modalita != kInBackground) return;
    GraphWin::Close_Win(29);
    Segui_Stampa_In_Background();
    GraphWin::WinA(31);
}

}  // namespace

void Bingo_Bongo29(std::string_view command)
{
    if (command == "salvaconfig") SalvaConfigurazionePRN();
    if (command == "2910") Controlla_Misura(10, "Invalid width");
    if (command == "2911") Controlla_Misura(11, "Invalid height");
    if (command == "teststampa" && Chiedi("Do I have to print the test?") == 1) Stampa_Prova();
    Leggi_Finestra();
}

void Bingo_Bongo30(std::string_view)
{
    // Window 30 only shows how far the page is; its buttons change nothing while it prints.
}

}  // namespace Stampa
