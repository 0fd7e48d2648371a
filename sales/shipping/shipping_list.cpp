/*
 * Carries a shipping list through its life in the database: saving it with its orders, approving
 * it, cancelling it, and removing its invoices, besides deleting a route. An order belongs to a
 * list through PEDIDO.ROMANEIO, where 0 means none, and the receivables, stock and totals of a
 * list are all found through that link. The operations on a list run inside numaTransacao and
 * begin by locking the list's row, then check its company and state before they write. A refusal
 * is returned as a result without ok, which leaves the transaction uncommitted. The situations
 * written to a list are 'N' when created, 'S' when approved and 'E' when cancelled.
 */
#include "shipping_list.h"

#include "accounting/journal.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/named_statement.h"
#include "core/report/format_float.h"
#include "core/utils/text_routines.h"
#include "products/stock_update.h"
#include "receivables/receivable_numbers.h"
#include "sales/order_approval.h"
#include "titles/payment_plan_installments.h"

#include <QTime>

#include <algorithm>
#include <map>
#include <set>

using namespace sql_nomeado;

namespace
{
// a number as plain as it can be written: 1000, 1000,5
QString numeroSimples(const Decimal &v)
{
    // Zeros are stripped only behind a decimal comma, otherwise 1000 would shrink to 1. So 1000,50
    // becomes 1000,5, and 1000,00 first becomes "1000," and then loses the comma too.
    QString t = v.toString(QLatin1Char(','));
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    return t;
}
} // namespace

// Keeps the totals on screen in step with one order being marked or unmarked, without summing the
// whole grid again. An order of total 100 with discount 10 adds 90 to the value when marked and
// takes the same 90 off when unmarked. Call it once per change of mark, since a repeated call
// counts the order twice.
void TotaisRomaneio::aplicar(const PedidoDoRomaneio &p, bool marcou)
{
    const int sinal = marcou ? 1 : -1;
    pedidos += sinal;
    const Decimal s(sinal);
    pesoBruto += s * p.pesoBruto;
    pesoLiquido += s * p.pesoLiquido;
    valor += s * (p.total - p.desconto);
}

QStringList AvisoCapacidade(const Decimal &capacidade, const Decimal &pesoBruto)
{
    // A load exactly equal to the capacity still fits and gives an empty list, which means there
    // is nothing to warn about.
    if (capacidade >= pesoBruto)
        return {};
    return {QStringLiteral("Atenção: Capacidade de carga excedida !"),
            QStringLiteral("Esse veículo suporta até ") + numeroSimples(capacidade) + QStringLiteral(" Quilos")};
}

// Each answer is ten characters wide, the unknown situation included, so the text keeps its width
// wherever it is placed. The comparison is case-sensitive: a lower-case "n" gives blanks.
QString NomeSituacaoRomaneio(const QString &situacao)
{
    if (situacao == QLatin1String("N"))
        return QStringLiteral("ABERTO    ");
    if (situacao == QLatin1String("S"))
        return QStringLiteral("FATURADO  ");
    if (situacao == QLatin1String("E"))
        return QStringLiteral("CANCELADO ");
    return QString(10, QLatin1Char(' '));
}

// Reads the orders holding the given list number whose customer lives in a city of the route; list
// 0 therefore gives the orders that are in no list. EXISTS is used instead of a join so that a
// city entered twice on the route does not repeat its orders. They come sorted by city name and
// then by order number.
std::vector<PedidoDoRomaneio> PedidosDoRomaneio(Connection &c, int empresa, int romaneio, int rota)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT P.PEDIDO, P.SITUACAO, P.MARCADO, P.PESOBRUTO, P.PESOLIQUIDO, P.TOTAL, "
                                  "P.DESCONTO FROM PEDIDO P JOIN CLIENTE CL ON CL.CLIENTE = P.CLIENTE "
                                  "JOIN CIDADE CI ON CI.CIDADE = CL.CIDADE "
                                  "WHERE P.EMPRESA = :EMPRESA AND P.ROMANEIO = :ROMANEIO AND EXISTS (SELECT 1 FROM "
                                  "ROTA_CIDADE RC WHERE RC.EMPRESA = P.EMPRESA AND RC.ROTA = :ROTA AND "
                                  "RC.CIDADE = CL.CIDADE) ORDER BY CI.DESCRICAO, P.PEDIDO"),
                   {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}, {"ROTA", rota}});
    std::vector<PedidoDoRomaneio> out;
    out.reserve(size_t(q->RecordCount()));
    for (int r = 0; r < q->RecordCount(); ++r) {
        PedidoDoRomaneio p;
        p.pedido = inteiro(*q, "PEDIDO", r);
        // Situation and mark are raised to upper case here, so the code that uses the result can
        // compare with capitals alone. A mark other than X, blank included, counts as unmarked.
        p.situacao = texto(*q, "SITUACAO", r).toUpper();
        p.marcado = texto(*q, "MARCADO", r).toUpper() == QLatin1String("X");
        p.pesoBruto = decimal(*q, "PESOBRUTO", r);
        p.pesoLiquido = decimal(*q, "PESOLIQUIDO", r);
        p.total = decimal(*q, "TOTAL", r);
        p.desconto = decimal(*q, "DESCONTO", r);
        out.push_back(p);
    }
    return out;
}

namespace
{

// Fills in the message alone and does not set ok, so numaTransacao does not commit what the
// operation had written up to that point.
ResultadoRomaneio recusado(QStringList mensagem)
{
    ResultadoRomaneio r;
    r.mensagem = std::move(mensagem);
    return r;
}

QVariant horaAgora()
{
    // Rebuilt from hour, minute and second to drop the milliseconds, so the stamp holds whole
    // seconds.
    const QTime t = QTime::currentTime();
    return QTime(t.hour(), t.minute(), t.second());
}

// The list row locked and its company and situation read; a list not yet
// written answers existe false.
struct ListaLida {
    bool existe = false;
    int empresa = 0;
    QString situacao;
};

ListaLida travarLista(Connection &c, int romaneio)
{
    // The lock comes before the read, so the company and situation returned cannot be changed by
    // another station before this transaction ends.
    TravarLinha(c, "ROMANEIO", "SITUACAO", "ROMANEIO = :ROMANEIO", {{"ROMANEIO", romaneio}});
    auto q = abrir(c, QStringLiteral("SELECT EMPRESA, SITUACAO FROM ROMANEIO WHERE ROMANEIO = :ROMANEIO"),
                   {{"ROMANEIO", romaneio}});
    ListaLida l;
    // A number not yet written leaves the defaults: company 0 and an empty situation, which
    // matches none of the situations tested later.
    if (q->IsEmpty())
        return l;
    l.existe = true;
    l.empresa = inteiro(*q, "EMPRESA");
    l.situacao = texto(*q, "SITUACAO").toUpper();
    return l;
}

// the header written: inserted when new, else its route, carrier and stamps
void escreverCabecalho(Connection &c, const CabecalhoRomaneio &cab, bool existe, const AutorRomaneio &quem)
{
    // The update leaves EMPRESA, SITUACAO and the totals alone. A new list starts as 'N' with zero
    // totals, which somarLista fills in later in the same transaction.
    const QString sql =
        existe ? QStringLiteral("UPDATE ROMANEIO SET CODIGO_ROTA = :CODIGO_ROTA, ROTA = :ROTA, TRANSPORTADOR = "
                                ":TRANSPORTADOR, LANCTO_USUARIO = :USUARIO, LANCTO_TERMINAL = :TERMINAL, LANCTO_DATA = "
                                ":DATA, LANCTO_HORA = :HORA WHERE ROMANEIO = :ROMANEIO")
               : QStringLiteral("INSERT INTO ROMANEIO (EMPRESA, ROMANEIO, CODIGO_ROTA, ROTA, SITUACAO, TRANSPORTADOR, "
                                "PEDIDOS, PESO_BRUTO, PESO_LIQUIDO, TOTAL, LANCTO_USUARIO, LANCTO_TERMINAL, "
                                "LANCTO_DATA, LANCTO_HORA) VALUES (:EMPRESA, :ROMANEIO, :CODIGO_ROTA, :ROTA, 'N', "
                                ":TRANSPORTADOR, 0, 0, 0, 0, :USUARIO, :TERMINAL, :DATA, :HORA)");
    // Texts are cut before they are bound, the route at 255 characters and the user and terminal
    // at 30.
    auto q = preparar(c, sql,
                      {{"ROMANEIO", cab.romaneio},
                       {"CODIGO_ROTA", cab.codigoRota},
                       {"ROTA", cab.rota.toUpper().left(255)},
                       {"TRANSPORTADOR", cab.transportador},
                       {"USUARIO", NomeProprio(quem.usuario).left(30)},
                       {"TERMINAL", NomeProprio(quem.terminal).left(30)},
                       {"DATA", quem.hoje},
                       {"HORA", horaAgora()}});
    // EMPRESA is a parameter of the INSERT alone; the UPDATE has no such name to bind.
    if (!existe)
        q->setParam(QStringLiteral("EMPRESA"), cab.empresa);
    q->ExecSQL();
}

// PEDIDOS, weights and TOTAL summed from the orders the list holds
int somarLista(Connection &c, int empresa, int romaneio)
{
    // The sums come from the PEDIDO rows and not from the grid, so this must run after the orders
    // were attached or released. COALESCE turns the null sum of an empty list into 0. The count is
    // also returned to the caller as the number of orders in the list.
    auto s = abrir(c,
                   QStringLiteral("SELECT COUNT(*) AS N, COALESCE(SUM(PESOBRUTO), 0) AS PB, COALESCE(SUM(PESOLIQUIDO), "
                                  "0) AS PL, COALESCE(SUM(TOTAL), 0) AS T FROM PEDIDO WHERE EMPRESA = :EMPRESA AND "
                                  "ROMANEIO = :ROMANEIO"),
                   {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
    const int n = inteiro(*s, "N");
    executar(c,
             QStringLiteral("UPDATE ROMANEIO SET PEDIDOS = :N, PESO_BRUTO = :PB, PESO_LIQUIDO = :PL, TOTAL = :T "
                            "WHERE ROMANEIO = :ROMANEIO"),
             {{"N", n},
              {"PB", dec(decimal(*s, "PB"))},
              {"PL", dec(decimal(*s, "PL"))},
              {"T", dec(decimal(*s, "T"))},
              {"ROMANEIO", romaneio}});
    return n;
}

// Gives the refusal shared by saving and approving, or nullopt to go on. A list not yet written
// passes, since it has no company to compare and its situation is empty.
std::optional<ResultadoRomaneio> recusaDaLista(const ListaLida &l, int empresa)
{
    if (l.existe && l.empresa != empresa)
        return recusado({QStringLiteral("Esse romaneio não pertence a essa empresa !")});
    if (l.situacao == QLatin1String("S"))
        return recusado({QStringLiteral("Atenção: Este Romaneio ja foi  Aprovado !!!")});
    return std::nullopt;
}

// Runs one operation in its own transaction. When RepetirEmConflito tries again, the whole lambda
// runs anew in a fresh TransactionScope, so an operation must build its results inside itself and
// not add to variables from outside. A result without ok leaves the scope without a commit.
template <typename F> ResultadoRomaneio numaTransacao(Connection &c, F &&operacao)
{
    return RepetirEmConflito(c, [&]() -> ResultadoRomaneio {
        TransactionScope ts(c);
        ResultadoRomaneio r = operacao();
        if (r.ok)
            ts.commit();
        return r;
    });
}

// Gives the marked order numbers ascending and without repeats: marks on 7, 3 and 7 give 3, 7. The
// fixed order matters because AprovarRomaneio locks the orders in it, and stations that lock in
// the same order do not wait on each other in a circle.
std::vector<int> marcadosEmOrdem(const std::vector<PedidoDoRomaneio> &grade)
{
    std::vector<int> v;
    for (const PedidoDoRomaneio &p : grade)
        if (p.marcado)
            v.push_back(p.pedido);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

QString listaDePedidos(const std::vector<int> &v)
{
    QStringList s;
    for (int p : v)
        s << QString::number(p);
    return s.join(QStringLiteral(", "));
}

// what the list's receivable of an order is written from
struct PedidoDaCarga {
    int pedido = 0;
    int cliente = 0;
    int especie = 0;
    int formapgto = 0;
    Decimal total;
    PlanoParcelas plano;
    int codigoCobranca = 0;
    int banco = 0;
    QString descricaoPlano;
};

} // namespace

// Attaches the marked orders of the grid to the list and releases the unmarked ones. Orders that
// can no longer be taken do not stop the save; they are returned in deixados and named in the
// message.
ResultadoRomaneio GravarRomaneio(Connection &c, const CabecalhoRomaneio &cab, const std::vector<PedidoDoRomaneio> &grade,
                                 const AutorRomaneio &quem)
{
    return numaTransacao(c, [&]() -> ResultadoRomaneio {
        const ListaLida lista = travarLista(c, cab.romaneio);
        if (auto r = recusaDaLista(lista, cab.empresa))
            return *r;
        // The shared check does not test for 'E', so a cancelled list is refused here, before its
        // header is written.
        if (lista.situacao == QLatin1String("E"))
            return recusado({QStringLiteral("Atenção: Este Romaneio está cancelado !!!")});
        escreverCabecalho(c, cab, lista.existe, quem);

        // Sorted in a copy, as the caller's grid is const and in the order of the cities. Updating
        // by ascending number keeps two stations from locking the same orders in opposite order.
        std::vector<PedidoDoRomaneio> ordem = grade;
        std::sort(ordem.begin(), ordem.end(),
                  [](const PedidoDoRomaneio &a, const PedidoDoRomaneio &b) { return a.pedido < b.pedido; });
        // The conditions sit in the UPDATE itself because the grid may be out of date. The order
        // must already be in this list, or be in none and not have situation S, B, D or E. If
        // another station took it meanwhile, no row matches and the count is 0.
        auto tomar = preparar(c,
                              QStringLiteral("UPDATE PEDIDO SET ROMANEIO = :ROMANEIO, MARCADO = 'X' WHERE EMPRESA = "
                                             ":EMPRESA AND PEDIDO = :PEDIDO AND (ROMANEIO = :ROMANEIO OR (ROMANEIO = 0 "
                                             "AND SITUACAO NOT IN ('S', 'B', 'D', 'E')))"),
                              {{"ROMANEIO", cab.romaneio}, {"EMPRESA", cab.empresa}});
        // Releases an order only if this list holds it and it is not 'S'. Unmarked orders that
        // were never in the list match no row, which is normal and is not reported.
        auto soltar = preparar(c,
                               QStringLiteral("UPDATE PEDIDO SET ROMANEIO = 0, MARCADO = ' ' WHERE EMPRESA = :EMPRESA "
                                              "AND PEDIDO = :PEDIDO AND ROMANEIO = :ROMANEIO AND SITUACAO <> 'S'"),
                               {{"ROMANEIO", cab.romaneio}, {"EMPRESA", cab.empresa}});
        ResultadoRomaneio r;
        for (const PedidoDoRomaneio &p : ordem) {
            // Both statements are prepared once with list and company bound, so only the order
            // number changes from turn to turn.
            Query &q = p.marcado ? *tomar : *soltar;
            q.setParam(QStringLiteral("PEDIDO"), p.pedido);
            const int n = ExecutarAguardando(q);
            // A count of 0 means something just for a marked order: it was asked for and could not
            // be taken.
            if (p.marcado && n == 0)
                r.deixados.push_back(p.pedido);
        }
        r.pedidos = somarLista(c, cab.empresa, cab.romaneio);
        // The result is good even when orders were left out, so the others are committed; the
        // message then tells which ones are missing.
        r.ok = true;
        if (!r.deixados.empty())
            r.mensagem = {QStringLiteral("Atenção: Pedido(s) já incluído(s) em outro romaneio ou alterado(s) em outra "
                                         "estação, não gravado(s) neste romaneio:"),
                          listaDePedidos(r.deixados)};
        return r;
    });
}

// Turns the marked orders into a finished load: orders and customers updated, stock taken out,
// receivables created and the list closed. It is all or nothing, since one unsuitable order
// refuses the whole list. The checks on the orders come before the writes to them, and the header
// written first is not committed after a refusal.
ResultadoRomaneio AprovarRomaneio(Connection &c, const CabecalhoRomaneio &cab,
                                  const std::vector<PedidoDoRomaneio> &grade, const AutorRomaneio &quem)
{
    return numaTransacao(c, [&]() -> ResultadoRomaneio {
        const ListaLida lista = travarLista(c, cab.romaneio);
        if (auto r = recusaDaLista(lista, cab.empresa))
            return *r;
        escreverCabecalho(c, cab, lista.existe, quem);

        const std::vector<int> pedidos = marcadosEmOrdem(grade);
        // Setting SITUACAO to itself changes no value but makes the database lock the row until
        // the transaction ends. An order that does not exist matches no row here and is caught by
        // the read below.
        auto trava = preparar(c,
                              QStringLiteral("UPDATE PEDIDO SET SITUACAO = SITUACAO WHERE EMPRESA = :EMPRESA AND "
                                             "PEDIDO = :PEDIDO"),
                              {{"EMPRESA", cab.empresa}});
        for (int p : pedidos) {
            trava->setParam(QStringLiteral("PEDIDO"), p);
            ExecutarAguardando(*trava);
        }

        // the orders as they stand under their locks
        std::map<int, PedidoDaCarga> lidos;
        // The outer joins keep an order in the result even when its payment plan, its kind or a
        // BOLETO row is not found; an inner join would make it look nonexistent. RECEBERES counts
        // the receivables the order already has.
        auto q = preparar(
            c,
            QStringLiteral(
                "SELECT P.PEDIDO, P.CLIENTE, P.ESPECIE, P.FORMAPGTO, P.TOTAL, P.SITUACAO, P.ROMANEIO, F.PARCELAS, "
                "F.INTERVALOS, F.DESCRICAO AS PLANO, E.CODIGO_COBRANCA, E.BANCO AS BANCO_ESPECIE, "
                "B.BANCO AS BANCO_BOLETO, (SELECT COUNT(*) FROM RECEBER R WHERE R.EMPRESA = P.EMPRESA AND "
                "R.PEDIDO = P.PEDIDO) AS RECEBERES FROM PEDIDO P "
                "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
                "LEFT JOIN BOLETO B ON B.EMPRESA = P.EMPRESA AND B.CODIGO_COBRANCA = E.CODIGO_COBRANCA "
                "WHERE P.EMPRESA = :EMPRESA AND P.PEDIDO = :PEDIDO"),
            {{"EMPRESA", cab.empresa}});
        std::vector<int> indisponiveis, comReceber;
        for (int n : pedidos) {
            q->setParam(QStringLiteral("PEDIDO"), n);
            q->Open();
            const QString situacao = q->IsEmpty() ? QString() : texto(*q, "SITUACAO").toUpper();
            // A missing order gets -1, apart from 0, which stands for an order in no list.
            const int romaneio = q->IsEmpty() ? -1 : inteiro(*q, "ROMANEIO");
            // The length test is needed because contains() is also true for an empty text and for
            // a run of letters such as "BD"; only a single letter among S, B, D and E blocks the
            // order.
            if (q->IsEmpty() || (romaneio != 0 && romaneio != cab.romaneio) ||
                (situacao.size() == 1 && QStringLiteral("SBDE").contains(situacao))) {
                indisponiveis.push_back(n);
                continue;
            }
            PedidoDaCarga a;
            a.pedido = n;
            a.cliente = inteiro(*q, "CLIENTE");
            a.especie = inteiro(*q, "ESPECIE");
            a.formapgto = inteiro(*q, "FORMAPGTO");
            a.total = decimal(*q, "TOTAL");
            a.plano.parcelas = inteiro(*q, "PARCELAS");
            a.plano.intervalos = texto(*q, "INTERVALOS");
            a.plano.tipo = QStringLiteral("P"); // every plan moves a weekend due date to Monday
            a.descricaoPlano = texto(*q, "PLANO");
            a.codigoCobranca = inteiro(*q, "CODIGO_COBRANCA");
            // The bank of the BOLETO row for this company and collection code comes first, and the
            // bank of the order's kind is used when that one is null. With 237 in BOLETO and 1 in
            // ESPECIE, the instalments get 237.
            a.banco = dbvalue::isNull(q->value(QStringLiteral("BANCO_BOLETO"))) ? inteiro(*q, "BANCO_ESPECIE")
                                                                                : inteiro(*q, "BANCO_BOLETO");
            // The order is noted and the loop goes on, so that the refusal can name all the orders
            // with receivables at once.
            if (inteiro(*q, "RECEBERES") > 0)
                comReceber.push_back(n);
            lidos.emplace(n, a);
        }
        // Nothing has been written to the orders yet. Orders that cannot be shipped are reported
        // ahead of those with receivables, so a list with both kinds shows the first message
        // alone.
        if (!indisponiveis.empty())
            return recusado({QStringLiteral("Atenção: Pedido(s) faturado(s), bloqueado(s), cancelado(s) ou em "
                                            "outro romaneio; nada foi gravado:"),
                             listaDePedidos(indisponiveis)});
        if (!comReceber.empty())
            return recusado({QStringLiteral("Atenção: Pedido(s) com lançamento financeiro; nada foi gravado:"),
                             listaDePedidos(comReceber)});
        // The intervals matter only to a plan that has instalments, so a plan with 0 passes
        // unchecked. Testing here, before stock and receivables are touched, lets the message name
        // the plan and the order.
        for (const auto &[n, a] : lidos)
            if (a.plano.parcelas > 0 && !IntervalosInteiros(a.plano.intervalos))
                return recusado({QStringLiteral("Atenção: Plano de pagamento com intervalos inválidos (%1) no "
                                                "pedido %2; nada foi gravado !!!")
                                     .arg(a.descricaoPlano)
                                     .arg(n)});

        // Sets ROMANEIO as well, because a marked order may still be in no list if the grid was
        // not saved before the approval.
        auto pedido = preparar(c,
                               QStringLiteral("UPDATE PEDIDO SET ROMANEIO = :ROMANEIO, TRANSPORTADOR = :TRANSPORTADOR, "
                                              "MARCADO = 'X', SITUACAO = 'S', EMISSAO = :HOJE WHERE EMPRESA = :EMPRESA "
                                              "AND PEDIDO = :PEDIDO"),
                               {{"ROMANEIO", cab.romaneio},
                                {"TRANSPORTADOR", cab.transportador},
                                {"HOJE", quem.hoje},
                                {"EMPRESA", cab.empresa}});
        // customers by code, once each: the last order is the highest of the list's
        std::map<int, const PedidoDaCarga *> ultimoDoCliente;
        for (const auto &[n, a] : lidos) {
            pedido->setParam(QStringLiteral("PEDIDO"), n);
            pedido->ExecSQL();
            // lidos is walked by ascending order number, so a later order replaces an earlier one:
            // orders 10 and 12 of one customer leave 12. The pointers refer into lidos, which must
            // not lose entries while they are in use.
            ultimoDoCliente[a.cliente] = &a;
        }
        auto cliente = preparar(c,
                                QStringLiteral("UPDATE CLIENTE SET ULTIMO_PEDIDO = :PEDIDO, ULTIMO_PEDIDO_DATA = :HOJE, "
                                               "ULTIMO_PEDIDO_TOTAL = :TOTAL WHERE CLIENTE = :CLIENTE"),
                                {{"HOJE", quem.hoje}});
        // Goes by ascending customer code, so two approvals that share customers update them in
        // the same order.
        for (const auto &[cod, a] : ultimoDoCliente) {
            cliente->setParam(QStringLiteral("CLIENTE"), cod);
            cliente->setParam(QStringLiteral("PEDIDO"), a->pedido);
            cliente->setParam(QStringLiteral("TOTAL"), dec(a->total));
            ExecutarAguardando(*cliente);
        }

        // the stock of every item out, one move for the whole load
        if (!lidos.empty()) {
            // "S" is the direction out of stock; CancelarRomaneio uses "E" for the way back.
            MovimentoEstoque movimento(c, cab.empresa, QStringLiteral("S"));
            // The query asks for situation 'S', so it has to run after the orders were updated
            // above.
            auto itens = abrir(c,
                               QStringLiteral("SELECT I.PEDIDO, I.PRODUTO, I.QTD FROM PEDIDO_ITEM I JOIN PEDIDO P ON "
                                              "P.EMPRESA = I.EMPRESA AND P.PEDIDO = I.PEDIDO WHERE I.EMPRESA = :EMPRESA "
                                              "AND P.ROMANEIO = :ROMANEIO AND P.SITUACAO = 'S' ORDER BY I.PEDIDO, I.ITEM"),
                               {{"EMPRESA", cab.empresa}, {"ROMANEIO", cab.romaneio}});
            // The list may also hold 'S' orders that are not part of this approval; the test
            // against lidos keeps their items from leaving the stock again.
            for (int r = 0; r < itens->RecordCount(); ++r)
                if (lidos.count(inteiro(*itens, "PEDIDO", r)))
                    movimento.adicionar(inteiro(*itens, "PRODUTO", r), decimal(*itens, "QTD", r));
            // The items are gathered first and applied in a single call, after the last one was
            // added.
            movimento.aplicar();
        }

        // the receivables and their instalments
        auto planoReceber =
            abrir(c, QStringLiteral("SELECT PLANO_RECEBER FROM EMPRESA WHERE EMPRESA = :EMPRESA"), {{"EMPRESA", cab.empresa}});
        // Account 0 is used when the company's row is not found.
        const int conta = planoReceber->IsEmpty() ? 0 : inteiro(*planoReceber, "PLANO_RECEBER");
        // What is common to the load is bound once: company, dates, account and author. The loop
        // sets only what changes with the order.
        auto receber = preparar(
            c,
            QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, "
                           "PLANO_CONTAS, ANOTACAO, PEDIDO, OS, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, "
                           "LANCTO_HORA) VALUES (:RECEBER, :EMPRESA, :CLIENTE, :TITULO, :EMISSAO, :TOTAL, :PLANO, "
                           ":ESPECIE, :PLANO_CONTAS, '', :PEDIDO, 0, :USUARIO, :TERMINAL, :DATA, :HORA)"),
            {{"EMPRESA", cab.empresa},
             {"EMISSAO", quem.hoje},
             {"PLANO_CONTAS", conta},
             {"USUARIO", NomeProprio(quem.usuario).left(30)},
             {"TERMINAL", NomeProprio(quem.terminal).left(30)},
             {"DATA", quem.hoje},
             {"HORA", horaAgora()}});
        auto parcela = preparar(c,
                                QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, "
                                               "DIAS, VALOR_RECEBIDO, VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO, "
                                               "CODIGO_COBRANCA, BOLETO) VALUES (:FATURA, :RECEBER, :PARCELA, :VALOR, "
                                               ":VENCIMENTO, :DIAS, 0, 0, 0, :BANCO, :CODIGO_COBRANCA, '')"),
                                {});
        for (const auto &[n, a] : lidos) {
            // The number is drawn once per order and kept, because the instalments below must
            // carry the same RECEBER as their parent row.
            const int numero = NumeroReceber(c);
            receber->setParam(QStringLiteral("RECEBER"), numero);
            receber->setParam(QStringLiteral("CLIENTE"), a.cliente);
            receber->setParam(QStringLiteral("TITULO"), DocumentoPedido(n));
            // The receivable is stored in cents, with a half going to the even digit: 10.125
            // becomes 10.12 and 10.135 becomes 10.14.
            receber->setParam(QStringLiteral("TOTAL"), dec(a.total.roundHalfEven(2)));
            receber->setParam(QStringLiteral("PLANO"), a.formapgto);
            receber->setParam(QStringLiteral("ESPECIE"), a.especie);
            receber->setParam(QStringLiteral("PEDIDO"), n);
            receber->ExecSQL();
            // The instalments are generated from the order's total and plan, counting from
            // quem.hoje. Each gets an invoice number of its own, while bank and collection code
            // are the order's.
            for (const ParcelaGerada &p : GerarParcelas(a.total, a.plano, quem.hoje)) {
                parcela->setParam(QStringLiteral("FATURA"), NumeroFaturaReceber(c));
                parcela->setParam(QStringLiteral("RECEBER"), numero);
                parcela->setParam(QStringLiteral("PARCELA"), p.parcela);
                parcela->setParam(QStringLiteral("VALOR"), dec(p.valor));
                parcela->setParam(QStringLiteral("VENCIMENTO"), p.vencimento);
                parcela->setParam(QStringLiteral("DIAS"), p.dias);
                parcela->setParam(QStringLiteral("BANCO"), a.banco);
                parcela->setParam(QStringLiteral("CODIGO_COBRANCA"), a.codigoCobranca);
                parcela->ExecSQL();
            }
        }

        ResultadoRomaneio r;
        // Summed after the orders were attached, so the header and the returned count cover the
        // whole list as it now stands.
        r.pedidos = somarLista(c, cab.empresa, cab.romaneio);
        // From here on recusaDaLista refuses to save or approve the list again, so its stock and
        // receivables are not produced twice.
        executar(c, QStringLiteral("UPDATE ROMANEIO SET SITUACAO = 'S' WHERE ROMANEIO = :ROMANEIO"),
                 {{"ROMANEIO", cab.romaneio}});
        r.ok = true;
        r.mensagem = {QStringLiteral("Carregamento Concluido Com Sucesso !")};
        return r;
    });
}

// Keeps the list's row and marks it 'E', stamped with who did it and when. A missing list and one
// of another company get different messages, unlike in CancelarRomaneio.
ResultadoRomaneio ExcluirRomaneio(Connection &c, int empresa, int romaneio, const AutorRomaneio &quem)
{
    return numaTransacao(c, [&]() -> ResultadoRomaneio {
        const ListaLida lista = travarLista(c, romaneio);
        if (!lista.existe)
            return recusado({QStringLiteral("Romaneio não encontrado !!!")});
        if (lista.empresa != empresa)
            return recusado({QStringLiteral("Esse romaneio não pertence a essa empresa !")});
        executar(c,
                 QStringLiteral("UPDATE ROMANEIO SET SITUACAO = 'E', LANCTO_USUARIO = :USUARIO, LANCTO_TERMINAL = "
                                ":TERMINAL, LANCTO_DATA = :DATA, LANCTO_HORA = :HORA WHERE ROMANEIO = :ROMANEIO"),
                 {{"USUARIO", NomeProprio(quem.usuario).left(30)},
                  {"TERMINAL", NomeProprio(quem.terminal).left(30)},
                  {"DATA", quem.hoje},
                  {"HORA", horaAgora()},
                  {"ROMANEIO", romaneio}});
        ResultadoRomaneio r;
        r.ok = true;
        return r;
    });
}

// Reads what is shown about a list, without locking it. A number unknown to the company comes back
// with existe unset and the counts not read.
ResumoRomaneio Resumo(Connection &c, int empresa, int romaneio)
{
    ResumoRomaneio r;
    // The outer join lets a list without a known carrier still be found; its carrier name is then
    // empty.
    auto q = abrir(c,
                   QStringLiteral("SELECT R.LANCTO_DATA, R.LANCTO_HORA, R.ROTA, R.LANCTO_USUARIO, R.LANCTO_TERMINAL, "
                                  "R.SITUACAO, T.NOME FROM ROMANEIO R LEFT JOIN TRANSPORTADOR T ON T.TRANSPORTADOR = "
                                  "R.TRANSPORTADOR WHERE R.ROMANEIO = :ROMANEIO AND R.EMPRESA = :EMPRESA"),
                   {{"ROMANEIO", romaneio}, {"EMPRESA", empresa}});
    if (q->IsEmpty())
        return r;
    r.existe = true;
    r.data = q->value(QStringLiteral("LANCTO_DATA")).toDate();
    r.hora = q->value(QStringLiteral("LANCTO_HORA")).toTime().toString(QStringLiteral("hh:mm:ss"));
    r.rota = texto(*q, "ROTA");
    r.usuario = texto(*q, "LANCTO_USUARIO");
    r.terminal = texto(*q, "LANCTO_TERMINAL");
    r.situacao = texto(*q, "SITUACAO");
    r.transportador = texto(*q, "NOME");
    // RDB$DATABASE is Firebird's one-row system table, so the three counts arrive together in one
    // row. Receivables and invoices are counted through the orders that are in the list now.
    auto n = abrir(c,
                   QStringLiteral("SELECT (SELECT COUNT(*) FROM PEDIDO P WHERE P.EMPRESA = :EMPRESA AND P.ROMANEIO = "
                                  ":ROMANEIO) AS PEDIDOS, (SELECT COUNT(*) FROM RECEBER R JOIN PEDIDO P ON P.EMPRESA = "
                                  "R.EMPRESA AND P.PEDIDO = R.PEDIDO WHERE P.EMPRESA = :EMPRESA AND P.ROMANEIO = "
                                  ":ROMANEIO) AS FINANCEIROS, (SELECT COUNT(*) FROM NF_SAIDA N JOIN PEDIDO P ON "
                                  "P.EMPRESA = N.EMPRESA AND P.PEDIDO = N.PEDIDO WHERE P.EMPRESA = :EMPRESA AND "
                                  "P.ROMANEIO = :ROMANEIO) AS FISCAIS FROM RDB$DATABASE"),
                   {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
    r.pedidos = inteiro(*n, "PEDIDOS");
    r.financeiros = inteiro(*n, "FINANCEIROS");
    r.fiscais = inteiro(*n, "FISCAIS");
    return r;
}

// Undoes an approval: receivables deleted, stock returned, orders set free. The order of the steps
// is binding, because the receivables and items are found through PEDIDO.ROMANEIO and 'S', which
// the release of the orders wipes out.
ResultadoRomaneio CancelarRomaneio(Connection &c, int empresa, int romaneio)
{
    return numaTransacao(c, [&]() -> ResultadoRomaneio {
        const ListaLida lista = travarLista(c, romaneio);
        if (!lista.existe || lista.empresa != empresa)
            return recusado({QStringLiteral("Romaneio não encontrado !!!")});
        // Locks the list's orders by an update that changes nothing, so they keep their situation
        // and list until the end of the transaction.
        auto trava = preparar(c,
                              QStringLiteral("UPDATE PEDIDO SET SITUACAO = SITUACAO WHERE EMPRESA = :EMPRESA AND "
                                             "ROMANEIO = :ROMANEIO"),
                              {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
        ExecutarAguardando(*trava);
        // the instalments locked, so no settlement slips in before they go
        executar(c,
                 QStringLiteral("UPDATE RECEBER_PARCELA SET PARCELA = PARCELA WHERE RECEBER IN (SELECT R.RECEBER FROM "
                                "RECEBER R JOIN PEDIDO P ON P.EMPRESA = R.EMPRESA AND P.PEDIDO = R.PEDIDO WHERE "
                                "P.EMPRESA = :EMPRESA AND P.ROMANEIO = :ROMANEIO)"),
                 {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
        // One settled instalment is enough to refuse, hence FIRST 1. An amount received or a row
        // in RECEBER_BAIXA counts as settled, so a settlement recorded in just one of the two
        // places is still noticed.
        auto baixadas = abrir(
            c,
            QStringLiteral("SELECT FIRST 1 R.TITULO, PA.PARCELA, PA.FATURA FROM RECEBER R JOIN PEDIDO P ON P.EMPRESA = "
                           "R.EMPRESA AND P.PEDIDO = R.PEDIDO JOIN RECEBER_PARCELA PA ON PA.RECEBER = R.RECEBER "
                           "WHERE P.EMPRESA = :EMPRESA AND P.ROMANEIO = :ROMANEIO AND (COALESCE(PA.VALOR_RECEBIDO, 0) "
                           "<> 0 OR EXISTS (SELECT 1 FROM RECEBER_BAIXA B WHERE B.FATURA = PA.FATURA)) "
                           "ORDER BY R.TITULO, PA.PARCELA"),
            {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
        if (!baixadas->IsEmpty())
            return recusado({QStringLiteral("Atenção: A parcela %1 do título %2 (fatura %3) já possui recebimento !!!")
                                 .arg(inteiro(*baixadas, "PARCELA"))
                                 .arg(texto(*baixadas, "TITULO"))
                                 .arg(inteiro(*baixadas, "FATURA")),
                             QStringLiteral("O romaneio não foi cancelado.")});

        // The instalments go first because they are found through their receivable; once the
        // RECEBER rows were deleted, the subquery would find nothing and the instalments would be
        // left behind.
        executar(c,
                 QStringLiteral("DELETE FROM RECEBER_PARCELA WHERE RECEBER IN (SELECT R.RECEBER FROM RECEBER R JOIN "
                                "PEDIDO P ON P.EMPRESA = R.EMPRESA AND P.PEDIDO = R.PEDIDO WHERE P.EMPRESA = :EMPRESA "
                                "AND P.ROMANEIO = :ROMANEIO)"),
                 {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
        executar(c,
                 QStringLiteral("DELETE FROM RECEBER R WHERE R.EMPRESA = :EMPRESA AND R.PEDIDO IN (SELECT P.PEDIDO FROM "
                                "PEDIDO P WHERE P.EMPRESA = :EMPRESA AND P.ROMANEIO = :ROMANEIO)"),
                 {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});

        // the stock the list's approval took, back
        MovimentoEstoque movimento(c, empresa, QStringLiteral("E"));
        // Only orders in 'S' give their items back, since approval takes stock for orders it has
        // put in that situation. An order merely saved in the list adds nothing.
        auto itens = abrir(c,
                           QStringLiteral("SELECT I.PRODUTO, I.QTD FROM PEDIDO_ITEM I JOIN PEDIDO P ON P.EMPRESA = "
                                          "I.EMPRESA AND P.PEDIDO = I.PEDIDO WHERE I.EMPRESA = :EMPRESA AND P.ROMANEIO "
                                          "= :ROMANEIO AND P.SITUACAO = 'S'"),
                           {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
        for (int r = 0; r < itens->RecordCount(); ++r)
            movimento.adicionar(inteiro(*itens, "PRODUTO", r), decimal(*itens, "QTD", r));
        movimento.aplicar();

        ResultadoRomaneio r;
        // Comes after the receivables and the stock, since ROMANEIO = 0 cuts the link they are
        // found by. The number of rows changed becomes the count of orders released.
        r.pedidos = executar(c,
                             QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'N', MARCADO = ' ', ROMANEIO = 0 WHERE "
                                            "EMPRESA = :EMPRESA AND ROMANEIO = :ROMANEIO"),
                             {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
        executar(c, QStringLiteral("UPDATE ROMANEIO SET SITUACAO = 'E' WHERE ROMANEIO = :ROMANEIO"),
                 {{"ROMANEIO", romaneio}});
        r.ok = true;
        r.mensagem = {QStringLiteral("concluido...")};
        return r;
    });
}

// Deletes the invoices of a list together with their journal entries. If a single one shows signs
// of having been sent to the tax authority, none is deleted.
ResultadoRomaneio cancelarContabilidade(Connection &c, int empresa, int romaneio)
{
    return numaTransacao(c, [&]() -> ResultadoRomaneio {
        const ListaLida lista = travarLista(c, romaneio);
        if (!lista.existe || lista.empresa != empresa)
            return recusado({QStringLiteral("Romaneio não encontrado !!!")});
        // The invoices are locked before they are read, so their sending status cannot change
        // between the check and the deletion.
        auto trava = preparar(c,
                              QStringLiteral("UPDATE NF_SAIDA SET ROMANEIO = ROMANEIO WHERE EMPRESA = :EMPRESA AND "
                                             "ROMANEIO = :ROMANEIO"),
                              {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
        ExecutarAguardando(*trava);
        auto notas = abrir(c,
                           QStringLiteral("SELECT NUMERO, NF, CONTABILIDADE, NFESTATUS, PROTOCOLO, NFE_ENVIO FROM "
                                          "NF_SAIDA WHERE EMPRESA = :EMPRESA AND ROMANEIO = :ROMANEIO ORDER BY NUMERO"),
                           {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
        // All the invoices are checked in a loop of their own before the first is deleted. A
        // status other than 0, a protocol or a sending record is each enough to refuse.
        for (int r = 0; r < notas->RecordCount(); ++r)
            if (inteiro(*notas, "NFESTATUS", r) != 0 || !texto(*notas, "PROTOCOLO", r).isEmpty() ||
                !texto(*notas, "NFE_ENVIO", r).isEmpty())
                return recusado({QStringLiteral("Atenção: A NF %1 deste romaneio já foi enviada à SEFAZ: cancele-a "
                                                "pelo evento de cancelamento !!!")
                                     .arg(inteiro(*notas, "NF", r)),
                                 QStringLiteral("Nenhuma nota foi excluída.")});

        ResultadoRomaneio res;
        for (int r = 0; r < notas->RecordCount(); ++r) {
            const int numero = inteiro(*notas, "NUMERO", r);
            // The entry's number comes from the rows read earlier, and the entry is removed while
            // its invoice still exists.
            ExcluirLancamentoContabil(c, empresa, inteiro(*notas, "CONTABILIDADE", r));
            // A table name cannot be a bound parameter, so it is put into the text from this fixed
            // list. NF_SAIDA stands last, so that the rows depending on an invoice go before the
            // invoice itself.
            for (const char *tabela : {"NF_SAIDA_ITEM", "NF_SAIDA_SERVICO", "NF_SAIDA_ESCRITURA", "NF_SAIDA_FEDERAL",
                                       "NF_SAIDA_ACUMULADOR", "NF_SAIDA"})
                executar(c,
                         QStringLiteral("DELETE FROM %1 WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO")
                             .arg(QLatin1String(tabela)),
                         {{"EMPRESA", empresa}, {"NUMERO", numero}});
            // In this operation the field pedidos carries the number of invoices deleted.
            ++res.pedidos;
        }
        res.ok = true;
        res.mensagem = {QStringLiteral("concluido...")};
        return res;
    });
}

// Deletes the cities before the route they belong to, with a single commit after both, so a
// failure between the two does not leave half a route. A route that does not exist simply matches
// no rows, and the caller is not told.
void ExcluirRota(Connection &c, int empresa, int rota)
{
    RepetirEmConflito(c, [&] {
        TransactionScope ts(c);
        executar(c, QStringLiteral("DELETE FROM ROTA_CIDADE WHERE EMPRESA = :EMPRESA AND ROTA = :ROTA"),
                 {{"EMPRESA", empresa}, {"ROTA", rota}});
        executar(c, QStringLiteral("DELETE FROM ROTA WHERE EMPRESA = :EMPRESA AND ROTA = :ROTA"),
                 {{"EMPRESA", empresa}, {"ROTA", rota}});
        ts.commit();
    });
}
