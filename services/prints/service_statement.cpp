/*
 * Writes a customer's financial statement line by line into a text report: open invoices with
 * their interest, then cheques, each block closed by its totals. L is the next line to write, and
 * the code here turns the page itself before a line would pass the last usable one. The sums
 * gather in somas and somaCheques while the rows are written, so the totals must follow their
 * rows.
 */
#include "service_statement.h"

#include "sales/prints/customer_statement.h"
#include "sales/prints/order_print_frame.h"

#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"

using namespace impressao_pedido;

namespace {

constexpr int kUltimaLinha = 63;

} // namespace

void ConfigurarExtratoOS(TextReport &rel)
{
    ConfigurarComponentePedido(rel, ComponentePedido::EXTRATO);
    rel.TitulodoRelatorio = QStringLiteral("Extrato Financeiro");
}

void EscreverExtratoOS(TextReport &rel, const DadosExtrato &d, const QDate &hoje)
{
    // No handler runs on a new page, so Novapagina brings no header and the writing can go on at
    // the top.
    rel.OnNewPage = nullptr;
    AbrirImpressaoPedido(rel);
    int L = 1;
    auto pagina = [&] {
        if (L > kUltimaLinha) {
            rel.Novapagina();
            L = 1;
        }
    };

    CabecalhoExtrato(rel, d, hoje,
                     QStringLiteral("FATURA      ESPECIE  PCL  VENCIMENTO        VALOR    ATE VENCTO  ATRASO    JUROS          TOTAL"));
    L = 9;

    SomasExtrato somas;
    for (const FaturaExtrato &f : d.faturas) {
        pagina();
        rel.Imp(L, 1, r(QString::number(f.fatura), 6));
        rel.Imp(L, 13, z(f.especie, 2) + QLatin1Char('-'));
        rel.Imp(L, 16, f.nomeEspecie.left(3));
        ValoresFaturaExtrato(rel, L, f, CalcularJuroExtrato(f, hoje), somas);
        ++L;
    }
    pagina();
    TotaisFaturasExtrato(rel, L, somas, C10 | N);
    L += 2;
    // the cheque block's heading stays together on one page
    if (L + 5 > kUltimaLinha) {
        rel.Novapagina();
        L = 0;
    }
    CabecalhoChequesExtrato(rel, L);
    L += 6;

    Decimal somaCheques;
    int cheques = 0;
    for (const ChequeExtratoPedido &ch : d.cheques) {
        pagina();
        LinhaChequeExtrato(rel, L, ch, ch.nomeBanco.left(10), ch.cheque.left(11), ch.titular.left(25));
        somaCheques += ch.valor;
        ++cheques;
        ++L;
    }
    if (L + 1 > kUltimaLinha) {
        rel.Novapagina();
        L = 1;
    }
    TotaisChequesExtrato(rel, L, somaCheques, cheques);
}

void ExtratoFinanceiroOS(Connection &c, int cliente)
{
    TextReport EXTRATO;
    ConfigurarExtratoOS(EXTRATO);
    {
        // Its scope ends before Fechar, so the wait notice is gone when the preview appears.
        AguardeProcessando aguarde;
        EscreverExtratoOS(EXTRATO, LerExtratoCliente(c, EmpresaAtual, cliente), QDate::currentDate());
    }
    EXTRATO.Fechar();
}
