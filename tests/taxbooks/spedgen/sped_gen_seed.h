// A small month of company 1 for the SPED Fiscal generation (March 2019):
// the company in Curitiba with its accountant, a second company with an
// invoice of its own, two customers (a firm and a person), a supplier, two
// products, a fiscal printer, and helpers that add invoices with their
// items and book rows, and generate the file of the month into a folder of
// the test's own (read back by the tests' SPED reader).
#pragma once

#include "tests/support/register_db.h"
#include "tests/taxbooks/sped/sped_file_reader.h"

#include "taxbooks/sped/sped_fiscal_generation.h"

#include "core/data/snapshot_transaction.h"

#include <QTemporaryDir>

// the boxes of a run
struct OpcoesSped {
    // With the defaults a run covers company 1 in March 2019, the month in which the helpers below
    // date their documents.
    int empresa = 1;
    bool entrada = true, saida = true, ecf = true;
    QString perfil = QStringLiteral("B");
    // A test that sets another year or month has to move the documents as well, or the period will
    // hold none of them.
    int ano = 2019, mes = 3;
};

// SetUp fills the master data, the helpers add documents through SQL, and gerar runs the
// generation on that database and returns the file as read back. The header, item and book row
// helpers are independent: none derives its totals from another, so a test that changes an item
// must bring the header and the rows into line itself.
class SpedGeracaoTest : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        // UPDATE OR INSERT replaces a row that the base fixture's database may already hold under
        // the same key, where a plain INSERT would fail on a duplicate. The codes tie the rows
        // together: city 7 is that of both companies, the customers and the supplier. Customer 11
        // is a person but also carries the CNPJ of customer 10, so only the CPF tells the two
        // apart by document number.
        for (const char *sql : {
                 "UPDATE OR INSERT INTO PAISES (CODIGO, DESCRICAO, BANCO_CENTRAL) VALUES (1, 'BRASIL', 1058) "
                 "MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO) VALUES (1, 4106902, 'CURITIBA') "
                 "MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO, PAIS) VALUES "
                 "(7, 'CURITIBA', 'PR', 1, 1) MATCHING (CIDADE)",
                 "INSERT INTO CONTADOR (EMPRESA, CONTADOR, NOME, CRC, CPF, ENDERECO, ENDERECO_NUMERO, BAIRRO, CEP, "
                 "MUNICIPIO, DDD_FONE, FONE, EMAIL) VALUES (1, 1, ' MARIA CONTADORA ', 'PR-012345/O', "
                 "'123.456.789-09', 'RUA DAS CONTAS', 10, 'CENTRO', '80.010-000', 7, 41, '32220000', "
                 "' maria@contas.example ')",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "INSCRICAO, ENDERECO, NUMERO, BAIRRO, CEP, NATUREZA_JURIDICA, UF, DDD_FONE, FONE, EMAIL) VALUES "
                 "(1, 1, 0, 0, 7, 'ALFA', 'ALFA COMERCIO LTDA', '11.222.333/0001-81', '1234567890', 'RUA A', 100, "
                 "'CENTRO', '80.000-000', 0, 'PR', 41, '33334444', 'alfa@alfa.example') MATCHING (EMPRESA)",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, UF) VALUES (2, 0, 0, 0, 7, 'BETA', 'BETA LTDA', "
                 "'11.444.777/0001-61', 'RUA B', 'CENTRO', '80.000-000', 0, 'PR') MATCHING (EMPRESA)",
                 // the outbound invoices' cash plan and the inbound ones' instalment plan
                 "UPDATE OR INSERT INTO FORMAPGTO (FORMAPGTO, TIPO, DESCRICAO, PARCELAS, INTERVALOS) VALUES "
                 "(1, 'V', 'A VISTA', 1, '0') MATCHING (FORMAPGTO)",
                 "UPDATE OR INSERT INTO FORMAPGTO (FORMAPGTO, TIPO, DESCRICAO, PARCELAS, INTERVALOS) VALUES "
                 "(2, 'P', '30/60', 2, '30-60') MATCHING (FORMAPGTO)",
                 "UPDATE OR INSERT INTO MEDIDA (MEDIDA, DESCRICAO, QTDD_EMBALAGEM) VALUES (1, 'UNIDADE', 1) "
                 "MATCHING (MEDIDA)",
                 "UPDATE OR INSERT INTO MEDIDA (MEDIDA, DESCRICAO, QTDD_EMBALAGEM) VALUES (2, 'QUILO', 1) "
                 "MATCHING (MEDIDA)",
                 "UPDATE OR INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (1, '01', 'NOTA FISCAL') "
                 "MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (2, '02', 'VENDA CONSUMIDOR') "
                 "MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (3, '2D', 'CUPOM FISCAL') "
                 "MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (6, '06', 'ENERGIA ELETRICA') "
                 "MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NF-E') "
                 "MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) VALUES (1, 'ICMS 18', 18, 'N', 'N') "
                 "MATCHING (ALIQUOTA)",
                 "UPDATE OR INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) VALUES (2, 'ICMS 7', 7, 'N', 'N') "
                 "MATCHING (ALIQUOTA)",
                 "INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, "
                 "SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, TABELA, INVENTARIO, CODIGOBARRAS, CODIGO_NCM) VALUES "
                 "(1, 1, 0, 1, 0, 0, 'PARAFUSO SEXTAVADO', 0, 1, 'CX', 0, 0, 'N', 'S', '7891234567895', '73181500')",
                 "INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, "
                 "SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, TABELA, INVENTARIO, CODIGO_NCM) VALUES "
                 "(2, 1, 0, 1, 0, 0, 'FARINHA DE TRIGO', 0, 2, 'SC', 0, 0, 'N', 'S', '11010010')",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, NUMERO, BAIRRO, "
                 "CEP, CNPJ, INSCRICAO) VALUES (1, 10, 'J', 'GAMA', 'GAMA MATERIAIS LTDA', 7, 'RUA C', 5, 'BATEL', "
                 "'80.420-000', '33.444.555/0001-81', '9876543210')",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, NUMERO, BAIRRO, "
                 "CEP, CPF, CNPJ, INSCRICAO) VALUES (1, 11, 'F', 'JOSE', 'JOSE DA SILVA', 7, 'RUA D', 7, 'AHU', "
                 "'80.540-000', '529.982.247-25', '33.444.555/0001-81', 'ISENTO')",
                 "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, NUMERO, BAIRRO, "
                 "CEP, CIDADE, PESSOA, CNPJ, INSCRICAO) VALUES (1, 20, 'DELTA DISTRIBUIDORA SA', 'DELTA', "
                 "'2019-01-01', 'AV E', 900, 'CIC', '81.000-000', 7, 'J', '44.555.666/0001-81', '5556667778')",
                 "INSERT INTO ECF (EMPRESA, ECF, MODELO, DESCRICAO, COD_MOD, ECF_MOD, ECF_FAB, ECF_CX, REINICIO, "
                 "TRANSACAO) VALUES (1, 1, 1, 'CAIXA 1', 3, 'MP-4000 TH FI', 'BE0123456789', 1, 1, 1)",
                 "INSERT INTO ECF (EMPRESA, ECF, MODELO, DESCRICAO, COD_MOD, ECF_MOD, ECF_FAB, ECF_CX, REINICIO, "
                 "TRANSACAO) VALUES (1, 2, 1, 'CAIXA 2', 3, 'MP-4000 TH FI', 'BE9999999999', 2, 1, 1)",
             })
            exec(QString::fromLatin1(sql));
        // A fatal failure in SetUp keeps the test body from running, so no file is generated
        // without a folder to hold it.
        ASSERT_TRUE(pasta_.isValid());
    }

    // An outbound invoice of March 2019 (model by its MODELO code: 1 "01",
    // 2 "02", 36 "55"), its totals given; the items and rows are added apart.
    void saida(int numero, int modelo, int cliente, const char *totais = "0, 0, 0, 0, 0, 0, 0, 0, 0",
               int situacao = 0, const char *cancelada = "N", int cupom = 0, const char *emissao = "2019-03-10",
               int empresa = 1)
    {
        // totais: TOTAL_PRODUTO, TOTAL, BASE_CALCULO_ICMS, ICMS, BASE_CALCULO_SUBSTITUICAO,
        // ICMS_SUBSTITUICAO, IPI, PIS, COFINS
        exec(QStringLiteral(
                 "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, CANCELADA, MODELO, SERIE, "
                 "EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, LACTO_TERMINAL, "
                 "LACTO_DATA, LACTO_HORA, CHAVE, ECF, CUPOM, FRETE, SEGURO, TOTAL_PRODUTO, TOTAL, BASE_CALCULO_ICMS, "
                 "ICMS, BASE_CALCULO_SUBSTITUICAO, ICMS_SUBSTITUICAO, IPI, PIS, COFINS) VALUES (%1, %2, 1, %3, %4, "
                 "'%5', %6, '1', '%7', 0, %8, 1, 0, '9', 'X', 'X', '2019-03-01', '10:00:00', '%9', 1, %10, 0, 0, %11)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(numero + 400)
                 .arg(situacao)
                 .arg(QLatin1String(cancelada))
                 .arg(modelo)
                 .arg(QLatin1String(emissao))
                 .arg(cliente)
                 .arg(QStringLiteral("41190311222333000181550010000000") +
                      QString::number(numero).rightJustified(12, QLatin1Char('0')))
                 .arg(cupom)
                 .arg(QLatin1String(totais)));
    }
    // valor is the unit price, and the item total and the PIS and COFINS bases are computed as
    // price times quantity. The ICMS base is given apart, so it can be lower than the total: price
    // 50, quantity 1 and base 30 make an item with a reduced base.
    void itemSaida(int numero, int item, int produto, const char *valor, const char *qtd, int cst, int cfop,
                   const char *aliquota, const char *base, const char *ipi = "0", int empresa = 1)
    {
        // Each arg call fills the lowest placeholder left, so the calls must follow the numbering
        // and not the parameter list: quantity goes before price and CFOP before CST. The IIF
        // picks rate code 2 for 7 per cent and code 1 for any other value, which fits only the two
        // rates seeded above.
        exec(QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                            "ALIQUOTA, CFOP, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, "
                            "ALIQUOTA_COFINS, ALIQUOTA_IPI, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, "
                            "BASE_CALCULO_COFINS, BASE_CALCULO_IPI, BASE_CALCULO_ST, SUBSTITUICAO, IPI, TOTAL) "
                            "VALUES (%1, %2, %3, %4, %5, %6, 0, IIF(%9 = 7, 2, 1), %7, %8, 1, 1, 50, %9, 1.65, 7.6, "
                            "0, %10, %6 * %5, %6 * %5, 0, 0, 0, %11, %6 * %5)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(item)
                 .arg(produto)
                 .arg(QLatin1String(qtd), QLatin1String(valor))
                 .arg(cfop)
                 .arg(cst)
                 .arg(QLatin1String(aliquota), QLatin1String(base), QLatin1String(ipi)));
    }
    // a book row of an outbound (NF_SAIDA_ESCRITURA) or inbound (NF_ENTRADA_ESCRITURA) invoice
    void linha(const char *tabela, int numero, int sequencia, int cst, int cfop, const char *aliquota,
               const char *valorContabil, const char *base, const char *icms, const char *outras = "0",
               int empresa = 1)
    {
        // The same columns serve both book tables, whose name is the first placeholder. A row
        // belongs to its invoice by company and number, and sequencia keeps rows of one invoice
        // apart. ISENTAS is fixed at 0; only OUTRAS can be given.
        exec(QStringLiteral("INSERT INTO %1 (EMPRESA, NUMERO, SEQUENCIA, CST_ICMS, CFOP, ALIQUOTA, VALOR_CONTABIL, "
                            "BASE_CALCULO, VALOR_ICMS, ISENTAS, OUTRAS) VALUES (%2, %3, %4, %5, %6, %7, %8, %9, %10, "
                            "0, %11)")
                 .arg(QLatin1String(tabela))
                 .arg(empresa)
                 .arg(numero)
                 .arg(sequencia)
                 .arg(cst)
                 .arg(cfop)
                 .arg(QLatin1String(aliquota), QLatin1String(valorContabil), QLatin1String(base),
                      QLatin1String(icms), QLatin1String(outras)));
    }
    // an inbound invoice entered in March 2019
    void entrada(int numero, int modelo, const char *propria, const char *totais = "0, 0, 0, 0", int situacao = 0)
    {
        // totais: TOTAL_PRODUTOS, TOTAL, BASE_CALCULO_ICMS, ICMS
        exec(QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR, NF, SITUACAO_DOCUMENTO, MODELO, "
                            "SERIE, EMISSAO, ENTRADA, PROPRIA, CHAVE, FRETE, SEGURO, DESCONTO, TOTAL_PRODUTOS, TOTAL, "
                            "BASE_CALCULO_ICMS, ICMS, BASE_CALCULO_SUBSTITUICAO, ICMS_SUBSTITUICAO, IPI, PIS, "
                            "COFINS, FORMAPGTO) VALUES (1, %1, 20, %1 + 9000, %2, %3, '1', '2019-03-04', '2019-03-05', "
                            "'%4', '41190344555666000181550010000000000000000' || '%1', 0, 0, 0, %5, 0, 0, 0, 0, 0, 2)")
                 .arg(numero)
                 .arg(situacao)
                 .arg(modelo)
                 .arg(QLatin1String(propria), QLatin1String(totais)));
    }
    // Unlike the outbound helper, this one is fixed to company 1 and to 18 per cent ICMS, so only
    // price, quantity, CST, CFOP and base vary.
    void itemEntrada(int numero, int item, int produto, const char *valor, const char *qtd, int cst, int cfop,
                     const char *base)
    {
        // Here too quantity fills its placeholder before price, and CFOP before CST. The total and
        // the PIS and COFINS bases are price times quantity, as in 6 times 10 for 60.
        exec(QStringLiteral("INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                            "TOTAL, CFOP, ALIQUOTA, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, "
                            "ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, ALIQUOTA_SUBSTITUICAO, BASE_CALCULO_ICMS, "
                            "BASE_CALCULO_PIS, BASE_CALCULO_COFINS, BASE_CALCULO_IPI, BASE_CALCULO_ST, SUBSTITUICAO, "
                            "IPI) VALUES (1, %1, %2, %3, %4, %5, 0, %5 * %4, %6, 1, %7, 50, 50, 49, 18, 1.65, 7.6, 0, "
                            "0, %8, %5 * %4, %5 * %4, 0, 0, 0, 0)")
                 .arg(numero)
                 .arg(item)
                 .arg(produto)
                 .arg(QLatin1String(qtd), QLatin1String(valor))
                 .arg(cfop)
                 .arg(cst)
                 .arg(QLatin1String(base)));
    }

    // the month of the golden file
    void mesPequeno()
    {
        // a model 01 invoice of two items: CST 00 and CST 20 (50,00 on a base of 30,00)
        saida(100, 1, 10, "70, 70, 50, 9, 0, 0, 0, 0, 0");
        // Two pieces at 10 make 20, which with the 50 of the next item gives the 70 of the header.
        // The bases of 20 and 30 make its 50.
        itemSaida(100, 1, 1, "10", "2", 0, 5102, "18", "20");
        // The ICMS is taken on the reduced base: 18 per cent of 30 is the 5.4 of the book row,
        // where the full 50 would give 9.
        itemSaida(100, 2, 2, "50", "1", 20, 5102, "18", "30");
        // The two book rows add up to the header's ICMS of 9: 3.6 and 5.4. This is the only row of
        // the month with a value in OUTRAS, 1.5, which is not part of the other header figures.
        linha("NF_SAIDA_ESCRITURA", 100, 1, 0, 5102, "18", "20", "20", "3.6", "1.5");
        linha("NF_SAIDA_ESCRITURA", 100, 2, 20, 5102, "18", "50", "30", "5.4");
        // an NF-e to a person
        saida(101, 36, 11, "100, 100, 100, 18, 0, 0, 0, 0, 0");
        // Four pieces at 25 make the 100 of the header, and 18 per cent of it the 18 of the book
        // row.
        itemSaida(101, 1, 1, "25", "4", 0, 5102, "18", "100");
        linha("NF_SAIDA_ESCRITURA", 101, 1, 0, 5102, "18", "100", "100", "18");
        // an invoice of a fiscal-printer coupon
        saida(102, 1, 10, "30, 30, 30, 5.4, 0, 0, 0, 0, 0", 0, "N", 77);
        // The item and its row use CFOP 5929 where the other sales have 5102, and the header names
        // coupon 77 on printer 1.
        itemSaida(102, 1, 1, "10", "3", 0, 5929, "18", "30");
        linha("NF_SAIDA_ESCRITURA", 102, 1, 0, 5929, "18", "30", "30", "5.4");
        // a cancelled one
        saida(103, 1, 10, "40, 40, 40, 7.2, 0, 0, 0, 0, 0", 2, "S");
        // The cancelled invoice keeps its item, book row and full amounts in the database, so
        // leaving its values out of the file depends on the status and not on the rows being
        // absent.
        itemSaida(103, 1, 1, "10", "4", 0, 5102, "18", "40");
        linha("NF_SAIDA_ESCRITURA", 103, 1, 0, 5102, "18", "40", "40", "7.2");
        // a supplier's NF-e and the company's own inbound NF-e
        entrada(200, 36, "N", "60, 60, 60, 10.8");
        // Product 2 appears both here and on invoice 100, product 1 on the other documents of
        // company 1, so each product is used more than once in the month.
        itemEntrada(200, 1, 2, "6", "10", 0, 1102, "60");
        linha("NF_ENTRADA_ESCRITURA", 200, 1, 0, 1102, "18", "60", "60", "10.8");
        entrada(201, 36, "S", "15, 15, 15, 2.7");
        // The company's own inbound note carries CFOP 1202, where the supplier's has 1102. Three
        // pieces at 5 make 15, and 18 per cent of it 2.7.
        itemEntrada(201, 1, 1, "5", "3", 0, 1202, "15");
        linha("NF_ENTRADA_ESCRITURA", 201, 1, 0, 1202, "18", "15", "15", "2.7");
        // another company's invoice of the same month stays out
        saida(900, 1, 10, "99, 99, 99, 17.82, 0, 0, 0, 0, 0", 0, "N", 0, "2019-03-10", 2);
        // The company has to be given here too. With the default of 1 the row would belong to an
        // invoice 900 of company 1, which does not exist. The value for OUTRAS is spelled out only
        // because the company comes after it.
        linha("NF_SAIDA_ESCRITURA", 900, 1, 0, 5102, "18", "99", "99", "17.82", "0", 2);
    }

    // the documents of the month moved by whole years (the same month of a
    // later year)
    void moverAnos(int anos)
    {
        // Only rows already inserted are moved, and of both companies, so this is called after the
        // documents are added and before gerar. With 1, an invoice of 2019-03-10 becomes
        // 2020-03-10, and the run then needs ano set to 2020. The entry date of inbound invoices
        // moves along with the issue date, which keeps both in the same month.
        exec(QStringLiteral("UPDATE NF_SAIDA SET EMISSAO = DATEADD(%1 YEAR TO EMISSAO)").arg(anos));
        exec(QStringLiteral("UPDATE NF_ENTRADA SET EMISSAO = DATEADD(%1 YEAR TO EMISSAO), "
                            "ENTRADA = DATEADD(%1 YEAR TO ENTRADA)")
                 .arg(anos));
    }

    // the file of a month (March 2019 unless told) of a company, generated as the form runs it
    ArquivoSpedLido gerar() { return gerar(OpcoesSped()); }
    // Builds the run from the options, generates into the test's folder and reads the result back
    // with its counts checked. Rows added after the call are not in the returned lines.
    ArquivoSpedLido gerar(const OpcoesSped &o)
    {
        // The company must be among those seeded: its name goes into the file name and its record
        // into the generation.
        const auto empresa = CarregarEmpresaSpedFiscal(dm.CONEXAO, o.empresa);
        EXPECT_TRUE(empresa.has_value());
        TSpedFiscal arquivo;
        arquivo.Pasta = pasta_.path();
        arquivo.Arquivo = NomeArquivoSpedFiscal(empresa->razao, o.ano, o.mes);
        {
            // The inner block limits the transaction to opening and generating: it ends before the
            // file is read back. run is declared after it and so is destroyed first.
            TransacaoSomenteLeitura leitura(dm.CONEXAO);
            arquivo.Abertura();
            ExecucaoSpedFiscal run{dm.CONEXAO, arquivo};
            run.empresa = o.empresa;
            run.inicio = QDate(o.ano, o.mes, 1);
            // The first day of the next month less one gives the last day whatever the length:
            // March ends on the 31st, and February 2020 on the 29th.
            run.fim = run.inicio.addMonths(1).addDays(-1);
            run.perfil = o.perfil;
            run.entrada = o.entrada;
            run.saida = o.saida;
            run.ecf = o.ecf;
            // The inventory date is the last day of the year before, so 2018-12-31 for a run in
            // 2019.
            run.dataInventario = QDate(o.ano - 1, 12, 31);
            // The due date is worked out from the end of the period, so this line has to come
            // after run.fim is set.
            run.vencimentoIcms = VencimentoIcmsSpedFiscal(dm.CONEXAO, o.empresa, run.fim).data;
            // Both callbacks append to members of the fixture and nothing clears them, so a test
            // that generates twice finds the messages of both runs in turn.
            run.memo = [this](const QString &l) { memo_ << l; };
            run.situacao = [this](const QString &t) { situacoes_ << t; };
            // Everything in run is set by now, as the generation takes its choices from it. There
            // is no separate close here: the file must be complete when this returns, because it
            // is read next.
            GerarSpedFiscal(run, *empresa);
        }
        // The path is kept because arquivo is local and gone after the return. It stays usable
        // until the fixture removes its folder.
        caminho_ = arquivo.Arquivo;
        ArquivoSpedLido a = LerArquivoSped(caminho_);
        ConferirContagens(a);
        return a;
    }
    // the lines of a register, each as its text after "|CODE|"
    static QStringList de(const ArquivoSpedLido &a, const char *codigo)
    {
        // A match needs the bar on both sides of the code. Six characters are cut, which fits
        // codes of four: |C100|0|1| gives 0|1|. A register that is absent gives an empty list.
        QStringList r;
        for (const QString &t : a.textos)
            if (t.startsWith(QStringLiteral("|%1|").arg(QLatin1String(codigo))))
                r << t.mid(6);
        return r;
    }

    // The folder and the files in it are deleted with the fixture, at the end of each test.
    QTemporaryDir pasta_;
    // Empty until gerar has run, then the path of the last file generated.
    QString caminho_;
    QStringList memo_;
    QStringList situacoes_; // the status texts of the run, in turn
};
