#include "register_lookup.h"

#include "form_launcher.h"

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"

void EscreverRespostaPesquisa(CadastroBase &cadastro, const QString &pesquisa, const QString &coluna, bool somenteEscolha)
{
    RetornoPesquisa.clear();
    const bool aberta = AbrirFormulario(pesquisa);
    cadastro.activateWindow(); // the register's keys work again once the search is gone
    if (!aberta || !cadastro.editando())
        return;
    const QString escolha = RespostaPesquisa();
    if (somenteEscolha && escolha.isEmpty())
        return;
    FieldDataLink::UpdateRecord(cadastro.DATASOURCE);
    Field &f = cadastro.Dados().FieldByName(coluna);
    if (escolha.isEmpty())
        f.Clear();
    else
        f.setAsString(escolha);
}

bool BuscarNoCampo(CadastroBase &cadastro, std::span<const BuscaCampo> buscas)
{
    const QWidget *foco = cadastro.focusWidget();
    if (!foco)
        return false;
    for (const BuscaCampo &b : buscas)
        if (foco->objectName() == QLatin1String(b.controle)) {
            EscreverRespostaPesquisa(cadastro, QString::fromLatin1(b.pesquisa), QString::fromLatin1(b.coluna),
                                     b.somenteEscolha);
            return true;
        }
    return false;
}
