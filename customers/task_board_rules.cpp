/*
 * Builds the task board's SELECT statements and the texts that go with them. The public query
 * functions choose a condition, an order and the values, and one local helper joins them to the
 * shared column list and the company filter. Values travel beside the statement in the order of
 * their placeholders, company first, and are not written into its text.
 */
#include "task_board_rules.h"

#include "task_rules.h"

namespace QuadroTarefas {

namespace {

// Both onde and ordem enter the SQL as they are, so pass only fixed text and send data through
// valores. An OR inside onde needs its own parentheses, or it would escape the company filter.
Consulta consulta(const QString &onde, const QString &ordem, QVariantList valores)
{
    return {QStringLiteral("SELECT %1 FROM TAREFA WHERE EMPRESA = :EMPRESA AND %2 ORDER BY %3")
                .arg(Colunas(), onde, ordem),
            std::move(valores)};
}

} // namespace

// Counts forward from the dispatch: the 10th seen on the 15th gives 5, and a dispatch still to
// come gives a negative number.
std::optional<int> DiasDesdeDespacho(const QDate &hoje, const QDate &despacho)
{
    if (!despacho.isValid())
        return std::nullopt;
    return int(despacho.daysTo(hoje));
}

QString Mensagem(const QString &processo, std::optional<int> dias)
{
    QString conselho;
    if (processo == Tarefa::ProcessoParado)
        conselho = QStringLiteral(" !!! - PROVIDENCIAR URGENTE !!!");
    else if (processo == Tarefa::ProcessoAndamento)
        conselho = QStringLiteral(" !!! - VERIFICAR NO SETOR");
    else if (processo == Tarefa::ProcessoLiberado)
        conselho = QStringLiteral(" !!! - PARABENS, ENCAMINHAR DESPACHO !!!");
    else
        return {};
    // Tests for a missing count, not for zero: a task dispatched today still reads "0 DIA(S)".
    if (!dias)
        return processo + conselho;
    return processo + QLatin1Char(' ') + QString::number(*dias) + QStringLiteral(" DIA(S)") + conselho;
}

const QString &Colunas()
{
    // The printed list looks fields up by these names, so renaming or dropping one affects it too.
    static const QString c = QStringLiteral(
        "NUMERO, SITUACAO, SOLICITANTE, USUARIO, CODIGO, DATA_ABERTURA, HORA_ABERTURA, DATA_PREVISAO, "
        "HORA_PREVISAO, ATENDIMENTO, SETOR, ORIGEM, TIPO_CONTATO, NOME, ANOTACAO, CONTATO, SITUACAO_TAREFA, "
        "PROCESSO_TAREFA, DESPACHO, DESPACHO_DATA, DESPACHO_HORA, DISPACHO_RESPONSAVEL, PD, OS, OP, OC, "
        "CONFERENTE, ZONA, CIDADE, UF, DDD, FONEI AS FONE, FONEII AS CELULAR, MOTORISTA AS RESPONSAVEL_LOGISTICA, "
        "LOGISTICA_DATA, LOGISTICA_HORA, DATA_FINALIZADO, SITUACAO_TAREFA_ANOTACAO, DISPACHO_ANOTACAO");
    return c;
}

QString TituloPeriodo(Periodo periodo)
{
    // Indexed by the value of Periodo without a range check, so the words must stay in the order
    // of its enumerators.
    static const char *const palavras[] = {"ABERTURA", "PREVISAO", "DESPACHO", "FINALIZADO"};
    return QStringLiteral("TAREFAS PENDENTES ") + QLatin1String(palavras[int(periodo)]);
}

Consulta Abertas(int empresa)
{
    return consulta(QStringLiteral("SITUACAO = 'N'"), QStringLiteral("NOME"), {empresa});
}

Consulta PessoaPeriodo(int empresa, const QString &pessoa, Periodo periodo, const QDate &inicio, const QDate &fim)
{
    const QString ordem = QStringLiteral("SETOR, DATA_ABERTURA");
    if (pessoa.trimmed() == QLatin1String("Todos"))
        return consulta(QStringLiteral("SITUACAO = 'N' AND DATA_ABERTURA BETWEEN :INICIO AND :FIM"), ordem,
                        {empresa, inicio, fim});
    // Each row pairs the person column with the date column for one Periodo value, in enumerator
    // order. Index 1, for example, gives DISPACHO_RESPONSAVEL = :PESSOA AND DATA_PREVISAO BETWEEN
    // :INICIO AND :FIM, with both end dates included.
    static const char *const colunas[][2] = {{"SOLICITANTE", "DATA_ABERTURA"},
                                             {"DISPACHO_RESPONSAVEL", "DATA_PREVISAO"},
                                             {"USUARIO", "DESPACHO_DATA"},
                                             {"USUARIO", "DATA_FINALIZADO"}};
    const auto &c = colunas[int(periodo)];
    return consulta(QStringLiteral("SITUACAO = 'N' AND %1 = :PESSOA AND %2 BETWEEN :INICIO AND :FIM")
                        .arg(QLatin1String(c[0]), QLatin1String(c[1])),
                    ordem, {empresa, pessoa, inicio, fim});
}

Consulta Setor(int empresa, const QString &setor)
{
    // Trimming comes before the cut, so leading blanks do not use up the 20 characters.
    return consulta(QStringLiteral("SITUACAO = 'N' AND SETOR = :SETOR"), QStringLiteral("NOME, DATA_ABERTURA"),
                    {empresa, setor.trimmed().left(20)});
}

Consulta Situacao(int empresa, const QString &situacao)
{
    return consulta(QStringLiteral("SITUACAO = 'N' AND SITUACAO_TAREFA = :SITUACAO"), QStringLiteral("SETOR"),
                    {empresa, situacao.trimmed()});
}

Consulta Despacho(int empresa, const QString &despacho)
{
    return consulta(QStringLiteral("SITUACAO = 'N' AND DESPACHO = :DESPACHO"), QStringLiteral("SETOR"),
                    {empresa, despacho.trimmed()});
}

Consulta Aprovadas(int empresa, const QDate &inicio, const QDate &fim)
{
    return consulta(QStringLiteral("SITUACAO = 'S' AND DATA_ABERTURA BETWEEN :INICIO AND :FIM"), QStringLiteral("NOME"),
                    {empresa, inicio, fim});
}

Consulta DoCliente(int empresa, int codigo)
{
    // With no SITUACAO condition, this returns the customer's tasks whether open or not, highest
    // number first.
    return consulta(QStringLiteral("CODIGO = :CODIGO"), QStringLiteral("NUMERO DESC"), {empresa, codigo});
}

Consulta PorNome(int empresa, const QString &inicioNome)
{
    // STARTING WITH takes % and _ as ordinary characters, unlike LIKE, so typed text needs no
    // escaping.
    return consulta(QStringLiteral("SITUACAO = 'N' AND NOME STARTING WITH :NOME"), QStringLiteral("NOME"),
                    {empresa, inicioNome});
}

} // namespace QuadroTarefas
