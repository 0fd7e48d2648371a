// The settlements' postings tables of both sides on a database made by the
// earlier scripts, with a settlement written before them: the update goes
// in, and the old settlement is still read and reversed (its instalment
// lowered, its row deleted); the cash row it posted, recorded nowhere,
// stays where it is.
#include "cash/payables/reversal_module.h"
#include "receivables/reversal_module.h"

#include "core/data/query.h"
#include "core/data/schema.h"

#include "testdb.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// One row per side. The statements and routines differ, but both sides use the same figures, so
// the test body can hold the expected values itself.
struct LadoMigracao {
    const char *nome;
    const char *script;                 // the update of the side's postings table
    std::vector<const char *> anteriores; // the title, instalment, settlement and cash row written before it
    // Brings the two sides to one signature, since each reversal reads into a record of its own
    // with a different field for the amount.
    Decimal (*valorLido)(Connection &, int empresa, int numero); // the settlement as the reversal reads it
    bool (*estornar)(Connection &, int empresa, int numero);
    const char *valorParcela, *contarBaixas;
};

// In both rows settlement 7 paid 200 of a 500 instalment, and one cash row of 200 goes with it.
// The settlement's number differs from the bill's, which is 1, so a routine that mixed up the two
// would not find its row.
const LadoMigracao kLados[] = {
    {"Receber", "52_receber_baixa_lancamentos.sql",
     {"INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PLANO_CONTAS) "
      "VALUES (1, 1, 10, 'DOC', '2026-11-01', 500, 1, 1, 100)",
      "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, BANCO) "
      "VALUES (1, 1, 1, 500, '2026-12-01', 30, 200, 0)",
      "INSERT INTO RECEBER_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_RECEBIDO, DATA_RECEBIMENTO, CONTA_CORRENTE, "
      "PLANO_CONTAS, ESPECIE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (7, 1, 1, 200, "
      "'2026-12-05', 1, 100, 1, 'Ana', 'Caixa01', '2026-12-05', '10:00:00')",
      "INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, TIPO, CREDITO, DEBITO, "
      "CONCILIADO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, 1, '2026-12-05', 1, 100, "
      "'RECBTO', 'C', 200, 0, 'S', 'Ana', 'Caixa01', '2026-12-05', '10:00:00')"},
     [](Connection &c, int e, int n) { return LerBaixaEstorno(c, e, n).valorRecebido; }, &EstornarBaixa,
     "SELECT VALOR_RECEBIDO FROM RECEBER_PARCELA WHERE FATURA = 1", "SELECT COUNT(*) FROM RECEBER_BAIXA"},
    {"Pagar", "54_pagar_baixa_lancamentos.sql",
     {"INSERT INTO PAGAR (PAGAR, EMPRESA, FORNECEDOR, TITULO, PARCELAS, EMISSAO, TOTAL, PLANO, ESPECIE, "
      "CENTROCUSTO, PLANO_CONTAS) VALUES (1, 1, 20, 'NF1', 1, '2024-04-10', 500, 1, 1, 1, 710)",
      "INSERT INTO PAGAR_PARCELA (FATURA, PAGAR, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_PAGO, BANCO) "
      "VALUES (1, 1, 1, 500, '2024-05-10', 30, 200, 0)",
      "INSERT INTO PAGAR_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_PAGO, DATA_PAGAMENTO, CONTA_CORRENTE, "
      "PLANO_CONTAS, ESPECIE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (7, 1, 1, 200, "
      "'2024-05-12', 1, 710, 1, 'Ana', 'Caixa01', '2024-05-12', '10:00:00')",
      "INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, TIPO, CREDITO, DEBITO, "
      "CONCILIADO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, 1, '2024-05-12', 1, 710, "
      "'PAGTO', 'D', 0, 200, 'S', 'Ana', 'Caixa01', '2024-05-12', '10:00:00')"},
     [](Connection &c, int e, int n) { return LerBaixaPagarEstorno(c, e, n).valorPago; }, &EstornarBaixaPagar,
     "SELECT VALOR_PAGO FROM PAGAR_PARCELA WHERE FATURA = 1", "SELECT COUNT(*) FROM PAGAR_BAIXA"},
};

void PrintTo(const LadoMigracao &l, std::ostream *os) { *os << l.nome; }

// Not built on a database fixture: each run makes its own database, stopped at the schema just
// before the side's script.
class TitleMigration : public ::testing::TestWithParam<LadoMigracao>
{
};

TEST_P(TitleMigration, AnOldSettlementIsReversedAfterTheUpdate)
{
    const LadoMigracao &lado = GetParam();
    const QString script = QString::fromLatin1(lado.script);
    TestDatabase copia;
    // The connection is declared after `copia`, so it is destroyed first, before the database
    // object it came from.
    std::unique_ptr<Connection> anterior = copia.bancoAnterior(ScriptsAnteriores(script, false));
    Connection &c = *anterior;
    // First column of the first row as trimmed text. A query without rows gives an empty text,
    // which fails the comparison with "0" instead of reading past the end.
    auto valor = [&](const char *sql) {
        Query q(&c);
        q.setSQL(QString::fromLatin1(sql));
        q.Open();
        return q.IsEmpty() ? QString() : dbvalue::toString(q.rows()[0][0]).trimmed();
    };
    // Written before the update, so the settlement exists without any row in the postings table
    // the script brings. The statements run in the order listed, title first and cash row last.
    for (const char *sql : lado.anteriores) {
        Query q(&c);
        q.setSQL(QString::fromLatin1(sql));
        q.ExecSQL();
    }

    // The list passed now takes in the script itself. The result must name that script alone,
    // which shows both that it was applied and that none of the earlier ones ran again.
    const schema::Atualizacao feito = schema::atualizarEsquema(c, ScriptsAnteriores(script, true), {});
    ASSERT_EQ(feito.aplicados, QStringList{script});
    // The same connection was in use before the script changed the schema, so what it cached about
    // the tables may be out of date. It is cleared before the reversal runs on it.
    c.clearMetadataCache();

    // The arguments are company 1 and settlement 7. This reads the old row before the reversal
    // deletes it.
    EXPECT_EQ(lado.valorLido(c, 1, 7), Decimal(200));
    ASSERT_TRUE(lado.estornar(c, 1, 7));
    // The instalment's settled amount goes from 200 to 200 - 200 = 0. It is compared as text, so
    // the six decimals of the column count too.
    EXPECT_EQ(valor(lado.valorParcela), QStringLiteral("0.000000"));
    EXPECT_EQ(valor(lado.contarBaixas), QStringLiteral("0"));
    // Still the one row inserted above. A 0 would mean that the reversal removed a cash row it has
    // no link to, and a 2 that it posted a counter-entry.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CAIXA"), QStringLiteral("1"));
}

// The side's name becomes the end of the test's name. GoogleTest asks for letters, digits or
// underscores there, and for no duplicates, so a new row needs a name that fits.
INSTANTIATE_TEST_SUITE_P(Lados, TitleMigration, ::testing::ValuesIn(kLados),
                         [](const ::testing::TestParamInfo<LadoMigracao> &i) { return std::string(i.param.nome); });

} // namespace
