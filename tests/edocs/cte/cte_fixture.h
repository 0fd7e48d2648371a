// Rows of CT-e to build documents from: the places, companies and customers
// of the NF-e tests (nfe_fixture.h), the CT-e settings of company 1, a
// product, a payment form and species, and a CT-e of company 1 from the
// customer 10 (PR, with IE) to customer 13 (RS, without IE), whose service
// runs from Maringá (city 1) to Porto Alegre (city 4).
#pragma once

#include "tests/invoicing/nfe/nfe_fixture.h"

#include <QDate>
#include <QString>

namespace ctefixture {

using nfefixture::exec;

inline constexpr int Emitente = nfefixture::ClientePR;     // 11.222.333/0001-81, IE 9087654321
inline constexpr int Destinatario = nfefixture::ClienteRS; // no IE

inline void Cadastros(Connection &c)
{
    nfefixture::Cadastros(c);
    nfefixture::Produto(c, 1, 1, QStringLiteral("CALCADOS"), {});
    exec(c, QStringLiteral("UPDATE EMPRESA SET CTE_AMBIENTE = '2 - HOMOLOGACAO', CTE_RNTRC = '12345678', "
                           "CTE_APOLICE = 'AP-778899', CTE_WS = 'SP', CTE_VERSAO = '4.00', "
                           "CTE_QRCODE = 'https://dfe-portal.svrs.rs.gov.br/cte/qrCode' WHERE EMPRESA = 1"));
}

struct CTeTeste {
    int empresa = 1;
    int numero = 500;
    int cte = 15;
    QDate emissao = QDate(2014, 5, 20);
    int emitente = Emitente, remetente = Emitente, tomador = Emitente, destinatario = Destinatario;
    int tipoTomador = 0;
    double total = 1000, bc = 1000, icms = 170, pesoReal = 1200.5;
    QStringList chaves = {QStringLiteral("41140512345678000195550010000012341100012348")};
    QVariant status;
};

inline void Gravar(Connection &c, const CTeTeste &t)
{
    exec(c,
         QStringLiteral(
             "INSERT INTO CTE (EMPRESA, NUMERO, TRANSACAO, CFOP, MODALIDADE, TIPOCTE, TIPOSERVICO, FORMAPGTO, ESPECIE, "
             "CTE, EMISSAO, PREVISAO, EMITENTE, REMETENTE, TOMADOR, DESTINATARIO, PRODUTO, TOTAL, BC_ICMS, "
             "ALIQUOTA_ICMS, ICMS, USUARIO, TERMINAL, USUARIO_DATA, USUARIO_HORA, CIDADE_ORIGEM, CIDADE_DESTINO, "
             "ESCRITURACAO_FISCAL, ESCRITURACAO_CONTABIL, TOTAL_MERCADORIA, TIPO_TOMADOR, PESO_REAL, STATUS) "
             "VALUES (?, ?, 1, 5353, 1, 0, 0, 1, 1, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 17, ?, 'TESTE', 'CAIXA01', "
             "'2014-05-20', '10:00:00', 1, 4, 0, 0, ?, ?, ?, ?)"),
         {t.empresa, t.numero, t.cte, t.emissao, t.emissao.addDays(3), t.emitente, t.remetente, t.tomador,
          t.destinatario, t.total, t.bc, t.icms, t.total, t.tipoTomador, t.pesoReal, t.status});
    int seq = 0;
    for (const QString &chave : t.chaves)
        exec(c, QStringLiteral("INSERT INTO CTE_DOCUMENTO (EMPRESA, NUMERO, SEQUENCIA, TIPO, CHAVE) VALUES (?, ?, ?, 'NFE', ?)"),
             {t.empresa, t.numero, ++seq, chave});
}

} // namespace ctefixture
