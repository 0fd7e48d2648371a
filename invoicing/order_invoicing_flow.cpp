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

// NumeroNFSaida := the order's invoice that is not cancelled; true when it
// has one (then NumeroNFSaida is set only when its model is `modelo`, and
// another model is told naming it, as `documento` is not)
bool notaExistente(int pedido, const char *modelo, const char *documento)
{
    NumeroNFSaida = 0;
    const int numero = NotaDoPedido(conexao(), EmpresaAtual, pedido);
    if (numero == 0)
        return false;
    const QString achado = ModeloDaNota(conexao(), EmpresaAtual, numero);
    if (achado != QLatin1String(modelo)) {
        Dialogs::Information(QStringLiteral("Modelo do documento fiscal não é ") + QLatin1String(documento) +
                             QStringLiteral("\r\rModelo = [") + achado + QStringLiteral("]"));
        return true;
    }
    NumeroNFSaida = numero;
    return true;
}

// the order's refusal of VerificarPedidoParaNota told; true when it may go on
bool pedidoAceito(const VerificacaoPedidoNota &v)
{
    if (v.recusa.isEmpty())
        return true;
    if (v.outraEmpresa)
        Dialogs::Warning(v.recusa);
    else
        Dialogs::Information(v.recusa);
    return false;
}

using Geracao = ResultadoNFe (*)(Connection &, int, int, const AutorNota &);

// The tax sets and the Simples band checked, then the invoice written by
// `gerar` behind the wait form when the order still has none; its boxes
// shown. False when a check stopped it.
bool gerarNota(int pedido, Geracao gerar, QString *painelNF)
{
    Connection &c = conexao();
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
    if (NumeroNFSaida != 0)
        return true;
    try {
        ResultadoNFe r;
        {
            // the wait form while the invoice is written; closed before any box
            AguardeProcessando aguarde;
            r = gerar(c, EmpresaAtual, pedido, AutorNota{UsuarioAtual, NomeTerminal, QDate::currentDate()});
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
    return true;
}

} // namespace

void DefinirConfirmacaoNota(ConfirmacaoNota confirmar) { confirmacao() = std::move(confirmar); }

QString AbrirNFe(int pedido)
{
    if (notaExistente(pedido, "55", "NFe")) {
        if (NumeroNFSaida != 0)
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
    if (!pedidoAceito(VerificarPedidoParaNota(c, EmpresaAtual, pedido)))
        return false;
    if (confirmacao() && !confirmacao()())
        return false;

    const QStringList ncm = ValidarNCM(c, EmpresaAtual, pedido);
    if (!ncm.isEmpty()) {
        mostrar(ncm, &Dialogs::Error);
        return false;
    }
    if (!gerarNota(pedido, &GerarNFe, painelNF))
        return false;
    AbrirFormulario(QStringLiteral("TfrmSPEDNFe"));
    return false;
}

bool AbrirNFCe(int pedido)
{
    // the consumer is the NFC-e's customer: no check of the generic one
    if (!pedidoAceito(VerificarPedidoParaNota(conexao(), EmpresaAtual, pedido, false)))
        return false;
    if (notaExistente(pedido, "65", "NFCe")) {
        if (NumeroNFSaida == 0)
            return false;
        AbrirFormulario(QStringLiteral("TfrmNFCe"));
        return true;
    }
    if (Dialogs::Question(Dialogs::Kind::Confirmation,
                          QStringLiteral("Atenção: Confirma a NFCe ?\r\rCupom Fiscal Eletrônico."),
                          Dialogs::Yes | Dialogs::No) != Dialogs::Yes)
        return false;
    // a refused generation has shown why: no form of an invoice that is not there
    if (!gerarNota(pedido, &GerarNFCe, nullptr) || NumeroNFSaida == 0)
        return false;
    AbrirFormulario(QStringLiteral("TfrmNFCe"));
    return true;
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
