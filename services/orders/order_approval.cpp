/*
 * Approves a service order, writes its receivable on request, and returns an approved order, each
 * as one transaction under the order's row lock. The three public operations hand operarNaOrdem a
 * check and an action; it locks the row, reads an OrdemLida, runs the check and commits only when
 * the action reports ok. Approval and the later request share contasReceber, which reuses a
 * receivable already tied to the order. The return works backwards along the links the approval
 * left: RECEBER.OS for the money, LOTE_CONTABILIDADE for the posting and OS.PEDIDO for the stock.
 * Changing how one of these is written means changing the return too.
 */
#include "order_approval.h"

#include "services/data/service_order_values.h"

#include "accounting/journal.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/named_statement.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"
#include "products/stock_update.h"
#include "receivables/receivable_writer.h"
#include "sales/order_form_records.h"
#include "titles/payment_plan_installments.h"

#include <QTime>

#include <functional>
#include <optional>

using namespace sql_nomeado;

namespace
{

QString U(const char *s) { return QString::fromUtf8(s); }

// a part's total before its discount: a part given away by a discount is
// still a part, one of no price or no quantity is not
constexpr ItensDoDocumento PecasOS{"OS_PRODUTO", "NUMERO", "QTD", "I.QTD * I.VALOR"};

// Carries the reason for the calling code and the lines for the user. It leaves ok untouched, and
// operarNaOrdem returns a refusal from the check before it reaches the commit.
ResultadoOS recusa(RecusaOS motivo, QStringList mensagem)
{
    ResultadoOS r;
    r.recusa = motivo;
    r.mensagem = std::move(mensagem);
    return r;
}

// Drops the milliseconds, so HORA_SAIDA gets whole seconds: 14:05:09.730 becomes 14:05:09.
QTime agoraEmSegundos()
{
    const QTime t = QTime::currentTime();
    return QTime(t.hour(), t.minute(), t.second());
}

// what the operations read of the order, under its lock
struct OrdemLida {
    bool existe = false;
    QString situacao;
    int transacao = 0, cliente = 0, formapgto = 0, especie = 0, transportador = 0, pedido = 0;
    Decimal totalCalculado, totalProduto;
    // the species, the plan and the company's account
    bool financeiro = false;
    PlanoParcelas plano;
    int planoReceber = 0;
    bool contaExiste = false;
    // the transaction that posts the sale: the customer's account debited,
    // the transaction's credited, as a sales order's approval posts it
    bool contabilizar = false;
    int contaDevedora = 0, contaCredora = 0;
    bool contaDevedoraExiste = false;
    QString fantasia;
};

// Gathers in one query what the checks and the actions need, so both judge the same state. The
// joins are outer ones: an order whose species, plan, transaction or customer is not registered
// still gives its row. The two COUNT subqueries tell whether an account code really stands in the
// company's chart of accounts, which the code alone does not show.
OrdemLida lerOrdem(Connection &c, int empresa, int numero)
{
    auto q = abrir(
        c,
        QStringLiteral(
            "SELECT O.SITUACAO, O.TRANSACAO, O.CLIENTE, O.FORMAPGTO, O.ESPECIE, O.TRANSPORTADOR, O.PEDIDO, O.TOTAL, "
            "O.TOTAL_ENTRADA, O.TOTAL_DESCONTO, O.TOTAL_PRODUTO, E.FINANCEIRO, F.PARCELAS, F.INTERVALOS, F.TIPO, "
            "F.FIXAR_DIA_SEMANA, F.FIXAR_DIA_FIXO, EM.PLANO_RECEBER, "
            "(SELECT COUNT(*) FROM PLANO_CONTAS P WHERE P.EMPRESA = O.EMPRESA AND P.CODIGO = EM.PLANO_RECEBER) "
            "AS CONTA, T.CONTABILIZAR, T.CONTA_CREDITO, CL.PLANO_CONTAS AS CONTA_CLIENTE, CL.FANTASIA, "
            "(SELECT COUNT(*) FROM PLANO_CONTAS P WHERE P.EMPRESA = O.EMPRESA AND P.CODIGO = CL.PLANO_CONTAS) "
            "AS CONTA_CLIENTE_EXISTE FROM OS O LEFT JOIN ESPECIE E ON E.ESPECIE = O.ESPECIE "
            "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = O.FORMAPGTO LEFT JOIN EMPRESA EM ON EM.EMPRESA = O.EMPRESA "
            "LEFT JOIN TRANSACAO T ON T.EMPRESA = O.EMPRESA AND T.TRANSACAO = O.TRANSACAO "
            "LEFT JOIN CLIENTE CL ON CL.CLIENTE = O.CLIENTE "
            "WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO"),
        {{"EMPRESA", empresa}, {"NUMERO", numero}});
    OrdemLida o;
    if (q->IsEmpty())
        return o;
    o.existe = true;
    o.situacao = texto(*q, "SITUACAO").toUpper();
    o.transacao = inteiro(*q, "TRANSACAO");
    o.cliente = inteiro(*q, "CLIENTE");
    o.formapgto = inteiro(*q, "FORMAPGTO");
    o.especie = inteiro(*q, "ESPECIE");
    o.transportador = inteiro(*q, "TRANSPORTADOR");
    o.pedido = inteiro(*q, "PEDIDO");
    // This computed total, not the TOTAL column by itself, becomes the amount of the receivable
    // and of its accounting entry. The sales order takes TOTAL_PRODUTO instead, since it covers
    // the product lines alone.
    o.totalCalculado = TotalCalculadoOS(decimal(*q, "TOTAL"), decimal(*q, "TOTAL_ENTRADA"), decimal(*q, "TOTAL_DESCONTO"));
    o.totalProduto = decimal(*q, "TOTAL_PRODUTO");
    o.financeiro = texto(*q, "FINANCEIRO").toUpper() == QLatin1String("S");
    o.plano.parcelas = inteiro(*q, "PARCELAS");
    o.plano.intervalos = texto(*q, "INTERVALOS");
    o.plano.tipo = texto(*q, "TIPO");
    o.plano.fixarDiaSemana = texto(*q, "FIXAR_DIA_SEMANA").toUpper() == QLatin1String("S");
    o.plano.fixarDiaFixo = texto(*q, "FIXAR_DIA_FIXO");
    o.planoReceber = inteiro(*q, "PLANO_RECEBER");
    o.contaExiste = inteiro(*q, "CONTA") > 0;
    o.contabilizar = texto(*q, "CONTABILIZAR").toUpper() == QLatin1String("S");
    o.contaDevedora = inteiro(*q, "CONTA_CLIENTE");
    o.contaCredora = inteiro(*q, "CONTA_CREDITO");
    o.contaDevedoraExiste = inteiro(*q, "CONTA_CLIENTE_EXISTE") > 0;
    o.fantasia = texto(*q, "FANTASIA");
    return o;
}

// Asked only after the lock found no row in this company, to choose between two messages. The
// company has to be part of the test because the key of an order is the company and the number
// together.
bool deOutraEmpresa(Connection &c, int empresa, int numero)
{
    auto q = abrir(c, QStringLiteral("SELECT FIRST 1 1 AS ACHOU FROM OS WHERE NUMERO = :NUMERO AND EMPRESA <> :EMPRESA"),
                   {{"NUMERO", numero}, {"EMPRESA", empresa}});
    return !q->IsEmpty();
}

// The text promises that nothing was written, so it may be used only where the transaction has
// already ended without a commit; operarNaOrdem tests for that before calling it.
ResultadoOS concorrencia()
{
    return recusa(RecusaOS::Concorrencia,
                  {U("Atenção: Essa ordem de serviço está sendo alterada em outra estação !"),
                   U("Nada foi gravado. Consulte a ordem de serviço e tente novamente.")});
}

// One operation on one order in the user action's transaction: the order
// found in the company, its row locked, its situation read under the lock
// and `verificar`ed before anything is written, then `agir`.
ResultadoOS operarNaOrdem(Connection &c, int empresa, int numero, const QString &textoOutraEmpresa,
                          const std::function<std::optional<ResultadoOS>(const OrdemLida &)> &verificar,
                          const std::function<ResultadoOS(const OrdemLida &)> &agir)
{
    try {
        // Lock, reading, check and action all sit inside the lambda, so a repeated run starts
        // again from a fresh reading and never acts on an OrdemLida taken before the conflict.
        // Anything added here must bear being run more than once.
        return RepetirEmConflito(c, [&]() -> ResultadoOS {
            TransactionScope ts(c);
            // The lock comes before the reading: with the two swapped, another workstation could
            // bill the order between them and it would be billed twice.
            if (!TravarOS(c, empresa, numero)) {
                if (deOutraEmpresa(c, empresa, numero))
                    return recusa(RecusaOS::OutraEmpresa, {textoOutraEmpresa});
                return recusa(RecusaOS::NaoEncontrada, {U("Ordem de serviço não encontrada !!!")});
            }
            const OrdemLida o = lerOrdem(c, empresa, numero);
            if (std::optional<ResultadoOS> r = verificar(o))
                return *r;
            ResultadoOS r = agir(o);
            // Leaving the scope without this commit drops whatever the check or the action wrote.
            // An action must therefore set ok as its last word on success.
            if (r.ok)
                ts.commit();
            return r;
        });
    } catch (const DbError &e) {
        // A lock conflict turns into a refusal only when no transaction is left open. Inside a
        // transaction of the caller the error goes on up, because earlier work there is still
        // pending and the caller has to decide about it. Other database errors go up in either
        // case.
        if (!c.InTransaction() && e.kind() == DbError::Kind::LockConflict)
            return concorrencia();
        throw;
    }
}

// Nothing returned means the receivable may be written. The company's receivables account is
// required even when the transaction posts and the title takes the customer's account; the
// customer's account is required only when it posts. Both are tested before the first write.
std::optional<ResultadoOS> semConta(const OrdemLida &o)
{
    if (!o.contaExiste)
        return recusa(RecusaOS::ContaInexistente, {U("Plano de conta não encontrado !\rParametros da empresa.")});
    if (o.contabilizar && !o.contaDevedoraExiste)
        return recusa(RecusaOS::ContaInexistente,
                      {U("Plano de Contas[%1] do cliente não encontrado !").arg(o.contaDevedora),
                       U("Informe a conta contábil no cadastro do cliente.")});
    return std::nullopt;
}

// Gives the lowest code when several receivables refer to the order, and 0 when none does, which
// contasReceber takes as the signal to write one.
int receberDaOrdem(Connection &c, int empresa, int numero)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT FIRST 1 RECEBER FROM RECEBER WHERE EMPRESA = :EMPRESA AND OS = :OS "
                                  "ORDER BY RECEBER"),
                   {{"EMPRESA", empresa}, {"OS", numero}});
    return q->IsEmpty() ? 0 : inteiro(*q, "RECEBER");
}

// the order's receivable, found or written (GerarContasReceber)
int contasReceber(Connection &c, int empresa, int numero, const OrdemLida &o, const AutorizacaoPedido &quem,
                  const QDate &hoje)
{
    // Makes a repeated request harmless: the receivable found is selected and returned, with no
    // second title and no second accounting entry.
    if (const int existente = receberDaOrdem(c, empresa, numero)) {
        ReceberSelecionado = existente;
        return existente;
    }
    TituloReceber t;
    t.empresa = empresa;
    t.cliente = o.cliente;
    t.especie = o.especie;
    t.formapgto = o.formapgto;
    // the account the posting debits, which the receipt of the title credits
    t.planoContas = o.contabilizar ? o.contaDevedora : o.planoReceber;
    t.titulo = DocumentoOS(numero);
    t.anotacao = QStringLiteral("REF. OS : ") + QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0'));
    t.total = o.totalCalculado;
    // The tie back to the order: receberDaOrdem, the reversal of postings and the deletes of the
    // return all look receivables up by OS.
    t.os = numero;
    t.plano = o.plano;
    t.usuario = quem.usuario;
    t.terminal = quem.terminal;
    t.emissao = hoje;
    const int receber = EscreverReceber(c, t);
    // The entry follows the title because its number is stored in the title's row.
    // estornarLancamentosOS joins on LOTE_CONTABILIDADE; without this update the return would find
    // no entry to reverse.
    if (o.contabilizar) {
        const QString documento = DocumentoOS(numero);
        const int lancamento =
            InserirContabil(c, empresa, QStringLiteral("S"), hoje, documento, o.contaDevedora, o.contaCredora,
                            QStringLiteral("Ref: DOC:") + documento + QStringLiteral(" - ") + o.fantasia,
                            o.totalCalculado);
        executar(c, QStringLiteral("UPDATE RECEBER SET LOTE_CONTABILIDADE = :LOTE WHERE RECEBER = :RECEBER"),
                 {{"LOTE", lancamento}, {"RECEBER", receber}});
    }
    return receber;
}

// the counter-entries (accounts swapped, dated today) of the postings of
// the order's receivables, before the return deletes them
void estornarLancamentosOS(Connection &c, int empresa, int numero, const QDate &hoje)
{
    // Starts from RECEBER, so it has to run while the titles still exist. The inner join passes
    // over a title that has no accounting entry.
    auto q = abrir(c,
                   QStringLiteral("SELECT C.DOCUMENTO, C.CONTA_DEVEDORA, C.CONTA_CREDORA, C.HISTORICO, C.VALOR "
                                  "FROM RECEBER R JOIN CONTABIL C ON C.EMPRESA = R.EMPRESA AND "
                                  "C.LANCAMENTO = R.LOTE_CONTABILIDADE WHERE R.EMPRESA = :EMPRESA AND R.OS = :OS "
                                  "ORDER BY R.RECEBER"),
                   {{"EMPRESA", empresa}, {"OS", numero}});
    // An entry of 150.00 debiting account 10 and crediting 20 gets a second one debiting 20 and
    // crediting 10, so both accounts net to zero while the first entry stays on the books. The
    // prefix adds eight characters, hence the cut: a history of 250 would reach 258 and is held to
    // 255.
    for (int i = 0; i < q->RecordCount(); ++i)
        InserirContabil(c, empresa, QStringLiteral("S"), hoje, texto(*q, "DOCUMENTO", i),
                        inteiro(*q, "CONTA_CREDORA", i), inteiro(*q, "CONTA_DEVEDORA", i),
                        (QStringLiteral("ESTORNO ") + texto(*q, "HISTORICO", i)).left(255), decimal(*q, "VALOR", i));
}

// the salesperson of the customer when the register has it, else 1
int vendedorDoCliente(Connection &c, int cliente)
{
    // The inner join gives no row both for a customer without a salesperson and for a code missing
    // from the register, so the two cases end in the same default.
    auto q = abrir(c,
                   QStringLiteral("SELECT V.VENDEDOR FROM CLIENTE C JOIN VENDEDOR V ON V.VENDEDOR = C.VENDEDOR "
                                  "WHERE C.CLIENTE = :CLIENTE"),
                   {{"CLIENTE", cliente}});
    return q->IsEmpty() ? 1 : inteiro(*q, "VENDEDOR");
}

// the sales order of the product lines and their stock out (GerarPedido);
// 0 when the order has no product line
int gerarPedido(Connection &c, int empresa, int numero, const OrdemLida &o, const AutorizacaoPedido &quem,
                const QDate &hoje)
{
    auto linhas = abrir(c,
                        QStringLiteral("SELECT PRODUTO, QTD, VALOR, DESCONTO, PERCENTUAL_DESCONTO FROM OS_PRODUTO "
                                       "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY ITEM"),
                        {{"EMPRESA", empresa}, {"NUMERO", numero}});
    // Leaves before anything is written: an order of services alone gets no sales order and moves
    // no stock.
    if (linhas->IsEmpty())
        return 0;
    PedidoAprovado p;
    p.cliente = o.cliente;
    p.transacao = o.transacao;
    p.emissao = hoje;
    p.plano = o.formapgto;
    p.especie = o.especie;
    p.vendedor = vendedorDoCliente(c, o.cliente);
    // The header total is the order's own product total rounded once, not a sum of the line totals
    // rounded below.
    p.total = ArredondarDinheiro(o.totalProduto);
    const int pedido = CadastrarPedido(c, empresa, p, quem.usuario, quem.terminal);
    executar(c,
             QStringLiteral("UPDATE PEDIDO SET MENSAGEM = 1, ANOTACAO = NULL WHERE EMPRESA = :EMPRESA AND "
                            "PEDIDO = :PEDIDO"),
             {{"EMPRESA", empresa}, {"PEDIDO", pedido}});

    CadastroItensPedido itens(c, empresa, pedido);
    MovimentoEstoque estoque(c, empresa, QStringLiteral("S"));
    for (int r = 0; r < linhas->RecordCount(); ++r) {
        ItemPedidoAprovado i;
        i.item = r + 1;
        i.produto = inteiro(*linhas, "PRODUTO", r);
        i.qtd = decimal(*linhas, "QTD", r);
        const Decimal valor = decimal(*linhas, "VALOR", r);
        const Decimal desconto = decimal(*linhas, "DESCONTO", r);
        i.valor = ArredondarDinheiro(valor);
        i.desconto = ArredondarDinheiro(desconto);
        i.descontoPercentual = ArredondarDinheiro(decimal(*linhas, "PERCENTUAL_DESCONTO", r));
        // Worked out from the unrounded price and discount and rounded once at the end. At 100
        // units of 1.004 with no discount the line is 100.40; from the rounded price 1.00 it would
        // come to 100.00.
        i.total = ArredondarDinheiro(TotalLinhaProduto(i.qtd, valor, desconto));
        itens.cadastrar(i);
        estoque.adicionar(i.produto, i.qtd);
    }
    // the products last: the rows other workstations' sales want are held
    // for the shortest time
    estoque.aplicar();
    PedidoSelecionado = pedido;
    return pedido;
}

} // namespace

// Locks by company and number together, and a false result is read by operarNaOrdem as no such
// order in this company. Call it inside an open transaction, before reading anything the decision
// depends on.
bool TravarOS(Connection &c, int empresa, int numero)
{
    return TravarLinha(c, "OS", "SITUACAO", "EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                       {{"EMPRESA", empresa}, {"NUMERO", numero}});
}

// Number 42 gives OS0000042. Seven is a minimum width, so 12345678 is not cut and gives
// OS12345678. The title and its accounting entry both carry this text.
QString DocumentoOS(int numero) { return QStringLiteral("OS") + QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0')); }

// Bills the order: situation "S", with its receivable, sales order and stock movement written
// together or not at all. The situation is tested first, then the parts, then the accounts, so the
// user sees the most basic obstacle.
ResultadoOS AprovarOS(Connection &c, int empresa, int numero, const AutorizacaoPedido &quem, const QDate &hoje)
{
    return operarNaOrdem(
        c, empresa, numero, U("Atenção: Essa OS Não Pertence a essa empresa !"),
        [&](const OrdemLida &o) -> std::optional<ResultadoOS> {
            if (o.situacao == QLatin1String("B"))
                return recusa(RecusaOS::Bloqueada, {U("BLOQUEADO !!!\rSolicite autorização do Supervisor !!!")});
            if (o.situacao == QLatin1String("S"))
                return recusa(RecusaOS::JaFaturada, {U("Ordem de Serviço Já Foi Faturada !!!")});
            // a part of no quantity would put stock back and write a receivable
            if (auto item = PrimeiroItemNaoPositivo(c, PecasOS, empresa, numero))
                return recusa(RecusaOS::ItemNaoPositivo, {MensagemItemNaoPositivo(*item, U("da ordem de serviço"))});
            // Accounts matter only when the species produces a receivable, since the accounting
            // entry is made inside contasReceber. With any other species neither is written, even
            // if the transaction is set to post.
            if (o.financeiro)
                return semConta(o);
            return std::nullopt;
        },
        [&](const OrdemLida &o) {
            ResultadoOS r;
            // the customer second in the lock order: its defaults for next time
            executarNaLinha(c,
                            QStringLiteral("UPDATE CLIENTE SET TRANSACAO = :TRANSACAO, FORMAPGTO = :FORMAPGTO, "
                                           "ESPECIE = :ESPECIE, TRANSPORTADOR = :TRANSPORTADOR WHERE CLIENTE = :CLIENTE"),
                            {{"TRANSACAO", o.transacao},
                             {"FORMAPGTO", o.formapgto},
                             {"ESPECIE", o.especie},
                             {"TRANSPORTADOR", o.transportador},
                             {"CLIENTE", o.cliente}});
            // A species without financials does not stop the approval; the user gets a notice and
            // the stock part goes on.
            if (o.financeiro)
                r.receber = contasReceber(c, empresa, numero, o, quem, hoje);
            else
                r.avisos << U("Espécie não habilitada para gerar financeiro !!!");
            r.pedido = gerarPedido(c, empresa, numero, o, quem, hoje);
            // Comes after gerarPedido because it stores that code. With no product lines PEDIDO is
            // set to null, not left as it was, so a link from an earlier approval cannot lead a
            // later return to the wrong sales order.
            executar(c,
                     QStringLiteral("UPDATE OS SET SITUACAO = 'S', SAIDA = :SAIDA, HORA_SAIDA = :HORA, "
                                    "PEDIDO = :PEDIDO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                     {{"SAIDA", hoje},
                      {"HORA", agoraEmSegundos()},
                      {"PEDIDO", r.pedido > 0 ? QVariant(r.pedido) : QVariant()},
                      {"EMPRESA", empresa},
                      {"NUMERO", numero}});
            r.ok = true;
            r.situacao = QStringLiteral("S");
            return r;
        });
}

// Writes the receivable of an order already billed, for instance one whose species had no
// financials at approval: the species flag is not consulted here. An order that has its receivable
// gets that one back. Situation and stock stay as they are.
ResultadoOS GerarContasReceberOS(Connection &c, int empresa, int numero, const AutorizacaoPedido &quem,
                                 const QDate &hoje)
{
    // Stops before any lock is taken. The message list is empty, so the calling code must cope
    // with a refusal that has no text.
    if (numero <= 0)
        return recusa(RecusaOS::NaoEncontrada, {});
    return operarNaOrdem(
        c, empresa, numero, U("Essa ordem de serviço não pertence a essa empresa !"),
        [](const OrdemLida &o) -> std::optional<ResultadoOS> {
            if (o.situacao != QLatin1String("S"))
                return recusa(RecusaOS::NaoFaturada, {U("Atenção: A ordem de serviço ainda não foi faturada !!!")});
            return semConta(o);
        },
        [&](const OrdemLida &o) {
            ResultadoOS r;
            r.receber = contasReceber(c, empresa, numero, o, quem, hoje);
            r.ok = true;
            r.situacao = o.situacao;
            return r;
        });
}

// DevolucaoOS does not ask by itself, so the question belongs before the call. Its two numbered
// points describe what the return does and have to follow it if that changes.
QString PerguntaDevolucaoOS()
{
    return U("Atenção: Confirma o procedimento de devolução ?\r\r1. O Financeiro será excluido\r2. Os Produtos serão "
             "retornados para o estoque");
}

// Undoes an approval: the accounting entries are reversed, the titles deleted, the sales order
// marked and its stock put back. All tests, the one on received instalments included, come before
// the first of these steps.
ResultadoOS DevolucaoOS(Connection &c, int empresa, int numero, const AutorizacaoPedido & /*quem*/,
                        const QDate &hoje)
{
    return operarNaOrdem(
        c, empresa, numero, U("Atenção: Essa OS Não Pertence a essa empresa !"),
        [&](const OrdemLida &o) -> std::optional<ResultadoOS> {
            // Tested ahead of the next condition, which would also refuse "D" but with a message
            // about an order never billed.
            if (o.situacao == QLatin1String("D"))
                return recusa(RecusaOS::JaDevolvida, {U("Esse Pedido Ja Foi Devolvido !!!")});
            if (o.situacao != QLatin1String("S"))
                return recusa(RecusaOS::NaoFaturada,
                              {U("Atenção: Somente uma ordem de serviço faturada pode ser devolvida !!!")});
            // the instalments locked before they are looked at: no settlement
            // slips in before they go
            executar(c,
                     QStringLiteral("UPDATE RECEBER_PARCELA SET PARCELA = PARCELA WHERE RECEBER IN "
                                    "(SELECT RECEBER FROM RECEBER WHERE EMPRESA = :EMPRESA AND OS = :OS)"),
                     {{"EMPRESA", empresa}, {"OS", numero}});
            // An instalment counts as received when its amount is not zero or when a settlement
            // row exists for its FATURA, so a settlement stands in the way even beside an amount
            // of 0 or null. One such instalment refuses the whole return.
            auto q = abrir(
                c,
                QStringLiteral("SELECT COUNT(*) AS N FROM RECEBER R JOIN RECEBER_PARCELA PA ON PA.RECEBER = R.RECEBER "
                               "WHERE R.EMPRESA = :EMPRESA AND R.OS = :OS AND (COALESCE(PA.VALOR_RECEBIDO, 0) <> 0 OR "
                               "EXISTS (SELECT 1 FROM RECEBER_BAIXA B WHERE B.FATURA = PA.FATURA))"),
                {{"EMPRESA", empresa}, {"OS", numero}});
            if (inteiro(*q, "N") > 0)
                return recusa(RecusaOS::ParcelaRecebida,
                              {U("Atenção: Essa ordem de serviço possui parcela(s) recebida(s) !!!"),
                               U("Estorne o(s) recebimento(s) antes de continuar.")});
            return std::nullopt;
        },
        [&](const OrdemLida &o) {
            estornarLancamentosOS(c, empresa, numero, hoje);
            // Instalments go before their titles: the subquery finds them through RECEBER, and
            // with the titles gone it would match nothing.
            executar(c,
                     QStringLiteral("DELETE FROM RECEBER_PARCELA WHERE RECEBER IN "
                                    "(SELECT RECEBER FROM RECEBER WHERE EMPRESA = :EMPRESA AND OS = :OS)"),
                     {{"EMPRESA", empresa}, {"OS", numero}});
            executar(c, QStringLiteral("DELETE FROM RECEBER WHERE EMPRESA = :EMPRESA AND OS = :OS"),
                     {{"EMPRESA", empresa}, {"OS", numero}});
            // No sales order means the approval moved no stock, so there is nothing to bring back.
            // Otherwise the sales order stays on file with situation "D".
            if (o.pedido > 0) {
                // what the approval took: the items of its sales order
                auto itens = abrir(c,
                                   QStringLiteral("SELECT PRODUTO, QTD FROM PEDIDO_ITEM WHERE EMPRESA = :EMPRESA AND "
                                                  "PEDIDO = :PEDIDO ORDER BY ITEM"),
                                   {{"EMPRESA", empresa}, {"PEDIDO", o.pedido}});
                executar(c,
                         QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'D' WHERE EMPRESA = :EMPRESA AND "
                                        "PEDIDO = :PEDIDO"),
                         {{"EMPRESA", empresa}, {"PEDIDO", o.pedido}});
                // The quantities come from the sales order's items, not from OS_PRODUTO, so lines
                // changed on the service order since then have no effect: 3 units taken out at
                // approval are 3 put back. "E" is the inward direction, against the "S" of
                // gerarPedido.
                MovimentoEstoque estoque(c, empresa, QStringLiteral("E"));
                for (int r = 0; r < itens->RecordCount(); ++r)
                    estoque.adicionar(inteiro(*itens, "PRODUTO", r), decimal(*itens, "QTD", r));
                estoque.aplicar();
            }
            // Only the situation changes; PEDIDO, SAIDA and HORA_SAIDA keep what the approval
            // wrote, so the returned order still shows its sales order.
            executar(c, QStringLiteral("UPDATE OS SET SITUACAO = 'D' WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                     {{"EMPRESA", empresa}, {"NUMERO", numero}});
            ResultadoOS r;
            r.ok = true;
            r.situacao = QStringLiteral("D");
            r.pedido = o.pedido;
            r.mensagem = {U("Devolução Concluída !!!")};
            return r;
        });
}
