// Statements on the caller's connection with their values bound by name, and
// the reads of a column of their rows, for the routines that write several
// tables in one transaction of their caller's (orders, inbound invoices,
// imports):
//
//     using namespace sql_nomeado;
//     auto q = abrir(c, "SELECT ... WHERE EMPRESA = :EMPRESA", {{"EMPRESA", empresa}});
//     executar(c, "UPDATE ... WHERE ...", {{"VALOR", dec(valor)}, ...});
#pragma once
#pragma GCC visibility push(default)

#include "core/data/conflict_retry.h"
#include "core/data/decimal.h"
#include "core/data/query.h"

#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

class Connection;

namespace sql_nomeado
{

using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

inline QVariant dec(const Decimal &v) { return QVariant::fromValue(v); }

inline std::unique_ptr<Query> preparar(Connection &c, const QString &sql, Valores valores)
{
    auto q = std::make_unique<Query>(&c);
    q->setSQL(sql);
    for (const auto &[nome, valor] : valores)
        q->setParam(QString::fromLatin1(nome), valor);
    return q;
}

// the rows of a select
inline std::unique_ptr<Query> abrir(Connection &c, const QString &sql, Valores valores)
{
    auto q = preparar(c, sql, valores);
    q->Open();
    return q;
}

// the rows changed by a write
inline int executar(Connection &c, const QString &sql, Valores valores) { return preparar(c, sql, valores)->ExecSQL(); }

// the write of a row found by its key that other stations write too (a
// customer's or a supplier's last order), waiting for a station that holds
// it (ExecutarAguardando). The rows changed: 0 when there is no such row.
inline int executarNaLinha(Connection &c, const QString &sql, Valores valores)
{
    return ExecutarAguardando(*preparar(c, sql, valores));
}

// Takes the lock of the row of `tabela` found by `onde` (its key, written
// with the named values), waiting for a station that holds it: an update
// that sets `coluna` to itself (ExecutarAguardando). False when there is no
// such row.
//     TravarLinha(c, "PEDIDO", "SITUACAO", "EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO", {...})
inline bool TravarLinha(Connection &c, const char *tabela, const char *coluna, const char *onde, Valores valores)
{
    auto trava = preparar(c,
                          QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3")
                              .arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna), QString::fromLatin1(onde)),
                          valores);
    return ExecutarAguardando(*trava) > 0;
}

inline Decimal decimal(const Query &q, const char *campo, int linha = 0)
{
    return dbvalue::toDecimal(q.value(QString::fromLatin1(campo), linha));
}
inline int inteiro(const Query &q, const char *campo, int linha = 0)
{
    return int(dbvalue::toInt(q.value(QString::fromLatin1(campo), linha)));
}
inline QString texto(const Query &q, const char *campo, int linha = 0)
{
    return dbvalue::toString(q.value(QString::fromLatin1(campo), linha)).trimmed();
}

// one row of a select, its values bound by name and its columns read by name:
//     LinhaLida l(c, "SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE");
//     if (l.p("CLIENTE", cliente).abrir())
//         razao = l.t("RAZAO");
struct LinhaLida {
    Query q;
    LinhaLida(Connection &c, const QString &sql) : q(&c) { q.setSQL(sql); }
    LinhaLida &p(const char *nome, const QVariant &v)
    {
        q.setParam(QString::fromLatin1(nome), v);
        return *this;
    }
    // false when the select finds no row
    bool abrir()
    {
        q.Open();
        return !q.IsEmpty();
    }
    QString t(const char *c) const { return texto(q, c); }
    int i(const char *c) const { return inteiro(q, c); }
    Decimal d(const char *c) const { return decimal(q, c); }
    QDate data(const char *c) const { return dbvalue::toDate(q.value(QString::fromLatin1(c))); }
};

inline void lerColuna(const Query &q, const char *campo, int linha, int &v) { v = inteiro(q, campo, linha); }
inline void lerColuna(const Query &q, const char *campo, int linha, Decimal &v) { v = decimal(q, campo, linha); }
inline void lerColuna(const Query &q, const char *campo, int linha, QString &v) { v = texto(q, campo, linha); }

// A column of a read and the member of a row struct it goes into: whole
// numbers, amounts and texts, read as inteiro, decimal and texto read them.
template <class T>
struct ColunaLida {
    const char *coluna;
    std::variant<int T::*, Decimal T::*, QString T::*> membro;
};

// every row of the read as a T, its members from their columns
//     LinhasDaLeitura<Linha>(*q, {{"PRODUTO", &Linha::produto}, {"QUANT", &Linha::quant}})
template <class T>
std::vector<T> LinhasDaLeitura(const Query &q, std::initializer_list<ColunaLida<T>> colunas)
{
    std::vector<T> r;
    r.reserve(size_t(q.RecordCount()));
    for (int i = 0; i < q.RecordCount(); ++i) {
        T linha{};
        for (const ColunaLida<T> &c : colunas)
            std::visit([&](auto membro) { lerColuna(q, c.coluna, i, linha.*membro); }, c.membro);
        r.push_back(std::move(linha));
    }
    return r;
}

} // namespace sql_nomeado
#pragma GCC visibility pop
