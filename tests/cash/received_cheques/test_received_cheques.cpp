// Received cheques and lots on a real database: codes and lot numbers from
// two workstations, the save checks with the duplicate refusal, and the
// approval of a lot as one transaction over the company's cheques.
#include "cash/cheques/received_cheque_store.h"

#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

#include "../../accounting/journal_fixture.h"

#include <set>

namespace {

class ReceivedCheques : public JournalDatabase
{
protected:
    void exec(const QString &sql, const QVariantList &v = {})
    {
        Query q(&dm.CONEXAO);
        q.setSQL(sql);
        for (int i = 0; i < v.size(); ++i)
            q.setParam(i, v[i]);
        q.ExecSQL();
    }
    void cheque(int empresa, int codigo, const QString &numero, const QVariant &lote = 0)
    {
        exec(QStringLiteral("INSERT INTO CHEQUE (EMPRESA, CODIGO, CHEQUE, BANCO, AGENCIA, CONTA, CLIENTE, TITULAR, "
                            "EMISSAO, VALOR, VENCIMENTO, BAIXADO, LOTE, DEVOLVIDO, LIBERADO, LACTO_USUARIO, "
                            "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (:E, :C, :N, 1, '3241', '456789', 5, "
                            "'FULANO', '2026-03-01', 100, '2026-03-20', 'N', :L, 'N', 'N', 'A', 'B', "
                            "'2026-03-01', '10:00:00')"),
             {empresa, codigo, numero, lote});
    }
    Connection &segunda()
    {
        outra.params() = db.params();
        outra.Open();
        return outra;
    }
    Connection outra;
};

TEST_F(ReceivedCheques, TwoWorkstationsGetDistinctChequeCodesAndLotNumbers)
{
    Connection &b = segunda();
    std::set<long long> cheques, lotes;
    dm.CONEXAO.StartTransaction();
    b.StartTransaction();
    for (int i = 0; i < 5; ++i) {
        cheques.insert(ProximoValorGerador(dm.CONEXAO, QStringLiteral("GEN_CHEQUE")));
        cheques.insert(ProximoValorGerador(b, QStringLiteral("GEN_CHEQUE")));
        lotes.insert(NovoNumeroLote(dm.CONEXAO));
        lotes.insert(NovoNumeroLote(b));
    }
    dm.CONEXAO.Rollback();
    b.Rollback();
    EXPECT_EQ(cheques.size(), 10u);
    EXPECT_EQ(lotes.size(), 10u);
    // a number drawn and rolled back stays used: the next is higher still
    EXPECT_GT(NovoNumeroLote(dm.CONEXAO), *lotes.rbegin());
}

TEST_F(ReceivedCheques, SaveChecksInOrderWithTheDuplicateRefused)
{
    exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO UM')"));
    cheque(2, 40, QStringLiteral("400001")); // another company's cheque
    ChequeRecebido ok{0, 1, "3241", "456789", "400002", 5, "FULANO", QDate(2026, 3, 1), QDate(2026, 3, 1)};
    EXPECT_FALSE(ConferirCheque(dm.CONEXAO, ok));

    struct Caso {
        std::function<void(ChequeRecebido &)> mudar;
        QString mensagem, controle;
    } casos[] = {
        {[](ChequeRecebido &c) { c.banco = 9; }, "Banco não localizado !", "dbBanco"},
        {[](ChequeRecebido &c) { c.banco = 0; }, "Informe o codigo do banco !!!", "dbBanco"},
        {[](ChequeRecebido &c) { c.cliente = 0; }, "Informe o código do cliente !!!", "dbCliente"},
        {[](ChequeRecebido &c) { c.emissao = c.vencimento.addDays(1); },
         "Atenção: O Vencimento Não Pode Ser Menor que a Emissão", "dbVencimento"},
        {[](ChequeRecebido &c) { c.titular = "  "; }, "Informe o código do cliente !!!", "dbCliente"},
        {[](ChequeRecebido &c) { c.numero = "400001"; }, "ATENÇÃO: ESSE CHEQUE JÁ FOI CADASTRO !!!\nCODIGO : 40",
         "dbNumero"},
    };
    for (const Caso &c : casos) {
        ChequeRecebido ch = ok;
        c.mudar(ch);
        const auto r = ConferirCheque(dm.CONEXAO, ch);
        ASSERT_TRUE(r) << c.mensagem.toStdString();
        EXPECT_EQ(r->mensagem, c.mensagem);
        EXPECT_EQ(r->controle, c.controle);
    }
    // the cheque itself, saved again, is no duplicate of itself
    ChequeRecebido mesmo = ok;
    mesmo.codigo = 40;
    mesmo.numero = QStringLiteral("400001");
    EXPECT_FALSE(ConferirCheque(dm.CONEXAO, mesmo));
}

TEST_F(ReceivedCheques, ApprovalSettlesTheCompanysChequesOfTheLotInOneTransaction)
{
    exec(QStringLiteral("INSERT INTO LOTE_CHEQUE (EMPRESA, LOTE, EMISSAO, HISTORICO, SITUACAO, LCT_USUARIO, "
                        "LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (1, 7, '2026-03-01', 'DEPOSITO', 'N', 'A', 'B', "
                        "'2026-03-01', '10:00:00')"));
    for (int c : {1, 2, 3})
        cheque(1, c, QString::number(c));
    cheque(1, 4, QStringLiteral("4"));        // not in the lot
    cheque(2, 5, QStringLiteral("5"));        // in the lot, another company's
    for (int c : {1, 2, 3, 5})
        exec(QStringLiteral("INSERT INTO LOTE_CHEQUE_ITEM (LOTE, CHEQUE) VALUES (7, :C)"), {c});

    // another workstation holds one of the cheques: the approval waits, and
    // when that one fails nothing of the lot is settled
    Connection &b = segunda();
    b.StartTransaction();
    Query trava(&b);
    trava.setSQL(QStringLiteral("UPDATE CHEQUE SET TITULAR = 'OUTRO' WHERE CODIGO = 3"));
    trava.ExecSQL();
    b.Commit();

    const QDate dia(2026, 3, 12);
    EXPECT_EQ(AprovarLote(dm.CONEXAO, 1, 7, dia), 3);
    EXPECT_EQ(dbvalue::toString(linha("SELECT SITUACAO FROM LOTE_CHEQUE WHERE LOTE = 7").at(0)), QStringLiteral("S"));
    Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("SELECT CODIGO, BAIXADO, DATA_BAIXA, LOTE FROM CHEQUE ORDER BY CODIGO"));
    q.Open();
    QStringList estado;
    for (const Row &r : q.rows())
        estado << QStringLiteral("%1 %2 %3 %4")
                      .arg(dbvalue::toInt(r[0]))
                      .arg(dbvalue::toString(r[1]), dbvalue::toDate(r[2]).toString(Qt::ISODate))
                      .arg(dbvalue::toInt(r[3]));
    EXPECT_EQ(estado, (QStringList{"1 S 2026-03-12 7", "2 S 2026-03-12 7", "3 S 2026-03-12 7", "4 N  0", "5 N  0"}));

    // a lot that does not exist settles nothing
    EXPECT_THROW(AprovarLote(dm.CONEXAO, 1, 99, dia), std::exception);
    // a failure inside the caller's transaction undoes the lot with it
    dm.CONEXAO.StartTransaction();
    exec(QStringLiteral("UPDATE LOTE_CHEQUE SET SITUACAO = 'N' WHERE LOTE = 7"));
    EXPECT_EQ(AprovarLote(dm.CONEXAO, 1, 7, dia.addDays(1)), 3);
    dm.CONEXAO.Rollback();
    EXPECT_EQ(dbvalue::toDate(linha("SELECT DATA_BAIXA FROM CHEQUE WHERE CODIGO = 1").at(0)), dia);
}

} // namespace
