// The registers a payable needs, over the sale's ones: a supplier (20) with
// its account, the company's payable, settlement, interest and discount
// accounts, a movement account (1) with its chart account, the cost centre
// 1, a species that posts to the cash book (1) and one that does not (2),
// plans "30-60" of 3 instalments (2) and the sale's "30-60-90" (1) at a
// daily interest of 0.33 %, and a payable of 1,000.00 in one instalment
// (bill 1, due 10/05/2024) of company 1; company 2 has a bill of its own (2).
#pragma once

#include "tests/sales/orders_logic/order_seed.h"

namespace semente_pagar
{

// The seed builds its rows in layers: the registers, then payables with their instalments, then
// the generators. The constants name the codes that the SQL texts write as plain numbers, so
// changing a constant means changing the matching text as well. `cadastros` is the complete seed;
// `registros` and `pagar` can be called separately by a test that wants other payables, but
// `registros` has to come first, because a payable refers to supplier 20, plan 1 and account 710.
// The connection is the caller's throughout.
constexpr int kFornecedor = 20;
constexpr int kFatura = 1;
constexpr int kFaturaOutraEmpresa = 2;
constexpr int kConta = 1;
constexpr int kPlanoFornecedor = 700;
constexpr int kPlanoDespesa = 710;
constexpr int kPlanoCaixa = 300;
constexpr int kPlanoJuro = 720;
constexpr int kPlanoDesconto = 730;
constexpr int kPlanoBaixa = 740;

inline void registros(Connection &c)
{
    // The sale's registers come first because the UPDATE statements below change rows this
    // function does not insert; on a missing row they would change nothing and raise no error.
    semente::cadastros(c);
    // Adjacent string literals are joined into one, and a comma ends each statement, so a
    // forgotten comma would fuse two statements. The order counts too: the chart accounts come
    // before the company, supplier and movement account that name them, and the UPDATE of
    // FORMAPGTO runs before plan 2 is inserted with its own rate.
    for (const char *sql : {
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 300, '1.1.1.01', '2026-01-01', 'S', 'A', 'S', 'CAIXA GERAL')",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 700, '2.1.1.01', '2026-01-01', 'S', 'A', 'S', 'FORNECEDORES')",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 710, '4.1.1.01', '2026-01-01', 'S', 'A', 'S', 'DESPESAS GERAIS')",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 720, '4.2.1.01', '2026-01-01', 'S', 'A', 'S', 'JUROS PAGOS')",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 730, '3.2.1.01', '2026-01-01', 'S', 'A', 'S', 'DESCONTOS OBTIDOS')",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 740, '2.1.1.02', '2026-01-01', 'S', 'A', 'S', 'PAGAMENTOS')",
             "UPDATE EMPRESA SET PLANO_PAGAR = 710, PLANO_BAIXA_PAGAR = 740, PLANO_JURO_PAGAR = 720, "
             "PLANO_DESCONTO_PAGAR = 730 WHERE EMPRESA = 1",
             "INSERT INTO CENTRO_CUSTO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 1, 'GERAL')",
             "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE, "
             "PLANO_CONTAS, FORMAPGTO, ESPECIE, EMAIL) VALUES (1, 20, 'DISTRIBUIDORA <SUL> & CIA', 'DIST SUL', "
             "'2026-01-01', 'RUA C', 'CENTRO', '80.000-000', 7, 700, 1, 1, 'compras@sul.example')",
             "INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ENCERRADA, PLANO_CONTAS, "
             "ABERTURA, CHEQUE) VALUES (1, 1, '1234-5', 'BANCO GERAL', 'N', 300, '2024-01-01', 100)",
             "UPDATE ESPECIE SET BAIXA = 'S', LANCAR_CAIXA = 'S', LANCAR_CHEQUE = 'N', CONTA_CORRENTE = 1 "
             "WHERE ESPECIE = 1",
             "UPDATE ESPECIE SET BAIXA = 'S', LANCAR_CAIXA = 'N', LANCAR_CHEQUE = 'N', CONTA_CORRENTE = 1 "
             "WHERE ESPECIE = 2",
             "UPDATE FORMAPGTO SET JURO_MORA = 0.33",
             "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS, JURO_MORA) "
             "VALUES (2, 1, 'N', '30/60', 3, '30-60', 0.33)",
         })
        semente::exec(c, QString::fromLatin1(sql));
}

// a payable of the company with one instalment per amount, bills pagar * 10 + k
// (the first payable's first bill is 1 when `primeiraFatura` is given)
inline void pagar(Connection &c, int empresa, int pagar, const std::vector<const char *> &valores,
                  const char *vencimento = "2024-05-10", int primeiraFatura = 0, const char *titulo = "NF100")
{
    // The total is summed from the instalments, so the header and its bills cannot disagree.
    Decimal total;
    for (const char *v : valores)
        total += Decimal::fromString(QString::fromLatin1(v));
    Query q(&c);
    q.setSQL(QStringLiteral("INSERT INTO PAGAR (PAGAR, EMPRESA, FORNECEDOR, TITULO, PARCELAS, EMISSAO, TOTAL, PLANO, "
                            "ESPECIE, COMPRA, CENTROCUSTO, PLANO_CONTAS, ANOTACAO) VALUES (:PAGAR, :EMPRESA, 20, "
                            ":TITULO, :PARCELAS, '2024-04-10', :TOTAL, 1, 1, 0, 1, 710, 'REF: NF100')"));
    q.setParam(QStringLiteral("PAGAR"), pagar);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("TITULO"), QString::fromLatin1(titulo));
    q.setParam(QStringLiteral("PARCELAS"), int(valores.size()));
    q.setParam(QStringLiteral("TOTAL"), QVariant::fromValue(total));
    q.ExecSQL();
    for (int k = 1; k <= int(valores.size()); ++k) {
        Query p(&c);
        p.setSQL(QStringLiteral("INSERT INTO PAGAR_PARCELA (FATURA, PAGAR, PARCELA, VALOR, VENCIMENTO, DIAS, "
                                "VALOR_PAGO, VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO) VALUES (:FATURA, :PAGAR, "
                                ":PARCELA, :VALOR, :VENCIMENTO, 30, 0, 0, 0, 0)"));
        // Zero stands for "not given". A given number replaces the first bill's alone; later
        // instalments keep the pagar * 10 + k form.
        p.setParam(QStringLiteral("FATURA"), primeiraFatura && k == 1 ? primeiraFatura : pagar * 10 + k);
        p.setParam(QStringLiteral("PAGAR"), pagar);
        p.setParam(QStringLiteral("PARCELA"), k);
        p.setParam(QStringLiteral("VALOR"), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(valores[size_t(k - 1)]))));
        // Instalments fall one calendar month apart: 2024-05-10, then 2024-06-10. addMonths moves
        // a day the month lacks back to its last day, so 31 January is followed by 29 February in
        // 2024.
        p.setParam(QStringLiteral("VENCIMENTO"), QDate::fromString(QString::fromLatin1(vencimento), Qt::ISODate).addMonths(k - 1));
        p.ExecSQL();
    }
}

inline void cadastros(Connection &c)
{
    registros(c);
    // The number is passed in so that the bill is 1, as the tests expect, instead of the computed
    // 11.
    pagar(c, 1, 1, {"1000.00"}, "2024-05-10", kFatura);
    pagar(c, 2, 2, {"500.00"}, "2024-05-10", kFaturaOutraEmpresa, "OUTRA");
    // The generators are moved past the keys written by hand above, so records numbered from them
    // do not collide with payables 1 and 2 or their bills.
    semente::exec(c, QStringLiteral("SET GENERATOR GEN_PAGAR TO 100"));
    semente::exec(c, QStringLiteral("SET GENERATOR GEN_PAGAR_FATURA TO 1000"));
}

} // namespace semente_pagar
