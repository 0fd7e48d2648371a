// The import of a bank statement in the FEBRABAN CNAB 240 layout into the
// cash book of one movement account: every detail entry of segment "E"
// becomes a reconciled cash row of the account's own chart account, with no
// journal row.
//
// The file is read whole and checked before anything is written: its
// header names the agency and account it belongs to, which must be the
// movement account's; every entry's date, value and type ("C" or "D") must
// read, or the line is named and nothing is posted. The entries are then
// posted in one transaction together with the file's mark (its SHA-256 on
// the account) and each entry's identity (what the bank gives for it), so
// the same statement imported into the account a second time, even
// downloaded again with another header or other line ends, posts nothing.
// Every line must be a whole record of 240 positions, and every detail a
// statement entry (segment E); any other is named and nothing is posted.
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/cancellable_import.h"
#include "core/data/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class Connection;

namespace ExtratoCNAB240 {

struct Lancamento {
    int linha = 0; // line of the file, from 1
    QDate data;
    Decimal valor;
    QChar tipo; // 'C' credit (money in) or 'D' debit (money out)
    QString historico;
    QString documento;
    Decimal debito() const { return tipo == QLatin1Char('D') ? valor : Decimal(); }
    Decimal credito() const { return tipo == QLatin1Char('C') ? valor : Decimal(); }
};

struct Arquivo {
    // from the file header
    QString banco;
    QString agencia; // without its check digit
    QString conta;   // without its check digit
    QString contaDigito;
    std::vector<Lancamento> lancamentos;
};

// what is wrong with a line of the file; nothing was posted
class LinhaInvalida : public std::runtime_error
{
public:
    LinhaInvalida(int linha, const QString &motivo);
    int linha() const { return linha_; }
    const QString &motivo() const { return motivo_; }
    // "Extrato inválido na linha <n>: <motivo>. Nada foi lançado."
    QString mensagem() const;

private:
    int linha_;
    QString motivo_;
};

// The file's lines (Windows-1252, CR LF or LF) read and checked; throws
// LinhaInvalida. The two header lines are read for the account only; batch
// headers and trailers are passed over; a line of another length, record
// type or segment is refused.
Arquivo Ler(const QByteArray &conteudo);

// Whether the file belongs to the movement account of this agency and
// account number (as registered: check digits and punctuation allowed):
// empty when it does, else the message that says why not.
QString ConferirConta(const Arquivo &arquivo, const QString &agencia, const QString &conta);

// the file's mark: hex SHA-256 of its bytes
QString Marca(const QByteArray &conteudo);

struct ContaMovimento {
    int codigo = 0;
    int planoContas = 0;
};

// Each entry's identity in the account, from what the bank gives for it
// (date, amount, type, document and history) and its place among the equal
// entries of the file: hex SHA-256 each, in the order of the entries.
std::vector<QString> Identidades(const Arquivo &arquivo);

struct Resultado {
    int lancados = 0;
    int jaLancados = 0; // entries another import of the account posted already
    bool jaImportado = false; // the account already has this file: nothing posted
    QDate importadoEm;        // when it was (jaImportado)
    QString importadoPor;
};

// Called after each entry posted; false cancels (nothing stays).
using Progresso = ProgressoImportacao;
using ::ImportacaoCancelada;

// Posts the file's entries into the account's cash book, with the file's
// mark, in one transaction of the program's connection (a transaction
// already open is joined). Throws DbError or ImportacaoCancelada with
// nothing written.
Resultado Lancar(const ContaMovimento &conta, const Arquivo &arquivo, const QString &marca,
                 const QString &nomeArquivo, const Progresso &progresso = {});

inline const QString AvisoContaNaoEncontrada = QStringLiteral("Conta não encontrada !!!");
inline const QString AvisoContaSemPlano = QStringLiteral("Atenção: Conta sem plano de contas !!!");
inline const QString AvisoArquivoNaoEncontrado = QStringLiteral("Arquivo de movimentação bancária não encontrado !!!");
inline const QString AvisoImportado = QStringLiteral("Importado com sucesso !!!");
inline const QString AvisoArquivoIlegivel = QStringLiteral("Não foi possível ler o arquivo %1 !!!");
// %1 the date, %2 the user
inline const QString AvisoJaImportado =
    QStringLiteral("Este extrato já foi lançado nesta conta em %1 por %2.\rNada foi lançado novamente.");
inline const QString AvisoImportacaoDesfeita = QStringLiteral("A importação foi desfeita; nada foi lançado.\r%1");
// %1 how many entries of the file another import had posted
inline const QString AvisoEntradasJaLancadas =
    QStringLiteral("%1 lançamento(s) do extrato já estavam no caixa e não foram lançados novamente.");
inline const QString AvisoImportacaoCancelada = QStringLiteral("Importação cancelada; nada foi lançado.");

} // namespace ExtratoCNAB240

// A statement file's mark on a movement account (EXTRATO_IMPORTADO: its
// SHA-256, with the file name, the number of entries, user, terminal and the
// server's date and time), written inside the caller's transaction; when the
// account has the file already nothing is written and the earlier import is
// answered. A second workstation marking the same file waits for the first
// and then finds its mark.
struct ImportacaoAnterior {
    QDate em;
    QString por;
};
std::optional<ImportacaoAnterior> MarcarExtratoImportado(Connection &c, int conta, const QString &marca,
                                                         const QString &nomeArquivo, int lancamentos);
#pragma GCC visibility pop
