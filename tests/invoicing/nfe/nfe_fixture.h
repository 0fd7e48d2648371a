// Rows of outbound invoices to build NF-e documents from: places (Brazil and
// abroad), two companies (1: PR, normal regime, homologation; 2: MG, Simples
// Nacional, production), customers of each kind, a carrier, transactions of
// each destination, units, the tax set of a sale to SP and invoices with
// their items and the instalments of their order's receivable.
#pragma once

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/refdata/reference_loader.h"
#include "core/utils/nfe_key.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace nfefixture {

// Runs one statement on the connection. The values bind to the question marks by position, so a
// list must follow the order of the placeholders in its SQL.
inline void exec(Connection &c, const QString &sql, const QVariantList &valores = {})
{
    // Each call gets a Query of its own, so no text or parameters carry over from one statement to
    // the next.
    Query q(&c);
    q.setSQL(sql);
    // A statement with its values written in the text goes to the call without parameters.
    // Otherwise the Qt list is copied into the std::vector that the other overload takes.
    if (valores.isEmpty())
        q.ExecSQL();
    else
        q.ExecSQL(std::vector<QVariant>(valores.begin(), valores.end()));
}

// customers
inline constexpr int ClientePR = 10;      // company with IE, same state as company 1
// CLIENTE row 11 holds a CPF in place of a CNPJ and leaves INSCRICAO and NUMERO out, which makes
// it the case of an address without a number.
inline constexpr int ClienteSP = 11;      // person without IE in SP
// Row 12 has neither CNPJ, CPF nor INSCRICAO. Its city 5 leads to state EX, which belongs to
// country 2 and not to Brazil.
inline constexpr int ClienteExterior = 12;
// Row 13 shares its CNPJ with carrier 1, so a search of a document for that number does not tell
// the two apart.
inline constexpr int ClienteRS = 13;      // company without IE in RS
// transactions (TIPO_OPERACAO 5, 6, 7)
inline constexpr int VendaEstado = 1, VendaInterestadual = 2, VendaExterior = 3;

// Call it once on a fresh database and before the other helpers, whose rows refer to these codes.
// The customers belong to company 1 alone, as does the payment form. Company 2 has transactions 1
// and 2 but no export transaction 3.
inline void Cadastros(Connection &c)
{
    // The list runs from the rows referred to down to those that refer to them, and a new row has
    // to keep to that. Customer 11, for example, has CIDADE 2, which gives UF 'SP' and
    // municipality 2, which gives IBGE 3550308 and state code 35. The companies use UPDATE OR
    // INSERT, so rows 1 and 2 that already exist are overwritten; the other rows are plain
    // inserts.
    const char *sqls[] = {
        "INSERT INTO PAISES (CODIGO, DESCRICAO, BANCO_CENTRAL) VALUES (1, 'BRASIL', 1058)",
        "INSERT INTO PAISES (CODIGO, DESCRICAO, BANCO_CENTRAL) VALUES (2, 'ESTADOS UNIDOS', 2496)",
        "INSERT INTO ESTADO (ESTADO, CODIGO, PAIS, NOME) VALUES ('PR', 41, 1, 'PARANA')",
        "INSERT INTO ESTADO (ESTADO, CODIGO, PAIS, NOME) VALUES ('SP', 35, 1, 'SAO PAULO')",
        "INSERT INTO ESTADO (ESTADO, CODIGO, PAIS, NOME) VALUES ('MG', 31, 1, 'MINAS GERAIS')",
        "INSERT INTO ESTADO (ESTADO, CODIGO, PAIS, NOME) VALUES ('RS', 43, 1, 'RIO GRANDE DO SUL')",
        "INSERT INTO ESTADO (ESTADO, CODIGO, PAIS, NOME) VALUES ('EX', 99, 2, 'EXTERIOR')",
        "INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO, ESTADO) VALUES (1, 4115200, 'MARINGA', 41)",
        "INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO, ESTADO) VALUES (2, 3550308, 'SAO PAULO', 35)",
        "INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO, ESTADO) VALUES (3, 3106200, 'BELO HORIZONTE', 31)",
        "INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO, ESTADO) VALUES (4, 4314902, 'PORTO ALEGRE', 43)",
        "INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO, ESTADO) VALUES (5, 9999999, 'EXTERIOR', 99)",
        "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'Maringá', 'PR', 1)",
        "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (2, 'São Paulo', 'SP', 2)",
        "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (3, 'Belo Horizonte', 'MG', 3)",
        "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (4, 'Porto Alegre', 'RS', 4)",
        "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (5, 'EXTERIOR', 'EX', 5)",
        "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
        "ENDERECO, NUMERO, BAIRRO, CEP, NATUREZA_JURIDICA, DDD_FONE, FONE, INSCRICAO, ENQUADRAMENTO, "
        "INDICE_SIMPLES, NFE_AMBIENTE, NFE_EMISSOR, NFE_VERSAO) VALUES (1, 0, 0, 0, 1, 'FERRAGENS MODELO', "
        "'FERRAGENS MODELO LTDA', '12.345.678/0001-95', 'RUA DAS FLORES', 100, 'CENTRO', '87.010-000', 0, 44, "
        "'32251234', '9012345678', '02 - NORMAL', 0, '2 - HOMOLOGACAO', 'PR', '4.00') MATCHING (EMPRESA)",
        "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
        "ENDERECO, NUMERO, BAIRRO, CEP, NATUREZA_JURIDICA, DDD_FONE, FONE, INSCRICAO, ENQUADRAMENTO, "
        "INDICE_SIMPLES, NFE_AMBIENTE, NFE_EMISSOR, NFE_VERSAO) VALUES (2, 0, 0, 0, 3, 'MINAS PECAS', "
        "'MINAS PECAS ME', '11.444.777/0001-61', 'AV AFONSO PENA', 5, 'CENTRO', '30.130-000', 0, 31, "
        "'33334444', '0012345670012', '01 - SIMPLES', 6, '1 - PRODUCAO', 'MG', '4.00') MATCHING (EMPRESA)",
        "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, NUMERO, BAIRRO, CEP, "
        "CNPJ, INSCRICAO, DDD, FONEI) VALUES (1, 10, 'J', 'CLIENTE', 'CLIENTE EXEMPLO S/A', 1, 'AV BRASIL', 2000, "
        "'ZONA 1', '87.013-000', '11.222.333/0001-81', '90876543-21', 44, '3030-1010')",
        "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, CPF, DDD, "
        "FONEI) VALUES (1, 11, 'F', 'MARIA', 'MARIA DA SILVA', 2, 'RUA AUGUSTA', 'CONSOLACAO', '01.305-000', "
        "'123.456.789-09', 11, '98765432')",
        "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, NUMERO, BAIRRO, CEP) "
        "VALUES (1, 12, 'J', 'ACME', 'ACME CORPORATION', 5, 'FIFTH AVENUE', 350, 'MANHATTAN', '10118')",
        "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, NUMERO, BAIRRO, CEP, "
        "CNPJ) VALUES (1, 13, 'J', 'GAUCHA', 'COMERCIO GAUCHO LTDA', 4, 'RUA DA PRAIA', 10, 'CENTRO', "
        "'90.010-000', '33.444.555/0001-72')",
        "INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, CIDADE, CNPJ, INSCRICAO, "
        "UF, PLACA1, PLACA1_UF, ANTT) VALUES (1, 'J', 'TRANSPORTES RAPIDOS', 'RODOVIA BR 376', 'INDUSTRIAL', "
        "'87.000-000', 1, '33.444.555/0001-72', '1234567890', 'PR', 'ABC-1234', 'PR', '12345678')",
        "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) VALUES (1, 1, 'VENDA', 'S', '5')",
        "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) "
        "VALUES (1, 2, 'VENDA INTERESTADUAL', 'S', '6')",
        "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) "
        "VALUES (1, 3, 'VENDA EXTERIOR', 'S', '7')",
        "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) VALUES (2, 1, 'VENDA', 'S', '5')",
        "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) "
        "VALUES (2, 2, 'VENDA INTERESTADUAL', 'S', '6')",
        "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
        "VALUES (1, 1, 'N', '30/60/90', 3, '30-60-90')",
        "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNID')",
        "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (2, ' KG')",
        "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) VALUES (1, '12%', 12, 'N', 'N')",
        // a sale to SP of tax group 1 (company 1 from PR, company 2 from MG): SP's rate is 18 %
        "INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, "
        "ALIQUOTA, CST_ICMS, DESCRICAO, CST_PIS, CST_COFINS, IVA_ALIQUOTA_DESTINO) "
        "VALUES (1, 2, 1, 1, 'PR', 'SP', 6102, 1, 0, 'VENDA SP', 1, 1, 18)",
        "INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, "
        "ALIQUOTA, CST_ICMS, DESCRICAO, CST_PIS, CST_COFINS, IVA_ALIQUOTA_DESTINO) "
        "VALUES (2, 2, 1, 1, 'MG', 'SP', 6102, 1, 101, 'VENDA SP', 49, 49, 18)",
    };
    // The names hold accented letters such as 'Maringá', so the bytes are read as UTF-8 before
    // they reach the query.
    for (const char *sql : sqls)
        exec(c, QString::fromUtf8(sql));
}

// What a regime-normal company's documents of 2026 need: the official
// IBS/CBS tables and every tax set taxed in full (CST 000, 000001), with a
// sale inside PR (transaction 1, group 1) for company 1.
inline void TributacaoIbsCbs(Connection &c)
{
    // The tables are loaded before the tax sets are given codes 000 and 000001.
    referencias::CarregadorReferencias(c).TabelasIbsCbs();
    // This is set number 2 of transaction 1. The sale to SP in Cadastros is set 1 of transaction
    // 2, so the two stand side by side for the same tax group.
    exec(c, QStringLiteral("INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, "
                           "ALIQUOTA, CST_ICMS, DESCRICAO, CST_PIS, CST_COFINS) "
                           "VALUES (1, 1, 1, 2, 'PR', 'PR', 5102, 1, 0, 'VENDA PR', 1, 1)"));
    // There is no WHERE, so the update reaches the tax sets present at this moment, of both
    // companies. It has to follow Cadastros and the insert above; a set inserted later keeps
    // whatever codes its own insert gives it.
    exec(c, QStringLiteral("UPDATE CONJUNTO_TRIBUTACAO SET CST_IBSCBS = '000', CCLASSTRIB = '000001'"));
}

// a product of the company: its bar code, unit and NCM
inline void Produto(Connection &c, int empresa, int produto, const QString &descricao, const QString &ean,
                    int medida = 1, const QString &ncm = QStringLiteral("73181500"))
{
    // The product always falls in tax group 1, the group of the tax sets to SP and inside PR.
    // EMBALAGEM stays 'UN' whatever the unit: medida 2 gives the unit ' KG', stored with a leading
    // blank, beside packaging 'UN'. An empty ean is stored as NULL, not as an empty text. Being a
    // plain insert, it is meant to run once for a given company and product.
    exec(c,
         QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, "
                        "SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, CODIGOBARRAS, CODIGO_NCM) "
                        "VALUES (?, ?, 1, 1, 1, 1, ?, 1, ?, 'UN', 1, 1, ?, ?)"),
         {empresa, produto, descricao, medida, ean.isEmpty() ? QVariant() : QVariant(ean), ncm});
}

// One line of goods. Nothing here derives a tax from another: bases, rates and amounts are stored
// as the test sets them, so a test that wants consistent figures must give all of them. Left
// alone, it is one unit of product 1 at 10.00 with zero rates.
struct ItemNF {
    int produto = 1;
    int cfop = 5102;
    int cstIcms = 0, cstPis = 1, cstCofins = 1;
    // The discount is per unit, since it is taken off the price before the multiplication. With
    // valor 10, desconto 1 and qtd 3 the line is worth (10 - 1) x 3 = 27.
    double qtd = 1, valor = 10, desconto = 0;
    double aliquotaIcms = 0, bcIcms = 0;
    double aliquotaPis = 0, bcPis = 0, aliquotaCofins = 0, bcCofins = 0;
    // The item keeps only the rate and base of the IPI. The amount that enters the invoice's total
    // is NotaNF::ipi, which the test sets separately.
    double aliquotaIpi = 0, bcIpi = 0;
    // Gravar writes iva to ALIQUOTA_SUBSTITUICAO, bcSt to BASE_CALCULO_ST and st to SUBSTITUICAO.
    // The st of the items is not summed into the invoice, so NotaNF::st has to be set to match.
    double iva = 0, aliquotaInterna = 0, bcSt = 0, st = 0, pRedBCST = 0;
    double pCredSN = 0, icmsSN = 0;
    // Left empty, it is stored as NULL.
    QString cest;
};

// An invoice in memory, which touches the database only when Gravar gets it. Its totals and key
// are worked out from the fields at each call, so a field changed after Gravar no longer agrees
// with the stored row.
struct NotaNF {
    int empresa = 1;
    // This number joins the header to its items and service lines within the company. It is
    // separate from nf, which goes into the access key and the title of the receivable.
    int numero = 1;
    int nf = 1234;
    int cliente = ClientePR;
    int transacao = VendaEstado;
    // The date goes into the key and is the day from which the instalments' days are counted. The
    // entry date LACTO_DATA is fixed in Gravar and does not follow it.
    QDate emissao = QDate(2025, 6, 10);
    int pedido = 0; // 0: no order
    QString tipoFrete = QStringLiteral("0");
    // The discount here applies to the whole invoice and comes on top of the unit discounts of the
    // items. bcSt is only a base and does not enter the total.
    double frete = 0, seguro = 0, desconto = 0, ipi = 0, bcSt = 0, st = 0;
    double volumes = 0, pesoBruto = 0, pesoLiquido = 0;
    QString marca, especie, mensagemFiscal, mensagemAdicional;
    QString finalidade = QStringLiteral("1 - NORMAL");
    std::vector<ItemNF> itens;
    // Due date and amount of each instalment. They are stored only when pedido is not 0, and their
    // sum is not compared with total().
    std::vector<std::pair<QDate, double>> parcelas; // the order's receivable

    // Sums the same expression that Gravar stores as TOTAL of each item, without rounding. The two
    // must change together or the header will differ from its lines. No items gives 0.
    double totalProdutos() const
    {
        double t = 0;
        for (const ItemNF &i : itens)
            t += (i.valor - i.desconto) * i.qtd;
        return t;
    }
    // Goods plus charges less the invoice discount. With one default item, frete 5, st 2 and
    // desconto 1 it gives 10 + 5 + 2 - 1 = 16.
    double total() const { return totalProdutos() + frete + seguro + ipi + st - desconto; }
    // the access key of the invoice (company 1 from PR, company 2 from MG)
    QString chave() const
    {
        // A company other than 1 gets the state code and CNPJ of company 2. The CNPJs are those of
        // Cadastros without punctuation and must follow them. The last argument makes a different
        // number for each nf and keeps it at eight digits for ordinary values: nf 1234 gives
        // 10000000 + 8638 = 10008638.
        return GerarChaveNFe(empresa == 1 ? 41 : 31, empresa == 1 ? QStringLiteral("12345678000195")
                                                                 : QStringLiteral("11444777000161"),
                             55, emissao, 1, nf, 1, 10000000 + nf * 7)
            .mid(3); // without "NFe"
    }
};

// company 1 to a customer abroad, no receivable: an export invoice without
// freight of ten units of product 1 at 7.50
inline NotaNF NotaExportacao(int numero, int nf, const QDate &emissao = QDate(2025, 6, 10))
{
    // The company and pedido keep their defaults, 1 and 0, and with pedido 0 Gravar writes no
    // receivable.
    NotaNF n;
    n.numero = numero;
    n.nf = nf;
    n.emissao = emissao;
    n.cliente = ClienteExterior;
    n.transacao = VendaExterior;
    n.tipoFrete = QStringLiteral("9");
    ItemNF a;
    // The line is worth 7.5 x 10 = 75, which is also the invoice's total, as no charge or discount
    // is set.
    a.produto = 1, a.cfop = 7102, a.cstIcms = 41, a.cstPis = 8, a.cstCofins = 8, a.qtd = 10, a.valor = 7.5;
    n.itens = {a};
    return n;
}

// Stores the header, then the items, then the receivable if there is one. The company, customer,
// transaction and products named by the invoice should be there already, from Cadastros and
// Produto.
inline void Gravar(Connection &c, const NotaNF &n)
{
    // The list follows the question marks, not the full column list, because several columns are
    // literals: carrier 1, payment form 1 and CANCELADA 'N', among others. Of the two freight
    // columns, FRETE_TIPO is always '1' and only TIPO_FRETE takes tipoFrete. An invoice without an
    // order stores PEDIDO as NULL, not 0.
    exec(c,
         QStringLiteral(
             "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, CHAVE, SITUACAO_DOCUMENTO, CANCELADA, MODELO, SERIE, "
             "EMISSAO, PEDIDO, ROMANEIO, CLIENTE, FORMAPGTO, TOTAL_PRODUTO, DESCONTO, TOTAL, BASE_CALCULO_SUBSTITUICAO, "
             "ICMS_SUBSTITUICAO, IPI, TRANSPORTADOR, FRETE_TIPO, TIPO_FRETE, FRETE, SEGURO, QUANTIDADE, MARCA, ESPECIE, "
             "PESOBRUTO, PESOLIQUIDO, MENSAGEMFISCAL, MENSAGEMADICIONAL, FINALIDADE_EMISSAO, LACTO_USUARIO, "
             "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (?, ?, ?, ?, ?, 0, 'N', 36, '1', ?, ?, 0, ?, 1, ?, ?, ?, "
             "?, ?, ?, 1, '1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'TESTE', 'CAIXA01', '2025-06-10', '10:00:00')"),
         {n.empresa, n.numero, n.transacao, n.nf, n.chave(), n.emissao, n.pedido ? QVariant(n.pedido) : QVariant(),
          n.cliente, n.totalProdutos(), n.desconto, n.total(), n.bcSt, n.st, n.ipi, n.tipoFrete, n.frete, n.seguro,
          n.volumes, n.marca, n.especie, n.pesoBruto, n.pesoLiquido, n.mensagemFiscal, n.mensagemAdicional,
          n.finalidade});
    // The items are numbered from 1 in the order of the vector.
    int item = 0;
    // ALIQUOTA 1 and CST_IPI 50 are the same for each item. Most of the values are doubles, so two
    // swapped in this list would still be accepted and would end up in each other's column; iva
    // stands right after the IPI rate because ALIQUOTA_SUBSTITUICAO does.
    for (const ItemNF &i : n.itens)
        exec(c,
             QStringLiteral(
                 "INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, TOTAL, ALIQUOTA, CFOP, "
                 "CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, "
                 "ALIQUOTA_SUBSTITUICAO, ALIQUOTA_INTERNA, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, "
                 "BASE_CALCULO_ST, BASE_CALCULO_IPI, SUBSTITUICAO, PREDBCST, PCREDSN, ICMSSN, CEST) VALUES (?, ?, ?, ?, "
                 "?, ?, ?, ?, 1, ?, ?, ?, ?, 50, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {n.empresa, n.numero, ++item, i.produto, i.qtd, i.valor, i.desconto, (i.valor - i.desconto) * i.qtd,
              i.cfop, i.cstIcms, i.cstPis, i.cstCofins, i.aliquotaIcms, i.aliquotaPis, i.aliquotaCofins,
              i.aliquotaIpi, i.iva, i.aliquotaInterna, i.bcIcms, i.bcPis, i.bcCofins, i.bcSt, i.bcIpi, i.st,
              i.pRedBCST, i.pCredSN, i.icmsSN, i.cest.isEmpty() ? QVariant() : QVariant(i.cest)});
    // Both are needed: instalments without an order, or an order without instalments, leave no
    // receivable.
    if (n.pedido && !n.parcelas.empty()) {
        // The code is made from company and invoice: invoice 1 of company 1 gives 1001, invoice 5
        // of company 2 gives 2005. It stays unique while numero is below 1000, since invoice 1001
        // of company 1 would give 2001, the code of invoice 1 of company 2.
        const int receber = n.empresa * 1000 + n.numero;
        exec(c,
             QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, "
                            "PEDIDO) VALUES (?, ?, ?, ?, ?, ?, 0, 1, ?)"),
             {receber, n.empresa, n.cliente, QString::number(n.nf), n.emissao, n.total(), n.pedido});
        int p = 0;
        for (const auto &[vencimento, valor] : n.parcelas) {
            // Instalments count from 1, and FATURA adds two digits for them: the second one of
            // receivable 1001 is 100102. DIAS is the distance from the issue date, so 10 July on
            // an invoice of 10 June gives 30.
            ++p;
            exec(c,
                 QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, BANCO) "
                                "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                 {receber * 100 + p, receber, p, valor, vencimento, int(n.emissao.daysTo(vencimento))});
        }
    }
}

// the services' tax group, with the tax sets of each company's routes: the
// regime-normal company's PIS 0,65 % and COFINS 3 % (CST 01), the Simples
// one's CST 49 without rates, and the IBS/CBS taxed in full (CST 000, 000001)
inline constexpr int GrupoServicos = 5;
// Can run any number of times, because set 9 of each company, transaction and group is updated
// when it exists. ServicoCadastrado relies on this, as it comes here at each call.
inline void TributacaoServicos(Connection &c)
{
    // One row for each company and route, with no set for a sale abroad. A single cst serves both
    // PIS and COFINS.
    const struct {
        int empresa, transacao;
        const char *origem, *destino;
        int cfop, cst;
        double pis, cofins;
    } conjuntos[] = {{1, VendaEstado, "PR", "PR", 5933, 1, 0.65, 3},
                     {1, VendaInterestadual, "PR", "SP", 6933, 1, 0.65, 3},
                     {2, VendaEstado, "MG", "MG", 5933, 49, 0, 0},
                     {2, VendaInterestadual, "MG", "SP", 6933, 49, 0, 0}};
    for (const auto &k : conjuntos)
        exec(c,
             QStringLiteral("UPDATE OR INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, "
                            "UF_DESTINO, CFOP, ALIQUOTA, CST_ICMS, DESCRICAO, CST_PIS, ALIQUOTA_PIS, CST_COFINS, "
                            "ALIQUOTA_COFINS, CST_IBSCBS, CCLASSTRIB) VALUES (?, ?, ?, 9, ?, ?, ?, 1, 41, 'SERVICOS', ?, ?, "
                            "?, ?, '000', '000001') MATCHING (EMPRESA, TRANSACAO, GRUPO, CONJUNTO)"),
             {k.empresa, k.transacao, GrupoServicos, QString::fromLatin1(k.origem), QString::fromLatin1(k.destino), k.cfop,
              k.cst, k.pis, k.cst, k.cofins});
}

// a service of the register (SERVICO has no company) with its federal code
// of the services list, "14.01" unless told (an empty item leaves the
// service without one), in the services' tax group
inline void ServicoCadastrado(Connection &c, int servico, const QString &descricao,
                              const QString &itemLista = QStringLiteral("14.01"))
{
    // The tax sets of group 5 are put in place before a service refers to that group.
    TributacaoServicos(c);
    // The row of the list is keyed by the service's own number, so two services of item 14.01 have
    // a row each, and changing one leaves the other as it was.
    if (!itemLista.isEmpty())
        exec(c,
             QStringLiteral("UPDATE OR INSERT INTO SERVICO_RFB (CODIGO, TIPO, SERVICO, DESCRICAO) VALUES (?, 'LC116', ?, ?) "
                            "MATCHING (CODIGO)"),
             {servico, itemLista, descricao});
    // With an empty item the link is NULL, even if an earlier call had given the service one. The
    // register price is 0, so the price of a service comes from the invoice line.
    exec(c,
         QStringLiteral("UPDATE OR INSERT INTO SERVICO (SERVICO, DESCRICAO, GRUPO, VALOR, GARANTIA, GRUPO_TRIBUTACAO, "
                        "SERVICO_RFB) VALUES (?, ?, 1, 0, 30, ?, ?) MATCHING (SERVICO)"),
         {servico, descricao, GrupoServicos, itemLista.isEmpty() ? QVariant() : QVariant(servico)});
}

// a service line of the invoice (service 1, "REVISAO GERAL", of item 14.01
// of the services list): the item of a conjugated NF-e, with its ISSQN
inline void Servico(Connection &c, int empresa, int numero, int item, double valor, double desconto = 0,
                    int qtd = 1, int servico = 1)
{
    // Only service 1 is registered on the way; another number needs its own ServicoCadastrado
    // before. Service 1 is written again at each call, so a description or item a test gave it
    // earlier is replaced.
    if (servico == 1)
        ServicoCadastrado(c, 1, QStringLiteral("REVISAO GERAL"));
    // The line carries ISS 5 and CFOP 5933 for any route. The header written by Gravar is not
    // touched, so its TOTAL goes on covering the goods alone, and the caller chooses the item
    // number.
    exec(c,
         QStringLiteral("INSERT INTO NF_SAIDA_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, QTD, VALOR, DESCONTO, ISS, CFOP) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, 5, 5933)"),
         {empresa, numero, item, servico, qtd, valor, desconto});
}

} // namespace nfefixture
