/*
 * Reads the terms of each partner's latest document in a company, orders for customers and
 * purchases for suppliers, and writes them onto the partner's own record as its defaults. Reading
 * and writing are separate calls joined by a vector of PadraoParceiro, so a caller holds the list
 * before anything is changed. Both sides share ler and gravar: the selects rename their columns to
 * one set of names, and the updates differ only in the statement and two parameter names.
 */
#include "latest_defaults.h"

#include "core/data/connection.h"
#include "core/data/query.h"

namespace {

// the latest document of each partner: the one whose number is the highest
// of the partner's documents of the company
std::vector<PadraoParceiro> ler(Connection &c, const QString &sql, int empresa)
{
    ::Query q(&c);
    // The statement must answer the column names read below and take :empresa, which is set once
    // though the selects use it twice.
    q.setSQL(sql);
    q.setParam(QStringLiteral("empresa"), empresa);
    q.Open();
    std::vector<PadraoParceiro> r;
    for (int i = 0; i < q.RecordCount(); ++i) {
        auto n = [&](const char *campo) { return dbvalue::toInt(q.value(QString::fromLatin1(campo), i)); };
        PadraoParceiro p;
        p.codigo = n("CODIGO");
        p.documento = n("DOCUMENTO");
        p.razao = dbvalue::toString(q.value(QStringLiteral("RAZAO"), i)).trimmed();
        p.transacao = n("TRANSACAO");
        p.formapgto = n("FORMAPGTO");
        p.especie = n("ESPECIE");
        p.transportador = n("TRANSPORTADOR");
        p.responsavel = n("RESPONSAVEL");
        r.push_back(p);
    }
    return r;
}

// responsavel and chave are parameter names without the colon and must match placeholders in sql,
// as "vendedor" does :vendedor. ExecutarLote gets the number of partners, a function naming each
// by its razao and one that writes it.
ResultadoLote gravar(Connection &c, const std::vector<PadraoParceiro> &p, const QString &sql,
                     const QString &responsavel, const QString &chave, const ProgressoLote &progresso)
{
    ::Query q(&c);
    // The statement is set once; each partner only changes the parameters before ExecSQL.
    q.setSQL(sql);
    return ExecutarLote(
        c, int(p.size()), [&](int i) { return p[size_t(i)].razao; },
        [&](int i) {
            const PadraoParceiro &x = p[size_t(i)];
            q.setParam(QStringLiteral("transacao"), x.transacao);
            q.setParam(QStringLiteral("formapgto"), x.formapgto);
            q.setParam(QStringLiteral("especie"), x.especie);
            q.setParam(responsavel, x.responsavel);
            q.setParam(QStringLiteral("transportador"), x.transportador);
            q.setParam(chave, x.codigo);
            q.ExecSQL();
        },
        progresso);
}

} // namespace

std::vector<PadraoParceiro> PadroesClientes(Connection &c, int empresa)
{
    // The inner select finds each customer's highest order number, the outer one fetches that
    // order. Both need the company filter: if customer 7 has order 12 in companies 1 and 2, the
    // join on customer and number alone would answer two rows. Customers with no order in the
    // company are not listed.
    return ler(c,
               QStringLiteral(
                   "select ped.cliente as codigo, ped.pedido as documento, cli.razao, ped.transacao, ped.formapgto, "
                   "ped.especie, ped.transportador, ped.vendedor as responsavel from pedido ped "
                   "join (select cliente, max(pedido) as pedido from pedido where empresa = :empresa and cliente is "
                   "not null group by cliente) ult on ult.cliente = ped.cliente and ult.pedido = ped.pedido "
                   "join cliente cli on cli.cliente = ped.cliente where ped.empresa = :empresa order by ped.cliente"),
               empresa);
}

std::vector<PadraoParceiro> PadroesFornecedores(Connection &c, int empresa)
{
    // The purchase's plano is read under the name formapgto, and comprador as responsavel, to fit
    // ler. Purchases without a supplier form a null group, which the join drops because null
    // equals nothing.
    return ler(c,
               QStringLiteral(
                   "select cmp.fornecedor as codigo, cmp.compra as documento, frn.razao, cmp.transacao, "
                   "cmp.plano as formapgto, cmp.especie, cmp.transportador, cmp.comprador as responsavel "
                   "from compra cmp join (select fornecedor, max(compra) as compra from compra where empresa = "
                   ":empresa group by fornecedor) ult on ult.fornecedor = cmp.fornecedor and ult.compra = cmp.compra "
                   "join fornecedor frn on frn.fornecedor = cmp.fornecedor where cmp.empresa = :empresa "
                   "order by cmp.fornecedor"),
               empresa);
}

ResultadoLote GravarPadroesClientes(Connection &c, const std::vector<PadraoParceiro> &p, const ProgressoLote &progresso)
{
    // The update is keyed by the customer alone, without the company, so a later run with another
    // company's list overwrites the same columns.
    return gravar(c, p,
                  QStringLiteral("update cliente set transacao = :transacao, formapgto = :formapgto, especie = :especie, "
                                 "vendedor = :vendedor, transportador = :transportador where cliente = :cliente"),
                  QStringLiteral("vendedor"), QStringLiteral("cliente"), progresso);
}

ResultadoLote GravarPadroesFornecedores(Connection &c, const std::vector<PadraoParceiro> &p,
                                        const ProgressoLote &progresso)
{
    // The value read from plano ends up in the supplier's formapgto, and responsavel goes to
    // comprador.
    return gravar(c, p,
                  QStringLiteral("update fornecedor set transacao = :transacao, formapgto = :formapgto, especie = "
                                 ":especie, comprador = :comprador, transportador = :transportador where fornecedor = "
                                 ":fornecedor"),
                  QStringLiteral("comprador"), QStringLiteral("fornecedor"), progresso);
}
