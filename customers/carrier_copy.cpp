/*
 * Copies the carrier on the dataset's current row into the supplier table and gives the new
 * supplier an account. A first function looks for a supplier with the same document; the second
 * does the insert, and the caller is expected to have used the first one before it. Insert,
 * account and link share one transaction, and the new code goes into the answer only after the
 * commit.
 */
#include "carrier_copy.h"

#include "accounting/analytic_accounts.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/forms/document_lookup.h"

#include <QDate>

namespace CopiaTransportador {

namespace {

QString texto(ClientDataSet &t, const char *campo) { return t.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); }

} // namespace

QVariant FornecedorComDocumento(Connection &c, const QString &pessoa, const QString &cnpj, const QString &cpf)
{
    return ParceiroComDocumento(c, QStringLiteral("FORNECEDOR"), pessoa, cnpj, cpf);
}

Copia IncluirFornecedor(Connection &c, ClientDataSet &t, int empresa)
{
    Copia r;
    // An exception anywhere below leaves this scope before the commit, so neither the supplier nor
    // its account remains.
    TransactionScope tx(c);
    ::Query q(&c);
    q.setSQL(QStringLiteral(
        "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, CADASTRO, PESSOA, BLOQUEADO, BLOQUEADO_OBS, RAZAO, FANTASIA, "
        "ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, CNPJ, CPF, RG, SSP, INSCRICAO, SUFRAMA, FONEI, FONEII, ANOTACAO, EMAIL, "
        "SITE) VALUES (:EMPRESA, :FORNECEDOR, :CADASTRO, :PESSOA, 'N', '', :NOME, :NOME, :ENDERECO, :NUMERO, :BAIRRO, "
        ":CEP, :CIDADE, :CNPJ, :CPF, '', '', :INSCRICAO, '', :FONEI, :FONEII, :ANOTACAO, '', '')"));
    // One parameter fills both RAZAO and FANTASIA, and the same trimmed name goes to the account.
    const QString nome = texto(t, "NOME");
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CADASTRO"), QDate::currentDate());
    q.setParam(QStringLiteral("PESSOA"), texto(t, "PESSOA"));
    q.setParam(QStringLiteral("NOME"), nome);
    q.setParam(QStringLiteral("ENDERECO"), texto(t, "ENDERECO"));
    q.setParam(QStringLiteral("NUMERO"), t.FieldByName(QStringLiteral("NUMERO")).Value());
    q.setParam(QStringLiteral("BAIRRO"), texto(t, "BAIRRO"));
    q.setParam(QStringLiteral("CEP"), t.FieldByName(QStringLiteral("CEP")).AsString());
    q.setParam(QStringLiteral("CIDADE"), t.FieldByName(QStringLiteral("CIDADE")).Value());
    q.setParam(QStringLiteral("CNPJ"), t.FieldByName(QStringLiteral("CNPJ")).AsString());
    q.setParam(QStringLiteral("CPF"), t.FieldByName(QStringLiteral("CPF")).AsString());
    q.setParam(QStringLiteral("INSCRICAO"), t.FieldByName(QStringLiteral("INSCRICAO")).AsString());
    // Characters 8 to 15 are taken: "(0xx11)12345678" gives "12345678".
    q.setParam(QStringLiteral("FONEI"), t.FieldByName(QStringLiteral("FONE")).AsString().mid(7, 8));
    q.setParam(QStringLiteral("FONEII"), t.FieldByName(QStringLiteral("FAX")).AsString().mid(7, 8));
    q.setParam(QStringLiteral("ANOTACAO"), t.FieldByName(QStringLiteral("OBS")).AsString());
    // the code every supplier insert draws: the register's, the copies'
    const long long codigo = ContasParceiros::ProximoFornecedor(c);
    // The code is set last, just before the insert, and is used again below to create and link the
    // account.
    q.setParam(QStringLiteral("FORNECEDOR"), codigo);
    q.ExecSQL();

    // the supplier's account, in the same transaction
    const ContasParceiros::ContaCriada conta =
        ContasParceiros::CriarPlanoContasFornecedor(c, empresa, QString::number(codigo), nome);
    // A missing account does not undo the supplier: the reason joins the warnings and the commit
    // still follows.
    if (conta.criada())
        ContasParceiros::VincularContaFornecedor(c, empresa, codigo, conta.codigo);
    else
        r.avisos << conta.aviso;
    tx.commit();
    r.codigo = codigo;
    return r;
}

} // namespace CopiaTransportador
