/*
 * Turns a function text into an expression tree by recursive descent with one token of lookahead.
 * The scanner leaves the current token in token_, with its details in node_, name_index_ or
 * number_, and the grammar runs from expression down through term, signed_power and power to
 * factor. Each level starts on the first token of its part and, on valid text, returns with the
 * token after it already read. Errors are only recorded, so a faulty text yields a partial tree
 * with null children; ParseExpr drops that tree and hands out the message, and only an error-free
 * tree gets its compiled form.
 */
#include "expr/parse.h"

#include <array>
#include <new>

#include "expr/program.h"
#include "rtl/pascal.h"

namespace Parse {
namespace {

// function_call casts a position in this table straight to NodeType, so the order here must match
// the enum.
constexpr std::array<std::string_view, kFunctionNameCount> kFunctionNames = {
    "abs",  "tanh", "ctnh", "sinh", "cosh", "tan", "acos", "asin", "atan", "cos", "exp",
    "sech", "csch", "sec",  "csc",  "ctn",  "ln",  "max",  "min",  "sin",  "sqrt"};

// require() uses the value as an index into kRequiredMessages, so a token added or moved here
// needs its message at the same position.
enum class Token : uint8_t {
    AddOp,
    Comma,
    EndInput,
    FunName,
    Lparen,
    MulOp,
    PwrOp,
    Rparen,
    UnsConst,
    VarName,
};

// Each token's display name followed by " required", in Token order.
constexpr std::array<std::string_view, 10> kRequiredMessages = {
    "+ or - required", ", required", "End required", "Function required", "( required",
    "* or / required", "^ required", ") required",   "Number required",   "x or y required"};

constexpr std::string_view kUnknownCharacter = "Unknown character";
constexpr std::string_view kUnknownFunction = "Unknown function";
constexpr std::string_view kDecimalPointError = "Decimal point error";
constexpr std::string_view kBadUnsConst = "Abort: bad UnsConst";
constexpr std::string_view kFactorRequired = "Factor required";
constexpr std::string_view kOutOfMemory = "Not enough memory";

constexpr uint8_t kPi = 0xE3;
constexpr uint8_t kTheta = 0xE9;

bool is_digit(uint8_t c)
{
    return c >= '0' && c <= '9';
}
bool is_lower(uint8_t c)
{
    return c >= 'a' && c <= 'z';
}

// One parse: the working text, the scanner and the grammar. Errors never stop it; the last one
// raised is what the caller sees.
class Parser {
public:
    // Text beyond kMaxTextLength is cut off without an error. Only ASCII capitals are lowered;
    // other bytes, such as those for pi and theta, stay as they are.
    explicit Parser(std::string_view text)
    {
        length_ = text.size() < kMaxTextLength ? text.size() : kMaxTextLength;
        for (std::size_t i = 0; i < length_; ++i) {
            auto c = static_cast<uint8_t>(text[i]);
            text_[i] = (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + ('a' - 'A')) : c;
        }
    }

    // The first token must be read before the grammar starts, since every rule looks at token_ at
    // once. The final require catches leftovers: in "x y" the expression ends after x and "End
    // required" is raised.
    Tree parse()
    {
        read_token();
        Tree tree = expression();
        require(Token::EndInput);
        return tree;
    }

    bool failed() const { return !error_.empty(); }
    std::string_view error() const { return error_; }

private:
    // Positions past the working text read as the end marker, so a full 255-byte text still ends.
    uint8_t at(std::size_t p) const { return p < length_ ? text_[p] : 0; }

    // Only a view is stored, so the message must outlive the parser; the callers pass constants
    // with static storage.
    void raise(std::string_view message) { error_ = message; }

    void read_token()
    {
        while (at(pos_) == ' ' || at(pos_) == '\t') ++pos_;
        const uint8_t c = at(pos_);
        switch (c) {
            // pos_ does not move here, so reading on past the end keeps giving EndInput. A zero
            // byte inside the text ends it too.
            case 0:
                token_ = Token::EndInput;
                return;
            case '(':
                return take(Token::Lparen);
            case ')':
                return take(Token::Rparen);
            case ',':
                return take(Token::Comma);
            case '+':
                return take(Token::AddOp, NodeType::PlusNd);
            case '-':
                return take(Token::AddOp, NodeType::MinusNd);
            case '*':
                return take(Token::MulOp, NodeType::MulNd);
            case '/':
                return take(Token::MulOp, NodeType::DivNd);
            case '^':
                return take(Token::PwrOp, NodeType::PwrNd);
            case 'x':
            case 'k':
            case kTheta:
                return take(Token::VarName, NodeType::XNd);
            case 'y':
                return take(Token::VarName, NodeType::YNd);
            case 'e':
                return take(Token::VarName, NodeType::NepNd);
            case kPi:
                return take(Token::VarName, NodeType::PiNd);
            default:
                break;
        }
        if (is_lower(c)) return read_name();
        if (is_digit(c) || c == '.') return read_number();
        // The character is skipped and the grammar sees the previous token once more.
        ++pos_;
        raise(kUnknownCharacter);
    }

    // The grammar looks at node_ only for AddOp, MulOp and VarName, so the default serves merely
    // as a filler for the other tokens.
    void take(Token token, NodeType node = NodeType::ConstNd)
    {
        token_ = token;
        node_ = node;
        ++pos_;
    }

    // Digits may follow the first letter, so "sin2" is one unknown name and not sin applied to 2.
    // An unknown name still becomes a FunName token, which lets the grammar go on through its
    // brackets.
    void read_name()
    {
        const std::size_t start = pos_;
        ++pos_;
        while (is_lower(at(pos_)) || is_digit(at(pos_))) ++pos_;
        std::string_view name(reinterpret_cast<const char*>(text_.data()) + start, pos_ - start);
        token_ = Token::FunName;
        name_index_ = kFunctionNameCount;
        for (int i = 0; i < kFunctionNameCount; ++i) {
            if (kFunctionNames[i] == name) {
                name_index_ = i;
                return;
            }
        }
        raise(kUnknownFunction);
    }

    // Exponents are not part of a number: "2e3" scans as 2, e and 3, and the parse ends with "End
    // required".
    void read_number()
    {
        std::array<char, kMaxTextLength> digits;  // only the first `count` are read
        std::size_t count = 0;
        bool seen_point = false;
        for (uint8_t c = at(pos_); is_digit(c) || c == '.'; c = at(++pos_)) {
            if (c == '.') {
                if (seen_point) {
                    raise(kDecimalPointError);
                    // The loop's step still runs and moves past the extra point, so "1.2.3"
                    // collects "1.23" besides raising the error.
                    continue;
                }
                seen_point = true;
            }
            digits[count++] = static_cast<char>(c);
        }
        const rtl::ValResult converted = rtl::Val(std::string_view(digits.data(), count));
        if (!converted.ok()) raise(kBadUnsConst);
        token_ = Token::UnsConst;
        number_ = converted.value;
    }

    // The current token is consumed even when it is not the one required.
    void require(Token token)
    {
        // For "(x" this raises ") required" at the end of input; the read that follows finds the
        // end again, so parse() adds no second error.
        if (token_ != token) raise(kRequiredMessages[static_cast<int>(token)]);
        read_token();
    }

    Tree node(NodeType typ)
    {
        // The nothrow form turns a failed allocation into a recorded error and a null tree instead
        // of an exception.
        Tree n(new (std::nothrow) TreeRec);
        if (!n) {
            raise(kOutOfMemory);
            return n;
        }
        n->typ = typ;
        return n;
    }

    Tree node(NodeType typ, Tree left, Tree right = nullptr)
    {
        Tree n = node(typ);
        // If the node could not be made, both operands are released with the parameters.
        if (n) {
            n->left = std::move(left);
            n->right = std::move(right);
        }
        return n;
    }

    Tree expression()
    {
        // Each pass makes the tree so far the left operand, which gives left associativity: 8-3-2
        // becomes (8-3)-2, that is 3.
        Tree tree = term();
        while (token_ == Token::AddOp) {
            // The operator must be copied before the next read_token, which may overwrite node_.
            const NodeType op = node_;
            read_token();
            Tree right = term();
            tree = node(op, std::move(tree), std::move(right));
        }
        return tree;
    }

    Tree term()
    {
        // Operands are signed powers, so a sign may follow an operator, as in 2*-3.
        Tree tree = signed_power();
        while (token_ == Token::MulOp) {
            const NodeType op = node_;
            read_token();
            Tree right = signed_power();
            tree = node(op, std::move(tree), std::move(right));
        }
        return tree;
    }

    // The sign covers the whole power: -2^2 is -(2^2), that is -4. Just one sign is taken, so
    // "--x" raises "Factor required"; a plus adds no node.
    Tree signed_power()
    {
        if (token_ != Token::AddOp) return power();
        const NodeType sign = node_;
        read_token();
        Tree operand = power();
        if (sign == NodeType::MinusNd) return node(NodeType::NegNd, std::move(operand));
        return operand;
    }

    // Right associative: 2^3^2 is 2^(3^2).
    Tree power()
    {
        Tree base = factor();
        if (token_ != Token::PwrOp) return base;
        read_token();
        // The recursion goes to power and not signed_power, so a signed exponent needs brackets:
        // 2^(-1) parses, while 2^-1 raises "Factor required".
        Tree exponent = power();
        return node(NodeType::PwrNd, std::move(base), std::move(exponent));
    }

    Tree factor()
    {
        switch (token_) {
            case Token::FunName:
                return function_call();
            case Token::Lparen: {
                read_token();
                Tree inner = expression();
                require(Token::Rparen);
                return inner;
            }
            case Token::UnsConst: {
                Tree leaf = node(NodeType::ConstNd);
                // The value has to be copied before read_token, because a following number would
                // replace number_.
                if (leaf) leaf->rl = number_;
                read_token();
                return leaf;
            }
            case Token::VarName: {
                Tree leaf = node(node_);
                read_token();
                return leaf;
            }
            default:
                // The token is left unread for the callers, and the null operand is harmless
                // because the recorded error makes ParseExpr discard the tree.
                raise(kFactorRequired);
                return nullptr;
        }
    }

    // An unknown name has index 21, which is PosNd: the identity over its argument.
    Tree function_call()
    {
        // Saved first, since a function inside the argument overwrites name_index_, as in
        // max(sin(x), y).
        const int index = name_index_;
        read_token();
        require(Token::Lparen);
        Tree call = node(static_cast<NodeType>(index), expression());
        const bool two_arguments = index == static_cast<int>(NodeType::MaxNd) ||
                                   index == static_cast<int>(NodeType::MinNd);
        if (two_arguments) {
            // In "max(x)" this consumes the closing bracket, so two more errors follow and the
            // message that remains is ") required".
            require(Token::Comma);
            Tree second = expression();
            // The second argument is parsed even when call is null, which keeps the scanner in
            // step with the text.
            if (call) call->right = std::move(second);
        }
        require(Token::Rparen);
        return call;
    }

    std::array<uint8_t, kMaxTextLength> text_{};
    std::size_t length_ = 0;
    std::size_t pos_ = 0;
    // Every parse starts at the end of input, so nothing of an earlier parse leaks into it.
    Token token_ = Token::EndInput;
    NodeType node_ = NodeType::ConstNd;
    int name_index_ = 0;
    Real number_ = 0;
    std::string_view error_;
};

}  // namespace

// The message is written only on failure; after a success the caller's string keeps its earlier
// content.
Tree ParseExpr(std::string_view text, std::string& message)
{
    Parser parser(text);
    Tree tree = parser.parse();
    if (!parser.failed()) {
        // The tree cannot be null here: a null comes only from factor's default case or a failed
        // allocation, and both raise an error.
        tree->compiled = std::make_shared<const Program>(tree.get());
        return tree;
    }
    message = parser.error();
    return nullptr;
}

std::string validation_message(std::string_view text)
{
    std::string message;
    // The local string starts empty and stays so when the text parses, so an empty result means
    // valid.
    ParseExpr(text, message);
    return message;
}

std::string_view function_name(int index)
{
    // An index outside the table gives an empty view; otherwise the view refers to static text and
    // stays valid for the whole run.
    if (index < 0 || index >= kFunctionNameCount) return {};
    return kFunctionNames[index];
}

}  // namespace Parse
