// The monthly billing of the customers with billing terms (the columns
// COBRANCA... of CLIENTE) of one company: a receivable title with its one
// instalment per customer, an outbound service invoice per customer, and
// for one customer a service order with its invoice and title.
//
// What a customer gets (title and instalment; invoice and its service row;
// order, invoice and title) is written whole or not at all, together with
// the mark of COBRANCA_MENSAL that says the customer was billed for the
// month, so a second run for the month (also on another workstation at
// once) writes nothing for it again. A run commits a chunk of customers at
// a time (kClientesPorLoteCobranca), each customer under a savepoint of its
// own, the marks with them: a run that stops (cancelled, an error, the
// program killed) leaves whole customers only, and started again bills each
// of the others once.
// Fiscal numbers come from GerarSequenciaNF, the invoice key from
// LancamentoNFSaida, inside the customer's transaction. A run tells its
// progress after every customer and may be cancelled there: the customers
// already billed stay billed whole. Only the working company's customers
// are read and billed.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/cancellable_import.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Connection;

// customers of a run billed per commit
inline constexpr int kClientesPorLoteCobranca = 250;

// a customer with billing terms, as the runs and the label form read it
struct ClienteCobranca {
    int cliente = 0;
    QString pessoa, sistema, fantasia, cnpj, cpf, razao, endereco, bairro, cep, cidade, uf, fonei, email;
    Decimal valor, desconto; // COBRANCA_VALOR, COBRANCA_DESCONTO
    int dia = 0, banco = 0;  // COBRANCA_DIA, COBRANCA_BANCO
};

enum class OrdemClientesCobranca { Fantasia, Razao };

// the company's customers with COBRANCA = 'S'
std::vector<ClienteCobranca> ListarClientesCobranca(Connection &c, int empresa,
                                                    OrdemClientesCobranca ordem = OrdemClientesCobranca::Fantasia);

// what the billing writes, from the company's row
struct ParametrosCobranca {
    int planoContas = 0, especie = 0, formaPgto = 0; // of the titles
    int transacao = 0, cfop = 0, cfopOS = 0, servico = 0, mensagem = 0, transportador = 0;
    int codigoBoleto = 0;      // the slip setup of the instalments
    Decimal iss, juroDiario;   // percent
    int osAtendimento = 0, osObjeto = 0, osTecnico = 0;
    // the billing's transaction: whether it posts, and the account it credits
    bool contabilizar = false;
    int contaCredito = 0;
};
ParametrosCobranca LerParametrosCobranca(Connection &c, int empresa);
// the first parameter the company's registers lack, as the user is told
// ("Plano de Contas 9, Não Cadastrado !!!"); empty when all are there
QString VerificarParametrosCobranca(Connection &c, int empresa, const ParametrosCobranca &p);

struct ResultadoCobranca {
    int gerados = 0;    // customers billed now
    int jaCobrados = 0; // billed for the month before
    int semValor = 0;   // COBRANCA_VALOR 0: nothing to bill
    bool cancelado = false;
    QStringList avisos; // a customer that could not be billed, and why
    std::vector<int> documentos; // the titles (or invoices) written, in order
};

// Titles and instalments of the month of `emissao` for the customers given
// (a list of ListarClientesCobranca), in their order. A customer whose due
// day the month lacks is told in the warnings and left unbilled. A database
// error stops the run there (it passes on): the customers before it stay
// billed.
ResultadoCobranca GerarFinanceiroCobranca(Connection &c, int empresa, const QDate &emissao,
                                          const std::vector<ClienteCobranca> &clientes,
                                          const ProgressoImportacao &progresso = {});

// Service invoices of the month of `emissao` (dated today) for the customers
// given; a company without its numbering row writes nothing (the warning
// says so). The invoice numbers written are in `documentos`.
ResultadoCobranca GerarNotasCobranca(Connection &c, int empresa, const QDate &emissao,
                                     const std::vector<ClienteCobranca> &clientes,
                                     const ProgressoImportacao &progresso = {});

// The service order of one customer with its invoice and title, in one
// transaction; none (with the reason in `aviso`) when the customer was
// billed for the month already or cannot be billed.
struct OSCobranca {
    int os = 0, numero = 0, receber = 0;
    long long nf = 0;
};
std::optional<OSCobranca> GerarOSCobranca(Connection &c, int empresa, const QDate &emissao,
                                          const ClienteCobranca &cliente, QString &aviso);

// the titles of the company emitted on that date
std::vector<int> TitulosEmitidosEm(Connection &c, int empresa, const QDate &emissao);
#pragma GCC visibility pop
