// What the supplier statement shows of one supplier of the working company
// (its open instalments with the interest due to a day, its settlements,
// inbound invoices and purchase orders) and its two prints: the statement
// of the open instalments and the payment order of one instalment, text
// pages of 96 columns. Rows whose register rows (species, account, carrier)
// are missing are still listed.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class Connection;
class TextReport;

struct ParcelaExtratoFornecedor {
    int pagar = 0, fatura = 0, compra = 0, parcela = 0, parcelas = 0, banco = 0;
    QDate emissao, vencimento, lanctoData;
    QString titulo, especie, boleto, linhaDigitavel, anotacao, anotacaoFatura, lanctoUsuario, lanctoHora;
    QString nomeCusto, nomePlano, classificacao;
    Decimal valor, aberto, juroMora, pago;
    // worked out to a day
    QString numeroParcela; // "01/03"
    int atraso = 0;        // days late when open, else 0
    Decimal juros;         // atraso x (aberto x JURO_MORA / 100) when late
    Decimal valorPagar;    // aberto + juros
    QString situacao;      // "VENCIDA !!!", "A PAGAR    ", "QUITADO !!!"
};
// the open instalments (VALOR - VALOR_PAGO above 0) by due date
std::vector<ParcelaExtratoFornecedor> LerParcelasAbertas(Connection &c, int empresa, int fornecedor, const QDate &hoje);

struct BaixaExtrato {
    int pagar = 0, compra = 0, fatura = 0, parcela = 0, numero = 0, atraso = 0, codigoConta = 0, cheque = 0;
    QString titulo, historico, historicoBaixa, especie, contaCorrente, planoPagamento;
    QDate emissao, vencimento, dataPagamento;
    Decimal valor, juros, descontos, valorPago, total;
};
// the settlements of the supplier's payables, latest due date first
std::vector<BaixaExtrato> LerBaixasDoFornecedor(Connection &c, int empresa, int fornecedor);

// the grid lines of the inbound invoices ("Lançamento", "Transação", "Forma
// Pagamento", "Emissão", "Nota Fiscal", "Chave Acesso", "Total") and of the
// purchase orders ("Empresa", "Compra", "Transação", "Emissão", "Comprador",
// "Forma Pagamento", "Espécie", "Total Produtos", "Total Frete", "Total",
// "Transportador", "Prev. Chegada", "Data Chegada"); the first column holds
// the document's number
std::vector<QStringList> LerNotasDoFornecedor(Connection &c, int empresa, int fornecedor);
std::vector<QStringList> LerComprasDoFornecedor(Connection &c, int empresa, int fornecedor);

struct FornecedorExtrato {
    bool existe = false;
    int codigo = 0;
    QString razao, fantasia;
};
FornecedorExtrato LerFornecedorExtrato(Connection &c, int fornecedor);

struct EmpresaOrdem {
    QString fantasia, razao, fone, homepage;
};

// "EXTRATO DE CONTAS A PAGAR": the open instalments, a page header on every
// page, a new page past line 63, the count and totals at the end
void ImprimirExtratoFornecedor(TextReport &rel, const EmpresaOrdem &empresa, const FornecedorExtrato &f,
                               const std::vector<ParcelaExtratoFornecedor> &parcelas, const QDate &hoje);

// "ORDEM DE PAGAMENTO" of one open instalment: one page of 33 lines, the
// frame with its values; the ruled fields are left for the hand
void ImprimirOrdemPagamento(TextReport &rel, const EmpresaOrdem &empresa, const FornecedorExtrato &f,
                            const ParcelaExtratoFornecedor &p, const QDateTime &agora, const QString &usuario);
#pragma GCC visibility pop
