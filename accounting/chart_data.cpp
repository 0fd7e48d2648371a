#include "chart_data.h"

#include "chart_codes.h"

#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/data/record_uses.h"
#include "core/kernel/query_helpers.h"

#include <QDate>

namespace PlanoContas {

std::vector<Conta> LerPlano(Connection &c, int empresa)
{
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT CODIGO, CONTA, DESCRICAO, LANCTO FROM PLANO_CONTAS "
                            "WHERE EMPRESA = :EMPRESA ORDER BY CONTA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    std::vector<Conta> contas;
    contas.reserve(q.RecordCount());
    for (int i = 0; i < q.RecordCount(); ++i)
        contas.push_back({int(dbvalue::toInt(q.value(QStringLiteral("CODIGO"), i))), dbvalue::toString(q.value(QStringLiteral("CONTA"), i)).trimmed(),
                          dbvalue::toString(q.value(QStringLiteral("DESCRICAO"), i)), dbvalue::toString(q.value(QStringLiteral("LANCTO"), i)).trimmed()});
    q.Close();
    return contas;
}

static long long umValor(Connection &c, const QString &sql, const QVariantMap &params = {})
{
    ::Query q(&c);
    q.setSQL(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.Open();
    const long long v = q.IsEmpty() ? 0 : dbvalue::toInt(q.value(q.fieldDefs().front().name));
    q.Close();
    return v;
}

void AjustarGeradorPlano(Connection &c)
{
    AjustarGerador(c, QStringLiteral("PLANO_CONTAS"), QStringLiteral("CODIGO"), QStringLiteral("GEN_PLANO_CONTAS"));
}

int ProximoCodigo(Connection &c)
{
    return int(ProximoValorGerador(c, QStringLiteral("GEN_PLANO_CONTAS")));
}

int InserirConta(Connection &c, int empresa, const QString &conta, const QString &descricao, const QString &historico)
{
    TransactionScope tx(c);
    AjustarGeradorPlano(c);
    const int codigo = ProximoCodigo(c);
    ::Query q(&c);
    q.setSQL(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO, HISTORICO_PADRAO) "
                            "VALUES (:EMPRESA, :CODIGO, :CONTA, :ABERTURA, 'S', 'D', :LANCTO, :DESCRICAO, :HISTORICO)"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.setParam(QStringLiteral("ABERTURA"), QDate::currentDate());
    q.setParam(QStringLiteral("LANCTO"), LanctoAnalitica);
    q.setParam(QStringLiteral("DESCRICAO"), descricao);
    q.setParam(QStringLiteral("HISTORICO"), historico);
    try {
        q.ExecSQL();
    } catch (const DbError &e) {
        // the company's unique account code: taken before, or by another
        // workstation meanwhile (its insert waited for that one's commit)
        if (e.kind() == DbError::Kind::UniqueKey && e.message().contains(QLatin1String("UNQ_PLANO_CONTAS_CONTA")))
            throw DbError(AvisoContaExistente.arg(conta), DbError::Kind::UniqueKey);
        throw;
    }
    tx.commit();
    return codigo;
}

const std::vector<UsoRegistro> &UsosDaConta()
{
    auto porEmpresa = [](const char *tabela, QStringList colunas, const QString &descricao) {
        return UsoRegistro{QString::fromLatin1(tabela), std::move(colunas), descricao, QStringLiteral("EMPRESA")};
    };
    const QStringList contas = {QStringLiteral("CONTA_DEVEDORA"), QStringLiteral("CONTA_CREDORA")};
    const QStringList plano = {QStringLiteral("PLANO_CONTAS")};
    const QStringList debitoCredito = {QStringLiteral("CONTA_DEBITO"), QStringLiteral("CONTA_CREDITO")};
    static const std::vector<UsoRegistro> usos = {
        porEmpresa("CONTABIL", contas, UsoLancamentos),
        porEmpresa("CONTABILIDADE", contas, UsoLancamentosContabilidade),
        porEmpresa("CAIXA", plano, UsoCaixa),
        porEmpresa("CONTA_CORRENTE", plano, QStringLiteral("contas movimento")),
        porEmpresa("FORMAPGTO", plano, QStringLiteral("planos de pagamento")),
        porEmpresa("CLIENTE", plano, QStringLiteral("clientes")),
        porEmpresa("FORNECEDOR", plano, QStringLiteral("fornecedores")),
        porEmpresa("RECEBER", plano, QStringLiteral("contas a receber")),
        porEmpresa("RECEBER_BAIXA", plano, QStringLiteral("baixas de contas a receber")),
        porEmpresa("PAGAR", plano, QStringLiteral("contas a pagar")),
        porEmpresa("PAGAR_BAIXA", plano, QStringLiteral("baixas de contas a pagar")),
        porEmpresa("FORNECEDOR_CONTA", plano, QStringLiteral("contas dos fornecedores")),
        porEmpresa("TRANSACAO", debitoCredito, QStringLiteral("transações")),
        porEmpresa("LANCAMENTO_PADRAO", debitoCredito, QStringLiteral("lançamentos padrão")),
        porEmpresa("ECF", debitoCredito, QStringLiteral("equipamentos emissores de cupom")),
        porEmpresa("NF_ENTRADA_FEDERAL", {QStringLiteral("COD_CONTA")}, QStringLiteral("escrituração PIS/COFINS de entrada")),
        porEmpresa("NF_SAIDA_FEDERAL", {QStringLiteral("COD_CONTA")}, QStringLiteral("escrituração PIS/COFINS de saída")),
        // the company's own accounts of receivables, payables, profit and loss
        porEmpresa("EMPRESA",
                   {QStringLiteral("PLANO_RECEBER"), QStringLiteral("PLANO_BAIXA_RECEBER"),
                    QStringLiteral("PLANO_JURO_RECEBER"), QStringLiteral("PLANO_DESCONTO_RECEBER"),
                    QStringLiteral("PLANO_TARIFA_RECEBER"),
                    QStringLiteral("PLANO_FRETE_RECEBER"), QStringLiteral("PLANO_PAGAR"),
                    QStringLiteral("PLANO_BAIXA_PAGAR"), QStringLiteral("PLANO_JURO_PAGAR"),
                    QStringLiteral("PLANO_DESCONTO_PAGAR"), QStringLiteral("PLANO_FRETE_PAGAR"),
                    QStringLiteral("CONTA_LUCRO"), QStringLiteral("CONTA_PREJUIZO"),
                    QStringLiteral("COBRANCA_PLANO_CONTAS")},
                   QStringLiteral("parâmetros da empresa")),
    };
    return usos;
}

QString ExcluirConta(Connection &c, int empresa, const QString &conta)
{
    const QVariantMap chave{{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("CONTA"), conta.trimmed()}};
    try {
        TransactionScope tx(c);
        if (umValor(c, QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CONTA STARTING WITH :CONTA || '.'"),
                    chave) > 0)
            return AvisoSubcontas;
        // the account's access codes (CONTA is unique by use, not by key)
        ::Query codigos(&c);
        codigos.setSQL(QStringLiteral("SELECT CODIGO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA"));
        codigos.setParam(QStringLiteral("EMPRESA"), empresa);
        codigos.setParam(QStringLiteral("CONTA"), conta.trimmed());
        codigos.Open();
        QStringList usos;
        for (const Row &r : codigos.rows())
            for (const QString &u : UsosDoRegistro(c, UsosDaConta(), r.front(), empresa))
                if (!usos.contains(u))
                    usos << u;
        codigos.Close();
        if (usos.contains(UsoLancamentos) || usos.contains(UsoLancamentosContabilidade) || usos.contains(UsoCaixa))
            return AvisoLancamentos;
        if (!usos.isEmpty())
            return TextoExclusaoNegada(usos);
        ::Query q(&c);
        q.setSQL(QStringLiteral("DELETE FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("CONTA"), conta.trimmed());
        q.ExecSQL();
        tx.commit();
        return QString();
    } catch (const DbError &e) {
        if (e.kind() == DbError::Kind::ForeignKey || e.message().toUpper().contains(QLatin1String("VIOLATION OF FOREIGN KEY")))
            return AvisoLancamentos;
        return e.message();
    }
}

} // namespace PlanoContas
