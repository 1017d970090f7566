// Window 8, "Parametric graph", and window 9, "Parametric range". A curve pairs one of the six X
// functions with one of the six Y functions; the pair is remembered in the X function's
// Associata and drawn at every redraw. Choosing a function only selects it: "c_g" draws. The
// window shows functions in k; they are stored in x. Window 9's values take effect at the next
// drawing of window 8.
#include <string>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/cartesian.h"
#include "plot/frame.h"
#include "plot/parametric.h"
#include "plot/results.h"
#include "plot/trees.h"
#include "plot/variable_text.h"
#include "windows/range_fields.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

using GraphWin::gw;
using Math::plot;

Math::Rettangolo Area_Parametrica()
{
    return Math::Area_Finestra(8, 5, 30, 54, 43);
}

void Sfondo_Parametrico()
{
    Math::Imposta_Area(Area_Parametrica());
    Math::Sfondo_Param(plot.CX, plot.CY, plot.CX1, plot.CY1);
}

void Ridisegna_Parametriche()
{
    Sfondo_Parametrico();
    Math::Costruisci_Grafici_Para();
}

void Grafico_Parametriche()
{
    Sfondo_Parametrico();
    bgi::SetColor(gw.ColGlobTesto);
    Graph2::OutTextXY(plot.CX1 + 10, plot.CY + 5, "Y");
    Graph2::OutTextXY(plot.CX1 + 35, plot.CY + 5, "X");
    Math::Costruisci_Grafici_Para();
}

// The text to store from the one typed in field `campo`: a text in x is kept and the field shows
// it in k; a text in k is turned into x.
std::string Testo_Da_Memorizzare(uint16_t campo)
{
    const std::string testo = gw.Stringa_Letta.substr(0, Math::kLunghezzaFunzione);
    if (testo.find_first_of("xX") == std::string::npos)
        return Math::Trasforma_stringa_in_2d_da_para(testo);
    GraphWin::Modifica_Lettore(8, campo, Math::Trasforma_stringa_in_para(testo));
    return testo;
}

void Nuova_Y()
{
    const std::string testo = Testo_Da_Memorizzare(5);
    if (!Riconosci_Stringa(testo, 8, 5)) return;
    const int n = Math::Posto_Per_Nuova().n;
    plot.Funzione[std::size_t(n)].F = testo;
    Math::Riscrivi_Editor(3, n);
    plot.Uno = int16_t(n);
    Math::Costruisci_Albero(n);
}

// A new X text was never drawn with any function: its place keeps no pairing.
void Nuova_X()
{
    const std::string testo = Testo_Da_Memorizzare(6);
    if (!Riconosci_Stringa(testo, 8, 6)) return;
    const int n = Math::Posto_Per_Funzione_para().n;
    plot.Funz_para[std::size_t(n)].F = testo;
    plot.Funz_para[std::size_t(n)].Associata = 0;
    Math::Riscrivi_Editor(11, n);
    plot.Due = int16_t(n);
    Math::Costruisci_Albero_para(n);
}

// Draws the chosen pair once: a pair already drawn, or no choice yet, draws nothing.
void Disegna_Coppia()
{
    const int uno = plot.Uno, due = plot.Due;
    if (uno < 1 || uno > 6 || due < 1 || due > 6) return;
    Math::Stringa_Funzione_para& x = plot.Funz_para[std::size_t(due)];
    if (x.Associata == uno) return;
    if (!Math::Costruisci_Albero(uno) || !Math::Costruisci_Albero_para(due)) return;
    Math::Imposta_Area(Area_Parametrica());
    Math::Grafico_Param(plot.CX, plot.CY, plot.CX1, plot.CY1, uno, due);
    x.Associata = int16_t(uno);
}

void Scegli_X(int n)
{
    const std::string& testo = plot.Funz_para[std::size_t(n)].F;
    if (testo.empty()) return;
    plot.Due = int16_t(n);
    Math::Costruisci_Albero_para(n);
    GraphWin::Modifica_Lettore(8, 6, Math::Trasforma_stringa_in_para(testo));
}

void Scegli_Y(int n)
{
    const std::string& testo = plot.Funzione[std::size_t(n)].F;
    if (testo.empty()) return;
    plot.Uno = int16_t(n);
    Math::Costruisci_Albero(n);
    GraphWin::Modifica_Lettore(8, 5, Math::Trasforma_stringa_in_para(testo));
}

void Zoom_In_Parametriche()
{
    if (Riduci_Visuale(plot.Visuale_p, plot.Scala_p)) Ridisegna_Parametriche();
}

void Zoom_Out_Parametriche()
{
    plot.Visuale_p += plot.Scala_p;
    Ridisegna_Parametriche();
}

void Pulisci_Parametriche()
{
    bool disegnate = false;
    for (int n = 1; n <= 6; ++n) {
        disegnate = disegnate || plot.Funz_para[std::size_t(n)].Associata != 0;
        plot.Funz_para[std::size_t(n)].Associata = 0;
    }
    if (disegnate) Sfondo_Parametrico();
    GraphWin::Modifica_Lettore(8, 5, "");
    GraphWin::Modifica_Lettore(8, 6, "");
}

}  // namespace

void Bingo_Bongo8(std::string_view command)
{
    if (command == "parametriche") Grafico_Parametriche();
    if (command == "81") GraphWin::Close_Win(9);
    if (command == "8004") Nuova_Y();
    if (command == "8005") Nuova_X();
    if (command == "c_g") Disegna_Coppia();
    if (const int n = Selettore(command, "_x")) Scegli_X(n);
    if (const int n = Selettore(command, "_y")) Scegli_Y(n);
    if (command == "in param") Zoom_In_Parametriche();
    if (command == "out param") Zoom_Out_Parametriche();
    // The buttons send the first names; the handler answers the others too.
    if (command == "Clear graph" || command == "pul parametriche") Pulisci_Parametriche();
    if (command == "Parameters" || command == "Parametrico") GraphWin::WinA(9);
}

void Bingo_Bongo9(std::string_view command)
{
    if (command == "9004") Nuovo_Positivo(plot.Visuale_p, "Value too low", 9, 5);
    if (command == "9005") Nuovo_Inizio(plot.T0, plot.T1, 9, 6);
    if (command == "9006") Nuova_Fine(plot.T0, plot.T1, 9, 7);
    if (command == "9007") Nuovo_Incremento(plot.Incr_p, 9, 8);
    if (command == "9008") Nuovo_Positivo(plot.Scala_p, "Scale cannot be <=0", 9, 9);
}

}  // namespace Scelta
