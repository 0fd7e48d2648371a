// The task rules without a window: the process state each workflow
// situation sets on a dispatch, the fixed-width management log lines, the
// rights of approving and reopening, and the order of the checks before a
// save and before a dispatch.
#include "customers/task_rules.h"

#include <gtest/gtest.h>

using namespace Tarefa;

namespace {

// Runs the situation table through EfeitoDaSituacao, which is keyed on the code in front and not
// on the whole text: "10 qualquer coisa" gives the same state as "10 - Pronto", and a bare "06" is
// already enough to stamp logistics.
TEST(TaskSituations, EachSituationSetsItsProcessStateByItsFirstTwoCharacters)
{
    struct Caso {
        const char *situacao;
        // An empty optional means that EfeitoDaSituacao must return no effect at all, which is
        // different from returning ProcessoParado; logistica is not compared for those rows.
        std::optional<QString> processo;
        bool logistica;
    };
    const Caso casos[] = {
        {"01 - Solicitação", ProcessoParado, false},   {"02 - Financeiro ", ProcessoParado, false},
        {"03 - Produção", ProcessoAndamento, false},   {"04 - Almoxarifado", ProcessoAndamento, false},
        {"05 - Estoque", ProcessoParado, false},       {"06 - Logistica", ProcessoAndamento, true},
        {"07 - Negociar", ProcessoParado, false},      {"08 - Orçamento", ProcessoParado, false},
        {"09 - Aprovado", ProcessoLiberado, false},    {"10 - Pronto", ProcessoLiberado, false},
        {"11 - Documento", ProcessoParado, false},     {"12 - Faturamento", ProcessoParado, false},
        {"13 - Transportadora", ProcessoParado, false}, {"14 - Finalizado", ProcessoParado, false},
        // typed by hand: only the first two characters count
        {"10 qualquer coisa", ProcessoLiberado, false}, {"06", ProcessoAndamento, true},
        // no situation starts so: the process state stays as it was
        {"15 - Arquivado", std::nullopt, false},        {"Aprovado", std::nullopt, false},
        {"1", std::nullopt, false},                     {"", std::nullopt, false},
    };
    for (const Caso &c : casos) {
        const auto efeito = EfeitoDaSituacao(QString::fromUtf8(c.situacao));
        // Both optionals are dereferenced below, so a mismatch here has to end the test. Once this
        // holds, testing efeito alone also covers c.processo.
        ASSERT_EQ(efeito.has_value(), c.processo.has_value()) << c.situacao;
        if (!efeito)
            continue;
        EXPECT_EQ(efeito->processo, *c.processo) << c.situacao;
        EXPECT_EQ(efeito->carimbaLogistica, c.logistica) << c.situacao;
    }
}

TEST(TaskSituations, PickListKeepsItsOrderAndTheFinancialBlank)
{
    // Fatal on purpose, because front(), [1] and back() below need a list that is long enough.
    ASSERT_EQ(Situacoes().size(), 14);
    EXPECT_EQ(Situacoes().front(), QStringLiteral("01 - Solicitação"));
    // The comparison is exact, so the trailing blank is part of the value; trimming the pick list
    // would break this line, and likewise "Passivo " among the origins.
    EXPECT_EQ(Situacoes()[1], QStringLiteral("02 - Financeiro "));
    EXPECT_EQ(Situacoes().back(), QStringLiteral("14 - Finalizado"));
    // every situation of the list has its own effect
    for (const QString &s : Situacoes())
        EXPECT_TRUE(EfeitoDaSituacao(s).has_value()) << s.toStdString();
    EXPECT_EQ(Origens().front(), QStringLiteral("Passivo "));
    // The last contact type is an empty entry, so the list itself offers a choice without a
    // contact type.
    EXPECT_TRUE(TiposContato().back().isEmpty());
}

TEST(TaskSituations, RecordStateNames)
{
    EXPECT_EQ(NomeSituacao(QStringLiteral("N")), QStringLiteral("ABERTO"));
    EXPECT_EQ(NomeSituacao(QStringLiteral("S")), QStringLiteral("APROVADO"));
    EXPECT_EQ(NomeSituacao(QStringLiteral("D")), QStringLiteral("CANCELADA"));
    // A null code gives an empty name. QString treats null and empty as equal here, so either
    // result passes.
    EXPECT_EQ(NomeSituacao(QString()), QString());
}

TEST(TaskLog, LinesHaveFixedWidthPartsJoinedBySingleBlanks)
{
    // user 10, situation 20, date 10, time 10
    const QString evento = LinhaEvento(QStringLiteral("ANA"), QStringLiteral("06 - Logistica"), QDate(2026, 3, 9),
                                       QTime(14, 5, 7));
    // "ANA" gets 7 blanks of padding plus 1 separator, "06 - Logistica" (14 characters) gets 6
    // plus 1, and the 8 characters of the time are padded to 10. The line therefore ends in two
    // blanks and is 53 characters long.
    EXPECT_EQ(evento, QStringLiteral("ANA        06 - Logistica       09/03/2026 14:05:07  "));
    EXPECT_EQ(evento.size(), 10 + 1 + 20 + 1 + 10 + 1 + 10);

    // longer values are cut, so the columns of the log stay aligned
    const QString longa = LinhaEvento(QStringLiteral("MARIA APARECIDA"), QStringLiteral("13 - Transportadora e mais"),
                                      QDate(2026, 3, 9), QTime(8, 0));
    // The name is cut after 10 characters. The situation is cut after 20, which is "13 -
    // Transportadora" (19) and the blank behind it; with the separator that makes two blanks
    // before the date.
    EXPECT_EQ(longa, QStringLiteral("MARIA APAR 13 - Transportadora  09/03/2026 08:00:00  "));

    // the dispatch line has three parts
    EXPECT_EQ(LinhaDespacho(QStringLiteral("PEDRO"), QStringLiteral("Entrega"), QDate(2026, 4, 1)),
              QStringLiteral("PEDRO      Entrega              01/04/2026"));
    // an empty forecast still takes its width
    EXPECT_EQ(LinhaDespacho(QStringLiteral("PEDRO"), QStringLiteral("Coleta"), QDate()).size(), 10 + 1 + 20 + 1 + 10);
}

TEST(TaskLog, LinesAreAppendedOnePerLine)
{
    QString log = AcrescentarLinha(QString(), QStringLiteral("a"));
    EXPECT_EQ(log, QStringLiteral("a"));
    log = AcrescentarLinha(log, QStringLiteral("b"));
    EXPECT_EQ(log, QStringLiteral("a\nb"));
    // A newline is put in only when the log has text that doesn't already end in one. An empty log
    // gets no leading newline, and "a\n" gets no blank line in between.
    EXPECT_EQ(AcrescentarLinha(QStringLiteral("a\n"), QStringLiteral("b")), QStringLiteral("a\nb"));
}

TEST(TaskRights, ApproveAndReopenFollowTheUserFlagsAndTheRightsRow)
{
    struct Caso {
        bool usuarioSuper, superAcesso;
        bool aprovar, reabrir, gerenciamento;
    };
    // All four combinations of the two flags: either one lets the user approve, reopening follows
    // usuarioSuper alone, and editing the management log needs both.
    const Caso casos[] = {
        {true, true, true, true, true},
        {true, false, true, true, false},
        // a rights row with SUPER "S" approves but never reopens
        {false, true, true, false, false},
        {false, false, false, false, false},
    };
    for (const Caso &c : casos) {
        // A fresh profile for each row, so no flag carries over from the previous combination.
        PerfilUsuario p;
        p.usuarioSuper = c.usuarioSuper;
        p.superAcesso = c.superAcesso;
        const DireitosTarefa d = Direitos(p);
        EXPECT_EQ(d.aprovar, c.aprovar) << c.usuarioSuper << c.superAcesso;
        EXPECT_EQ(d.reabrir, c.reabrir) << c.usuarioSuper << c.superAcesso;
        EXPECT_EQ(d.editarGerenciamento, c.gerenciamento) << c.usuarioSuper << c.superAcesso;
    }
}

TEST(TaskRights, NewAlterDeleteComeFromTheRowUnlessSuper)
{
    PerfilUsuario p;
    p.incluir = true;
    DireitosTarefa d = Direitos(p);
    EXPECT_TRUE(d.incluir);
    EXPECT_FALSE(d.alterar);
    EXPECT_FALSE(d.deletar);
    // The row still grants only incluir; usuarioSuper alone must now lift alterar and deletar as
    // well.
    p.usuarioSuper = true;
    d = Direitos(p);
    EXPECT_TRUE(d.incluir && d.alterar && d.deletar);
}

// Builds data that passes every check when the forecast does, so a test can spoil single fields
// and know which one causes the message.
DadosValidacao completo(const QDate &previsao)
{
    DadosValidacao d;
    d.previsao = previsao;
    d.nome = QStringLiteral("JOSE");
    d.contato = QStringLiteral("MARIA");
    d.temFoneII = true;
    d.cidade = QStringLiteral("CURITIBA");
    d.bairro = QStringLiteral("CENTRO");
    d.zona = QStringLiteral("NORTE");
    return d;
}

TEST(TaskChecks, ForecastFromTodayOnThenEachRequiredFieldInOrder)
{
    const QDate hoje(2026, 5, 10);
    // An empty result means there is nothing to report. Today itself is accepted and the day
    // before is refused; the current day is passed in, so the test doesn't depend on the clock.
    EXPECT_FALSE(Validar(completo(hoje), hoje));
    EXPECT_FALSE(Validar(completo(hoje.addDays(3)), hoje));

    const QString previsao = QStringLiteral("A data de previsão deve ser maior que a data atual !");
    auto ontem = completo(hoje.addDays(-1));
    EXPECT_EQ(Validar(ontem, hoje)->mensagem, previsao);
    auto vazia = completo(hoje);
    vazia.previsao.reset();
    // Two fields are wrong at once, so the result shows which check runs first.
    vazia.nome.clear(); // the forecast comes first
    EXPECT_EQ(Validar(vazia, hoje)->mensagem, previsao);
    EXPECT_EQ(Validar(vazia, hoje)->campo, QStringLiteral("DATA_PREVISAO"));

    struct Caso {
        void (*limpar)(DadosValidacao &);
        const char *campo, *mensagem;
    };
    // The order of the rows is the expected order of the checks. A name made only of blanks counts
    // as missing.
    const Caso casos[] = {
        {[](DadosValidacao &d) { d.nome = QStringLiteral("  "); }, "NOME", "Informe o nome !"},
        {[](DadosValidacao &d) { d.contato.clear(); }, "CONTATO", "Informe o contato !"},
        {[](DadosValidacao &d) { d.temFoneII = false; }, "FONEII", "Informe o telefone II !"},
        {[](DadosValidacao &d) { d.cidade.clear(); }, "CIDADE", "Informe a cidade !"},
        {[](DadosValidacao &d) { d.bairro.clear(); }, "BAIRRO", "Informe o bairro !"},
        {[](DadosValidacao &d) { d.zona.clear(); }, "ZONA", "Informe a zona !"},
    };
    // each check alone, and each before every later one
    for (size_t i = 0; i < std::size(casos); ++i) {
        DadosValidacao d = completo(hoje);
        // Spoils field i and all later ones, leaving the earlier ones valid. With i = 2 the phone,
        // city, district and zone are missing, and FONEII must be reported; the last pass spoils
        // the zone alone.
        for (size_t j = i; j < std::size(casos); ++j)
            casos[j].limpar(d);
        const auto r = Validar(d, hoje);
        ASSERT_TRUE(r) << casos[i].campo;
        EXPECT_EQ(r->campo, QLatin1String(casos[i].campo));
        EXPECT_EQ(r->mensagem, QString::fromUtf8(casos[i].mensagem));
    }
}

TEST(TaskChecks, DispatchRequiresItsValuesInOrder)
{
    // A default object counts as entirely unfilled, with both blank flags set and no date. Each
    // step below fills one value on the same object and expects the next message, so the steps
    // can't be reordered.
    DadosDespacho d;
    EXPECT_EQ(ValidarDespacho(d)->mensagem, QStringLiteral("Informe a situação !!!"));
    d.situacao = QStringLiteral("03 - Produção");
    EXPECT_EQ(ValidarDespacho(d)->mensagem, QStringLiteral("Informe o responsável do despacho !!!"));
    d.responsavel = QStringLiteral("ANA");
    EXPECT_EQ(ValidarDespacho(d)->mensagem, QStringLiteral("Informe o tipo de despacho !!!"));
    d.despacho = QStringLiteral("Entrega");
    EXPECT_EQ(ValidarDespacho(d)->campo, QStringLiteral("DATA_PREVISAO"));
    // The forecast is checked in two stages: a blank box is reported before the hour, but a box
    // without a usable date only after it. That is why the hour is asked for next although
    // temPrevisao is still false.
    d.previsaoEmBranco = false;
    EXPECT_EQ(ValidarDespacho(d)->mensagem, QStringLiteral("Informe a hora de previsão !!!"));
    d.horaEmBranco = false;
    // a date box typed in part holds no date
    EXPECT_EQ(ValidarDespacho(d)->mensagem, QStringLiteral("Informe a data da previsão !!!"));
    d.temPrevisao = true;
    EXPECT_FALSE(ValidarDespacho(d));
}

TEST(TaskRequester, KindFromTheFirstTwoCharacters)
{
    EXPECT_EQ(TipoRequerente(QStringLiteral("01 - Cliente")), Requerente::Cliente);
    EXPECT_EQ(TipoRequerente(QStringLiteral("02 - Fornecedor")), Requerente::Fornecedor);
    // Without text there is no requester kind, and the result is Nenhum instead of a default of
    // client or supplier.
    EXPECT_EQ(TipoRequerente(QString()), Requerente::Nenhum);
}

} // namespace
