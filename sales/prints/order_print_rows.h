// The rows the order prints read: the order with its customer, plan,
// species and salesperson, its items, its instalments, the invoice and the
// task it is tied to, and the working company's letterhead. Read once per
// print, on the caller's connection, by bound values only; every join that
// may find nothing is an outer join, so a missing brand, unit, plan or city
// prints as empty text and every item of the order is listed. Nothing here
// writes, shows a box or knows a layout.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Connection;

// the working company's letterhead: the working-context values and, from
// its EMPRESA row, the city, state and tax ids
struct EmpresaImpressao {
    QString fantasia, razao, endereco, numero, bairro, ddd, fone, inscricao, cnpj, nomeCidade, uf;
};

struct ClienteImpressao {
    int cliente = 0;
    QString fantasia, razao, endereco, numero, complemento, bairro, nomeCidade, uf, ddd, fonei, foneii, foneiii,
        pessoa, cpf, cnpj, inscricao, email;
    Decimal cobrancaValor; // COBRANCA_VALOR: the monthly fee of the maintenance contract
    int cobrancaDia = 0;   // COBRANCA_DIA: its due day
};

struct PedidoImpressao {
    int pedido = 0;
    QString situacao;     // N, B, L, C, P, S, D, E
    QString nomeSituacao; // "FATURADO", ...
    int romaneio = 0, vendedor = 0, plano = 0, especie = 0;
    QDate emissao;
    QString nomeVendedor, celularVendedor, foneVendedor, nomePlano, intervalos, nomeEspecie, nomeTransportador;
    int parcelas = 0; // FORMAPGTO.PARCELAS
    Decimal subtotal, descontoTabela, desconto, descontoPercentual, frete, entrada, seguro, outros, total,
        pesoBruto, pesoLiquido;
    long long volumes = 0;
    QString marca, usuario, anotacao;
    // the order form's worked figures: DESCONTO + DESCONTO_TABELA, its share
    // of SUBTOTAL in per cent, and SUBTOTAL less both discounts
    Decimal descontoCalculado() const;
    Decimal descontoPercentualCalculado() const;
    Decimal totalCalculado() const;
};

struct ItemImpressao {
    int item = 0, produto = 0;
    QString descricao, medida, medidaCodigo, marca, ean13, referencia, lote;
    Decimal qtd, valor, desconto, descontoPercentual, custo, pesoBruto, pesoLiquido;
    Decimal icms;              // ALIQUOTA.ICMS of the item's tax rate
    bool substituicao = false; // ALIQUOTA.SUBSTITUICAO "S"
    Decimal valorLiquido() const { return valor - desconto; } // VALOR - DESCONTO
    Decimal total() const { return valorLiquido() * qtd; }    // (VALOR - DESCONTO) x QTD
};

struct ParcelaImpressao {
    int titulo = 0; // RECEBER.PEDIDO
    int fatura = 0, parcela = 0, dias = 0, banco = 0;
    QString nomeBanco; // empty when the bank code is not in BANCO
    Decimal valor;     // the open amount VALOR - VALOR_RECEBIDO
    QDate vencimento;
};

enum class OrdemItens { PorItem, PorDescricao, PorMarca };

struct DadosPedidoImpressao {
    bool existe = false; // the working company has the order
    EmpresaImpressao empresa;
    ClienteImpressao cliente;
    PedidoImpressao pedido;
    std::vector<ItemImpressao> itens;
    std::vector<ParcelaImpressao> parcelas;
    int notaFiscal = 0; // the order's invoice that is not cancelled, 0 none
    QString chaveNFe;   // its access key
    int tarefa = 0;     // the task made for the order, 0 none
    QStringList anotacoes() const; // the note lines, as the memo shows them
};

// the letterhead of the working company (EmpresaAtual and the Empresa*
// values of the working context)
EmpresaImpressao LerEmpresaImpressao(Connection &c);
// the customer with its city; cliente 0 when there is none of that code
ClienteImpressao LerClienteImpressao(Connection &c, int cliente);

// The invoice look-up lent by invoicing (which stands above sales): the
// number of the order's first invoice that is not cancelled, its key into
// `chave`. Unset, no invoice is printed.
using PesquisaNotaPedido = std::function<int(Connection &c, int empresa, int pedido, QString *chave)>;

// the order of `empresa` with every item in `ordem`, the instalments of its
// own receivables, the invoice (through `pesquisaNF` when given) and the task
DadosPedidoImpressao LerPedidoImpressao(Connection &c, int empresa, int pedido, OrdemItens ordem = OrdemItens::PorItem,
                                        const PesquisaNotaPedido &pesquisaNF = {});

// ---- the customer statement

struct FaturaExtrato {
    int fatura = 0, especie = 0;
    QString nomeEspecie, parcela; // PARCELA + "/" + the plan's PARCELAS
    QDate vencimento;
    Decimal aberto, valorDesconto, juroMora;
};

struct ChequeExtratoPedido {
    int codigo = 0, banco = 0;
    QString nomeBanco, cheque, titular;
    QDate vencimento;
    Decimal valor;
};

struct DadosExtrato {
    int cliente = 0;
    QString razao;
    std::vector<FaturaExtrato> faturas;
    std::vector<ChequeExtratoPedido> cheques;
};

// the customer's open instalments of `empresa`'s receivables (open above
// 0,01, by due date) and the company's pending cheques of the customer
DadosExtrato LerExtratoCliente(Connection &c, int empresa, int cliente);
#pragma GCC visibility pop
