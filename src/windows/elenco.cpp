#include "windows/elenco.h"

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"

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
    bgi::Bar(a.X + 1, a.Y + 1, a.X1 - 1, a.Y1 - 1);
    bgi::SetColor(int(GraphWin::gw.ColGlobTesto));
    bgi::Line(a.X + 10, a.Y + 30, a.X1 - 10, a.Y + 30);
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
}

}  // namespace Scelta
