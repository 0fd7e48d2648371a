// What invoicing an order needs on top of a sale's registers: the NF-e
// model, the company's numbering row (next number 100, series 1), the ICMS
// rate of 18 %, the tax group 1 with its tax sets for both transactions of
// the sale (PR to PR, CFOP 5102, PIS 1.65 %, COFINS 7.6 %, IPI 10 %) and
// the fiscal message 3 they carry.
#pragma once

#include "tests/sales/orders_logic/order_seed.h"

#include "sales/order_approval.h"
#include "sales/order_totals.h"

#include <QDate>

namespace semente
{

constexpr int kNumeroInicial = 100;

inline void faturamento(Connection &c)
{
    for (const char *sql : {
             "UPDATE OR INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NOTA FISCAL ELETRONICA') "
             "MATCHING (CODIGO)",
             "INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (1, 36, '1', 100)",
             "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) "
             "VALUES (1, 'ICMS 18', 18, 'N', 'N')",
             "UPDATE OR INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'REVENDA') MATCHING (GRUPO)",
             "INSERT INTO MENSAGEM (MENSAGEM, TEXTO) VALUES (3, 'ICMS CONFORME RICMS')",
         })
        exec(c, QString::fromLatin1(sql));
    for (int transacao : {kTransacaoContabil, kTransacaoSimples}) {
        Query q(&c);
        q.setSQL(QStringLiteral(
            "INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, "
            "ALIQUOTA, CST_ICMS, DESCRICAO, BC_ICMS, CST_PIS, ALIQUOTA_PIS, CST_COFINS, ALIQUOTA_COFINS, CST_IPI, "
            "ALIQUOTA_IPI, MENSAGEM, ALIQUOTA_SUBSTITUICAO, IVA_ALIQUOTA_INTERNA) VALUES (1, :TRANSACAO, 1, 1, 'PR', "
            "'PR', 5102, 1, 0, 'VENDA PR', 100, 1, 1.65, 1, 7.6, 50, 10, 3, 0, 18)"));
        q.setParam(QStringLiteral("TRANSACAO"), transacao);
        q.ExecSQL();
    }
}

// the company's city with its municipality, state and country, as the
// NF-e and NFC-e name them
inline void municipioDaEmpresa(Connection &c)
{
    for (const char *sql : {
             "UPDATE OR INSERT INTO PAISES (CODIGO, DESCRICAO, BANCO_CENTRAL) VALUES (901, 'BRASIL', 1058) "
             "MATCHING (CODIGO)",
             "UPDATE OR INSERT INTO ESTADO (ESTADO, CODIGO, PAIS, NOME) VALUES ('PR', 41, 901, 'PARANA') "
             "MATCHING (ESTADO)",
             "UPDATE OR INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO, ESTADO) VALUES (901, 4115200, 'MARINGA', 41) "
             "MATCHING (CODIGO)",
             "UPDATE CIDADE SET CODIGO_MUNICIPIO = 901 WHERE CIDADE IN (SELECT CIDADE FROM EMPRESA)",
         })
        exec(c, QString::fromLatin1(sql));
}

// the order's totals and its approval by a supervisor, dated `hoje`: true when approved
inline bool aprovar(Connection &c, int pedido, const QDate &hoje)
{
    if (!GravarTotalPedido(c, 1, pedido))
        return false;
    AutorizacaoPedido quem;
    quem.usuario = QStringLiteral("JOAO SILVA");
    quem.terminal = QStringLiteral("CAIXA01");
    quem.supervisor = true;
    return Faturar(c, 1, pedido, quem, hoje).ok;
}

// the carrier 1 and an approved order of the products 101 and 102 (3 ×
// 10.00 and 2 × 5.00) of the sale without accounting, with its registers
// and the invoicing's; false when the approval failed
inline bool pedidoAprovadoParaNota(Connection &c, int pedido, const QDate &hoje)
{
    cadastros(c);
    faturamento(c);
    produto(c, 101);
    produto(c, 102);
    exec(c, QStringLiteral("INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, CIDADE) "
                           "VALUES (1, 'J', 'PROPRIO', 'RUA C', 'CENTRO', '80.000-000', 7)"));
    semente::pedido(c, pedido, kTransacaoSimples);
    item(c, pedido, 1, 101, QStringLiteral("10.00"), QStringLiteral("3"));
    item(c, pedido, 2, 102, QStringLiteral("5.00"), QStringLiteral("2"));
    return aprovar(c, pedido, hoje);
}

} // namespace semente
