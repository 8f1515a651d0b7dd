// Lexer and recursive-descent parser of the expression language. Operator
// precedence, lowest first: EQV, XOR, OR, AND, NOT, comparisons (= <> < <= > >=
// LIKE IS IN BETWEEN, all equal and left-associative), &, + -, MOD, \, * /,
// unary minus, ^. Only these operator words are reserved; any other word is a
// field or function name.
#include "platform/core/Error.h"
#include "platform/dao/jet/Ast.h"
#include "platform/dao/jet/Vba.h"

namespace dao::jet::detail {

// Every lexing and parsing error ends here, and the message quotes the whole source rather than a
// position. Callers count on it not returning: readQuoted, for one, ends in this call with no
// value to give back.
void syntaxError(const QString& source) {
    throw platform::Error(3075, QStringLiteral("Syntax error in query expression '%1'.").arg(source));
}

// Raised from two places that measure different things: finish, for the height of the finished
// tree, and Nest, for the parser's own recursion.
void tooComplex() { throw platform::Error(3360, QStringLiteral("Query is too complex.")); }

namespace {

// A name may start with a letter of any script, but a digit outside 0-9 is accepted only after the
// first character, through isWordChar. At the start of a token it matches no branch of scanTokens
// and is a syntax error.
bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
bool isAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Reads a quoted literal starting at src[i] (the quote); a doubled quote stands for itself.
QString readQuoted(const QString& src, qsizetype& i, QChar quote) {
    // Most literals hold no doubled quote: taken whole.
    const qsizetype close = src.indexOf(quote, i + 1);
    // The short way needs a closing quote that is not itself doubled. For 'it''s' the first quote
    // found is at index 3 with another at 4, so the loop below takes over and yields it's.
    if (close > 0 && (close + 1 >= src.size() || src[close + 1] != quote)) {
        QString out = src.mid(i + 1, close - i - 1);
        // On return i stands just past the closing quote, on both paths, which is where scanTokens
        // goes on reading.
        i = close + 1;
        return out;
    }
    QString out;
    for (++i; i < src.size(); ++i) {
        if (src[i] == quote) {
            if (i + 1 < src.size() && src[i + 1] == quote) {
                out += quote;
                ++i;
                continue;
            }
            ++i;
            return out;
        }
        out += src[i];
    }
    syntaxError(src); // no closing quote
}

} // namespace

namespace {

// The one reading of a source into tokens: take(kind, text, string, value,
// pos) for each in turn, without the closing End. text is the token's
// characters in the source (a Name as written, a Bracketed name, an operator,
// a number; empty for the rest), string a String's value, value a Number's
// (qint64 or double) or a Date's.
template <class Take>
void scanTokens(const QString& src, Take&& take) {
    const qsizetype n = src.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = src[i];
        // The start is kept apart from i because each branch moves i past its token before calling
        // take, and both the text view and the reported position are measured from here.
        const qsizetype pos = i;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A dot opens a number only when a digit follows, as in .5; otherwise it is left for the
        // Dot branch below, which field() needs for Table.Field.
        if (isAsciiDigit(c) || (c == QLatin1Char('.') && i + 1 < n && isAsciiDigit(src[i + 1]))) {
            qsizetype j = i;
            bool real = false;
            while (j < n && isAsciiDigit(src[j]))
                ++j;
            if (j < n && src[j] == QLatin1Char('.')) {
                real = true;
                ++j;
                while (j < n && isAsciiDigit(src[j]))
                    ++j;
            }
            if (j < n && (src[j] == QLatin1Char('e') || src[j] == QLatin1Char('E'))) {
                // The exponent is looked at through k, and j moves only once a digit is found. So
                // 1e5 is one real number, while 1e is the number 1 followed by the name e.
                qsizetype k = j + 1;
                if (k < n && (src[k] == QLatin1Char('+') || src[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && isAsciiDigit(src[k])) {
                    while (k < n && isAsciiDigit(src[k]))
                        ++k;
                    real = true;
                    j = k;
                }
            }
            const QStringView text = QStringView(src).sliced(i, j - i);
            bool ok = false;
            const qint64 whole = real ? 0 : text.toLongLong(&ok);
            SqlParam value;
            // Digits without a point or exponent stay an exact qint64 as long as they fit.
            // 9223372036854775808 is one too large, so ok is false and it is read again as a
            // double; a value too large even for that, such as 1e999, is a syntax error.
            if (!real && ok) {
                value = whole;
            } else {
                const double d = text.toDouble(&ok);
                if (!ok)
                    syntaxError(src);
                value = d;
            }
            i = j;
            take(Token::Number, text, QString(), std::move(value), pos);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString string = readQuoted(src, i, c);
            take(Token::String, QStringView(), std::move(string), SqlParam(), pos);
        } else if (c == QLatin1Char('#')) {
            // The date runs to the next # whatever lies between, and vba::parseDate decides
            // whether it is one. An unclosed # and text that is no date end in the same syntax
            // error.
            const qsizetype end = src.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0)
                syntaxError(src);
            double d = 0;
            if (!vba::parseDate(src.mid(i + 1, end - i - 1), d))
                syntaxError(src);
            i = end + 1;
            take(Token::Date, QStringView(), QString(), SqlParam(d), pos);
        } else if (c == QLatin1Char('[')) {
            // The name is all the text up to the first ], spaces and operator characters included,
            // so a name cannot itself contain ]. Empty brackets are refused.
            const qsizetype end = src.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0 || end == i + 1)
                syntaxError(src);
            i = end + 1;
            take(Token::Bracketed, QStringView(src).sliced(pos + 1, end - pos - 1), QString(), SqlParam(), pos);
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(src[j]))
                ++j;
            // One $ is taken, and only at the end of the word, so it becomes part of the name that
            // call() stores.
            if (j < n && src[j] == QLatin1Char('$')) // Mid$, Left$ ...
                ++j;
            i = j;
            take(Token::Name, QStringView(src).sliced(pos, j - pos), QString(), SqlParam(), pos);
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            ++i;
            // Joins <=, >= and <> into one token. The order of the characters matters: => comes
            // out as = and then >, which comparison() does not accept as one operator.
            if (i < n && (src[i] == QLatin1Char('=') || (c == QLatin1Char('<') && src[i] == QLatin1Char('>'))))
                ++i;
            take(Token::Op, QStringView(src).sliced(pos, i - pos), QString(), SqlParam(), pos);
        } else if (QStringLiteral("=+-*/\\^&").contains(c)) {
            ++i;
            take(Token::Op, QStringView(src).sliced(pos, 1), QString(), SqlParam(), pos);
        } else if (c == QLatin1Char('(')) {
            ++i;
            take(Token::LParen, QStringView(), QString(), SqlParam(), pos);
        } else if (c == QLatin1Char(')')) {
            ++i;
            take(Token::RParen, QStringView(), QString(), SqlParam(), pos);
        } else if (c == QLatin1Char(',')) {
            ++i;
            take(Token::Comma, QStringView(), QString(), SqlParam(), pos);
        } else if (c == QLatin1Char('.')) {
            ++i;
            take(Token::Dot, QStringView(), QString(), SqlParam(), pos);
        } else {
            syntaxError(src); // ; ! ? and the like have no place in an expression
        }
    }
}

// The kinds that get an ordinal in lex must be the ones whose values shapeOf collects. If the two
// differed, an ordinal would point at the wrong entry of Shape::literals.
bool isLiteral(Token::Kind kind) { return kind == Token::Number || kind == Token::String || kind == Token::Date; }

} // namespace

// Turns the source into tokens that own their text, since scanTokens hands out views into src. The
// closing End token is required: Parser's peek and advance use it as the stop they cannot pass, so
// the list is never empty, even for blank input.
std::vector<Token> lex(const QString& src) {
    std::vector<Token> out;
    out.reserve(static_cast<size_t>(src.size() / 4) + 2);
    int literals = 0;
    scanTokens(src, [&](Token::Kind kind, QStringView text, QString&& string, SqlParam&& value, qsizetype pos) {
        Token t;
        t.kind = kind;
        t.text = kind == Token::String ? std::move(string) : text.toString();
        t.value = std::move(value);
        t.pos = pos;
        // Ordinals count literals in reading order, the order in which shapeOf stores their
        // values. In a = 5 AND b = 'x' the 5 is 0 and the text is 1. TRUE, FALSE and NULL are
        // names here and get none.
        if (isLiteral(kind))
            t.literal = literals++;
        out.push_back(std::move(t));
    });
    Token end;
    end.pos = src.size();
    out.push_back(end);
    return out;
}

// The key after the scope: each token's kind, then the text of every token
// but the literals (no token's text holds a "]", which ends it here) and the
// kind of each number.
Shape shapeOf(const QString& scope, const QString& src) {
    Shape shape;
    shape.key.reserve(scope.size() + 1 + src.size());
    shape.key += scope;
    // A separator, so that the end of the scope cannot be read as the first token's kind letter.
    shape.key += QChar(0x1f);
    scanTokens(src, [&](Token::Kind kind, QStringView text, QString&& string, SqlParam&& value, qsizetype) {
        // The letter comes from the token's kind, so a string, a date and a number in the same
        // place give different keys although their values are left out.
        shape.key += QChar(u'a' + kind);
        switch (kind) {
        case Token::Number:
            // Whole and real numbers must not share a shape, because primary() types them as Int
            // and Double. So a = 1 and a = 7 have the same key, while a = 1.5 has another.
            shape.key += std::holds_alternative<qint64>(value) ? QLatin1Char('i') : QLatin1Char('d');
            shape.literals.push_back(std::move(value));
            break;
        case Token::String:
            // '' is text, never NULL
            shape.literals.emplace_back(string.isNull() ? QStringLiteral("") : std::move(string));
            break;
        case Token::Date:
            shape.literals.push_back(std::move(value));
            break;
        default:
            // The text goes in as written, so Name and name make two shapes. TRUE and NULL also
            // land here, which keeps them in the key instead of among the values.
            shape.key += text;
            shape.key += QLatin1Char(']');
            break;
        }
    });
    shape.key += QChar(u'a' + Token::End);
    shape.key += QLatin1Char(']');
    return shape;
}

namespace {

// A word in this list can name a field only in brackets: Table.No is a syntax error, Table.[No] is
// not.
const char* const kReserved[] = {"AND", "OR", "NOT", "XOR", "EQV", "IMP", "MOD",  "LIKE", "IS",
                                 "NULL", "IN", "BETWEEN", "TRUE", "FALSE", "YES", "NO"};

bool isReserved(const QString& word) {
    for (const char* r : kReserved)
        if (word.compare(QLatin1String(r), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Recursive descent with one method per precedence level, each leaving p_ at the first token it
// did not use. Errors leave by exception, so no method returns a null node. A Parser reads one
// source from front to back; parseSort calls expression() on the same one repeatedly.
class Parser {
public:
    explicit Parser(const QString& src) : src_(src), toks_(lex(src)) {}
    // The tokens must be those of src and end with End; peek computes size() - 1 and would wrap
    // round on an empty list.
    Parser(const QString& src, std::vector<Token> tokens) : src_(src), toks_(std::move(tokens)) {}

    // The entry for a whole expression, and also for each parenthesis, call argument and IN item.
    // Each of those passes through all the precedence methods again, so every open one counts
    // against kMaxNesting.
    NodePtr expression() {
        Nest nest(nesting_);
        return eqv();
    }
    bool atEnd() const { return peek().kind == Token::End; }
    // Looking ahead past the end gives End again, so callers may ask for peek(1) or word(w, 1)
    // without checking the length.
    const Token& peek(size_t k = 0) const { return toks_[std::min(p_ + k, toks_.size() - 1)]; }
    void advance() {
        if (p_ < toks_.size() - 1)
            ++p_;
    }
    // Only an unbracketed Name can match, which is why [And] stays a field while And is an
    // operator. Case is ignored.
    bool word(const char* w, size_t k = 0) const {
        const Token& t = peek(k);
        return t.kind == Token::Name && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool op(const char* o) const { return peek().kind == Token::Op && peek().text == QLatin1String(o); }
    [[noreturn]] void fail() const { syntaxError(src_); }
    void expect(Token::Kind k) {
        if (peek().kind != k)
            fail();
        advance();
    }

private:
    // Sets a new node's height from its children.
    static NodePtr finish(NodePtr n) {
        for (const NodePtr& k : n->kids)
            n->depth = std::max(n->depth, k->depth + 1);
        // This catches what Nest cannot: a + b + c + ... is parsed in a loop without deeper
        // recursion, yet every operator puts the tree so far one level lower. An IN list stays
        // flat, as its items are all children of one node.
        if (n->depth > kMaxDepth)
            tooComplex();
        return n;
    }
    static NodePtr binary(Node::Kind kind, const QString& op, NodePtr a, NodePtr b) {
        auto n = std::make_unique<Node>(kind);
        n->op = op;
        n->kids.push_back(std::move(a));
        n->kids.push_back(std::move(b));
        return finish(std::move(n));
    }
    // Counts the parser's own nesting (parentheses, NOT NOT ..., - - ...).
    struct Nest {
        // The level counts what is open now, not the total: (a) + (b) reaches 2 twice, once for
        // the whole and one more for each parenthesis, and the destructor brings it down in
        // between.
        explicit Nest(int& level) : level_(level) {
            if (++level_ > kMaxNesting)
                tooComplex();
        }
        ~Nest() { --level_; }
        int& level_;
    };

    // The pattern of the binary levels: read an operand of the next tighter level, then fold each
    // further one into the left side. So a OR b AND c becomes OR(a, AND(b, c)), and a XOR b XOR c
    // becomes XOR(XOR(a, b), c).
    NodePtr eqv() {
        NodePtr l = xorExpr();
        while (word("EQV")) {
            advance();
            l = binary(Node::Logic, QStringLiteral("EQV"), std::move(l), xorExpr());
        }
        return l;
    }
    NodePtr xorExpr() {
        NodePtr l = orExpr();
        while (word("XOR")) {
            advance();
            l = binary(Node::Logic, QStringLiteral("XOR"), std::move(l), orExpr());
        }
        return l;
    }
    NodePtr orExpr() {
        NodePtr l = andExpr();
        while (word("OR")) {
            advance();
            l = binary(Node::Logic, QStringLiteral("OR"), std::move(l), andExpr());
        }
        return l;
    }
    NodePtr andExpr() {
        NodePtr l = notExpr();
        while (word("AND")) {
            advance();
            l = binary(Node::Logic, QStringLiteral("AND"), std::move(l), notExpr());
        }
        return l;
    }
    // Takes a whole comparison as its operand, so NOT a = b negates the result of a = b. It calls
    // itself for NOT NOT a, and that recursion is what Nest counts here.
    NodePtr notExpr() {
        if (word("NOT")) {
            Nest nest(nesting_);
            advance();
            auto n = std::make_unique<Node>(Node::Not);
            n->kids.push_back(notExpr());
            return finish(std::move(n));
        }
        return comparison();
    }

    NodePtr comparison() {
        NodePtr l = concat();
        for (;;) {
            if (peek().kind == Token::Op && (op("=") || op("<>") || op("<") || op("<=") || op(">") || op(">="))) {
                // Copied before advance(), after which peek() shows the right operand. The same
                // holds for the operators in additive() and multiplicative().
                const QString o = peek().text;
                advance();
                l = binary(Node::Compare, o, std::move(l), concat());
                continue;
            }
            bool negated = false;
            // NOT is consumed here only when the next word is LIKE, IN or BETWEEN, so one of the
            // branches below is certain to use negated. Any other NOT after an operand is left
            // unread and ends in a syntax error.
            if (word("NOT") && (word("LIKE", 1) || word("IN", 1) || word("BETWEEN", 1))) {
                negated = true;
                advance();
            }
            if (word("LIKE")) {
                advance();
                l = binary(Node::Like, QString(), std::move(l), concat());
                l->negated = negated;
            } else if (word("IS")) {
                advance();
                auto n = std::make_unique<Node>(Node::IsNull);
                if (word("NOT")) {
                    n->negated = true;
                    advance();
                }
                // NULL is the only thing that may follow IS or IS NOT; a comparison with a value
                // has to use = or <>.
                if (!word("NULL"))
                    fail();
                advance();
                n->kids.push_back(std::move(l));
                l = finish(std::move(n));
            } else if (word("IN")) {
                advance();
                auto n = std::make_unique<Node>(Node::In);
                n->negated = negated;
                // The tested value is child 0 and the items follow it. An empty list, IN (),
                // passes the parser and leaves the node with that one child.
                n->kids.push_back(std::move(l));
                expect(Token::LParen);
                if (peek().kind != Token::RParen) {
                    n->kids.push_back(expression());
                    while (peek().kind == Token::Comma) {
                        advance();
                        n->kids.push_back(expression());
                    }
                }
                expect(Token::RParen);
                l = finish(std::move(n));
            } else if (word("BETWEEN")) {
                advance();
                auto n = std::make_unique<Node>(Node::Between);
                n->negated = negated;
                n->kids.push_back(std::move(l));
                // The bounds are read by concat(), which stops at AND. With expression() the AND
                // between them would be taken as the logical one. In x BETWEEN 1 AND 5 AND y = 2
                // the second AND is left for andExpr(). The children are value, lower bound, upper
                // bound.
                n->kids.push_back(concat());
                if (!word("AND"))
                    fail();
                advance();
                n->kids.push_back(concat());
                l = finish(std::move(n));
            } else {
                return l;
            }
        }
    }

    // Binds looser than + and -, so 'x' & 1 + 2 joins 'x' with the sum 3.
    NodePtr concat() {
        NodePtr l = additive();
        while (op("&")) {
            advance();
            l = binary(Node::Arith, QStringLiteral("&"), std::move(l), additive());
        }
        return l;
    }
    NodePtr additive() {
        NodePtr l = modulo();
        while (op("+") || op("-")) {
            const QString o = peek().text;
            advance();
            l = binary(Node::Arith, o, std::move(l), modulo());
        }
        return l;
    }
    NodePtr modulo() {
        NodePtr l = intDivision();
        while (word("MOD")) {
            advance();
            l = binary(Node::Arith, QStringLiteral("MOD"), std::move(l), intDivision());
        }
        return l;
    }
    NodePtr intDivision() {
        NodePtr l = multiplicative();
        while (op("\\")) {
            advance();
            l = binary(Node::Arith, QStringLiteral("\\"), std::move(l), multiplicative());
        }
        return l;
    }
    NodePtr multiplicative() {
        NodePtr l = unary();
        while (op("*") || op("/")) {
            const QString o = peek().text;
            advance();
            l = binary(Node::Arith, o, std::move(l), unary());
        }
        return l;
    }
    // Unary minus binds below ^: -2^2 is -4.
    NodePtr unary() {
        if (op("-") || op("+")) {
            Nest nest(nesting_);
            const bool minus = op("-");
            advance();
            NodePtr operand = unary();
            // A unary plus makes no node of its own, so this flag is all that remains of it in the
            // tree. Parentheses leave no node either, so +(a) marks the field as +a does.
            if (!minus && operand->kind == Node::Field)
                operand->unindexed = true;
            return minus ? negate(std::move(operand)) : std::move(operand);
        }
        return power();
    }
    // Groups from the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 = 64, not 2 ^ 9.
    NodePtr power() {
        NodePtr l = primary();
        while (op("^")) {
            advance();
            l = binary(Node::Arith, QStringLiteral("^"), std::move(l), powerOperand());
        }
        return l;
    }
    // A sign after ^ belongs to the exponent alone: 2 ^ -3 ^ 2 is (2 ^ -3) ^ 2. Calling unary()
    // here would take 3 ^ 2 first and change the grouping.
    NodePtr powerOperand() {
        if (op("-") || op("+")) {
            Nest nest(nesting_);
            const bool minus = op("-");
            advance();
            NodePtr operand = powerOperand();
            return minus ? negate(std::move(operand)) : std::move(operand);
        }
        return primary();
    }
    static NodePtr negate(NodePtr operand) {
        // Only number literals are folded; minus on a date, on TRUE or on any other operand
        // becomes a Neg node.
        if (operand->kind == Node::Literal && (operand->type == Type::Int || operand->type == Type::Double)) {
            // After folding, the node's value differs from the token's. For a = -5 shapeOf stores
            // 5, and binding that into a kept text would lose the sign, so the literal is first
            // reported as used by value.
            useLiteralValue(*operand);
            if (const qint64* i = std::get_if<qint64>(&operand->value))
                operand->value = -*i;
            else
                operand->value = -std::get<double>(operand->value);
            return operand;
        }
        auto n = std::make_unique<Node>(Node::Neg);
        n->kids.push_back(std::move(operand));
        return finish(std::move(n));
    }

    static NodePtr literal(SqlParam v, Type t, int ordinal = -1) {
        auto n = std::make_unique<Node>(Node::Literal);
        n->value = std::move(v);
        n->type = t;
        // Ties the node to its entry in Shape::literals; -1 marks TRUE, FALSE and NULL, which have
        // no entry there.
        n->literal = ordinal;
        return n;
    }

    NodePtr primary() {
        // A copy, because the cases advance first and then still need this token's value and
        // ordinal.
        const Token t = peek();
        switch (t.kind) {
        case Token::Number:
            advance();
            return literal(t.value, std::holds_alternative<qint64>(t.value) ? Type::Int : Type::Double, t.literal);
        case Token::String:
            advance();
            return literal(t.text, Type::Text, t.literal);
        case Token::Date:
            advance();
            return literal(t.value, Type::Date, t.literal);
        case Token::LParen: {
            advance();
            NodePtr e = expression();
            expect(Token::RParen);
            return e;
        }
        case Token::Name:
            if (word("TRUE") || word("YES")) {
                advance();
                // True is -1, the value a Boolean field stores, and not 1.
                return literal(qint64(-1), Type::Bool);
            }
            if (word("FALSE") || word("NO")) {
                advance();
                return literal(qint64(0), Type::Bool);
            }
            if (word("NULL")) {
                advance();
                return literal(std::monostate{}, Type::Null);
            }
            if (word("NOT")) { // in operand position: "a = Not b"
                Nest nest(nesting_);
                advance();
                auto n = std::make_unique<Node>(Node::Not);
                // The operand is everything notExpr() accepts, a comparison included: a = Not b =
                // c is a = (Not (b = c)). It stops before AND, so a = Not b And c is (a = Not b)
                // And c.
                n->kids.push_back(notExpr());
                return finish(std::move(n));
            }
            if (isReserved(t.text))
                fail();
            // A plain name is a function only if a parenthesis follows; otherwise it falls through
            // to a field.
            if (peek(1).kind == Token::LParen)
                return call();
            [[fallthrough]];
        case Token::Bracketed:
            return field();
        default:
            fail();
        }
    }

    NodePtr call() {
        auto n = std::make_unique<Node>(Node::Call);
        n->name = peek().text;
        advance();
        expect(Token::LParen);
        // Arguments may be absent altogether, as in f(), but not left out between commas: in f(a,)
        // primary() meets the closing parenthesis and fails.
        if (peek().kind != Token::RParen) {
            n->kids.push_back(expression());
            while (peek().kind == Token::Comma) {
                advance();
                n->kids.push_back(expression());
            }
        }
        expect(Token::RParen);
        return finish(std::move(n));
    }

    NodePtr field() {
        auto n = std::make_unique<Node>(Node::Field);
        n->name = peek().text;
        n->bracketed = peek().kind == Token::Bracketed;
        advance();
        if (peek().kind == Token::Dot) { // Table.Field, [Table].[Field]
            advance();
            const Token& f = peek();
            if (f.kind != Token::Bracketed && (f.kind != Token::Name || isReserved(f.text)))
                fail();
            // The first name turns out to be the qualifier, so it moves over and the name after
            // the dot replaces it, along with its own bracketed mark.
            n->qualifier = n->name;
            n->name = f.text;
            n->bracketed = f.kind == Token::Bracketed;
            advance();
        }
        // Refuses a second qualifier, as in a.b.c, and a call through a bracketed or qualified
        // name, as in [Mid](x) or T.Mid(x).
        if (peek().kind == Token::LParen || peek().kind == Token::Dot)
            fail();
        return n;
    }

    // A reference, kept for the error message, so the source string must outlive the Parser.
    const QString& src_;
    std::vector<Token> toks_;
    size_t p_ = 0;
    int nesting_ = 0;
};

} // namespace

NodePtr parseExpression(const QString& source) { return parseExpression(source, lex(source)); }

NodePtr parseExpression(const QString& source, std::vector<Token> tokens) {
    Parser p(source, std::move(tokens));
    // Blank text is an error here, whereas parseSort takes it as an empty list.
    if (p.atEnd())
        p.fail();
    NodePtr e = p.expression();
    // expression() simply stops at a token it cannot use, so without this check a b would be
    // accepted as the field a.
    if (!p.atEnd())
        p.fail();
    return e;
}

std::vector<SortKey> parseSort(const QString& source) {
    std::vector<SortKey> keys;
    if (source.trimmed().isEmpty())
        return keys;
    Parser p(source);
    for (;;) {
        SortKey key;
        key.expr = p.expression();
        // ASC and DESC are not reserved; expression() stops before them because they are no
        // operators. A field may even bear the name: desc DESC sorts the field desc downwards.
        if (p.word("ASC")) {
            p.advance();
        } else if (p.word("DESC")) {
            key.descending = true;
            p.advance();
        }
        keys.push_back(std::move(key));
        if (p.atEnd())
            return keys;
        // Only a comma may follow a key, and the loop then demands another one, so a trailing
        // comma is a syntax error.
        p.expect(Token::Comma);
    }
}

} // namespace dao::jet::detail
