#include "inbound_approval.h"

#include "inbound_book_rows.h"
#include "inbound_rules.h"

#include "cash/payables/payable_writer.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/named_statement.h"
#include "products/stock_update.h"

#include <optional>

using namespace sql_nomeado;

namespace
{

ResultadoEntrada recusa(QStringList mensagem)
{
    ResultadoEntrada r;
    r.mensagem = std::move(mensagem);
    return r;
}

struct CabecalhoEntrada {
    bool existe = false;
    QString situacao;
    bool estoqueLancado = false;
    int fornecedor = 0, plano = 0, compra = 0;
    long long nf = 0;
    QDate emissao;
    Decimal total;
};

// the header row's lock, first in every operation, and the header read under it
CabecalhoEntrada travar(Connection &c, int empresa, int numero)
{
    CabecalhoEntrada h;
    if (!TravarNotaEntrada(c, empresa, numero))
        return h;
    auto q = abrir(c,
                   QStringLiteral("SELECT SITUACAO, ESTOQUE_LANCADO, FORNECEDOR, FORMAPGTO, COMPRA, NF, EMISSAO, TOTAL "
                                  "FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (q->IsEmpty())
        return h;
    h.existe = true;
    h.situacao = texto(*q, "SITUACAO").toUpper();
    h.estoqueLancado = texto(*q, "ESTOQUE_LANCADO").toUpper() == QLatin1String("S");
    h.fornecedor = inteiro(*q, "FORNECEDOR");
    h.plano = inteiro(*q, "FORMAPGTO");
    h.compra = inteiro(*q, "COMPRA");
    h.nf = dbvalue::toInt(q->value(QStringLiteral("NF"), 0));
    h.emissao = q->value(QStringLiteral("EMISSAO"), 0).toDate();
    h.total = decimal(*q, "TOTAL");
    return h;
}

ResultadoEntrada naoEncontrada() { return recusa({QStringLiteral("Nota fiscal de entrada não encontrada !!!")}); }

template <typename F> ResultadoEntrada numaTransacao(Connection &c, F &&operacao)
{
    try {
        return RepetirEmConflito(c, [&]() -> ResultadoEntrada {
            TransactionScope ts(c);
            ResultadoEntrada r = operacao();
            if (r.ok)
                ts.commit();
            return r;
        });
    } catch (const DbError &e) {
        if (!c.InTransaction() && e.kind() == DbError::Kind::LockConflict)
            return recusa({QStringLiteral("Essa nota fiscal está sendo alterada em outra estação."),
                           QStringLiteral("Tente novamente em instantes.")});
        throw;
    }
}

// the invoice's lines into ("E") or out of ("S") stock, decimals kept
void moverEstoque(Connection &c, int empresa, int numero, const QString &tipo)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT PRODUTO, QTD FROM NF_ENTRADA_ITEM WHERE EMPRESA = :EMPRESA AND "
                                  "NUMERO = :NUMERO ORDER BY ITEM"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    MovimentoEstoque movimento(c, empresa, tipo);
    for (int i = 0; i < q->RecordCount(); ++i)
        movimento.adicionar(inteiro(*q, "PRODUTO", i), QuantidadeEstoqueEntrada(decimal(*q, "QTD", i)));
    movimento.aplicar();
    executar(c,
             QStringLiteral("UPDATE NF_ENTRADA SET ESTOQUE_LANCADO = :L WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
             {{"L", tipo == QLatin1String("E") ? QStringLiteral("S") : QStringLiteral("N")},
              {"EMPRESA", empresa},
              {"NUMERO", numero}});
}

// the checks of a payable to be written; nullopt when it can be
std::optional<ResultadoEntrada> recusaDoPagar(Connection &c, int empresa, const PlanoDoPagar &plano)
{
    if (!CentroCustoPadraoExiste(c, empresa))
        return recusa({QStringLiteral("Centro de custo 1 não localizado !!!")});
    if (const QStringList r = RecusaDoPlanoDoPagar(plano); !r.isEmpty())
        return recusa(r);
    return std::nullopt;
}

int escreverPagar(Connection &c, int empresa, const CabecalhoEntrada &h, const PlanoDoPagar &plano,
                  const AutorCompra &quem)
{
    auto forn = abrir(c, QStringLiteral("SELECT RAZAO FROM FORNECEDOR WHERE FORNECEDOR = :F"), {{"F", h.fornecedor}});
    NovoPagar n;
    n.empresa = empresa;
    n.fornecedor = h.fornecedor;
    n.titulo = QString::number(h.nf);
    n.emissao = h.emissao;
    n.total = h.total;
    n.plano = h.plano;
    n.especie = 1;
    n.anotacao = QStringLiteral("COMPRA REF. NF ") + n.titulo + QStringLiteral(" - ") +
                 (forn->IsEmpty() ? QString() : texto(*forn, "RAZAO"));
    n.compra = h.compra;
    n.usuario = quem.usuario;
    n.terminal = quem.terminal;
    n.hoje = quem.hoje;
    n.agora = quem.agora;
    return GravarPagarDoDocumento(c, n, plano);
}

// the payables of the invoice, their instalments locked (a settlement on
// another workstation is waited for, then seen)
struct PagarDaNota {
    int pagar = 0;
    bool pago = false;
};
PagarDaNota travarPagar(Connection &c, int empresa, const CabecalhoEntrada &h)
{
    PagarDaNota p;
    p.pagar = PagarDaEntrada(c, empresa, h.fornecedor, h.nf);
    if (!p.pagar)
        return p;
    auto trava = preparar(c, QStringLiteral("UPDATE PAGAR_PARCELA SET PAGAR = PAGAR WHERE PAGAR = :PAGAR"),
                          {{"PAGAR", p.pagar}});
    ExecutarAguardando(*trava);
    p.pago = !abrir(c,
                    QStringLiteral("SELECT FIRST 1 PP.FATURA FROM PAGAR_PARCELA PP WHERE PP.PAGAR = :PAGAR AND "
                                   "(COALESCE(PP.VALOR_PAGO, 0) <> 0 OR EXISTS (SELECT 1 FROM PAGAR_BAIXA B "
                                   "WHERE B.FATURA = PP.FATURA))"),
                    {{"PAGAR", p.pagar}})
                   ->IsEmpty();
    return p;
}

} // namespace

int PagarDaEntrada(Connection &c, int empresa, int fornecedor, long long nf)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT FIRST 1 PAGAR FROM PAGAR WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :F AND "
                                  "TITULO = :TITULO ORDER BY PAGAR"),
                   {{"EMPRESA", empresa}, {"F", fornecedor}, {"TITULO", QString::number(nf)}});
    return q->IsEmpty() ? 0 : inteiro(*q, "PAGAR");
}

ResultadoEntrada AprovarEntrada(Connection &c, int empresa, int numero, const AutorCompra &quem)
{
    return numaTransacao(c, [&]() -> ResultadoEntrada {
        const CabecalhoEntrada h = travar(c, empresa, numero);
        if (!h.existe)
            return naoEncontrada();
        if (h.situacao == situacao_entrada::Devolvida)
            return recusa({QStringLiteral("Atenção: Essa Nota Fiscal já foi devolvida !!!")});
        ResultadoEntrada r;
        r.ok = true;
        r.situacao = situacao_entrada::Aprovada;
        r.pagar = PagarDaEntrada(c, empresa, h.fornecedor, h.nf);
        PlanoDoPagar plano;
        if (r.pagar == 0) {
            plano = LerPlanoDoPagar(c, h.plano);
            if (auto recusado = recusaDoPagar(c, empresa, plano))
                return *recusado;
        }
        if (h.situacao == situacao_entrada::Aprovada && h.estoqueLancado && r.pagar) {
            r.nadaMudou = true;
            r.mensagem = {QStringLiteral("Essa nota fiscal já foi aprovada: o estoque e o contas a pagar já foram "
                                         "lançados, nada foi alterado.")};
            return r;
        }
        executar(c, QStringLiteral("UPDATE NF_ENTRADA SET SITUACAO = 'S' WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                 {{"EMPRESA", empresa}, {"NUMERO", numero}});
        if (!h.estoqueLancado) {
            moverEstoque(c, empresa, numero, QStringLiteral("E"));
            r.estoqueLancado = true;
        }
        if (r.pagar == 0) {
            r.pagar = escreverPagar(c, empresa, h, plano, quem);
            r.pagarNovo = true;
        }
        r.mensagem = {QStringLiteral("Nota fiscal aprovada !!!")};
        if (r.estoqueLancado)
            r.mensagem << QStringLiteral("O estoque foi atualizado.");
        if (r.pagarNovo)
            r.mensagem << QStringLiteral("Foi gerado a contas a pagar !!!")
                       << QStringLiteral("Faça o lançamento na contabilidade a seguir.");
        return r;
    });
}

ResultadoEntrada ContasPagarEntrada(Connection &c, int empresa, int numero, const AutorCompra &quem)
{
    return numaTransacao(c, [&]() -> ResultadoEntrada {
        const CabecalhoEntrada h = travar(c, empresa, numero);
        if (!h.existe)
            return naoEncontrada();
        if (h.situacao != situacao_entrada::Aprovada)
            return recusa({QStringLiteral("Nota Fiscal Ainda não foi aprovada !")});
        ResultadoEntrada r;
        r.ok = true;
        r.situacao = h.situacao;
        r.pagar = PagarDaEntrada(c, empresa, h.fornecedor, h.nf);
        if (r.pagar) {
            r.nadaMudou = true;
            r.mensagem = {QStringLiteral("Foi encontrado o lançamento no contas a pagar para essa nota fiscal !!!")};
            return r;
        }
        const PlanoDoPagar plano = LerPlanoDoPagar(c, h.plano);
        if (auto recusado = recusaDoPagar(c, empresa, plano))
            return *recusado;
        r.pagar = escreverPagar(c, empresa, h, plano, quem);
        r.pagarNovo = true;
        r.mensagem = {QStringLiteral("Foi gerado a contas a pagar !!!"),
                      QStringLiteral("Faça o lançamento na contabilidade a seguir.")};
        return r;
    });
}

ResultadoEntrada DevolverEntrada(Connection &c, int empresa, int numero)
{
    return numaTransacao(c, [&]() -> ResultadoEntrada {
        const CabecalhoEntrada h = travar(c, empresa, numero);
        if (!h.existe)
            return naoEncontrada();
        if (h.situacao == situacao_entrada::Devolvida)
            return recusa({QStringLiteral("Atenção esse pedido de compra já está devolvido !!!")});
        if (h.estoqueLancado)
            moverEstoque(c, empresa, numero, QStringLiteral("S"));
        executar(c, QStringLiteral("UPDATE NF_ENTRADA SET SITUACAO = 'D' WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                 {{"EMPRESA", empresa}, {"NUMERO", numero}});
        ResultadoEntrada r;
        r.ok = true;
        r.situacao = situacao_entrada::Devolvida;
        r.mensagem = {QStringLiteral("DEVOLUÇÃO CONCLUIDA !!!")};
        return r;
    });
}

ResultadoEntrada ExcluirEntrada(Connection &c, int empresa, int numero)
{
    return numaTransacao(c, [&]() -> ResultadoEntrada {
        const CabecalhoEntrada h = travar(c, empresa, numero);
        if (!h.existe)
            return naoEncontrada();
        const PagarDaNota p = travarPagar(c, empresa, h);
        if (p.pago)
            return recusa({QStringLiteral("Existe pagamento no contas a pagar desta nota fiscal (lançamento %1) !!!")
                               .arg(p.pagar),
                           QStringLiteral("Estorne o pagamento antes de excluir a nota fiscal.")});
        if (h.estoqueLancado)
            moverEstoque(c, empresa, numero, QStringLiteral("S"));
        if (p.pagar) {
            executar(c, QStringLiteral("DELETE FROM PAGAR_PARCELA WHERE PAGAR = :PAGAR"), {{"PAGAR", p.pagar}});
            executar(c, QStringLiteral("DELETE FROM PAGAR WHERE EMPRESA = :EMPRESA AND PAGAR = :PAGAR"),
                     {{"EMPRESA", empresa}, {"PAGAR", p.pagar}});
        }
        ExcluirEscrituracaoEntrada(c, empresa, numero);
        for (const char *tabela : {"NF_ENTRADA_ITEM", "NF_ENTRADA"})
            executar(c,
                     QStringLiteral("DELETE FROM %1 WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO")
                         .arg(QString::fromLatin1(tabela)),
                     {{"EMPRESA", empresa}, {"NUMERO", numero}});
        ResultadoEntrada r;
        r.ok = true;
        r.pagar = p.pagar;
        return r;
    });
}
