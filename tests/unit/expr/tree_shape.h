/*
 * Writes a parse tree as nested text, so that tests can compare and print whole trees as plain
 * strings. shape() walks the tree from the root down and takes the names of operators and leaves
 * from node_name().
 */
#pragma once
// Trees written as text for the tests: "MinusNd(2,NegNd(3))".
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "expr/parse.h"

namespace expr_test {

inline std::string_view node_name(Parse::NodeType typ)
{
    // The names follow the order of NodeType. A surplus name does not compile, but a forgotten one
    // only leaves an empty name at the end.
    static constexpr std::array<std::string_view, Parse::kNodeTypeCount> names = {
        "AbsNd", "TanhNd", "CtnhNd", "SinhNd", "CoshNd", "TanNd",  "AcosNd",  "AsinNd", "AtanNd",
        "CosNd", "ExpNd",  "sechNd", "CschNd", "secNd",  "CscNd",  "CtnNd",   "LnNd",   "MaxNd",
        "MinNd", "SinNd",  "SqrtNd", "PosNd",  "NegNd",  "PlusNd", "MinusNd", "MulNd",  "DivNd",
        "PwrNd", "x",      "y",      "e",      "pi",     "const"};
    return names[static_cast<int>(typ)];
}

inline std::string shape(const Parse::TreeRec* t)
{
    using Parse::NodeType;
    // A missing operand shows as a dash, so a sum without its right side reads PlusNd(x,-).
    if (!t) return "-";
    if (t->typ == NodeType::ConstNd) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.12g", t->rl);
        return buffer;
    }
    // Relies on the leaf types coming last in NodeType. Constants are already handled above.
    if (t->typ >= NodeType::XNd) return std::string(node_name(t->typ));
    std::string text = std::string(node_name(t->typ)) + "(" + shape(t->left.get());
    const bool two = t->typ == NodeType::MaxNd || t->typ == NodeType::MinNd ||
                     (t->typ >= NodeType::PlusNd && t->typ <= NodeType::PwrNd);
    if (two) text += "," + shape(t->right.get());
    return text + ")";
}

inline std::string shape(const Parse::Tree& t)
{
    return shape(t.get());
}

}  // namespace expr_test
