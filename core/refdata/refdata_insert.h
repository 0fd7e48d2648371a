// Writing reference rows: a row goes in only when no row of its key is there
// yet, and an existing row is never changed, so a load can run any number of
// times.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class Connection;
class Query;

namespace referencias {

// "Açúcares" -> "AÇÚCARES": every letter in capitals, accented ones included
QString Maiusculas(const QString &texto);

// One table's insert-if-absent, its two statements prepared once for many rows.
// `chave` names the key columns, `colunas` every column written (the key
// columns among them). The caller's transaction holds the writes.
class InsercaoSeAusente
{
public:
    InsercaoSeAusente(Connection &c, const QString &tabela, const QStringList &chave, const QStringList &colunas);
    ~InsercaoSeAusente();
    InsercaoSeAusente(const InsercaoSeAusente &) = delete;
    InsercaoSeAusente &operator=(const InsercaoSeAusente &) = delete;

    // true when the row was written; false when its key was there already.
    // A column of `colunas` missing from `valores` is written as null.
    bool inserir(const QVariantMap &valores);
    // whether a row of this key is there
    bool existe(const QVariantMap &valores);

private:
    QStringList chave_, colunas_;
    std::unique_ptr<Query> busca_, insercao_;
};

// one row, for callers with a single row to write: the key values and the
// other columns apart; true when written
bool InserirSeAusente(Connection &c, const QString &tabela, const QVariantMap &chave, const QVariantMap &demais = {});

} // namespace referencias
#pragma GCC visibility pop
