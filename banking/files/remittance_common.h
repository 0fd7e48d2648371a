// What every remittance writer of the program shares: the slip setup row
// (table BOLETO) a file is written for, the selection of the instalments it
// sends (open instalments only, of the working company), and the writing of
// one remittance file: the setup's remittance number taken under its row
// lock, the file written whole under a name of its own (a temporary file
// renamed at the end) and the number advanced once, after the file closed.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

class Connection;

// a remittance or return refused before anything was written or settled:
// the message for the user
class ArquivoBancoRecusado : public std::runtime_error
{
public:
    explicit ArquivoBancoRecusado(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem)
    {
    }
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// the slip setup of a company and collection code
struct BoletoArquivo {
    bool existe = false;
    int empresa = 0;
    int codigo = 0;
    int banco = 0;
    QString descricao;
    QString agencia, agenciaDigito, conta, contaDigito, cedente, cedenteDigito, convenio;
    QString carteira, especie, moeda;
    int remessa = 0; // the number of the next remittance file
    int cooperado = 0; // the member code at a cooperative
    QStringList mensagens; // TEXTO_MSG_1 .. 5
};
BoletoArquivo LerBoletoArquivo(Connection &c, int empresa, int codigo);

// one instalment to send, with its receivable, customer, plan and company
struct ParcelaRemessa {
    int codigoCobranca = 0;
    int empresa = 0;
    QString empresaNome, empresaCNPJ;
    int banco = 0;
    QString nomeBanco;
    int receber = 0, pedido = 0, cliente = 0;
    QDate emissao;
    QString documento; // the receivable's TITULO
    QString anotacao;
    QString clienteNome, clienteFantasia, clientePessoa, clienteEmail, clienteCNPJ, clienteCPF, clienteEndereco;
    int clienteNumero = 0;
    QString clienteBairro, clienteCEP, clienteCidade, clienteUF, clienteCelular;
    int fatura = 0, parcela = 0;
    QString parcelas; // "instalment/of"
    Decimal valor, valorRecebido, descontoVencimento;
    QDate vencimento;
    Decimal juroMora, multa; // the plan's rates
    // the setup's
    QString agencia, agenciaDigito, conta, contaDigito, cedente, cedenteDigito, convenio;
    QString especie, carteira, moeda;
    int cooperado = 0; // the setup's member code at the bank
    QStringList mensagens;
};

// The open instalments of the company whose collection code is `codigo`
// and whose receivable was issued between `inicio` and `fim` (both
// included), by receivable and instalment: nothing received of them yet
// and sent by no earlier remittance (an instalment goes to the bank once).
std::vector<ParcelaRemessa> SelecionarParcelasRemessa(Connection &c, int empresa, int codigo, const QDate &inicio,
                                                      const QDate &fim);
// The open instalments of one sales order of the company that have a slip
// setup and were not sent yet, by receivable and instalment.
std::vector<ParcelaRemessa> SelecionarParcelasPedido(Connection &c, int empresa, int pedido);

// The open instalments of the setup and period that no remittance sends,
// one text each: those partly received (an open balance is not sent as a
// new title; one already at the bank needs its amount changed there).
QStringList ParcelasForaDaRemessa(Connection &c, int empresa, int codigo, const QDate &inicio, const QDate &fim);

// The folder remittance files go to: "c:\remessa" of the installation's
// settings (created when missing).
QString PastaRemessa();
// `texto` as a safe part of a file name: letters, digits, "-" and "_" only
// (accents taken off, anything else becomes "_").
QString NomeArquivoSeguro(const QString &texto);

struct RemessaGravada {
    QString caminho;
    int sequencia = 0;
    int linhas = 0;
};

// Writes one remittance of the setup (`empresa`, `codigo`) in one
// transaction: takes the setup's row (waiting for another workstation that
// holds it), reads its number (REMESSA, at least 1), has `escrever` write
// the lines to a temporary file beside `pasta`/`nome(number)`, then
// advances REMESSA by one, records the remittance and the instalments it
// sends (`enviadas`: refused whole when one of them was sent before) and
// commits; only then does the file take its name. A file of that name
// already there is not replaced (ArquivoBancoRecusado); any failure leaves
// no file and the number as it was. The temporary file of a run that
// stopped midway is cleared by the next run of the setup, or given its name
// when that run's number was recorded. `comprimento` is the length of every
// line. With `codigo` 0 (no setup chosen) the number is
// `sequenciaSemCadastro` and nothing is recorded. `antesDaConfirmacao` runs
// right before the commit (tests stop a run there).
RemessaGravada GravarRemessa(Connection &c, int empresa, int codigo, const QString &pasta,
                             const std::function<QString(int sequencia)> &nome, int comprimento,
                             const std::function<void(RegistroFixo::ArquivoSaida &, int sequencia)> &escrever,
                             const std::vector<ParcelaRemessa> &enviadas = {}, int sequenciaSemCadastro = 1,
                             const std::function<void()> &antesDaConfirmacao = {});

// What a remittance run of the setup `codigo` left when it stopped between
// its commit and the rename (only its temporary file): the file takes its
// name when the database recorded it, and goes when not, in a transaction
// of its own under the setup's lock. The remittance forms run it as soon as
// a setup is loaded, so the file is there with or without titles to send.
void ConcluirRemessaInterrompida(Connection &c, int empresa, int codigo, const QString &pasta,
                                 const std::function<QString(int sequencia)> &nome);
#pragma GCC visibility pop
