#pragma once
// GraphWin: the window toolkit. Every window and control is a record built once at start-up and
// kept for the whole run; controls sit at relative coordinates resolved against their window each
// time it is drawn; operating a control hands its command name and window number to the
// application through `Procedura_richiamata`.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GraphWin {

using Real = double;

// Records own their list members; pointers to them stay valid for the whole run.
template <class T>
using Lista = std::vector<std::unique_ptr<T>>;

enum Allineamento : uint8_t { Destra = 0, Centro = 1, Sinistra = 2 };

enum Tipi_Tasto_15x15 : uint8_t {
    Esp,
    Imp,
    Meno,
    AGiu,
    Int,
    Giu,
    Su,
    Sini,
    Des,
    Pro,
    Disk,
    Piu,
    Escl,
    Dbas,
    Dal
};

enum Tipi_Tasto_32x32 : uint8_t {
    MsDoss,
    Pri,
    Gr3D,
    Gr2D,
    integr,
    GrPolar,
    Mas_Min,
    Param,
    Sec,
    Tan,
    Rota,
    Deriv,
    Esci,
    Zeri,
    S_Disk,
    Edit,
    ICN_Limiti,
    ICN_PrinSet,
    ICN_Flow,
    ICN_Calc,
    ICN_About,
    ICN_XSF,
    ICN_VidSet,
    ICN_Esc,
    ICN_M,
    ICN_Int
};

enum Tipi_Scelta : uint8_t { Vero = 0, Falso = 1, Contrario = 2 };

// Button kinds (Pulsante.Tipo) and hot-key object kinds.
inline constexpr uint8_t _Pulsante_0 = 0, _15x15 = 1, _32x32 = 2, Con_Testo = 3,
                         _15x15_Decremento = 10, _15x15_Incremento = 11;
inline constexpr uint8_t _Pulsante_1 = 1, _Pulsante_2 = 2, _Pulsante_3 = 3, _Lettore = 4,
                         _Scelta = 5, _Scelta_Esclusiva = 6, _Barra_Di_Scorrimento = 7,
                         _Nessun_Oggetto = 255;
inline constexpr uint8_t Orizzontale = 0, Verticale = 1;
inline constexpr int16_t _Interno = -1, _Piatto = 0, _Esterno = 1, Niente = -32768;
inline constexpr uint16_t Task_Window = 60001;

inline constexpr size_t kNomeProcedura = 20;  // every command name is cut to this

struct Sbarra;
struct Finestra;

struct Pulsante {
    uint8_t Tipo = 0;
    uint8_t Ident_15x15 = 0;
    uint8_t Ident_32x32 = 0;
    int8_t Altezza = 0;
    int8_t Colore = 0;
    bool Attivo = false;
    int16_t _X = 0, _Y = 0, _X1 = 0, _Y1 = 0;
    Real X = 0, Y = 0, X1 = 0, Y1 = 0;
    uint16_t Numero_Pulsante = 0;
    uint16_t Numero_Finestra = 0;
    std::string Numero_Procedura;  // 20
    std::string Nome_Pulsante;     // 20
    Allineamento Allin = Centro;
    Sbarra* Punta_Sbarra = nullptr;  // the scroll bar owning an arrow button; not owned
    std::string Descrizione;         // 40
};

struct Lettore {
    int8_t Colore_Sfondo = 0;
    int8_t Colore_Testo = 0;
    bool Attivo = false;
    bool Numero = false;
    int16_t _X = 0, _Y = 0, _X1 = 0, _Y1 = 0;
    Real X = 0, Y = 0, X1 = 0;
    uint16_t Numero_Lettore = 0;
    uint16_t Numero_Finestra = 0;
    std::string Numero_Procedura;  // 20
    std::string Stringa;           // 255
    std::string Nome_Lettore;      // 20
    Allineamento Allin = Centro;
    std::string Descrizione;  // 20
};

struct Sbarra {
    uint8_t Tipo = Verticale;
    int8_t Colore_Sfondo = 0, Colore_Bordo = 0, Colore_Barra = 0;
    int16_t Pixel_Zona = 0;
    int16_t Pixel_Elemento = 0;
    int16_t Numero_Elementi = 0;
    int16_t Elementi_Rappresentabili = 0;
    int16_t Attuale_Elemento = 1;
    Real Rapporto = 0;
    Real X = 0, Y = 0, X1 = 0, Y1 = 0;
    int16_t _X = 0, _Y = 0, _X1 = 0, _Y1 = 0;
    uint16_t Numero_Sbarra = 0;
    uint16_t Numero_Finestra = 0;
    std::string Numero_Procedura_Decrementa;        // 20
    std::string Numero_Procedura_Incrementa;        // 20
    std::string Descrizione_Dec;                    // 40
    std::string Descrizione_Inc;                    // 40
    Pulsante* Punta_Pulsante_Decrementa = nullptr;  // not owned: members of the button list
    Pulsante* Punta_Pulsante_Incrementa = nullptr;
};

struct Scelta {
    int8_t Colore_Sfondo = 0;
    int8_t Colore_Testo = 0;
    bool Selezionata = false;
    int16_t _X = 0, _Y = 0, _X1 = 0, _Y1 = 0;
    Real X = 0, Y = 0, X1 = 0, Y1 = 0;
    uint16_t Numero_Scelta = 0;
    uint16_t Numero_Finestra = 0;
    std::string Numero_Procedura;  // 20 copied
    std::string Nome_Scelta;       // 20 copied
    Allineamento Allin = Centro;
};

// A radio option; all options are owned by the toolkit's option pool, linked within their group.
struct Prossima_Scelta {
    int8_t Colore_Sfondo = 0;
    int8_t Colore_Testo = 0;
    bool Selezionata = false;
    int16_t _X = 0, _Y = 0, _X1 = 0, _Y1 = 0;
    Real X = 0, Y = 0;
    uint8_t Raggio = 0;
    std::string Nome_Scelta;                           // 20 copied
    Prossima_Scelta* Punta_Prossima_Scelta = nullptr;  // not owned
};

struct Scelta_Esclusiva {
    int8_t Colore_Sfondo = 0;
    int8_t Colore_Testo = 0;
    uint8_t Numero_Selezionata = 0;
    int16_t _X = 0, _Y = 0;
    Real X = 0, Y = 0;
    int16_t AltX = 0, AltY = 0;
    int16_t Tipo_Cornice = 0;
    uint16_t Numero_Scelta_Esclusiva = 0;
    uint16_t Numero_Finestra = 0;
    std::string Numero_Procedura;                      // 20 copied
    std::string Nome_Scelta_Esclusiva;                 // 20 copied
    Prossima_Scelta* Punta_Prossima_Scelta = nullptr;  // not owned: the option pool owns them
};

struct _Testo {
    Real X = 0, Y = 0, X1 = 0, Y1 = 0;
    int16_t _X = 0, _Y = 0, _X1 = 0, _Y1 = 0;
    std::string Testo;  // 255
    uint8_t Colore_Testo = 0, Colore_Sfondo = 0;
    int16_t Tipo_Bordo = 0;
    uint16_t Numero_Testo = 0;
    uint16_t Numero_Finestra = 0;
};

struct Barra_Percentuale {
    Real X = 0, Y = 0, X1 = 0, Y1 = 0;
    int16_t _X = 0, _Y = 0, _X1 = 0, _Y1 = 0;
    std::string Nome_Barra_Percentuale;  // 20
    uint8_t Colore_Testo = 0, Colore_Sbarra = 0, Colore_Sfondo = 0;
    int16_t Tipo_Bordo = 0;
    Real Valore_Iniziale = 0, Valore_Finale = 100;
    Real Valore_Attuale = 0;
    Real Valore_Di_Un_Pixel = 0;
    Real Valore_Vecchio = 0;
    int16_t Valore_Vecchio_Pixel = 0;
    uint16_t Numero_Barra_Percentuale = 0;
    uint16_t Numero_Finestra = 0;
    bool Sempre_Presente = false;
    bool Barra_Presente = false;
};

struct Zona {
    int16_t X = 0, Y = 0, X1 = 0, Y1 = 0;
    uint16_t Contesto = 0;
    uint16_t Numero_Finestra = 0;
};

struct Hot_Key {
    char Char_Key = ' ';
    uint16_t Word_Key = 0;
    uint8_t Tipo_Oggetto = _Nessun_Oggetto;
    void* Punta_Oggetto = nullptr;  // the control record of kinds 0..7, not owned; nil for 255
    std::string Numero_Procedura;   // 20
};

using Procedura_Zona_t = void (*)();

struct Finestra {
    int16_t X = 0, Y = 0, X1 = 0, Y1 = 0;
    uint16_t MaxX = 0, MaxY = 0;
    int16_t OldX = 0, OldY = 0, OldX1 = 0, OldY1 = 0;
    int16_t LimX = 0, LimY = 0, LimX1 = 639, LimY1 = 479;
    uint8_t Is_Limited = 0;
    bool Attiva = false;
    bool Ridimensionata = true;
    bool Chiudibile = false;
    bool Presente = false;
    bool Regolabile = false;
    bool Esclusiva = false;
    bool Spostabile = false;
    bool Esploso = false;
    bool Menu = false;
    uint16_t Numero_Finestra = 0;
    std::string Numero_Procedura;  // 20
    uint16_t Livello = 0;
    uint16_t Numero_Tasti = 0;
    std::string Nome_Finestra;  // 40
    Allineamento Allin = Centro;
    bool Proc_Mouse_Win_Exist = false;
    bool In_Finestra = false;
    Lista<Pulsante> Punta_Pulsante;
    Lista<Lettore> Punta_Lettore;
    Lista<Zona> Punta_Zona;
    Procedura_Zona_t Procedura_Zona = nullptr;
    bool Proc_Zone_Exist = false;
    Lista<Hot_Key> Punta_Hot_Key;
    Lista<Scelta> Punta_Scelta;
    Lista<Sbarra> Punta_Sbarra;
    Lista<Scelta_Esclusiva> Punta_Scelta_Esclusiva;
    Lista<_Testo> Punta_Testo;
    Lista<Barra_Percentuale> Punta_Barra_Percentuale;
};

// The application's command routine: every command name with its window number.
using Procedura_richiamata_t = void (*)(std::string_view command, uint16_t window);

// A periodic window function with its parameter.
using TWinFunction = void (*)(std::string_view par);
struct TNodoWin {
    TWinFunction WF = nullptr;
    std::string Par;  // 20
};

struct State {
    Lista<Finestra> PrimaWin;  // the window list, in construction order
    Finestra* Finestra_Attiva = nullptr;
    Finestra* Ex_Finestra_Attiva = nullptr;
    uint16_t Numero_Livello = 0;
    uint8_t Ce_esclusiva = 0;
    bool No_Other_Operations = true;
    std::string Global_Exit_Procedure;
    uint16_t Exit_Generated_Window = 65535;
    int8_t Lamp_Text_Delay = 10, Explosion_Delay = 10, Running_Title_Delay = 15;
    uint16_t ColTasto = 3, ColTesto = 0, ColWin = 7, ColBordo = 7, ColGlobTesto = 0;
    uint16_t ColSfondoDSKTP = 9, PatSfondoDSKTP = 1;
    std::string TestoTasto;
    uint16_t Help_Window = 25;
    uint16_t XMouse = 0, YMouse = 0;
    int16_t TastoMouse = 0;
    std::string Stringa_Letta, Stringa_Da_Leggere;
    Procedura_richiamata_t Procedura_richiamata = nullptr;
    uint16_t Zone_Context = 65535;
    Sbarra* Punta_Sbarra_Per_Costruzione = nullptr;
    Pulsante* Punta_Pulsante_Per_Costruzione_Sbarra = nullptr;
    // The window-number check of Costruisci_Win; off only while the task window is built.
    bool Controllo_Numero = true;
    // Every radio option built, grouped or not yet.
    Lista<Prossima_Scelta> Opzioni;
    // The periodic window functions in registration order (RadiceWin).
    std::vector<std::unique_ptr<TNodoWin>> RadiceWin;
    // One-line help state.
    bool Piccolo_Help_Trovato = false;
    // The screen saver's activity hook, called by the text editor at every blink step with
    // "pressed"; the application installs it.
    TWinFunction Attivita_Tastiera = nullptr;
    // Nesting depth of CallWinFunctions: removed nodes are swept when it is 0.
    int Chiamate_In_Corso = 0;
    // Set when the help window has been moved by the user.
    bool TheHelpWindowMoved = false;
};

inline State gw;  // reset in tests with `Reset()`

// Fresh toolkit state: the task window built and the initial values set.
void Reset();
// The toolkit's start-up: the task window 60001 (first in the window list), Help_Window 25,
// Zone_Context 65535.
void Init_GraphWin();

// --- Construction (no drawing) ---
void Costruisci_Win(uint16_t numero, int16_t X, int16_t Y, int16_t X1, int16_t Y1, uint16_t MaxX,
                    uint16_t MaxY, bool Regolabile, bool Esclusiva, bool Spostabile,
                    std::string_view procedura, uint16_t Numero_Tasti, std::string_view nome,
                    Allineamento Allin);
void Costruisci_Tasto(Real X, Real Y, Real X1, Real Y1, uint8_t Tipo, uint8_t Ident_15x15,
                      uint8_t Ident_32x32, int8_t Altezza, int8_t Colore, uint16_t finestra,
                      uint16_t numero, std::string_view procedura, std::string_view nome,
                      Allineamento Allin, std::string_view descrizione);
std::string* Costruisci_Lettore(Real X, Real Y, Real X1, int8_t Colore_Testo, int8_t Colore_Sfondo,
                                bool Numero, uint16_t finestra, uint16_t numero,
                                std::string_view procedura, std::string_view testo,
                                std::string_view nome, Allineamento Allin,
                                std::string_view descrizione);
int16_t* Costruisci_Sbarra(Real X, Real Y, Real X1, Real Y1, uint8_t Tipo, int16_t Numero_Elementi,
                           int16_t Attuale_Elemento, int16_t Pixel_Zona, int16_t Pixel_Elemento,
                           int8_t Colore_Sfondo, int8_t Colore_Bordo, int8_t Colore_Barra,
                           uint16_t finestra, uint16_t numero, std::string_view procedura_dec,
                           std::string_view procedura_inc, std::string_view descrizione_dec,
                           std::string_view descrizione_inc);
bool* Costruisci_Scelta(Real X, Real Y, Real X1, Real Y1, int8_t Colore_Testo, int8_t Colore_Sfondo,
                        bool Selezionata, uint16_t finestra, uint16_t numero,
                        std::string_view procedura, std::string_view nome, Allineamento Allin);
Prossima_Scelta* Costruisci_P_S_E(Real X, Real Y, uint8_t Raggio, int8_t Colore_Sfondo,
                                  int8_t Colore_Testo, bool Selezionata, std::string_view nome,
                                  Prossima_Scelta* prossima);
uint8_t* Costruisci_Scelta_Esclusiva(Real X, Real Y, int16_t AltX, int16_t AltY,
                                     int16_t Tipo_Cornice, int8_t Colore_Sfondo,
                                     int8_t Colore_Testo, uint8_t Numero_Selezionata,
                                     uint16_t finestra, uint16_t numero, std::string_view procedura,
                                     std::string_view nome, Prossima_Scelta* prima);
void Costruisci_Testo(Real X, Real Y, Real X1, Real Y1, uint16_t numero, uint16_t finestra,
                      uint8_t Colore_Testo, uint8_t Colore_Sfondo, int16_t Tipo_Bordo,
                      std::string_view testo);
void Costruisci_Barra_Percentuale(Real X, Real Y, Real X1, Real Y1, uint8_t Colore_Testo,
                                  uint8_t Colore_Sbarra, uint8_t Colore_Sfondo, int16_t Tipo_Bordo,
                                  bool Sempre_Presente, uint16_t finestra, uint16_t numero,
                                  std::string_view nome);
void Hot_Key_External_Define(uint16_t key, std::string_view procedura, uint16_t finestra);
void Define_Zone(int16_t X, int16_t Y, int16_t X1, int16_t Y1, uint16_t Contesto,
                 uint16_t finestra);
void Define_Zone_Procedure(uint16_t finestra, Procedura_Zona_t procedura);
void Destroy_Zone_Tree(uint16_t finestra);
void Define_Exit_Procedure(std::string_view procedura, uint16_t finestra);

// The letter a caption marks as its hot key (upper case), or 0 when it marks none.
char Lettera_Hot_Key(std::string_view nome);
// Resolves one relative coordinate against near..far.
int16_t Risolvi_Coordinata(Real v, int near, int far);

// --- Lookups (nil when none or for number 0) ---
Finestra* Cerca_Finestra(uint16_t numero);
Pulsante* Cerca_Pulsante(uint16_t finestra, uint16_t numero);
Lettore* Cerca_Lettore(uint16_t finestra, uint16_t numero);
Sbarra* Cerca_Sbarra(uint16_t finestra, uint16_t numero);
Scelta* Cerca_Scelta(uint16_t finestra, uint16_t numero);
Scelta_Esclusiva* Cerca_Scelta_Esclusiva(uint16_t finestra, uint16_t numero);
_Testo* Cerca_Testo(uint16_t finestra, uint16_t numero);
Barra_Percentuale* Cerca_Barra_Percentuale(uint16_t finestra, uint16_t numero);

// --- Display and lifecycle ---
void WinA(uint16_t numero);
void Close_Win(uint16_t numero);
void Rett3DE(int x1, int y1, int x2, int y2);
void Rett3DI(int x1, int y1, int x2, int y2);
void TastoSuGiu(int x1, int y1, int x2, int y2, int8_t depth, int alignment);
void Define_Sfondo(uint16_t pattern, uint16_t colour);
void Ripristina_Schermo();
void Get_Win_Coord(int16_t& X, int16_t& Y, int16_t& X1, int16_t& Y1, uint16_t numero);
Finestra* Get_Active_Win();
void Modifica_Finestra(uint16_t numero, int16_t X, int16_t Y, int16_t X1, int16_t Y1,
                       std::string_view nome);
void Modify_Graphwin_Delay(int8_t text_delay, int8_t explosion_delay, int8_t title_delay);
void Pulisci_Desktop();
void Ridisegna_Finestra(Finestra& w);
void Ridisegna_Livelli(uint16_t salta);
void Scrivi_Etichetta(int x, int y, std::string_view nome);
int Larghezza_Etichetta(std::string_view nome);
void Disegna_Tasto_15(int x, int y, int8_t depth, uint8_t icon);
void Espandi_Finestra(Finestra& w);
void Riduci_Finestra(Finestra& w);
void Sposta_Finestra(Finestra& w, int mx, int my);
void Ridimensiona_Finestra(Finestra& w, int mx, int my);
void Sposta_Con_Tasti(Finestra& w);

// --- Input dispatch ---
void Control(uint16_t x, uint16_t y, int16_t button);
void Controlla_Tasti();
void Esegui_Comando(std::string_view command, uint16_t window);

// --- Control behaviours ---
std::string* Get_Stringa_Lettore(uint16_t finestra, uint16_t numero);
void Modifica_Lettore(uint16_t finestra, uint16_t numero, std::string_view testo);
void Attiva_Lettore(uint16_t finestra, uint16_t numero);
uint8_t* Get_Scelta_Esclusiva(uint16_t finestra, uint16_t numero);
void Modifica_Scelta_Esclusiva(uint16_t finestra, uint16_t numero, uint8_t n);
void Modifica_Sbarra(uint16_t finestra, uint16_t numero, int16_t count, int16_t first);
std::string* Get_Text(uint16_t finestra, uint16_t numero);
Barra_Percentuale* Limiti_Barra_Percentuale(uint16_t finestra, uint16_t numero, Real start,
                                            Real end);
void Varia_Percentuale(Barra_Percentuale* b, Real v);

// --- Task window and periodic window functions ---
void AddWinFunction(TWinFunction f, std::string_view par);
void RemoveWinFunction(TWinFunction f);
// True while f is registered (and not removed).
bool HasWinFunction(TWinFunction f);
void CallWinFunctions();
void Apri_Task_Window();

}  // namespace GraphWin
