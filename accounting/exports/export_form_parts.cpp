#include "export_form_parts.h"

#include "core/data/dberror.h"
#include "core/data/snapshot_transaction.h"
#include "core/kernel/main_data_module.h"
#include "core/ui/dialogs.h"
#include "core/utils/fixed_record.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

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

bool ExecutarEmSintegra(const std::function<void(Connection &, const QString &pasta)> &gerar)
{
    return Executar([&] {
        const QString pasta = PastaExportacao(QStringLiteral("c:\\sintegra"));
        Connection &c = VIVudorov->CONEXAO;
        TransacaoSomenteLeitura leitura(c);
        gerar(c, pasta);
    });
}

void MontarFormularioCompetencia(QWidget *form, const QString &titulo, QLineEdit *mes, QLineEdit *ano,
                                 const std::vector<std::pair<QString, QWidget *>> &outros, QPushButton *ok,
                                 QPushButton *sair, QStatusBar *sb)
{
    mes->setMaxLength(2);
    ano->setMaxLength(4);
    auto *root = new QVBoxLayout(form);
    auto *rotulo = new QLabel(titulo, form);
    rotulo->setObjectName(QStringLiteral("lblTitulo"));
    root->addWidget(rotulo);
    auto *campos = new QFormLayout;
    for (const auto &[texto, w] : outros)
        campos->addRow(texto, w);
    auto *competencia = new QHBoxLayout;
    competencia->addWidget(mes);
    competencia->addWidget(ano);
    campos->addRow(QStringLiteral("COMPETENCIA"), competencia);
    root->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(sair);
    root->addLayout(botoes);
    root->addWidget(sb);
}

void Mensagem(QStatusBar *sb, const QString &texto)
{
    sb->showMessage(texto);
    sb->repaint();
}

FormularioCompetencia::FormularioCompetencia(QWidget *parent) : Form(parent)
{
    setNavigationKeys(true);
    txtMes = ComNome(new QLineEdit(this), "txtMes");
    txtAno = ComNome(new QLineEdit(this), "txtAno");
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"), false);
    for (QLineEdit *e : {txtMes, txtAno})
        connect(e, &QLineEdit::textEdited, this, [this] {
            periodo_.reset();
            cmdOK->setEnabled(false);
        });
}

bool FormularioCompetencia::FormKeyDown(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtAno) {
        txtAnoKeyPress();
        return true;
    }
    return Form::FormKeyDown(e);
}

void FormularioCompetencia::txtAnoKeyPress()
{
    periodo_ = PeriodoDigitado(txtMes, txtAno);
    cmdOK->setEnabled(periodo_.has_value());
    if (periodo_)
        cmdOK->setFocus();
}

} // namespace ExportacaoContador
