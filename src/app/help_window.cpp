// The help window's commands: the page of the window help was asked from, scrolling, the
// previous and next page in the book's order, the index, help on help, and closing.
#include "app/kalvera.h"
#include "gui/graphwin.h"
#include "help/format.h"
#include "help/xhelp.h"

namespace Kalvera {

namespace {

using XHelp::xh;

// The page of the window that was active before the help window; the index when none was.
uint16_t Pagina_Del_Contesto()
{
    const GraphWin::Finestra* ex = GraphWin::gw.Ex_Finestra_Attiva;
    return ex ? ex->Numero_Finestra : uint16_t(1);
}

void Mostra_Dall_Inizio(uint16_t pagina)
{
    xh.Cippa = pagina;
    xh.Scosta = 0;
    XHelp::Mostra_Pagina();
}

// Previous and next follow the order of the pages in the help file; at the ends the page stays.
void Pagina_Precedente()
{
    const auto& pagine = xh.HelpData.HCtx;
    if (xh.Cippa > 1)
        for (std::size_t i = 0; i + 1 < pagine.size(); ++i)
            if (pagine[i + 1].Ctx == xh.Cippa) {
                xh.Cippa = pagine[i].Ctx;
                break;
            }
    Mostra_Dall_Inizio(xh.Cippa);
}

void Pagina_Successiva()
{
    const auto& pagine = xh.HelpData.HCtx;
    for (std::size_t i = 0; i + 1 < pagine.size(); ++i)
        if (pagine[i].Ctx == xh.Cippa) {
            xh.Cippa = pagine[i + 1].Ctx;
            break;
        }
    Mostra_Dall_Inizio(xh.Cippa);
}

void Scorri(int passo)
{
    const int s = xh.Scosta;
    if (passo > 0 && s < 0) xh.Scosta = int16_t(s + passo);
    if (passo < 0 && s > -XHelp::kScorrimentoMassimo) xh.Scosta = int16_t(s + passo);
    XHelp::Mostra_Pagina();
}

}  // namespace

void Bingo_Bongo25(std::string_view command)
{
    GraphWin::State& g = GraphWin::gw;
    if (command == "Help") {
        // A moved or resized help window keeps its page and scroll; otherwise it shows the page
        // of the window help was asked from.
        const uint16_t contesto = Pagina_Del_Contesto();
        if (xh.Cippa != contesto && !g.TheHelpWindowMoved) {
            xh.Cippa = contesto;
            xh.Scosta = 0;
        } else {
            g.TheHelpWindowMoved = false;
        }
        XHelp::Mostra_Pagina();
    }
    if (command == "Help_Up") Scorri(XHelp::kPassoScorrimento);
    if (command == "Help_Down") Scorri(-XHelp::kPassoScorrimento);
    if (command == "Help_Prec") Pagina_Precedente();
    if (command == "Help_Succ") Pagina_Successiva();
    if (command == "Help_Main") Mostra_Dall_Inizio(1);
    if (command == "Help_Ok") GraphWin::Close_Win(XHelp::Help_Window);
    // The help button of the help window itself leads to help on help.
    if (command == "HelpOnHelp" || command == "252") Mostra_Dall_Inizio(XHelp::Help_Window);
}

}  // namespace Kalvera
