// The one settlement of a bank's return file. Every bank reader parses its
// own layout into TituloRetorno items and hands them here:
//
// - before anything is read, ConferirCabecalhoRetorno checks that the file
//   is of the slip setup the user chose (bank, agency, account, beneficiary,
//   agreement as the file's header gives them);
// - BaixarRetorno settles, through TDMReceber, only the titles whose movement
//   code means payment, with the amount paid and the credit date of the
//   record, in chunks of a few hundred titles, each chunk one transaction
//   that also records how far the run got and which titles it left (see
//   ArquivoDoRetorno): a run interrupted (cancelled, the program killed) goes
//   on where it stopped when the file is read again, a file settled whole is
//   refused whole, and two stations reading one file at once settle each
//   title once. Each title runs under a savepoint: one that cannot be
//   settled (a lock another station holds past the wait, a rule) is rolled
//   back alone, named in the answer and left for the next run. An
//   instalment that already has an amount received is not settled again
//   (checked under its row lock); the instalment is looked up in the
//   working company only;
// - the answer tells, line by line, what was settled, skipped and refused.
//
// The postings are those of every settlement (LancamentosDaBaixa): the
// amount received debits the movement account's chart account and credits
// the customer's (the title's, the company's settlement account when
// neither has one), the interest credits the company's interest account,
// the discount and the bank's fee debit the company's discount and fee
// accounts and credit the movement account's; so the account's cash book
// holds what the bank credited: amount + interest - discount - fee. A
// payment with interest, discount or fee whose company account is missing
// is refused (nothing of it written).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/cancellable_import.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;
struct BoletoArquivo;

// one title of a return file, as the bank's reader read it
struct TituloRetorno {
    int linha = 0;      // line of the file, from 1
    QString chave;      // the instalment number (FATURA) as the file holds it
    QString ocorrencia; // the record's movement code
    QString descricaoOcorrencia;
    bool pagamento = false; // the code means the title was paid
    Decimal valorPago;      // the principal settled as the amount received (see DefinirPagamento)
    Decimal juros;          // interest and fine
    Decimal descontos;      // discount and rebate
    Decimal tarifa;
    // the title's face value as the record gives it; 0 where the layout
    // carries none (see ConferirValoresRetorno)
    Decimal valorTitulo;
    QDate dataCredito; // settled as the receipt date
    // the settlement's history; empty: "RECBTO REF FATURA <number> - <customer>"
    QString historico;
};

// The amounts of a payment as the bank's record gives them: `pago` is what
// the payer paid (interest added, discount and rebate taken off), so the
// principal taken off the instalment is pago - juros + descontos; the fee
// is what the bank kept of it.
inline void DefinirPagamento(TituloRetorno &t, const Decimal &pago, const Decimal &juros, const Decimal &descontos,
                             const Decimal &tarifa)
{
    t.juros = juros;
    t.descontos = descontos;
    t.tarifa = tarifa;
    t.valorPago = pago.sign() ? pago - juros + descontos : Decimal();
}

// The amounts of every payment of a file, before anything of it is
// settled: what was paid must be the principal plus interest and fine less
// discount and rebate, with a principal above zero and (where the record
// gives the title's face value) not above it. Throws ArquivoBancoRecusado
// naming the line and the field of the first record that breaks it; the
// settlement (BaixarRetorno) calls it and also refuses a principal above
// the instalment's open balance.
void ConferirValoresRetorno(const std::vector<TituloRetorno> &titulos);

// what the file's header says it belongs to; empty fields are not compared
struct IdentificacaoRetorno {
    int banco = 0;
    QString agencia, conta, cedente, convenio;
};

// Throws ArquivoBancoRecusado (remittance_common.h) with what differs when
// the header is not of `boleto` (numbers compared without leading zeros).
void ConferirCabecalhoRetorno(const BoletoArquivo &boleto, const IdentificacaoRetorno &arquivo);

// The company's agency, account or agreement as one detail of a return
// gives it, against the file's: the header's, or where the header has none
// the first detail's (which `doArquivo` then takes). A blank detail field
// is not compared; another number (leading zeros aside) throws
// ArquivoBancoRecusado naming the line and the field.
void ConferirDetalheDoArquivo(int linha, const char *campo, QString &doArquivo, const QString &doDetalhe);

// The identity of a return file, stored with the settlements of its titles
// (RETORNO_ARQUIVO): the digest is of the content, line by line, so the same
// file with other line ends is the same file.
struct ArquivoDoRetorno {
    int banco = 0;
    QString convenio;
    int sequencia = 0; // the file's sequence number (CNAB 240 header); 0 when the layout has none
    QString digesto;   // SHA-256 of the lines, in hex; empty: titles not from a file (no run record)
};
// `banco` and `convenio` as the header gave them (`banco` 0: read from a
// CNAB 240 or 400 header); a CNAB 240 file's sequence number is read from
// its header
ArquivoDoRetorno IdentidadeArquivoRetorno(const QStringList &linhas, int banco = 0, const QString &convenio = {});

// what the user chose for the settlements
struct DestinoRetorno {
    int contaCorrente = 0; // movement account that received the money
    int especie = 0;       // payment species of the settlements
    // the settlement's history names the invoice of the title's order, when
    // it has one: "RECBTO REF NF <invoice> <customer>"
    bool historicoNota = false;
};

enum class SituacaoRetorno {
    Baixado,   // settled now
    Listado,   // would be settled (a reading without settlement)
    Ignorado,  // not a payment, not of this company, or settled before
    Recusado   // a payment that could not be settled (the reason in the message)
};

struct TituloProcessado {
    TituloRetorno titulo;
    SituacaoRetorno situacao = SituacaoRetorno::Ignorado;
    QString mensagem;
    int fatura = 0; // 0 when not found
    int baixa = 0;  // the settlement's number
    bool jaRecebido = false; // the instalment had an amount received before this file
    // the instalment, for the grids
    QDate emissao, vencimento;
    int pedido = 0;
    int notaFiscal = 0; // the invoice of the title's order, 0 when none
    QString razao, parcela;
    Decimal valor;
    int contaDebito = 0, contaCredito = 0;
    QString historico;
};

struct ResultadoRetorno {
    std::vector<TituloProcessado> titulos; // in the order given, up to where a cancel stopped
    bool cancelado = false;
    int quantos(SituacaoRetorno s) const;
    // "N baixado(s), N ignorado(s), N recusado(s)" and one line per title
    // that was not settled
    QString resumo() const;
};

// Throws ArquivoBancoRecusado before anything is settled when the movement
// account is not of the working company or has no chart account, or (for a
// settling run) the species is missing, or the file (`arquivo`) was settled
// whole before. With `baixar` false nothing is written: the titles that
// would be settled come back Listado. `progresso` is told after each title;
// its false stops the run after the titles done (their settlements and the
// run's progress are committed) and marks the answer cancelado.
ResultadoRetorno BaixarRetorno(Connection &c, const DestinoRetorno &destino, const std::vector<TituloRetorno> &titulos,
                               bool baixar = true, const ProgressoImportacao &progresso = {},
                               const ArquivoDoRetorno &arquivo = {});

// titles of a return settled per commit
inline constexpr int kTitulosPorLoteRetorno = 500;
#pragma GCC visibility pop
