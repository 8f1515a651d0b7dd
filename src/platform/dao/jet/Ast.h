#pragma once

// The tokens and syntax tree of the expression language (internal to the translator).

#include "platform/dao/jet/JetExpr.h"

#include <memory>

namespace dao::jet::detail {

struct Token {
    enum Kind { End, Number, String, Date, Name, Bracketed, Op, LParen, RParen, Comma, Dot } kind = End;
    QString text;   // Name/Bracketed: the name; String: the value; Op: the operator
    SqlParam value; // Number: qint64 or double; Date: double
    qsizetype pos = 0;
    int literal = -1; // Number, String, Date: the literal's ordinal in reading order
};

// Splits an expression into tokens; throws 3075 on a character or literal it cannot read.
std::vector<Token> lex(const QString& source);

// The shape of an expression under a scope, as WhereCache keeps it: the
// scope, then each token of lex(source) with every literal standing for its
// kind alone (a number for whether it is whole), as a key; and the literals'
// values in reading order (a String's as text, never Null). Read without the
// tokens themselves; throws as lex.
struct Shape {
    QString key;
    std::vector<SqlParam> literals;
};
Shape shapeOf(const QString& scope, const QString& source);

// Node::literal of a literal whose value the translation read or changed: a
// translation holding one is bound to its own text, never to another's literals.
inline constexpr int kLiteralValueUsed = -2;

// The static type of a value.
enum class Type { Null, Bool, Int, Single, Double, Date, Text, Any };

struct Node;
using NodePtr = std::unique_ptr<Node>;

struct Node {
    enum Kind {
        Literal, // value, type
        Field,   // name (as written), qualifier; column once resolved
        Call,    // name, kids = arguments; hasParens false for bare Now/Date
        Neg,     // kids[0]
        Arith,   // op in + - * / \ Mod ^ &, kids[0..1]
        Compare, // op in = <> < <= > >=, kids[0..1]
        Like,    // kids[0] LIKE kids[1], negated
        IsNull,  // kids[0] IS [NOT] NULL, negated
        In,      // kids[0] [NOT] IN (kids[1..])
        Between, // kids[0] [NOT] BETWEEN kids[1] AND kids[2]
        Not,     // kids[0]; logical on conditions and Booleans, bitwise on other numbers
        Logic,   // op in AND OR XOR EQV, kids[0..1]; logical or bitwise as Not
    } kind;
    QString op;   // upper case
    QString name; // Field / Call
    QString qualifier;
    bool negated = false;
    bool hasParens = true;
    bool bracketed = false; // Field: the name was written [in brackets]
    // Field: written with a unary plus (+QSO_Begin), which changes no value
    // but keeps the term from choosing an index: a condition that holds for
    // nearly every row then leaves the choice to the other terms.
    bool unindexed = false;
    SqlParam value;
    // Literal: the ordinal of the expression's literal it was read from, -1
    // for a word (True, Null), kLiteralValueUsed once its value was read or changed.
    int literal = -1;
    Type type = Type::Any;
    Column column{};
    std::vector<NodePtr> kids;
    int depth = 1; // height of the subtree, bounded so that walking it cannot exhaust the stack

    explicit Node(Kind k) : kind(k) {}
    // True when the node is a condition (SQLite gives 1/0/NULL), not a value.
    // Not and the logical operators are conditions when their operands are
    // (typed Bool); on other numbers they work bit by bit and give a number.
    bool isCondition() const {
        return kind == Compare || kind == Like || kind == IsNull || kind == In || kind == Between ||
               ((kind == Not || kind == Logic) && type == Type::Bool);
    }
};

// Parses a whole expression; throws 3075 on a syntax error.
NodePtr parseExpression(const QString& source);
// The same from the expression's tokens (lex(source)).
NodePtr parseExpression(const QString& source, std::vector<Token> tokens);

// Marks a literal whose value decides the translation (see kLiteralValueUsed).
inline void useLiteralValue(Node& n) {
    if (n.kind == Node::Literal && n.literal >= 0)
        n.literal = kLiteralValueUsed;
}

// Resolves fields and functions against the schema, types every node and
// converts text literals compared with numbers or dates. Throws 3070, 3085,
// 3075 (argument count, LIKE pattern) and 3464.
void resolve(Node& root, const Schema& schema, const QString& source);

inline bool isNumeric(Type t) { return t == Type::Bool || t == Type::Int || t == Type::Single || t == Type::Double; }

// One key of a sort list.
struct SortKey {
    NodePtr expr;
    bool descending = false;
};
// Parses a sort list; an empty list for blank text. Throws 3075.
std::vector<SortKey> parseSort(const QString& source);

// The errors of translation.
[[noreturn]] void syntaxError(const QString& source);
[[noreturn]] void tooComplex();

// Limits on nesting (parentheses, NOT and sign chains), on the height of the
// tree and on the literals of one expression (each is a bound parameter).
inline constexpr int kMaxNesting = 100;
inline constexpr int kMaxDepth = 1000;
inline constexpr int kMaxLiterals = 4000;

} // namespace dao::jet::detail
