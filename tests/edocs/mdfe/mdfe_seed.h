// A manifest of company 1 (Maringá, PR) on the NF-e fixture's registers:
// vehicle 1 (licensed in SC) and driver 1, number 100 (MDF-e 15 of
// 20/05/2014) loading in Maringá, through SC, unloading two NF-e in São
// Paulo (city 2) and one in Porto Alegre (city 4), and a CT-e whose
// destination is Porto Alegre. Company 2 holds a manifest of the same
// internal number with another vehicle, driver and keys.
#pragma once

#include "edocs/mdfe/mdfe_assembly.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/utils/nfe_key.h"
#include "tests/invoicing/nfe/nfe_fixture.h"

#include <QDate>
#include <QString>

namespace mdfesemente {

inline void exec(Connection &c, const QString &sql, const QVariantList &valores = {})
{
    ::Query q(&c);
    q.setSQL(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(i, valores[i]);
    q.ExecSQL();
}

// an NF-e key of company 1 numbered n (valid check digit), without the "NFe" of its Id
inline QString chaveNFe(int n) { return GerarChaveNFe(41, QStringLiteral("12345678000195"), 55, QDate(2014, 5, 2), 1, n, 1, 10203040 + n).mid(3); }
inline QString chaveCTe(int n) { return GerarChaveNFe(41, QStringLiteral("12345678000195"), 57, QDate(2014, 5, 2), 1, n, 1, 50607080 + n).mid(3); }

inline QString chaveManifesto(int empresa)
{
    return empresa == 1 ? TMDFe::GerarChaveAcesso(QStringLiteral("PR"), QStringLiteral("12.345.678/0001-95"), QDate(2014, 5, 20),
                                                  QStringLiteral("58"), QStringLiteral("1"), 15, 1, 31415926)
                        : TMDFe::GerarChaveAcesso(QStringLiteral("MG"), QStringLiteral("11.444.777/0001-61"), QDate(2014, 5, 20),
                                                  QStringLiteral("58"), QStringLiteral("1"), 15, 1, 27182818);
}

inline void Semear(Connection &c)
{
    nfefixture::Cadastros(c);
    const char *sqls[] = {
        "UPDATE EMPRESA SET EMAIL = 'fiscal@ferragens.com.br', MDFE_AMBIENTE = '2 - HOMOLOGACAO' WHERE EMPRESA = 1",
        "UPDATE EMPRESA SET MDFE_AMBIENTE = '1 - PRODUCAO' WHERE EMPRESA = 2",
        "INSERT INTO VEICULO (EMPRESA, CODIGO, DESCRICAO, PLACA, TARA, CAPKG, CAPM3, RNTC, UF) "
        "VALUES (1, 1, 'CAMINHAO TRUCK', 'ABC-1234', 8000.4, 20000, 0, '1234567', 'SC')",
        "INSERT INTO VEICULO (EMPRESA, CODIGO, DESCRICAO, PLACA, TARA, CAPKG, CAPM3, RNTC) "
        "VALUES (1, 2, 'CARRETA', 'DEF5G67', 5000, 30000, 0, NULL)",
        "INSERT INTO VEICULO (EMPRESA, CODIGO, DESCRICAO, PLACA, TARA, CAPKG, CAPM3, RNTC, UF) "
        "VALUES (2, 1, 'VAN DE MINAS', 'MGX-9999', 2000, 1500, 0, '87654321', 'MG')",
        "INSERT INTO MOTORISTA (EMPRESA, CODIGO, NOME, CPF) VALUES (1, 1, 'JOSE DA SILVA & FILHOS', '123.456.789-09')",
        "INSERT INTO MOTORISTA (EMPRESA, CODIGO, NOME, CPF) VALUES (2, 1, 'MOTORISTA DE MINAS', '987.654.321-00')",
    };
    for (const char *s : sqls)
        exec(c, QString::fromUtf8(s));
    for (int empresa : {1, 2})
        exec(c,
             QStringLiteral("INSERT INTO MDFE (EMPRESA, NUMERO, MDFE, MODELO, SERIE, CHAVE, EMISSAO, MOTORISTA, CONDUTOR, "
                            "PROPRIETARIO, CIOT, UF_ORIGEM, UF_DESTINO, VEICULO, REBOQUE, QCTE, QNFE, VCARGA, NCARGA) "
                            "VALUES (:P1, 100, 15, 48, 1, :P2, '2014-05-20', 1, 1, 1, '', :P3, :P4, 1, 2, 1, 3, 1234.5, 10.5)"),
             {empresa, chaveManifesto(empresa), empresa == 1 ? "PR" : "MG", empresa == 1 ? "RS" : "SP"});
    exec(c, QStringLiteral("INSERT INTO MDFE_CARGA (EMPRESA, NUMERO, CIDADE) VALUES (1, 100, 1)"));
    exec(c, QStringLiteral("INSERT INTO MDFE_PERCURSO (EMPRESA, NUMERO, UF) VALUES (1, 100, 'SC')"));
    for (const auto &[cidade, n] : {std::pair{2, 1}, std::pair{2, 2}, std::pair{4, 3}})
        exec(c, QStringLiteral("INSERT INTO MDFE_DESCARGA (EMPRESA, NUMERO, CIDADE, CHAVENFE) VALUES (1, 100, :P1, :P2)"),
             {cidade, chaveNFe(n)});
    exec(c, QStringLiteral("INSERT INTO MDFE_CTE (EMPRESA, NUMERO, LCT_FISCAL, CHAVECTE, TOTAL, PESO) VALUES (1, 100, 7, :P1, 50, 1)"),
         {chaveCTe(7)});
    exec(c, QStringLiteral("INSERT INTO CTE (EMPRESA, NUMERO, TRANSACAO, MODALIDADE, TIPOSERVICO, FORMAPGTO, ESPECIE, CTE, "
                           "CHAVE, EMISSAO, PREVISAO, EMITENTE, REMETENTE, TOMADOR, DESTINATARIO, PRODUTO, USUARIO, TERMINAL, "
                           "USUARIO_DATA, USUARIO_HORA, CIDADE_ORIGEM, CIDADE_DESTINO, ESCRITURACAO_FISCAL, "
                           "ESCRITURACAO_CONTABIL) VALUES (1, 7, 1, 1, 1, 1, 1, 7, :P1, '2014-05-02', '2014-05-03', 1, 10, 10, "
                           "13, 1, 'JOAO', 'CAIXA01', '2014-05-02', '10:00:00', 1, 4, 0, 0)"),
         {chaveCTe(7)});
    // company 2's manifest of the same number: nothing of it may show in company 1's
    exec(c, QStringLiteral("INSERT INTO MDFE_DESCARGA (EMPRESA, NUMERO, CIDADE, CHAVENFE) VALUES (2, 100, 3, :P1)"),
         {chaveNFe(99)});
}

} // namespace mdfesemente
