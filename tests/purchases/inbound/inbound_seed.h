// The registers an inbound invoice needs, for the inbound tests: on top of
// the purchase-order registers (company 1 in Curitiba, supplier 20 there,
// species 1, cost centre 1, units, products with stock 100, plans), a
// second company, a supplier in São Paulo, the inbound transaction 1 with
// its tax sets for group 1 (PR to PR: CFOP 1102 at 18 %; SP to PR: 2102 at
// 12 %) and an accumulator of 50 % of 18 % on the PR set, the NF-e model,
// series 1, carrier 1 and the company's fiscal numbers.
#pragma once

#include "tests/purchases/orders/purchase_seed.h"

namespace entrada_semente
{

using compra_semente::exec;
using compra_semente::scalar;

// Must stay equal to the supplier code written out in the FORNECEDOR insert below, which does not
// use the constant.
constexpr int kFornecedorSP = 21;

// Writes the shared registers once per database. It must run before nota and item, whose rows
// refer to transaction 1, model 36, series 1 and carrier 1 created here.
inline void cadastros(Connection &c)
{
    // The purchase registers come first, because the statements below build on them: company 1 is
    // only updated, and company 2 uses city 7 and payment plan 300.
    compra_semente::cadastros(c);
    // The statements run in the order written, and the order matters: city 8 before the supplier
    // who lives there, the rates before the tax sets that name them, the tax set before its
    // accumulator. UPDATE OR INSERT with MATCHING overwrites company 2 if it is there already. The
    // texts are read as Latin-1, so they are kept without accents.
    for (const char *sql : {
             "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (8, 'SAO PAULO', 'SP', 2)",
             "UPDATE EMPRESA SET UF = 'PR', ENQUADRAMENTO = '03 - NORMAL', INSCRICAO = '1234567890' "
             "WHERE EMPRESA = 1",
             "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
             "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, PLANO_PAGAR, UF) VALUES (2, 0, 0, 0, 7, 'FILIAL', "
             "'FILIAL LTDA', '11.444.777/0001-61', 'RUA B', 'CENTRO', '80.000-000', 0, 300, 'PR') MATCHING (EMPRESA)",
             "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE, "
             "PESSOA, CNPJ, EMAIL) VALUES (1, 21, 'PAULISTA COMERCIO LTDA', 'PAULISTA', '2026-01-01', 'RUA D', "
             "'CENTRO', '01.000-000', 8, 'J', '33.444.555/0001-81', 'vendas@paulista.example')",
             "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) "
             "VALUES (1, 1, 'COMPRA PARA REVENDA', 'E', 'C')",
             "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) "
             "VALUES (1, 'ICMS 18', 18, 'N', 'N')",
             "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) "
             "VALUES (2, 'ICMS 12', 12, 'N', 'N')",
             "INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, "
             "ALIQUOTA, CST_ICMS, DESCRICAO, CST_PIS, CST_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) "
             "VALUES (1, 1, 1, 1, 'PR', 'PR', 1102, 1, 0, 'COMPRA PR', 50, 50, 1.65, 7.6)",
             "INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, "
             "ALIQUOTA, CST_ICMS, DESCRICAO, CST_PIS, CST_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) "
             "VALUES (1, 1, 1, 2, 'SP', 'PR', 2102, 2, 0, 'COMPRA SP', 50, 50, 1.65, 7.6)",
             "INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 9, 'ICMS PROPRIO')",
             "INSERT INTO CONJUNTO_ACUMULADOR (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, IMPOSTO, ALIQUOTA, "
             "BASE_CALCULO) VALUES (1, 1, 1, 1, 9, 18, 50)",
             "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NOTA FISCAL ELETRONICA')",
             "INSERT INTO SERIE (SERIE, DESCRICAO) VALUES ('1', 'SERIE UM')",
             "INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, CIDADE) "
             "VALUES (1, 'J', 'O PROPRIO', 'RUA A', 'CENTRO', '80.000-000', 7)",
             "INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (1, 36, '1', 500)",
             "INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (2, 36, '1', 900)",
         })
        exec(c, QString::fromLatin1(sql));
}

// an inbound header of the company, pending, issued on 2026-12-01
inline void nota(Connection &c, int empresa, int numero, int fornecedor = compra_semente::kFornecedor, int nf = 0)
{
    // The header is independent of its lines: TOTAL and TOTAL_PRODUTOS are a fixed 999, whatever
    // item adds later. A test that checks amounts has to set them itself before approving.
    Query q(&c);
    q.setSQL(QStringLiteral(
        "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, TRANSACAO, FORNECEDOR, FORMAPGTO, NF, SITUACAO_DOCUMENTO, SITUACAO, "
        "COMPRA, EMISSAO, ENTRADA, MODELO, SERIE, TRANSPORTADOR, FRETE_TIPO, FRETE, SEGURO, OUTRAS_DESPESAS, "
        "DESCONTO, IPI, ICMS_SUBSTITUICAO, TOTAL_PRODUTOS, TOTAL, PROPRIA, ESPECIE, FINALIDADE_EMISSAO) VALUES "
        "(:EMPRESA, :NUMERO, 1, :FORNECEDOR, 1, :NF, 0, 'N', 0, '2026-12-01', '2026-12-01', 36, '1', 1, '1', 0, 0, "
        "0, 0, 0, 0, 999, 999, 'N', '1', '1= NF-e normal')"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.setParam(QStringLiteral("FORNECEDOR"), fornecedor);
    // Zero means that the caller does not care about the document number, and one is derived from
    // the key: invoice 10 becomes 1010. This keeps the numbers of several invoices apart without
    // naming them.
    q.setParam(QStringLiteral("NF"), nf ? nf : 1000 + numero);
    q.ExecSQL();
}

// An item line: unit value, unit discount, quantity, CFOP, ICMS situation,
// ICMS rate and base; PIS and COFINS at 1.65 and 7.6 % on the line total.
inline void item(Connection &c, int empresa, int numero, int item, int produto, const QString &valor,
                 const QString &desconto, const QString &qtd, int cfop = 1102, int cst = 0,
                 const QString &aliquota = QStringLiteral("18"), const QString &base = QString())
{
    // Amounts come in as text and stay decimal throughout, so 35.02 is exact.
    const Decimal v = Decimal::fromString(valor), ds = Decimal::fromString(desconto), q = Decimal::fromString(qtd);
    // The discount is per unit and is taken off before multiplying: (10 - 0) x 2.5 = 25.00. Half a
    // cent goes to the even neighbour, so 0.125 would become 0.12.
    const Decimal total = ((v - ds) * q).roundHalfEven(2);
    Query s(&c);
    // TOTAL is named three times, as line total and as base of PIS and COFINS, and is set once
    // below. The rate code ALIQUOTA is fixed at 1; the aliquota argument changes only the
    // percentage in ALIQUOTA_ICMS, so a line at 12 % still carries code 1.
    s.setSQL(QStringLiteral(
        "INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, TOTAL, CFOP, ALIQUOTA, "
        "CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, "
        "ALIQUOTA_SUBSTITUICAO, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, BASE_CALCULO_IPI, "
        "BASE_CALCULO_ST) VALUES (:EMPRESA, :NUMERO, :ITEM, :PRODUTO, :QTD, :VALOR, :DESCONTO, :TOTAL, :CFOP, 1, "
        ":CST, 50, 50, 49, :ALIQUOTA, 1.65, 7.6, 0, 0, :BASE, :TOTAL, :TOTAL, 0, 0)"));
    s.setParam(QStringLiteral("EMPRESA"), empresa);
    s.setParam(QStringLiteral("NUMERO"), numero);
    s.setParam(QStringLiteral("ITEM"), item);
    s.setParam(QStringLiteral("PRODUTO"), produto);
    // Wrapped with fromValue so that the parameter receives the Decimal itself and not a double
    // made from it.
    s.setParam(QStringLiteral("QTD"), QVariant::fromValue(q));
    s.setParam(QStringLiteral("VALOR"), QVariant::fromValue(v));
    s.setParam(QStringLiteral("DESCONTO"), QVariant::fromValue(ds));
    s.setParam(QStringLiteral("TOTAL"), QVariant::fromValue(total));
    s.setParam(QStringLiteral("CFOP"), cfop);
    s.setParam(QStringLiteral("CST"), cst);
    s.setParam(QStringLiteral("ALIQUOTA"), QVariant::fromValue(Decimal::fromString(aliquota)));
    // Without a base of its own the line is taxed on its full total; a test passes one to get a
    // reduced base.
    s.setParam(QStringLiteral("BASE"), QVariant::fromValue(base.isEmpty() ? total : Decimal::fromString(base)));
    s.ExecSQL();
}

} // namespace entrada_semente
