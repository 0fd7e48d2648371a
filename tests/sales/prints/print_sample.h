// Rows of an order to print, made in code: a company, a customer, an order
// with n items and k instalments.
#pragma once

#include "sales/prints/order_print_rows.h"

#include "core/kernel/working_context.h"

namespace amostra_impressao
{

// Builds in memory the data that the print tests lay out, so no database is needed. pedido() fills
// one set of rows from an item count and an instalment count, and dec() turns literals into
// Decimal values. The order's totals are summed from the items as they are added, while most other
// fields are constants that the tests and goldens repeat. Changing a constant here therefore
// changes the expected pages.
inline Decimal dec(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

inline DadosPedidoImpressao pedido(int itens, int parcelas = 3)
{
    // These three are globals, not part of the returned rows. They are written on each call and
    // keep their values after it.
    UsuarioAtual = QStringLiteral("JOAO SILVA");
    NomeTerminal = QStringLiteral("CAIXA01");
    EmpresaFantasia = QStringLiteral("LOJA TESTE");
    DadosPedidoImpressao d;
    d.existe = true;
    d.empresa = {QStringLiteral("LOJA TESTE"), QStringLiteral("LOJA TESTE LTDA"), QStringLiteral("RUA A"),
                 QStringLiteral("100"), QStringLiteral("CENTRO"), QStringLiteral("41"), QStringLiteral("3333-4444"),
                 QStringLiteral("123.456.789"), QStringLiteral("11.222.333/0001-81"), QStringLiteral("CURITIBA"),
                 QStringLiteral("PR")};
    ClienteImpressao &c = d.cliente;
    c.cliente = 10;
    c.fantasia = QStringLiteral("MERCADO BOM");
    c.razao = QStringLiteral("MERCADO BOM LTDA");
    c.endereco = QStringLiteral("RUA B");
    c.numero = QStringLiteral("25");
    c.complemento = QStringLiteral("SALA 2");
    c.bairro = QStringLiteral("CENTRO");
    c.nomeCidade = QStringLiteral("CURITIBA");
    c.uf = QStringLiteral("PR");
    c.ddd = QStringLiteral("41");
    c.fonei = QStringLiteral("3222-1111");
    c.pessoa = QStringLiteral("J");
    c.cnpj = QStringLiteral("22.333.444/0001-05");
    c.inscricao = QStringLiteral("9012345");
    c.email = QStringLiteral("compras@mercadobom.com.br");
    PedidoImpressao &p = d.pedido;
    p.pedido = 500;
    p.situacao = QStringLiteral("S");
    p.nomeSituacao = QStringLiteral("FATURADO");
    p.vendedor = 1;
    p.nomeVendedor = QStringLiteral("ANA");
    p.celularVendedor = QStringLiteral("99999-0000");
    p.emissao = QDate(2026, 12, 1);
    p.plano = 1;
    p.nomePlano = QStringLiteral("30/60/90");
    p.intervalos = QStringLiteral("30-60-90");
    // Stays 3 whatever the parcelas argument says, so pedido(41, 7) has seven rows under an order
    // that declares three.
    p.parcelas = 3;
    p.nomeEspecie = QStringLiteral("BOLETO");
    p.usuario = QStringLiteral("JOAO SILVA");
    for (int i = 1; i <= itens; ++i) {
        ItemImpressao it;
        it.item = i;
        it.produto = 100 + i;
        it.descricao = QStringLiteral("PRODUTO %1").arg(i, 3, 10, QLatin1Char('0'));
        it.medida = QStringLiteral("UNIDADE");
        it.medidaCodigo = QStringLiteral("UN");
        it.marca = QStringLiteral("MARCA X");
        // Seven fixed digits and six counted ones give 13: item 1 becomes 7891000100001.
        it.ean13 = QStringLiteral("7891000%1").arg(100000 + i);
        it.qtd = dec("2");
        it.valor = dec("10");
        it.desconto = dec("1");
        it.descontoPercentual = dec("10");
        it.custo = dec("6");
        it.pesoBruto = dec("0.5");
        it.pesoLiquido = dec("0.4");
        d.itens.push_back(it);
        // Each item adds 10 x 2 = 20 here and 1 x 2 = 2 to the discount, so the net total is 18 an
        // item: 54 for three.
        p.subtotal += it.valor * it.qtd;
        p.descontoTabela += it.desconto * it.qtd;
    }
    p.total = p.subtotal - p.descontoTabela;
    p.pesoBruto = dec("0.5") * Decimal(itens) * dec("2");
    for (int k = 1; k <= parcelas; ++k) {
        ParcelaImpressao pa;
        pa.titulo = 500;
        pa.fatura = 900 + k;
        pa.parcela = k;
        pa.dias = 30 * k;
        pa.banco = 237;
        pa.nomeBanco = QStringLiteral("BANCO BRADESCO S.A.");
        pa.valor = dec("10");
        // Counted from the issue date 01/12/2026: 31/12/2026, 30/01/2027, 01/03/2027.
        pa.vencimento = p.emissao.addDays(30 * k);
        d.parcelas.push_back(pa);
    }
    return d;
}

} // namespace amostra_impressao
