/*
 * Adapts the titles' shared settlement view and reversal form to receivables. The behaviour lives
 * in the base classes; this code hands them one LadoEstorno with the texts, widget names, access
 * check and selection variables of the receivable side, and gives their widgets receivable names.
 */
#include "reversal_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/kernel/working_context.h"

namespace
{

// the receivable side of the settlement view and the reversal
const LadoEstorno &ladoEstornoReceber()
{
    // Built on the first call and kept until the program ends, so the reference handed to both
    // forms stays valid.
    static const LadoEstorno lado{
        .baixa = &LadoBaixaReceber, .classeVisao = "TVISUALISAR_RECEBIMENTO",
        .tituloVisao = "RECEBIMENTOS DA FATURA", .gradeVisao = "dbgRecebimentos",
        .rotuloConta = "Creditado Conta Movimento", .textoCheque = "Abrir Cadastro Cheque",
        .textoEstornar = "Estonar Recebimento", .classeEstorno = "TfrmEstornoRecebimento",
        .acessoNegado = "Acesso Nagado !", .rotuloNumero = "Número", .rotuloParte = "Cliente",
        .nomeParte = "lblCliente", .rotuloValor = "Valor Recebido", .nomeValor = "lblValorRecebido",
        .rotuloData = "Data Recebimento", .nomeData = "lblDataRecebimento",
        .confirmacao = "Confirma o estorno do recebimento ?", .direito = &DireitoEstornoRecebimento,
        .abrirCheque = [](const BaixaDaFaturaTitulo *b) {
            // No settlement gives cheque 0, which clears an earlier selection before the cheque
            // form opens.
            ChequeSelecionado = b ? b->cheque : 0;
            AbrirFormulario(QStringLiteral("TLCT_CHEQUE"));
        },
        .faturaSelecionada = &FaturaReceber, .baixaSelecionada = &BaixaReceber
    };
    return lado;
}

} // namespace

bool DireitoEstornoRecebimento()
{
    return UsuarioSuper == QLatin1String("S") || AcessoMenu(QStringLiteral("MNUEstornoRecebimento"));
}

// dbgRecebimentos is a second pointer to the base's grid, not another widget; the base is
// constructed first, so dbgBaixas is already set.
TVISUALISAR_RECEBIMENTO::TVISUALISAR_RECEBIMENTO(QWidget *parent)
    : VisaoBaixasTitulo(ladoEstornoReceber(), parent), dbgRecebimentos(dbgBaixas)
{
}

TfrmEstornoRecebimento::TfrmEstornoRecebimento(QWidget *parent)
    : EstornoTitulo(ladoEstornoReceber(), parent), lblCliente(lblParte), lblValorRecebido(lblValorBaixado),
      lblDataRecebimento(lblDataBaixa)
{
}
