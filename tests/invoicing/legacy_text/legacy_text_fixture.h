// The invoices of the golden text files: company 1 (PR, normal regime) with
// an outbound invoice NF 123 of 5 March 2015 to a PR company (ICMS 00, 20,
// 30, 60 and 201, IPI taxed and not, PIS/COFINS 01, 99, 06, 04 and 49, a
// line without a tax set, a carrier and the two instalments of its order,
// one partly received) and an own-issued inbound invoice NF 124 from a
// person in SP (ICMS 00 and 20, freight 0 without carrier, the two payable
// instalments of its purchase); company 2 holds an order and a purchase of
// the same numbers, whose instalments must stay out.
#pragma once

#include "../nfe/nfe_fixture.h"

namespace legacyfixture {

using nfefixture::exec;

// Builds on a database the rows that the text-file tests read: register data first, then one
// outbound and one inbound invoice with the instalments behind them. Cadastros lays down products,
// tax sets and the supplier; Saida and Entrada then insert a header, hand each line to LinhaNota
// and add the order or purchase side. Amounts are literals, none computed from another except the
// line total, so a changed price must be carried by hand into the header, the instalments and the
// golden files. The caller must run Cadastros before the other two, because both invoices name the
// payment form, products and parties it creates.
inline constexpr int NotaSaida = 1;
// The internal NUMERO, not the fiscal number: row 7 carries NF 124. Entrada also writes the 7 as a
// literal in its header, so the two must change together.
inline constexpr int NotaEntrada = 7;
// Cadastros and Entrada spell this key out as a literal 20 in their SQL; changing it here alone
// moves none of those rows.
inline constexpr int Fornecedor = 20;

// Only product 1 has a bar code and product 3 has an NCM of six digits, so the golden files also
// cover an empty and a short code.
inline void Produtos(Connection &c)
{
    // The first three columns are product, tax group and unit of measure: {2, 1, 2, ...} is
    // product 2 in group 1 with unit 2.
    const struct {
        int produto, grupo, medida;
        const char *descricao, *ncm, *ean;
    } produtos[] = {{1, 1, 1, "PARAFUSO 10MM", "73181500", "7891234567895"},
                    {2, 1, 2, "ARRUELA LISA", "73182200", ""},
                    {3, 1, 1, "PORCA SEXTAVADA", "731816", ""},
                    {4, 1, 1, "BROCA ACO RAPIDO", "82075010", ""},
                    {5, 1, 1, "LIXA D'AGUA 120", "68052000", ""},
                    {6, 2, 1, "SEM TRIBUTACAO", "68052000", ""}};
    for (const auto &p : produtos) {
        nfefixture::Produto(c, 1, p.produto, QString::fromUtf8(p.descricao), QString::fromLatin1(p.ean), p.medida,
                            QString::fromLatin1(p.ncm));
        // Product 6 alone is moved, to group 2. Cadastros creates tax sets for group 1 only, which
        // is how the sixth outbound line and the third inbound line end up without one.
        if (p.grupo != 1)
            exec(c, QStringLiteral("UPDATE PRODUTO SET GRUPO_TRIBUTACAO = ? WHERE EMPRESA = 1 AND PRODUTO = ?"),
                 {p.grupo, p.produto});
    }
}

inline void Cadastros(Connection &c)
{
    // Has to come first: the UPDATE of EMPRESA below would silently change no row if company 1 did
    // not exist yet.
    nfefixture::Cadastros(c);
    Produtos(c);
    // Payment form 2 serves both invoices. Transaction 5 exists for the inbound one, whose tax set
    // goes from SP to PR, while the set of transaction 1 stays within PR and taxes 60 percent of
    // the base. MODULO_NFE is 'N' because the outbound form refuses to run when it is 'S'.
    const char *sqls[] = {
        "UPDATE EMPRESA SET CNAE = 4744005, INSCRICAO_MUNICIPAL = '12345', MODULO_NFE = 'N' WHERE EMPRESA = 1",
        "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
        "VALUES (2, 1, 'P', '30/60', 2, '30-60')",
        "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) "
        "VALUES (1, 5, 'DEVOLUCAO DE VENDA', 'E', '1')",
        "INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, "
        "ALIQUOTA, CST_ICMS, DESCRICAO, CST_PIS, CST_COFINS, BC_ICMS, MODALIDADE_BC_ST) "
        "VALUES (1, 1, 1, 1, 'PR', 'PR', 5102, 1, 0, 'VENDA PR', 1, 1, 60, '4 - MARGEM')",
        "INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, "
        "ALIQUOTA, CST_ICMS, DESCRICAO, CST_PIS, CST_COFINS, BC_ICMS) "
        "VALUES (1, 5, 1, 1, 'SP', 'PR', 2202, 1, 0, 'DEVOLUCAO SP', 1, 1, 100)",
        "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE, "
        "PESSOA, CPF, DDD, FONEI) VALUES (1, 20, 'JOSÉ DE SOUZA', 'JOSE', '2015-01-01', 'RUA AUGUSTA', "
        "'CONSOLAÇÃO', '01310', 2, 'F', '123.456.789-09', 11, '98765-4321')",
    };
    // The literals hold accented names such as JOSÉ, so they are decoded as UTF-8; Latin-1 would
    // turn each accent into two characters.
    for (const char *sql : sqls)
        exec(c, QString::fromUtf8(sql));
}

// Filled by position, so the order of the members is part of every table below. The IPI code
// stands before the PIS code, and cstPis and bcPisCofins each serve both PIS and COFINS.
struct Linha {
    int produto, cfop, cstIcms, cstIpi, cstPis;
    double qtd, valor, desconto, aliquotaIcms, bcIcms, aliquotaIpi, bcIpi, aliquotaPis, aliquotaCofins, bcPisCofins;
};

// Inserts one line for company 1 into either item table, which works because both have the same
// column names. The table name goes in through arg, since a bound parameter cannot stand for an
// identifier.
inline void LinhaNota(Connection &c, const char *tabela, int numero, int item, const Linha &l)
{
    // The discount is per unit: 4 pieces at 25 less 2.5 give a TOTAL of 90. Tax set 1 and the zero
    // rate and base of substitution are fixed in the text, so the twenty bound values must keep
    // the order of the remaining columns.
    exec(c,
         QStringLiteral("INSERT INTO %1 (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, TOTAL, ALIQUOTA, CFOP, "
                        "CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, "
                        "ALIQUOTA_IPI, ALIQUOTA_SUBSTITUICAO, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, "
                        "BASE_CALCULO_COFINS, BASE_CALCULO_ST, BASE_CALCULO_IPI) "
                        "VALUES (1, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?)")
             .arg(QString::fromLatin1(tabela)),
         {numero, item, l.produto, l.qtd, l.valor, l.desconto, (l.valor - l.desconto) * l.qtd, l.cfop, l.cstIcms,
          l.cstPis, l.cstPis, l.cstIpi, l.aliquotaIcms, l.aliquotaPis, l.aliquotaCofins, l.aliquotaIpi, l.bcIcms,
          l.bcPisCofins, l.bcPisCofins, l.bcIpi});
}

inline void Saida(Connection &c)
{
    // The header agrees with the lines below: products 246.50, plus IPI 10 and freight 10, make
    // 266.50. The ICMS base is 100 + 54 = 154, at 18 percent 27.72; PIS is 1.65 percent of 190,
    // rounded to 3.14. The fiscal message is bound as a parameter because it carries a line break
    // and outer spaces that the writer has to cope with.
    exec(c, QStringLiteral(
                "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, CANCELADA, MODELO, SERIE, "
                "EMISSAO, PEDIDO, ROMANEIO, CLIENTE, FORMAPGTO, TOTAL_PRODUTO, BASE_CALCULO_ICMS, ICMS, DESCONTO, TOTAL, "
                "IPI, PIS, COFINS, VALOR_CONTABIL, TRANSPORTADOR, FRETE_TIPO, TIPO_FRETE, FRETE, SEGURO, QUANTIDADE, "
                "MARCA, ESPECIE, PESOBRUTO, PESOLIQUIDO, MENSAGEMFISCAL, MENSAGEMADICIONAL, LACTO_USUARIO, "
                "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, 1, 1, 123, 0, 'N', 36, '1', '2015-03-05', 500, 0, "
                "10, 2, 246.50, 154, 27.72, 0, 266.50, 10, 3.14, 14.44, 266.50, 1, '1', '1', 10, 0, 3, 'ACME', "
                "'CAIXA', 12.5, 12, ?, 'Pedido 500', 'TESTE', 'CAIXA01', '2015-03-05', '10:00:00')"),
         {QStringLiteral("ICMS conforme\r\n RICMS/PR art. 5 ")});
    // The second line reads: product 2, CFOP 5102, ICMS 20, IPI 52, PIS 99, 4 pieces at 25 less
    // 2.5, ICMS 18 percent on 54, which is 60 percent of its 90.
    const Linha linhas[] = {
        {1, 5102, 0, 50, 1, 2, 50, 0, 18, 100, 10, 100, 1.65, 7.6, 100},
        {2, 5102, 20, 52, 99, 4, 25, 2.5, 18, 54, 0, 0, 1.65, 7.6, 90},
        {3, 5405, 30, 0, 6, 1, 15, 0, 0, 0, 0, 0, 0, 0, 0},
        {4, 5102, 60, 99, 4, 3, 8, 0, 0, 0, 0, 0, 0, 0, 0},
        {5, 5102, 201, 53, 49, 10, 1.25, 0, 0, 0, 0, 0, 0, 0, 0},
        {6, 5102, 0, 50, 1, 1, 5, 0, 18, 5, 0, 0, 0, 0, 0},
    };
    // Raised before use, so the items are numbered from 1 to 6.
    int item = 0;
    for (const Linha &l : linhas)
        LinhaNota(c, "NF_SAIDA_ITEM", NotaSaida, ++item, l);
    // the order's receivable, and another company's of the same order number
    const char *sqls[] = {
        "INSERT INTO PEDIDO (EMPRESA, PEDIDO) VALUES (1, 500)",
        "INSERT INTO PEDIDO (EMPRESA, PEDIDO) VALUES (2, 500)",
        "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PEDIDO) "
        "VALUES (50, 1, 10, '123', '2015-03-05', 266.50, 0, 1, 500)",
        "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PEDIDO) "
        "VALUES (51, 2, 10, '999', '2015-03-05', 999, 0, 1, 500)",
        "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, BANCO) "
        "VALUES (501, 50, 1, 133.25, '2015-04-04', 30, 0)",
        "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VALOR_RECEBIDO, VENCIMENTO, DIAS, BANCO) "
        "VALUES (502, 50, 2, 133.25, 33.25, '2015-05-04', 60, 0)",
        "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, BANCO) "
        "VALUES (599, 51, 1, 999, '2015-04-04', 30, 0)",
    };
    // Run in array order, so orders precede receivables and receivables precede their instalments.
    // The two of receivable 50 add up to 266.50; the second has 33.25 of its 133.25 received,
    // which tells the full amount from the open one of 100. The 999 values make a leak from
    // company 2 easy to spot in the output.
    for (const char *sql : sqls)
        exec(c, QString::fromUtf8(sql));
}

inline void Entrada(Connection &c)
{
    // Total 150 is products 140 plus freight 10, and ICMS 12 is 12 percent of 100. PROPRIA 'S'
    // marks the invoice as issued by the company itself.
    exec(c, QStringLiteral(
                "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, TRANSACAO, FORNECEDOR, FORMAPGTO, NF, COMPRA, EMISSAO, "
                "ENTRADA, MODELO, SERIE, FRETE_TIPO, FRETE, SEGURO, DESCONTO, TOTAL_PRODUTOS, TOTAL, "
                "BASE_CALCULO_ICMS, ICMS, IPI, PIS, COFINS, QUANTIDADE, PESOBRUTO, PESOLIQUIDO, ESPECIE, "
                "VALOR_CONTABIL, MENSAGEMADICIONAL, PROPRIA) VALUES (1, 7, 5, 20, 2, 124, 900, '2015-03-10', "
                "'2015-03-10', 36, '1', '0', 10, 0, 0, 140, 150, 100, 12, 0, 0, 0, 2, 5, 4.5, 'VOLUME', 150, "
                "'Devolucao da NF 123', 'S')"));
    LinhaNota(c, "NF_ENTRADA_ITEM", NotaEntrada, 1, {1, 2202, 0, 53, 1, 1, 100, 0, 12, 100, 0, 0, 1.65, 7.6, 100});
    // Codes 20, 99 and 70 with every rate and base at zero, so the records must be written from
    // the codes without amounts to show.
    LinhaNota(c, "NF_ENTRADA_ITEM", NotaEntrada, 2, {2, 2202, 20, 99, 70, 2, 20, 0, 0, 0, 0, 0, 0, 0, 0});
    LinhaNota(c, "NF_ENTRADA_ITEM", NotaEntrada, 3, {6, 2202, 0, 50, 1, 1, 5, 0, 12, 5, 0, 0, 0, 0, 0});
    const char *sqls[] = {
        "INSERT INTO COMPRA (EMPRESA, COMPRA, TRANSACAO, SITUACAO, EMISSAO, FORNECEDOR, PLANO, TRANSPORTADOR, "
        "COMPRADOR, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, LANCTO_HORA) "
        "VALUES (1, 900, 5, 'A', '2015-03-01', 20, 2, 0, 0, 'TESTE', 'CAIXA01', '2015-03-01', '10:00:00')",
        "INSERT INTO PAGAR (PAGAR, EMPRESA, FORNECEDOR, TITULO, PARCELAS, EMISSAO, TOTAL, PLANO, ESPECIE, COMPRA, "
        "CENTROCUSTO, PLANO_CONTAS) VALUES (90, 1, 20, '124', 2, '2015-03-10', 150, 0, 1, 900, 0, 0)",
        "INSERT INTO PAGAR (PAGAR, EMPRESA, FORNECEDOR, TITULO, PARCELAS, EMISSAO, TOTAL, PLANO, ESPECIE, COMPRA, "
        "CENTROCUSTO, PLANO_CONTAS) VALUES (91, 2, 20, '999', 1, '2015-03-10', 999, 0, 1, 900, 0, 0)",
        "INSERT INTO PAGAR_PARCELA (FATURA, PAGAR, PARCELA, VALOR, VENCIMENTO, DIAS, BANCO) "
        "VALUES (901, 90, 1, 75, '2015-04-09', 30, 0)",
        "INSERT INTO PAGAR_PARCELA (FATURA, PAGAR, PARCELA, VALOR, VALOR_PAGO, VENCIMENTO, DIAS, BANCO) "
        "VALUES (902, 90, 2, 75, 25, '2015-03-01', 0, 0)",
        "INSERT INTO PAGAR_PARCELA (FATURA, PAGAR, PARCELA, VALOR, VENCIMENTO, DIAS, BANCO) "
        "VALUES (999, 91, 1, 999, '2015-04-09', 30, 0)",
    };
    // Instalment 902 falls due on 1 March, before the issue on 10 March, and is partly paid. An
    // inbound invoice keeps such a date, whereas an outbound one has it raised to the issue date.
    // Payable 91 of company 2 names the same purchase 900 and must not be picked up.
    for (const char *sql : sqls)
        exec(c, QString::fromUtf8(sql));
}

} // namespace legacyfixture
