// A month (November 2026) of company 1 for the accountant exports: a firm
// customer with a name of 45 characters holding a "Ç" and a person
// customer; products with and without a unit and a rate, one with a
// negative stock; invoices at 18 % and 7 % (one of both), one cancelled, the
// CFOPs 6405, 5910 and 5929, one before the month; company 2 has an invoice
// of the same number. The files go under a drive-C root of the test's own.
#pragma once

#include "tests/support/register_db.h"

#include <gtest/gtest.h>

#include "core/config/deployment.h"
#include "core/encoding/win1252.h"

#include <QFile>
#include <QTemporaryDir>

class ExportacaoTest : public RegisterDbTest
{
protected:
    static constexpr const char *kRazao45 = "FERRAGENS E MATERIAIS DE CONSTRUCAO ÇAPE LTDA";

    void SetUp() override
    {
        RegisterDbTest::SetUp();
        ASSERT_TRUE(raiz.isValid());
        raizAnterior_ = Deployment::current().driveCRoot();
        Deployment::current().setDriveCRoot(raiz.path());
        PastaSistema = raiz.path() + QLatin1Char('/');
        for (const char *sql : {
                 "UPDATE OR INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES "
                 "(7, 'MARINGA', 'PR', 0) MATCHING (CIDADE)",
                 "UPDATE OR INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO, ISENTO) "
                 "VALUES (1, 'ICMS 18', 18, 'S', 'N', 'N') MATCHING (ALIQUOTA)",
                 "UPDATE OR INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO, ISENTO) "
                 "VALUES (2, 'ICMS 7', 7, 'S', 'N', 'N') MATCHING (ALIQUOTA)",
                 "UPDATE OR INSERT INTO MEDIDA (MEDIDA, DESCRICAO, QTDD_EMBALAGEM) VALUES (1, 'UN', 1) MATCHING (MEDIDA)",
                 "UPDATE OR INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (1, '01', 'NOTA FISCAL') "
                 "MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO SERIE (SERIE, DESCRICAO) VALUES ('1', 'SERIE 1') MATCHING (SERIE)",
             })
            exec(QString::fromUtf8(sql));
        produto(1, 1, "PARAFUSO SEXTAVADO", 1, 1, "10", "2.5");
        produto(1, 2, "AÇÚCAR CRISTAL", 1, 2, "-3", "1.2");
        produto(1, 3, "PRODUTO SEM UNIDADE", 99, 99, "5", "1");
        produto(2, 1, "DA OUTRA EMPRESA", 1, 1, "1", "1");
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                            "CEP, CNPJ, INSCRICAO, FONEI) VALUES (1, 10, 'J', 'FERRAGENS', '%1', 7, 'RUA DAS FLORES', "
                            "'CENTRO', '87010-000', '33.444.555/0001-81', '90123456-78', '4432221111')")
                 .arg(QString::fromUtf8(kRazao45)));
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                            "CEP, CPF, CNPJ, INSCRICAO) VALUES (1, 11, 'F', 'JOSE', 'JOSE DA SILVA', 7, 'AV BRASIL', "
                            "'ZONA 7', '87020-000', '529.982.247-25', '', 'ISENTO')"));
        nota(1, 1, 101, 5102, 10, "2026-11-05", "32");
        item(1, 1, 1, 1, "2", "10", "0", 1);
        item(1, 1, 2, 2, "3", "5", "1", 2);
        nota(1, 2, 102, 6405, 11, "2026-11-10", "50");
        item(1, 2, 1, 1, "1", "50", "0", 1);
        nota(1, 3, 103, 5102, 10, "2026-11-12", "40", "S");
        item(1, 3, 1, 1, "4", "10", "0", 1);
        nota(1, 4, 104, 5910, 10, "2026-11-20", "15");
        item(1, 4, 1, 3, "1", "15", "0", 2);
        nota(1, 5, 105, 5929, 11, "2026-11-25", "3086.25");
        item(1, 5, 1, 2, "2.5", "1234.5", "0", 2);
        nota(1, 6, 99, 5102, 10, "2026-10-31", "10");
        item(1, 6, 1, 1, "1", "10", "0", 1);
        nota(2, 1, 101, 5102, 10, "2026-11-05", "77");
        item(2, 1, 1, 1, "7", "11", "0", 1);
        // an inbound invoice of two rates; one of company 2 from another supplier
        fornecedor(20, "DISTRIBUIDORA BETA SA", "44.555.666/0001-81", "123.456.789");
        fornecedor(21, "FORNECEDOR DA OUTRA", "55.666.777/0001-81", "1");
        exec(QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR, NF, EMISSAO, ENTRADA, MODELO, SERIE, "
                            "CFOP, CANCELADA) VALUES (1, 1, 20, 5001, '2026-10-30', '2026-11-08', 1, '1', 1102, 'N')"));
        exec(QStringLiteral("INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                            "ALIQUOTA) VALUES (1, 1, 1, 1, 10, 2, 0, 1)"));
        exec(QStringLiteral("INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                            "ALIQUOTA) VALUES (1, 1, 2, 2, 4, 3, 0, 2)"));
        exec(QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR, NF, ENTRADA, MODELO, SERIE, CFOP, "
                            "CANCELADA) VALUES (2, 1, 21, 6001, '2026-11-08', 1, '1', 1102, 'N')"));
        exec(QStringLiteral("INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                            "ALIQUOTA) VALUES (2, 1, 1, 1, 1, 1, 0, 1)"));
    }
    void TearDown() override
    {
        Deployment::current().setDriveCRoot(raizAnterior_);
        RegisterDbTest::TearDown();
    }

    void produto(int empresa, int codigo, const char *descricao, int medida, int aliquota, const char *estoque,
                 const char *precoCompra)
    {
        exec(QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                            "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, TABELA, INVENTARIO, ALIQUOTA, "
                            "ESTOQUE, PRECO_COMPRA, ATIVO) VALUES (%1, %2, 0, 1, 0, 0, '%3', 0, %4, 'CX', 3, 0, 'N', "
                            "'S', %5, %6, %7, 'S')")
                 .arg(empresa)
                 .arg(codigo)
                 .arg(QString::fromUtf8(descricao))
                 .arg(medida)
                 .arg(aliquota)
                 .arg(QLatin1String(estoque), QLatin1String(precoCompra)));
    }
    void fornecedor(int codigo, const char *razao, const char *cnpj, const char *inscricao)
    {
        exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, "
                            "CEP, CIDADE, PESSOA, CNPJ, INSCRICAO) VALUES (1, %1, '%2', 'F', '2026-01-01', "
                            "'AV COLOMBO', 'ZONA 7', '87020-000', 7, 'J', '%3', '%4')")
                 .arg(codigo)
                 .arg(QLatin1String(razao), QLatin1String(cnpj), QLatin1String(inscricao)));
    }
    void nota(int empresa, int numero, int nf, int cfop, int cliente, const char *emissao, const char *total,
              const char *cancelada = "N", int modelo = 1)
    {
        exec(QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, CANCELADA, "
                            "MODELO, SERIE, CFOP, EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, "
                            "LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, TOTAL, DESCONTO) VALUES (%1, %2, "
                            "1, %3, 0, '%4', %5, '1', %6, '%7', 0, %8, 1, 0, '9', 'X', 'X', '2026-11-01', "
                            "'10:00:00', %9, 0)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(nf)
                 .arg(QLatin1String(cancelada))
                 .arg(modelo)
                 .arg(cfop)
                 .arg(QLatin1String(emissao))
                 .arg(cliente)
                 .arg(QLatin1String(total)));
    }
    void item(int empresa, int numero, int item, int produto, const char *qtd, const char *valor,
              const char *desconto, int aliquota)
    {
        exec(QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                            "ALIQUOTA, CFOP, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, NF) VALUES (%1, %2, %3, %4, "
                            "%5, %6, %7, %8, 5102, 0, 1, 1, 50, (SELECT NF FROM NF_SAIDA WHERE EMPRESA = %1 AND "
                            "NUMERO = %2))")
                 .arg(empresa)
                 .arg(numero)
                 .arg(item)
                 .arg(produto)
                 .arg(QLatin1String(qtd), QLatin1String(valor), QLatin1String(desconto))
                 .arg(aliquota));
    }

    // the folder c:\sintegra of the test's drive C
    QString sintegra() const { return Deployment::current().mapDriveC(QStringLiteral("c:\\sintegra")); }

    // the file's bytes as Windows-1252 lines, each checked to end in CR LF
    static QStringList linhas(const QString &caminho)
    {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<sem arquivo>")};
        const QByteArray bytes = f.readAll();
        const QString texto = win1252::decode(bytes);
        QStringList r = texto.split(QStringLiteral("\r\n"));
        if (!r.isEmpty() && r.back().isEmpty())
            r.removeLast();
        for (const QString &l : r)
            if (l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r')))
                return {QStringLiteral("<fim de linha sem CR LF>")};
        return r;
    }

    // the file's bytes against the lines built by hand: Windows-1252, each
    // line ended by CR LF
    static void compararArquivo(const QString &caminho, const QStringList &esperadas)
    {
        const QStringList lidas = linhas(caminho);
        ASSERT_EQ(lidas.size(), esperadas.size()) << caminho.toStdString();
        for (qsizetype i = 0; i < lidas.size(); ++i)
            EXPECT_EQ(lidas[i].toStdString(), esperadas[i].toStdString()) << caminho.toStdString() << " linha " << i + 1;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes;
        for (const QString &l : esperadas)
            bytes += win1252::encode(l) + "\r\n";
        EXPECT_TRUE(f.readAll() == bytes) << "bytes of " << caminho.toStdString();
    }

    QTemporaryDir raiz;

private:
    QString raizAnterior_;
};
