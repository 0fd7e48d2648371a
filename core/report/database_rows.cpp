#include "database_rows.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/data/snapshot_transaction.h"

namespace {

void preparar(Query &q, const ConsultaRelatorio &consulta)
{
    q.setSQL(consulta.sql);
    for (auto it = consulta.parametros.constBegin(); it != consulta.parametros.constEnd(); ++it)
        q.setParam(it.key(), it.value());
}

QStringList camposDe(const Query &q)
{
    QStringList campos;
    for (const FieldDef &f : q.fieldDefs())
        campos << f.name;
    return campos;
}

class CursorConsulta : public CursorRelatorio
{
public:
    CursorConsulta(Connection *c, const ConsultaRelatorio &consulta, int pacote)
        : q_(c), pacote_(pacote > 0 ? pacote : 1000)
    {
        preparar(q_, consulta);
        q_.OpenCursor(pacote_);
        campos_ = camposDe(q_);
    }
    const QStringList &campos() const override { return campos_; }
    bool proximo(ReportTable &pacote) override
    {
        std::vector<Row> linhas;
        if (primeiro_) {
            primeiro_ = false;
            linhas = q_.takeRows();
        } else if (q_.HasMore()) {
            q_.FetchMore(pacote_, linhas);
        }
        if (linhas.empty())
            return false;
        pacote.campos = campos_;
        pacote.linhas = std::move(linhas);
        return true;
    }

private:
    Query q_;
    int pacote_;
    QStringList campos_;
    bool primeiro_ = true;
};

} // namespace

ReportTable FonteBancoDados::abrir(const ConsultaRelatorio &consulta)
{
    Query q(conexao_);
    preparar(q, consulta);
    q.Open();
    ReportTable t;
    t.campos = camposDe(q);
    t.linhas = q.takeRows();
    return t;
}

std::unique_ptr<CursorRelatorio> FonteBancoDados::abrirCursor(const ConsultaRelatorio &consulta)
{
    if (conexao_->InTransaction() && !EmTransacaoSomenteLeitura(*conexao_))
        return FonteRelatorio::abrirCursor(consulta);
    return std::make_unique<CursorConsulta>(conexao_, consulta, TamanhoPacote);
}

void FonteBancoDados::inicioExecucao()
{
    if (execucoes_++ > 0)
        return;
    snapshotProprio_ = false;
    if (!conexao_->InTransaction()) {
        IniciarTransacaoSomenteLeitura(*conexao_);
        snapshotProprio_ = true;
    }
}

void FonteBancoDados::fimExecucao()
{
    if (execucoes_ == 0 || --execucoes_ > 0)
        return;
    if (snapshotProprio_) {
        snapshotProprio_ = false;
        try {
            conexao_->Rollback(); // nothing was written: it only lets the snapshot go
        } catch (...) {
        }
    }
}
