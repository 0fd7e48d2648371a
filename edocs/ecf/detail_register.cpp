#include "detail_register.h"

#include "core/data/connection.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

CadastroComLinhas::CadastroComLinhas(DefinicaoCadastro def, ::Query &consulta, ClientDataSet &dados, Linhas linhas,
                                     QWidget *parent)
    : CadastroBase(std::move(def), consulta, dados, parent), linhas_(std::move(linhas))
{
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] {
        if (!gravando_ && Dados().State() == DataSetState::Browse)
            abrirLinhas();
    });
}

void CadastroComLinhas::abrirLinhas()
{
    ClientDataSet &d = Dados();
    const QString codigo = definicao().chave.last();
    const QVariant valor = d.Active() && !d.IsEmpty() && d.State() != DataSetState::Insert
                               ? d.FieldByName(codigo).Value()
                               : QVariant(0);
    AbrirConsulta(*linhas_.consulta, *linhas_.dados, {EmpresaAtual, valor});
}

bool CadastroComLinhas::Grava()
{
    // the record and its rows commit together; a refusal leaves both pending
    gravando_ = true;
    const bool gravou = GravarNumaTransacao([this](Connection &) {
        ClientDataSet &l = *linhas_.dados;
        if (l.State() == DataSetState::Edit || l.State() == DataSetState::Insert)
            l.Post();
        AplicarNaTransacaoComChave(l, linhas_.campoChave, Dados().FieldByName(definicao().chave.last()).Value(),
                                   linhas_.recusa);
    });
    gravando_ = false;
    if (gravou) {
        abrirLinhas();
        DepoisDasLinhas();
    }
    return gravou;
}

bool CadastroComLinhas::ApagarRegistro(ClientDataSet &dados)
{
    if (!dados.Active() || dados.IsEmpty())
        return false;
    const QVariant codigo = dados.FieldByName(definicao().chave.last()).Value();
    Connection &c = *Consulta().connection();
    bool apagou = false;
    {
        // the rows go with their record, in the delete's transaction
        TransactionScope tx(c);
        for (const QString &sql : linhas_.apagar) {
            ::Query q(&c);
            q.setSQL(sql);
            q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
            q.setParam(QStringLiteral("CODIGO"), codigo);
            q.ExecSQL();
        }
        apagou = CadastroBase::ApagarRegistro(dados);
        if (apagou)
            tx.commit();
    }
    abrirLinhas();
    DepoisDasLinhas();
    return apagou;
}

void CadastroComLinhas::FormClose(CloseAction &action)
{
    linhas_.dados->Close();
    CadastroBase::FormClose(action);
}
