/*
 * Opens a search by class name and writes the picked code into one column of the record being
 * edited.
 */
#include "customer_register_lookup.h"

#include "core/access/form_launcher.h"
#include "core/data/clientdataset.h"
#include "core/forms/search_form.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"

bool EscreverRespostaPesquisa(DataSource *fonte, ClientDataSet &dados, const QString &classe, const QString &coluna,
                              bool somenteEscolha)
{
    // Emptied before the search opens, so a pick left by an earlier one is not read as this
    // answer.
    RetornoPesquisa.clear();
    if (!AbrirFormulario(classe))
        return false;
    const QString escolha = RespostaPesquisa();
    if (somenteEscolha && escolha.isEmpty())
        return true;
    // what is typed in the other controls first, so it is kept
    FieldDataLink::UpdateRecord(fonte);
    Field &f = dados.FieldByName(coluna);
    if (escolha.isEmpty())
        f.Clear();
    else
        f.setAsString(escolha);
    return true;
}
