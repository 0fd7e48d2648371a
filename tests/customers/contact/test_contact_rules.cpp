// The follow-up rules that need no database: the purchase interval, the
// statement's interest and discount, the visit data of a first follow-up,
// the checks of a contact save, the history line and the compressed line.
#include "customers/contact_card_calc.h"
#include "customers/task_rules.h"
#include "customers/customer_printouts.h"
#include "customers/purchase_interval.h"

#include <gtest/gtest.h>

namespace {

// Feeds plain values to the calculation functions and compares the results, mostly through tables
// of cases walked in a loop. Dates and amounts are written as dd/MM/yyyy and comma-decimal text,
// and these two helpers turn them into QDate and Decimal. An invalid QDate stands for a missing
// date in the inputs, so a mistyped date would quietly test the wrong case. Functions that may
// have nothing to report return an optional, whose empty state is part of what is checked.
QDate d(const char *texto) { return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy")); }
// Amounts go through text rather than double, so 0,33 is compared as the exact decimal and not as
// its nearest binary value.
Decimal dec(const char *texto) { return Decimal::fromString(QString::fromLatin1(texto)); }

TEST(PurchaseInterval, DaysBetweenTheTwoLatestOrdersAndTheProjection)
{
    struct Caso {
        const char *ultima, *anterior;
        int dias;
        const char *projecao;
    } casos[] = {
        {"20/12/2011", "10/01/2011", 344, "28/11/2012"},
        {"05/03/2012", nullptr, 30, "04/04/2012"}, // one order: thirty days
        {"15/06/2012", "15/06/2012", 0, "15/06/2012"},
    };
    for (const Caso &c : casos) {
        const IntervaloCompra r = CalcularIntervaloCompra(d(c.ultima), c.anterior ? d(c.anterior) : QDate());
        EXPECT_EQ(r.dias, c.dias) << c.ultima;
        EXPECT_EQ(r.projecao, d(c.projecao)) << c.ultima;
    }
}

TEST(StatementAmounts, LateInstalmentsLoseTheirDiscountAndTakeDailyInterest)
{
    const QDate hoje = d("20/03/2024");
    struct Caso {
        const char *nome;
        const char *vencimento; // nullptr: none
        const char *recebido;
        // Optional, because 0 already means due today; an instalment without a due date has no
        // count at all.
        std::optional<int> atraso;
        const char *desconto, *juros, *total;
    } casos[] = {
        {"due today", "20/03/2024", "0", 0, "5,00", "0", "102,50"},
        {"due yesterday", "19/03/2024", "0", 1, "0", "0,33", "102,83"},
        {"three days late, part paid", "17/03/2024", "40,00", 3, "0", "0,59", "63,09"},
        {"not yet due", "25/03/2024", "0", -5, "5,00", "0", "102,50"},
        {"no due date: no day count", nullptr, "0", std::nullopt, "5,00", "0", "102,50"},
    };
    for (const Caso &c : casos) {
        ParcelaAberta p;
        p.valor = dec("100,00");
        p.recebido = dec(c.recebido);
        p.desconto = dec("5,00");
        p.juroMora = dec("0,33");
        p.taxaCartorio = dec("1,50");
        p.taxaProtesto = dec("1,00");
        p.vencimento = c.vencimento ? d(c.vencimento) : QDate();
        const ValoresParcela v = CalcularParcelaAberta(p, hoje);
        EXPECT_EQ(v.atraso, c.atraso) << c.nome;
        EXPECT_EQ(v.desconto, dec(c.desconto)) << c.nome;
        EXPECT_EQ(v.juros, dec(c.juros)) << c.nome;
        EXPECT_EQ(v.total, dec(c.total)) << c.nome;
    }
}

TEST(StatementAmounts, OnlyAReturnedChequeTakesInterest)
{
    const QDate hoje = d("20/03/2024");
    struct Caso {
        const char *vencimento;
        bool devolvido;
        int dias;
        const char *juros;
    } casos[] = {
        {"10/03/2024", true, 10, "7,50"}, // 3 per cent of 250,00
        {"10/03/2024", false, 0, "0"},
        {"25/03/2024", true, -5, "0"},
        {nullptr, true, 0, "0"},
    };
    for (const Caso &c : casos) {
        const ValoresCheque v = CalcularChequeAberto(dec("250,00"), c.vencimento ? d(c.vencimento) : QDate(), c.devolvido, hoje);
        EXPECT_EQ(v.dias, c.dias) << (c.vencimento ? c.vencimento : "-");
        EXPECT_EQ(v.juros, dec(c.juros)) << (c.vencimento ? c.vencimento : "-");
    }
}

TEST(FirstFollowUp, VisitDataComeFromSignUpLastOrderOrLaterTask)
{
    VisitaCliente base;
    base.cadastro = d("01/02/2020");
    base.vendedor = 7;
    base.diasLimite = 30;

    // never bought: the sign-up date stands for the last order and visit
    std::optional<VisitaCliente> n = PreencherVisita(base);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->ultimoPedidoData, base.cadastro);
    EXPECT_EQ(n->visitaUltima, base.cadastro);
    EXPECT_EQ(n->vendedorUltimo, 7);
    // No next seller is proposed for a customer who never bought; 0 means none.
    EXPECT_EQ(n->vendedorProximo, 0);

    VisitaCliente comprou = base;
    comprou.ultimoPedido = 55;
    comprou.ultimoPedidoData = d("10/05/2024");
    n = PreencherVisita(comprou);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->visitaUltima, d("10/05/2024"));
    // With an order and no later task the next visit is the day after the order; the 30-day limit
    // is not used here.
    EXPECT_EQ(n->visitaProxima, d("11/05/2024"));
    EXPECT_EQ(n->vendedorUltimo, 7);
    EXPECT_EQ(n->vendedorProximo, 7);

    // a task after the last order moves both visits
    comprou.ultimaTarefaData = d("20/05/2024");
    n = PreencherVisita(comprou);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->visitaUltima, d("20/05/2024"));
    // Once the later task decides, the limit does count: 20 May plus 30 days is 19 June.
    EXPECT_EQ(n->visitaProxima, d("19/06/2024"));

    // a customer already followed up is left as it is
    comprou.vendedorUltimo = 3;
    // A seller of the last visit is what marks a customer as followed up. The empty result tells
    // the caller to change nothing, whatever the order and task dates say.
    EXPECT_FALSE(PreencherVisita(comprou));
}

TEST(ContactSave, ChecksInOrderAndEmptyOrderOrTaskDatesSkipped)
{
    ContatoAGravar ok;
    ok.projecao = d("01/07/2024");
    ok.tipoUltimo = QStringLiteral("Visita");
    ok.tipoProximo = QStringLiteral("Telefone");
    ok.vendedorProximo = 4;
    // The last visit falls on the very day of the last order, and that is accepted: the dates are
    // refused when the visit is earlier, not when they are equal.
    ok.visitaUltima = d("10/06/2024");
    ok.ultimoPedidoData = d("10/06/2024");
    EXPECT_FALSE(VerificarContato(ok));
    ContatoAGravar semDatas = ok;
    semDatas.ultimoPedidoData = QDate();
    // A visit from the year 2000 passes because neither an order nor a task date is there to
    // compare it with.
    semDatas.visitaUltima = d("01/01/2000");
    EXPECT_FALSE(VerificarContato(semDatas));

    const QString ordem = QStringLiteral("a data do último contato de ser maior que a ultima compra ou tarefa");
    struct Caso {
        std::function<void(ContatoAGravar &)> mudar;
        QString mensagem;
    } casos[] = {
        {[](ContatoAGravar &c) { c.projecao = QDate(); c.tipoUltimo.clear(); }, QStringLiteral("Informe a data de projeção !")},
        {[](ContatoAGravar &c) { c.tipoUltimo = QStringLiteral(" "); }, QStringLiteral("Informe o tipo do último contato !")},
        {[](ContatoAGravar &c) { c.tipoProximo.clear(); }, QStringLiteral("Informe o tipo do próximo contato !")},
        {[](ContatoAGravar &c) { c.vendedorProximo = 0; }, QStringLiteral("Informe o próximo vendedor !")},
        {[](ContatoAGravar &c) { c.ultimoPedidoData = d("11/06/2024"); }, ordem},
        {[](ContatoAGravar &c) { c.ultimaTarefaData = d("11/06/2024"); }, ordem},
        {[](ContatoAGravar &c) { c.visitaUltima = QDate(); }, ordem},
    };
    for (const Caso &c : casos) {
        // Starts from a fresh copy of the accepted contact, so one case's change cannot leak into
        // the next.
        ContatoAGravar x = ok;
        c.mudar(x);
        const std::optional<RecusaContato> r = VerificarContato(x);
        ASSERT_TRUE(r) << c.mensagem.toStdString();
        EXPECT_EQ(r->mensagem, c.mensagem);
    }
}

TEST(ContactHistory, FixedWidthPartsAndTheTelesalesFlag)
{
    RegistroContato r;
    r.ultimaVisita = d("10/06/2024");
    r.vendedorUltimo = QStringLiteral("ANA");
    r.tipoUltimo = QStringLiteral("Visita");
    r.dataLimite = d("10/07/2024");
    // The delay is given ready-made and is not worked out from the dates; 12 is what 10 July to 22
    // July comes to.
    r.atraso = 12;
    r.proximaVisita = d("11/07/2024");
    r.vendedorProximo = QStringLiteral("BRUNO");
    r.tipoProximo = QStringLiteral("Telefone");
    r.usuario = QStringLiteral("JOAO");
    r.hoje = d("22/07/2024");
    r.televenda = true;
    EXPECT_EQ(LinhaHistoricoContato(r),
              QStringLiteral("10/06/2024 ANA          Visita         10/07/2024   12 11/07/2024 BRUNO        Telefone   "
                             "JOAO         22/07/2024 SIM"));
    // no visit yet: the date parts and the delay are blanks
    RegistroContato vazio;
    vazio.hoje = d("22/07/2024");
    // Unset parts take less room than filled ones: 83 blanks precede today's date here, against
    // 103 characters in the line above. Readers of a stored line should not count on fixed columns
    // when parts are missing.
    EXPECT_EQ(LinhaHistoricoContato(vazio), QString(83, u' ') + QStringLiteral("22/07/2024 NÃO"));
}

TEST(CompressedLine, FieldsStandWhereThePrinterPutsThemAndNeverCoverEachOther)
{
    LinhaComprimida l;
    // Column 5 is 4 x 17 / 12 = 5,67, cut to 5 characters in. Column 13 gives 17, where the
    // ten-character mask right-aligns 1.234,50 so that it ends at 27. Column 24 gives 32, and
    // campo cuts its text to the 5 characters asked for.
    l.em(5, QStringLiteral("01/02/2024")).valor(13, dec("1234,5"), QStringLiteral("###,##0.00")).campo(24, QStringLiteral("ABCDEFGHIJKL"), 5);
    // column c of the 12-cpi page is (c - 1) x 17 / 12 characters in
    EXPECT_EQ(l.texto(), QStringLiteral("     01/02/2024    1.234,50     ABCDE"));
    LinhaComprimida deslocada(38);
    deslocada.valor(38, dec("7"), QStringLiteral("#0")).em(48, QStringLiteral("X"));
    // The line begins at column 38, so positions count from there: " 7" stands at 0, and column
    // 48, ten columns on, lands at 10 x 17 / 12 = 14 characters.
    EXPECT_EQ(deslocada.texto(), QStringLiteral(" 7            X"));
    // a field that starts before the line's first column loses that part only
    LinhaComprimida depois(39);
    depois.valor(38, dec("7"), QStringLiteral("###0"));
    // The value begins one character left of the line's start. Its four-wide text "   7" loses
    // that one blank and keeps the digit.
    EXPECT_EQ(depois.texto(), QStringLiteral("  7"));
}

TEST(TaskState, NamesOfTheThreeStates)
{
    EXPECT_EQ(Tarefa::NomeSituacao(QStringLiteral("N")), QStringLiteral("ABERTO"));
    // The trailing blank, as a fixed-width CHAR column returns it, must not keep the state from
    // being recognised.
    EXPECT_EQ(Tarefa::NomeSituacao(QStringLiteral("S ")), QStringLiteral("APROVADO"));
    EXPECT_EQ(Tarefa::NomeSituacao(QStringLiteral("D")), QStringLiteral("CANCELADA"));
    EXPECT_EQ(Tarefa::NomeSituacao(QString()), QString());
}

} // namespace
