/*
 * Draws the box that list rows are written into, and builds and prints the fixed-width lines of a
 * report; a column's width in Campo must equal its run in Bordo for the joints to line up.
 */
#include "windows/elenco.h"

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "print/text_printer.h"
#include "windows/scelta.h"

namespace Scelta {

Math::Rettangolo Area_Elenco(uint16_t finestra)
{
    return Math::Area_Finestra(finestra, 10, 36, 40, 32);
}

void Cornice_Elenco(const Math::Rettangolo& a)
{
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    bgi::SetColor(bgi::Black);
    bgi::Rectangle(a.X, a.Y, a.X1, a.Y1);
    bgi::SetFillStyle(bgi::SolidFill, bgi::White);
    // One pixel inside the frame on each side, so that the fill leaves the black line whole.
    bgi::Bar(a.X + 1, a.Y + 1, a.X1 - 1, a.Y1 - 1);
    bgi::SetColor(int(GraphWin::gw.ColGlobTesto));
    bgi::Line(a.X + 10, a.Y + 30, a.X1 - 10, a.Y + 30);
    // These text settings stay in force for what the caller writes next.
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
}

std::string Campo(std::string_view testo, std::size_t n)
{
    std::string campo(testo.substr(0, n));
    campo.resize(n, ' ');
    return campo;
}

std::string Bordo(char sinistra, std::initializer_list<int> tratti, char giunto, char destra)
{
    std::string riga(1, sinistra);
    for (const int n : tratti) {
        // Past the corner alone, a run has already been added: {2, 3} gives 1 + 2 + 1 + 3 + 1 = 8
        // characters.
        if (riga.size() > 1) riga += giunto;
        riga.append(std::size_t(n), '\xCD');
    }
    return riga + destra;
}

void Stampa_Rapporto(const std::vector<std::string>& righe)
{
    if (sc.GetBackPrintingError() != BPE_PRINT_FINISHED) {
        Segnala_Errore("Background printing active");
        return;
    }
    Stampa::TextPrinter stampante = Stampa::OpenTextPrinter();
    for (const std::string& riga : righe) stampante.WriteLn(riga);
    stampante.Close();
}

}  // namespace Scelta
