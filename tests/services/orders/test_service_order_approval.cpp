// The approval, the receivable and the return of a service order on a
// database with two companies, and from two workstations.
#include "order_steps_fixture.h"

#include "services/orders/order_approval.h"

#include "core/data/dberror.h"

#include <thread>

namespace {

// Each test starts from order 300, pending, with 65.00 of services and 35.00 of parts. The tests
// call the approval, the receivable or the return directly, then check the result object and the
// database. Where a call must change nothing, two Estado snapshots taken around it are compared.
class ServiceOrderApproval : public OrderStepsTest
{
protected:
    void SetUp() override
    {
        // The base goes first: the updates below change rows of the order it sets up, and an
        // UPDATE that matches no row changes nothing and raises no error.
        OrderStepsTest::SetUp();
        // services 65.00: the order's amount due is 100.00
        exec(QStringLiteral("UPDATE OS_SERVICO SET VALOR = 65 WHERE NUMERO = %1").arg(kOrdem));
        // The header has to agree with the line just changed: 65 of services and 35 of parts make
        // 100, the amount that the receivable and the journal entry are checked against.
        exec(QStringLiteral("UPDATE OS SET TOTAL = 100, TOTAL_SERVICO = 65 WHERE NUMERO = %1").arg(kOrdem));
    }

    // what an approval or a return may have changed
    struct Estado {
        // The state letter of the order: N is pending, B blocked, S invoiced and D returned.
        QString situacao;
        // These counts cover the whole tables with no filter by company, so a row written under
        // the wrong company also makes two snapshots differ.
        int pedidos, itens, receberes, parcelas;
        Decimal estoque1, estoque2;
        int formapgtoCliente;
        // The defaulted comparison takes in the members one by one, so a field added here joins
        // the checks by itself, provided estado() fills it.
        bool operator==(const Estado &) const = default;
    };
    // The number picks only the order whose state is read, and that within company 1; the counts,
    // the stock and the customer's plan are the same for any number. A change to another company's
    // order needs its own check beside the snapshot.
    Estado estado(int numero = kOrdem)
    {
        // The struct is filled by position, so this list must keep the order of its members. Two
        // counts swapped here would still compile and would mislead the tests that read a single
        // member.
        return {situacaoNoBanco(1, numero),
                n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")),
                n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM")),
                n(QStringLiteral("SELECT COUNT(*) FROM RECEBER")),
                n(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA")),
                estoque(1),
                estoque(2),
                n(QStringLiteral("SELECT FORMAPGTO FROM CLIENTE WHERE CLIENTE = 10"))};
    }
};

TEST_F(ServiceOrderApproval, ApprovalMakesTheSalesOrderTheStockMoveTheReceivableAndTheCustomerDefaults)
{
    // This is a global that an earlier approval may have set. Zeroed here, it can match r.pedido
    // below only if this approval wrote it.
    PedidoSelecionado = 0;
    // The day is passed in instead of being taken from the clock, so the exit date and the due
    // dates below can be worked out from kHoje.
    const ResultadoOS r = AprovarOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje);
    // A refusal ends the test here, because the checks below look rows up by r.pedido and
    // r.receber. The refusal's messages are printed with the failure.
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.avisos.isEmpty());

    // the order
    EXPECT_EQ(situacaoNoBanco(1, kOrdem), QStringLiteral("S"));
    // The order keeps the number of the sales order it made, which ties the two together after the
    // approval.
    EXPECT_EQ(n(QStringLiteral("SELECT PEDIDO FROM OS WHERE NUMERO = %1").arg(kOrdem)), r.pedido);
    EXPECT_EQ(dbvalue::toDate(scalar(QStringLiteral("SELECT SAIDA FROM OS WHERE NUMERO = %1").arg(kOrdem))), kHoje);
    EXPECT_EQ(PedidoSelecionado, r.pedido);

    // the sales order of the parts only, with the lines' discounts
    EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = %1").arg(r.pedido))
                  .toString(),
              QStringLiteral("S"));
    // The sales order holds 35 and not 100, because the services stay out of it: item 1 gives 20
    // and item 2 gives 15.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT TOTAL FROM PEDIDO WHERE PEDIDO = %1").arg(r.pedido)), D("35"));
    EXPECT_EQ(n(QStringLiteral("SELECT VENDEDOR FROM PEDIDO WHERE PEDIDO = %1").arg(r.pedido)), 1);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT DESCONTO FROM PEDIDO_ITEM WHERE PEDIDO = %1 AND ITEM = 2").arg(r.pedido)),
              D("1"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT TOTAL FROM PEDIDO_ITEM WHERE PEDIDO = %1 AND ITEM = 2").arg(r.pedido)),
              D("15"));
    // The parts leave the stock with the approval itself: item 1 takes 2 of the 100 and leaves 98,
    // and item 2 takes 5 and leaves 95.
    EXPECT_EQ(estoque(1), D("98"));
    EXPECT_EQ(estoque(2), D("95"));

    // the receivable of 100.00 in three instalments that add up to it
    ASSERT_GT(r.receber, 0);
    EXPECT_EQ(ReceberSelecionado, r.receber);
    ::Query rec(&dm.CONEXAO);
    rec.setSQL(QStringLiteral("SELECT EMPRESA, TITULO, TOTAL, OS, PEDIDO, ANOTACAO, PLANO, PLANO_CONTAS, CLIENTE "
                              "FROM RECEBER WHERE RECEBER = :R"));
    rec.setParam(QStringLiteral("R"), r.receber);
    rec.Open();
    EXPECT_EQ(dbvalue::toInt(rec.value(QStringLiteral("EMPRESA"))), 1);
    // The title is "OS" and the order number filled with zeros to seven digits, so 300 becomes
    // OS0000300.
    EXPECT_EQ(rec.value(QStringLiteral("TITULO")).toString(), QStringLiteral("OS0000300"));
    EXPECT_EQ(rec.value(QStringLiteral("ANOTACAO")).toString(), QStringLiteral("REF. OS : 0000300"));
    // Unlike the sales order, the receivable covers parts and services together: 35 + 65 = 100.
    EXPECT_EQ(dbvalue::toDecimal(rec.value(QStringLiteral("TOTAL"))), D("100"));
    EXPECT_EQ(dbvalue::toInt(rec.value(QStringLiteral("OS"))), kOrdem);
    // The receivable is tied to the service order through OS and holds 0 as its sales order,
    // although the approval did make one.
    EXPECT_EQ(dbvalue::toInt(rec.value(QStringLiteral("PEDIDO"))), 0);
    EXPECT_EQ(dbvalue::toInt(rec.value(QStringLiteral("PLANO"))), 2);
    // With a transaction that does not post, the account is the company's PLANO_RECEBER, which is
    // 30 here. A posting transaction puts the customer's account there instead, as the journal
    // test at the end shows.
    EXPECT_EQ(dbvalue::toInt(rec.value(QStringLiteral("PLANO_CONTAS"))), 30);
    ::Query pa(&dm.CONEXAO);
    pa.setSQL(QStringLiteral("SELECT PARCELA, FATURA, VALOR, VENCIMENTO, DIAS FROM RECEBER_PARCELA WHERE RECEBER = :R "
                             "ORDER BY PARCELA"));
    pa.setParam(QStringLiteral("R"), r.receber);
    pa.Open();
    // The loop reads rows 0 to 2, so a different count has to stop the test before it.
    ASSERT_EQ(pa.RecordCount(), 3);
    // 100 divided by 3 is 33.33 with 0.01 left over. The first instalment takes that cent, so
    // 33.34 + 33.33 + 33.33 gives back exactly 100.
    const char *valores[] = {"33.34", "33.33", "33.33"};
    const int dias[] = {30, 60, 90};
    // The invoice numbers are checked from the first one found, not from a fixed value: they must
    // follow each other without a gap, wherever the numbering stands.
    const int primeira = int(dbvalue::toInt(pa.value(QStringLiteral("FATURA"), 0)));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dbvalue::toInt(pa.value(QStringLiteral("PARCELA"), i)), i + 1);
        EXPECT_EQ(dbvalue::toInt(pa.value(QStringLiteral("FATURA"), i)), primeira + i);
        EXPECT_EQ(dbvalue::toDecimal(pa.value(QStringLiteral("VALOR"), i)), D(valores[i]));
        EXPECT_EQ(dbvalue::toInt(pa.value(QStringLiteral("DIAS"), i)), dias[i]);
        EXPECT_EQ(dbvalue::toDate(pa.value(QStringLiteral("VENCIMENTO"), i)), kHoje.addDays(dias[i]));
    }

    // the customer starts the next order with the order's choices
    EXPECT_EQ(n(QStringLiteral("SELECT FORMAPGTO FROM CLIENTE WHERE CLIENTE = 10")), 2);
    EXPECT_EQ(n(QStringLiteral("SELECT TRANSACAO FROM CLIENTE WHERE CLIENTE = 10")), 1);

    // a second approval is refused and changes nothing
    const Estado depois = estado();
    const ResultadoOS outra = AprovarOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje);
    EXPECT_EQ(outra.recusa, RecusaOS::JaFaturada);
    EXPECT_EQ(outra.mensagem, QStringList{QStringLiteral("Ordem de Serviço Já Foi Faturada !!!")});
    EXPECT_EQ(estado(), depois);
}

// Each case rewrites payment plan 2, approves a new order of 100 on it and compares the days of
// its instalments. The weekend cases rest on kHoje being a Monday: 5 days on is a Saturday and 6
// days on a Sunday, and both move to day 7.
TEST_F(ServiceOrderApproval, PlansDateTheInstalments)
{
    struct Caso {
        const char *nome;
        int parcelas;
        const char *intervalos, *tipo;
        std::vector<int> dias;
    } casos[] = {
        {"the last interval repeats", 4, "30-60", "N", {30, 60, 60, 60}},
        {"a Saturday due date of a TIPO P plan moves to Monday", 1, "5", "P", {7}},
        {"a Sunday one by a day", 1, "6", "P", {7}},
        {"no instalment: the title alone", 0, "30", "N", {}},
    };
    // The cases use orders 401 to 404. An approved order is refused a second time, so each case
    // needs one of its own.
    int numero = 400;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++numero;
        ordem(1, numero, "N", 11, "100");
        exec(QStringLiteral("UPDATE OS SET FORMAPGTO = 2 WHERE NUMERO = %1").arg(numero));
        // All three columns are set in each case, so nothing of the previous plan carries over
        // into the next one.
        exec(QStringLiteral("UPDATE FORMAPGTO SET PARCELAS = %1, INTERVALOS = '%2', TIPO = '%3' WHERE FORMAPGTO = 2")
                 .arg(c.parcelas)
                 .arg(QString::fromLatin1(c.intervalos), QString::fromLatin1(c.tipo)));
        const ResultadoOS r = AprovarOS(dm.CONEXAO, 1, numero, quem(), kHoje);
        ASSERT_TRUE(r.ok);
        // no product line: no sales order
        EXPECT_EQ(r.pedido, 0);
        // Without parts the link stays NULL in the database, while the result reports the missing
        // sales order as 0.
        EXPECT_TRUE(scalar(QStringLiteral("SELECT PEDIDO FROM OS WHERE NUMERO = %1").arg(numero)).isNull());
        // The title is written even when the plan has no instalment, so this holds for the last
        // case too.
        ASSERT_GT(r.receber, 0);
        ::Query pa(&dm.CONEXAO);
        pa.setSQL(QStringLiteral("SELECT DIAS, VENCIMENTO, VALOR FROM RECEBER_PARCELA WHERE RECEBER = :R ORDER BY PARCELA"));
        pa.setParam(QStringLiteral("R"), r.receber);
        pa.Open();
        // The days are gathered and compared as a whole list, which checks the number of
        // instalments and their order in one step.
        std::vector<int> dias;
        Decimal soma;
        for (int i = 0; i < pa.RecordCount(); ++i) {
            dias.push_back(int(dbvalue::toInt(pa.value(QStringLiteral("DIAS"), i))));
            // The stored days and the due date must agree after a weekend shift as well: for the
            // interval of 5, DIAS holds 7 and the date is kHoje plus 7.
            EXPECT_EQ(dbvalue::toDate(pa.value(QStringLiteral("VENCIMENTO"), i)), kHoje.addDays(dias.back()));
            soma += dbvalue::toDecimal(pa.value(QStringLiteral("VALOR"), i));
        }
        EXPECT_EQ(dias, c.dias);
        // With no instalment there is nothing to add up, and the sum of 0 could not match the
        // order's 100.
        if (!dias.empty())
            EXPECT_EQ(soma, D("100"));
    }
}

// Each case brings the database into a state that forbids the approval, then expects the refusal
// code, its exact text and an unchanged database.
TEST_F(ServiceOrderApproval, RefusalsWriteNothing)
{
    ordem(2, 900, "N"); // another company's order
    struct Caso {
        const char *nome;
        int empresa, numero;
        const char *preparar;
        RecusaOS recusa;
        const char *texto;
    } casos[] = {
        {"blocked", 1, kOrdem, "UPDATE OS SET SITUACAO = 'B' WHERE NUMERO = 300", RecusaOS::Bloqueada,
         "BLOQUEADO !!!\rSolicite autorização do Supervisor !!!"},
        {"another company's", 1, 900, "", RecusaOS::OutraEmpresa, "Atenção: Essa OS Não Pertence a essa empresa !"},
        {"no receivables account", 1, kOrdem, "UPDATE EMPRESA SET PLANO_RECEBER = 77 WHERE EMPRESA = 1",
         RecusaOS::ContaInexistente, "Plano de conta não encontrado !\rParametros da empresa."},
        // a part of -5 would put 5 back into stock and write a receivable
        {"a part of -5", 1, kOrdem, "UPDATE OS_PRODUTO SET QTD = -5 WHERE NUMERO = 300 AND ITEM = 2",
         RecusaOS::ItemNaoPositivo,
         "Atenção: O item 2 (produto 2) da ordem de serviço tem quantidade ou total menor ou igual a zero !!!"},
        {"a part of 0", 1, kOrdem, "UPDATE OS_PRODUTO SET QTD = 0 WHERE NUMERO = 300 AND ITEM = 2",
         RecusaOS::ItemNaoPositivo,
         "Atenção: O item 2 (produto 2) da ordem de serviço tem quantidade ou total menor ou igual a zero !!!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty statement means that the case needs no preparation; the order of the other
        // company is refused as it stands.
        if (*c.preparar)
            exec(QString::fromLatin1(c.preparar));
        // Taken after the preparation, so that the case's own update does not count as a change
        // made by the approval.
        const Estado antes = estado();
        // The snapshot reads the state of order 300 in company 1. Order 900 belongs to company 2,
        // so its staying pending is checked by this count.
        const int pendentes = n(QStringLiteral("SELECT COUNT(*) FROM OS WHERE EMPRESA = 2 AND SITUACAO = 'N'"));
        const ResultadoOS r = AprovarOS(dm.CONEXAO, c.empresa, c.numero, quem(), kHoje);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.recusa, c.recusa);
        // The expected texts hold accented letters and are decoded as UTF-8; the preparing
        // statements are plain ASCII, for which Latin-1 does.
        EXPECT_EQ(r.mensagem, QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM OS WHERE EMPRESA = 2 AND SITUACAO = 'N'")), pendentes);
        // These three updates undo whichever preparation ran. Without them the "B" of the first
        // case would still be there for the later cases on order 300, and they could be refused
        // for the wrong reason.
        exec(QStringLiteral("UPDATE OS SET SITUACAO = 'N' WHERE NUMERO = 300"));
        exec(QStringLiteral("UPDATE EMPRESA SET PLANO_RECEBER = 30 WHERE EMPRESA = 1"));
        exec(QStringLiteral("UPDATE OS_PRODUTO SET QTD = 5 WHERE NUMERO = 300 AND ITEM = 2"));
    }
}

TEST_F(ServiceOrderApproval, ASpeciesWithoutReceivablesApprovesWithTheNoticeAndTheReceivableComesLater)
{
    // The flag stays "N" for the rest of the test, so the later call to GerarContasReceberOS
    // succeeds in spite of it: the flag holds back the receivable of the approval, not one asked
    // for explicitly.
    exec(QStringLiteral("UPDATE ESPECIE SET FINANCEIRO = 'N' WHERE ESPECIE = 1"));
    const ResultadoOS r = AprovarOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje);
    ASSERT_TRUE(r.ok);
    // This comes as a notice beside ok, not as a refusal: the order is invoiced and the stock has
    // moved, and only the receivable is left out, with r.receber at 0.
    EXPECT_EQ(r.avisos, QStringList{QStringLiteral("Espécie não habilitada para gerar financeiro !!!")});
    EXPECT_EQ(r.receber, 0);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM RECEBER")), 0);
    EXPECT_EQ(estoque(1), D("98"));

    // "Gerar Financeiro" writes it once, then only finds it
    const ResultadoOS g = GerarContasReceberOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje);
    ASSERT_TRUE(g.ok);
    ASSERT_GT(g.receber, 0);
    // The second call returns the number of the receivable already there. The counts below confirm
    // it: one title for the order and three instalments, not six.
    EXPECT_EQ(GerarContasReceberOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje).receber, g.receber);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE EMPRESA = 1 AND OS = 300")), 1);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA")), 3);

    // another company's receivable of the same order number is not this one
    ordem(2, 301, "S");
    EXPECT_EQ(GerarContasReceberOS(dm.CONEXAO, 1, 301, quem(), kHoje).recusa, RecusaOS::OutraEmpresa);
    ordem(1, 302, "N");
    // Order 302 belongs to the right company but is still pending, and a receivable is made only
    // for an invoiced order.
    EXPECT_EQ(GerarContasReceberOS(dm.CONEXAO, 1, 302, quem(), kHoje).recusa, RecusaOS::NaoFaturada);
}

// The database itself is made to refuse the third and last instalment, which shows that the
// approval is all or nothing.
TEST_F(ServiceOrderApproval, AFailureAtTheLastInstalmentLeavesNothing)
{
    dm.CONEXAO.ExecuteDirect(QStringLiteral("CREATE EXCEPTION E_TESTE_PARCELA 'parcela recusada'"));
    // The trigger lets instalments 1 and 2 through and raises at number 3, so the failure comes
    // when part of the receivable has already been written. It needs a plan of at least three
    // instalments to fire.
    dm.CONEXAO.ExecuteDirect(QStringLiteral("CREATE TRIGGER T_TESTE_PARCELA FOR RECEBER_PARCELA BEFORE INSERT AS "
                                            "BEGIN IF (NEW.PARCELA = 3) THEN EXCEPTION E_TESTE_PARCELA; END"));
    const Estado antes = estado();
    // A database error reaches the caller as an exception; it is not turned into a refusal inside
    // ResultadoOS.
    EXPECT_THROW(AprovarOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje), DbError);
    // The failed approval must also end the transaction it opened, or later work on this
    // connection would run inside it.
    EXPECT_FALSE(dm.CONEXAO.InTransaction());
    EXPECT_EQ(estado(), antes);
    // The starting values are pinned as well, so that the equality above cannot be met by two
    // snapshots that are equally wrong.
    EXPECT_EQ(antes.situacao, QStringLiteral("N"));
    EXPECT_EQ(antes.estoque1, D("100"));
    EXPECT_EQ(antes.pedidos, 0);
}

TEST_F(ServiceOrderApproval, OneOrderApprovedFromTwoWorkstationsMakesOneSale)
{
    // The second workstation needs its own connection: row locks stand between transactions, and
    // two calls on one connection would not wait for each other.
    Connection outra;
    abrirOutra(outra);
    // the first workstation has approved and not yet committed; the second
    // waits on the order's row, then sees it invoiced
    dm.CONEXAO.StartTransaction();
    ASSERT_TRUE(AprovarOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje).ok);
    ResultadoOS daOutra;
    // The call blocks, so it runs in a thread of its own. Until the join, that thread alone uses
    // outra and daOutra.
    std::thread estacao([&] { daOutra = AprovarOS(outra, 1, kOrdem, quem(), kHoje); });
    // The pause gives the other thread time to reach the locked row before the first approval is
    // committed.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    dm.CONEXAO.Commit();
    // The join comes before the connection is closed and before daOutra is read, since the thread
    // uses both until it ends.
    estacao.join();
    outra.Close();
    EXPECT_EQ(daOutra.recusa, RecusaOS::JaFaturada);
    const Estado e = estado();
    EXPECT_EQ(e.pedidos, 1);
    EXPECT_EQ(e.receberes, 1);
    // Parts taken twice would leave 96 and 90 instead of 98 and 95.
    EXPECT_EQ(e.estoque1, D("98"));
    EXPECT_EQ(e.estoque2, D("95"));
}

TEST_F(ServiceOrderApproval, ReturnPutsBackWhatTheApprovalTookOnce)
{
    // The snapshot from before the approval is the target: the return has to bring the stock back
    // to these figures.
    const Estado antes = estado();
    const ResultadoOS a = AprovarOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje);
    ASSERT_TRUE(a.ok);
    // the line edited after the approval: the return gives back what was taken
    exec(QStringLiteral("UPDATE OS_PRODUTO SET QTD = 9 WHERE NUMERO = 300 AND ITEM = 1"));
    // a sales order a service order made is returned only through it
    AutorizacaoPedido supervisor = quem();
    // With a supervisor's rights the two refusals below cannot come from a missing permission;
    // they come from the sales order belonging to a service order.
    supervisor.supervisor = true;
    const ResultadoPedido venda = Devolucao(dm.CONEXAO, 1, a.pedido, supervisor, kHoje);
    EXPECT_EQ(venda.recusa, RecusaPedido::DaOrdemServico);
    EXPECT_EQ(CancelarPedido(dm.CONEXAO, 1, a.pedido, supervisor, kHoje).recusa, RecusaPedido::DaOrdemServico);
    EXPECT_EQ(estoque(1), D("98"));

    const ResultadoOS r = DevolucaoOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje);
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.mensagem, QStringList{QStringLiteral("Devolução Concluída !!!")});
    EXPECT_EQ(situacaoNoBanco(1, kOrdem), QStringLiteral("D"));
    // The return goes by what the approval took, not by the edited line: 98 + 2 = 100, where the
    // new quantity of 9 would give 107.
    EXPECT_EQ(estoque(1), antes.estoque1);
    EXPECT_EQ(estoque(2), antes.estoque2);
    // The receivable and its instalments are deleted, while the sales order stays as a row in
    // state D.
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM RECEBER")), 0);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO FROM PEDIDO WHERE PEDIDO = %1").arg(a.pedido)).toString(),
              QStringLiteral("D"));

    // A second return must leave this snapshot as it is; giving the parts back twice would push
    // the stock above its starting figures.
    const Estado devolvida = estado();
    const ResultadoOS de_novo = DevolucaoOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje);
    EXPECT_EQ(de_novo.recusa, RecusaOS::JaDevolvida);
    EXPECT_EQ(de_novo.mensagem, QStringList{QStringLiteral("Esse Pedido Ja Foi Devolvido !!!")});
    EXPECT_EQ(estado(), devolvida);
}

TEST_F(ServiceOrderApproval, ReturnIsRefusedForAnOrderNotInvoicedAndWhileAnInstalmentWasReceived)
{
    // The order is still pending, so there is nothing to give back and the stock must stay at 100.
    EXPECT_EQ(DevolucaoOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje).recusa, RecusaOS::NaoFaturada);
    EXPECT_EQ(estoque(1), D("100"));

    const ResultadoOS a = AprovarOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje);
    ASSERT_TRUE(a.ok);
    // The invoice number is read back from the approval's own receivable, because the payment
    // below refers to the instalment by that number.
    const int fatura = n(QStringLiteral("SELECT MIN(FATURA) FROM RECEBER_PARCELA WHERE RECEBER = %1").arg(a.receber));
    // Only 20 of the first instalment's 33.34 is received. A part payment is enough to stop the
    // return.
    exec(QStringLiteral("INSERT INTO RECEBER_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_RECEBIDO, DATA_RECEBIMENTO, "
                        "CONTA_CORRENTE, PLANO_CONTAS, ESPECIE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) "
                        "VALUES (1, 1, %1, 20, '2026-12-15', 1, 30, 1, 'X', 'X', '2026-12-15', '10:00:00')")
             .arg(fatura));
    const Estado aprovada = estado();
    const ResultadoOS r = DevolucaoOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje);
    EXPECT_EQ(r.recusa, RecusaOS::ParcelaRecebida);
    EXPECT_EQ(estado(), aprovada);
    // The payment outlives the refusal. It needs its own check because the snapshot does not count
    // RECEBER_BAIXA.
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 1);
}

} // namespace

namespace {

// A service order of a transaction that posts: its approval debits the
// customer's account and credits the transaction's by the amount due, as a
// sales order's approval does, and its receivable is kept on the account
// debited; the return posts the counter-entry. A customer without its
// account is refused and nothing is written.
TEST_F(ServiceOrderApproval, APostingTransactionPutsTheOrderInTheJournalAndTheReturnTakesItOut)
{
    // Account 31 is to be debited for the customer and 32 credited by transaction 1, which is
    // switched to posting. The customer starts on 99, an account not added here, so the first
    // approval has to be refused.
    for (const char *sql :
         {"INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) VALUES (1, 31, "
          "'1.1.9', '2026-01-01', 'S', 'D', 'S', 'CLIENTES')",
          "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) VALUES (1, 32, "
          "'3.1.9', '2026-01-01', 'S', 'C', 'S', 'RECEITA DE SERVICOS')",
          "UPDATE TRANSACAO SET CONTABILIZAR = 'S', CONTA_CREDITO = 32 WHERE EMPRESA = 1 AND TRANSACAO = 1",
          "UPDATE CLIENTE SET PLANO_CONTAS = 99 WHERE CLIENTE = 10"})
        exec(QString::fromLatin1(sql));
    // Gives each journal entry of company 1 as "document|debited|credited|value", in the order
    // posted, so one list comparison checks both the entries and their number.
    const auto lancamentos = [&] {
        ::Query q(&dm.CONEXAO);
        // The cast fixes the value at two places, so that 100 reads as "100.00" in the text.
        q.setSQL(QStringLiteral("SELECT DOCUMENTO || '|' || CONTA_DEVEDORA || '|' || CONTA_CREDORA || '|' || "
                                "CAST(VALOR AS NUMERIC(15,2)) FROM CONTABIL WHERE EMPRESA = 1 ORDER BY LANCAMENTO"));
        q.Open();
        QStringList l;
        for (const Row &row : q.rows())
            l << row[0].toString();
        return l;
    };
    const Estado antes = estado();
    const ResultadoOS semConta = AprovarOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje);
    EXPECT_EQ(semConta.recusa, RecusaOS::ContaInexistente);
    EXPECT_EQ(estado(), antes);
    // The snapshot does not count journal entries, so that none was posted is checked separately.
    EXPECT_TRUE(lancamentos().isEmpty());

    exec(QStringLiteral("UPDATE CLIENTE SET PLANO_CONTAS = 31 WHERE CLIENTE = 10"));
    const ResultadoOS r = AprovarOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje);
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lancamentos(), QStringList{QStringLiteral("OS0000300|31|32|100.00")});
    // The receivable now holds account 31, the one debited, instead of the company's 30 seen with
    // a transaction that does not post.
    EXPECT_EQ(n(QStringLiteral("SELECT PLANO_CONTAS FROM RECEBER WHERE RECEBER = %1").arg(r.receber)), 31);
    // The receivable remembers the number of its journal entry. It is the single entry so far, so
    // the highest number is the right one.
    EXPECT_EQ(n(QStringLiteral("SELECT LOTE_CONTABILIDADE FROM RECEBER WHERE RECEBER = %1").arg(r.receber)),
              n(QStringLiteral("SELECT MAX(LANCAMENTO) FROM CONTABIL WHERE EMPRESA = 1")));

    ASSERT_TRUE(DevolucaoOS(dm.CONEXAO, 1, kOrdem, quem(), kHoje).ok);
    // The return does not delete the first entry. It adds a second one for the same value with the
    // accounts swapped, 32 debited and 31 credited, and the two cancel out.
    EXPECT_EQ(lancamentos(),
              (QStringList{QStringLiteral("OS0000300|31|32|100.00"), QStringLiteral("OS0000300|32|31|100.00")}));
}

} // namespace
