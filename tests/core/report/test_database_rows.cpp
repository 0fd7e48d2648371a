// The report run on the database: the main query comes in packets and is
// handed to the run as it comes, and every query of one run reads one
// snapshot, so the details, the groups and a summary read at the end agree
// while another workstation commits in the middle of the run.
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/data/snapshot_transaction.h"
#include "core/report/database_rows.h"

#include "report_fixtures.h"
#include "testdb.h"
#include "tests/reports/support/report_lines.h"

#include <functional>

namespace {

using namespace linhas_relatorio;

class RelatorioEmPacotes : public StandardReport
{
public:
    std::function<void()> aoPrimeiroDetalhe;
    int maiorPacote = 0;

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO EM PACOTES "); }
    QStringList cabecalhoColunas() const override { return {QStringLiteral("G  ID        VALOR")}; }
    int limitePagina() const override { return 63; }
    bool usaPeriodo() const override { return false; }
    QList<ConsultaRelatorio> consultas() const override
    {
        return {{QStringLiteral("SELECT G, ID, V FROM PACOTE_TESTE WHERE G >= :MINIMO ORDER BY G, ID"),
                 {{QStringLiteral("MINIMO"), 1}}}};
    }
    QList<ColunaRelatorio> colunas() const override
    {
        return {ColunaRelatorio::zeros(QStringLiteral("ID"), 4, 3),
                ColunaRelatorio::valor(QStringLiteral("V"), 40, QStringLiteral("###,##0.00"), true)};
    }
    GrupoRelatorio grupo() const override
    {
        GrupoRelatorio g;
        g.campoChave = QStringLiteral("G");
        return g;
    }
    void detalhe(const ReportRow &row) override
    {
        maiorPacote = std::max(maiorPacote, tabela(0).size());
        StandardReport::detalhe(row);
        if (Registros == 1 && aoPrimeiroDetalhe)
            aoPrimeiroDetalhe();
    }
    void resumo() override
    {
        const ReportTable t = ler({QStringLiteral("SELECT COUNT(*) AS N, SUM(V) AS S FROM PACOTE_TESTE"), {}});
        RELATORIO.Imp(Linha, 1, QStringLiteral("RESUMO %1 %2").arg(primeiroTexto(t, QStringLiteral("N")),
                                                                   primeiroTexto(t, QStringLiteral("S"))));
    }
};

class FonteBancoDadosTest : public SemPreview
{
protected:
    void SetUp() override
    {
        SemPreview::SetUp();
        db.conn().ExecuteDirect(
            QStringLiteral("CREATE TABLE PACOTE_TESTE (ID INTEGER NOT NULL PRIMARY KEY, G INTEGER, V INTEGER)"));
        // groups 1 (4 rows), 2 (3 rows), 3 (3 rows): the packets of three cut across them
        for (int i = 1; i <= 10; ++i)
            exec(db.conn(), QStringLiteral("INSERT INTO PACOTE_TESTE (ID, G, V) VALUES (%1, %2, 10)")
                                .arg(i)
                                .arg(i <= 4 ? 1 : i <= 7 ? 2 : 3));
        outra.params() = db.params();
        outra.Open();
        fonte.TamanhoPacote = 3;
        rel.contexto = contextoTeste();
        rel.setFonte(&fonte);
    }
    static void exec(Connection &c, const QString &sql)
    {
        Query q(&c);
        q.setSQL(sql);
        q.ExecSQL();
    }

    TestDatabase db;
    Connection outra;
    FonteBancoDados fonte{&db.conn()};
    RelatorioEmPacotes rel;
};

TEST_F(FonteBancoDadosTest, RunReadsInPacketsAndOneSnapshotWhileAnotherStationWrites)
{
    rel.aoPrimeiroDetalhe = [&] {
        exec(outra, QStringLiteral("INSERT INTO PACOTE_TESTE (ID, G, V) VALUES (11, 3, 10)"));
        exec(outra, QStringLiteral("UPDATE PACOTE_TESTE SET V = 500 WHERE ID = 9"));
    };
    rel.Imprimir();

    EXPECT_LE(rel.maiorPacote, 3) << "no table of every row";
    const QStringList l = Linhas(rel.RELATORIO);
    // the groups that crossed a packet stay whole: 4, 3 and 3 rows
    QStringList contagens;
    for (const QString &c : LinhasCom(l, QStringLiteral("Registro(s)")))
        contagens << c.simplified();
    EXPECT_EQ(contagens, QStringList({QStringLiteral("4 Registro(s) 40,00"), QStringLiteral("3 Registro(s) 30,00"),
                                      QStringLiteral("3 Registro(s) 30,00"), QStringLiteral("10 Registro(s) 100,00")}));
    EXPECT_EQ(LinhasCom(l, QStringLiteral("RESUMO")), QStringList{QStringLiteral("RESUMO 10 100")});
    EXPECT_FALSE(db.conn().InTransaction()) << "the snapshot ends with the run";

    // the next run sees what the other station committed
    rel.aoPrimeiroDetalhe = nullptr;
    rel.Imprimir();
    EXPECT_EQ(LinhasCom(Linhas(rel.RELATORIO), QStringLiteral("RESUMO")), QStringList{QStringLiteral("RESUMO 11 600")});
}

TEST_F(FonteBancoDadosTest, RunInsideTheCallersTransactionReadsWhatItWroteAndLeavesItOpen)
{
    db.conn().StartTransaction();
    exec(db.conn(), QStringLiteral("INSERT INTO PACOTE_TESTE (ID, G, V) VALUES (12, 2, 10)"));
    rel.Imprimir();
    EXPECT_TRUE(db.conn().InTransaction());
    EXPECT_FALSE(EmTransacaoSomenteLeitura(db.conn()));
    EXPECT_EQ(LinhasCom(Linhas(rel.RELATORIO), QStringLiteral("RESUMO")), QStringList{QStringLiteral("RESUMO 11 110")});
    db.conn().Rollback();
}

TEST_F(FonteBancoDadosTest, FailedRunEndsItsSnapshot)
{
    rel.aoPrimeiroDetalhe = [] { throw TextReportError(QStringLiteral("falha no meio")); };
    EXPECT_THROW(rel.Imprimir(), TextReportError);
    EXPECT_FALSE(db.conn().InTransaction());
    exec(db.conn(), QStringLiteral("UPDATE PACOTE_TESTE SET V = 1 WHERE ID = 1"));
}

} // namespace
