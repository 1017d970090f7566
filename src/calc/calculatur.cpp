#include "calc/calculatur.h"

#include <cctype>
#include <cmath>

#include "expr/eval.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/state.h"
#include "rtl/pascal.h"
#include "rtl/random.h"
#include "rtl/real48.h"

namespace Calculatur {

namespace {

using namespace Parse;

constexpr uint16_t kFinestra = 27, kDisplay = 3;
constexpr std::size_t kLunghezzaDisplay = 255;

// ---- the stack: no push past cell 60, no pop below cell 1 ----

// The kind of cell Cima_Pila + k (k = 0 the top, -1 the one below, ...), 0 below cell 1.
uint8_t Guarda(int k)
{
    const int i = calc.Cima_Pila + k;
    return i >= 1 ? calc.Pila_Calcolatrice[i].Tipo : Cella_Vuota;
}

void Metti(Cella c)
{
    if (calc.Cima_Pila >= kCelle) return;
    calc.Pila_Calcolatrice[++calc.Cima_Pila] = c;
}

void Metti_Numero(Real v)
{
    Metti({Cella_Numero, v, 0});
}

void Metti_Operatore(char op)
{
    Metti({Cella_Operatore, 0, op});
}

// Pops the top cell whatever its kind and answers it (an empty cell when the stack is empty).
Cella Togli()
{
    if (calc.Cima_Pila < 1) return {};
    return calc.Pila_Calcolatrice[calc.Cima_Pila--];
}

Real Togli_Numero()
{
    return Togli().Valore;
}

char Togli_Operatore()
{
    return Togli().Operatore;
}

Real Cima()
{
    return calc.Cima_Pila >= 1 ? calc.Pila_Calcolatrice[calc.Cima_Pila].Valore : 0;
}

// ---- the display and the bracket box ----

// A value the display can show and read back: not the undefined marker, finite, and within the
// 6-byte real's range, which is all the decimal conversion reads.
bool Mostrabile(Real v)
{
    return !Math::GrandeConfronto(v) && std::fabs(v) <= rtl::kReal48Max;
}

bool Leggibile(std::string_view text)
{
    return text.size() <= kLunghezzaDisplay && rtl::Val(text).ok();
}

Real Valore_Mostrato()
{
    return rtl::Val(calc.Testo_Display).value;
}

// Leading zeros go, except a lone one and one before the exponent: 007 shows 7, 0.5 shows .5.
void Mostra_Display(std::string_view text)
{
    std::string t(text.substr(0, kLunghezzaDisplay));
    while (t.size() > 1 && t[0] == '0' && std::toupper(static_cast<unsigned char>(t[1])) != 'E')
        t.erase(0, 1);
    calc.Testo_Display = t;
    GraphWin::Modifica_Lettore(kFinestra, kDisplay, t);
}

void Mostra_Valore(Real v)
{
    Mostra_Display(Math::RealtoString(v, 10));
}

// The box is drawn whenever the window is on the screen: under other windows too, as the toolkit
// redraws the levels from the bottom up.
void Mostra_Parentesi(int16_t n)
{
    calc.Parentesi_Aperte = n;
    const GraphWin::Finestra* w = GraphWin::Cerca_Finestra(kFinestra);
    if (!w || !w->Presente) return;
    int16_t X = 0, Y = 0, X1 = 0, Y1 = 0;
    GraphWin::Get_Win_Coord(X, Y, X1, Y1, kFinestra);
    bgi::SetFillStyle(bgi::SolidFill, 7);
    bgi::Bar(X1 - 67, Y + 40, X1 - 10, Y + 56);
    GraphWin::Rett3DE(X1 - 67, Y + 40, X1 - 10, Y + 56);
    bgi::SetColor(GraphWin::gw.ColGlobTesto);
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    Graph2::OutTextXY(X1 - 63, Y + 45, "P [" + rtl::StrInt(n, 2) + "]");
}

// ---- errors ----

void Segnala(std::string_view messaggio)
{
    Math::plot.Errore = messaggio.substr(0, 255);
    Math::plot.N_Finestra_d_att = 0;
    Math::plot.N_Lettore_d_att = 0;
    GraphWin::WinA(24);
}

// Reports and resets; answers false, so that the key ends at once. The calculator is reset
// before the error window opens, so that its redraw stays under the message.
bool Errore_Calcolatrice(std::string_view messaggio)
{
    calc.Cima_Pila = 0;
    Mostra_Parentesi(0);
    Mostra_Display("0");
    calc.Valore_In_Pila = false;
    calc.Nuovo_Numero = true;
    Segnala(messaggio);
    return false;
}

// Applies the operator on top to the two numbers below it and pushes the result; false after an
// error, which has reset the calculator.
bool Esegui_Operazione()
{
    const char op = Togli_Operatore();
    const Real R = Togli_Numero();
    const Real L = Togli_Numero();
    Real v = R;  // a cell without an operator leaves its right operand
    switch (op) {
        case '+':
            v = L + R;
            break;
        case '-':
            v = L - R;
            break;
        case '*':
            v = L * R;
            break;
        case '/':
            if (R == 0) return Errore_Calcolatrice("Division by zero");
            v = safeDiv(L, R);
            break;
        case 'E':
            v = safePwr(L, R);
            break;
        case 'R':
            if (L <= 0) return Errore_Calcolatrice("Radix index cannot be <=0");
            v = safePwr(R, safeDiv(1, L));
            break;
        default:
            break;
    }
    if (!Mostrabile(v)) return Errore_Calcolatrice("Overflow");
    Metti_Numero(v);
    calc.Valore_In_Pila = true;
    return true;
}

// ---- keys ----

// A digit or the point: shown only when the display still reads as a number, so a second point
// and a digit beyond the real's range are ignored.
void Scrivi(char c)
{
    std::string t = calc.Nuovo_Numero ? "0" : calc.Testo_Display;
    calc.Valore_In_Pila = calc.Nuovo_Numero = false;
    t += c;
    if (Leggibile(t)) Mostra_Display(t);
}

void Mostra_Costante(std::string_view text)
{
    calc.Valore_In_Pila = false;
    calc.Nuovo_Numero = true;
    Mostra_Display(text);
}

void Operatore_Binario(char op)
{
    calc.Nuovo_Numero = true;
    if (Guarda(0) != Cella_Operatore) {
        if (!calc.Valore_In_Pila) {
            // A closed bracket's value still on top is replaced by the shown value, as "=" does
            // at the outer level: two numbers never lie on top of each other.
            if (Guarda(0) == Cella_Numero) Togli();
            Metti_Numero(Valore_Mostrato());
        }
        Metti_Operatore(op);
        calc.Valore_In_Pila = false;
        return;
    }
    const char in_attesa = Togli_Operatore();
    Metti_Numero(Valore_Mostrato());
    Metti_Operatore(in_attesa);
    if (!Esegui_Operazione()) return;
    Mostra_Valore(Cima());
    Metti_Operatore(op);
}

void Apri_Parentesi()
{
    if (calc.Parentesi_Aperte >= kMassimoParentesi) {
        Segnala("Maximum number of open brackets reached");
        return;
    }
    if (Guarda(0) == Cella_Numero) return;
    Metti({Cella_Parentesi, 0, 0});
    Mostra_Parentesi(int16_t(calc.Parentesi_Aperte + 1));
    Mostra_Display("0");
    calc.Valore_In_Pila = false;
    calc.Nuovo_Numero = true;
}

void Chiudi_Parentesi()
{
    calc.Nuovo_Numero = true;
    calc.Valore_In_Pila = false;
    if (calc.Parentesi_Aperte <= 0) return;
    Mostra_Parentesi(int16_t(calc.Parentesi_Aperte - 1));
    if (Guarda(0) == Cella_Parentesi) {  // empty, or holding only the shown value
        Togli();
        return;
    }
    if (Guarda(0) == Cella_Operatore) {
        const char op = Togli_Operatore();
        Metti_Numero(Valore_Mostrato());
        Metti_Operatore(op);
        if (!Esegui_Operazione()) return;
    }
    if (Guarda(-1) != Cella_Parentesi) return;
    const Real x = Togli_Numero();
    if (Guarda(-1) == Cella_Parentesi) {  // the bracket lay directly inside another
        Mostra_Valore(x);
        Togli();
        Metti_Numero(x);
        return;
    }
    if (calc.Cima_Pila > 1) {
        // The operator that waited for the bracket is applied at once.
        Togli();
        const char op = Togli_Operatore();
        Metti_Numero(x);
        Metti_Operatore(op);
        if (!Esegui_Operazione()) return;
    } else {
        Togli();
        Metti_Numero(x);
        calc.Valore_In_Pila = true;
    }
    Mostra_Valore(Cima());
}

// Open brackets are closed implicitly. A number on top (a closed bracket's value) is dropped, the
// shown value going on in its place.
void Uguale()
{
    if (calc.Cima_Pila == 0) return;
    calc.Nuovo_Numero = true;
    Real x = Valore_Mostrato();
    while (calc.Cima_Pila > 1) {
        if (Guarda(0) == Cella_Operatore) {
            const char op = Togli_Operatore();
            Metti_Numero(x);
            Metti_Operatore(op);
            if (!Esegui_Operazione()) return;
            x = Togli_Numero();
        } else if (Guarda(0) == Cella_Numero) {
            Togli();
        }
        if (Guarda(0) == Cella_Parentesi) Togli();
    }
    Mostra_Valore(x);
    Mostra_Parentesi(0);
    calc.Cima_Pila = 0;
    calc.Valore_In_Pila = false;
}

// ---- function keys ----

struct Tasto_Funzione {
    uint16_t tasto;
    Real (*valore)(Real);
    bool (*rifiuta)(Real) = nullptr;  // the calculator's own domain check
    const char* messaggio = nullptr;
};

bool Fuori_Da_Uno(Real v)
{
    return v > 1 || v < -1;
}

bool Non_Positivo(Real v)
{
    return v <= 0;
}

constexpr const char* kLogaritmo = "Logarithm exists only for positive numbers";

// Compared as a real first: a whole number above 33 never goes through an integer conversion.
Real Fattoriale(Real v)
{
    return v > 33 ? BigValue : safeFatt(static_cast<int16_t>(v));
}

const Tasto_Funzione kFunzioni[] = {
    {18, [](Real v) { return std::fabs(v); }},
    {24, [](Real v) { return std::sin(v); }},
    {25, [](Real v) { return std::cos(v); }},
    {26, safeTan},
    {27, [](Real v) { return std::sqrt(v); }, [](Real v) { return v < 0; },
     "Square root doesn't exist for negative numbers"},
    {30, [](Real v) { return safeDiv(1, v); }, [](Real v) { return v == 0; },
     "Cannot compute reciprocal of zero"},
    {31, [](Real v) { return v * v; }},
    {32, [](Real v) { return v * v * v; }},
    {33, ArcSin, Fuori_Da_Uno, "Arcsine argument must be between -1 and +1"},
    {34, ArcCos, Fuori_Da_Uno, "Arccosine argument must be between -1 and +1"},
    {35, [](Real v) { return std::atan(v); }},
    {37, Fattoriale, [](Real v) { return v < 0 || !is_whole(v); }, "Invalid number for factorial"},
    {39, Secante},
    {40, Cotangente},
    {41, Cosecante},
    {42, ArcSec},
    {43, ArcCotan},
    {44, ArcCoSec},
    {45, safeExp},
    {46, [](Real v) { return std::log(v); }, Non_Positivo, kLogaritmo},
    {47, IperbolicSin},
    {48, IperbolicCoSin},
    {49, IperbolicTan},
    {50, SecanteIper},
    {51, CosecanteIper},
    {52, IperbolicCoTan},
    {54, ArcSinIper},
    {55, ArcCosIper},
    {56, ArcTanIper},
    {57, ArcSecIper},
    {58, ArcCscIper},
    {59, ArcCtnIper},
    {60, [](Real v) { return safePwr(10, v); }},
    {61, [](Real v) { return std::log(v) / std::log(10.0); }, Non_Positivo, kLogaritmo},
};

const Tasto_Funzione* Cerca_Funzione(int tasto)
{
    for (const auto& f : kFunzioni)
        if (f.tasto == tasto) return &f;
    return nullptr;
}

void Funzione(const Tasto_Funzione& f)
{
    calc.Valore_In_Pila = false;
    calc.Nuovo_Numero = true;
    const Real v = Valore_Mostrato();
    if (f.rifiuta && f.rifiuta(v)) {
        Errore_Calcolatrice(f.messaggio);
        return;
    }
    const Real risultato = f.valore(v);
    if (!Mostrabile(risultato)) {
        Errore_Calcolatrice("Overflow");
        return;
    }
    Mostra_Valore(risultato);
}

void Display_Modificato()
{
    calc.Valore_In_Pila = calc.Nuovo_Numero = false;
    const std::string testo = GraphWin::gw.Stringa_Letta;
    if (Leggibile(testo)) {
        Mostra_Display(testo);
    } else {
        Segnala("Invalid number");
        Mostra_Display(calc.Testo_Display);
    }
}

char Operatore_Del_Tasto(int tasto)
{
    switch (tasto) {
        case 21:
            return '+';
        case 22:
            return '-';
        case 23:
            return '*';
        case 36:
            return '/';
        case 28:
            return 'R';
        case 29:
            return 'E';
        default:
            return 0;
    }
}

void Tasto(int tasto)
{
    if (tasto == 4) return Scrivi('0');
    if (tasto >= 7 && tasto <= 15) return Scrivi(char('1' + tasto - 7));
    if (const char op = Operatore_Del_Tasto(tasto)) return Operatore_Binario(op);
    if (const Tasto_Funzione* f = Cerca_Funzione(tasto)) return Funzione(*f);
    switch (tasto) {
        case 3:
            Display_Modificato();
            break;
        case 5:
            Scrivi('.');
            break;
        case 6:
            Mostra_Costante(rtl::Str(Pi, 12, 10));
            break;
        case 16:
            Apri_Parentesi();
            break;
        case 17:
            Chiudi_Parentesi();
            break;
        case 19:
            Mostra_Display("0");
            calc.Valore_In_Pila = calc.Nuovo_Numero = false;
            break;
        case 20:
            Uguale();
            break;
        case 38:
            calc.Cima_Pila = 0;
            Mostra_Parentesi(0);
            Mostra_Display("0");
            calc.Valore_In_Pila = false;
            break;
        case 53:
            Mostra_Costante(rtl::Str(rtl::Random(60000) / 60000.0, 8, 6));
            break;
        default:
            break;
    }
}

}  // namespace

void Bingo_Bongo27(std::string_view command)
{
    command = command.substr(0, GraphWin::kNomeProcedura);
    if (command == "Calcolatrice") {
        rtl::Randomize();
        Mostra_Parentesi(calc.Parentesi_Aperte);
        return;
    }
    if (command.size() < 3 || command.substr(0, 2) != "27") return;
    if (const auto n = rtl::ValInt(command.substr(2)); n.ok()) Tasto(int(n.value));
}

}  // namespace Calculatur
