// Open instalments for the return benchmarks: one title of company 1
// (customer 10) with `n` instalments of 100,00 numbered from `primeira`
// (the title takes that number too), written in one transaction.
#pragma once

#include "core/data/connection.h"
#include "core/data/query.h"

namespace medicao
{

inline void ParcelasAbertas(Connection &c, int primeira, int n, int banco, const QVariant &codigoCobranca = QVariant())
{
    TransactionScope ts(c);
    Query r(&c);
    r.setSQL(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, "
                            "ESPECIE, PLANO_CONTAS, PEDIDO) VALUES (:R, 1, 10, 'LOTE', '2026-12-01', 0, 1, 1, "
                            "100, 0)"));
    r.setParam(QStringLiteral("R"), primeira);
    r.ExecSQL();
    Query p(&c);
    p.setSQL(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                            "VALOR_RECEBIDO, VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO, CODIGO_COBRANCA) "
                            "VALUES (:F, :R, 1, 100, '2026-12-31', 30, 0, 0, 0, :B, :C)"));
    for (int i = 0; i < n; ++i) {
        p.setParam(QStringLiteral("F"), primeira + i);
        p.setParam(QStringLiteral("R"), primeira);
        p.setParam(QStringLiteral("B"), banco);
        p.setParam(QStringLiteral("C"), codigoCobranca);
        p.ExecSQL();
    }
    ts.commit();
}

} // namespace medicao
