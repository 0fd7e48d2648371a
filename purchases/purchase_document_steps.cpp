/*
 * Carries a purchase line's tax key into global hand-over values, asks before a document is
 * removed and opens a payable. Forms are launched by class name alone, so what a form is to open
 * on has to be in the globals before AbrirFormulario is called. Both tax functions write the same
 * five values, and the latest call overwrites them.
 */
#include "purchase_document_steps.h"

#include "purchases/orders/purchase_order_prints.h"

#include "core/access/form_launcher.h"
#include "core/access/supervisor_release.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QWidget>

bool AbrirTributacaoDeCompra(bool conjunto, long long transacao, const QString &grupo, const QString &ufOrigem,
                             const QString &ufDestino, const std::function<bool()> &existe)
{
    TributacaoEmpresa = QString::number(EmpresaAtual);
    TributacaoTransacao = QString::number(transacao);
    TributacaoGrupo = grupo.trimmed();
    TributacaoUFOrigem = ufOrigem;
    TributacaoUFDestino = ufDestino;
    // Without conjunto nothing is looked up: existe is not called, and true says no more than that
    // the group register was launched.
    if (!conjunto) {
        AbrirFormulario(QStringLiteral("TfrmCadGrupoTributacao"));
        return true;
    }
    bool achou = false;
    {
        // The inner block ends aguarde before the form or the message opens.
        AguardeProcessando aguarde;
        achou = existe();
    }
    if (achou)
        AbrirFormulario(QStringLiteral("TfrmCadConjuntoTributacao"));
    else
        Dialogs::Information(QStringLiteral("Conjunto de tributação não encontrado !!!"));
    return achou;
}

void AvisarTributacaoAusente(const TributacaoFaltante &f)
{
    Dialogs::Information(MensagemTributacaoAusente(UsuarioAtual, f));
    TributacaoEmpresa = QString::number(EmpresaAtual);
    TributacaoTransacao = QString::number(f.transacao);
    TributacaoGrupo = QString::number(f.grupo);
    TributacaoUFOrigem = f.ufOrigem;
    TributacaoUFDestino = f.ufDestino;
}

bool ConfirmarExclusaoDeCompra(QWidget *janela)
{
    // the supervisor's release, not the order-release right
    if (UsuarioSuper != QLatin1String("S") && !PedirLiberacaoSupervisor())
        return false;
    janela->activateWindow();
    return Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?"));
}

void AbrirPagarDaCompra(bool ok, int pagar)
{
    // A pagar of 0 counts as none and leaves PagarSelecionado as it was.
    if (!ok || !pagar)
        return;
    PagarSelecionado = pagar;
    AbrirFormulario(QStringLiteral("TLCT_PAGAR"));
}
