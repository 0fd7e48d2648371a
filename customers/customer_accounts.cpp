#include "customer_accounts.h"

#include <QDate>

#include "accounting/analytic_accounts.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/forms/document_lookup.h"
#include "core/kernel/query_helpers.h"

namespace ContasCliente {

namespace {

QString texto(ClientDataSet &ds, const char *campo, int tamanho = 0)
{
    const QString t = ds.FieldByName(QString::fromLatin1(campo)).AsString().trimmed();
    return tamanho > 0 ? t.left(tamanho) : t;
}

} // namespace

ContaDoCliente IncluirPlanoContasCliente(Connection &c, int empresa, const QString &cliente, const QString &razao)
{
    using namespace ContasParceiros;
    ContaDoCliente r;
    const Parametros par = LerParametros(c, empresa, Parceiro::Cliente);
    if (!par.analitica) {
        r.plano = CodigoDaConta(c, empresa, par.grupo);
        r.avisos << AvisoSemContaAnalitica;
        return r;
    }
    const ContaCriada conta = CriarPlanoContasCliente(c, empresa, cliente, razao);
    r.plano = conta.codigo;
    if (!conta.criada()) {
        r.avisos << conta.aviso;
        r.focarNome = true;
    }
    return r;
}

QVariant FornecedorComDocumento(Connection &c, const QString &pessoa, const QString &cpf, const QString &cnpj)
{
    return ParceiroComDocumento(c, QStringLiteral("FORNECEDOR"), pessoa, cnpj, cpf);
}

long long IncluirFornecedor(Connection &c, ClientDataSet &f, int empresa)
{
    TransactionScope tx(c);
    const long long codigo = ContasParceiros::ProximoFornecedor(c);
    ::Query q(&c);
    q.setSQL(QStringLiteral(
        "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, CADASTRO, PESSOA, BLOQUEADO, BLOQUEADO_OBS, RAZAO, FANTASIA, "
        "ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, CNPJ, CPF, RG, SSP, INSCRICAO, SUFRAMA, DDD, FONEI, FONEII, ANOTACAO, "
        "EMAIL, SITE) VALUES (:EMPRESA, :FORNECEDOR, :CADASTRO, :PESSOA, 'N', '', :RAZAO, :FANTASIA, :ENDERECO, "
        ":NUMERO, :BAIRRO, :CEP, :CIDADE, :CNPJ, :CPF, '', '', :INSCRICAO, :SUFRAMA, :DDD, :FONEI, :FONEII, :ANOTACAO, "
        ":EMAIL, '')"));
    const QString ddd = texto(f, "DDD").left(2).trimmed();
    const QVariant cadastro = f.FieldByName(QStringLiteral("CADASTRO")).Value();
    const std::pair<const char *, QVariant> valores[] = {
        {"EMPRESA", empresa},
        {"FORNECEDOR", codigo},
        // the supplier's register date is required: today for a customer that has none
        {"CADASTRO", cadastro.isNull() ? QDate::currentDate() : cadastro.toDateTime().date()},
        {"PESSOA", texto(f, "PESSOA")},
        {"RAZAO", texto(f, "RAZAO", 50)},
        {"FANTASIA", texto(f, "FANTASIA", 50)},
        {"ENDERECO", texto(f, "ENDERECO", 50)},
        // the supplier's number is a whole number: the customer's, 0 when none
        {"NUMERO", texto(f, "NUMERO").toLongLong()},
        {"BAIRRO", texto(f, "BAIRRO", 50)},
        {"CEP", f.FieldByName(QStringLiteral("CEP")).AsString()},
        {"CIDADE", f.FieldByName(QStringLiteral("CIDADE")).Value()},
        {"CNPJ", f.FieldByName(QStringLiteral("CNPJ")).AsString()},
        {"CPF", f.FieldByName(QStringLiteral("CPF")).AsString()},
        {"INSCRICAO", f.FieldByName(QStringLiteral("INSCRICAO")).AsString().left(14)},
        {"SUFRAMA", texto(f, "SUFRAMA")},
        {"DDD", ddd.isEmpty() ? 0 : ddd.toLongLong()},
        {"FONEI", texto(f, "FONEI")},
        {"FONEII", texto(f, "FONEII")},
        {"ANOTACAO", f.FieldByName(QStringLiteral("ANOTACAO")).AsString()},
        {"EMAIL", f.FieldByName(QStringLiteral("EMAIL")).AsString()}};
    for (const auto &[nome, v] : valores)
        q.setParam(QString::fromLatin1(nome), v);
    q.ExecSQL();
    tx.commit();
    return codigo;
}

QStringList IncluirPlanoContasFornecedor(Connection &c, int empresa, long long fornecedor, const QString &razao)
{
    using namespace ContasParceiros;
    QStringList avisos;
    const Parametros par = LerParametros(c, empresa, Parceiro::Fornecedor);
    QVariant plano;
    if (par.analitica) {
        const ContaCriada conta = CriarPlanoContasFornecedor(c, empresa, QString::number(fornecedor), razao);
        plano = conta.codigo;
        if (!conta.criada())
            avisos << conta.aviso;
    } else {
        plano = CodigoDaConta(c, empresa, par.grupo);
        if (plano.isNull()) {
            avisos << AvisoGrupoFornecedorNaoLocalizado + par.grupo;
            return avisos;
        }
    }
    VincularContaFornecedor(c, empresa, fornecedor, plano);
    return avisos;
}

Copia ReplicarFornecedor(Connection &c, ClientDataSet &cliente, int empresa)
{
    Copia r;
    TransactionScope tx(c);
    const long long codigo = IncluirFornecedor(c, cliente, empresa);
    r.avisos = IncluirPlanoContasFornecedor(c, empresa, codigo, texto(cliente, "RAZAO"));
    tx.commit();
    r.codigo = codigo;
    return r;
}

} // namespace ContasCliente
