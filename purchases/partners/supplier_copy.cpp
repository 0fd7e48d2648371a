/*
 * Copies the supplier on the current row of a dataset into a new customer or carrier row. Both
 * functions draw the new code from a generator, insert with bound values and commit explicitly at
 * the end, so an exception on the way leaves the scope before the commit. The customer copy has a
 * second step between insert and commit: it finds or creates the chart account and writes it to
 * the row just inserted. Notices are collected in the answer, not shown, so the transaction does
 * not wait for the user.
 */
#include "supplier_copy.h"

#include "accounting/analytic_accounts.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/forms/document_lookup.h"
#include "core/kernel/query_helpers.h"

#include <initializer_list>
#include <utility>

namespace CopiaFornecedor {

namespace {

// Trims before cutting, so leading blanks do not use up the width; a length of 0 means no cut.
QString texto(ClientDataSet &f, const char *campo, int tamanho = 0)
{
    const QString t = f.FieldByName(QString::fromLatin1(campo)).AsString().trimmed();
    return tamanho > 0 ? t.left(tamanho) : t;
}

// Hands the field's value over in its own type, for the numbers and the date that should not pass
// through text.
QVariant valor(ClientDataSet &f, const char *campo) { return f.FieldByName(QString::fromLatin1(campo)).Value(); }

void ligar(::Query &q, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    // The names must match the placeholders of the statement, without the colon.
    for (const auto &[nome, v] : valores)
        q.setParam(QString::fromLatin1(nome), v);
}

} // namespace

QVariant ClienteComDocumento(Connection &c, const QString &pessoa, const QString &cnpj, const QString &cpf)
{
    return ParceiroComDocumento(c, QStringLiteral("CLIENTE"), pessoa, cnpj, cpf);
}

QVariant TransportadorComDocumento(Connection &c, const QString &pessoa, const QString &cnpj, const QString &cpf)
{
    return ParceiroComDocumento(c, QStringLiteral("TRANSPORTADOR"), pessoa, cnpj, cpf);
}

Copia IncluirCliente(Connection &c, ClientDataSet &f, int empresa)
{
    Copia r;
    TransactionScope tx(c);
    // Drawn before the insert because the same code names the analytic account and finds the row
    // again for the update.
    const long long codigo = ProximoValorGerador(c, QStringLiteral("GEN_CLIENTE"));
    ::Query q(&c);
    q.setSQL(QStringLiteral(
        "INSERT INTO CLIENTE (EMPRESA, CLIENTE, CADASTRO, PESSOA, FANTASIA, RAZAO, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, "
        "DDD, FONEI, FONEII, FONEIII, CPF, RG, SSP, INSCRICAO, CNPJ, SUFRAMA, CONTATO, BLOQUEADO, ANOTACAO, VENDEDOR, "
        "EMAIL, MENSAGEM_SELECIONAR) VALUES (:EMPRESA, :CLIENTE, :CADASTRO, :PESSOA, :FANTASIA, :RAZAO, :ENDERECO, "
        ":NUMERO, :BAIRRO, :CEP, :CIDADE, :DDD, :FONEI, :FONEII, '', :CPF, :RG, '', :INSCRICAO, :CNPJ, :SUFRAMA, '', "
        "'N', :ANOTACAO, 0, :EMAIL, '')"));
    // The limits of 14 and 18 are the lengths of a CPF and a CNPJ with their punctuation. ANOTACAO
    // is read directly, so its blanks and line breaks stay as typed.
    ligar(q, {{"EMPRESA", empresa},
             {"CLIENTE", codigo},
             {"CADASTRO", valor(f, "CADASTRO")},
             {"PESSOA", texto(f, "PESSOA")},
             {"FANTASIA", texto(f, "FANTASIA")},
             {"RAZAO", texto(f, "RAZAO")},
             {"ENDERECO", texto(f, "ENDERECO")},
             {"NUMERO", valor(f, "NUMERO")},
             {"BAIRRO", texto(f, "BAIRRO")},
             {"CEP", texto(f, "CEP")},
             {"CIDADE", valor(f, "CIDADE")},
             {"DDD", valor(f, "DDD")},
             {"FONEI", texto(f, "FONEI", 8)},
             {"FONEII", texto(f, "FONEII", 8)},
             {"CPF", texto(f, "CPF", 14)},
             {"RG", texto(f, "RG")},
             {"INSCRICAO", texto(f, "INSCRICAO", 14)},
             {"CNPJ", texto(f, "CNPJ", 18)},
             {"SUFRAMA", texto(f, "SUFRAMA", 10)},
             {"ANOTACAO", f.FieldByName(QStringLiteral("ANOTACAO")).AsString()},
             {"EMAIL", texto(f, "EMAIL", 50)}});
    q.ExecSQL();

    // the customer's account, in the same transaction
    using namespace ContasParceiros;
    const Parametros par = LerParametros(c, empresa, Parceiro::Cliente);
    QVariant plano;
    if (par.analitica) {
        // The account takes the new customer's code and name. When it is not created, the notice
        // is kept and the copy goes on; a null code then just skips the link below.
        const ContaCriada conta = CriarPlanoContasCliente(c, empresa, QString::number(codigo), texto(f, "RAZAO"));
        plano = conta.codigo;
        if (!conta.criada())
            r.avisos << conta.aviso;
    } else {
        // Without analytic accounts the customer shares the group's account; a group that is not
        // found adds a notice and does not stop the copy.
        plano = CodigoDaConta(c, empresa, par.grupo);
        if (plano.isNull())
            r.avisos << AvisoGrupoClienteNaoLocalizado + par.grupo;
    }
    // The insert does not name PLANO_CONTAS, so without this update the row keeps the column's
    // default.
    if (!plano.isNull()) {
        ::Query u(&c);
        u.setSQL(QStringLiteral("UPDATE CLIENTE SET PLANO_CONTAS = :PLANO WHERE CLIENTE = :CLIENTE"));
        u.setParam(QStringLiteral("PLANO"), plano);
        u.setParam(QStringLiteral("CLIENTE"), codigo);
        u.ExecSQL();
    }
    tx.commit();
    // Set after the commit, so a code other than 0 tells the caller that the customer is stored.
    r.codigo = codigo;
    return r;
}

long long ReplicarTransportador(Connection &c, ClientDataSet &f)
{
    TransactionScope tx(c);
    const long long codigo = ProximoValorGerador(c, QStringLiteral("GEN_TRANSPORTADOR"));
    ::Query q(&c);
    q.setSQL(QStringLiteral(
        "INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, DDD, FONE, FAX, "
        "CNPJ, INSCRICAO, CPF, RG, SSP, OBS, PLACA1, PLACA1_UF, PLACA2, PLACA2_UF, PLACA3, CAPACIDADE_PESO) VALUES "
        "(:TRANSPORTADOR, :PESSOA, :NOME, :ENDERECO, :NUMERO, :BAIRRO, :CEP, :CIDADE, :DDD, :FONE, :FAX, :CNPJ, "
        ":INSCRICAO, :CPF, :RG, :SSP, :OBS, '', '', '', '', '', 0)"));
    // The carrier has a single name, filled from RAZAO, and widths of its own: BAIRRO is cut to
    // 40, INSCRICAO to 15 and the notes to 50.
    ligar(q, {{"TRANSPORTADOR", codigo},
             {"PESSOA", texto(f, "PESSOA")},
             {"NOME", texto(f, "RAZAO")},
             {"ENDERECO", texto(f, "ENDERECO")},
             {"NUMERO", valor(f, "NUMERO")},
             {"BAIRRO", texto(f, "BAIRRO", 40)},
             {"CEP", texto(f, "CEP")},
             {"CIDADE", valor(f, "CIDADE")},
             {"DDD", valor(f, "DDD")},
             {"FONE", texto(f, "FONEI")},
             {"FAX", texto(f, "FONEII")},
             {"CNPJ", texto(f, "CNPJ")},
             {"INSCRICAO", texto(f, "INSCRICAO", 15)},
             {"CPF", texto(f, "CPF")},
             {"RG", texto(f, "RG")},
             {"SSP", texto(f, "SSP")},
             {"OBS", texto(f, "ANOTACAO", 50)}});
    q.ExecSQL();
    tx.commit();
    return codigo;
}

} // namespace CopiaFornecedor
