// A database with two companies and March 2017 of company 1: own invoices
// of models 01, 1-A and 55 (one cancelled, one of a customer without
// CNPJ), consumer notes of one day at two rates, two reductions Z (one
// with services, cancellations, discounts and three analytic groups, one
// without any), inbound invoices of a natural person, an import and a
// cancelled one, and a transport document; company 2 has an invoice of
// the same month that must never show.
#pragma once

#include "tests/support/main_module_db.h"
#include "tests/support/register_db.h"

#include "core/utils/fixed_record.h"

#include <QString>
#include <QStringList>

#include <map>

// Tests derive from this class and read a month whose expected sums can be worked out by hand.
// Amounts such as 999 for the cancelled invoice and 777 for company 2 are unlike the valid ones,
// so a wrong row is easy to recognise in a total.
class SintegraDbTest : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        // The companies use UPDATE OR INSERT with MATCHING, which works whether or not the row is
        // already there. Cities, models and rates come before the rows that name them. The text is
        // converted from UTF-8 because of the accents in Maringá and São Paulo; read as Latin-1,
        // each accented letter would turn into two characters.
        for (const char *sql : {
                 "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'Maringá', 'PR', 1)",
                 "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (2, 'São Paulo', 'SP', 2)",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "INSCRICAO, ENDERECO, NUMERO, BAIRRO, CEP, NATUREZA_JURIDICA, DDD_FONE, FONE, CONTATO) VALUES (1, 0, 0, 0, "
                 "1, 'FERRAGENS', 'FERRAGENS MODELO LTDA', '12.345.678/0001-95', '123.456.789', 'RUA DAS FLORES', "
                 "100, 'CENTRO', '87.010-000', 0, 44, '32251234', 'ANA') MATCHING (EMPRESA)",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "INSCRICAO, ENDERECO, NUMERO, BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (2, 0, 0, 0, 2, 'PAULISTA', "
                 "'PAULISTA PECAS ME', '11.444.777/0001-61', '111.222.333.444', 'AV PAULISTA', 5, 'BELA VISTA', "
                 "'01.310-000', 0) MATCHING (EMPRESA)",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (1, '01', 'NOTA FISCAL')",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (2, '1-A', 'NOTA FISCAL 1-A')",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NF-E')",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (8, '08', 'CONHECIMENTO')",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (20, '02', 'NOTA DE VENDA A CONSUMIDOR')",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (60, '2D', 'CUPOM FISCAL')",
                 "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) VALUES (1, 'SETE', 7, "
                 "'S', 'N')",
                 "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) VALUES (2, 'DEZOITO', "
                 "18, 'S', 'N')",
                 "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNIDADE')",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
                 "CNPJ, INSCRICAO) VALUES (1, 10, 'J', 'CLIENTE', 'CLIENTE S/A', 1, 'AV BRASIL', 'ZONA 1', "
                 "'87.013-000', '11.222.333/0001-81', '90876543-21')",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, CPF, "
                 "INSCRICAO) VALUES (1, 11, 'F', 'MARIA', 'MARIA DA SILVA', 2, 'RUA AUGUSTA', 'CONSOLACAO', "
                 "'01.305-000', '123.456.789-09', '1234567')",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
                 "VALUES (1, 12, 'J', 'SEM CNPJ', 'SEM CNPJ LTDA', 1, 'RUA A', 'CENTRO', '87.000-000')",
                 "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, "
                 "CIDADE, PESSOA, CPF, INSCRICAO) VALUES (1, 20, 'PRODUTOR JOSE', 'JOSE', '2017-01-01', 'SITIO', "
                 "'RURAL', '87.000-000', 2, 'F', '987.654.321-00', '55.66')",
                 "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, "
                 "CIDADE, PESSOA, CNPJ, INSCRICAO) VALUES (1, 21, 'IMPORTADORA', 'IMPORT', '2017-01-01', 'RUA B', "
                 "'CENTRO', '01.000-000', 2, 'J', '33.444.555/0001-72', '111')",
                 "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, "
                 "CIDADE, PESSOA, CNPJ, INSCRICAO) VALUES (1, 22, 'TRANSPORTES', 'TRANSP', '2017-01-01', 'RUA C', "
                 "'CENTRO', '01.000-000', 2, 'J', '44.555.666/0001-00', '222')",
                 "INSERT INTO ECF (EMPRESA, ECF, MODELO, DESCRICAO, COD_MOD, ECF_MOD, ECF_FAB, ECF_CX, REINICIO, "
                 "TRANSACAO) VALUES (1, 1, 60, 'CAIXA 1', 1, 'ECF-IF', 'BE0123456789', 1, 0, 1)",
             })
            exec(QString::fromUtf8(sql));
        produto(1, "PARAFUSO SEXTAVADO", "73181500");
        // This NCM code has a dot and the one above has none, so both spellings reach the code
        // under test.
        produto(2, "PORCA", "7318.16");

        // own invoices
        notaSaida(1, 1, 101, 1, 10, "2017-03-02");
        // Two rows share CFOP 5102 and 7 %: together 150 of base and 7 + 3.50 = 10.50 of tax. The
        // third, 200 at 18 % = 36, differs in both CFOP and rate, so one invoice covers merged and
        // separate groups.
        escrituraSaida(1, 1, 0, 5102, "100", "100", "7", "7", "0", "0");
        escrituraSaida(1, 2, 0, 5102, "50", "50", "7", "3.5", "0", "0");
        escrituraSaida(1, 3, 0, 6102, "200", "200", "18", "36", "0", "0");
        // The base equals price less discount for one unit: 25.50 − 0.50 = 25, with a quantity of
        // 2. The second item likewise has a base of 10 with a quantity of 3.
        item(1, 1, 1, "2", "25.50", "0.50", "25", "1.20", 1, 5102, 0);
        item(1, 2, 2, "3", "10", "0", "10", "0", 2, 6102, 0);
        notaSaida(1, 2, 102, 2, 11, "2017-03-03");
        escrituraSaida(2, 1, 0, 5102, "80", "80", "7", "5.6", "0", "0");
        item(2, 1, 1, "1", "80", "0", "80", "0", 1, 5102, 0);
        notaSaida(1, 3, 103, 1, 10, "2017-03-04", "S");
        // The cancelled invoice keeps full amounts, 999 at 7 % = 69.93, so leaving it out of the
        // sums has to follow from its mark and not from empty values.
        escrituraSaida(3, 1, 0, 5102, "999", "999", "7", "69.93", "0", "0");
        item(3, 1, 2, "1", "999", "0", "999", "0", 1, 5102, 0);
        notaSaida(1, 5, 105, 36, 12, "2017-03-06");
        // Exempt: base, rate and tax are 0 and the whole 30 stands in the exempt column. This
        // invoice has no items, only its book row.
        escrituraSaida(5, 1, 40, 5102, "30", "0", "0", "0", "30", "0");
        notaSaida(2, 4, 104, 1, 10, "2017-03-05");
        // Header, book row and item each receive company 2 separately. In these two helpers it is
        // the last argument and defaults to 1, so forgetting it would mix the row into company 1.
        escrituraSaida(4, 1, 0, 5102, "777", "777", "7", "54.39", "0", "0", 2);
        item(4, 1, 1, "1", "777", "0", "777", "0", 1, 5102, 0, 2);
        // The first day after the month, to catch an end date that is taken one day too far.
        notaSaida(1, 6, 106, 1, 10, "2017-04-01");
        escrituraSaida(6, 1, 0, 5102, "1", "1", "7", "0.07", "0", "0");

        // consumer notes of 10/03: two rates, the last one cancelled
        notaSaida(1, 10, 501, 20, 11, "2017-03-10");
        escrituraSaida(10, 1, 0, 5102, "10", "10", "7", "0.70", "0", "0");
        escrituraSaida(10, 2, 0, 5102, "20", "20", "18", "3.60", "0", "0");
        notaSaida(1, 11, 502, 20, 11, "2017-03-10");
        // The 18 % rate now occurs in two notes of the day: 20 + 5 = 25 of base and 3.60 + 0.90 =
        // 4.50 of tax, while 7 % stays at 10 and 0.70. The cancelled note 503 has no book row but
        // is the highest number of the day.
        escrituraSaida(11, 1, 0, 5102, "5", "5", "18", "0.90", "0", "0");
        notaSaida(1, 12, 503, 20, 11, "2017-03-10", "S");

        // the reductions Z of 15/03 and 16/03 and their summary invoices
        notaSaida(1, 20, 9001, 60, 11, "2017-03-15");
        escrituraSaida(20, 1, 0, 5102, "300", "300", "7", "21", "0", "0");
        escrituraSaida(20, 2, 40, 5102, "50", "0", "0", "0", "50", "0");
        // Half of the 10 is taxed, 5 at 7 % = 0.35, and the other 5 goes to the last column. The
        // three rows add up to 300 + 50 + 10 = 360; with services 5, cancellations 3 and discounts
        // 2 this gives the 370 of gross sales in maquina().
        escrituraSaida(20, 3, 20, 5102, "10", "5", "7", "0.35", "0", "5");
        notaSaida(1, 21, 9002, 60, 11, "2017-03-16");
        // The link to the summary invoice is its NUMERO, 20, and not the printed number 9001. The
        // reduction of the next day points to invoice 21, which has no book rows.
        maquina(1, "2017-03-15", 20, 77, "5", "3", "2");
        maquina(2, "2017-03-16", 21, 78, "0", "0", "0");

        // inbound invoices
        notaEntrada(30, 7001, 1, 20, "2017-03-05");
        escrituraEntrada(30, 1102, "500", "500", "18", "90");
        notaEntrada(31, 7002, 36, 21, "2017-03-06");
        escrituraEntrada(31, 3102, "1000", "1000", "12", "120");
        // Cancelled through the situation "2", since inbound headers have no separate cancellation
        // letter here as the outbound ones do.
        notaEntrada(32, 7003, 1, 21, "2017-03-07", "2");
        escrituraEntrada(32, 1102, "5", "5", "18", "0.9");
        notaEntrada(33, 7004, 8, 22, "2017-03-08");
        escrituraEntrada(33, 1352, "45", "45", "12", "5.4");
    }

    void produto(int codigo, const char *descricao, const char *ncm)
    {
        exec(QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                            "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, CODIGO_NCM) VALUES (1, %1, 1, 1, 1, "
                            "1, '%2', 1, 1, 'UN', 1, 1, '%3')")
                 .arg(codigo)
                 .arg(QString::fromUtf8(descricao), QString::fromLatin1(ncm)));
    }
    // `numero` is the key that book rows, items and reductions refer to, and `nf` the number on
    // the document; they differ on purpose in the data above. %6 fills both the issue date and the
    // entry date of the record. SITUACAO_DOCUMENTO stays 0 even for a cancelled invoice, which
    // only CANCELADA marks.
    void notaSaida(int empresa, int numero, int nf, int modelo, int cliente, const char *emissao,
                   const char *cancelada = "N")
    {
        exec(QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, CANCELADA, "
                            "MODELO, SERIE, EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, "
                            "LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, CUPOM) VALUES (%1, %2, 1, %3, 0, "
                            "'%4', %5, '1', '%6', 0, %7, 1, 0, '9', 'X', 'X', '%6', '10:00', 0)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(nf)
                 .arg(QLatin1String(cancelada))
                 .arg(modelo)
                 .arg(QLatin1String(emissao))
                 .arg(cliente));
    }
    // The amounts are pasted in as given and nothing is calculated, so the caller has to keep tax
    // equal to base times rate, and base, exempt and other amounts in step with the book value.
    void escrituraSaida(int numero, int seq, int cst, int cfop, const char *vc, const char *base, const char *aliq,
                        const char *icms, const char *isentas, const char *outras, int empresa = 1)
    {
        exec(QStringLiteral("INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CST_ICMS, CFOP, "
                            "VALOR_CONTABIL, BASE_CALCULO, ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS) VALUES (%1, %2, %3, "
                            "%4, %5, %6, %7, %8, %9, %10, %11)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(seq)
                 .arg(cst)
                 .arg(cfop)
                 .arg(QLatin1String(vc), QLatin1String(base), QLatin1String(aliq), QLatin1String(icms),
                      QLatin1String(isentas), QLatin1String(outras)));
    }
    void item(int numero, int item, int produto, const char *qtd, const char *valor, const char *desconto,
              const char *base, const char *ipi, int aliquota, int cfop, int cst, int empresa = 1)
    {
        exec(QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                            "BASE_CALCULO_ICMS, IPI, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI) VALUES "
                            "(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, 1, 1, 50)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(item)
                 .arg(produto)
                 .arg(QLatin1String(qtd), QLatin1String(valor), QLatin1String(desconto), QLatin1String(base),
                      QLatin1String(ipi))
                 .arg(aliquota)
                 .arg(cfop)
                 .arg(cst));
    }
    // Gross sales, grand total, restart count and coupon range are the same for each reduction.
    // Only the first one used above agrees with its book rows; the second has 370 of gross sales
    // and nothing recorded under it.
    void maquina(int lancamento, const char *data, int numeroSaida, int reducao, const char *servicos,
                 const char *cancelamentos, const char *descontos)
    {
        exec(QStringLiteral("INSERT INTO MAQUINA (EMPRESA, LANCAMENTO, DATA, ECF, MODELO, REDUCAO_Z, REINICIO, "
                            "GT_ATUAL, PRIMEIRO_CUPOM, ULTIMO_CUPOM, VENDA_BRUTA, SERVICOS, CANCELAMENTOS, DESCONTOS, "
                            "NUMERO_SAIDA, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (1, %1, '%2', 1, 60, "
                            "%3, 2, 123456.78, 1500, 1530, 370, %4, %5, %6, %7, 'X', 'X', '%2', '10:00')")
                 .arg(lancamento)
                 .arg(QLatin1String(data))
                 .arg(reducao)
                 .arg(QLatin1String(servicos), QLatin1String(cancelamentos), QLatin1String(descontos))
                 .arg(numeroSaida));
    }
    // The parameters do not follow the placeholders: the supplier is %2 and the model %6, so the
    // .arg() calls are in SQL order. One date serves for both issue and entry.
    void notaEntrada(int numero, int nf, int modelo, int fornecedor, const char *entrada, const char *situacao = "0")
    {
        exec(QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR, NF, SITUACAO, EMISSAO, ENTRADA, "
                            "MODELO, SERIE) VALUES (1, %1, %2, %3, '%4', '%5', '%5', %6, 'U')")
                 .arg(numero)
                 .arg(fornecedor)
                 .arg(nf)
                 .arg(QLatin1String(situacao), QLatin1String(entrada))
                 .arg(modelo));
    }
    // SEQUENCIA is fixed at 1, which allows one book row per inbound invoice; a second call with
    // the same number would repeat the key columns.
    void escrituraEntrada(int numero, int cfop, const char *vc, const char *base, const char *aliq, const char *icms)
    {
        exec(QStringLiteral("INSERT INTO NF_ENTRADA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CST_ICMS, CFOP, "
                            "VALOR_CONTABIL, BASE_CALCULO, ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS) VALUES (1, %1, 1, 0, "
                            "%2, %3, %4, %5, %6, 0, 0)")
                 .arg(numero)
                 .arg(cfop)
                 .arg(QLatin1String(vc), QLatin1String(base), QLatin1String(aliq), QLatin1String(icms)));
    }
};

// the lines of a Sintegra file grouped by type ("60M", "60A" for record 60)
inline std::map<QString, QStringList> LinhasPorTipo(const QStringList &linhas)
{
    std::map<QString, QStringList> r;
    // Record 60 needs its third character, the subtype, to keep its kinds apart; other lines are
    // grouped by two. Within a group the lines keep the order of the file, so tests can rely on
    // positions.
    for (const QString &l : linhas)
        r[l.startsWith(QLatin1String("60")) ? l.left(3) : l.left(2)].append(l);
    return r;
}

// characters `de` to `ate` (from 1) of a line
inline QString Pos(const QString &linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }
