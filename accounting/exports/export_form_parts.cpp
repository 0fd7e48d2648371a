#include "export_form_parts.h"

#include "core/data/dberror.h"
#include "core/ui/dialogs.h"
#include "core/utils/fixed_record.h"

#include <QLineEdit>
#include <QStatusBar>

namespace ExportacaoContador {

std::optional<Periodo> PeriodoDigitado(QLineEdit *mes, QLineEdit *ano)
{
    const auto p = PeriodoDaCompetencia(mes->text(), ano->text());
    if (!p) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o mês de 1 a 12 e o ano com até 4 algarismos !"));
        mes->setFocus();
    }
    return p;
}

std::optional<Periodo> DatasDigitadas(QLineEdit *inicio, QLineEdit *fim)
{
    const auto p = PeriodoDasDatas(inicio->text(), fim->text());
    if (!p) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe um período válido (data inicial até a data final) !"));
        inicio->setFocus();
    }
    return p;
}

bool Executar(const std::function<void()> &gerar)
{
    try {
        gerar();
        return true;
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        Dialogs::Error(e.motivo());
    } catch (const RegistroFixo::CampoInvalido &e) {
        Dialogs::Error(e.motivo());
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
    }
    return false;
}

void Mensagem(QStatusBar *sb, const QString &texto)
{
    sb->showMessage(texto);
    sb->repaint();
}

} // namespace ExportacaoContador
