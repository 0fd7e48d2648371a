#include "order_invoicing_flow.h"

#include "order_invoicing.h"

#include "core/access/form_launcher.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

namespace
{

ConfirmacaoNota &confirmacao()
{
    static ConfirmacaoNota c;
    return c;
}

Connection &conexao() { return VIVudorov->CONEXAO; }

void mostrar(const QStringList &caixas, void (*caixa)(const QString &, const QString &))
{
    for (const QString &t : caixas)
        caixa(t, QString());
}

} // namespace

void DefinirConfirmacaoNota(ConfirmacaoNota confirmar) { confirmacao() = std::move(confirmar); }

QString AbrirNFe(int pedido)
{
    NumeroNFSaida = 0;
    const int numero = NotaDoPedido(conexao(), EmpresaAtual, pedido);
    if (numero != 0) {
        const QString modelo = ModeloDaNota(conexao(), EmpresaAtual, numero);
        if (modelo != QLatin1String("55")) {
            Dialogs::Information(QStringLiteral("Modelo do documento fiscal não é NFe\r\rModelo = [") + modelo +
                                 QStringLiteral("]"));
            return QString();
        }
        NumeroNFSaida = numero;
        AbrirFormulario(QStringLiteral("TfrmSPEDNFe"));
        return QString();
    }
    QString painel;
    if (Dialogs::Question(Dialogs::Kind::Confirmation, QStringLiteral("Deseja gerar nota NFe ?"),
                          Dialogs::Yes | Dialogs::No) == Dialogs::Yes)
        ValidarNFe(pedido, &painel);
    return painel;
}

bool ValidarNFe(int pedido, QString *painelNF)
{
    Connection &c = conexao();
    const VerificacaoPedidoNota v = VerificarPedidoParaNota(c, EmpresaAtual, pedido);
    if (!v.recusa.isEmpty()) {
        if (v.outraEmpresa)
            Dialogs::Warning(v.recusa);
        else
            Dialogs::Information(v.recusa);
        return false;
    }
    if (confirmacao() && !confirmacao()())
        return false;

    const QStringList ncm = ValidarNCM(c, EmpresaAtual, pedido);
    if (!ncm.isEmpty()) {
        mostrar(ncm, &Dialogs::Error);
        return false;
    }
    const EstadosPedido uf = EstadosDoPedido(c, EmpresaAtual, pedido);
    const QStringList tributacao = ValidarTributacao(c, EmpresaAtual, pedido, uf.destino, uf.origem, UsuarioAtual);
    if (!tributacao.isEmpty()) {
        mostrar(tributacao, &Dialogs::Information);
        return false;
    }
    const FaixaSimples simples = LerFaixaSimples(c, EmpresaAtual);
    if (!simples.aviso.isEmpty()) {
        Dialogs::Warning(simples.aviso);
        return false;
    }
    AliquotaCreditoSimples = simples.aliquotaCredito;

    NumeroNFSaida = NotaDoPedido(c, EmpresaAtual, pedido);
    if (NumeroNFSaida == 0) {
        try {
            ResultadoNFe r;
            {
                // the wait form while the invoice is written; closed before any box
                AguardeProcessando aguarde;
                r = GerarNFe(c, EmpresaAtual, pedido, AutorNota{UsuarioAtual, NomeTerminal, QDate::currentDate()});
            }
            mostrar(r.mensagens, r.ok ? &Dialogs::Information : &Dialogs::Warning);
            NumeroNFSaida = r.numero;
            if (r.ok && painelNF)
                *painelNF = r.proximaNFe;
        } catch (const DbError &e) {
            // nothing was written: the run is one transaction
            if (e.kind() == DbError::Kind::LockConflict)
                Dialogs::Warning(QStringLiteral("Atenção: Esse pedido ou a numeração da nota estão sendo alterados em "
                                                "outra estação !\nNada foi gravado. Tente novamente."));
            else
                Dialogs::Error(e.message());
            NumeroNFSaida = 0;
        }
    }
    AbrirFormulario(QStringLiteral("TfrmSPEDNFe"));
    return false;
}

void AbrirLancamentoFiscal(int pedido)
{
    const int numero = LancamentoFiscalDoPedido(conexao(), EmpresaAtual, pedido);
    if (numero == 0) {
        Dialogs::Information(QStringLiteral("Lançamento fiscal não existe !"));
        return;
    }
    NumeroNFSaida = numero;
    AbrirFormulario(QStringLiteral("TLCT_NFSAIDA"));
}
