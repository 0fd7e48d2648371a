// The replication of a tax set: the checks of a save, every column and the
// accumulator rows copied under the new key, and all of it in one
// transaction.
#include "tax_fixture.h"

#include "registers/tax_set_store.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

class TaxSetReplication : public TaxDbTest
{
protected:
    void SetUp() override
    {
        TaxDbTest::SetUp();
        aliquota(2, QStringLiteral("INTERESTADUAL"), QStringLiteral("12"));
        transacao(2, QStringLiteral("VENDA FORA"), QStringLiteral("S"), QStringLiteral("6"));
        grupo(7, QStringLiteral("BEBIDAS"));
        cfop(6102, QStringLiteral("VENDA INTERESTADUAL"));
        // the source: CST 20 on a reduced base with ST data, RFB table and CEST
        conjunto(2, 7, 1, QStringLiteral("SP"), QStringLiteral("PR"), 6102, 2);
        exec(QStringLiteral("UPDATE CONJUNTO_TRIBUTACAO SET CST_ICMS = 20, BC_ICMS = 61.11, ALIQUOTA_SUBSTITUICAO = 35.5, "
                            "MODALIDADE_BC_ST = '4 - Margem Valor Agregado (%)', TABELA_RFB = '4.3.13', GRUPO_RFB = 2, "
                            "CEST = '0300100', CODIGO_AJUSTE = 'SP10090710', ORIGEMPRODUTO = '0 - Nacional', "
                            "IVA_ALIQUOTA_INTERNA = 18 WHERE CONJUNTO = 1"));
        for (int imposto : {1, 2, 3})
            acumulador(2, 7, 1, imposto, QStringLiteral("1.5"), QStringLiteral("100"));
    }
    ResultadoReplicacao replicar(const char *destino)
    {
        return ReplicarConjunto(dm.CONEXAO, {1, 2, 7, 1}, {1, 2, 7, 0}, QStringLiteral("SP"),
                                QString::fromLatin1(destino), QStringLiteral("Joao Silva"), QStringLiteral("CAIXA01"));
    }
    int conjuntos() { return valor(QStringLiteral("SELECT COUNT(*) FROM CONJUNTO_TRIBUTACAO")).toInt(); }
    int acumuladores() { return valor(QStringLiteral("SELECT COUNT(*) FROM CONJUNTO_ACUMULADOR")).toInt(); }
};

TEST_F(TaxSetReplication, EveryColumnAndAccumulatorIsCopiedUnderTheNewKey)
{
    const ResultadoReplicacao r = replicar("RJ");
    ASSERT_TRUE(r.gravou) << r.mensagem.toStdString();
    EXPECT_EQ(r.conjunto, 2);
    EXPECT_EQ(r.acumuladores, 3);
    // every column but the key, the description and the audit stamp is the source's
    const QString colunas = QStringLiteral(
        "CFOP, ALIQUOTA, CST_ICMS, BC_ICMS, ALIQUOTA_SUBSTITUICAO, MODALIDADE_BC_ST, TABELA_RFB, GRUPO_RFB, CEST, "
        "CODIGO_AJUSTE, ORIGEMPRODUTO, IVA_ALIQUOTA_INTERNA, CST_PIS, CST_COFINS, CST_IPI");
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM CONJUNTO_TRIBUTACAO WHERE CONJUNTO = 1 "
                                   "UNION SELECT %1 FROM CONJUNTO_TRIBUTACAO WHERE CONJUNTO = 2)").arg(colunas))
                  .toInt(),
              1);
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO || '|' || UF_DESTINO || '|' || USUARIO FROM CONJUNTO_TRIBUTACAO "
                                   "WHERE CONJUNTO = 2"))
                  .toString(),
              QStringLiteral("SP X RJ|RJ|Joao Silva"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONJUNTO_ACUMULADOR WHERE CONJUNTO = 2")).toInt(), 3);
    // the dialog stays for another: a second pair of states numbers on
    EXPECT_EQ(replicar("MG").conjunto, 3);
}

TEST_F(TaxSetReplication, TheNewSetGoesThroughTheChecksOfASave)
{
    EXPECT_EQ(replicar("PR").mensagem, QStringLiteral("Conjunto Já Cadastrado !!!"));
    // an interstate exit to the company's own state
    const ResultadoReplicacao r = replicar("SP");
    EXPECT_FALSE(r.gravou);
    EXPECT_EQ(r.mensagem, QStringLiteral("Atenção: Transação Interestadual com UF Errada !!!\rUF destino deve ser diferente da UF:SP"));
    EXPECT_EQ(conjuntos(), 1);
    EXPECT_EQ(acumuladores(), 3);
}

TEST_F(TaxSetReplication, AFailedAccumulatorLeavesNothingWritten)
{
    ::Query ddl(&dm.CONEXAO);
    ddl.setParamCheck(false);
    for (const char *sql : {"CREATE EXCEPTION E_TESTE_FALHA 'falha'",
                            "CREATE TRIGGER T_TESTE_FALHA FOR CONJUNTO_ACUMULADOR BEFORE INSERT AS "
                            "BEGIN IF (NEW.IMPOSTO = 3 AND NEW.CONJUNTO > 1) THEN EXCEPTION E_TESTE_FALHA; END"}) {
        ddl.setSQL(QString::fromLatin1(sql));
        ddl.ExecSQL();
    }
    EXPECT_ANY_THROW(replicar("RJ"));
    EXPECT_EQ(conjuntos(), 1);
    EXPECT_EQ(acumuladores(), 3);
}

TEST_F(TaxSetReplication, TwoWorkstationsReplicatingIntoTheSameGroupGetTwoSets)
{
    // another workstation has replicated the set to RJ as number 2 and not committed yet
    Connection &outra = db.conn();
    if (!outra.Connected())
        outra.Open();
    outra.StartTransaction();
    const ResultadoReplicacao dela = ReplicarConjunto(outra, {1, 2, 7, 1}, {1, 2, 7, 0}, QStringLiteral("SP"),
                                                      QStringLiteral("RJ"), QStringLiteral("Maria"), QStringLiteral("CAIXA02"));
    ASSERT_TRUE(dela.gravou) << dela.mensagem.toStdString();
    ASSERT_EQ(dela.conjunto, 2);
    // this one, to MG, reads the same highest number and meets the other's row
    ResultadoReplicacao minha;
    std::string erro;
    std::thread estacao([&] {
        try {
            minha = replicar("MG");
        } catch (const std::exception &e) {
            erro = e.what();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    outra.Commit();
    estacao.join();
    ASSERT_TRUE(erro.empty()) << erro;
    ASSERT_TRUE(minha.gravou) << minha.mensagem.toStdString();
    EXPECT_EQ(minha.conjunto, 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(CONJUNTO || ':' || UF_DESTINO, ',') FROM (SELECT CONJUNTO, UF_DESTINO "
                                   "FROM CONJUNTO_TRIBUTACAO ORDER BY CONJUNTO)"))
                  .toString(),
              QStringLiteral("1:PR,2:RJ,3:MG"));
    // each set with the source's three accumulator rows
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONJUNTO_ACUMULADOR WHERE CONJUNTO = 3")).toInt(), 3);
    EXPECT_EQ(acumuladores(), 9);
}

} // namespace
