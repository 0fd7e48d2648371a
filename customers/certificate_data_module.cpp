/*
 * Feeds one certificate entry, chosen by its number, from a query through a provider into the
 * client dataset that a form edits. The customer, partner and office names are worked out whenever
 * that dataset calculates its fields, by a second query on CLIENTE. DaEmpresa is a separate test
 * of ownership, since the main query does not filter by company.
 */
#include "certificate_data_module.h"

#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"

#include <stdexcept>

namespace {

// With no connection passed, the main data module must already exist; otherwise this throws
// instead of dereferencing a null pointer.
Connection &conexaoPadrao(Connection *c)
{
    if (c)
        return *c;
    if (!VIVudorov)
        throw std::logic_error("TDMCertificado sem conexão: o módulo de dados principal não foi criado");
    return VIVudorov->CONEXAO;
}

} // namespace

TDMCertificado::TDMCertificado(Connection *conexao)
    : SQL_CERTIFICADO(&conexaoPadrao(conexao)), DSP_CERTIFICADO(&SQL_CERTIFICADO), CERTIFICADO(&DSP_CERTIFICADO),
      nome_(&conexaoPadrao(conexao))
{
    SQL_CERTIFICADO.setSQL(QStringLiteral("SELECT * FROM CERTIFICADO WHERE LANCAMENTO = :LANCAMENTO"));
    DSP_CERTIFICADO.tableName = QStringLiteral("CERTIFICADO");
    DSP_CERTIFICADO.keyFields = {QStringLiteral("LANCAMENTO")};
    CERTIFICADO.Name = QStringLiteral("CERTIFICADO");
    CERTIFICADO.AddCalculatedField(QStringLiteral("NOME_CLIENTE"), FieldType::String, 50);
    CERTIFICADO.AddCalculatedField(QStringLiteral("NOME_PARCEIRO"), FieldType::String, 5);
    CERTIFICADO.AddCalculatedField(QStringLiteral("NOME_ESCRITORIO"), FieldType::String, 50);
    nome_.setSQL(QStringLiteral("SELECT FANTASIA,RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE"));
    // The widths repeat those given to AddCalculatedField and must change with them: for
    // NOME_PARCEIRO, "CONTABIL" is cut to "CONTA".
    CERTIFICADO.OnCalcFields = [this](ClientDataSet &ds) {
        const struct {
            const char *codigo, *nome;
            int largura;
        } nomes[] = {{"CLIENTE", "NOME_CLIENTE", 50}, {"PARCEIRO", "NOME_PARCEIRO", 5}, {"ESCRITORIO", "NOME_ESCRITORIO", 50}};
        for (const auto &n : nomes)
            ds.FieldByName(QString::fromLatin1(n.nome))
                .setAsString(razao(ds.FieldByName(QString::fromLatin1(n.codigo)).Value()).left(n.largura));
    };
}

QString TDMCertificado::razao(const QVariant &cliente)
{
    // An unfilled code gives a blank name without running the query.
    if (dbvalue::isNull(cliente))
        return {};
    nome_.setParam(QStringLiteral("CLIENTE"), cliente);
    nome_.Open();
    return dbvalue::toString(nome_.value(QStringLiteral("RAZAO"))).trimmed();
}

// Uses a query of its own, so the parameter and rows of SQL_CERTIFICADO stay as they are.
bool TDMCertificado::DaEmpresa(long long lancamento, int empresa)
{
    ::Query q(SQL_CERTIFICADO.connection());
    q.setSQL(QStringLiteral("SELECT 1 FROM CERTIFICADO WHERE LANCAMENTO = :LANCAMENTO AND EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("LANCAMENTO"), lancamento);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    return !q.IsEmpty();
}
