#include "export_form_parts.h"

#include "core/data/dberror.h"
#include "core/data/snapshot_transaction.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/fixed_record.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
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
    return ExecutarNaPasta(QStringLiteral("c:\\sintegra"), gerar);
}

bool ExecutarNaPasta(const QString &caminhoWindows, const std::function<void(Connection &, const QString &pasta)> &gerar)
{
    return Executar([&] {
        const QString pasta = PastaExportacao(caminhoWindows);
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

FormularioDatas::FormularioDatas(const QString &caption, const Nomes &n, QWidget *parent) : Form(parent)
{
    setCaption(caption);
    setNavigationKeys(true);
    dataInicial = ComNome(new QLineEdit(this), n.inicio);
    dataFinal = ComNome(new QLineEdit(this), n.fim);
    for (QLineEdit *e : {dataInicial, dataFinal})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    executar = BotaoForm(this, n.executar, QString::fromUtf8(n.textoExecutar));
    cmdSair = BotaoForm(this, "cmdSair", QString::fromUtf8(n.textoSair));
    Progresso = ComNome(new QProgressBar(this), "Progresso");
    SB = ComNome(new QStatusBar(this), "SB");

    auto *root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("PROCESSAMENTO DE NOTAS FISCAIS"), this));
    auto *campos = new QFormLayout;
    campos->addRow(QString::fromUtf8(n.rotuloInicio), dataInicial);
    campos->addRow(QString::fromUtf8(n.rotuloFim), dataFinal);
    root->addLayout(campos);
    root->addWidget(Progresso);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(executar);
    botoes->addWidget(cmdSair);
    root->addLayout(botoes);
    root->addWidget(SB);
    connect(executar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

QStringList FormularioDatas::Confirmar()
{
    const auto periodo = DatasDigitadas(dataInicial, dataFinal);
    if (!periodo)
        return {};
    Mensagem(SB, QStringLiteral("Aguarde..."));
    QStringList arquivos;
    const bool ok =
        ExecutarEmSintegra([&](Connection &c, const QString &pasta) { arquivos = gerar(c, *periodo, pasta); });
    Mensagem(SB, QString());
    if (ok)
        Dialogs::Information(QStringLiteral("Concluido !!!"));
    return arquivos;
}

} // namespace ExportacaoContador
