// The routines of the administrative tools on a real database: the wipe
// (one transaction, refused while another workstation is attached), the
// generator re-synchronisation and the deletion of a period's movement.
#include "admin_fixture.h"

#include "core/admin/admin_tools.h"

namespace {

using namespace Administracao;

class Ferramentas : public AdminTest
{
};

TEST_F(Ferramentas, WipeLeavesOnlyCityOneAndPutsTheGeneratorsAtWhatIsLeft)
{
    cidades(5);
    pedido(1, 7, QDate(2020, 3, 1));
    exec(QStringLiteral("SET GENERATOR GEN_PEDIDO TO 50"));
    exec(QStringLiteral("SET GENERATOR GEN_CIDADE TO 5"));
    exec(QStringLiteral("SET GENERATOR GEN_ENTRADA TO 9"));
    soEstaConexao();

    QStringList andamento;
    EXPECT_EQ(ZerarBanco(dm.CONEXAO, [&](const QString &s) { andamento << s; }), QString());

    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(CIDADE) FROM CIDADE")).toString(), QStringLiteral("1"));
    EXPECT_EQ(gerador("GEN_CIDADE"), 1);
    EXPECT_EQ(gerador("GEN_PEDIDO"), 0);
    EXPECT_EQ(gerador("GEN_ENTRADA"), 0);
    EXPECT_EQ(gerador("GEN_EMPRESA"), 1); // the companies stay, and so does their generator
    for (const char *t : {"PEDIDO", "PEDIDO_ITEM", "USUARIO", "MENU"})
        EXPECT_EQ(contar(QLatin1String(t)), 0) << t;
    EXPECT_EQ(contar(QStringLiteral("EMPRESA")), 1);
    EXPECT_EQ(contar(QStringLiteral("CONFIG")), 1);
    ASSERT_FALSE(andamento.isEmpty());
    EXPECT_EQ(andamento.first(), QStringLiteral("Limpando Tabela :ficha_item"));
    EXPECT_TRUE(andamento.contains(QStringLiteral("Limpando Tabela :contabil")));
}

TEST_F(Ferramentas, WipeIsRefusedWhileAnotherConnectionIsAttached)
{
    cidades(3);
    pedido(1, 7, QDate(2020, 3, 1));
    // db.conn() is a second attachment, as another workstation would be
    const QString recusa = ZerarBanco(dm.CONEXAO);
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("Existem 1 outra(s) conexão(ões)"))) << recusa.toStdString();
    EXPECT_EQ(contar(QStringLiteral("CIDADE")), 3);
    EXPECT_EQ(contar(QStringLiteral("PEDIDO")), 1);
    EXPECT_EQ(contar(QStringLiteral("USUARIO")), scalar(QStringLiteral("SELECT COUNT(*) FROM USUARIO")).toInt());
}

TEST_F(Ferramentas, AWipeThatFailsHalfWayLeavesEverythingAsItWas)
{
    cidades(3);
    pedido(1, 7, QDate(2020, 3, 1));
    exec(QStringLiteral("SET GENERATOR GEN_PEDIDO TO 50"));
    // a kept table that still points at city 2 stops its deletion, after
    // every business table was already emptied
    exec(QStringLiteral("CREATE TABLE T_ENDERECO (CIDADE INTEGER REFERENCES CIDADE (CIDADE))"));
    exec(QStringLiteral("INSERT INTO T_ENDERECO (CIDADE) VALUES (2)"));
    soEstaConexao();

    EXPECT_THROW(ZerarBanco(dm.CONEXAO), DbError);
    EXPECT_FALSE(dm.CONEXAO.InTransaction());
    EXPECT_EQ(contar(QStringLiteral("PEDIDO")), 1);
    EXPECT_EQ(contar(QStringLiteral("PEDIDO_ITEM")), 1);
    EXPECT_EQ(contar(QStringLiteral("CIDADE")), 3);
    EXPECT_GT(contar(QStringLiteral("USUARIO")), 0);
    EXPECT_EQ(gerador("GEN_PEDIDO"), 50);
}

TEST_F(Ferramentas, ResyncRaisesAGeneratorToTheHighestCodeAndNeverLowersOne)
{
    pedido(1, 3, QDate(2020, 3, 1));
    pedido(1, 120, QDate(2020, 3, 2));
    pedido(2, 40, QDate(2020, 3, 2));
    exec(QStringLiteral("SET GENERATOR GEN_PEDIDO TO 0"));
    // numbers handed out and deleted since: they are never handed out again
    exec(QStringLiteral("SET GENERATOR GEN_CLIENTE TO 500"));

    EXPECT_GE(CorrigirGeradores(dm.CONEXAO), 1);
    EXPECT_EQ(gerador("GEN_PEDIDO"), 120);
    EXPECT_EQ(gerador("GEN_CLIENTE"), 500);
    // run again: nothing is behind any more
    EXPECT_EQ(CorrigirGeradores(dm.CONEXAO), 0);
    EXPECT_EQ(gerador("GEN_PEDIDO"), 120);
}

class Movimento : public AdminTest
{
protected:
    void receber(int receber, int empresa, const QDate &emissao, int fatura)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, PLANO, ESPECIE) "
                                "VALUES (:R, :E, 1, 'T', :D, 1, 1)"));
        q.setParam(0, receber);
        q.setParam(1, empresa);
        q.setParam(2, emissao);
        q.ExecSQL();
        q.setSQL(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, BANCO) "
                                "VALUES (:F, :R, 1, 10, :D, 30, 1)"));
        q.setParam(0, fatura);
        q.setParam(1, receber);
        q.setParam(2, emissao);
        q.ExecSQL();
        q.setSQL(QStringLiteral("INSERT INTO RECEBER_BAIXA (NUMERO, EMPRESA, FATURA, DATA_RECEBIMENTO, CONTA_CORRENTE, "
                                "PLANO_CONTAS, ESPECIE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES "
                                "(:F, :E, :F, :D, 1, 1, 1, 'U', 'T', :D, '10:00:00')"));
        q.setParam(0, fatura);
        q.setParam(1, empresa);
        q.setParam(2, emissao);
        q.ExecSQL();
    }
    void caixa(int numero, int empresa, const QDate &data)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, TIPO, "
                                "CREDITO, DEBITO, CONCILIADO, DEVOLVIDO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
                                "LACTO_HORA) VALUES (:N, :E, :D, 1, 1, 'H', 'C', 1, 0, 'N', 'N', 'U', 'T', :D, '10:00:00')"));
        q.setParam(0, numero);
        q.setParam(1, empresa);
        q.setParam(2, data);
        q.ExecSQL();
    }
    void romaneio(int numero, const QDate &data)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO ROMANEIO (EMPRESA, ROMANEIO, CODIGO_ROTA, ROTA, TRANSPORTADOR, LANCTO_DATA) "
                                "VALUES (1, :N, 1, 'R', 1, :D)"));
        q.setParam(0, numero);
        q.setParam(1, data);
        q.ExecSQL();
    }
    void movimento()
    {
        const QDate dentro(2015, 6, 10), antes(2014, 12, 31), depois(2016, 1, 1);
        pedido(1, 10, dentro);
        pedido(1, 11, depois);
        pedido(2, 10, dentro);  // the same number in another company
        pedido(2, 12, antes);
        receber(1, 1, dentro, 100);
        receber(2, 1, antes, 200);
        receber(3, 2, dentro, 300);
        caixa(1, 1, dentro);
        caixa(2, 1, depois);
        caixa(3, 2, dentro);
        romaneio(1, dentro);
        romaneio(2, antes);
    }
    QString restantes(const QString &sql) { return scalar(QStringLiteral("SELECT LIST(X, ' ') FROM (") + sql + ")").toString(); }
    void conferirIntacto()
    {
        EXPECT_EQ(contar(QStringLiteral("PEDIDO")), 4);
        EXPECT_EQ(contar(QStringLiteral("PEDIDO_ITEM")), 4);
        EXPECT_EQ(contar(QStringLiteral("RECEBER")), 3);
        EXPECT_EQ(contar(QStringLiteral("RECEBER_BAIXA")), 3);
        EXPECT_EQ(contar(QStringLiteral("CAIXA")), 3);
        EXPECT_EQ(contar(QStringLiteral("ROMANEIO")), 2);
    }
};

TEST_F(Movimento, DeletesOnlyTheWorkingCompanysMovementOfThePeriod)
{
    movimento();
    soEstaConexao();
    QString recusa = QStringLiteral("x");
    const MovimentoExcluido r = ExcluirMovimento(dm.CONEXAO, 1, QDate(2015, 1, 1), QDate(2015, 12, 31), &recusa);
    EXPECT_EQ(recusa, QString());
    EXPECT_EQ(r.pedidos, 1);
    EXPECT_EQ(r.receber, 1);
    EXPECT_EQ(r.caixa, 1);
    EXPECT_EQ(r.romaneios, 1);
    const auto ordem = [](const char *tabela, const char *coluna) {
        return QStringLiteral("SELECT %2 AS X FROM %1 ORDER BY 1").arg(QLatin1String(tabela), QLatin1String(coluna));
    };
    EXPECT_EQ(restantes(ordem("PEDIDO", "EMPRESA || '/' || PEDIDO")), QStringLiteral("1/11 2/10 2/12"));
    EXPECT_EQ(restantes(ordem("PEDIDO_ITEM", "EMPRESA || '/' || PEDIDO")), QStringLiteral("1/11 2/10 2/12"));
    EXPECT_EQ(restantes(ordem("RECEBER", "RECEBER")), QStringLiteral("2 3"));
    EXPECT_EQ(restantes(ordem("RECEBER_PARCELA", "FATURA")), QStringLiteral("200 300"));
    EXPECT_EQ(restantes(ordem("RECEBER_BAIXA", "FATURA")), QStringLiteral("200 300"));
    EXPECT_EQ(restantes(ordem("CAIXA", "NUMERO")), QStringLiteral("2 3"));
    EXPECT_EQ(restantes(ordem("ROMANEIO", "ROMANEIO")), QStringLiteral("2"));
}

TEST_F(Movimento, IsRefusedForAnotherAttachmentOrAPeriodBackwardsAndDeletesNothing)
{
    movimento();
    const struct {
        const char *nome;
        bool outraConexao;
        QDate inicio, fim;
        const char *inicioRecusa;
    } casos[] = {
        {"outra conexão", true, QDate(2015, 1, 1), QDate(2015, 12, 31), "Existem 1 outra(s)"},
        {"período invertido", false, QDate(2015, 12, 31), QDate(2015, 1, 1), "Informe um período válido"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.outraConexao)
            soEstaConexao();
        QString recusa;
        ExcluirMovimento(dm.CONEXAO, 1, c.inicio, c.fim, &recusa);
        EXPECT_TRUE(recusa.startsWith(QString::fromUtf8(c.inicioRecusa))) << recusa.toStdString();
        conferirIntacto();
    }
}

TEST_F(Ferramentas, TheEngineTellsAQueryFromAStatementWhateverItsWords)
{
    const struct {
        const char *sql;
        bool consulta;
    } casos[] = {
        {"select * from cidade", true},
        {"  with c as (select cidade from cidade) select * from c", true},
        {"select * from cidade for update", true},
        {"update cidade set descricao = 'X' where cidade in (select cidade from cidade)", false},
        {"insert into cidade (cidade, descricao, uf, codigo_municipio) select 9, 'N', 'PR', 0 from rdb$database", false},
        {"delete from pedido where exists (select 1 from rdb$database)", false},
        {"/* select */ update cidade set descricao = descricao", false},
        {"execute procedure sp_extrato", false},
        {"set generator gen_pedido to 0", false},
    };
    for (const auto &c : casos) {
        ::Query q(&dm.CONEXAO);
        q.setParamCheck(false);
        q.setSQL(QString::fromLatin1(c.sql));
        EXPECT_EQ(q.IsSelect(), c.consulta) << c.sql;
    }
    EXPECT_EQ(contar(QStringLiteral("CIDADE")), 0); // only prepared, never run
    ::Query ruim(&dm.CONEXAO);
    ruim.setSQL(QStringLiteral("selec * from cidade"));
    EXPECT_THROW(ruim.IsSelect(), DbError);
}

// a read-only transaction still moves a generator: the console takes the
// texts that name one as writes, wherever the call stands
TEST(ConsoleSql, ATextThatMovesAGeneratorIsNoRead)
{
    const struct {
        const char *sql;
        bool move;
    } casos[] = {
        {"select gen_id(gen_pedido, 1) from rdb$database", true},
        {"SELECT Gen_Id (GEN_PEDIDO,1) FROM RDB$DATABASE", true},
        {"select next value for gen_pedido from rdb$database", true},
        {"select c.*, (select gen_id(gen_cliente, 10) from rdb$database) from cidade c", true},
        {"select * from cidade", false},
        {"select 'gen_id(x, 1)' as texto from rdb$database", false},
        {"select \"GEN_ID(\" from t", false},
        {"select 'it''s gen_id(' || descricao from cidade", false},
        {"select * from cidade -- gen_id(gen_pedido, 1)\n where cidade = 1", false},
        {"select /* next value for g */ * from cidade", false},
        {"select * from cidade where descricao = 'a''b' and gen_id(g, 1) > 0", true},
        {"select my_gen_id(1) from rdb$database", false},
        // a statement built at run time is no read, however its text is spelled
        {"execute block returns (n bigint) as begin execute statement 'select gen' || '_id(gen_pedido, 1) "
         "from rdb$database' into :n; suspend; end",
         true},
        {"execute block returns (n int) as declare s varchar(99) = 'select 1 from rdb$database'; begin "
         "EXECUTE\n  STATEMENT s into :n; suspend; end",
         true},
        {"select 'execute statement' from rdb$database", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(MoveGerador(QString::fromLatin1(c.sql)), c.move) << c.sql;
}

TEST_F(Ferramentas, ConnectionNumberIsTheServersNumberOfThisConnection)
{
    const long long numero = NumeroConexao(dm.CONEXAO);
    EXPECT_GT(numero, 0);
    EXPECT_EQ(numero, scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong());
    EXPECT_EQ(OutrasConexoes(dm.CONEXAO), 1);
    soEstaConexao();
    EXPECT_EQ(OutrasConexoes(dm.CONEXAO), 0);
}

} // namespace
