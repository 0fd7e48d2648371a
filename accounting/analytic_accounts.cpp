/*
 * Finds or makes the chart account of a supplier or customer. CriarPlanoContas checks the settings
 * and the partner, reads the codes under the group, lets ProximaConta choose the next one and
 * inserts the account, trying again when the code was taken. ContaDoFornecedor stands above it: it
 * answers the recorded link if there is one, otherwise makes an account or takes the group's, and
 * records the link in FORNECEDOR_CONTA. A refusal comes back as text in aviso with a null codigo,
 * while database errors travel as exceptions. Test criada() before using the result.
 */
#include "analytic_accounts.h"

#include "core/data/conflict_retry.h"

#include "chart_codes.h"
#include "chart_data.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"
#include "core/utils/account_codes.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace ContasParceiros {

namespace {

// a code taken by another workstation meanwhile makes the next one
constexpr int kTentativas = 5;

// runs one statement with its named values
void executar(Connection &c, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    ::Query q(&c);
    q.setSQL(sql);
    for (const auto &[nome, v] : valores)
        q.setParam(QString::fromLatin1(nome), v);
    q.ExecSQL();
}

// Returns a reference to one of its arguments, so pass texts that outlive the result, as the
// constants of the header do.
const QString &aviso(Parceiro p, const QString &fornecedor, const QString &cliente)
{
    return p == Parceiro::Fornecedor ? fornecedor : cliente;
}

} // namespace

Parametros LerParametros(Connection &c, int empresa, Parceiro parceiro)
{
    ::Query q(&c);
    // Both statements name their columns ANALITICA and GRUPO, so the reading below serves either
    // kind of partner.
    q.setSQL(parceiro == Parceiro::Fornecedor
                 ? QStringLiteral("SELECT CONTA_ANALITICA_FORNECEDOR AS ANALITICA, GRUPO_FORNECEDOR AS GRUPO "
                                  "FROM EMPRESA WHERE EMPRESA = :EMPRESA")
                 : QStringLiteral("SELECT CONTA_ANALITICA_CLIENTE AS ANALITICA, GRUPO_CLIENTE AS GRUPO "
                                  "FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    Parametros p;
    // Only an S, small or capital and with or without blanks around it, asks for one account per
    // partner; other text means the group account is used.
    p.analitica = dbvalue::toString(q.value(QStringLiteral("ANALITICA"))).trimmed().toUpper() == QLatin1String("S");
    p.grupo = dbvalue::toString(q.value(QStringLiteral("GRUPO"))).trimmed();
    return p;
}

// Counts on from the highest child and leaves gaps alone: with 2.1.01.00001 and 2.1.01.00007 under
// 2.1.01 the answer is 2.1.01.00008. The codes may come in any order.
QString ProximaConta(const QString &grupo, const QStringList &codigos, QString *invalida)
{
    const QString prefixo = grupo + QLatin1Char('.');
    long long maior = 0;
    for (const QString &bruto : codigos) {
        const QString conta = bruto.trimmed();
        if (conta == grupo || !conta.startsWith(prefixo))
            continue;
        const QString numero = conta.mid(prefixo.size());
        // Nine digits at most keep the number well inside long long, so the conversion and the + 1
        // cannot overflow. A code that ends right after the dot has no number and is refused too.
        bool ok = !numero.isEmpty() && numero.size() <= 9;
        for (const QChar ch : numero)
            ok = ok && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        if (!ok) {
            if (invalida)
                *invalida = conta;
            return {};
        }
        maior = std::max(maior, numero.toLongLong());
    }
    // The padding widens short numbers and does not cut long ones: after 99999 comes 100000, with
    // six digits.
    return prefixo + QString::number(maior + 1).rightJustified(5, QLatin1Char('0'));
}

QVariant CodigoDaConta(Connection &c, int empresa, const QString &conta)
{
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT CODIGO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CONTA"), conta.trimmed());
    q.Open();
    return q.IsEmpty() ? QVariant() : q.value(QStringLiteral("CODIGO"));
}

long long ProximoFornecedor(Connection &c) { return ProximoValorGerador(c, QStringLiteral("GEN_FORNECEDOR")); }

[[gnu::cold]] void RegistrarContaFornecedor(Connection &c, int empresa, long long fornecedor, const QVariant &plano)
{
    if (plano.isNull())
        return;
    // A second call for the same company and supplier replaces the account instead of failing on
    // the key.
    executar(c,
             QStringLiteral("UPDATE OR INSERT INTO FORNECEDOR_CONTA (EMPRESA, FORNECEDOR, PLANO_CONTAS) "
                            "VALUES (:EMPRESA, :FORNECEDOR, :PLANO) MATCHING (EMPRESA, FORNECEDOR)"),
             {{"EMPRESA", empresa}, {"FORNECEDOR", fornecedor}, {"PLANO", plano}});
}

void VincularContaFornecedor(Connection &c, int empresa, long long fornecedor, const QVariant &plano)
{
    if (plano.isNull())
        return;
    TransactionScope tx(c);
    RegistrarContaFornecedor(c, empresa, fornecedor, plano);
    // IS DISTINCT FROM counts null as a value, so a supplier still without an account is updated,
    // which a plain <> would skip. A row that already holds this account is left untouched.
    executar(c,
             QStringLiteral("UPDATE FORNECEDOR SET PLANO_CONTAS = :PLANO WHERE FORNECEDOR = :FORNECEDOR "
                            "AND EMPRESA = :EMPRESA AND PLANO_CONTAS IS DISTINCT FROM :PLANO"),
             {{"PLANO", plano}, {"FORNECEDOR", fornecedor}, {"EMPRESA", empresa}});
    tx.commit();
}

QVariant ContaRegistradaFornecedor(Connection &c, int empresa, long long fornecedor)
{
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT PLANO_CONTAS FROM FORNECEDOR_CONTA WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :FORNECEDOR"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("FORNECEDOR"), fornecedor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.value(QStringLiteral("PLANO_CONTAS"));
}

// In the result conta is filled only when a new analytic account was made here; for a recorded
// link or the group account only codigo is set. The early returns leave without a commit, as no
// link has been written on those paths.
ContaCriada ContaDoFornecedor(Connection &c, int empresa, long long fornecedor)
{
    ContaCriada r;
    TransactionScope tx(c);
    r.codigo = ContaRegistradaFornecedor(c, empresa, fornecedor);
    if (!r.codigo.isNull())
        return r;
    ::Query ler(&c);
    ler.setSQL(QStringLiteral("SELECT RAZAO FROM FORNECEDOR WHERE FORNECEDOR = :FORNECEDOR"));
    ler.setParam(QStringLiteral("FORNECEDOR"), fornecedor);
    ler.Open();
    if (ler.IsEmpty()) {
        r.aviso = AvisoFornecedorInexistente;
        return r;
    }
    const QString razao = dbvalue::toString(ler.value(QStringLiteral("RAZAO"))).trimmed();
    ler.Close();
    const Parametros par = LerParametros(c, empresa, Parceiro::Fornecedor);
    // Remembers whether the account was made by this call. The group account is shared by the
    // suppliers, so the clean-up below must not delete it.
    bool nova = false;
    if (par.analitica) {
        r = CriarPlanoContasFornecedor(c, empresa, QString::number(fornecedor), razao);
        nova = r.criada();
    } else {
        r.codigo = CodigoDaConta(c, empresa, par.grupo);
        if (r.codigo.isNull())
            r.aviso = AvisoGrupoFornecedorNaoLocalizado + par.grupo;
    }
    if (!r.criada())
        return r;
    try {
        // A plain INSERT on purpose of the clash: the unique key error tells that another
        // workstation was first. UPDATE OR INSERT would overwrite its link without a word.
        executar(c,
                 QStringLiteral("INSERT INTO FORNECEDOR_CONTA (EMPRESA, FORNECEDOR, PLANO_CONTAS) "
                                "VALUES (:EMPRESA, :FORNECEDOR, :PLANO)"),
                 {{"EMPRESA", empresa}, {"FORNECEDOR", fornecedor}, {"PLANO", r.codigo}});
    } catch (const DbError &e) {
        if (e.kind() != DbError::Kind::UniqueKey)
            throw;
        // another workstation linked the supplier meanwhile: its account holds
        if (nova)
            executar(c, QStringLiteral("DELETE FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"),
                     {{"EMPRESA", empresa}, {"CODIGO", r.codigo}});
        // Starting from an empty result also drops the dotted code of the account just deleted,
        // which would otherwise stand beside the other account's codigo.
        r = ContaCriada{};
        r.codigo = ContaRegistradaFornecedor(c, empresa, fornecedor);
    }
    tx.commit();
    return r;
}

ContaCriada CriarPlanoContas(Connection &c, Parceiro parceiro, int empresa, const QString &codigoParceiro,
                             const QString &razao, const QDate &abertura)
{
    ContaCriada r;
    const Parametros par = LerParametros(c, empresa, parceiro);
    const QString codigo = codigoParceiro.trimmed();
    bool numerico = false;
    // The conversion fails on letters, and zero and negative codes are refused below: 12A and 0
    // give no account, while 0042 is stored as 42.
    const long long gerencial = codigo.toLongLong(&numerico);
    if (par.grupo.isEmpty())
        r.aviso = aviso(parceiro, AvisoSemGrupoFornecedor, AvisoSemGrupoCliente);
    else if (codigo.isEmpty() || !numerico || gerencial <= 0)
        r.aviso = aviso(parceiro, AvisoFornecedorSemCodigo, AvisoClienteSemCodigo);
    else if (razao.trimmed().isEmpty())
        r.aviso = aviso(parceiro, AvisoFornecedorSemRazao, AvisoClienteSemRazao);
    if (!r.aviso.isEmpty())
        return r;

    // Opened after the checks, so a refusal for missing settings or partner data starts no
    // transaction.
    TransactionScope tx(c);
    ::Query ler(&c);
    ler.setSQL(QStringLiteral("SELECT CONTA FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA "
                              "AND (CONTA = :GRUPO OR CONTA STARTING WITH :FILHOS)"));
    ::Query gravar(&c);
    gravar.setSQL(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, NIVEL, ABERTURA, ATIVA, TIPO, LANCTO, "
                                 "DESCRICAO, GERENCIAL) VALUES (:EMPRESA, :CODIGO, :CONTA, :NIVEL, :ABERTURA, 'S', 'D', "
                                 ":LANCTO, :DESCRICAO, :GERENCIAL)"));
    PlanoContas::AjustarGeradorPlano(c);
    // Each round reads the group again, because after a clash the other workstation's new code has
    // to be counted before the next one is chosen.
    const bool gravou = RepetirComNovoCodigo([&](int) {
        ler.Close();
        ler.setParam(QStringLiteral("EMPRESA"), empresa);
        ler.setParam(QStringLiteral("GRUPO"), par.grupo);
        ler.setParam(QStringLiteral("FILHOS"), par.grupo + QLatin1Char('.'));
        ler.Open();
        // The query also selects the group's own row, so no rows at all means the group is missing
        // from the chart. A group without children gives one row and leads to its .00001.
        if (ler.IsEmpty()) {
            r.aviso = aviso(parceiro, AvisoGrupoFornecedorInexistente, AvisoGrupoClienteInexistente);
            return false;
        }
        QStringList codigos;
        for (const Row &linha : ler.rows())
            codigos << dbvalue::toString(linha.front());
        ler.Close();
        QString invalida;
        const QString conta = ProximaConta(par.grupo, codigos, &invalida);
        if (conta.isEmpty()) {
            r.aviso = AvisoGrupoOutroNivel.arg(par.grupo, invalida);
            return false;
        }
        // Drawn after the dotted code is settled, so a refused group uses up no CODIGO.
        const int novo = PlanoContas::ProximoCodigo(c);
        gravar.setParam(QStringLiteral("EMPRESA"), empresa);
        gravar.setParam(QStringLiteral("CODIGO"), novo);
        gravar.setParam(QStringLiteral("CONTA"), conta);
        gravar.setParam(QStringLiteral("NIVEL"), NivelConta(conta));
        gravar.setParam(QStringLiteral("ABERTURA"), abertura);
        gravar.setParam(QStringLiteral("LANCTO"), PlanoContas::LanctoAnalitica);
        gravar.setParam(QStringLiteral("DESCRICAO"), razao.trimmed().left(100));
        gravar.setParam(QStringLiteral("GERENCIAL"), gerencial);
        gravar.ExecSQL();
        // Set only after the insert went through: a codigo left by a failed round would make
        // criada() answer true.
        r.codigo = novo;
        r.conta = conta;
        return true;
    }, kTentativas);
    if (gravou)
        tx.commit();
    return r;
}

} // namespace ContasParceiros
