// The bank slip of one receivable instalment: what goes into the slip kit's
// title for each bank served (numbers, parties, value and instruction
// lines), the instalment's rows as the slip reads them, and the slip image
// file. Each slip is prepared on a fresh title, so nothing of the previous
// customer's slip can come out on the next one.
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/slip_title.h"
#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class Connection;

// one slip setup (table BOLETO) as the slips read it
struct SetupBoleto
{
    int codigo = 0;
    int banco = 0;
    QString agencia, agenciaDigito, conta, contaDigito, cedente, cedenteDigito, convenio;
    int cooperado = 0;
    QString carteira, localPagamento;
    QString mensagens[5];
    bool imprimirMensagem[5] = {false, false, false, false, false}; // IMP_MSG_n = "S"
    Decimal taxaCobranca;
};

// the instalment with its title, plan, company and customer
struct ParcelaBoleto
{
    // title
    int receber = 0;
    QString titulo, anotacao;
    QDate emissao;
    // instalment
    int fatura = 0, parcela = 0, parcelas = 0, banco = 0, codigoCobranca = 0;
    Decimal valor, recebido, desconto, taxa;
    QDate vencimento;
    QString boleto;
    // payment plan: daily interest and fine in percent
    Decimal juroMora, multa;
    // working company
    QString empresaRazao, empresaCNPJ;
    // customer
    int cliente = 0, numero = 0;
    QString razao, fantasia, pessoa, cpf, cnpj, endereco, bairro, cep, cidade, uf, email;
    // the invoice of the title's order (empty: none)
    QString numeroNF, chaveNFe;

    Decimal jurosDiarios() const; // VALOR x JURO_MORA / 100
    Decimal valorMulta() const;   // VALOR x MULTA / 100
};

// the banks whose slips the receivables prepare, by clearing code
bool BancoComBoleto(int banco);

// The slip of the instalment for the bank (the instalment's BANCO) on a new
// title. A bank the receivables do not prepare slips for throws ErroBoleto
// ("Os boletos para o banco %s não estão disponíveis"): no slip.
std::unique_ptr<TgbTitulo> PrepararTituloBoleto(const ParcelaBoleto &p, const SetupBoleto &s, int banco);
// The same title for a bank file of any bank of the kit: a bank the
// receivables print no slips for gets the fields every slip shares and no
// nosso número (the bank numbers the title).
std::unique_ptr<TgbTitulo> PrepararTituloRemessa(const ParcelaBoleto &p, const SetupBoleto &s, int banco);

// The nosso número of Caixa's, HSBC's, Itaú's and Banco Real's slips: a
// 7-digit agreement followed by the instalment in 10 digits, else the
// agreement followed by the instalment in `curto` digits.
QString NossoNumeroConvenio(const QString &convenio, int fatura, int curto);

// The Banco do Brasil nosso número of an instalment, the same on the slip
// and in the bank files: a 7-digit agreement followed by 10 digits (the
// member code in 4 and the instalment in 6, or the instalment in all 10
// where there is no member code), else the agreement followed by the
// instalment in 5. Throws ErroBoleto naming the instalment when its number
// does not fit: the agreement is never cut.
QString NossoNumeroBancoBrasil(const QString &convenio, int cooperado, int fatura);

// the address of the national NF-e portal on the key line (setting NFE/PORTAL)
QString EnderecoPortalNFe();

// the working company's setup of that code, or none
std::optional<SetupBoleto> LerSetupBoleto(Connection &c, int empresa, int codigo);
// The instalments of the working company's title in instalment order, each
// with its title, plan, company and customer; the invoice given is the
// title's order's.
std::vector<ParcelaBoleto> LerParcelasBoleto(Connection &c, int empresa, int receber, const QString &numeroNF,
                                             const QString &chaveNFe);

// Gives every instalment of the working company's title the setup (none:
// no setup, no bank), in one transaction: its collection code and bank, and
// to each instalment that had no slip number of that setup the next slip
// number of the setup (NUMERO, "Próximo Boleto"), taken by raising the
// setup's counter, so two workstations never number two slips alike.
// Answers how many instalments were given a setup.
int AtribuirSetupBoleto(Connection &c, int empresa, int receber, const std::optional<SetupBoleto> &setup);

// "boleto" + the bill filled with "0" to 7 + ".jpg" in the slip folder
// ("C:\cobranca\" of the installation); the content is a bitmap
QString ArquivoImagemBoleto(int fatura);
QString PastaImagensBoleto();
#pragma GCC visibility pop
