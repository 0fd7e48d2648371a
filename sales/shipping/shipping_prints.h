// The six text prints of a shipping list, on 66-line by 96-column pages:
// every order of the list with its instalments, the loading list, the
// delivery list, the cargo manifest of the list's invoices, the protocol
// and the separation list by brand.
//
// Each print is read first (LerImpressaoRomaneio, the working company's
// rows only) into plain rows, then laid out by a routine that writes into
// an open TextReport and leaves it open for the caller to close (preview).
// The layouts touch no database, so their lines can be checked alone.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/report/text_report.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

class Connection;
class Query;

namespace ImpressaoRomaneio
{
enum Qual { Pedidos = 1, Carregamento, Entrega, Manifesto, Protocolo, Marca };
}

// the list the brand separation prints: the one open in the shipping-list form
extern int RomaneioMarcaAtual;

struct ParcelaImpressa {
    QString titulo;
    int fatura = 0, parcela = 0, parcelas = 0, dias = 0;
    Decimal valor, recebido;
    QDate vencimento;
    QString banco; // the bank's name, empty when it is not in the register
};

struct ItemImpresso {
    int item = 0, produto = 0;
    Decimal qtd, valor, desconto;
    QString medida, descricao;
};

struct PedidoImpresso {
    int pedido = 0, cliente = 0, vendedor = 0, especie = 0, cidadeCodigo = 0;
    QString situacao, razao, fantasia, fonei, endereco, numero, bairro, cidade, uf;
    QString nomeVendedor, foneVendedor, nomeEspecie, nomePlano;
    QDate emissao;
    Decimal subtotal, desconto, descontoTabela, total, pesoBruto, pesoLiquido;
    std::vector<ItemImpresso> itens;
    std::vector<ParcelaImpressa> parcelas;
};

// a product row of the loading and brand lists
struct ProdutoCarregado {
    int produto = 0;
    QString referencia, descricao, marca, medida;
    Decimal qtd, pesoBruto; // sums of QTD and PESO_BRUTO x QTD
};

struct NotaManifesto {
    int nf = 0;
    QString razao, inscricao, cidade, uf;
    Decimal total, icms, pesoBruto;
};

struct EspecieResumo {
    QString descricao;
    int pedidos = 0;
    Decimal total; // SUBTOTAL - DESCONTO
};

struct DadosImpressaoRomaneio {
    int romaneio = 0;
    QString rota;
    // the working company and the user
    QString empresaFantasia, fantasia, cnpj, inscricao, endereco, ddd, fone, cidadeEmpresa, ufEmpresa, bairro, cep;
    QString usuario;
    // the list's carrier
    QString transportador, transportadorPessoa, transportadorCnpj, transportadorCpf;
    std::vector<PedidoImpresso> pedidos; // by number; by city then name in the delivery list; by name in the protocol
    std::vector<ProdutoCarregado> produtos;
    std::vector<NotaManifesto> notas;
    std::vector<EspecieResumo> especies;
};

DadosImpressaoRomaneio LerImpressaoRomaneio(Connection &c, int empresa, int romaneio, int qual);

// Each opens `rel` with its page settings and writes the whole print.
void ImprimirPedidosRomaneio(TextReport &rel, const DadosImpressaoRomaneio &d);
void ImprimirCarregamento(TextReport &rel, const DadosImpressaoRomaneio &d);
void ImprimirEntrega(TextReport &rel, const DadosImpressaoRomaneio &d);
void ImprimirManifesto(TextReport &rel, const DadosImpressaoRomaneio &d);
void ImprimirProtocolo(TextReport &rel, const DadosImpressaoRomaneio &d);
void ImprimirSeparacaoMarca(TextReport &rel, const DadosImpressaoRomaneio &d);

// The ready-delivery balance of the working company's order `pedido`: per
// product (of a brand in MARCA) the quantities and values that left with
// the order and those of the sales whose PE names it, and SALDO; and those
// sales (PEDIDO, RAZAO, CIDADE, UF) by number.
struct SaldoProntaEntrega {
    std::unique_ptr<Query> resumo, vendas;
};
SaldoProntaEntrega LerSaldoProntaEntrega(Connection &c, int empresa, int pedido);
// the "Pronta Entrega" print of the balance (F10 of its form)
void ImprimirSaldoProntaEntrega(TextReport &rel, int pedido, const QString &empresaFantasia,
                                const SaldoProntaEntrega &s);
#pragma GCC visibility pop
