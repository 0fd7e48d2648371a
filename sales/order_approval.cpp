/*
 * Moves a sales order between its situations ("S" approved, "B" blocked, "L" released, "C"
 * conditional, "D" returned, "E" cancelled) and keeps stock, receivables and journal in step with
 * it. The operations that change the situation go through operarNoPedido, which locks the order,
 * lets the operation refuse and only then lets it write, all inside numaTransacao. Approval writes
 * the receivable, the journal entry and the stock move, and desfazerVenda undoes them. The order
 * row carries what later steps need: the block reason, the released total and the journal entry's
 * number.
 */
#include "order_approval.h"

#include "order_closing_rules.h"
#include "order_installments.h"
#include "order_totals.h"

#include "accounting/journal.h"
#include "core/access/signed_in_user.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/named_statement.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/utils/text_routines.h"
#include "products/stock_update.h"
#include "receivables/receivable_writer.h"

#include <QTime>

#include <functional>
#include <optional>

using namespace sql_nomeado;

namespace
{

// Written to ROMANEIO by the approval and by the cancellation; the return leaves that column as it
// is.
constexpr int kRomaneioFechado = 9999999;

// Tells PrimeiroItemNaoPositivo where an order's items are and how to value them: the stored TOTAL
// when there is one, else quantity times price. An item with a null TOTAL, QTD 3 and VALOR 10
// counts as 30.
constexpr ItensDoDocumento ItensPedido{"PEDIDO_ITEM", "PEDIDO", "QTD", "COALESCE(I.TOTAL, I.QTD * I.VALOR)"};

// Pads with zeros to seven digits, so 123 becomes "0000123"; a longer number is kept whole, not
// cut.
QString sete(int n) { return QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0')); }

// A refusal leaves `ok` at its default, and that is what makes numaTransacao leave the transaction
// uncommitted, except for LimiteExcedido.
ResultadoPedido recusa(RecusaPedido motivo, QStringList mensagem)
{
    ResultadoPedido r;
    r.recusa = motivo;
    r.mensagem = std::move(mensagem);
    return r;
}

// Built only after the operation's own transaction has ended without a commit, which is why the
// text can say that nothing was written.
ResultadoPedido concorrencia()
{
    return recusa(RecusaPedido::ConcorrenciaPedido,
                  {QStringLiteral("Atenção: Esse pedido ou seus produtos estão sendo alterados em outra estação !"),
                   QStringLiteral("Nada foi gravado. Consulte o pedido e tente novamente.")});
}

// the supervisor rights of the return (the flag alone) and of the
// cancellation (the flag, or the module's SUPER right)
bool direitoSupervisor(const AutorizacaoPedido &quem, bool cancelar)
{
    return quem.supervisor || (cancelar && quem.superModulo);
}

// The order's company and situation, found by its number (numbers are
// unique across companies; the working company's row comes first).
struct Cabecalho {
    bool existe = false;
    int empresa = 0;
    QString situacao;
    QString motivo;
};

// Searches by number alone, so that an order of another company can be told from one that does not
// exist. With working company 2 and order 50 held only by company 1, the row of company 1 comes
// back and recusaDoCabecalho answers OutraEmpresa.
Cabecalho lerCabecalho(Connection &c, int empresa, int pedido)
{
    auto q =
        abrir(c,
              QStringLiteral("SELECT FIRST 1 EMPRESA, SITUACAO, BLOQUEIO_MOTIVO FROM PEDIDO WHERE PEDIDO = :PEDIDO "
                             "ORDER BY IIF(EMPRESA = :EMPRESA, 0, 1)"),
              {{"PEDIDO", pedido}, {"EMPRESA", empresa}});
    Cabecalho h;
    if (q->IsEmpty())
        return h;
    h.existe = true;
    h.empresa = inteiro(*q, "EMPRESA");
    // Upper case here lets the operations compare the situation with plain "S", "B" or "E",
    // whatever case the column holds.
    h.situacao = texto(*q, "SITUACAO").toUpper();
    h.motivo = texto(*q, "BLOQUEIO_MOTIVO");
    return h;
}

// the refusals every operation shares: no such order, another company's
std::optional<ResultadoPedido> recusaDoCabecalho(const Cabecalho &h, int empresa)
{
    // Must come before the company test: a missing order has company 0 and would otherwise be
    // reported as belonging to another company.
    if (!h.existe)
        return recusa(RecusaPedido::NaoEncontrado, {QStringLiteral("Pedido não encontrado !!!")});
    if (h.empresa != empresa)
        return recusa(RecusaPedido::OutraEmpresa, {QStringLiteral("Esse pedido não pertence a essa empresa !")});
    return std::nullopt;
}

// Takes the order row's lock (the first row of every operation's lock
// order: the order, its customer, the customer's instalments, the products
// by code), waiting for another workstation that holds it.
void travarPedido(Connection &c, int empresa, int pedido)
{
    TravarLinha(c, "PEDIDO", "SITUACAO", "EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO",
                {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
}

// the order's customer row, second in the lock order: approvals and
// returns of one customer's orders take their turns, so the credit figures
// read under it stay true until the commit
void travarCliente(Connection &c, int empresa, int pedido)
{
    // The customer is looked up through the order, whose row the caller has already locked, so it
    // cannot be changed to another customer in between. An order without a customer matches no row
    // here.
    TravarLinha(c, "CLIENTE", "CLIENTE",
                "CLIENTE = (SELECT CLIENTE FROM PEDIDO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO)",
                {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
}

// With `quem` null only the situation changes and `hoje` is not used; with a user the row is also
// stamped with who, where and when. Callers choose by passing the pointer: release and
// cancellation stamp, while return, conditional and block do not.
void gravarSituacao(Connection &c, int empresa, int pedido, const QString &situacao, const AutorizacaoPedido *quem,
                    const QDate &hoje)
{
    if (!quem) {
        executar(c,
                 QStringLiteral("UPDATE PEDIDO SET SITUACAO = :SITUACAO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
                 {{"SITUACAO", situacao}, {"EMPRESA", empresa}, {"PEDIDO", pedido}});
        return;
    }
    const QTime agora = QTime::currentTime();
    // Both names are cut to 20 characters, and the time is rebuilt from its parts to drop the
    // milliseconds: 14:05:09.731 is stored as 14:05:09.
    executar(c,
             QStringLiteral("UPDATE PEDIDO SET SITUACAO = :SITUACAO, USUARIO = :USUARIO, USUARIO_TERMINAL = :TERMINAL, "
                            "USUARIO_HORA = :HORA, USUARIO_DATA = :DATA WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
             {{"SITUACAO", situacao},
              {"USUARIO", NomeProprio(quem->usuario).left(20)},
              {"TERMINAL", NomeProprio(quem->terminal).left(20)},
              {"HORA", QTime(agora.hour(), agora.minute(), agora.second())},
              {"DATA", hoje},
              {"EMPRESA", empresa},
              {"PEDIDO", pedido}});
    // Worked out in the database by the same formula as totalCalculado, with nulls as zero:
    // products 1000, item discounts 50 and a null DESCONTO store 950. It is reached only with a
    // user given, which the release does.
    if (situacao == QLatin1String("L"))
        // the total the release covers (see the credit check at approval)
        executar(c,
                 QStringLiteral("UPDATE PEDIDO SET LIBERADO_TOTAL = COALESCE(SUBTOTAL, 0) - "
                                "COALESCE(DESCONTO_TABELA, 0) - COALESCE(DESCONTO, 0) "
                                "WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
                 {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
}

// Runs one operation as the user action's transaction, the whole of it
// again when it meets another workstation's transaction (RepetirEmConflito).
// A row still held by another workstation after that ends an operation
// that owns its transaction as ConcorrenciaPedido, rolled back; inside the
// caller's transaction the error passes on to the caller.
template <typename F> ResultadoPedido numaTransacao(Connection &c, F &&operacao)
{
    try {
        return RepetirEmConflito(c, [&]() -> ResultadoPedido {
            // The scope is opened inside the repeated function, so each attempt has its own and
            // reads everything again. Leaving without commit() gives up what the attempt wrote.
            TransactionScope ts(c);
            ResultadoPedido r = operacao();
            // A refusal over the credit limit is committed too, because faturarTravado has by then
            // written the block and its reason to the order, and those must survive the refusal.
            if (r.ok || r.recusa == RecusaPedido::LimiteExcedido)
                ts.commit();
            return r;
        });
    } catch (const DbError &e) {
        // No transaction open at this point means the scope owned it and has already ended it.
        // With the caller's transaction still open, a refusal as a plain result would hide the
        // failure from the one who must roll back.
        if (!c.InTransaction() && e.kind() == DbError::Kind::LockConflict)
            return concorrencia();
        throw;
    }
}

// ---- stock

// Every item's stock out ("S") or back ("E"): QTD, times CONVERTER_FATOR
// when CONVERTER begins with "S" and the factor is above 0; then the raw
// materials of composite products, item QTD x composition QTD rounded to a
// whole number. Approval also stamps the product's last sale. One stock
// move for the whole order: each product row updated once, in code order.
void moverEstoque(Connection &c, int empresa, int pedido, const QString &tipo, const QDate &hoje)
{
    const bool saida = tipo == QLatin1String("S");
    // Gathers the quantities of both loops below and writes them at aplicar(), so a product that
    // is sold and is also a raw material of another item still gets a single update.
    MovimentoEstoque movimento(c, empresa, tipo);
    // The left join keeps items whose product row is missing; ACHADO is null for them, which tells
    // them apart from products that merely have no conversion factor.
    auto itens = preparar(c,
                          QStringLiteral("SELECT I.PRODUTO, I.QTD, PR.CONVERTER, PR.CONVERTER_FATOR, "
                                         "PR.PRODUTO AS ACHADO FROM PEDIDO_ITEM I "
                                         "LEFT JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO "
                                         "WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO ORDER BY I.ITEM"),
                          {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    itens->Open();
    for (int r = 0; r < itens->RecordCount(); ++r) {
        if (dbvalue::isNull(itens->value(QStringLiteral("ACHADO"), r)))
            continue; // an item of a product no longer in the register moves nothing
        const int produto = inteiro(*itens, "PRODUTO", r);
        const Decimal qtd = decimal(*itens, "QTD", r);
        const Decimal fator = decimal(*itens, "CONVERTER_FATOR", r);
        // With CONVERTER "S", a factor of 12 and QTD 2, the stock moves by 24. With a factor of 0
        // or below, or another CONVERTER, it moves by the plain 2.
        const bool converter =
            texto(*itens, "CONVERTER", r).toUpper().startsWith(QLatin1Char('S')) && fator > Decimal();
        movimento.adicionar(produto, converter ? qtd * fator : qtd);
        // The last-sale stamp takes the quantity as sold, not the converted one, and is left out
        // when the stock comes back.
        if (saida)
            movimento.carimbarVenda(produto, pedido, qtd, hoje);
    }

    // Uses the quantity of the item as sold, without CONVERTER_FATOR. The inner join gives no row
    // for a product without a composition, so simple products add nothing here.
    auto insumos =
        abrir(c,
              QStringLiteral("SELECT C.COMPOSTO, I.QTD * C.QTD AS QUANTIDADE FROM PEDIDO_ITEM I "
                             "JOIN PRODUTO_COMPOSTO C ON C.EMPRESA = I.EMPRESA AND C.PRODUTO = I.PRODUTO "
                             "WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO ORDER BY I.ITEM, C.COMPOSTO"),
              {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    // Each row is rounded alone, before the rows of one material are summed, and halves go to the
    // even number: 3 x 0.5 = 1.5 moves 2, and 5 x 0.5 = 2.5 also moves 2. The return runs the same
    // sums, so it gives back what the approval took as long as items, factors and compositions are
    // unchanged.
    for (int r = 0; r < insumos->RecordCount(); ++r)
        movimento.adicionar(inteiro(*insumos, "COMPOSTO", r), decimal(*insumos, "QUANTIDADE", r).roundHalfEven(0));
    movimento.aplicar();
}

// ---- receivables

int primeiroReceber(Connection &c, int empresa, int pedido)
{
    // The lowest receivable number of the order, or 0 when it has none; callers use the 0 as "not
    // yet written".
    auto q = abrir(c,
                   QStringLiteral("SELECT FIRST 1 RECEBER FROM RECEBER WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO "
                                  "ORDER BY RECEBER"),
                   {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    return q->IsEmpty() ? 0 : inteiro(*q, "RECEBER");
}

// what the receivable of an order is written from
struct DadosReceber {
    int cliente = 0;
    int especie = 0;
    int formapgto = 0;
    int planoContas = 0; // the debit account, else the company's PLANO_RECEBER
    Decimal total;       // PEDIDO.TOTAL
    Decimal entrada;     // PEDIDO.ENTRADA: the down payment, not financed
    QString razao;       // the customer's NOME_RAZAO
    PlanoParcelas plano;
    int codigoCobranca = 0;
    // The bank of the company's BOLETO row for the collection code, or the one of the payment kind
    // when that is null; lerFaturamento chooses.
    int banco = 0;
};

// Used both by the approval and by GerarContasReceber, so the two give the same receivable for the
// same order. It does not look for an existing one: callers check primeiroReceber first, or the
// order would be billed twice.
int escreverReceber(Connection &c, int empresa, int pedido, const DadosReceber &d, const AutorizacaoPedido &quem,
                    const QDate &hoje)
{
    // Cancelled invoices are left out. The aggregate always gives one row, so NOTAS can be read
    // without an emptiness test.
    auto nf = abrir(c,
                    QStringLiteral("SELECT COUNT(*) AS NOTAS, MIN(NF) AS PRIMEIRA, MAX(NF) AS ULTIMA, "
                                   "COALESCE(SUM(TOTAL), 0) AS VALOR FROM NF_SAIDA "
                                   "WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO AND CANCELADA = 'N'"),
                    {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    TituloReceber t;
    t.total = d.total;
    // Two invoices of 600.00 and 400.00 with a down payment of 150.00 give a receivable of 850.00.
    // With no standing invoice the order's own TOTAL stays.
    if (inteiro(*nf, "NOTAS") > 0) {
        // what the invoices bill (their vNF) is what the customer owes,
        // less the down payment taken apart
        t.total = decimal(*nf, "VALOR") - d.entrada;
        // Names the first and last invoice, as in "VENDA CONFORME NF 0000012 - 0000015 - " and the
        // customer's name; a single invoice shows its number twice.
        t.anotacao = QStringLiteral("VENDA CONFORME NF ") + sete(inteiro(*nf, "PRIMEIRA")) + QStringLiteral(" - ") +
                     sete(inteiro(*nf, "ULTIMA")) + QStringLiteral(" - ") + d.razao;
    }
    t.empresa = empresa;
    t.cliente = d.cliente;
    t.especie = d.especie;
    t.formapgto = d.formapgto;
    t.planoContas = d.planoContas;
    t.titulo = DocumentoPedido(pedido);
    t.pedido = pedido;
    t.plano = d.plano;
    t.banco = d.banco;
    t.codigoCobranca = d.codigoCobranca;
    t.usuario = quem.usuario;
    t.terminal = quem.terminal;
    t.emissao = hoje;
    return EscreverReceber(c, t);
}

// Whether an instalment of the order's receivables was (partly) received.
// The instalments are locked first, so no settlement can slip in before
// the caller deletes them.
bool parcelaRecebida(Connection &c, int empresa, int pedido)
{
    // Setting the column to itself changes no value, but it makes the database lock the instalment
    // rows until the transaction ends.
    executar(c,
             QStringLiteral("UPDATE RECEBER_PARCELA SET PARCELA = PARCELA WHERE RECEBER IN "
                            "(SELECT RECEBER FROM RECEBER WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO)"),
             {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    // An instalment counts as received when its received amount is not zero or when a settlement
    // row exists for it, so a settlement is noticed even if VALOR_RECEBIDO still reads zero.
    auto q =
        abrir(c,
              QStringLiteral("SELECT COUNT(*) AS N FROM RECEBER R JOIN RECEBER_PARCELA PA ON PA.RECEBER = R.RECEBER "
                             "WHERE R.EMPRESA = :EMPRESA AND R.PEDIDO = :PEDIDO AND "
                             "(COALESCE(PA.VALOR_RECEBIDO, 0) <> 0 OR "
                             "EXISTS (SELECT 1 FROM RECEBER_BAIXA B WHERE B.FATURA = PA.FATURA))"),
              {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    return inteiro(*q, "N") > 0;
}

// The instalments go first, since they are found through the RECEBER rows that the second
// statement removes. Call it only after parcelaRecebida has answered false in the same
// transaction, which also leaves the instalments locked.
void excluirReceberes(Connection &c, int empresa, int pedido)
{
    executar(c,
             QStringLiteral("DELETE FROM RECEBER_PARCELA WHERE RECEBER IN "
                            "(SELECT RECEBER FROM RECEBER WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO)"),
             {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    executar(c, QStringLiteral("DELETE FROM RECEBER WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
             {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
}

// ---- journal

void exigirConexaoDoDiario(Connection &c)
{
    // InserirContabil takes no connection, so the operation has to be on the main module's one for
    // the entry to share its transaction. The error is of kind Usage, so numaTransacao passes it
    // on instead of turning it into a concurrency refusal.
    if (!VIVudorov || &VIVudorov->CONEXAO != &c)
        throw DbError(QStringLiteral("O lançamento contábil do pedido exige a conexão principal."),
                      DbError::Kind::Usage);
}

// The counter-entry of the approval's journal entry (accounts swapped),
// dated today; the order forgets the entry.
void estornarLancamento(Connection &c, int empresa, int pedido, const QDate &hoje)
{
    auto p =
        abrir(c, QStringLiteral("SELECT LANCAMENTO_CONTABIL FROM PEDIDO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
              {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    const int lancamento = inteiro(*p, "LANCAMENTO_CONTABIL");
    // An order approved without posting has no entry to reverse.
    if (lancamento <= 0)
        return;
    auto q = abrir(c,
                   QStringLiteral("SELECT DOCUMENTO, CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, VALOR FROM CONTABIL "
                                  "WHERE LANCAMENTO = :LANCAMENTO AND EMPRESA = :EMPRESA"),
                   {{"LANCAMENTO", lancamento}, {"EMPRESA", empresa}});
    // When the entry is no longer in the journal there is nothing to swap, but the order's
    // reference to it is still cleared below.
    if (!q->IsEmpty()) {
        exigirConexaoDoDiario(c);
        // An entry debiting account 10 and crediting 20 gets one debiting 20 and crediting 10 for
        // the same amount. The added prefix can lengthen the history past the limit, hence the cut
        // to 255.
        InserirContabil(empresa, QStringLiteral("S"), hoje, texto(*q, "DOCUMENTO"), inteiro(*q, "CONTA_CREDORA"),
                        inteiro(*q, "CONTA_DEVEDORA"), (QStringLiteral("ESTORNO ") + texto(*q, "HISTORICO")).left(255),
                        decimal(*q, "VALOR"));
    }
    // Without this, an order returned, approved again without posting and returned once more would
    // have the old entry reversed a second time.
    executar(
        c, QStringLiteral("UPDATE PEDIDO SET LANCAMENTO_CONTABIL = NULL WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
        {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
}

// What the return and the cancellation undo, the order's row already
// locked: refused while an instalment was received; for an approved order
// the stock and raw materials back and the journal entry reversed; the
// order's receivables deleted.
std::optional<ResultadoPedido> desfazerVenda(Connection &c, int empresa, int pedido, bool aprovado, const QDate &hoje)
{
    // the lock order: the customer, its instalments, then the products
    travarCliente(c, empresa, pedido);
    // Asked before anything is deleted or moved, and the refusal ends the transaction without a
    // commit, so a partly paid order stays exactly as it was.
    if (parcelaRecebida(c, empresa, pedido))
        return recusa(RecusaPedido::ParcelaRecebida,
                      {QStringLiteral("Atenção: Esse pedido possui parcela(s) recebida(s) !!!"),
                       QStringLiteral("Estorne o(s) recebimento(s) antes de continuar.")});
    // Done for orders that were not approved as well, because GerarContasReceber can write a
    // receivable in any situation.
    excluirReceberes(c, empresa, pedido);
    // Only an order at "S" has taken stock. One that was returned and is then cancelled arrives
    // here as "D", so its goods do not come back twice.
    if (aprovado) {
        moverEstoque(c, empresa, pedido, QStringLiteral("E"), hoje);
        estornarLancamento(c, empresa, pedido, hoje);
    }
    return std::nullopt;
}

// `ok` set to true is what makes numaTransacao commit the operation.
ResultadoPedido sucesso(const QString &situacao, QStringList mensagem)
{
    ResultadoPedido r;
    r.ok = true;
    r.situacao = situacao;
    r.mensagem = std::move(mensagem);
    return r;
}

// ---- approval

struct DadosFaturamento {
    DadosReceber receber;
    Decimal totalCalculado; // SUBTOTAL - DESCONTO_TABELA - DESCONTO
    // The same amount as receber.entrada, kept here to decide whether a down payment is still
    // pending.
    Decimal entrada;
    Decimal limite;
    // From the order's transaction: whether the approval posts to the journal. It also decides
    // where the two accounts come from.
    bool contabilizar = false;
    // From the payment kind: whether the approval writes a receivable. Posting without it is
    // refused.
    bool financeiro = false;
    int contaDevedora = 0;
    int contaCredora = 0;
    QString fantasia;
    // Days from the approval to the customer's next visit date.
    int diasLimiteCompra = 0;
    QString situacao;
    std::optional<Decimal> liberadoTotal; // TOTAL_CALCULADO the last release covered
    int itens = 0;
};

// Expects the order to exist, as operarNoPedido has made sure, and reads the row without an
// emptiness test. The left joins keep that row even when customer, transaction, payment kind or
// payment form is missing, so a gap in a register does not make the order vanish.
DadosFaturamento lerFaturamento(Connection &c, int empresa, int pedido)
{
    auto q = abrir(
        c,
        QStringLiteral(
            "SELECT P.CLIENTE, P.ESPECIE, P.FORMAPGTO, P.TOTAL, P.SUBTOTAL, P.DESCONTO_TABELA, P.DESCONTO, P.ENTRADA, "
            "C.FANTASIA, C.RAZAO, C.LIMITE, C.PLANO_CONTAS, C.DIAS_LIMITE_COMPRA, T.CONTABILIZAR, T.CONTA_CREDITO, "
            "E.FINANCEIRO, E.CODIGO_COBRANCA, E.BANCO AS BANCO_ESPECIE, B.BANCO AS BANCO_BOLETO, F.PARCELAS, "
            "F.INTERVALOS, F.TIPO, F.FIXAR_DIA_SEMANA, F.FIXAR_DIA_FIXO, EM.PLANO_RECEBER, P.SITUACAO, "
            "P.LIBERADO_TOTAL, (SELECT COUNT(*) FROM PEDIDO_ITEM I WHERE I.EMPRESA = P.EMPRESA AND "
            "I.PEDIDO = P.PEDIDO) AS ITENS "
            "FROM PEDIDO P LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE "
            "LEFT JOIN TRANSACAO T ON T.EMPRESA = P.EMPRESA AND T.TRANSACAO = P.TRANSACAO "
            "LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
            "LEFT JOIN BOLETO B ON B.EMPRESA = P.EMPRESA AND B.CODIGO_COBRANCA = E.CODIGO_COBRANCA "
            "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO "
            "LEFT JOIN EMPRESA EM ON EM.EMPRESA = P.EMPRESA "
            "WHERE P.EMPRESA = :EMPRESA AND P.PEDIDO = :PEDIDO"),
        {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    DadosFaturamento d;
    DadosReceber &r = d.receber;
    r.cliente = inteiro(*q, "CLIENTE");
    r.especie = inteiro(*q, "ESPECIE");
    r.formapgto = inteiro(*q, "FORMAPGTO");
    r.total = decimal(*q, "TOTAL");
    r.razao = texto(*q, "RAZAO");
    r.plano.parcelas = inteiro(*q, "PARCELAS");
    r.plano.intervalos = texto(*q, "INTERVALOS");
    r.plano.tipo = texto(*q, "TIPO");
    r.plano.fixarDiaSemana = texto(*q, "FIXAR_DIA_SEMANA").toUpper() == QLatin1String("S");
    r.plano.fixarDiaFixo = texto(*q, "FIXAR_DIA_FIXO");
    r.codigoCobranca = inteiro(*q, "CODIGO_COBRANCA");
    // The choice hangs on null, not on zero: a BOLETO row with a bank wins, and with no such row,
    // or none of its bank filled in, the kind's own bank is taken.
    r.banco = dbvalue::isNull(q->value(QStringLiteral("BANCO_BOLETO"))) ? inteiro(*q, "BANCO_ESPECIE")
                                                                        : inteiro(*q, "BANCO_BOLETO");
    // Products 1000.00 less item discounts 50.00 less order discount 20.00 give 930.00. This is
    // the amount checked against the credit limit and posted to the journal, while the receivable
    // starts from PEDIDO.TOTAL.
    d.totalCalculado =
        ArredondarDinheiro(decimal(*q, "SUBTOTAL") - decimal(*q, "DESCONTO_TABELA") - decimal(*q, "DESCONTO"));
    d.entrada = decimal(*q, "ENTRADA");
    r.entrada = d.entrada;
    d.limite = decimal(*q, "LIMITE");
    d.contabilizar = texto(*q, "CONTABILIZAR").toUpper() == QLatin1String("S");
    d.financeiro = texto(*q, "FINANCEIRO").toUpper() == QLatin1String("S");
    const int planoReceber = inteiro(*q, "PLANO_RECEBER");
    // When posting, the debit account is the customer's and the credit account the transaction's;
    // otherwise both are the company's PLANO_RECEBER. The receivable takes the debit account, and
    // falls back to PLANO_RECEBER when that is 0.
    d.contaDevedora = d.contabilizar ? inteiro(*q, "PLANO_CONTAS") : planoReceber;
    d.contaCredora = d.contabilizar ? inteiro(*q, "CONTA_CREDITO") : planoReceber;
    r.planoContas = d.contaDevedora != 0 ? d.contaDevedora : planoReceber;
    d.fantasia = texto(*q, "FANTASIA");
    d.diasLimiteCompra = inteiro(*q, "DIAS_LIMITE_COMPRA");
    d.situacao = texto(*q, "SITUACAO").toUpper();
    // A null stays an empty optional, so an order that carries no released total is not taken for
    // one released at zero. Rounding to cents makes it comparable with totalCalculado.
    if (!dbvalue::isNull(q->value(QStringLiteral("LIBERADO_TOTAL"))))
        d.liberadoTotal = decimal(*q, "LIBERADO_TOTAL").roundHalfEven(2);
    d.itens = inteiro(*q, "ITENS");
    return d;
}

bool contaExiste(Connection &c, int empresa, int conta)
{
    auto q =
        abrir(c, QStringLiteral("SELECT 1 AS ACHOU FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"),
              {{"EMPRESA", empresa}, {"CODIGO", conta}});
    return !q->IsEmpty();
}

// The order's products (SUBTOTAL) and item discounts (DESCONTO_TABELA)
// against its stored items, as the order's save totals them. A header
// that was never totalled (a checkout whose close was lost) takes the
// items' amounts here; one that disagrees with them is refused, naming the
// order, before anything moves: no receivable or posting of another amount
// than the goods that leave.
std::optional<QStringList> conferirTotaisDoPedido(Connection &c, int empresa, int pedido, bool &gravou)
{
    // Reset first, so the caller can trust it on every return; true means the header was rewritten
    // and anything read from it before is stale.
    gravou = false;
    auto q = abrir(c,
                   QStringLiteral("SELECT SUBTOTAL, DESCONTO_TABELA, TOTAL FROM PEDIDO WHERE EMPRESA = :EMPRESA AND "
                                  "PEDIDO = :PEDIDO"),
                   {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    const std::optional<TotaisPedido> itens = TotaisDosItensPedido(c, empresa, pedido);
    // With no totals to be had from the items there is nothing to compare, and the order is left
    // as it is.
    if (q->IsEmpty() || !itens)
        return std::nullopt;
    const bool semSubtotal = dbvalue::isNull(q->value(QStringLiteral("SUBTOTAL")));
    const Decimal total = ArredondarDinheiro(decimal(*q, "TOTAL"));
    // Both signs are needed: a null SUBTOTAL and a TOTAL of zero. A null SUBTOTAL beside a real
    // TOTAL is not overwritten but compared below.
    if (semSubtotal && total == Decimal()) {
        executar(c,
                 QStringLiteral("UPDATE PEDIDO SET SUBTOTAL = :SUBTOTAL, DESCONTO_TABELA = :DESCONTO_TABELA, "
                                "TOTAL = :TOTAL WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
                 {{"SUBTOTAL", dec(itens->subtotal)},
                  {"DESCONTO_TABELA", dec(itens->descontoTabela)},
                  {"TOTAL", dec(itens->total)},
                  {"EMPRESA", empresa},
                  {"PEDIDO", pedido}});
        gravou = true;
        return std::nullopt;
    }
    // Both sides are compared in cents, so extra decimals stored in the header do not count as a
    // disagreement.
    const Decimal subtotal = ArredondarDinheiro(decimal(*q, "SUBTOTAL"));
    const Decimal descontoItens = ArredondarDinheiro(decimal(*q, "DESCONTO_TABELA"));
    // A header without SUBTOTAL can only be checked by its TOTAL. Otherwise products and item
    // discounts must each agree: with 500.00 in the order and 480.00 in the items it is refused,
    // even if the discounts differ by the same 20.00 and the net is equal.
    const bool confere = semSubtotal ? total == itens->total
                                     : subtotal == itens->subtotal && descontoItens == itens->descontoTabela;
    if (confere)
        return std::nullopt;
    const auto reais = [](const Decimal &v) { return FormatFloat(QStringLiteral("#,##0.00"), v); };
    return QStringList{
        QStringLiteral("Atenção: Os valores do pedido %1 não conferem com os seus itens !!!").arg(pedido),
        semSubtotal ? QStringLiteral("Total no pedido R$ %1, nos itens R$ %2.").arg(reais(total), reais(itens->total))
                    : QStringLiteral("Produtos no pedido R$ %1, nos itens R$ %2; descontos dos itens no pedido R$ %3, "
                                     "nos itens R$ %4.")
                          .arg(reais(subtotal), reais(itens->subtotal), reais(descontoItens),
                               reais(itens->descontoTabela)),
        QStringLiteral("Abra o pedido e grave-o novamente antes de faturar.")};
}

// Runs with the order's row locked and its situation already accepted. The refusals come first and
// the writes after them; the two writes made earlier are the totals of a never totalled header and
// the block over the limit. Apart from the block, a refusal leaves nothing written.
ResultadoPedido faturarTravado(Connection &c, int empresa, int pedido, const AutorizacaoPedido &quem, const QDate &hoje)
{
    // the customer's row before its credit figures are read (the lock order)
    travarCliente(c, empresa, pedido);
    // Read after the customer is locked, so the limit used below cannot be changed by another
    // workstation before the commit.
    DadosFaturamento d = lerFaturamento(c, empresa, pedido);
    ResultadoPedido r;
    // Asked before the totals, so an empty order gets its own message rather than one about
    // amounts.
    if (d.itens == 0) {
        r.recusa = RecusaPedido::SemItens;
        r.mensagem = {QStringLiteral("Atenção: Esse pedido não possui itens !!!"),
                      QStringLiteral("Inclua os produtos antes de faturar.")};
        return r;
    }
    bool totaisGravados = false;
    if (std::optional<QStringList> divergencia = conferirTotaisDoPedido(c, empresa, pedido, totaisGravados)) {
        r.recusa = RecusaPedido::TotaisDivergentes;
        r.mensagem = std::move(*divergencia);
        return r;
    }
    if (totaisGravados)
        d = lerFaturamento(c, empresa, pedido); // with the amounts its items gave it
    // an item of no quantity or no total would raise the stock and write
    // negative receivables and postings: refused before anything is written
    if (auto item = PrimeiroItemNaoPositivo(c, ItensPedido, empresa, pedido)) {
        r.recusa = RecusaPedido::ItemNaoPositivo;
        r.mensagem = {MensagemItemNaoPositivo(*item, QStringLiteral("do pedido")),
                      QStringLiteral("Corrija o item antes de faturar.")};
        return r;
    }
    // Nulls count as zero, and a down payment equal to the products passes: 500 on 500 goes on,
    // 600 on 500 is refused. The query runs after conferirTotaisDoPedido, so it sees the SUBTOTAL
    // that may just have been written.
    if (auto q = abrir(c,
                       QStringLiteral("SELECT 1 AS ACIMA FROM PEDIDO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO "
                                      "AND COALESCE(ENTRADA, 0) > COALESCE(SUBTOTAL, 0)"),
                       {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
        !q->IsEmpty()) {
        r.recusa = RecusaPedido::ItemNaoPositivo;
        r.mensagem = {QString::fromUtf8(AvisoEntradaAcimaDosProdutos)};
        return r;
    }

    // a supervisor's release of this order covers its credit up to the
    // total it was released with
    const bool liberadoParaOTotal = d.situacao == QLatin1String("L") && d.liberadoTotal &&
                                    !(d.totalCalculado > *d.liberadoTotal);
    // The last argument says that the limit may be passed over: for a supervisor, for the module's
    // SUPER right, or for a release that still covers the total. An order released at 930.00 is
    // covered at 930.00 or 900.00, but at 930.01 it depends on the limit again.
    const ResultadoValidarLimite limite = ValidarLimite(c, empresa, d.receber.cliente, d.limite, d.totalCalculado,
                                                        quem.supervisor || quem.superModulo || liberadoParaOTotal);
    // Kept as a warning even when the order goes on, so whoever passes over the limit still sees
    // the figures.
    if (limite.excedido)
        r.avisos << limite.linhas.join(QLatin1Char('\n'));
    // The order becomes "B" with its reason, and numaTransacao commits this together with any
    // totals written above. From then on Faturar refuses it as Bloqueado and shows this reason,
    // until its situation is changed, for instance by Liberacao.
    if (!limite.aprovado) {
        executar(
            c,
            QStringLiteral("UPDATE PEDIDO SET SITUACAO = :SITUACAO, BLOQUEIO_MOTIVO = :MOTIVO "
                           "WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
            {{"SITUACAO", QStringLiteral("B")}, {"MOTIVO", limite.motivo}, {"EMPRESA", empresa}, {"PEDIDO", pedido}});
        r.recusa = RecusaPedido::LimiteExcedido;
        r.situacao = QStringLiteral("B");
        return r;
    }

    if (d.contabilizar) {
        // The posting is tied to a receivable, so a payment kind that writes none cannot be
        // combined with a transaction that posts.
        if (!d.financeiro) {
            r.recusa = RecusaPedido::EspecieSemFinanceiro;
            r.mensagem = {QStringLiteral("Atenção a transação do pedido esta configurada para fazer contabilização !"),
                          QStringLiteral("a espécie de faturamento esta marcada para não gerar financeiro."),
                          QStringLiteral("Não será possivel o faturamento desse pedido !!!")};
            return r;
        }
        // A missing debit account stops the approval, while a missing credit account only adds a
        // warning and the approval goes on.
        if (!contaExiste(c, empresa, d.contaDevedora)) {
            r.recusa = RecusaPedido::ContaInexistente;
            r.mensagem = {QStringLiteral("Plano de Contas[%1] não encontrado no cadastro transação[CONTA DÉBITO]")
                              .arg(d.contaDevedora)};
            return r;
        }
        if (!contaExiste(c, empresa, d.contaCredora))
            r.avisos << QStringLiteral("Plano de Contas[%1] não encontrado no cadastro cliente[PLANO CONTAS]")
                            .arg(d.contaCredora);
        // Checked before the order is marked approved, so a wrong connection is found ahead of the
        // approval's own updates.
        exigirConexaoDoDiario(c);
    }

    // The issue date becomes the day of approval, and the block reason is cleared because a
    // released order may still carry the one from its block.
    executar(c,
             QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'S', EMISSAO = :EMISSAO, FICHA = 0, ROMANEIO = :ROMANEIO, "
                            "BLOQUEIO_MOTIVO = NULL WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
             {{"EMISSAO", hoje}, {"ROMANEIO", kRomaneioFechado}, {"EMPRESA", empresa}, {"PEDIDO", pedido}});
    // The next visit is counted from today: approved on 10 March with 15 days, it falls on 25
    // March.
    executar(c,
             QStringLiteral("UPDATE CLIENTE SET ULTIMO_PEDIDO = :PEDIDO, ULTIMO_PEDIDO_DATA = :HOJE, "
                            "ULTIMO_PEDIDO_TOTAL = :TOTAL, VISITA_DATA_ULTIMA = :HOJE, VISITA_DATA_PROXIMA = :PROXIMA "
                            "WHERE CLIENTE = :CLIENTE"),
             {{"PEDIDO", pedido},
              {"HOJE", hoje},
              {"TOTAL", dec(d.receber.total)},
              {"PROXIMA", hoje.addDays(d.diasLimiteCompra)},
              {"CLIENTE", d.receber.cliente}});

    // A payment kind without financials, or a payment form with no instalments, gives an approved
    // order without a receivable; r.receber and entradaPendente then keep their defaults.
    if (d.financeiro && d.receber.plano.parcelas > 0) {
        r.receber = primeiroReceber(c, empresa, pedido);
        // GerarContasReceber may have written the receivable before the approval; it is then
        // reused and selected instead of a second one being written.
        if (r.receber == 0)
            r.receber = escreverReceber(c, empresa, pedido, d.receber, quem, hoje);
        else
            ReceberSelecionado = r.receber;
        // Only reported to the caller: nothing in this operation writes the down payment itself.
        r.entradaPendente = d.entrada > Decimal();
    }

    // Comes after the receivable, because the update below needs its row to exist to be able to
    // mark it with the entry's number.
    if (d.contabilizar) {
        const QString documento = DocumentoPedido(pedido);
        const QString historico = QStringLiteral("Ref: DOC:") + documento + QStringLiteral(" - ") + d.fantasia;
        r.lancamento = InserirContabil(empresa, QStringLiteral("S"), hoje, documento, d.contaDevedora, d.contaCredora,
                                       historico, d.totalCalculado);
        // Replaces the note that escreverReceber may have given, cut to 100 characters, and links
        // the receivable to its journal entry.
        executar(
            c,
            QStringLiteral("UPDATE RECEBER SET LOTE_CONTABILIDADE = :LOTE, ANOTACAO = :HISTORICO "
                           "WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
            {{"LOTE", r.lancamento}, {"HISTORICO", historico.left(100)}, {"EMPRESA", empresa}, {"PEDIDO", pedido}});
        // estornarLancamento finds the entry to reverse through this column, and
        // ReceberNoTotalDasNotas the one to adjust.
        executar(c,
                 QStringLiteral("UPDATE PEDIDO SET LANCAMENTO_CONTABIL = :LOTE WHERE EMPRESA = :EMPRESA "
                                "AND PEDIDO = :PEDIDO"),
                 {{"LOTE", r.lancamento}, {"EMPRESA", empresa}, {"PEDIDO", pedido}});
    }
    // the products last: the rows other workstations' sales want are held
    // for the shortest time
    moverEstoque(c, empresa, pedido, QStringLiteral("S"), hoje);
    // Set only once every write has gone through; an exception before this point leaves the
    // transaction uncommitted.
    r.ok = true;
    r.situacao = QStringLiteral("S");
    return r;
}

// One operation on one order in the user action's transaction: the order
// found in the company, the row locked, the operation's own refusals
// (`verificar`, on the situation read under the lock, before anything is
// written), then `agir`.
template <typename Verificar, typename Agir>
ResultadoPedido operarNoPedido(Connection &c, int empresa, int pedido, Verificar &&verificar, Agir &&agir)
{
    // The lambda may run more than once when transactions collide, so `verificar` and `agir` must
    // take their facts from the database or from their fixed arguments, and not build on what an
    // earlier attempt left in captured variables.
    return numaTransacao(c, [&]() -> ResultadoPedido {
        // Read without a lock, so a wrong number or another company's order is refused without
        // waiting for anyone.
        if (auto r = recusaDoCabecalho(lerCabecalho(c, empresa, pedido), empresa))
            return *r;
        // the situation is read under the row's lock: what another
        // workstation did to the order is seen, never acted over
        travarPedido(c, empresa, pedido);
        // The second read is the one that counts. If another workstation approved the order while
        // this one waited for the lock, `h` now says "S" and the operation decides on that.
        const Cabecalho h = lerCabecalho(c, empresa, pedido);
        if (std::optional<ResultadoPedido> r = verificar(h))
            return *r;
        return agir(h);
    });
}

using Verificacao = std::optional<ResultadoPedido>;

// The return (to "D") and the cancellation (to "E", with the user stamps
// and the closed shipping-list mark): supervisors only, refused when the
// order is already there, everything of an approved order given back.
ResultadoPedido desfazerPedido(Connection &c, int empresa, int pedido, const AutorizacaoPedido &quem, const QDate &hoje,
                               const QString &destino, RecusaPedido jaFeito, const QString &textoJaFeito)
{
    // The destination alone tells the two operations apart: it widens the right, adds the user
    // stamps and sets ROMANEIO.
    const bool cancelar = destino == QLatin1String("E");
    return operarNoPedido(
        c, empresa, pedido,
        [&](const Cabecalho &h) -> Verificacao {
            // Comes before the question of rights, so any user learns that the order is already
            // returned or cancelled.
            if (h.situacao == destino)
                return recusa(jaFeito, {textoJaFeito});
            // the stock of a service order's sales order comes back only
            // through the service order's return, never twice
            if (auto os = abrir(c,
                                QStringLiteral("SELECT FIRST 1 NUMERO FROM OS WHERE EMPRESA = :EMPRESA AND "
                                               "PEDIDO = :PEDIDO ORDER BY NUMERO"),
                                {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
                !os->IsEmpty())
                return recusa(RecusaPedido::DaOrdemServico,
                              {QStringLiteral("Atenção: Esse pedido foi gerado pela ordem de serviço %1 !")
                                   .arg(inteiro(*os, "NUMERO")),
                               QStringLiteral("Faça a devolução pela ordem de serviço.")});
            if (!direitoSupervisor(quem, cancelar))
                return recusa(RecusaPedido::SemPermissao,
                              {QStringLiteral("Atenção: Somente usuário com perfil de supervisor poderá realizar esse "
                                              "procedimento !")});
            return std::nullopt;
        },
        [&](const Cabecalho &h) -> ResultadoPedido {
            // The situation read under the lock tells whether stock and journal have to be undone.
            // It has to be passed from `h`, since gravarSituacao overwrites it in the next step.
            if (auto r = desfazerVenda(c, empresa, pedido, h.situacao == QLatin1String("S"), hoje))
                return *r;
            gravarSituacao(c, empresa, pedido, destino, cancelar ? &quem : nullptr, hoje);
            if (!cancelar)
                return sucesso(destino, {QStringLiteral("Devolução Concluída !!!")});
            executar(
                c,
                QStringLiteral("UPDATE PEDIDO SET ROMANEIO = :ROMANEIO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
                {{"ROMANEIO", kRomaneioFechado}, {"EMPRESA", empresa}, {"PEDIDO", pedido}});
            return sucesso(destino, {});
        });
}

// a change of situation only, refused for an approved order and then by
// `direitos` when given
ResultadoPedido mudarSituacao(Connection &c, int empresa, int pedido, const QString &destino,
                              const QStringList &jaAprovado, const AutorizacaoPedido *quem, const QDate &hoje,
                              const QStringList &concluido, const std::function<Verificacao()> &direitos = {})
{
    // Touches neither stock, receivables nor journal, which is why an approved order is refused:
    // leaving "S" this way would lose track of the goods it took out.
    return operarNoPedido(
        c, empresa, pedido,
        [&](const Cabecalho &h) -> Verificacao {
            if (h.situacao == QLatin1String("S"))
                return recusa(RecusaPedido::JaAprovado, jaAprovado);
            // An empty function means no further right is asked. The approved order is refused
            // first, so its message wins over one about rights.
            return direitos ? direitos() : std::nullopt;
        },
        [&](const Cabecalho &) {
            gravarSituacao(c, empresa, pedido, destino, quem, hoje);
            return sucesso(destino, concluido);
        });
}

} // namespace

// Collects the rights of the present user into one value, so the operations depend on their
// argument instead of on globals. Calling it has an effect: it uses up the supervisor's
// confirmation.
AutorizacaoPedido AutorizacaoAtual(Connection &conexao, bool superModulo)
{
    AutorizacaoPedido a;
    a.usuario = UsuarioAtual;
    a.terminal = NomeTerminal;
    a.supervisor = UsuarioSuper.trimmed().toUpper() == QLatin1String("S");
    a.superModulo = superModulo;
    // With nobody signed in, liberarPedido keeps its default and the database is not asked.
    if (UsuarioConectado() > 0) {
        auto q = abrir(conexao, QStringLiteral("SELECT LIBERAR_PEDIDO FROM USUARIO WHERE USUARIO = :USUARIO"),
                       {{"USUARIO", UsuarioConectado()}});
        a.liberarPedido = !q->IsEmpty() && texto(*q, "LIBERAR_PEDIDO").toUpper() == QLatin1String("S");
    }
    a.liberadoSupervisor = LiberadoSupervisor;
    // The confirmation serves once: a second call gets false unless the flag has been set again.
    // Take the value right before the operation it is meant for, and do not call this just to look
    // at the rights.
    LiberadoSupervisor = false;
    return a;
}

// Order 123 becomes "PD0000123". The receivable's title and the journal entry's document both come
// from here, so the two can be matched.
QString DocumentoPedido(int pedido) { return QStringLiteral("PD") + sete(pedido); }

// True only when the company uses the checking module and the order is not marked "S"; an order
// that is not found gives false. It only answers: Faturar does not call it, so the caller has to
// ask before approving.
bool ConferenciaPendente(Connection &conexao, int empresa, int pedido)
{
    auto q = abrir(
        conexao,
        QStringLiteral("SELECT E.MODULO_CONFERENCIA, P.CONFERENCIA FROM PEDIDO P "
                       "JOIN EMPRESA E ON E.EMPRESA = P.EMPRESA WHERE P.EMPRESA = :EMPRESA AND P.PEDIDO = :PEDIDO"),
        {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    return !q->IsEmpty() && texto(*q, "MODULO_CONFERENCIA").toUpper() == QLatin1String("S") &&
           texto(*q, "CONFERENCIA").toUpper() != QLatin1String("S");
}

// "S" and "B" are refused here, under the lock; other situations go on to faturarTravado, so a
// returned order can be approved again.
ResultadoPedido Faturar(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido &quem, const QDate &hoje)
{
    return operarNoPedido(
        conexao, empresa, pedido,
        [&](const Cabecalho &h) -> Verificacao {
            if (h.situacao == QLatin1String("S"))
                return recusa(RecusaPedido::JaAprovado, {QStringLiteral("Atenção: Esse pedido já foi aprovado !!!")});
            // The stored block reason is the second line of the message, as the credit check wrote
            // it.
            if (h.situacao == QLatin1String("B"))
                return recusa(RecusaPedido::Bloqueado, {QStringLiteral("Bloqueado"), h.motivo});
            return std::nullopt;
        },
        [&](const Cabecalho &) { return faturarTravado(conexao, empresa, pedido, quem, hoje); });
}

QStringList PerguntaLiberacao(const QString &motivo)
{
    return {QStringLiteral("Pedido bloqueado pelo sistema !!!\nMotivo: ") + motivo,
            QStringLiteral("Deseja Fazer a liberação Agora ?")};
}

// Passes the user on, so gravarSituacao stamps the row and stores the total the release covers; a
// later approval compares its own total with that one.
ResultadoPedido Liberacao(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido &quem,
                          const QDate &hoje)
{
    return mudarSituacao(conexao, empresa, pedido, QStringLiteral("L"),
                         {QStringLiteral("Atenção..."), QStringLiteral("Pedido já faturado !")}, &quem, hoje,
                         {QStringLiteral("Liberado"), QStringLiteral("com sucesso !")}, [&]() -> Verificacao {
                             // A supervisor passes at once. Another user needs both the
                             // LIBERAR_PEDIDO right and a supervisor's confirmation.
                             if (quem.supervisor)
                                 return std::nullopt;
                             if (!quem.liberarPedido)
                                 return recusa(RecusaPedido::SemPermissao, {QStringLiteral("Acesso Negado !")});
                             // The message is empty on purpose of the result: the caller gets the
                             // reason SemPermissao with no text to show.
                             if (!quem.liberadoSupervisor)
                                 return recusa(RecusaPedido::SemPermissao, {});
                             return std::nullopt;
                         });
}

QStringList PerguntaDevolucao()
{
    return {QStringLiteral("Atenção: Confirma o procedimento de devolução ?"), QString(),
            QStringLiteral("1. O Financeiro será excluido"),
            QStringLiteral("2. Os Produtos serão retornados para o estoque")};
}

ResultadoPedido Devolucao(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido &quem,
                          const QDate &hoje)
{
    return desfazerPedido(conexao, empresa, pedido, quem, hoje, QStringLiteral("D"), RecusaPedido::JaDevolvido,
                          QStringLiteral("Esse pedido já foi devolvido !!!"));
}

ResultadoPedido CancelarPedido(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido &quem,
                               const QDate &hoje)
{
    return desfazerPedido(conexao, empresa, pedido, quem, hoje, QStringLiteral("E"), RecusaPedido::JaCancelado,
                          QStringLiteral("Esse pedido esta cancelado !!!"));
}

// The null user means no stamps, and gravarSituacao then returns before it would use the date, so
// the invalid QDate() is never written.
ResultadoPedido Condicional(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido & /*quem*/)
{
    return mudarSituacao(conexao, empresa, pedido, QStringLiteral("C"),
                         {QStringLiteral("O pedido já foi faturado !!!")}, nullptr, QDate(),
                         {QStringLiteral("O Pedido esta em condicional !")});
}

// Refused before any transaction is opened, since the right does not depend on the order. Only the
// supervisor flag counts here; the module's SUPER right is not looked at.
ResultadoPedido BloquearPedido(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido &quem)
{
    if (!quem.supervisor)
        return recusa(RecusaPedido::SemPermissao,
                      {QStringLiteral("Atenção"), QStringLiteral("Somente o supervisor !")});
    return mudarSituacao(conexao, empresa, pedido, QStringLiteral("B"),
                         {QStringLiteral("Esse pedido já foi faturado !")}, nullptr, QDate(),
                         {QStringLiteral("Concluído !!!")});
}

int ReceberDoPedido(Connection &conexao, int empresa, int pedido) { return primeiroReceber(conexao, empresa, pedido); }

// Writes the receivable of an order in any situation and leaves the situation alone. A later
// approval finds it and does not write another.
ResultadoPedido GerarContasReceber(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido &quem,
                                   const QDate &hoje)
{
    return operarNoPedido(
        conexao, empresa, pedido, [](const Cabecalho &) -> Verificacao { return std::nullopt; },
        [&](const Cabecalho &h) -> ResultadoPedido {
            // Asked with the order's row locked, so two workstations doing this for one order take
            // turns and the second finds the first one's receivable.
            if (const int existente = primeiroReceber(conexao, empresa, pedido)) {
                ReceberSelecionado = existente;
                ResultadoPedido r =
                    recusa(RecusaPedido::ReceberExistente,
                           {QStringLiteral("Atenção: Esse pedido já possui lançamento financeiro !!!")});
                // The number goes back with the refusal, so the caller can open the existing
                // receivable.
                r.receber = existente;
                return r;
            }
            // Follows the shared lock order, the order first and then its customer, so this cannot
            // deadlock with an approval over those two rows.
            travarCliente(conexao, empresa, pedido);
            ResultadoPedido r = sucesso(h.situacao, {});
            r.receber =
                escreverReceber(conexao, empresa, pedido, lerFaturamento(conexao, empresa, pedido).receber, quem, hoje);
            return r;
        });
}

// Brings the journal entry and the receivable of an order to what its standing invoices add up to.
// It can be run again: amounts that already agree are left alone, and the result's flags tell only
// what really changed. Received instalments are never altered; a warning is given instead.
AjusteReceberNota ReceberNoTotalDasNotas(Connection &conexao, int empresa, int pedido)
{
    AjusteReceberNota r;
    TransactionScope ts(conexao);
    auto nf = abrir(conexao,
                    QStringLiteral("SELECT COUNT(*) AS NOTAS, COALESCE(SUM(TOTAL), 0) AS VALOR FROM NF_SAIDA "
                                   "WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO AND CANCELADA = 'N'"),
                    {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    // Nothing has been written yet, so the scope may end without a commit, and the result goes
    // back untouched.
    if (pedido <= 0 || inteiro(*nf, "NOTAS") == 0)
        return r;
    r.total = ArredondarDinheiro(decimal(*nf, "VALOR"));

    // the sale's journal entry
    auto p = abrir(conexao,
                   QStringLiteral("SELECT LANCAMENTO_CONTABIL, ENTRADA FROM PEDIDO WHERE EMPRESA = :EMPRESA AND "
                                  "PEDIDO = :PEDIDO"),
                   {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    // the down payment is taken apart: the receivable holds the rest
    const Decimal entrada = p->IsEmpty() ? Decimal() : decimal(*p, "ENTRADA");
    // Invoices of 1000.00 with a down payment of 150.00 give 850.00 for the instalments, while the
    // journal entry below takes the full 1000.00.
    const Decimal devido = ArredondarDinheiro(r.total - entrada);
    if (!p->IsEmpty()) {
        // The condition VALOR <> :VALOR keeps an entry that already agrees out of the update, so
        // no row is counted and lancamentoAjustado stays false.
        if (const int lancamento = inteiro(*p, "LANCAMENTO_CONTABIL"); lancamento > 0)
            r.lancamentoAjustado =
                executar(conexao,
                         QStringLiteral("UPDATE CONTABIL SET VALOR = :VALOR WHERE EMPRESA = :EMPRESA AND "
                                        "LANCAMENTO = :LANCAMENTO AND VALOR <> :VALOR"),
                         {{"VALOR", dec(r.total)}, {"EMPRESA", empresa}, {"LANCAMENTO", lancamento}}) > 0;
    }

    // the receivable: its instalments locked, then read
    const int receber = primeiroReceber(conexao, empresa, pedido);
    // The journal may have been corrected just above, so this way out commits too, as do the ones
    // below.
    if (!receber) {
        ts.commit();
        return r;
    }
    {
        // nothing to do (the common case of a rebuild): no lock taken
        auto soma = abrir(conexao,
                          QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) AS VALOR FROM RECEBER_PARCELA WHERE "
                                         "RECEBER = :RECEBER"),
                          {{"RECEBER", receber}});
        if (ArredondarDinheiro(decimal(*soma, "VALOR")) == devido) {
            ts.commit();
            return r;
        }
    }
    // Locks the instalments without changing them. They are read again afterwards, because a
    // settlement or a change may have come in since the sum above was taken.
    executar(conexao, QStringLiteral("UPDATE RECEBER_PARCELA SET PARCELA = PARCELA WHERE RECEBER = :RECEBER"),
             {{"RECEBER", receber}});
    auto pa = abrir(conexao,
                    QStringLiteral("SELECT FATURA, VALOR, COALESCE(VALOR_RECEBIDO, 0) AS RECEBIDO FROM RECEBER_PARCELA "
                                   "WHERE RECEBER = :RECEBER ORDER BY PARCELA"),
                    {{"RECEBER", receber}});
    std::vector<int> faturas;
    Decimal soma;
    bool recebida = false;
    for (int i = 0; i < pa->RecordCount(); ++i) {
        faturas.push_back(int(dbvalue::toInt(pa->value(QStringLiteral("FATURA"), i))));
        soma += dbvalue::toDecimal(pa->value(QStringLiteral("VALOR"), i));
        // A received amount of either sign on one instalment is enough to hold back the change of
        // all of them.
        recebida = recebida || dbvalue::toDecimal(pa->value(QStringLiteral("RECEBIDO"), i)).sign() != 0;
    }
    // Repeats the comparison on the locked rows, and also stops a receivable without instalments,
    // for which there would be nothing to spread the amount over.
    if (faturas.empty() || ArredondarDinheiro(soma) == devido) {
        ts.commit();
        return r;
    }
    if (recebida) {
        // money already taken against the old amounts: the user settles the
        // difference by hand rather than the instalments moving under it
        r.aviso = QStringLiteral("Atenção: O financeiro do pedido já possui recebimento !\n"
                                 "As parcelas somam %1 e a nota fiscal %2: ajuste o título manualmente.")
                      .arg(FormatFloat(QStringLiteral("#,##0.00"), ArredondarDinheiro(soma)),
                           FormatFloat(QStringLiteral("#,##0.00"), devido));
        ts.commit();
        return r;
    }
    // Only the number of instalments matters here: the amounts are taken and the generated due
    // dates ignored, so the starting date is arbitrary and the stored due dates stay as they are.
    PlanoParcelas plano;
    plano.parcelas = int(faturas.size());
    const std::vector<ParcelaGerada> valores = GerarParcelas(devido, plano, QDate(2000, 1, 1));
    auto parcela = preparar(conexao, QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR = :VALOR WHERE FATURA = :FATURA"), {});
    // Both lists run in instalment order, so the first amount goes to the first instalment.
    // Indexing `valores` by `faturas` relies on GerarParcelas giving one amount for each
    // instalment asked for.
    for (std::size_t i = 0; i < faturas.size(); ++i) {
        parcela->setParam(QStringLiteral("VALOR"), dec(valores[i].valor));
        parcela->setParam(QStringLiteral("FATURA"), faturas[i]);
        parcela->ExecSQL();
    }
    // Keeps the receivable's own total equal to the amount just spread over its instalments.
    executar(conexao, QStringLiteral("UPDATE RECEBER SET TOTAL = :TOTAL WHERE RECEBER = :RECEBER"),
             {{"TOTAL", dec(devido)}, {"RECEBER", receber}});
    r.receberAjustado = true;
    ts.commit();
    return r;
}
