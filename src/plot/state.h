#pragma once
// Math: the plotting state that every graph window reads and the analysis routines share, with
// the values it has when the program starts.
#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "expr/eval.h"
#include "expr/parse.h"
#include "rtl/real48.h"

namespace Math {

using Real = rtl::Real;
using Parse::BigValue;
using Parse::Tree;

// The range of one graph: grid steps and the visible rectangle in function units.
struct Dati_per_Grafico {
    Real ScalaX = 0;
    Real ScalaY = 0;
    Real EstremoInfX = 0;
    Real EstremoSupX = 0;
    Real EstremoInfY = 0;
    Real EstremoSupY = 0;
    friend bool operator==(const Dati_per_Grafico&, const Dati_per_Grafico&) = default;
};

// Every graph starts on steps of 1 over -4..4 in both directions.
inline constexpr Dati_per_Grafico Per_Iniziale{1, 1, -4, 4, -4, 4};

// One of the six cartesian functions; each analysis window marks the one it shows.
struct Stringa_Funzione {
    std::string F;  // at most 255 characters
    bool Attiva = false;
    bool Integra = false;
    bool Estremi = false;
    bool Zeri = false;
    bool Tangente = false;
    bool Secante = false;
    bool Deriva = false;
    bool LImiti = false;
};

// The x component of a parametric curve and the function (1..6, 0 none) giving its y.
struct Stringa_Funzione_para {
    std::string F;  // at most 255 characters
    int16_t Associata = 0;
};

inline constexpr std::size_t kLunghezzaFunzione = 255;

// A point in space. The axis preview keeps XS horizontal, YS vertical, T depth; the base
// rectangle keeps XS = x, YS = y, T = z.
struct Ste {
    Real XS = 0, YS = 0, T = 0;
};

// The surface window 13 shows: the rotated grid with the counts and limits it was computed with,
// so that a grid or limit changed afterwards can neither make it read past its arrays nor change
// its holes. Grid point J (1..TotX along x), I (1..TotY along y) is element (J - 1) * TotY + I - 1
// of both arrays. Empty arrays: no surface.
struct Superficie_3d {
    uint16_t TotX = 0, TotY = 0;
    Real Err_y = 0, Err_z = 0;
    std::vector<Real> ValoriY, ValoriZ;  // the rotated horizontal and vertical coordinates
};

// The coordinate read-out: its two texts and the screen position of the first.
struct Coo {
    std::string CoordY, CoordX;  // at most 255 characters each
    uint16_t X = 0, Y = 0;
};

// The definite integral by the three rules.
struct Tipo_Integrale {
    Real Rettangoli = 0;
    Real Trapezi = 0;
    Real Simpson = 0;
};

// The derivative at the point typed in the derivative window, and whether it is shown.
struct Der {
    Real Val = 0;
    bool Ce = false;
};

// One extreme of a function: where it lies, its value, and whether it is a maximum.
struct Tipo_Estremanti {
    Real X = 0, Y = 0;
    bool Massimo = false;
};

// Colours of the graph frames.
inline constexpr int Assi = 14;
inline constexpr int Griglia = 7;
inline constexpr int SfondoGrafico = 9;
inline constexpr int Testo = 15;
inline constexpr int Colore_Assi_3d = 13;
inline constexpr int Sfondo_3d = 0;
inline constexpr int SfondoCalcoli = 0;
inline constexpr int LarghezzaErrore = 240;

struct State {
    // Entries 1..6; entry 0 is unused so that indices read as the program numbers them.
    std::array<Stringa_Funzione, 7> Funzione{};
    std::array<Stringa_Funzione_para, 7> Funz_para{};
    std::string Funzione3d;
    // Trees: 1..6 the functions, 7 tangent, 8 normal, 9 secant.
    std::array<Tree, 10> Fun{};
    std::array<Tree, 7> Fun_para{};
    Tree Fun3d;

    Dati_per_Grafico Per_Grafico = Per_Iniziale;
    Dati_per_Grafico Per_Integrale = Per_Iniziale;
    Dati_per_Grafico Per_Integrale_Calcolato = Per_Iniziale;
    Dati_per_Grafico Per_Derivata = Per_Iniziale;
    Dati_per_Grafico Per_Deri = Per_Iniziale;
    Dati_per_Grafico Per_Tangente = Per_Iniziale;
    Dati_per_Grafico Per_Secante = Per_Iniziale;
    Dati_per_Grafico Per_Zeri = Per_Iniziale;
    Dati_per_Grafico Per_Estremi = Per_Iniziale;
    Dati_per_Grafico Per_Parametriche = Per_Iniziale;
    Dati_per_Grafico Per_Generale{};  // filled by the range window before use

    // The mapping of the graph drawn last.
    Real UmisX = 0, UmisY = 0;
    int64_t Xo = 0, Yo = 0;  // 64 bits: an origin far outside the graph must not wrap
    int16_t CX = 0, CY = 0, CX1 = 0, CY1 = 0;
    // The page mapping of the graph printed last (64 bits, as Xo and Yo) and the height of the
    // printed page's title band.
    int64_t XoS = 0, YoS = 0;
    int16_t AltezzaTitolo = 0;

    int16_t N_Funzione = 0;
    int16_t Ultima_Dis = 0;
    int16_t Finestra_Chiamante = 0;

    // The error report shown by window 24 and the field that gets the focus back.
    std::string Errore;  // at most 255 characters
    uint16_t N_Finestra_d_att = 0;
    uint16_t N_Lettore_d_att = 0;
    // Set only by the exit confirmation; the main loop ends on it.
    bool Uscita = false;

    // Curve colours: 1..6 the functions, 7 tangent, 8 normal, 9 secant.
    std::array<int16_t, 10> Andamento{0, 11, 12, 15, 13, 14, 10, 14, 10, 13};
    // Outline and fill of surfaces (1, 2), and the computing frame's colour (Calc[1]).
    std::array<int16_t, 3> Graf{0, 14, 9};
    std::array<int16_t, 3> Calc{0, 15, 2};

    // Polar graph.
    Real Teta0 = 0;
    Real Teta1 = 2 * std::numbers::pi;
    Real Incr = 0.02;
    Real Visuale = 3;
    Real Scala = 1;
    Real Umis = 0;

    // Parametric graph.
    Real T0 = 0;
    Real T1 = 14 * std::numbers::pi;
    Real Incr_p = 0.02;
    Real Visuale_p = 60;
    Real Scala_p = 20;
    Real Umis_p = 0;
    // The Y function (Funzione) and the X function (Funz_para) chosen in the parametric graph,
    // 1..6; 0 until one is chosen.
    int16_t Uno = 0, Due = 0;

    // 3D surface.
    int16_t Alfa = 0, Beta = 0, Gamma = 0;
    int16_t Incremento_Angoli = 5;
    Real XinfR = -2, XsupR = 2, YinfR = -2, YsupR = 2;
    Real Zinf = -2, Zsup = 2;
    uint16_t TotX = 20, TotY = 25;
    Real JuveX = 0, JuveY = 0;  // grid steps of the last computation
    // Extent of the last surface along the depth and the horizontal, with margins.
    Real Xinf = 0, Xsup = 0, Yinf = 0, Ysup = 0;
    Real UmsY = 0, UmsZ = 0;    // function units per pixel, horizontally and vertically
    Real Err_y = 0, Err_z = 0;  // validity limits, from window 12's layout
    // The axis preview: half length of the axes, size of their arrow heads (Rot is the solid's
    // volume), and the rotated end points. A_Z, Frecce and Visuale3 count from 1.
    Real Aiu = 0;
    Real Rot_Frecce = 0;
    std::array<Ste, 2> A_X{}, A_Y{};
    std::array<Ste, 3> A_Z{};
    std::array<Ste, 7> Frecce{};
    std::array<Ste, 5> Visuale3{};
    Superficie_3d Superficie;

    // Zeros of the function the zeros window shows, 1..N_Z, and the successive approximations of
    // the tangent and secant methods, 1..N_App_Tan and 1..N_App_Sec (the last is the result).
    // Entry 0 is unused; an empty vector is "none".
    std::vector<Real> Gli_Zeri;  // room for 500 zeros once allocated
    int16_t N_Z = 0;
    std::vector<Real> Gli_Zeri_Tan;
    std::vector<Real> Gli_Zeri_Sec;
    int16_t N_App_Tan = 20;
    int16_t N_App_Sec = 20;

    // The derivative function sampled at 200 points of Per_Deri's x range, 1..200 (entry 0
    // unused); empty while not computed.
    std::vector<Real> Deriva;
    Der Deri;

    // The extremes of the function the max & min window shows, 1..N_E (entry 0 unused; empty
    // when none), and the work table of a search, room for 500 while one runs.
    std::vector<Tipo_Estremanti> Estre;
    std::vector<Tipo_Estremanti> Tmp_estre;
    int16_t N_E = 0;

    Coo Coordinate;

    // Integral: sub-intervals and the running sums, 1..N_I (entry 0 unused), BigValue where a
    // sub-interval is undefined; empty while none is allocated.
    int16_t N_I = 100;
    std::vector<Real> Area;
    Tipo_Integrale AreaV;
    Real Max = 0, Min = 0;  // of Area, bounded to 10000 and -10000
    bool Inte = false;      // the integral has been computed and is shown

    // Tangent, normal and secant: the points (BigValue until chosen) and the equations as shown,
    // empty when there is no line.
    Real Xt = BigValue, Yt = BigValue;
    Real Xs1 = BigValue, Ys1 = BigValue, Xs2 = BigValue, Ys2 = BigValue;
    std::string Funz_Tangente, Funz_Normale, Funz_Secante;  // at most 255 characters each

    // Solid of rotation.
    std::string Funz_Rot;
    Real Yinf_r = -2, Ysup_r = 2;
    Real Zsup_r = 2, Zinf_r = -2;
    uint16_t Griglia_R = 25;
    // One value serves the computation and the "_X" field of the rotation ranges, which is
    // built from it.
    uint8_t Griglia_angolo_r = 30;
    bool Ce_Rotaz = false;
    Real Rot = BigValue;  // volume of the last solid

    // Control values the windows' constructors hand out; valid for the whole run once built.
    bool* Radianti = nullptr;
    bool* AutoIntegra = nullptr;
    bool* Visuale3d = nullptr;
    uint8_t* Sc_Esc_Per_zeri = nullptr;
    int16_t* Pos_Elenco_estremi = nullptr;
    int16_t* Pos_Elenco_zeri = nullptr;
};

inline State plot;  // reset in tests with `plot = {};`

// The function (1..6) an analysis window shows: the first whose flag is set; 0 for none.
int Funzione_Mostrata(bool Stringa_Funzione::*flag);
// An analysis window takes function n (1..6): its flag set on n alone, and n's text parsed again
// into Fun[n] (a message goes to Errore).
void Scegli_Funzione(int n, bool Stringa_Funzione::*flag);

// True when a value is the undefined marker.
bool GrandeConfronto(Real value);

// A real in fixed point with at most `decimals` decimals: trailing zeros and a bare point are
// dropped, leading blanks too ("2.5", "3", "-0.5").
std::string RealtoString(Real value, int decimals);

// The lines ScriviACapo writes for a column `per_line` characters wide: each line ends at the last
// blank within it (kept with the line); a word longer than the column is broken inside, so every
// line takes at least one character.
std::vector<std::string> Righe_ACapo(std::string_view text, int per_line);

// Writes `text` word-wrapped into a column `width` pixels wide from (X, Y), in the current text
// style and colour; lines are the height of "M" plus 4 apart.
void ScriviACapo(int X, int Y, int width, std::string_view text);

}  // namespace Math
