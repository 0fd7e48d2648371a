// The journal writer and its lookup against a real database.
#include "accounting/journal.h"
#include "core/kernel/area_data_modules.h"

#include "journal_fixture.h"

namespace {

using Journal = JournalDatabase;

const QString kLinha = QStringLiteral(
    "SELECT EMPRESA, DATA, CONTABILIZAR, DOCUMENTO, CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, VALOR, "
    "LCT_USUARIO, LCT_TERMINAL, LCT_DATA, TIPO, TRANSFERIDO, LOTE FROM CONTABIL WHERE LANCAMENTO = :L");

TEST_F(Journal, InserirContabilWritesTheRowWithItsColumnRules)
{
    const int n = InserirContabil(2, QStringLiteral("S"), QDate(2026, 3, 31), QStringLiteral("PD0000042"), 11, 22,
                                  QStringLiteral("pagamento duplicata"), Decimal::fromString(QStringLiteral("10.006")));
    EXPECT_GT(n, 0);
    EXPECT_EQ(LancamentoContabil, n);
    const Row r = linha(kLinha, {n});
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(dbvalue::toInt(r[0]), 2); // the company given, not the working one
    EXPECT_EQ(dbvalue::toDate(r[1]), QDate(2026, 3, 31));
    EXPECT_EQ(dbvalue::toString(r[2]), QStringLiteral("S"));
    EXPECT_EQ(dbvalue::toString(r[3]), QStringLiteral("PD0000042"));
    EXPECT_EQ(dbvalue::toInt(r[4]), 11);
    EXPECT_EQ(dbvalue::toInt(r[5]), 22);
    EXPECT_EQ(dbvalue::toString(r[6]), QStringLiteral("PAGAMENTO DUPLICATA"));
    EXPECT_EQ(dbvalue::toDecimal(r[7]), Decimal::fromString(QStringLiteral("10.01")));
    EXPECT_EQ(dbvalue::toString(r[8]), QStringLiteral("Maria Da Silva"));
    EXPECT_EQ(dbvalue::toString(r[9]), QStringLiteral("Caixa-02 Loja"));
    EXPECT_EQ(dbvalue::toDate(r[10]), QDate::currentDate());
    // database defaults
    EXPECT_EQ(dbvalue::toString(r[11]), QStringLiteral("N"));
    EXPECT_EQ(dbvalue::toString(r[12]), QStringLiteral("N"));
    EXPECT_TRUE(dbvalue::isNull(r[13]));
}

TEST_F(Journal, ValueIsRoundedHalfToEvenToTwoPlaces)
{
    const struct {
        const char *dado, *gravado;
    } casos[] = {{"10.006", "10.01"}, {"0.125", "0.12"}, {"0.135", "0.14"}, {"-2.675", "-2.68"}, {"7", "7"}};
    for (const auto &c : casos) {
        const int n = InserirContabil(1, QStringLiteral("S"), QDate(2026, 1, 5), QString(), 1, 2, QStringLiteral("x"),
                                      Decimal::fromString(QString::fromLatin1(c.dado)));
        EXPECT_EQ(dbvalue::toDecimal(linha(kLinha, {n})[7]), Decimal::fromString(QString::fromLatin1(c.gravado)))
            << c.dado;
    }
}

TEST_F(Journal, NumbersComeFromTheGeneratorAndAreNeverReused)
{
    const int a = NumeroLancamentoContabil(dm.CONEXAO);
    const int b = DMContabil->LancarContabil(1, QStringLiteral("D1"), Decimal::fromString(QStringLiteral("1.005")),
                                             QStringLiteral("h"), 5, 6, QDate(2026, 2, 1));
    EXPECT_EQ(b, a + 1); // a drawn number stays consumed
    const Row r = linha(kLinha, {b});
    EXPECT_EQ(dbvalue::toInt(r[4]), 6); // debit and credit in their own columns
    EXPECT_EQ(dbvalue::toInt(r[5]), 5);
    EXPECT_EQ(dbvalue::toString(r[2]), QStringLiteral("S"));
    EXPECT_EQ(dbvalue::toDecimal(r[7]), Decimal::fromString(QStringLiteral("1")));
}

TEST_F(Journal, WritesInsideTheCallersTransaction)
{
    dm.CONEXAO.StartTransaction();
    InserirContabil(1, QStringLiteral("S"), QDate(2026, 2, 1), QStringLiteral("T"), 1, 2, QStringLiteral("h"),
                    Decimal::fromString(QStringLiteral("3")));
    dm.CONEXAO.Rollback();
    EXPECT_EQ(contar(QStringLiteral("CONTABIL")), 0);
}

TEST_F(Journal, ConsultarLancamentoContabilSeesTheWorkingCompanyOnly)
{
    const Decimal um = Decimal::fromString(QStringLiteral("1"));
    const int outra = InserirContabil(2, QStringLiteral("S"), QDate(2026, 1, 1), QStringLiteral("PD0000007"), 1, 2,
                                      QStringLiteral("h"), um);
    EXPECT_EQ(ConsultarLancamentoContabil(QStringLiteral("PD0000007")), 0);
    EmpresaAtual = 2;
    EXPECT_EQ(ConsultarLancamentoContabil(QStringLiteral("PD0000007")), outra);
    EmpresaAtual = 1;
    const int vazio = InserirContabil(1, QStringLiteral("S"), QDate(2026, 1, 1), QString(), 1, 2, QStringLiteral("h"), um);
    Query q(&dm.CONEXAO); // an entry whose document was never set
    q.setSQL(QStringLiteral("UPDATE CONTABIL SET DOCUMENTO = NULL WHERE LANCAMENTO = :L"));
    q.setParam(0, vazio);
    q.ExecSQL();
    EXPECT_EQ(ConsultarLancamentoContabil(QString()), 0);
    EXPECT_EQ(ConsultarLancamentoContabil(QStringLiteral("PD0000008")), 0);
}

} // namespace
