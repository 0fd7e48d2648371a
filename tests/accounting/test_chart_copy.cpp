#include "chart_fixture.h"

#include "accounting/chart_copy.h"
#include "accounting/chart_data.h"

#include <chrono>
#include <string>
#include <thread>

using namespace PlanoContas;


class ChartCopy : public ChartDatabase
{
protected:
    void SetUp() override
    {
        ChartDatabase::SetUp();
        conta(1, 10, QStringLiteral("1"), QStringLiteral("ATIVO"), QStringLiteral("N"));
        conta(1, 11, QStringLiteral("1.1"), QStringLiteral("CAIXA"));
        conta(1, 12, QStringLiteral("2"), QStringLiteral("PASSIVO"), QStringLiteral("N"));
        conta(3, 40, QStringLiteral("9"), QStringLiteral("OUTRA")); // the highest code of all companies
    }
    QStringList destino(int empresa)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT CODIGO, CONTA, LANCTO, DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :E ORDER BY CODIGO"));
        q.setParam(0, empresa);
        q.Open();
        QStringList l;
        for (const Row &r : q.rows())
            l << QStringLiteral("%1 %2 %3 %4").arg(dbvalue::toString(r[0]), dbvalue::toString(r[1]).trimmed(), dbvalue::toString(r[2]),
                                                 dbvalue::toString(r[3]));
        return l;
    }
};

TEST_F(ChartCopy, CopyIntoAnEmptyCompanyTakesCodesFromTheGenerator)
{
    exec(QStringLiteral("SET GENERATOR GEN_PLANO_CONTAS TO 100"));
    const ResultadoCopia r = CopiarPlano(dm.CONEXAO, 1, 2, ModoCopia::NovosCodigos);
    EXPECT_EQ(r.copiadas, 3);
    EXPECT_FALSE(r.recusada);
    EXPECT_EQ(destino(2), (QStringList{QStringLiteral("101 1 N ATIVO"), QStringLiteral("102 1.1 S CAIXA"),
                                       QStringLiteral("103 2 N PASSIVO")}));
    EXPECT_EQ(dbvalue::toInt(valor(QStringLiteral("SELECT GEN_ID(GEN_PLANO_CONTAS, 0) FROM RDB$DATABASE"))), 103);
}

TEST_F(ChartCopy, GeneratorBehindTheCodesInUseIsMovedPastThem)
{
    const ResultadoCopia r = CopiarPlano(dm.CONEXAO, 1, 2, ModoCopia::NovosCodigos);
    EXPECT_EQ(r.copiadas, 3);
    EXPECT_EQ(destino(2), (QStringList{QStringLiteral("41 1 N ATIVO"), QStringLiteral("42 1.1 S CAIXA"),
                                       QStringLiteral("43 2 N PASSIVO")}));
}

TEST_F(ChartCopy, SecondCopyIntoTheSameCompanyIsRefused)
{
    for (ModoCopia modo : {ModoCopia::NovosCodigos, ModoCopia::MesmosCodigos}) {
        exec(QStringLiteral("DELETE FROM PLANO_CONTAS WHERE EMPRESA = 2"));
        ASSERT_EQ(CopiarPlano(dm.CONEXAO, 1, 2, modo).copiadas, 3);
        const QStringList primeira = destino(2);
        const ResultadoCopia segunda = CopiarPlano(dm.CONEXAO, 1, 2, modo);
        EXPECT_TRUE(segunda.recusada);
        EXPECT_EQ(segunda.copiadas, 0);
        EXPECT_EQ(destino(2), primeira);
    }
}

TEST_F(ChartCopy, ReplicationKeepsTheCodesAndCopiesOnlyWhatIsMissing)
{
    conta(2, 11, QStringLiteral("1.1"), QStringLiteral("CAIXA DA FILIAL"));
    const ResultadoCopia r = CopiarPlano(dm.CONEXAO, 1, 2, ModoCopia::MesmosCodigos);
    EXPECT_EQ(r.copiadas, 2);
    EXPECT_EQ(r.existentes, 1);
    EXPECT_FALSE(r.recusada);
    EXPECT_EQ(destino(2), (QStringList{QStringLiteral("10 1 N ATIVO"), QStringLiteral("11 1.1 S CAIXA DA FILIAL"),
                                       QStringLiteral("12 2 N PASSIVO")}));
}

TEST_F(ChartCopy, AFailingRowLeavesTheDestinationAsItWas)
{
    // the destination holds code 12 under another account: the replication
    // of 2 collides and nothing of the run stays
    conta(2, 12, QStringLiteral("5"), QStringLiteral("OCUPA O CODIGO"));
    EXPECT_ANY_THROW(CopiarPlano(dm.CONEXAO, 1, 2, ModoCopia::MesmosCodigos));
    EXPECT_EQ(destino(2), QStringList{QStringLiteral("12 5 S OCUPA O CODIGO")});
}

// An account code is the company's once, even when two workstations add it
// at the same time: the later insert waits for the earlier and is refused.
class ChartAccountKey : public ChartDatabase
{
};

TEST_F(ChartAccountKey, TwoConnectionsAddingTheSameCodeMakeOneAccount)
{
    Connection &outra = db.conn();
    if (!outra.Connected())
        outra.Open();
    outra.StartTransaction();
    InserirConta(outra, 1, QStringLiteral("1.1"), QStringLiteral("CAIXA"), QStringLiteral("REF:"));
    std::string erro;
    std::thread estacao([&] {
        try {
            InserirConta(dm.CONEXAO, 1, QStringLiteral("1.1"), QStringLiteral("BANCOS"), QStringLiteral("REF:"));
        } catch (const DbError &e) {
            erro = e.message().toStdString();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    outra.Commit();
    estacao.join();
    EXPECT_EQ(erro, AvisoContaExistente.arg(QStringLiteral("1.1")).toStdString());
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(TRIM(DESCRICAO)) FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CONTA = '1.1'"))
                  .toString(),
              QStringLiteral("CAIXA"));
    // the same code in another company's chart is that company's own
    InserirConta(dm.CONEXAO, 2, QStringLiteral("1.1"), QStringLiteral("CAIXA DA FILIAL"), QStringLiteral("REF:"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE CONTA = '1.1'")).toInt(), 2);
}
