#include "search_sql.h"

#include <vector>

namespace {

struct Token {
    enum Kind { Word, Quoted, Literal, Symbol };
    Kind kind;
    int pos;
    int len;
    int depth;    // parentheses around the token
    QString text; // words upper case, quoted identifiers as written, symbols as they stand
};

bool wordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// the tokens of the statement; comments and white space drop out
std::vector<Token> tokens(const QString &s)
{
    std::vector<Token> out;
    const int n = int(s.size());
    int depth = 0;
    for (int i = 0; i < n;) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            const int e = int(s.indexOf(QLatin1Char('\n'), i));
            i = e < 0 ? n : e;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int e = int(s.indexOf(QLatin1String("*/"), i + 2));
            i = e < 0 ? n : e + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            QString text;
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += s[j++];
            }
            out.push_back({c == QLatin1Char('"') ? Token::Quoted : Token::Literal, i, std::min(j + 1, n) - i, depth, text});
            i = j + 1;
        } else if (wordChar(c)) {
            int j = i;
            while (j < n && wordChar(s[j]))
                ++j;
            out.push_back({Token::Word, i, j - i, depth, s.mid(i, j - i).toUpper()});
            i = j;
        } else {
            if (c == QLatin1Char(')'))
                --depth;
            out.push_back({Token::Symbol, i, 1, depth, QString(c)});
            if (c == QLatin1Char('('))
                ++depth;
            ++i;
        }
    }
    return out;
}

bool isWord(const Token &t, const char *w) { return t.kind == Token::Word && t.text == QLatin1String(w); }

// index of the first token of the outermost ORDER BY, -1 without one
int orderBy(const std::vector<Token> &t)
{
    for (int i = 0; i + 1 < int(t.size()); ++i)
        if (t[i].depth == 0 && isWord(t[i], "ORDER") && isWord(t[i + 1], "BY"))
            return i;
    return -1;
}

} // namespace

QString ContagemDaConsulta(const QString &sql)
{
    const std::vector<Token> t = tokens(sql);
    int select = -1, from = -1;
    bool limita = false, agrupa = false;
    for (int i = 0; i < int(t.size()); ++i) {
        if (t[i].depth != 0 || t[i].kind != Token::Word)
            continue;
        const QString &w = t[i].text;
        if (select < 0 && w == QLatin1String("SELECT")) {
            select = i;
            if (i + 1 < int(t.size())) {
                limita = isWord(t[i + 1], "FIRST") || isWord(t[i + 1], "SKIP");
                agrupa = isWord(t[i + 1], "DISTINCT");
            }
        } else if (select >= 0 && from < 0 && w == QLatin1String("FROM")) {
            from = i;
        } else if (w == QLatin1String("ROWS") || w == QLatin1String("OFFSET") || w == QLatin1String("FETCH")) {
            limita = true;
        } else if (w == QLatin1String("UNION") || w == QLatin1String("GROUP") || w == QLatin1String("HAVING")) {
            agrupa = true;
        }
    }
    auto derivada = [](const QString &s) { return QStringLiteral("SELECT COUNT(*) FROM (") + s.trimmed() + QLatin1Char(')'); };
    // the rows a limit keeps depend on the order, which then stays
    if (limita)
        return derivada(sql);
    const int o = orderBy(t);
    const QString semOrdem = o < 0 ? sql : sql.left(t[o].pos);
    if (agrupa || select < 0 || from < 0)
        return derivada(semOrdem);
    const int fimSelect = t[select].pos + t[select].len;
    return (semOrdem.left(fimSelect) + QStringLiteral(" COUNT(*) ") + semOrdem.mid(t[from].pos)).trimmed();
}

QString SemFiltroDoNome(const QString &sql, const QString &campo, bool podeSerNulo)
{
    const std::vector<Token> t = tokens(sql);
    const QString nome = campo.toUpper();
    auto eNome = [&](int k) { return k < int(t.size()) && t[k].kind == Token::Word && t[k].text == nome; };
    for (int i = 0; i < int(t.size()); ++i) {
        if (!eNome(i))
            continue;
        int k = i + 1;
        if (k < int(t.size()) && isWord(t[k], "STARTING")) {
            if (++k < int(t.size()) && isWord(t[k], "WITH"))
                ++k;
        } else if (k < int(t.size()) && isWord(t[k], "LIKE")) {
            ++k;
        } else {
            continue;
        }
        if (!(k + 1 < int(t.size()) && t[k].text == QLatin1String(":") && eNome(k + 1)))
            continue;
        int fim = k + 1;
        if (isWord(t[k - 1], "LIKE") && fim + 2 < int(t.size()) && isWord(t[fim + 1], "ESCAPE") &&
            t[fim + 2].kind == Token::Literal)
            fim += 2;
        // the column as written, with its qualifier
        int inicio = i;
        if (i >= 2 && t[i - 1].text == QLatin1String(".") &&
            (t[i - 2].kind == Token::Word || t[i - 2].kind == Token::Quoted))
            inicio = i - 2;
        const QString coluna = sql.mid(t[inicio].pos, t[i].pos + t[i].len - t[inicio].pos);
        const QString condicao = podeSerNulo ? coluna + QStringLiteral(" IS NOT NULL") : QStringLiteral("1 = 1");
        return sql.left(t[inicio].pos) + condicao + sql.mid(t[fim].pos + t[fim].len);
    }
    return sql;
}

QString EscaparLike(const QString &texto)
{
    QString out;
    out.reserve(texto.size() + 4);
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

namespace {

// the outermost SELECT and FROM, -1 when missing
void selectEFrom(const std::vector<Token> &t, int &select, int &from)
{
    select = from = -1;
    for (int i = 0; i < int(t.size()); ++i) {
        if (t[i].depth != 0 || t[i].kind != Token::Word)
            continue;
        if (select < 0 && t[i].text == QLatin1String("SELECT"))
            select = i;
        else if (select >= 0 && t[i].text == QLatin1String("FROM")) {
            from = i;
            return;
        }
    }
}

// a word that ends the WHERE clause of the outermost select
bool fimDoWhere(const Token &t)
{
    static const char *const fins[] = {"GROUP", "HAVING", "PLAN", "ORDER", "ROWS", "UNION", "FOR", "OFFSET", "FETCH", "WINDOW"};
    if (t.depth != 0 || t.kind != Token::Word)
        return false;
    for (const char *f : fins)
        if (t.text == QLatin1String(f))
            return true;
    return false;
}

} // namespace

QString ColunaDaOrdem(const QString &sql)
{
    const std::vector<Token> t = tokens(sql);
    int select = -1, from = -1;
    selectEFrom(t, select, from);
    if (select < 0 || from < 0)
        return {};
    if (select + 1 < int(t.size()) &&
        (isWord(t[select + 1], "FIRST") || isWord(t[select + 1], "SKIP") || isWord(t[select + 1], "DISTINCT")))
        return {};
    for (const Token &k : t) {
        if (k.depth != 0 || k.kind != Token::Word)
            continue;
        for (const char *w : {"ROWS", "OFFSET", "FETCH", "UNION", "GROUP", "HAVING"})
            if (k.text == QLatin1String(w))
                return {};
    }
    int i = orderBy(t);
    if (i < 0)
        return {};
    i += 2;
    // a name, not a position in the select list
    auto nome = [&](int k) {
        return k < int(t.size()) &&
               ((t[k].kind == Token::Word && !t[k].text.front().isDigit()) || t[k].kind == Token::Quoted);
    };
    if (!nome(i))
        return {};
    const int inicio = i;
    if (i + 2 < int(t.size()) && t[i + 1].text == QLatin1String(".") && nome(i + 2))
        i += 2;
    // a plain column, ascending, nulls where the engine puts them
    if (i + 1 < int(t.size())) {
        const Token &s = t[i + 1];
        if (!(s.text == QLatin1String(",") || isWord(s, "ASC") || isWord(s, "ASCENDING")))
            return {};
    }
    return sql.mid(t[inicio].pos, t[i].pos + t[i].len - t[inicio].pos);
}

QString ComCondicao(const QString &sql, const QString &condicao)
{
    const std::vector<Token> t = tokens(sql);
    int select = -1, from = -1;
    selectEFrom(t, select, from);
    int where = -1, fim = -1;
    for (int i = from < 0 ? 0 : from; i < int(t.size()); ++i) {
        if (where < 0 && t[i].depth == 0 && isWord(t[i], "WHERE"))
            where = i;
        else if (fimDoWhere(t[i])) {
            fim = i;
            break;
        }
    }
    const int corte = fim < 0 ? int(sql.size()) : t[fim].pos;
    const QString resto = sql.mid(corte).trimmed();
    const QString depois = resto.isEmpty() ? QString() : QLatin1Char(' ') + resto;
    if (where < 0)
        return sql.left(corte).trimmed() + QStringLiteral(" WHERE ") + condicao + depois;
    const int inicio = t[where].pos + t[where].len;
    return sql.left(inicio) + QStringLiteral(" (") + sql.mid(inicio, corte - inicio).trimmed() + QStringLiteral(") AND ") +
           condicao + depois;
}

QString ValoresDaOrdem(const QString &sql, const QString &coluna, bool antes, int linhas)
{
    const QString com = ComCondicao(
        sql, coluna + (antes ? QStringLiteral(" < :") : QStringLiteral(" >= :")) + QLatin1String(ParametroPosicao));
    const std::vector<Token> t = tokens(com);
    int select = -1, from = -1;
    selectEFrom(t, select, from);
    if (select < 0 || from < 0)
        return {};
    const int o = orderBy(t);
    const QString corpo = com.mid(t[from].pos, (o < 0 ? int(com.size()) : t[o].pos) - t[from].pos).trimmed();
    return QStringLiteral("SELECT FIRST %1 ").arg(linhas) + coluna + QStringLiteral(" AS POSICAO_VALOR ") + corpo +
           QStringLiteral(" ORDER BY ") + coluna + (antes ? QStringLiteral(" DESC") : QString());
}
