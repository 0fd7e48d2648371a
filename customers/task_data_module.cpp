/*
 * Holds one task row in a client dataset and writes task changes to the database. TDMTarefa chains
 * query, provider and dataset: Abrir fills TAREFA, and edits made there wait until GravarPendentes
 * sends them in one transaction. Cancelar and Reabrir go round the dataset, updating the row by
 * statement and comparing it with the values TAREFA was read with. The dataset still shows the old
 * state after them, so the caller has to read the task again.
 */
#include "task_data_module.h"

#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

#include <stdexcept>

Connection &ConexaoTarefas(Connection *c)
{
    if (c)
        return *c;
    // Without a given connection the main data module must already exist; the throw stops the
    // constructor before it follows a null pointer.
    if (!VIVudorov)
        throw std::logic_error("tarefas sem conexão: o módulo de dados principal não foi criado");
    return VIVudorov->CONEXAO;
}

QDateTime AgoraServidor(Connection &c)
{
    StoredProc relogio(&c);
    relogio.StoredProcName = QStringLiteral("SP_DATAHORA");
    return DataHoraServidor(relogio);
}

std::optional<DbError> GravarPendentes(ClientDataSet &dados, Connection &c, const std::function<void(Connection &)> &junto)
{
    std::optional<DbError> recusa;
    // The owner's handler is put aside so that the refusal is collected here and shown by the
    // caller after the transaction. It must be back on every way out, because its replacement
    // refers to locals of this call.
    const auto anterior = dados.OnReconcileError;
    dados.OnReconcileError = [&](ClientDataSet &, const DbError &e, UpdateKind, ReconcileAction &a) {
        recusa = e;
        a = ReconcileAction::Abort;
    };
    try {
        TransactionScope tx(c);
        // Zero means no row was refused. Only then does `junto` run, and a DbError thrown by it
        // skips the commit, so both writes are undone together.
        if (dados.ApplyUpdates(0) == 0) {
            if (junto)
                junto(c);
            tx.commit();
        } else if (!recusa) {
            // A refusal that never reached the handler still needs an error, since an empty answer
            // tells the caller the rows were saved.
            recusa = DbError(QStringLiteral("A gravação foi recusada pelo banco de dados."));
        }
    } catch (const DbError &e) {
        recusa = e;
    } catch (...) {
        dados.OnReconcileError = anterior;
        throw;
    }
    dados.OnReconcileError = anterior;
    return recusa;
}

namespace {

// Runs one write in its own transaction and answers the rows it touched; mudarSituacao reads 0 as
// "the row no longer matches".
int executar(Connection &c, const QString &sql, const QVariantList &valores)
{
    ::Query q(&c);
    q.setSQL(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(i, valores[i]);
    TransactionScope tx(c);
    const int n = q.ExecSQL();
    tx.commit();
    return n;
}

bool sim(const QVariant &v) { return v.toString().trimmed().toUpper() == QLatin1String("S"); }

} // namespace

// SQL_TAREFA, DSP_TAREFA and TAREFA are each built on the one before, so their order of
// declaration in the class must stay.
TDMTarefa::TDMTarefa(Connection *conexao)
    : SQL_TAREFA(&ConexaoTarefas(conexao)), DSP_TAREFA(&SQL_TAREFA), TAREFA(&DSP_TAREFA), conn_(&ConexaoTarefas(conexao))
{
    SQL_TAREFA.setSQL(QStringLiteral("SELECT * FROM TAREFA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
    DSP_TAREFA.tableName = QStringLiteral("TAREFA");
    DSP_TAREFA.keyFields = {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO")};
    TAREFA.Name = QStringLiteral("TAREFA");
    TAREFA.AddCalculatedField(QStringLiteral("NOME_SITUACAO"), FieldType::String, 30);
    TAREFA.AddCalculatedField(QStringLiteral("NOME_ZONA"), FieldType::String, 30);
    TAREFA.OnCalcFields = [](ClientDataSet &ds) {
        ds.FieldByName(QStringLiteral("NOME_SITUACAO"))
            .setAsString(Tarefa::NomeSituacao(ds.FieldByName(QStringLiteral("SITUACAO")).AsString()));
        ds.FieldByName(QStringLiteral("NOME_ZONA")).setAsString(ds.FieldByName(QStringLiteral("ZONA")).AsString());
    };
    TAREFA.OnReconcileError = ReconcileShowMessage;
}

bool TDMTarefa::Abrir(long long numero)
{
    return AbrirConsulta(SQL_TAREFA, TAREFA, {EmpresaAtual, numero});
}

namespace TarefaBanco {

long long ProximoNumero(Connection &c) { return ProximoValorGerador(c, QStringLiteral("GEN_TAREFA")); }

long long MaiorNumero(Connection &c, int empresa)
{
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO FROM TAREFA WHERE EMPRESA = :EMPRESA"));
    q.setParam(0, empresa);
    q.Open();
    // MAX over no rows gives NULL, which toLongLong turns into 0.
    return q.value(QStringLiteral("ULTIMO")).toLongLong();
}

namespace {

// what another workstation's save, approval, reopening, cancellation or
// dispatch changes in a task
constexpr const char *kColunasDeEstado[] = {"SITUACAO",     "SITUACAO_TAREFA",  "PROCESSO_TAREFA", "DESPACHO_DATA",
                                            "DESPACHO_HORA", "DATA_FINALIZADO", "USUARIO",         "USUARIO_TERMINAL",
                                            "USUARIO_DATA",  "USUARIO_HORA"};

void mudarSituacao(Connection &c, int empresa, ClientDataSet &lida, const char *situacao)
{
    QString sql = QStringLiteral("UPDATE TAREFA SET SITUACAO = '%1' WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO")
                      .arg(QLatin1String(situacao));
    // OldValue gives the values as read, so edits pending in `lida` cannot spoil the comparison.
    QVariantList valores{empresa, lida.FieldByName(QStringLiteral("NUMERO")).OldValue()};
    for (const char *coluna : kColunasDeEstado) {
        // A plain = is never true for NULL, so a task with an empty DESPACHO_DATA would never
        // match; this comparison counts two nulls as equal.
        sql += QStringLiteral(" AND %1 IS NOT DISTINCT FROM :%1").arg(QLatin1String(coluna));
        valores << lida.FieldByName(QLatin1String(coluna)).OldValue();
    }
    if (executar(c, sql, valores) == 0)
        throw DbError(QStringLiteral("A tarefa foi alterada por outro usuário depois de lida; nada foi gravado sobre ela. "
                                     "Consulte-a novamente."),
                      DbError::Kind::RecordChanged);
}

} // namespace

void Cancelar(Connection &c, int empresa, ClientDataSet &lida) { mudarSituacao(c, empresa, lida, "D"); }

void Reabrir(Connection &c, int empresa, ClientDataSet &lida) { mudarSituacao(c, empresa, lida, "N"); }

void AtualizarCadastroCliente(Connection &c, long long cliente, long long tarefa, const QDate &hoje)
{
    // One value per parameter name, in order of first appearance: :HOJE stands three times but is
    // given once. With a limit of 30 days, a visit on 10 March puts the next on 9 April; a null
    // limit puts it on the same day.
    executar(c,
             QStringLiteral("UPDATE CLIENTE SET ULTIMA_TAREFA = :TAREFA, ULTIMA_TAREFA_DATA = :HOJE, "
                            "VISITA_DATA_ULTIMA = :HOJE, "
                            "VISITA_DATA_PROXIMA = CAST(:HOJE AS DATE) + COALESCE(DIAS_LIMITE_COMPRA, 0), "
                            "VENDEDOR_VISITA_ULTIMA = VENDEDOR, VENDEDOR_VISITA_PROXIMA = VENDEDOR "
                            "WHERE CLIENTE = :CLIENTE"),
             {tarefa, hoje, cliente});
}

QStringList NomesUsuarios(Connection &c)
{
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT DISTINCT NOME FROM USUARIO ORDER BY NOME"));
    q.Open();
    QStringList nomes;
    for (const Row &r : q.rows())
        nomes << r.front().toString().trimmed();
    return nomes;
}

Tarefa::PerfilUsuario PerfilDoUsuario(Connection &c, int usuario, bool usuarioSuper, const QString &item)
{
    Tarefa::PerfilUsuario p;
    p.usuarioSuper = usuarioSuper;
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT A.INCLUIR, A.ALTERAR, A.DELETAR, A.SUPER FROM USUARIO_ACESSO A "
                            "JOIN MENU M ON M.ITEM = A.ITEM WHERE A.USUARIO = :USUARIO AND M.MENU = :MENU"));
    q.setParam(0, usuario);
    // The name is looked up in capitals: MNUTarefa becomes MNUTAREFA.
    q.setParam(1, item.trimmed().toUpper());
    q.Open();
    if (!q.IsEmpty()) {
        p.incluir = sim(q.value(QStringLiteral("INCLUIR")));
        p.alterar = sim(q.value(QStringLiteral("ALTERAR")));
        p.deletar = sim(q.value(QStringLiteral("DELETAR")));
        p.superAcesso = sim(q.value(QStringLiteral("SUPER")));
    }
    return p;
}

} // namespace TarefaBanco
