/*
 * Turns the formula texts held in plot into parsed trees stored beside them under the same slot
 * number. A rebuild overwrites the slot even when parsing fails, so after a text changes its slot
 * must be rebuilt before the tree is used.
 */
#include "plot/trees.h"

#include <string>

#include "expr/parse.h"
#include "plot/state.h"

namespace Math {

namespace {

Tree albero(const std::string& testo)
{
    std::string messaggio;
    // The parser's message ends with this call; callers learn of a failure only from the empty
    // tree.
    return Parse::ParseExpr(testo, messaggio);
}

}  // namespace

void Costruisci_Alberi()
{
    for (int n = 1; n <= 6; ++n) {
        Costruisci_Albero(n);
        Costruisci_Albero_para(n);
    }
}

bool Costruisci_Albero(int n)
{
    if (n < 1 || n > 6) return false;
    plot.Fun[std::size_t(n)] = albero(plot.Funzione[std::size_t(n)].F);
    return bool(plot.Fun[std::size_t(n)]);
}

bool Costruisci_Albero_para(int n)
{
    if (n < 1 || n > 6) return false;
    plot.Fun_para[std::size_t(n)] = albero(plot.Funz_para[std::size_t(n)].F);
    return bool(plot.Fun_para[std::size_t(n)]);
}

int16_t Funzione_Associata(int n)
{
    if (n < 1 || n > 6) return 0;
    const int16_t a = plot.Funz_para[n].Associata;
    return a >= 1 && a <= 6 ? a : 0;
}

}  // namespace Math
