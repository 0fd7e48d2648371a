/*
 * Saves and loads the supply list that goes with a customer. Saving stamps the customer's code on
 * the rows, sends the pending changes and turns a refusal into an exception; loading reopens the
 * shared list for the customer on show.
 */
#include "supply_list.h"

#include "core/data/clientdataset.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

#include <optional>

void GravarFornecimento(ClientDataSet &lista, const QVariant &cliente)
{
    if (!lista.Active())
        return;
    // A row still being typed is settled first, so that it takes part in the loop and in the
    // update.
    lista.CheckBrowseMode();
    const int atual = lista.RecNo();
    for (lista.First(); !lista.Eof(); lista.Next()) {
        Field &codigo = lista.FieldByName(QStringLiteral("CLIENTE"));
        // Rows that already carry the code are not edited, so they add no needless changes.
        if (codigo.IsNull() || dbvalue::toInt(codigo.Value()) != dbvalue::toInt(cliente)) {
            lista.Edit();
            codigo.setValue(cliente);
            lista.Post();
        }
    }
    if (atual >= 1 && atual <= lista.RecordCount())
        lista.setRecNo(atual);
    if (lista.ChangeCount() == 0)
        return;
    std::optional<DbError> recusa;
    const auto anterior = lista.OnReconcileError;
    // The handler refers to local variables, so the previous one must be put back on both the
    // normal and the error path.
    lista.OnReconcileError = [&](ClientDataSet &, const DbError &e, UpdateKind, ReconcileAction &a) {
        recusa = e;
        a = ReconcileAction::Abort;
    };
    int erros = 0;
    try {
        erros = lista.ApplyUpdates(0);
    } catch (...) {
        lista.OnReconcileError = anterior;
        throw;
    }
    lista.OnReconcileError = anterior;
    // The database's own error is preferred; the general text serves when no detail was captured.
    if (erros > 0)
        throw recusa ? *recusa : DbError(QStringLiteral("lista de fornecimento recusada"));
}

// Without a loaded customer, code 0 is used for the query.
void AbrirFornecimento(ClientDataSet &cliente)
{
    if (!DMFaturamento)
        return;
    const QVariant codigo =
        cliente.Active() && !cliente.IsEmpty() ? cliente.FieldByName(QStringLiteral("CLIENTE")).Value() : QVariant(0);
    AbrirConsulta(DMFaturamento->SQL_FORNECIMENTO, DMFaturamento->FORNECIMENTO, {EmpresaAtual, codigo});
}
