/*
 * Hands the key of a document line over through the shared Tributacao* values and then opens a
 * register by its form name, so those values must be set before AbrirFormulario runs.
 */
#include "tax_set_open.h"

#include "tax_set_lookup.h"

#include "core/access/form_launcher.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

void AbrirTributacaoDaSaida(Connection &conexao, int empresa, int transacao, int grupo, int cliente, bool conjunto)
{
    // Stays true for the tax-group register, which opens without a search for the set.
    bool existe = true;
    {
        // Lives only in this block, so it is gone before a register or the message appears.
        AguardeProcessando aguarde;
        const EstadosDocumento uf = EstadosDaSaida(conexao, empresa, cliente);
        TributacaoEmpresa = QString::number(empresa);
        TributacaoTransacao = QString::number(transacao);
        TributacaoGrupo = QString::number(grupo);
        TributacaoUFOrigem = uf.origem.trimmed();
        TributacaoUFDestino = uf.destino.trimmed();
        if (conjunto)
            existe = BuscarTributacao(conexao, empresa, transacao, grupo, uf.origem, uf.destino).has_value();
    }
    if (!conjunto)
        AbrirFormulario(QStringLiteral("TfrmCadGrupoTributacao"));
    else if (existe)
        AbrirFormulario(QStringLiteral("TfrmCadConjuntoTributacao"));
    else
        Dialogs::Information(QStringLiteral("Conjunto de tributação não encontrado !!!"));
}
