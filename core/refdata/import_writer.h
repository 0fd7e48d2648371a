// Writing what the reference-file imports read: the rows of a code table
// inserted when their key is absent, the whole step in one transaction, and
// the step's result for the user. No widgets.
//
// Every import reads and checks its whole file first (import_layout.h) and
// only then writes; the writing runs in one transaction, so a bad line, a
// database error or a cancel leaves the tables as they were.
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/cancellable_import.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>
#include <vector>

class Connection;

namespace ImportacaoReferencia {

// Told after every row written: rows done, rows in all and the status text of
// the row ("4.3.12 GRUPO:101"); false cancels the import (nothing stays).
using Progresso = std::function<bool(int feitas, int total, const QString &status)>;

using ::ImportacaoCancelada;

// A file that cannot be imported, with the text for the user (which file,
// which line, what is wrong).
class ArquivoInvalido : public std::runtime_error
{
public:
    explicit ArquivoInvalido(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem)
    {
    }
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// Files larger than this are refused before they are read.
inline constexpr qint64 TamanhoMaximoArquivo = 64 * 1024 * 1024;

// The bytes of a file. A missing file reads as empty when `ausenteVazio`
// (it imports nothing, and no empty file is left in its place); otherwise,
// like a file that cannot be read or is too large, it throws ArquivoInvalido
// naming `nomeMostrado`.
QByteArray LerArquivo(const QString &caminho, const QString &nomeMostrado, bool ausenteVazio);

// The lines of a file checked by `ler`, which throws LinhaInvalida for a bad
// line; that becomes ArquivoInvalido naming `nomeMostrado` and the line.
template <typename Lido, typename Leitor>
Lido LerLinhas(const QByteArray &conteudo, const QString &nomeMostrado, Leitor ler);

// Counts the rows written against the total and reports each to the caller.
class Andamento
{
public:
    explicit Andamento(Progresso p = {}, int total = 0) : progresso_(std::move(p)), total_(total) {}
    void setTotal(int total) { total_ = total; }
    int feitas() const { return feitas_; }
    // one row more; throws ImportacaoCancelada when the caller says stop
    void passo(const QString &status);

private:
    Progresso progresso_;
    int total_ = 0;
    int feitas_ = 0;
};

// One row of a code table, as read from a line of its file.
struct Registro {
    int linha = 0;   // line of the file, from 1
    QString chave;   // the value of the key column, as text
    QString status;  // what the status bar shows while it is written
    QList<QPair<QString, QVariant>> colunas; // the columns inserted (the key among them)
};

struct TabelaCodigo {
    QString tabela;
    QString colunaChave;  // the column looked up
    QString colunaCodigo; // when set, numbered with the highest CODIGO plus one
    // a key already in the table is an error of that line instead of a
    // row left as it is ("%1" the key)
    QString chaveExistente;
    QString arquivo; // the file's name in that error
};

// Inserts, inside the caller's transaction, the rows whose key is not in the
// table yet (nor in an earlier row of the same list); a present row stays
// as it is. Answers how many were inserted.
int InserirAusentes(Connection &c, const TabelaCodigo &t, const std::vector<Registro> &registros, Andamento &andamento);

// A file of a code table and how its lines become rows.
struct ArquivoCodigos {
    QString caminho;
    QString nome;               // as the messages name it
    bool ausenteVazio = true; // a missing file reads as empty (nothing to import)
};
using LeitorRegistros = std::function<std::vector<Registro>(const QStringList &linhas)>;

// The rows of a file, every line checked by `ler`; `lidas` receives the
// count of lines. Throws ArquivoInvalido.
std::vector<Registro> LerRegistros(const ArquivoCodigos &arquivo, const LeitorRegistros &ler, int &lidas);

// How a step ended.
struct Resultado {
    int lidas = 0;       // lines read, the header included
    int inseridas = 0;   // rows inserted
    int atualizadas = 0; // rows overwritten
    QString erro;        // why nothing was written (empty when it was)
    bool cancelada = false;
    bool ok() const { return erro.isEmpty() && !cancelada; }
    // "00550 registros. 00548 inserido(s)."
    QString linhaResultado() const;
};

// Runs `gravar` in one transaction, committed when it returns. A bad file,
// a database error or a cancel rolls it back and comes back in the result,
// worded for the user.
Resultado EmUmaTransacao(Connection &c, const std::function<void(Resultado &)> &gravar);

// One whole step on a code table: the file read and checked, then its
// absent rows inserted in one transaction.
Resultado ImportarCodigos(Connection &c, const ArquivoCodigos &arquivo, const TabelaCodigo &t,
                          const LeitorRegistros &ler, const Progresso &progresso = {});

inline const QString AvisoNadaGravado = QStringLiteral("Nada foi gravado.");
inline const QString AvisoCancelada = QStringLiteral("Importação cancelada. Nada foi gravado.");

} // namespace ImportacaoReferencia

#include "import_layout.h"

template <typename Lido, typename Leitor>
Lido ImportacaoReferencia::LerLinhas(const QByteArray &conteudo, const QString &nomeMostrado, Leitor ler)
{
    try {
        return ler(LinhasDoArquivo(conteudo));
    } catch (const LinhaInvalida &e) {
        throw ArquivoInvalido(MensagemLinhaInvalida(nomeMostrado, e));
    }
}
#pragma GCC visibility pop
