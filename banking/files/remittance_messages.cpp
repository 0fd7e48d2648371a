/*
 * Puts the outcome of a remittance before the user in dialogs: a run's exceptions become messages,
 * and the instalments left out are listed.
 */
#include "remittance_messages.h"

#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/ui/dialogs.h"

#include <QDir>

std::optional<RemessaGravada> GerarRemessaComAviso(const std::function<RemessaGravada()> &gerar)
{
    try {
        const RemessaGravada r = gerar();
        Dialogs::Information(QStringLiteral("Arquivo :") + QDir::toNativeSeparators(r.caminho) +
                             QStringLiteral("\nFoi gerado com sucesso !"));
        return r;
    } catch (const ArquivoBancoRecusado &e) {
        Dialogs::Warning(e.mensagem());
    } catch (const RegistroFixo::CampoInvalido &e) {
        Dialogs::Warning(QStringLiteral("O arquivo não foi gerado.\n") + e.motivo());
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        Dialogs::Error(e.motivo());
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
    }
    // Reached after each of the failures caught above; an exception of another type goes on to the
    // caller.
    return std::nullopt;
}

void AvisarParcelasForaDaRemessa(int empresa, int codigo, const QDate &inicio, const QDate &fim)
{
    // The selection is the same company, setup and period as the remittance's, so both calls need
    // the same arguments.
    const QStringList fora = ParcelasForaDaRemessa(VIVudorov->CONEXAO, empresa, codigo, inicio, fim);
    if (!fora.isEmpty())
        Dialogs::Warning(QStringLiteral("Parcelas recebidas em parte ficam fora da remessa:\n") +
                         fora.join(QLatin1Char('\n')));
}
