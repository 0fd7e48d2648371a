// The month's tax assessment: the adjustments by operation and the balance
// (pure), then the run on a database: the ICMS, PIS and COFINS rows of a
// month without invoices at 0, the quarter's revenue for IRPJ and CSLL in
// March only (every invoice, goods and services, each at its presumed-profit
// rate), the invoices that count (not cancelled, no receipt, regular
// situations; inbound by entry date), the PIS and COFINS of the invoices'
// federal rows, an adjustment of an unknown operation told and left out,
// another company's rows untouched, and a failure leaving the month as it was.
#include "tests/support/register_db.h"

#include "taxbooks/assessment/assessment_form.h"
#include "taxbooks/assessment/assessment_run.h"
#include "taxbooks/taxbooks_registration.h"

#include "core/access/form_launcher.h"
#include "core/ui/form_driver.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <ostream>

// Checks the month's tax assessment at three levels: the arithmetic on a row in memory, the run on
// a database, and the form that starts the run. The database tests insert invoices, book rows and
// adjustment entries by plain SQL, run a period of 2024 and read the resulting rows back as text
// joined by "|". The fixed amounts of the helpers let a sum show how many invoices were counted.
// The printer stays outside the unnamed namespace so that googletest finds it for QString and
// shows readable text on a failure.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

using C = ColunaApuracao;
// Amounts start as text so that they stay exact decimals and never pass through a binary
// floating-point value.
Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }
// an amount without trailing zeros ("2.97", "0")
QString numero(const Decimal &v)
{
    QString t = v.toString();
    // Zeros are cut only behind a decimal point; without this test "100" would shrink to "1".
    // "20.40" gives "20.4", and "0.00" gives "0." and then, with the point removed, "0".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

TEST(ApuracaoCalculo, AdjustmentsGoToTheirColumnAndTheBalanceTakesCreditsLessDebits)
{
    // Each case has an inbound tax (credit), an outbound tax (debit) and one adjustment of 100;
    // operation 0 means no adjustment. For "estorno de créditos", 150 of credit less the 100
    // reversed leaves a credit balance of 50.
    const struct {
        const char *nome;
        int operacao;
        const char *entrada, *saida;
        C coluna;
        const char *devedor, *credor;
    } casos[] = {
        {"créditos iguais aos débitos", 0, "18", "18", C::ExtraApuracao, "0", "0"},
        {"estorno de débitos de 100", 2, "0", "0", C::EstornoDebitos, "0", "100"},
        {"outros créditos", 1, "0", "30", C::OutrosCreditos, "0", "70"},
        {"outros débitos", 3, "0", "0", C::OutrosDebitos, "100", "0"},
        {"estorno de créditos", 4, "150", "0", C::EstornoCreditos, "0", "50"},
        {"outros acréscimos", 6, "0", "0", C::OutrosAcrescimos, "100", "0"},
        {"saldo anterior", 12, "0", "40", C::SaldoAnterior, "0", "60"},
        {"deduções fora do saldo", 5, "0", "0", C::OutrasDeducoes, "0", "0"},
        {"extra-apuração fora do saldo", 38, "0", "0", C::ExtraApuracao, "0", "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        LinhaApuracao l;
        l[C::EntradaImposto] = d(c.entrada);
        l[C::SaidaImposto] = d(c.saida);
        // The adjustments go in before the balance is worked out, since the balance reads the
        // columns they fill. The list returned holds the adjustments that found no column, so it
        // must be empty here.
        const std::vector<AjusteApuracao> feitos =
            AplicarAjustes(l, c.operacao ? std::vector<AjusteApuracao>{{1, QDate(2024, 3, 5), c.operacao, d("100")}}
                                         : std::vector<AjusteApuracao>{});
        EXPECT_TRUE(feitos.empty());
        CalcularSaldoApuracao(l);
        // Walks the columns by their enum values, so it relies on their order and on the names
        // list having the same order. The four balance columns are skipped here and compared one
        // by one below. All others must be 0 except the case's own, which catches an amount booked
        // in two places.
        for (int i = int(C::OutrosCreditos); i <= int(C::ExtraApuracao); ++i) {
            const C col = C(i);
            if (col == C::DevedorPeriodo || col == C::DevedorFinal || col == C::CredorPeriodo || col == C::CredorFinal)
                continue;
            EXPECT_EQ(l[col], c.operacao && col == c.coluna ? d("100") : Decimal()) << NomesColunasApuracao()[i];
        }
        // Period and final balance are equal in every case, also with a balance brought forward:
        // 100 less 40 of debits gives 60 in both.
        EXPECT_EQ(l[C::DevedorPeriodo], d(c.devedor));
        EXPECT_EQ(l[C::DevedorFinal], d(c.devedor));
        EXPECT_EQ(l[C::CredorPeriodo], d(c.credor));
        EXPECT_EQ(l[C::CredorFinal], d(c.credor));
    }
    LinhaApuracao l;
    // Operation 7 has no column: the entry comes back to the caller and the row stays equal to a
    // fresh one.
    const auto fora = AplicarAjustes(l, {{9, QDate(2024, 3, 5), 7, d("10")}});
    ASSERT_EQ(fora.size(), 1u);
    EXPECT_EQ(fora.front().numero, 9);
    EXPECT_EQ(l.valores, LinhaApuracao{}.valores);
}

// Fixture of the database tests. The helpers write directly to the tables, so a test decides
// exactly which rows an invoice has; apurar() runs company 1 and linha() reads one tax's row back.
class ApuracaoImpostos : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        RegistrarFormulariosEscritaFiscal();
        // Operation 7 is added only so that adjustment 2 can point to one the run does not handle.
        // Adjustment 1 uses operation 2, the reversal of debits, which it does handle.
        for (const char *sql : {
                 "INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 1, 'ICMS')",
                 "INSERT INTO IMPOSTO_OPERACAO (CODIGO, DESCRICAO) VALUES (7, 'SEM TRATAMENTO')",
                 "INSERT INTO IMPOSTO_AJUSTE (EMPRESA, CODIGO, DESCRICAO, IMPOSTO, OPERACAO) VALUES (1, 1, 'ESTORNO', 1, 2)",
                 "INSERT INTO IMPOSTO_AJUSTE (EMPRESA, CODIGO, DESCRICAO, IMPOSTO, OPERACAO) VALUES (1, 2, 'OUTRA', 1, 7)",
             })
            exec(QString::fromLatin1(sql));
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    // an outbound invoice of a total without book rows
    void nota(int numero, const char *emissao, const char *total, const char *cancelada = "N", int cupom = 0,
              int situacao = 0, int empresa = 1, const char *ipi = "0", const char *st = "0")
    {
        // Each arg() call fills the lowest placeholders still open, so the calls must keep the
        // order of the numbering. %2 stands twice and gives NUMERO and NF the same value.
        exec(QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, NF, EMISSAO, CANCELADA, CUPOM, SITUACAO_DOCUMENTO, "
                            "CLIENTE, TRANSACAO, MODELO, ROMANEIO, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, "
                            "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, TOTAL, IPI, ICMS_SUBSTITUICAO) VALUES (%1, %2, %2, "
                            "'%3', '%4', %5, %6, 1, 1, 36, 0, 1, 0, '9', 'X', 'X', '2024-01-01', '10:00:00', %7, %8, %9)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(QLatin1String(emissao), QLatin1String(cancelada))
                 .arg(cupom)
                 .arg(situacao)
                 .arg(QLatin1String(total), QLatin1String(ipi), QLatin1String(st)));
    }
    // an outbound invoice with one ICMS row (accounting value = total, base 100, ICMS 18) and its PIS row
    void saida(int numero, const char *emissao, const char *valor, const char *cancelada = "N", int cupom = 0,
               int situacao = 0, int empresa = 1)
    {
        nota(numero, emissao, valor, cancelada, cupom, situacao, empresa);
        // Base 100, ICMS 18, exempt 1 and others 2 do not depend on the invoice's value: two
        // counted invoices give 200, 36, 2 and 4.
        exec(QStringLiteral("INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, "
                            "BASE_CALCULO, VALOR_ICMS, ISENTAS, OUTRAS) VALUES (%1, %2, 1, 5102, %3, 100, 18, 1, 2)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(QLatin1String(valor)));
        // Tax 4 is PIS: 90 at 1.65 % is 1.485, so two invoices give 2.97. No row is written for
        // COFINS, tax 5.
        exec(QStringLiteral("INSERT INTO NF_SAIDA_FEDERAL (EMPRESA, NUMERO, IMPOSTO, CST, CFOP, ALIQUOTA, VLR_BC, "
                            "VLRTOTAL) VALUES (%1, %2, 4, 1, 5102, 1.65, 90, 1.485)")
                 .arg(empresa)
                 .arg(numero));
    }
    void entrada(int numero, const char *data, int situacao = 0)
    {
        // The issue date lies far outside the tested periods, so only the entry date can bring the
        // purchase into a month.
        exec(QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, NF, EMISSAO, ENTRADA, SITUACAO_DOCUMENTO, "
                            "FORNECEDOR) VALUES (1, %1, %1, '2000-01-01', '%2', %3, 1)")
                 .arg(numero)
                 .arg(QLatin1String(data))
                 .arg(situacao));
        exec(QStringLiteral("INSERT INTO NF_ENTRADA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, "
                            "BASE_CALCULO, VALOR_ICMS) VALUES (1, %1, 1, 1102, 50, 50, 6)")
                 .arg(numero));
    }
    void lancamento(int numero, int ajuste, const char *data, const char *valor)
    {
        // The columns put the date before the adjustment, unlike the helper's parameters, and the
        // arg() calls follow the columns.
        exec(QStringLiteral("INSERT INTO IMPOSTO_LANCAMENTO (EMPRESA, NUMERO, DATA, AJUSTE, VALOR) VALUES (1, %1, '%2', %3, %4)")
                 .arg(numero)
                 .arg(QLatin1String(data))
                 .arg(ajuste)
                 .arg(QLatin1String(valor)));
    }
    ResultadoApuracao apurar(const QDate &de, const QDate &ate)
    {
        // User, terminal, date and time are fixed so that a test can find them again in the saved
        // rows.
        return ApurarImpostos(dm.CONEXAO, 1, de, ate, {QStringLiteral("ANA"), QStringLiteral("CAIXA01"), QDate(2024, 4, 1),
                                                       QStringLiteral("10:00:00")});
    }
    // the row of a tax: the named columns joined by "|" (empty: no row)
    QString linha(int mes, int imposto, const char *colunas, int empresa = 1)
    {
        ::Query q(&dm.CONEXAO);
        // The year is fixed, so a period outside 2024 would read as having no row. The column list
        // goes in as plain SQL text.
        q.setSQL(QStringLiteral("SELECT %1 FROM IMPOSTO_APURACAO WHERE EMPRESA = %2 AND ANO = 2024 AND MES = %3 AND "
                                "IMPOSTO = %4")
                     .arg(QLatin1String(colunas))
                     .arg(empresa)
                     .arg(mes)
                     .arg(imposto));
        q.Open();
        // An empty text means no row at all, which differs from a row of zeros ("0|0").
        if (q.IsEmpty())
            return QString();
        QStringList r;
        // A null becomes "-", so a column never filled is not taken for a stored 0.
        for (const QVariant &v : q.rows().front())
            r << (dbvalue::isNull(v) ? QStringLiteral("-") : numero(dbvalue::toDecimal(v)));
        return r.join(QLatin1Char('|'));
    }
    QString todas(int mes, int imposto)
    {
        QStringList c;
        for (const char *n : NomesColunasApuracao())
            c << QString::fromLatin1(n);
        // The temporary byte array lives until the end of this full expression, so the pointer is
        // valid throughout the call.
        return linha(mes, imposto, c.join(QLatin1Char(',')).toLatin1().constData());
    }
};

TEST_F(ApuracaoImpostos, AMonthWithoutInvoicesGivesZeroRowsAndNoQuarterOutsideItsEnd)
{
    const ResultadoApuracao r = apurar(QDate(2024, 4, 1), QDate(2024, 4, 30));
    // April closes no quarter, so only PIS (4), COFINS (5) and ICMS (1) are run; 6 and 7 get no
    // row, not even one of zeros.
    EXPECT_EQ(r.impostos, (std::vector<int>{4, 5, 1}));
    QStringList zeros;
    for (int i = 0; i < kColunasApuracao; ++i)
        zeros << QStringLiteral("0");
    for (int imposto : {1, 4, 5})
        EXPECT_EQ(todas(4, imposto), zeros.join(QLatin1Char('|'))) << imposto;
    EXPECT_TRUE(linha(4, 6, "SAIDA_VLRCONTABIL").isEmpty());
    EXPECT_TRUE(linha(4, 7, "SAIDA_VLRCONTABIL").isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT USUARIO_NOME || '|' || USUARIO_TERMINAL FROM IMPOSTO_APURACAO WHERE "
                                    "IMPOSTO = 1")).toString(),
              QStringLiteral("ANA|CAIXA01"));
}

TEST_F(ApuracaoImpostos, TheInvoicesThatCountAndTheQuarterAndTheAdjustments)
{
    saida(1, "2024-01-10", "1000");          // January: only the quarter's revenue
    saida(2, "2024-03-05", "200");
    saida(3, "2024-03-06", "300", "S");      // cancelled
    saida(4, "2024-03-07", "400", "N", 123); // a fiscal receipt
    // Situations 2 to 5 become invoices 12 to 15, clear of the other numbers used here.
    for (int s = 2; s <= 5; ++s)
        saida(10 + s, "2024-03-08", "500", "N", 0, s); // cancelled, denied, voided
    saida(20, "2024-03-09", "600", "N", 0, 8);         // special regime: counts
    saida(30, "2024-03-09", "700", "N", 0, 0, 2);      // another company
    entrada(1, "2024-03-02");
    entrada(2, "2024-04-01"); // entered in April
    // Entry 1 reverses debits and is counted, entry 2 has the unhandled operation 7, and entry 3
    // falls outside March.
    lancamento(1, 1, "2024-03-10", "100");
    lancamento(2, 2, "2024-03-11", "5");
    lancamento(3, 1, "2024-04-10", "999"); // another month
    // Leftovers of an earlier run: company 1's row of tax 9 must disappear although the run does
    // not produce that tax, while company 2's row of the same month must survive.
    exec(QStringLiteral("INSERT INTO IMPOSTO_APURACAO (EMPRESA, MES, ANO, IMPOSTO) VALUES (1, 3, 2024, 9)"));
    exec(QStringLiteral("INSERT INTO IMPOSTO_APURACAO (EMPRESA, MES, ANO, IMPOSTO) VALUES (2, 3, 2024, 1)"));

    const ResultadoApuracao r = apurar(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(r.impostos, (std::vector<int>{7, 6, 4, 5, 1}));
    // The numbers in brackets belong to the log and are not the tax codes of the list above: CSLL
    // is [5] here and 6 there. The padding is part of the compared text, and ICMS has no line.
    EXPECT_EQ(r.log, (QStringList{QStringLiteral("[1] IRRPJ - Imposto Renda      OK"),
                                  QStringLiteral("[5] CSLL - Contribuição Social OK"),
                                  QStringLiteral("[6] PIS - Pis/Pasep            OK"),
                                  QStringLiteral("[7] COFINS - COFINS            OK")}));
    // Stops the test if the list is empty, since front() on an empty vector is undefined.
    ASSERT_EQ(r.semTratamento.size(), 1u);
    EXPECT_EQ(r.semTratamento.front().numero, 2);
    // the quarter: 1000 of January, 200 and 600 of March, goods at the law's 8 % and 12 %
    EXPECT_EQ(linha(3, 7, "SAIDA_VLRCONTABIL, SAIDA_BC, SAIDA_IMPOSTO"), QStringLiteral("1800|144|0"));
    // 1800 is 1000 + 200 + 600; 8 % of it is 144 for IRPJ (7) and 12 % is 216 for CSLL (6).
    EXPECT_EQ(linha(3, 6, "SAIDA_VLRCONTABIL, SAIDA_BC, SAIDA_IMPOSTO"), QStringLiteral("1800|216|0"));
    // PIS from the federal rows of the two invoices that count; COFINS has none
    EXPECT_EQ(linha(3, 4, "SAIDA_VLRCONTABIL, SAIDA_BC, SAIDA_IMPOSTO, DEVEDOR_PERIODO, DEVEDOR_FINAL"),
              QStringLiteral("800|180|2.97|2.97|2.97"));
    // The 800 appears without any COFINS row, so the accounting value does not come from the
    // federal rows; base and tax do, and stay 0.
    EXPECT_EQ(linha(3, 5, "SAIDA_VLRCONTABIL, SAIDA_BC, SAIDA_IMPOSTO"), QStringLiteral("800|0|0"));
    // ICMS: inbound 6, outbound 36, a reversal of debits of 100: a credit of 70
    EXPECT_EQ(linha(3, 1, "ENTRADA_VLRCONTABIL, ENTRADA_IMPOSTO, SAIDA_VLRCONTABIL, SAIDA_BC, SAIDA_IMPOSTO, "
                          "SAIDA_ISENTAS, SAIDA_OUTRAS, OUTROS_CREDITOS, ESTORNO_DEBITOS, CREDOR_PERIODO, CREDOR_FINAL, "
                          "DEVEDOR_FINAL"),
              QStringLiteral("50|6|800|200|36|2|4|0|100|70|70|0"));
    // the month's old rows are gone; another company's stay
    EXPECT_TRUE(linha(3, 9, "IMPOSTO").isEmpty());
    EXPECT_EQ(linha(3, 1, "IMPOSTO", 2), QStringLiteral("1"));
}

TEST_F(ApuracaoImpostos, TheQuarterTakesEveryInvoiceGoodsAndServicesEachAtItsPresumption)
{
    // an NF-e of goods with IPI and ST and its book row; a service order's invoice and a billing run's, no book rows
    saida(1, "2024-02-10", "246.81");
    // Set afterwards because saida() leaves both at 0. They are part of the invoice's total but
    // not of the revenue.
    exec(QStringLiteral("UPDATE NF_SAIDA SET IPI = 3.70, ICMS_SUBSTITUICAO = 4.89 WHERE NUMERO = 1"));
    nota(2, "2024-03-05", "254.70");
    // 2 x 130 - 5.30 = 254.70, the whole total of the invoice, so nothing of it is left to count
    // as goods.
    exec(QStringLiteral("INSERT INTO NF_SAIDA_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, QTD, VALOR, DESCONTO, CFOP) "
                        "VALUES (1, 2, 1, 1, 2, 130, 5.30, 5933)"));
    nota(3, "2024-03-20", "80");
    exec(QStringLiteral("INSERT INTO NF_SAIDA_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, QTD, VALOR, DESCONTO, CFOP) "
                        "VALUES (1, 3, 1, 1, 1, 80, 0, 5933)"));
    nota(4, "2024-03-21", "99", "S"); // cancelled
    // The service row of a cancelled invoice must stay out too, so services cannot be summed
    // without looking at the invoice.
    exec(QStringLiteral("INSERT INTO NF_SAIDA_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, QTD, VALOR, DESCONTO, CFOP) "
                        "VALUES (1, 4, 1, 1, 1, 99, 0, 5933)"));
    // goods 246,81 - 3,70 - 4,89 = 238,22; services 254,70 + 80 = 334,70
    const struct {
        const char *nome;
        const char *aliquotaBc; // the register's goods rate (null: the law's)
        int imposto;
        // Revenue, then presumed base. Revenue is 238.22 + 334.70 = 572.92. Services give 107.104
        // (32 %) in all three cases; goods add 19.0576 at 8 %, 28.5864 at 12 % or 3.81152 at 1.6
        // %, so the register's rate changes the goods part only.
        const char *esperado;
    } casos[] = {
        {"IRPJ at the law's 8 %", nullptr, 7, "572.92|126.1616"},
        {"CSLL at the law's 12 %", nullptr, 6, "572.92|135.6904"},
        {"IRPJ at the register's 1,6 %", "1.6", 7, "572.92|110.91552"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // Removes the rate of the case before; with no register row for the tax, the law's rate
        // applies.
        exec(QStringLiteral("DELETE FROM IMPOSTO_CADASTRO WHERE CODIGO IN (6, 7)"));
        if (k.aliquotaBc)
            exec(QStringLiteral("INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO, ALIQUOTA_BC) VALUES "
                                "(1, %1, 'IRPJ-LP', %2)")
                     .arg(k.imposto)
                     .arg(QLatin1String(k.aliquotaBc)));
        // The same month is run once per case, each run replacing the rows of the last.
        apurar(QDate(2024, 3, 1), QDate(2024, 3, 31));
        EXPECT_EQ(linha(3, k.imposto, "SAIDA_VLRCONTABIL, SAIDA_BC"), QString::fromLatin1(k.esperado));
    }
}

// A purchase typed without its book rows (its SPED button never pressed) is
// booked by the run through the inbound builder before the sums are read
TEST_F(ApuracaoImpostos, APurchaseWithoutBookRowsGetsThemBeforeTheSums)
{
    entrada(1, "2024-05-02"); // with its book row: 50 at 6
    // Only the header and, below, its item are written; the missing book row is what makes the run
    // build one.
    exec(QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, NF, EMISSAO, ENTRADA, SITUACAO_DOCUMENTO, FORNECEDOR, "
                        "TOTAL_PRODUTOS, TOTAL) VALUES (1, 7, 7, '2024-05-03', '2024-05-03', 0, 1, 120, 120)"));
    // 10 x 12 = 120, and 12 % of the base of 120 is 14.40 of ICMS.
    exec(QStringLiteral("INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, TOTAL, CFOP, "
                        "ALIQUOTA, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, "
                        "ALIQUOTA_IPI, ALIQUOTA_SUBSTITUICAO, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, "
                        "BASE_CALCULO_IPI, BASE_CALCULO_ST) VALUES (1, 7, 1, 1, 10, 12, 0, 120, 1102, 1, 0, 50, 50, 49, "
                        "12, 0, 0, 0, 0, 120, 0, 0, 0, 0)"));
    const ResultadoApuracao r = apurar(QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_TRUE(r.log.contains(QStringLiteral("Gerando Escrituração Fiscal Lançamento Número:7")))
        << r.log.join(QLatin1Char('|')).toStdString();
    // A purchase that already has its book row is not built again. contains() on the list compares
    // whole lines, so a longer number starting with 1 would not match.
    EXPECT_FALSE(r.log.contains(QStringLiteral("Gerando Escrituração Fiscal Lançamento Número:1")));
    // 50 + 120 = 170 of value and base, and 6 + 14.40 = 20.40 of tax.
    EXPECT_EQ(linha(5, 1, "ENTRADA_VLRCONTABIL, ENTRADA_BC, ENTRADA_IMPOSTO"), QStringLiteral("170|170|20.4"));
    // Booked exactly once: a second row of the same value would make this 240.
    EXPECT_EQ(numero(dbvalue::toDecimal(
                  scalar(QStringLiteral("SELECT SUM(VALOR_CONTABIL) FROM NF_ENTRADA_ESCRITURA WHERE NUMERO = 7")))),
              QStringLiteral("120"));
}

TEST_F(ApuracaoImpostos, AFailureLeavesTheMonthAsItWas)
{
    saida(2, "2024-03-05", "200");
    apurar(QDate(2024, 3, 1), QDate(2024, 3, 31));
    const QString antes = todas(3, 1);
    // Changes what a complete run would write. Without this invoice, equal rows afterwards would
    // not show whether the failed run was undone.
    saida(5, "2024-03-06", "300");
    // The exception must exist before the trigger that names it.
    exec(QStringLiteral("CREATE EXCEPTION E_APURACAO_TESTE 'falha de teste'"));
    ::Query t(&dm.CONEXAO);
    t.setParamCheck(false);
    // Fails on tax 5, which the March run lists after 7, 6 and 4, so the failure comes with part
    // of the work already done.
    t.setSQL(QStringLiteral("CREATE TRIGGER T_APURACAO_TESTE FOR IMPOSTO_APURACAO BEFORE INSERT AS BEGIN "
                            "IF (NEW.IMPOSTO = 5) THEN EXCEPTION E_APURACAO_TESTE; END"));
    t.ExecSQL();
    EXPECT_THROW(apurar(QDate(2024, 3, 1), QDate(2024, 3, 31)), DbError);
    EXPECT_EQ(todas(3, 1), antes);
    // All five taxes of the first run are still there: the removal of the old rows was undone
    // along with the inserts.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM IMPOSTO_APURACAO WHERE MES = 3")).toInt(), 5);
}

TEST_F(ApuracaoImpostos, TheFormRunsTheWorkingPeriodAndTellsWhatItLeftOut)
{
    // Adjustment 2 leads to operation 7, so the form has something to report.
    lancamento(2, 2, "2024-05-11", "5");
    // The form takes its period from these two texts, in day/month/year order, so they are set
    // before it opens.
    DataInicial = QStringLiteral("01/05/2024");
    DataFinal = QStringLiteral("31/05/2024");
    // Queued before the form is opened, since it runs inside the modal window. OK starts disabled;
    // Return in the final date has to come before the click.
    FormDriver::onNextModal([](FormDriver &dr) {
        EXPECT_EQ(dr.form().windowTitle(), QStringLiteral("Apuração"));
        EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtDTFinal"))->text(), QStringLiteral("31/05/2024"));
        EXPECT_FALSE(dr.find<QPushButton>(QStringLiteral("cmdOK"))->isEnabled());
        dr.focus(QStringLiteral("txtDTFinal"));
        dr.key(Qt::Key_Return);
        dr.click(QStringLiteral("cmdOK"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmProcessarImposto")));
    // The entry left out is told first, by number and amount, and does not stop the run: the
    // closing message still follows.
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{QStringLiteral("Operação Sem Tratamento !!!\nLançamento :2\nValor R$: 5,00"),
                           QStringLiteral("Atenção: Gerar o arquivo digital novamente !\n\nConcluído !!!")}));
    // May closes no quarter, so there are three rows: ICMS, PIS and COFINS.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM IMPOSTO_APURACAO WHERE MES = 5")).toInt(), 3);
}

} // namespace
