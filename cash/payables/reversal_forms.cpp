/*
 * Fits the titles' settlement view and reversal form to payables. One static description carries
 * the labels, the access test, the cheque action and pointers to the selection globals, and both
 * constructors pass it to their base. The behaviour itself stays in the base classes.
 */
#include "reversal_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/kernel/working_context.h"

namespace
{

// the payable side of the settlement view and the reversal
const LadoEstorno &ladoEstornoPagar()
{
    // the view's current row is its last settlement, as after summing them
    static const LadoEstorno lado{
        .baixa = &LadoBaixaPagar, .classeVisao = "TVISUALISAR_PAGAMENTO", .tituloVisao = "PAGAMENTO DA FATURA",
        .gradeVisao = "dbgPagamentos", .rotuloConta = "Debitado Conta Movimento", .textoCheque = "Visualizar Cheque",
        .textoEstornar = "Estonar Pagamento", .totalAntesDaEspecie = true, .ultimaAtual = true, .escolheBaixa = true,
        .classeEstorno = "TfrmEstornoPagamento", .acessoNegado = "Acesso negado !", .rotuloNumero = "Número Baixa",
        .rotuloParte = "Fornecedor", .nomeParte = "lblFornecedor", .rotuloValor = "Valor Pagamento",
        .nomeValor = "lblValorPago", .rotuloData = "Data Pagamento", .nomeData = "lblDataPagamento",
        .confirmacao = "Confirma o estorno do pagamento ?", .direito = &DireitoEstornoPagamento,
        .abrirCheque = [](const BaixaDaFaturaTitulo *b) {
            // The account and cheque number travel in globals, so they are set before the cheque
            // form opens. With no settlement given both become 0, which replaces the values of an
            // earlier cheque.
            ContaChequeEmitido = b ? b->codigoConta : 0;
            NumeroChequeEmitido = b ? b->cheque : 0;
            AbrirFormulario(QStringLiteral("TCHEQUE_EMITIDO"));
        },
        .faturaSelecionada = &FaturaPagar, .baixaSelecionada = &BaixaPagar
    };
    return lado;
}

} // namespace

bool DireitoEstornoPagamento()
{
    // A super user passes on the first test, without the menu item being looked up.
    return UsuarioSuper == QLatin1String("S") || AcessoMenu(QStringLiteral("MNUEstornoPagamento"));
}

// dbgPagamentos is another name for the base view's dbgBaixas, the same grid.
TVISUALISAR_PAGAMENTO::TVISUALISAR_PAGAMENTO(QWidget *parent)
    : VisaoBaixasTitulo(ladoEstornoPagar(), parent), dbgPagamentos(dbgBaixas)
{
}

TfrmEstornoPagamento::TfrmEstornoPagamento(QWidget *parent)
    : EstornoTitulo(ladoEstornoPagar(), parent), lblFornecedor(lblParte), lblValorPago(lblValorBaixado),
      lblDataPagamento(lblDataBaixa)
{
}
