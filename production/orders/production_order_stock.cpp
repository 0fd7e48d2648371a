/*
 * Moves stock for production orders and undoes those moves. Approval, return, conversion, reversal
 * and the making of a sales order each run inside RepetirEmConflito: open a transaction, lock the
 * order's row, check it, write, and commit last. What was moved is kept in ORDEM_PRODUCAO_ESTOQUE,
 * types E and S for an approval, C and R for a conversion, and the undoing routines read those
 * rows back with the direction turned round. The order of calls matters: a conversion needs an
 * approved order, and a return is refused while a conversion stands.
 */
#include "production_order_stock.h"

#include "production/data/production_calc.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "products/stock_update.h"
#include "sales/order_form_records.h"

#include <QDate>
#include <QTime>

#include <map>
#include <memory>

namespace {

QString L(const char *s) { return QString::fromUtf8(s); }

std::unique_ptr<::Query> abrir(Connection &c, const char *sql, int empresa, int numero)
{
    auto q = std::make_unique<::Query>(&c);
    q->setSQL(L(sql));
    // EMPRESA is bound only when the statement names it, because the rewinding queries filter by
    // NUMERO alone. NUMERO is bound unconditionally, so every statement passed here must contain
    // it.
    if (q->FindParam(QStringLiteral("EMPRESA")))
        q->setParam(QStringLiteral("EMPRESA"), empresa);
    q->setParam(QStringLiteral("NUMERO"), numero);
    q->Open();
    return q;
}

QString texto(const ::Query &q, const char *c, int r = 0)
{
    const QVariant v = q.value(L(c), r);
    return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed();
}
// A database null becomes a default Decimal, so callers cannot tell a null from a missing figure.
// The SUM in calcularMovimento relies on this, since it returns one row holding null when there is
// nothing to add up.
Decimal decimal(const ::Query &q, const char *c, int r = 0)
{
    const QVariant v = q.value(L(c), r);
    return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v);
}
// Null reads as 0. GerarPedidoDaOrdemProducao depends on it: a null PEDIDO counts as no sales
// order yet.
int inteiro(const ::Query &q, const char *c, int r = 0)
{
    const QVariant v = q.value(L(c), r);
    return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v));
}

// Leaves ok at its default, which only sucesso sets to true. The routines return this from inside
// their transaction, before tx.commit() is reached.
ResultadoOrdemProducao recusa(const QString &texto, bool informacao = false, bool rebobinagem = false)
{
    ResultadoOrdemProducao r;
    r.mensagem = texto;
    r.informacao = informacao;
    r.focarRebobinagem = rebobinagem;
    return r;
}

ResultadoOrdemProducao sucesso()
{
    ResultadoOrdemProducao r;
    r.ok = true;
    return r;
}

// The order's row locked for the rest of the transaction (an update that
// changes nothing) and read under that lock; empty when there is no such order.
std::unique_ptr<::Query> travarOrdem(Connection &c, int empresa, int numero)
{
    ::Query t(&c);
    // Must come before the checks of a routine, so that what they read cannot be changed by
    // another transaction before the commit. With no matching row the update touches nothing and
    // the read below comes back empty, which callers test with IsEmpty.
    t.setSQL(QStringLiteral("UPDATE ORDEM_PRODUCAO SET SITUACAO = SITUACAO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
    t.setParam(QStringLiteral("EMPRESA"), empresa);
    t.setParam(QStringLiteral("NUMERO"), numero);
    t.ExecSQL();
    return abrir(c,
                 "SELECT SITUACAO, PROCESSO, PRODUTO, PEDIDO, CLIENTE, VENDEDOR, QUANTIDADE FROM ORDEM_PRODUCAO "
                 "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                 empresa, numero);
}

// what the order's rows move now: the rewound quantity of the product in,
// each raw material's consumption out (by product)
struct Movimento {
    Decimal produzido;
    // Keyed by product code, so a material used on several rows has one total here, and one stock
    // move and one S row later.
    std::map<int, Decimal> materias;
};

// Works from the order's rows as they stand at the moment of the call, so a later call can give
// other figures if the rows were edited. That is why approval stores its result.
Movimento calcularMovimento(Connection &c, int empresa, int numero)
{
    Movimento m;
    auto reb = abrir(c, "SELECT SUM(QUANTIDADE) AS TOTAL FROM ORDEM_PRODUCAO_REBOBINADOR WHERE NUMERO = :NUMERO",
                     empresa, numero);
    m.produzido = decimal(*reb, "TOTAL");
    // The LEFT JOIN keeps a material row whose product has no PRODUTO record; its conversion flag
    // then reads as empty text and its factor as a null.
    auto alm = abrir(c,
                     "SELECT A.PRODUTO, A.QUANTIDADE, A.COMPRIMENTO, A.LARGURA, P.CONVERTER, P.CONVERTER_FATOR "
                     "FROM ORDEM_PRODUCAO_ALMOXARIFADO A LEFT JOIN PRODUTO P ON P.EMPRESA = A.EMPRESA "
                     "AND P.PRODUTO = A.PRODUTO WHERE A.EMPRESA = :EMPRESA AND A.NUMERO = :NUMERO ORDER BY A.ITEM",
                     empresa, numero);
    for (int r = 0; r < alm->RecordCount(); ++r) {
        const Decimal total = producao::TotalLinear(decimal(*alm, "QUANTIDADE", r), decimal(*alm, "COMPRIMENTO", r));
        const Decimal m2 = producao::MetrosQuadrados(decimal(*alm, "LARGURA", r), total);
        // The first row of a product creates the entry and later rows add to it: two rows of
        // product 7 consuming 10 and 5 leave a single entry of 15.
        Decimal &q = m.materias[inteiro(*alm, "PRODUTO", r)];
        q = q + producao::ConsumoMateriaPrima(m2, texto(*alm, "CONVERTER", r), decimal(*alm, "CONVERTER_FATOR", r));
    }
    return m;
}

// Values are bound by name, so the order of the pairs is free, but each name must match a
// parameter in the statement.
void executar(Connection &c, const char *sql, const std::vector<std::pair<const char *, QVariant>> &valores)
{
    ::Query q(&c);
    q.setSQL(L(sql));
    for (const auto &[nome, v] : valores)
        q.setParam(L(nome), v);
    q.ExecSQL();
}

// the rows of what an order moved, one statement prepared once for all of them
class Registro
{
public:
    Registro(Connection &c, int empresa, int numero) : q_(&c), empresa_(empresa), numero_(numero)
    {
        q_.setSQL(QStringLiteral("INSERT INTO ORDEM_PRODUCAO_ESTOQUE (EMPRESA, NUMERO, TIPO, PRODUTO, QUANTIDADE) "
                                 "VALUES (:EMPRESA, :NUMERO, :TIPO, :PRODUTO, :QUANTIDADE)"));
    }
    // The quantity is stored as given, with no sign added; the direction lives only in the type
    // letter. E and R went into stock, S and C went out. Whoever reads the rows back must decide
    // the direction from the letter.
    void operator()(const char *tipo, int produto, const Decimal &quantidade)
    {
        q_.setParam(QStringLiteral("EMPRESA"), empresa_);
        q_.setParam(QStringLiteral("NUMERO"), numero_);
        q_.setParam(QStringLiteral("TIPO"), L(tipo));
        q_.setParam(QStringLiteral("PRODUTO"), produto);
        q_.setParam(QStringLiteral("QUANTIDADE"), QVariant::fromValue(quantidade));
        q_.ExecSQL();
    }

private:
    ::Query q_;
    int empresa_, numero_;
};

// a conversion of the order's production stands (recorded, not reverted)
bool conversaoFeita(Connection &c, int empresa, int numero)
{
    // Looks at the recorded moves, not at CONVERTER_PRODUTO on the order, because a reversal
    // deletes the C and R rows and leaves that column as it was.
    auto q = abrir(c,
                   "SELECT COUNT(*) AS LINHAS FROM ORDEM_PRODUCAO_ESTOQUE WHERE EMPRESA = :EMPRESA "
                   "AND NUMERO = :NUMERO AND TIPO IN ('C', 'R')",
                   empresa, numero);
    return inteiro(*q, "LINHAS") > 0;
}

// The checks of a conversion, in their order, on the order read `ordem`
// (its product's stock and factor read with it); empty when it may go on.
QString recusaDaConversao(Connection &c, const ::Query &ordem, int empresa, int numero, int destino,
                          const Decimal &quantidade, const QString &usuario)
{
    const int produto = inteiro(ordem, "PRODUTO");
    // The first failing check decides the message, so reordering these changes what the user is
    // told: an unapproved order with too large a quantity hears about the quantity.
    if (produto == destino)
        return usuario + QStringLiteral(",Atenção o produto convertido não pode ser igual ao produzido !");
    auto p = std::make_unique<::Query>(&c);
    p->setSQL(QStringLiteral("SELECT ESTOQUE, CONVERTER, CONVERTER_FATOR FROM PRODUTO WHERE EMPRESA = :EMPRESA "
                             "AND PRODUTO = :PRODUTO"));
    p->setParam(QStringLiteral("EMPRESA"), empresa);
    p->setParam(QStringLiteral("PRODUTO"), produto);
    p->Open();
    const Decimal fator = producao::Inteiro(p->IsEmpty() ? Decimal() : decimal(*p, "CONVERTER_FATOR"));
    const auto estimativa =
        producao::Estimativa(producao::Inteiro(p->IsEmpty() ? Decimal() : decimal(*p, "ESTOQUE")), fator);
    // An estimate without a value refuses as well. The limit itself is allowed: with an estimate
    // of 12, a request for 12 passes and 13 is refused.
    if (!estimativa || *estimativa < producao::Inteiro(quantidade))
        return QStringLiteral("Atenção a quantidade não pode ser maior que a estimativa !");
    if (texto(ordem, "SITUACAO").toUpper() != QLatin1String("S"))
        return QStringLiteral("Atenção a conversão é após a aprovação da ordem de produção !");
    // Only the first letter counts, in either case. A missing product or an empty flag is refused.
    if (!(p->IsEmpty() ? QString() : texto(*p, "CONVERTER")).left(1).toUpper().startsWith(QLatin1Char('S')))
        return QStringLiteral("Produto cadastro para não converter !");
    if (conversaoFeita(c, empresa, numero))
        return L(textos_producao::JaConvertida);
    return {};
}

// what a conversion of `quantidade` moves: the product made out by
// quantity x factor, the target in by the quantity (both as whole numbers)
struct Conversao {
    int produto = 0;
    Decimal saida, entrada;
};

// Called once recusaDaConversao has let the order through. With a quantity of 5 and a factor of
// 20, entrada is 5 and saida is 5 x 20 = 100.
Conversao calcularConversao(Connection &c, const ::Query &ordem, int empresa, const Decimal &quantidade)
{
    Conversao v;
    v.produto = inteiro(ordem, "PRODUTO");
    ::Query p(&c);
    p.setSQL(QStringLiteral("SELECT CONVERTER_FATOR FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"));
    p.setParam(QStringLiteral("EMPRESA"), empresa);
    p.setParam(QStringLiteral("PRODUTO"), v.produto);
    p.Open();
    v.entrada = producao::Inteiro(quantidade);
    v.saida = v.entrada * producao::Inteiro(p.IsEmpty() ? Decimal() : decimal(p, "CONVERTER_FATOR"));
    return v;
}

} // namespace

// Runs the same checks as the conversion but takes no lock, so the answer may be out of date by
// the time the user confirms. ConverterOrdemProducao therefore checks again under the lock.
QString VerificarConversao(Connection &conexao, int empresa, int numero, int destino, const Decimal &quantidade,
                           const QString &usuario)
{
    auto ordem = abrir(conexao,
                       "SELECT SITUACAO, PRODUTO FROM ORDEM_PRODUCAO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                       empresa, numero);
    if (ordem->IsEmpty())
        return L(textos_producao::NaoEncontrada);
    return recusaDaConversao(conexao, *ordem, empresa, numero, destino, quantidade, usuario);
}

ResultadoOrdemProducao ConverterOrdemProducao(Connection &conexao, int empresa, int numero, int destino,
                                              const Decimal &quantidade, const QString &usuario)
{
    // The transaction, the locked read and the stock object are all created inside the lambda, so
    // a repeated run starts from a fresh read and carries nothing over from the failed one.
    return RepetirEmConflito(conexao, [&]() -> ResultadoOrdemProducao {
        TransactionScope tx(conexao);
        auto ordem = travarOrdem(conexao, empresa, numero);
        if (ordem->IsEmpty())
            return recusa(L(textos_producao::NaoEncontrada));
        if (const QString r = recusaDaConversao(conexao, *ordem, empresa, numero, destino, quantidade, usuario);
            !r.isEmpty())
            return recusa(r);
        const Conversao v = calcularConversao(conexao, *ordem, empresa, quantidade);
        MovimentoEstoque estoque(conexao, empresa);
        estoque.saida(v.produto, v.saida);
        estoque.entrada(destino, v.entrada);
        estoque.aplicar();
        // Records the very figures that were moved, so a reversal needs no recalculation and stays
        // exact even if the product's factor is changed in between.
        Registro registrar(conexao, empresa, numero);
        registrar("C", v.produto, v.saida);
        registrar("R", destino, v.entrada);
        executar(conexao,
                 "UPDATE ORDEM_PRODUCAO SET CONVERTER_PRODUTO = :DESTINO, CONVERTER_QUANTIDADE = :QUANTIDADE "
                 "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                 {{"DESTINO", destino}, {"QUANTIDADE", QVariant::fromValue(v.entrada)}, {"EMPRESA", empresa},
                  {"NUMERO", numero}});
        tx.commit();
        return sucesso();
    });
}

ResultadoOrdemProducao ReverterConversaoOrdemProducao(Connection &conexao, int empresa, int numero, bool supervisor)
{
    // Checked before any transaction starts, so a refused user never locks the order.
    if (!supervisor)
        return recusa(QStringLiteral("Acesso negado !"));
    return RepetirEmConflito(conexao, [&]() -> ResultadoOrdemProducao {
        TransactionScope tx(conexao);
        auto ordem = travarOrdem(conexao, empresa, numero);
        if (ordem->IsEmpty())
            return recusa(L(textos_producao::NaoEncontrada));
        auto feito = abrir(conexao,
                           "SELECT TIPO, PRODUTO, QUANTIDADE FROM ORDEM_PRODUCAO_ESTOQUE "
                           "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND TIPO IN ('C', 'R')",
                           empresa, numero);
        if (feito->IsEmpty())
            return recusa(L(textos_producao::SemConversao));
        MovimentoEstoque estoque(conexao, empresa);
        for (int r = 0; r < feito->RecordCount(); ++r) {
            const int produto = inteiro(*feito, "PRODUTO", r);
            const Decimal q = decimal(*feito, "QUANTIDADE", r);
            // C left stock and comes back in; R came in and goes out. A conversion that took 100
            // of product 3 and gave 5 of product 9 is undone by 100 in and 5 out.
            if (texto(*feito, "TIPO", r) == QLatin1String("C"))
                estoque.entrada(produto, q);
            else
                estoque.saida(produto, q);
        }
        estoque.aplicar();
        // Deleting the rows is what ends the conversion: afterwards the order can be returned or
        // converted again, and a second reversal finds nothing to undo.
        executar(conexao,
                 "DELETE FROM ORDEM_PRODUCAO_ESTOQUE WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO "
                 "AND TIPO IN ('C', 'R')",
                 {{"EMPRESA", empresa}, {"NUMERO", numero}});
        tx.commit();
        return sucesso();
    });
}

ResultadoOrdemProducao AprovarOrdemProducao(Connection &conexao, int empresa, int numero)
{
    return RepetirEmConflito(conexao, [&]() -> ResultadoOrdemProducao {
        TransactionScope tx(conexao);
        auto ordem = travarOrdem(conexao, empresa, numero);
        if (ordem->IsEmpty())
            return recusa(L(textos_producao::NaoEncontrada));
        const QString situacao = texto(*ordem, "SITUACAO").toUpper();
        const QString processo = texto(*ordem, "PROCESSO");
        if (situacao == QLatin1String("B"))
            return recusa(L(textos_producao::Bloqueada));
        // An approved order whose process is ProcessoEstoque gets past this test and is judged by
        // the process test further down.
        if (situacao == QLatin1String("S") && processo != QLatin1String(producao::ProcessoEstoque))
            return recusa(L(textos_producao::JaAprovada));
        auto reb = abrir(conexao, "SELECT COUNT(*) AS LINHAS FROM ORDEM_PRODUCAO_REBOBINADOR WHERE NUMERO = :NUMERO",
                         empresa, numero);
        // Only the presence of rewinding rows is tested, not their quantities. The two flags mark
        // the message as information and ask for the focus on the rewinding grid.
        if (inteiro(*reb, "LINHAS") == 0)
            return recusa(L(textos_producao::SemRebobinagem), true, true);
        if (processo.toUpper() != QLatin1String(producao::ProcessoFinalizado))
            return recusa(L(textos_producao::ProcessoInvalido), true);

        const int produto = inteiro(*ordem, "PRODUTO");
        // Calculated once and used both for the stock and for the recorded rows, so the two cannot
        // differ.
        const Movimento m = calcularMovimento(conexao, empresa, numero);
        MovimentoEstoque estoque(conexao, empresa);
        estoque.entrada(produto, m.produzido);
        for (const auto &[materia, q] : m.materias)
            estoque.saida(materia, q);
        estoque.aplicar();

        // what was moved, for the return (nothing is left of an earlier approval)
        executar(conexao,
                 "DELETE FROM ORDEM_PRODUCAO_ESTOQUE WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO "
                 "AND TIPO IN ('E', 'S')",
                 {{"EMPRESA", empresa}, {"NUMERO", numero}});
        Registro registrar(conexao, empresa, numero);
        registrar("E", produto, m.produzido);
        for (const auto &[materia, q] : m.materias)
            registrar("S", materia, q);

        // SAIDA_HORA keeps the date, SAIDA_DATA the time
        executar(conexao,
                 "UPDATE ORDEM_PRODUCAO SET SITUACAO = 'S', SAIDA_HORA = :DIA, SAIDA_DATA = :HORA "
                 "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                 {{"DIA", QDate::currentDate()}, {"HORA", QTime::currentTime()}, {"EMPRESA", empresa},
                  {"NUMERO", numero}});
        tx.commit();
        return sucesso();
    });
}

ResultadoOrdemProducao DevolverOrdemProducao(Connection &conexao, int empresa, int numero, bool supervisor)
{
    if (!supervisor)
        return recusa(L(textos_producao::AcessoNegado));
    return RepetirEmConflito(conexao, [&]() -> ResultadoOrdemProducao {
        TransactionScope tx(conexao);
        auto ordem = travarOrdem(conexao, empresa, numero);
        if (ordem->IsEmpty())
            return recusa(L(textos_producao::NaoEncontrada));
        if (texto(*ordem, "SITUACAO").toUpper() != QLatin1String("S"))
            return recusa(L(textos_producao::NaoAprovada));
        // The conversion took made product out of stock, and the return takes out the whole
        // rewound quantity. Reverting first puts the converted part back before that happens.
        if (conversaoFeita(conexao, empresa, numero))
            return recusa(L(textos_producao::ConvertidaAntesDaDevolucao));

        MovimentoEstoque estoque(conexao, empresa);
        auto feito = abrir(conexao,
                           "SELECT TIPO, PRODUTO, QUANTIDADE FROM ORDEM_PRODUCAO_ESTOQUE "
                           "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND TIPO IN ('E', 'S')",
                           empresa, numero);
        // The recorded moves take precedence over the order's rows, which may have been edited
        // since approval. If 100 of product 3 came in and 40 of product 7 went out, the return
        // moves 100 out and 40 in.
        if (!feito->IsEmpty()) {
            for (int r = 0; r < feito->RecordCount(); ++r) {
                const int produto = inteiro(*feito, "PRODUTO", r);
                const Decimal q = decimal(*feito, "QUANTIDADE", r);
                if (texto(*feito, "TIPO", r) == QLatin1String("E"))
                    estoque.saida(produto, q);
                else
                    estoque.entrada(produto, q);
            }
        } else {
            // approved before the moves were recorded: as the rows stand now
            const Movimento m = calcularMovimento(conexao, empresa, numero);
            // Mirrors the approval: the made product goes out and the materials come back in.
            estoque.saida(inteiro(*ordem, "PRODUTO"), m.produzido);
            for (const auto &[materia, q] : m.materias)
                estoque.entrada(materia, q);
        }
        estoque.aplicar();
        executar(conexao,
                 "DELETE FROM ORDEM_PRODUCAO_ESTOQUE WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO "
                 "AND TIPO IN ('E', 'S')",
                 {{"EMPRESA", empresa}, {"NUMERO", numero}});
        // D is neither S nor B, so a returned order passes the situation tests of
        // AprovarOrdemProducao and can be approved again.
        executar(conexao, "UPDATE ORDEM_PRODUCAO SET SITUACAO = 'D' WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                 {{"EMPRESA", empresa}, {"NUMERO", numero}});
        tx.commit();
        return sucesso();
    });
}

ResultadoOrdemProducao GerarPedidoDaOrdemProducao(Connection &conexao, int empresa, int numero,
                                                  const QString &usuario, const QString &terminal)
{
    return RepetirEmConflito(conexao, [&]() -> ResultadoOrdemProducao {
        TransactionScope tx(conexao);
        auto ordem = travarOrdem(conexao, empresa, numero);
        if (ordem->IsEmpty())
            return recusa(L(textos_producao::NaoEncontrada));
        // The refusal also carries the existing number, so the caller can use it without reading
        // the order again. The order's SITUACAO is not looked at here.
        if (const int pedido = inteiro(*ordem, "PEDIDO"); pedido > 0) {
            ResultadoOrdemProducao r =
                recusa(QStringLiteral("Atenção: Essa ordem de produção já tem o pedido %1 !").arg(pedido));
            r.pedido = pedido;
            return r;
        }
        PedidoAprovado p;
        p.situacao = QStringLiteral("N");
        p.cliente = inteiro(*ordem, "CLIENTE");
        p.vendedor = inteiro(*ordem, "VENDEDOR");
        p.transacao = 1;
        p.plano = 1;
        p.especie = 1;
        p.emissao = QDate::currentDate();
        // The header comes first because the item needs the number it returns. The item takes the
        // quantity from the order itself, not the rewound total.
        const int pedido = CadastrarPedido(conexao, empresa, p, usuario, terminal);
        CadastrarPedidoItem(conexao, empresa, pedido, inteiro(*ordem, "PRODUTO"), 1, Decimal(),
                            decimal(*ordem, "QUANTIDADE"), Decimal());
        // Written in the same transaction as the sales order, under the lock taken above. A second
        // workstation asking at the same moment then finds PEDIDO filled and is refused, instead
        // of making a duplicate.
        executar(conexao, "UPDATE ORDEM_PRODUCAO SET PEDIDO = :PEDIDO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                 {{"PEDIDO", pedido}, {"EMPRESA", empresa}, {"NUMERO", numero}});
        tx.commit();
        ResultadoOrdemProducao r = sucesso();
        r.pedido = pedido;
        return r;
    });
}
