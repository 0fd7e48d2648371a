/*
 * Connects the form's print, statement and e-mail actions to the routines that do the work. Each
 * runs inside mostrandoErro, which turns an exception into an error dialog and answers whether the
 * action ran to its end. Only the e-mail uses that answer, to decide whether its dialog opens.
 */
#include "service_order_outputs.h"

#include "service_order_html.h"
#include "service_order_print.h"
#include "service_statement.h"

#include "services/data/service_data_module.h"

#include "core/access/form_launcher.h"
#include "core/data/dberror.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/ui/dialogs.h"

namespace {

template <class F>
bool mostrandoErro(F &&f)
{
    // DbError is caught first so that its text goes through Traduzir; the general handler would
    // show it untranslated.
    try {
        f();
        return true;
    } catch (const DbError &) {
        Dialogs::Error(TTrataErro::Traduzir(std::current_exception()).texto);
    } catch (const std::exception &e) {
        // a file or print error, told as it is
        Dialogs::Error(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace

void MNUOrdemServicoClick(const std::function<void()> &focarNumero)
{
    TDMServico &m = ModuloServico();
    if (!m.ORDEM.Active() || (m.ORDEM.IsEmpty() && m.ORDEM.State() != DataSetState::Insert))
        return;
    if (m.ORDEM.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() != QLatin1String("S")) {
        Dialogs::Information(QStringLiteral("A Ordem de serviço ainda não foi faturada !!!"));
        if (focarNumero)
            focarNumero();
    }
    mostrandoErro([&] { ImprimirOrdemServico(VIVudorov->CONEXAO, m); });
}

void ExtratoFinanceiro(int cliente)
{
    mostrandoErro([&] { ExtratoFinanceiroOS(VIVudorov->CONEXAO, cliente); });
}

void cmdEmailClick()
{
    TDMServico &m = ModuloServico();
    // Unlike the print, this turns away a new order while ORDEM is still empty in Insert state.
    if (!m.ORDEM.Active() || m.ORDEM.IsEmpty())
        return;
    if (mostrandoErro([&] { PrepararEmailOS(VIVudorov->CONEXAO, m); }))
        AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
}
