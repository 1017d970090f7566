// Random key sequences: every key ends, the stack stays well formed within its 60 cells, and the
// display always shows a text that reads back as a number.
#include <array>
#include <random>

#include "keys.h"
#include "rtl/pascal.h"

namespace {

using namespace Calculatur;

// Between two keys the stack is levels parted by marks; a level holds nothing, a number, or a
// number and its pending operator (the last level only may end on its number).
std::string stack_fault()
{
    int marks = 0;
    for (int i = 1; i <= calc.Cima_Pila; ++i) {
        const uint8_t kind = calc.Pila_Calcolatrice[i].Tipo;
        const uint8_t next = i < calc.Cima_Pila ? calc.Pila_Calcolatrice[i + 1].Tipo : Cella_Vuota;
        const uint8_t before = i > 1 ? calc.Pila_Calcolatrice[i - 1].Tipo : Cella_Vuota;
        if (kind == Cella_Parentesi) ++marks;
        if (kind == Cella_Numero && next != Cella_Vuota && next != Cella_Operatore)
            return "a number followed by cell kind " + std::to_string(next) + " at " +
                   std::to_string(i);
        if (kind == Cella_Operatore && before != Cella_Numero)
            return "an operator without its number at " + std::to_string(i);
        if (kind == Cella_Operatore && next != Cella_Vuota && next != Cella_Parentesi)
            return "an operator followed by kind " + std::to_string(next);
        if (kind < Cella_Numero || kind > Cella_Parentesi) return "an empty cell inside";
    }
    if (marks != calc.Parentesi_Aperte)
        return std::to_string(marks) + " marks for " + std::to_string(calc.Parentesi_Aperte) +
               " open brackets";
    return {};
}

TEST_F(Calculator, RandomKeySequencesKeepTheStackAndTheDisplaySound)
{
    std::mt19937 random(20240613);
    // Digits, brackets and operators come often, so that sequences nest deep and go on long.
    constexpr std::array<int, 22> kFrequent{4,  5,  7,  8,  9,  10, 11, 15, 16, 16, 16,
                                            17, 17, 17, 20, 21, 22, 23, 36, 28, 29, 19};
    // Without closing brackets or "=": the brackets pile up to their limit.
    constexpr std::array<int, 22> kDeep{4,  5,  7,  8,  9,  10, 11, 15, 16, 16, 16,
                                        16, 16, 16, 21, 22, 23, 36, 28, 29, 21, 23};
    constexpr std::array<std::string_view, 12> kPieces{"1",  "9",  "0", ".", "E", "-",
                                                       "38", "39", "e", "5", " ", "x"};
    std::uniform_int_distribution<int> any_key(4, 61), choice(0, 99);
    int errors = 0, deepest = 0;
    std::string history;
    for (int sequence = 0; sequence < 400; ++sequence) {
        history.clear();
        const auto& frequent = sequence % 2 ? kDeep : kFrequent;
        for (int step = 0; step < 60; ++step) {
            const int c = choice(random);
            if (c < 4) {
                std::string text;
                for (int n = 1 + choice(random) % 5; n > 0; --n)
                    text += kPieces[choice(random) % kPieces.size()];
                history += " edit:" + text;
                edit(text);
            } else {
                const int k = c < 70 ? frequent[choice(random) % frequent.size()] : any_key(random);
                history += " " + std::to_string(k);
                key(k);
            }
            deepest = std::max<int>(deepest, calc.Cima_Pila);
            ASSERT_GE(calc.Cima_Pila, 0) << history;
            ASSERT_LE(calc.Cima_Pila, 46) << history;
            ASSERT_EQ(stack_fault(), "") << history;
            ASSERT_GE(calc.Parentesi_Aperte, 0) << history;
            ASSERT_LE(calc.Parentesi_Aperte, kMassimoParentesi) << history;
            ASSERT_EQ(display(), calc.Testo_Display) << history;
            ASSERT_TRUE(rtl::Val(calc.Testo_Display).ok()) << calc.Testo_Display << history;
            if (open(24)) {
                ++errors;
                Scelta::Bingo_Bongo_Generale("ok", 24);
            }
        }
    }
    EXPECT_GT(errors, 0) << "the sequences reach the messages";
    EXPECT_GE(deepest, 30) << "the sequences nest brackets deeply";
}

}  // namespace
