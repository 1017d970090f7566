#pragma once
// The trees that go with the texts of the function table. Code that draws or analyses a curve
// may take Fun[n] and Fun_para[n] as the trees of the texts now in Funzione[n] and Funz_para[n]
// once these have been rebuilt: a text that does not parse has an empty tree, which draws
// nothing and evaluates to BigValue.
#include <cstdint>

namespace Math {

// Parses the six function texts into Fun[1..6] and the six X texts into Fun_para[1..6] again,
// dropping the trees they held; a text that does not parse (an empty one too) leaves its slot
// empty. The tangent, normal and secant lines (Fun[7..9]) are not touched.
void Costruisci_Alberi();

// One slot parsed again: function n's text into Fun[n], or X text n's into Fun_para[n] (n in
// 1..6); answers whether the text gave a tree.
bool Costruisci_Albero(int n);
bool Costruisci_Albero_para(int n);

// The function (1..6) whose tree gives the y component of parametric curve n (1..6), or 0 for
// none: an Associata outside 1..6, kept as a file gave it, names no curve.
int16_t Funzione_Associata(int n);

}  // namespace Math
